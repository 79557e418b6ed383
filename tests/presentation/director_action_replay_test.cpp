// The director's action replay: its start with too little history finishes
// at once yet stays the director reel; with 3 s the replay transition of
// kind 2 and the reel-start sound start; its stop clears the reference even
// when none is set; the slot table marks the action's and its own slots.
#include <gtest/gtest.h>

#include <vector>

#include "camera/director/director.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"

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

}  // namespace director_action_replay_test
