// A match keeps its notable play as a clip: 60 s of the fixture's live play
// are recorded through the players' channels, a play capture started after
// a made shot is stored as a clip file on "TMP:", and with recording held
// the clip is brought back into the live stream, where seeking poses the
// players as they stood before the store; the parked recording then comes
// back and recording goes on in the same stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "camera/core/camera_services.h"
#include "camera/director/director.h"
#include "engine/memory/main_heap.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "presentation/flow/flow_state.h"
#include "presentation/flow/quarter_states.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "tests/support/clip_store_fixture.h"
#include "tests/support/replay_fixture.h"

namespace flow_tree_local {
extern ::END_OF_QUARTER_BREAKSHELL_STATE END_OF_QUARTER_BREAKSHELL_STATE;
}  // namespace flow_tree_local

namespace match_clip_test {

struct POSED {
  uint32_t id;
  float position[3];
};
std::vector<POSED> g_posed;

// A frame's elapsed-time stamp (its value holds the float's bits).
float Stamp(const REPLAY_FRAME* f) {
  float t = -1.0f;
  if (f) std::memcpy(&t, &f->value, 4);
  return t;
}

class MATCH_CLIPS : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    ASSERT_TRUE(tmp_.registered);
    PLAYER_REPLAY_SERVICES s{};
    s.record = Replay_GetRecordServices();
    s.pose_player = [](const PLAYERDATA*, const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE*) {
      g_posed.push_back({r->identifier, {r->position[0], r->position[1], r->position[2]}});
    };
    Player_SetReplayServices(&s);
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) ASSERT_EQ(Replay_LinkChannel(&Player_GetReplayChannels()[i], 0), 1);
    Replay_ResetHistory();
    Replay_ClearRecorder();
    Replay_ClearCaptureHolds();
    REPLAY_CAPTURE_SERVICES c{};
    c.Player_GetSideTeam = [](const void* o) -> const TEAMDATA* {
      const PLAYERDATA* p = Actor_GetPlayerRow(static_cast<const GAME_ACTOR*>(o));
      return p ? p->team.get() : nullptr;
    };
    Replay_SetCaptureServices(&c);
    Replay_SetClipStoreServices(nullptr);
  }
  // 30 s of live play, a made shot of a home player with his play capture
  // (role 3), then another's, each stored on "TMP:" once its post-roll runs
  // out; the match's recording and clip store stay open.
  void StoreTwoMadeShots() {
    StartReplayMatch();
    Util_GetGameRandomGenerator().Seed(7);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_StartGameClock();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    GAME_ACTOR* shooters[2] = {Slot(Home(), 1), Slot(Home(), 2)};
    Ball_SetHolder(Ball_GetCurrentBall(), shooters[0]);
    ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
    Replay_OpenClipStore(Main_GetMainHeap(), 0);
    Replay_StartCaptures();
    Replay_ReleaseCapture(0);
    REPLAY_CAPTURE_STORE_BLOCK& block = Replay_GetCaptureBlock();
    for (int32_t shot = 0; shot < 2; ++shot) {
      for (int32_t n = 0; n < 900; ++n) MatchFrame();
      DIRECTOR_EVENT made{};
      made.id = DIRECTOR_EVENT_SHOT_OUTCOME;
      ASSERT_EQ(Replay_AppendDirectorEvent(&made), 1);
      Replay_AddParticipant(shooters[shot], nullptr, 0.0f, &block.play_requests[block.next_play_request].capture, 3);
      ASSERT_EQ(Replay_StartPlayCapture(7, shooters[shot], nullptr, 4.0f, 1.0f, 0), 1);
    }
    for (int32_t n = 0; n < 300; ++n) MatchFrame();
    ASSERT_TRUE(block.plays[0].state & REPLAY_CAPTURE_COMPLETE);
    ASSERT_TRUE(block.plays[1].state & REPLAY_CAPTURE_COMPLETE);
  }
  void TearDown() override {
    Replay_StopCaptures();
    Replay_CloseClipStore();
    Replay_SetCaptureServices(nullptr);
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) Replay_UnlinkChannel(&Player_GetReplayChannels()[i]);
    Replay_DestroyRecorder();
    Replay_ClearCaptureHolds();
    Replay_ResetHistory();
    REPLAY_TEST::TearDown();
  }

  // One match frame in the program's order: the history's clocks, the
  // recorded frame around gameplay, then the clip store and the captures.
  void MatchFrame() {
    constexpr float kDt = 1.0f / 60.0f;
    Replay_AdvanceHistoryClocks(1, kDt);
    const float elapsed = Replay_GetElapsedTime();
    uint32_t value;
    std::memcpy(&value, &elapsed, 4);
    const int32_t recording = Replay_BeginRecordedFrame(value, kDt);
    int32_t j = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++j)
      Place(a, a->physics->position[0] + (j % 2 ? 1.5f : -1.5f), a->physics->position[2] + 0.25f * static_cast<float>(j % 3));
    Player_StepGameFrame(kDt);
    if (recording) {
      std::map<uint32_t, std::vector<float>>& places = stood_[value];
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
        if (Actor_GetCourtSlot(a) >= 1 && a->physics)
          places[Player_GetReplayActorId(a)] = {a->physics->position[0], a->physics->position[2]};
      Replay_EndRecordedFrame();
    }
    Replay_UpdateClipStore(kDt);
    clip_store_fixture::Deliver();
    Replay_UpdateCaptures(kDt);
  }

  clip_store_fixture::TMP_DEVICE tmp_;
  std::map<uint32_t, std::map<uint32_t, std::vector<float>>> stood_;
};

TEST_F(MATCH_CLIPS, APlayCapturedAfterAMadeShotIsStoredOnTmpAndPlaysBackWhileRecordingIsHeld) {
  StartReplayMatch();
  Util_GetGameRandomGenerator().Seed(7);
  GameType_SetState(GAME_STATE_LIVE);
  Rules_StartGameClock();
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    Place(a, -400.0f + 90.0f * static_cast<float>(i), d * (300.0f + 25.0f * static_cast<float>(i % 5)));
  GAME_ACTOR* shooter = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), shooter);
  ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  Replay_StartCaptures();
  Replay_ReleaseCapture(0);
  ASSERT_EQ(Replay_IsCapturing(), 1);

  // 30 s of play, then the shot goes in and the presentation asks for its
  // clip with a second of post-roll.
  for (int32_t n = 0; n < 1800; ++n) MatchFrame();
  DIRECTOR_EVENT shot{};
  shot.id = DIRECTOR_EVENT_SHOT_INITIATED;
  ASSERT_EQ(Replay_AppendDirectorEvent(&shot), 1);
  DIRECTOR_EVENT made{};
  made.id = DIRECTOR_EVENT_SHOT_OUTCOME;
  ASSERT_EQ(Replay_AppendDirectorEvent(&made), 1);
  ASSERT_EQ(Replay_StartPlayCapture(7, shooter, nullptr, 4.0f, 1.0f, 0), 1);
  const REPLAY_CAPTURE_PLAY& clip = Replay_GetCaptureBlock().plays[0];
  int32_t stored_at = -1;
  for (int32_t n = 1800; n < 3600; ++n) {
    MatchFrame();
    if (stored_at < 0 && (clip.state & REPLAY_CAPTURE_COMPLETE)) stored_at = n;
  }
  // Stored a post-roll after the start (the store writes the whole live
  // document in a few frames).
  ASSERT_GE(stored_at, 1860);
  EXPECT_LT(stored_at, 1900);
  EXPECT_EQ(Replay_GetCaptureCategory(&clip), 7);
  EXPECT_EQ(Replay_GetCaptureEvent(&clip), Replay_FindEvent(DIRECTOR_EVENT_SHOT_OUTCOME));
  EXPECT_EQ(clip_store_fixture::FileSize(tmp_.ClipPath(0, 0)), static_cast<long>(Replay_GetClipFileSize()));
  EXPECT_EQ(clip.size, Replay_GetClipFileSize());

  // The replay: recording held (reason 5), the live recording parked, the
  // clip brought back into the live stream.
  REPLAY_STREAM* live = Replay_GetLiveStream();
  const float live_window = Replay_GetWindowLength(live);
  Replay_HoldCapture(5);
  EXPECT_EQ(Replay_IsCapturing(), 0);
  ASSERT_EQ(Replay_ParkRecording(0), 1);
  clip_store_fixture::Settle();
  ASSERT_EQ(Replay_IsRecordingParked(), 1);
  ASSERT_EQ(Replay_LoadCaptureClip(&clip, 0, 1), 1);
  clip_store_fixture::Settle();
  ASSERT_EQ(Replay_IsClipReadDone(), 1);
  ASSERT_EQ(Replay_GetLiveStream(), live) << "the same stream";
  const float clip_window = Replay_GetWindowLength(live);
  // The ring holds the last 20 s or so; the clip's ends at its store, the
  // live recording's at 60 s.
  EXPECT_NEAR(Stamp(Replay_GetWindowLast(live)), static_cast<float>(stored_at) / 60.0f, 0.2f);
  EXPECT_GT(clip_window, 10.0f);
  // Played from 3 s before the clip's end: the players stand where they
  // stood then.
  ASSERT_EQ(Replay_Seek(live, clip_window - 3.0f), 1);
  const uint32_t then = Replay_GetPlayFrame(live)->value;
  ASSERT_EQ(stood_.count(then), 1u);
  float then_time;
  std::memcpy(&then_time, &then, 4);
  EXPECT_NEAR(then_time, static_cast<float>(stored_at) / 60.0f - 3.0f, 0.5f);
  g_posed.clear();
  Replay_ApplyPosition(live);
  ASSERT_GE(g_posed.size(), 10u);
  for (const POSED& p : g_posed) {
    ASSERT_EQ(stood_[then].count(p.id), 1u) << p.id;
    EXPECT_NEAR(p.position[0], stood_[then][p.id][0], 1.0f) << p.id;
    EXPECT_NEAR(p.position[2], stood_[then][p.id][1], 1.0f) << p.id;
  }
  // The replay over: the parked recording back, the hold released, and
  // recording goes on in the same stream from where it stood.
  Replay_UnparkRecording(0, 1);
  clip_store_fixture::Settle();
  EXPECT_EQ(Replay_IsRecordingParked(), 0);
  EXPECT_NEAR(Replay_GetWindowLength(live), live_window, 1e-3f);
  EXPECT_NEAR(Stamp(Replay_GetWindowLast(live)), 60.0f, 0.1f);
  Replay_ReleaseCapture(5);
  ASSERT_EQ(Replay_IsCapturing(), 1);
  for (int32_t n = 0; n < 120; ++n) MatchFrame();
  EXPECT_EQ(Replay_GetLiveStream(), live);
  EXPECT_NEAR(Stamp(Replay_GetWindowLast(live)), 62.0f, 0.1f);
}

// The director's action replay in the match: after a made shot's play
// capture is stored, the director starts its reel with the newest clip; the
// reel replays the stored window from 0 to its end with the camera in
// replay mode and the players posed from the recording, holds recording
// with reason 5 meanwhile, reaches phase 8 and stops; recording then goes
// on in the same stream.
TEST_F(MATCH_CLIPS, TheDirectorsActionReplayOfTheStoredWindowRunsToItsEndWhileRecordingIsHeld) {
  struct CAMERA_SEEN {
    int32_t mode = -1, entered = 0, left = 0;
  };
  static CAMERA_SEEN seen;
  seen = {};
  REPLAY_REEL_SERVICES reel_services{};
  reel_services.Camera_EnterReplay = [] { ++seen.entered; };
  reel_services.Camera_LeaveReplay = [] { ++seen.left; };
  reel_services.Camera_SetReplayMode = [](int32_t mode, float, int32_t, float) { seen.mode = mode; };
  Replay_SetReelServices(&reel_services);
  CAMERA_SERVICES cs = Camera_EmptyServices();
  cs.Replay_ResetDirectorReel = []() -> void* {
    Replay_ResetReel(Replay_GetDirectorActionReplay());
    return Replay_GetDirectorActionReplay();
  };
  cs.Replay_QueueRecentClips = [](void* r, int32_t n) { Replay_AddLatestClips(static_cast<HIGHLIGHT_REEL*>(r), n); };
  cs.Replay_GetReelPhase = [](const void* r) { return static_cast<const HIGHLIGHT_REEL*>(r)->phase; };
  Camera_SetServices(&cs);
  Camera_ClearDirector();

  StartReplayMatch();
  Util_GetGameRandomGenerator().Seed(7);
  GameType_SetState(GAME_STATE_LIVE);
  Rules_StartGameClock();
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_ACTOR* shooter = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), shooter);
  ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  Replay_StartCaptures();
  Replay_ReleaseCapture(0);
  for (int32_t n = 0; n < 1800; ++n) MatchFrame();
  DIRECTOR_EVENT made{};
  made.id = DIRECTOR_EVENT_SHOT_OUTCOME;
  ASSERT_EQ(Replay_AppendDirectorEvent(&made), 1);
  ASSERT_EQ(Replay_StartPlayCapture(7, shooter, nullptr, 4.0f, 1.0f, 0), 1);
  const REPLAY_CAPTURE_PLAY& clip = Replay_GetCaptureBlock().plays[0];
  for (int32_t n = 0; n < 120; ++n) MatchFrame();
  ASSERT_TRUE(clip.state & REPLAY_CAPTURE_COMPLETE);

  REPLAY_STREAM* live = Replay_GetLiveStream();
  const float window = Replay_GetWindowLength(live);
  ASSERT_GT(window, 3.0f);
  // The director's start: the reel and its one clip, waiting until it plays.
  EXPECT_EQ(Camera_StartDirectorReel(1, 1), 1);
  VIRTUAL_DIRECTOR_ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
  ASSERT_EQ(Camera_GetDirector().director_reel, reel);
  ASSERT_EQ(Replay_GetCurrentReel(), reel);
  ASSERT_EQ(reel->clip_count, 1);
  EXPECT_EQ(reel->clips[0], &clip) << "the newest play clip";
  std::vector<int32_t> phases{reel->phase};
  float played_to = 0.0f, held_last = -1.0f;
  int32_t held_frames = 0, frames = 0, posed_in_replay = 0;
  while (Replay_GetCurrentReel() && frames < 4000) {
    g_posed.clear();
    MatchFrame();
    reel->Update(1.0f / 60.0f);
    ++frames;
    if (reel->phase != phases.back()) phases.push_back(reel->phase);
    if (reel->phase == 6) {
      EXPECT_EQ(seen.mode, REPLAY_REEL_CAMERA_MODE);
      EXPECT_EQ(Camera_StartDirectorReel(0, 1), 0) << "the director's wait ends once it plays";
      played_to = reel->current_time;
      posed_in_replay += g_posed.empty() ? 0 : 1;
    }
    if (Replay_GetCaptureHolds() >> REPLAY_REEL_HOLD_REASON & 1u) {
      ++held_frames;
      EXPECT_EQ(Replay_IsCapturing(), 0);
      if (held_last < 0.0f) held_last = Stamp(Replay_GetWindowLast(live));
      EXPECT_EQ(Stamp(Replay_GetWindowLast(live)), held_last) << "nothing recorded while held";
    }
    if (reel->phase == 8 || reel->phase == 9) reel->Stop();
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{4, 5, 6, 7, 8}));
  EXPECT_EQ(reel->phase, 0) << "stopped";
  EXPECT_EQ(seen.entered, 1);
  EXPECT_EQ(seen.left, 1);
  EXPECT_NEAR(played_to, window, 0.05f) << "the whole stored window";
  EXPECT_NEAR(static_cast<float>(held_frames) / 60.0f, window, 0.2f);
  EXPECT_GT(posed_in_replay, static_cast<int32_t>(window * 50.0f)) << "the players posed from the recording";
  EXPECT_EQ(Camera_GetDirector().director_reel, nullptr);
  // Recording goes on in the same stream.
  ASSERT_EQ(Replay_IsCapturing(), 1);
  for (int32_t n = 0; n < 120; ++n) MatchFrame();
  EXPECT_EQ(Replay_GetLiveStream(), live);
  EXPECT_GT(Stamp(Replay_GetWindowLast(live)), held_last + 1.9f);
  Replay_SetReelServices(nullptr);
  Camera_SetServices(nullptr);
}

// A package of the match's stored clips: two made shots each leave a play
// capture with its scorer's role (key 3) on "TMP:"; in the dead ball after
// them the moment of two such clips (row 14) fills the queue, and the
// package reel plays the queue: it loads each clip file back into the live
// stream in turn, passes phases 1 to 8 with the reel events, holds
// recording meanwhile and stops; the parked recording then comes back and
// goes on in the same stream.
TEST_F(MATCH_CLIPS, AQueuedPackageOfTwoStoredClipsPlaysEachFromItsFileInADeadBallAndEnds) {
  static std::vector<int32_t> events;
  events.clear();
  REPLAY_REEL_SERVICES reel_services{};
  reel_services.ScriptBind_RaiseGameEvent = [](int32_t e) { events.push_back(e); };
  reel_services.Main_GetActiveMatch = [] { return 1; };
  Replay_SetReelServices(&reel_services);
  Replay_ResetReels();
  Replay_ResetHighlights();

  ASSERT_NO_FATAL_FAILURE(StoreTwoMadeShots());
  REPLAY_CAPTURE_STORE_BLOCK& block = Replay_GetCaptureBlock();
  REPLAY_STREAM* live = Replay_GetLiveStream();
  const float live_window = Replay_GetWindowLength(live);

  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Replay_IsMomentAvailable(nullptr, nullptr, nullptr, 14), 1);
  ASSERT_EQ(Replay_StartReel(nullptr, nullptr, nullptr, 14, 18, 0), 1);
  ASSERT_EQ(Replay_GetQueueCount(), 2);
  EXPECT_EQ(Replay_GetQueueClip(0), &block.plays[0]) << "in the order of the game";
  ASSERT_NE(Replay_PlayQueuedClips(0), 0);
  HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  ASSERT_EQ(reel, Replay_GetPackageReel(0));
  ASSERT_EQ(reel->clip_count, 2);
  Replay_GoReel();
  std::vector<int32_t> phases{reel->phase};
  std::printf("[ reel ] live window %.2f s before the package\n", live_window);
  int32_t frames = 0, held_frames = 0, clips_played = 0, last_clip = -1;
  std::vector<float> in_points, out_points, lengths;
  // Once recording resumes, every frame it records stays: the parked
  // document is back before it resumes, never read over frames after it.
  bool resumed = false, parked_when_resumed = false, went_back = false;
  float newest = -1.0f;
  auto watch_resume = [&] {
    if (!held_frames || !Replay_IsCapturing()) return;
    if (!resumed) parked_when_resumed = Replay_IsRecordingParked() || Replay_IsClipStoreBusy();
    resumed = true;
    const float stamp = Stamp(Replay_GetWindowLast(Replay_GetLiveStream()));
    went_back |= stamp < newest;
    newest = stamp;
  };
  while (Replay_GetCurrentReel() == reel && frames < 3000) {
    MatchFrame();
    reel->Update(1.0f / 60.0f);
    watch_resume();
    ++frames;
    if (phases.back() != reel->phase) phases.push_back(reel->phase);
    if (reel->phase == 8 || reel->phase == 9) reel->Stop();
    if (reel->phase == 6) {
      if (reel->current_clip != last_clip) {
        ++clips_played, last_clip = reel->current_clip;
        // A clip's in and out points are on the reel's clock, as its window.
        const REPLAY_CAPTURE* clip = reel->clips[reel->current_clip];
        in_points.push_back(Presentation_GetClipInPoint(clip));
        out_points.push_back(Presentation_GetClipOutPoint(clip));
        lengths.push_back(reel->stream_length);
      }
      held_frames += Replay_IsCapturing() ? 0 : 1;
    }
  }
  for (size_t i = 0; i < in_points.size(); ++i) {
    std::printf("[ reel ] clip %zu: in %.2f s, out %.2f s of %.2f s\n", i, in_points[i], out_points[i], lengths[i]);
    EXPECT_LT(in_points[i], lengths[i]) << i;
    EXPECT_LE(out_points[i], lengths[i]) << i;
    EXPECT_LT(in_points[i], out_points[i]) << i;
  }
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr) << "the reel ended";
  EXPECT_EQ(phases.front(), 1);
  EXPECT_EQ(phases.back(), 8);
  EXPECT_EQ(reel->phase, 0) << "stopped";
  EXPECT_EQ(clips_played, 2);
  EXPECT_GT(held_frames, 60) << "recording held while it played";
  const std::vector<int32_t> ends(events.begin(), events.end());
  // Entering phase 5 raises the reel's start and its wipe's start, before
  // the first clip starts.
  ASSERT_GE(ends.size(), 3u);
  EXPECT_EQ(std::vector<int32_t>(ends.begin(), ends.begin() + 3), (std::vector<int32_t>{258, 264, 259}));
  EXPECT_EQ(std::count(ends.begin(), ends.end(), 258), 1);
  EXPECT_EQ(std::count(ends.begin(), ends.end(), 259), 2) << "each clip started";
  EXPECT_EQ(std::count(ends.begin(), ends.end(), 260), 2) << "each clip ended";
  EXPECT_EQ(std::count(ends.begin(), ends.end(), 261), 1) << "the reel ended";
  EXPECT_EQ(Replay_GetQueueCount(), 0) << "the package is gone with the reel";
  // The parked recording came back and goes on in the same stream.
  for (int32_t n = 0; n < 120; ++n) {
    MatchFrame();
    watch_resume();
  }
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(parked_when_resumed) << "recording resumed before the parked document was back";
  EXPECT_FALSE(went_back) << "frames recorded after the reel were read over";
  EXPECT_EQ(Replay_IsRecordingParked(), 0);
  ASSERT_EQ(Replay_IsCapturing(), 1);
  EXPECT_EQ(Replay_GetLiveStream(), live);
  EXPECT_GE(Replay_GetWindowLength(live), live_window - 0.1f);
  const float before = Stamp(Replay_GetWindowLast(live));
  for (int32_t n = 0; n < 60; ++n) MatchFrame();
  EXPECT_NEAR(Stamp(Replay_GetWindowLast(live)) - before, 1.0f, 0.1f);
  Replay_SetReelServices(nullptr);
}

// The quarter break's replay package as the flow plays it: the director
// has queued the package of the two stored clips, the breakshell state
// gives the waiting reel its go and stays while the reel plays both clips
// from their files; it leaves only once the reel is finished (phase 7),
// not when its last clip begins, and the reel ends.
TEST_F(MATCH_CLIPS, TheQuarterBreaksPackageStateGivesItsReelTheGoAndStaysUntilTheReelIsFinished) {
  ASSERT_NO_FATAL_FAILURE(StoreTwoMadeShots());
  Replay_ResetReels();
  Replay_ResetHighlights();
  GameType_SetState(GAME_STATE_PERIOD_OVER);
  ASSERT_EQ(Replay_StartReel(nullptr, nullptr, nullptr, 14, 18, 0), 1);
  ASSERT_NE(Replay_PlayQueuedClips(0), 0);
  HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  ASSERT_EQ(reel, Replay_GetPackageReel(0));
  FLOW_STATE* state = &flow_tree_local::END_OF_QUARTER_BREAKSHELL_STATE;
  FLOW_STATE::EnterState(state, nullptr);
  int32_t frames = 0, clips_played = 0, last_clip = -1, max_phase = 0, phase_at_leave = -1;
  while (state->active && frames < 3000) {
    MatchFrame();
    Replay_UpdateCurrentReel(1.0f / 60.0f);
    const HIGHLIGHT_REEL* current = Replay_GetCurrentReel();
    const int32_t phase = current ? current->phase : 0;
    FLOW_STATE::Tick(state, 1.0f / 60.0f);
    if (!state->active) phase_at_leave = phase;
    max_phase = std::max(max_phase, phase);
    if (phase == 6 && current->current_clip != last_clip) ++clips_played, last_clip = current->current_clip;
    ++frames;
  }
  EXPECT_FALSE(state->active);
  EXPECT_EQ(clips_played, 2) << "both clips played while the state stayed";
  EXPECT_LT(max_phase, 8) << "never aborted";
  EXPECT_EQ(phase_at_leave, 7) << "left once the reel was finished";
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr) << "the state's exit ended the reel";
  EXPECT_EQ(Replay_GetQueueCount(), 0);
}

// A package plays in a dead ball while the game goes on: what the game posts
// meanwhile stays in the live director-event history, and the clocks never
// turn back when the parked recording comes back at the reel's end.
TEST_F(MATCH_CLIPS, APackageReelLeavesTheLiveHistoryAsTheGameWroteItMeanwhile) {
  REPLAY_REEL_SERVICES reel_services{};
  reel_services.Main_GetActiveMatch = [] { return 1; };
  Replay_SetReelServices(&reel_services);
  Replay_ResetReels();
  Replay_ResetHighlights();
  StartReplayMatch();
  Util_GetGameRandomGenerator().Seed(7);
  GameType_SetState(GAME_STATE_LIVE);
  Rules_StartGameClock();
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_ACTOR* shooter = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), shooter);
  ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
  Replay_OpenClipStore(Main_GetMainHeap(), 0);
  Replay_StartCaptures();
  Replay_ReleaseCapture(0);
  REPLAY_CAPTURE_STORE_BLOCK& block = Replay_GetCaptureBlock();
  for (int32_t n = 0; n < 900; ++n) MatchFrame();
  DIRECTOR_EVENT made{};
  made.id = DIRECTOR_EVENT_SHOT_OUTCOME;
  ASSERT_EQ(Replay_AppendDirectorEvent(&made), 1);
  Replay_AddParticipant(shooter, nullptr, 0.0f, &block.play_requests[block.next_play_request].capture, 3);
  ASSERT_EQ(Replay_StartPlayCapture(7, shooter, nullptr, 4.0f, 1.0f, 0), 1);
  for (int32_t n = 0; n < 300; ++n) MatchFrame();
  ASSERT_TRUE(block.plays[0].state & REPLAY_CAPTURE_COMPLETE);

  GameType_SetState(GAME_STATE_DEAD_BALL);
  ASSERT_EQ(Replay_StartReel(nullptr, nullptr, nullptr, 14, 18, 0), 1);
  ASSERT_NE(Replay_PlayQueuedClips(0), 0);
  HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  ASSERT_EQ(reel, Replay_GetPackageReel(0));
  Replay_GoReel();
  // The game's own posts while the package plays: a possession record and a
  // pass every 20 frames; the index and the newest event are checked after
  // every frame against what was posted.
  int32_t possession = Replay_GetPossessionIndex(), posted = 0, index_off = 0, newest_off = 0, clock_back = 0;
  const DIRECTOR_EVENT* last = Replay_GetNewestEvent();
  float last_elapsed = Replay_GetElapsedTime(), last_game = Replay_GetEventClock(), last_stamp = last->elapsed_time;
  int32_t last_id = last->id;
  auto check = [&] {
    index_off += Replay_GetPossessionIndex() != possession;
    const DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
    newest_off += newest != last || Replay_GetEventId(newest) != last_id || (newest && newest->elapsed_time != last_stamp);
    clock_back += Replay_GetElapsedTime() < last_elapsed || Replay_GetEventClock() < last_game;
    last_elapsed = Replay_GetElapsedTime();
    last_game = Replay_GetEventClock();
  };
  int32_t frames = 0;
  for (; Replay_GetCurrentReel() == reel && frames < 3000; ++frames) {
    MatchFrame();
    reel->Update(1.0f / 60.0f);
    if (reel->phase == 8 || reel->phase == 9) reel->Stop();
    if (frames > 0 && frames % 20 == 0 && Replay_GetCurrentReel() == reel) {
      DIRECTOR_EVENT e{};
      e.id = (frames / 20) % 2 ? DIRECTOR_EVENT_POSSESSION_INFO : DIRECTOR_EVENT_PASS;
      ASSERT_EQ(Replay_AppendDirectorEvent(&e), 1);
      possession += e.id == DIRECTOR_EVENT_POSSESSION_INFO;
      ++posted;
      last = Replay_GetNewestEvent();
      last_id = e.id;
      last_stamp = e.elapsed_time;
    }
    check();
  }
  ASSERT_EQ(Replay_GetCurrentReel(), nullptr) << "the reel ended";
  for (int32_t n = 0; n < 120; ++n) {
    MatchFrame();
    check();
  }
  std::printf("[ reel ] %d frames, %d events posted while it played\n", frames, posted);
  ASSERT_GT(posted, 4);
  EXPECT_EQ(Replay_IsRecordingParked(), 0) << "the parked recording is back";
  EXPECT_EQ(index_off, 0) << "frames whose possession index is not the game's";
  EXPECT_EQ(newest_off, 0) << "frames whose newest event is not the one the game posted last";
  EXPECT_EQ(clock_back, 0) << "frames whose history clocks went back";
  // The events posted while the package played are there, newest first.
  const DIRECTOR_EVENT* n = Replay_GetNewestEvent();
  for (int32_t i = posted; i > 0 && n; --i, n = Replay_GetOlderEvent(n))
    EXPECT_EQ(Replay_GetEventId(n), i % 2 ? DIRECTOR_EVENT_POSSESSION_INFO : DIRECTOR_EVENT_PASS) << i;
  Replay_SetReelServices(nullptr);
}

}  // namespace match_clip_test
