// The director's action replay: its start with too little history finishes
// at once yet stays the director reel; with 3 s the replay transition of
// kind 2 and the reel-start sound start; its stop clears the reference even
// when none is set; the slot table marks the action's and its own slots.
#include <gtest/gtest.h>

#include <vector>

#include "camera/director/director.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_packages.h"
#include "presentation/replay/highlight_queue.h"

namespace director_action_replay_test {

std::vector<int32_t> calls;  // transitions as +kind, the sound as 100, events as 1000 + id

class DirectorActionReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    REPLAY_ACTION_SERVICES s{};
    s.Replay_StartReplayTransition = [](int32_t kind) { calls.push_back(kind); };
    s.Audio_PlayReelStartSound = [] { calls.push_back(100); };
    s.ScriptBind_RaiseGameEvent = [](int32_t e) { calls.push_back(1000 + e); };
    s.Main_GetActiveMatch = [] { return 1; };
    Replay_SetActionServices(&s);
    Camera_ClearDirector();
    Replay_ResetHistory();
  }
  void TearDown() override {
    VIRTUAL_DIRECTOR_ACTION_REPLAY::Stop();
    Replay_SetActionServices(nullptr);
    Replay_ClearHistory();
  }
  static void History(float seconds) { Replay_AdvanceHistoryClocks(1, seconds); }
};

TEST_F(DirectorActionReplay, TooShortAHistoryFinishesAtOnceAndTheReelStaysNamed) {
  History(2.9f);
  VIRTUAL_DIRECTOR_ACTION_REPLAY::Start();
  EXPECT_EQ(calls, (std::vector<int32_t>{1263}));  // finished: no transition, no sound
  EXPECT_EQ(Replay_GetDirectorActionReplay()->phase, 9);
  EXPECT_EQ(Camera_GetDirector().director_reel, Replay_GetDirectorActionReplay());
  EXPECT_EQ(Replay_GetCurrentReel(), Replay_GetDirectorActionReplay());
}

TEST_F(DirectorActionReplay, ThreeSecondsStartTheTransitionAndTheSound) {
  History(3.0f);
  VIRTUAL_DIRECTOR_ACTION_REPLAY::Start();
  EXPECT_EQ(calls, (std::vector<int32_t>{2, 100}));
  EXPECT_EQ(Camera_GetDirector().director_reel, Replay_GetDirectorActionReplay());
  VIRTUAL_DIRECTOR_ACTION_REPLAY::Stop();
  EXPECT_EQ(Camera_GetDirector().director_reel, nullptr);
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
}

TEST_F(DirectorActionReplay, StoppingWithNoneStillRunsTheReelsStop) {
  History(5.0f);
  Replay_ResetReel(Replay_GetDirectorActionReplay());  // current, but not the director reel
  ASSERT_EQ(Camera_GetDirector().director_reel, nullptr);
  VIRTUAL_DIRECTOR_ACTION_REPLAY::Stop();
  EXPECT_EQ(Camera_GetDirector().director_reel, nullptr);
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
}

TEST_F(DirectorActionReplay, TheSlotTableMarksTheActionsAndItsOwnSlots) {
  const int32_t action[] = {4, 6, 12, 13, 14, 15, 16, 17, 22};
  for (int32_t i = 0; i < REPLAY_REEL_SLOTS; ++i) {
    const REPLAY_REEL_SLOT& s = VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[i];
    EXPECT_EQ(s.order, i + 1);
    int32_t want = REPLAY_SLOT_REEL;
    for (int32_t a : action) want = a == s.order ? REPLAY_SLOT_ACTION : want;
    if (s.order == 26 || s.order == 27) want = REPLAY_SLOT_OWN;
    EXPECT_EQ(s.origin, want) << s.order;
  }
  History(4.5f);
  ACTION_REPLAY* r = Replay_GetDirectorActionReplay();
  EXPECT_EQ(VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[15].run(r), 0.0f);  // play-range start
  EXPECT_FLOAT_EQ(VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[16].run(r), 4.5f);  // the history's length
  EXPECT_EQ(VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[11].run(r), 1.0f);
  VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[25].run(r);  // own start
  EXPECT_EQ(Camera_GetDirector().director_reel, r);
  VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[26].run(r);  // own stop
  EXPECT_EQ(Camera_GetDirector().director_reel, nullptr);
}

// The reel queries over the current reel: clip bounds, the clamped index,
// the finish rule, clip kinds and participants; none without a reel, and
// the empty entry list's readings.
TEST_F(DirectorActionReplay, TheReelQueriesReadTheCurrentReelsClips) {
  REPLAY_REEL_CLIP clips[3] = {};
  clips[0].flags = (5u << 16) | 1u, clips[0].participants[0].id = 41, clips[0].participants[1].id = 42;
  clips[1].flags = 23u << 16 | 2u, clips[1].participants[0].id = 43;
  clips[2].flags = 9u << 16;  // not valid
  ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
  EXPECT_EQ(Replay_GetCurrentClipIndex(), -1);
  EXPECT_EQ(Replay_IsReelFinished(), 0);
  EXPECT_EQ(Replay_GetReelClip(0), nullptr);
  History(5.0f);
  VIRTUAL_DIRECTOR_ACTION_REPLAY::Start();
  reel->clips = clips, reel->clip_count = 3, reel->current_clip = 5;
  EXPECT_EQ(Replay_IsReelPlaying(), 1);
  EXPECT_EQ(Replay_GetReelClipCount(), 3);
  EXPECT_EQ(Replay_GetCurrentClipIndex(), 2) << "past the count reports the last clip";
  reel->clips_pending = 1, reel->current_clip = 2;
  EXPECT_EQ(Replay_IsReelFinished(), 0);
  EXPECT_EQ(Replay_CanReelContinue(), 1);
  reel->clips_pending = 0;
  EXPECT_EQ(Replay_IsReelFinished(), 1);
  EXPECT_EQ(Replay_CanReelContinue(), 0);
  reel->current_clip = 0, reel->ended = 1;
  EXPECT_EQ(Replay_IsReelFinished(), 1);
  EXPECT_EQ(Replay_GetReelClip(3), nullptr);
  EXPECT_EQ(Replay_GetClipKind(Replay_GetReelClip(0)), 5);
  EXPECT_EQ(Replay_GetClipParticipant(Replay_GetReelClip(0), 1), 42);
  EXPECT_EQ(Replay_GetClipParticipant(Replay_GetReelClip(0), 16), 0);
  EXPECT_EQ(Replay_GetClipParticipant(Replay_GetReelClip(1), 0), 0) << "kind 23 names no participant";
  // A marker is a slot's id, on valid clips of kinds other than 23 and 24.
  EXPECT_EQ(Replay_ClipHasMarker(Replay_GetReelClip(0), 42), 1);
  EXPECT_EQ(Replay_ClipHasMarker(Replay_GetReelClip(0), 41), 1);
  EXPECT_EQ(Replay_ClipHasMarker(Replay_GetReelClip(0), 44), 0);
  EXPECT_EQ(Replay_ClipHasMarker(Replay_GetReelClip(1), clips[1].participants[0].id), 0);
  EXPECT_EQ(Replay_ClipHasMarker(Replay_GetReelClip(2), clips[2].participants[0].id), 0) << "not valid";
  EXPECT_EQ(Replay_ClipHasMarker(nullptr, 0), 0);
  EXPECT_EQ(Replay_IsClipValid(Replay_GetReelClip(2)), 0);
  EXPECT_EQ(Replay_GetClipKind(Replay_GetReelClip(2)), 0);
  VIRTUAL_DIRECTOR_ACTION_REPLAY::Stop();
  reel->clips = nullptr, reel->clip_count = 0, reel->ended = 0;
  EXPECT_EQ(Replay_IsReelPlaying(), 0);
  // No package is built yet: the entry list is empty and reads as outside.
  EXPECT_EQ(Replay_GetEntryCount(), 0);
  const int32_t outside[] = {0, 0, -1, -1, 0, -1, -1};
  for (int32_t f = 0; f < 7; ++f) EXPECT_EQ(Replay_GetEntryField(0, f), outside[f]) << f;
  EXPECT_EQ(Replay_IsMomentAvailable(nullptr, nullptr, nullptr, 86), 0);
  EXPECT_EQ(Replay_GetHighlightPackageRating(5, 3), -1.0f);
}

}  // namespace director_action_replay_test
