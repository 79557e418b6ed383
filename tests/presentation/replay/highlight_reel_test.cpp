// Highlight reels over a real recorded window: the director's action replay
// plays the clip store's live stream from 0 to its end through phases 1 to
// 8 with the reel events, holds capture meanwhile and hands the camera over
// and back; a short window aborts at once; the abort timers, the speed ramp
// and the camera's replay step, the 0.5 s minimum clip, the 19th clip, a
// repeating reel's loop and skip, and the 16:9 target size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "camera/director/director.h"
#include "league/records/teams/team_data.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/reel_transitions.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/replay_stream.h"
#include "tests/support/clip_store_fixture.h"

namespace highlight_reel_test {

struct WORLD {
  std::vector<int32_t> events;
  std::vector<float> camera_steps;  // the replay step of each camera update
  int32_t entered = 0, left = 0, replay_mode = -1, fades = 0, sounds = 0, occasions = 0;
};
WORLD* g = nullptr;

// A base reel whose clips are the store's current stream (no clip file is
// loaded), so its own clip bounds decide.
struct STREAM_REEL : HIGHLIGHT_REEL {
  void PrepareClip(int32_t) override {}
  int32_t IsStoreIdle() override { return 1; }
  int32_t IsStoreReady() override { return 1; }
};

constexpr float kDt = 1.0f / 60.0f;

class REELS : public clip_store_fixture::CLIP_STORE_TEST {
 protected:
  void SetUp() override {
    CLIP_STORE_TEST::SetUp();
    g = &world_;
    REPLAY_REEL_SERVICES s{};
    s.ScriptBind_RaiseGameEvent = [](int32_t e) { g->events.push_back(e); };
    s.Main_GetActiveMatch = [] { return 1; };
    s.Camera_EnterReplay = [] { ++g->entered; };
    s.Camera_LeaveReplay = [] { ++g->left; };
    s.Camera_SetReplayMode = [](int32_t mode, float, int32_t, float) { g->replay_mode = mode; };
    s.Camera_Update = [](float, float replay_dt) { g->camera_steps.push_back(replay_dt); };
    s.Gfx_StartScreenTransition = [](float) { ++g->fades; };
    s.Audio_PlaySound = [](uint32_t hash) { g->sounds += hash == REPLAY_REEL_START_CUE ? 1 : 100; };
    s.Presentation_ChooseReelTransition = [](HIGHLIGHT_REEL*, int32_t occasion) { g->occasions = g->occasions * 10 + occasion; };
    Replay_SetReelServices(&s);
    Replay_ResetReelTransitions();
    Replay_ResetReels();
    Camera_ClearDirector();
    clip_.state = 1u | (7u << 16);
  }
  void TearDown() override {
    if (HIGHLIGHT_REEL* r = Replay_GetCurrentReel()) r->Stop();
    Replay_GetDirectorActionReplay()->Stop();
    Replay_SetReelServices(nullptr);
    g = nullptr;
    CLIP_STORE_TEST::TearDown();
  }
  // A window of the seconds on the store's live stream.
  void Window(float seconds) {
    Record(static_cast<uint32_t>(std::lround(seconds * 60.0f)) + 1);
    Replay_OpenClipStore(Main_GetMainHeap(), 0);
    Settle();
  }
  // Drives the current reel as the driver does (a finished or aborted reel
  // is stopped) until none is current; the phases it passed.
  std::vector<int32_t> Run(int32_t frames = 2000) {
    std::vector<int32_t> phases;
    for (int32_t i = 0; i < frames && Replay_GetCurrentReel(); ++i) {
      HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
      if (phases.empty() || phases.back() != reel->phase) phases.push_back(reel->phase);
      reel->Update(kDt);
      if (reel->phase != phases.back()) phases.push_back(reel->phase);
      if (reel->phase == 8 || reel->phase == 9) reel->Stop();
    }
    return phases;
  }
  WORLD world_;
  REPLAY_CAPTURE_PLAY clip_;
};

TEST_F(REELS, AnActionReplayPlaysTheWholeStoredWindowThroughItsPhasesAndHoldsCaptureMeanwhile) {
  Window(5.0f);
  VIRTUAL_DIRECTOR_ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
  reel->Start();
  EXPECT_EQ(Camera_GetDirector().director_reel, reel);
  EXPECT_EQ(Replay_GetCurrentActionReplay(), reel);
  EXPECT_EQ(world_.occasions, 2) << "the opening transition of a stored-window replay";
  EXPECT_EQ(world_.sounds, 1);
  ASSERT_EQ(reel->phase, 1);
  ASSERT_EQ(Replay_AddReelClip(reel, &clip_), 0);
  // The clip settles the start: slots 9-12 answer at once, so the reel
  // passes 2 and 3 in one frame each and waits for its go flag in 4.
  std::vector<int32_t> phases;
  for (int32_t i = 0; i < 4; ++i) {
    Replay_UpdateCurrentReel(kDt);
    phases.push_back(reel->phase);
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{2, 3, 4, 4}));
  EXPECT_EQ(Replay_GetCaptureHolds() >> REPLAY_REEL_HOLD_REASON & 1u, 1u) << "held from phase 2";
  reel->go = 1;
  Replay_UpdateCurrentReel(kDt);
  EXPECT_EQ(reel->phase, 5);
  EXPECT_EQ(world_.events, (std::vector<int32_t>{258, 264}));
  Replay_UpdateCurrentReel(kDt);
  ASSERT_EQ(reel->phase, 6);
  EXPECT_EQ(world_.entered, 1);
  EXPECT_EQ(world_.replay_mode, REPLAY_REEL_CAMERA_MODE);
  EXPECT_EQ(Replay_GetCaptureHolds() >> REPLAY_REEL_HOLD_REASON & 1u, 1u) << "still held while it plays";
  EXPECT_EQ(Replay_IsCapturing(), 0);
  EXPECT_FLOAT_EQ(reel->start_time, 0.0f);
  EXPECT_NEAR(reel->end_time, 5.0f, 1e-4f) << "the whole window";
  EXPECT_EQ(world_.events.back(), 259);
  const std::vector<int32_t> rest = Run();
  EXPECT_EQ(rest, (std::vector<int32_t>{6, 7, 8}));
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
  EXPECT_EQ(world_.occasions, 23) << "then the closing transition of an action replay";
  EXPECT_EQ(Camera_GetDirector().director_reel, nullptr);
  EXPECT_EQ(Replay_GetCurrentActionReplay(), nullptr);
  EXPECT_EQ(world_.left, 1);
  EXPECT_EQ(world_.events, (std::vector<int32_t>{258, 264, 259, 260, 261}));
  EXPECT_EQ(Replay_GetCaptureHolds() >> REPLAY_REEL_HOLD_REASON & 1u, 0u);
  EXPECT_EQ(Replay_IsCapturing(), 1) << "recording goes on";
  // About 5 s of camera steps at speed 1 (at most a few frames either side).
  EXPECT_NEAR(static_cast<float>(world_.camera_steps.size()) * kDt, 5.0f, 0.1f);
}

TEST_F(REELS, AStoredWindowOfTwoAndAHalfSecondsAbortsTheActionReplayOnStart) {
  Window(2.5f);
  VIRTUAL_DIRECTOR_ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
  reel->Start();
  EXPECT_EQ(reel->phase, 9);
  EXPECT_EQ(world_.events, (std::vector<int32_t>{263}));
  EXPECT_EQ(world_.sounds, 0);
  EXPECT_EQ(Camera_GetDirector().director_reel, reel) << "named until it is stopped";
  Replay_AddLatestClips(reel, 1);
  EXPECT_EQ(reel->phase, 9) << "an aborted reel takes no clips";
  EXPECT_EQ(Run(), (std::vector<int32_t>{9}));
  EXPECT_EQ(Camera_GetDirector().director_reel, nullptr);
}

// The abort timers: no clips for 2 s after the start, no go flag for 20 s
// after loading; each ends in phase 9 and the driver stops it.
TEST_F(REELS, AReelWithoutClipsOrWithoutItsGoFlagAbortsAfterItsTime) {
  Window(4.0f);
  struct CASE {
    int32_t clips;
    float limit;
    int32_t last_waiting_phase;
  };
  for (const CASE c : {CASE{0, 2.0f, 1}, CASE{1, 20.0f, 4}}) {
    world_.events.clear();
    ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
    reel->Start();
    if (c.clips) Replay_AddReelClip(reel, &clip_);
    int32_t frames = 0, waited_in = -1;
    while (Replay_GetCurrentReel() && frames < 3000) {
      waited_in = reel->phase;
      Replay_UpdateCurrentReel(kDt);
      ++frames;
    }
    EXPECT_EQ(waited_in, c.last_waiting_phase) << c.limit;
    EXPECT_EQ(world_.events, (std::vector<int32_t>{263})) << c.limit;
    const float waited = static_cast<float>(frames) * kDt;
    EXPECT_GT(waited, c.limit) << c.limit;
    EXPECT_LT(waited, c.limit + 0.2f) << c.limit;
  }
}

TEST_F(REELS, TheSpeedRampsToItsTargetAndTheCameraTakesTheSmallerStep) {
  Window(8.0f);
  ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
  reel->Start();
  Replay_AddLatestClips(reel, 0);
  Replay_AddReelClip(reel, &clip_);
  reel->phase = 4;
  for (int32_t i = 0; i < 3; ++i) Replay_UpdateCurrentReel(kDt);
  ASSERT_EQ(reel->phase, 6);
  for (const float speed : {0.5f, 2.0f}) {
    Replay_SetReelSpeedOf(reel, speed, 0.0f);
    world_.camera_steps.clear();
    Replay_UpdateCurrentReel(kDt);
    ASSERT_EQ(world_.camera_steps.size(), 1u);
    EXPECT_FLOAT_EQ(world_.camera_steps[0], std::min(kDt, speed * kDt)) << speed;
  }
  Replay_SetReelSpeedOf(reel, 1.0f, 0.0f);
  Replay_SetReelSpeedOf(reel, 0.25f, 1.0f);
  float before = reel->speed;
  for (int32_t i = 0; i < 7; ++i) {
    Replay_UpdateCurrentReel(0.125f);
    EXPECT_LT(reel->speed, before);
    before = reel->speed;
  }
  EXPECT_GT(reel->speed, 0.25f) << "still ramping before 1 s";
  Replay_UpdateCurrentReel(0.125f);
  EXPECT_EQ(reel->speed, 0.25f) << "exactly the target once the ramp's time is up";
}

TEST_F(REELS, AClipOfLessThanHalfASecondPlaysHalfASecondAndTheNineteenthClipIsRefused) {
  Window(6.0f);
  REPLAY_REEL_SERVICES s = Replay_GetReelServices();
  s.Presentation_GetClipStart = [](const REPLAY_CAPTURE*) { return 2.0f; };
  s.Presentation_GetClipEnd = [](const REPLAY_CAPTURE*) { return 2.1f; };
  Replay_SetReelServices(&s);
  STREAM_REEL reel;
  reel.Start();
  for (int32_t i = 0; i < 18; ++i) EXPECT_EQ(Replay_AddReelClip(&reel, &clip_), i);
  Replay_AddReelClip(&reel, &clip_);
  EXPECT_EQ(reel.clip_count, 18) << "the 19th is refused";
  reel.clip_count = 1;
  reel.phase = 5;
  Replay_AddReelClip(&reel, &clip_);
  EXPECT_EQ(reel.clip_count, 1) << "none once the reel shows";
  // The base reel plays the store's current stream.
  reel.current_clip = 0;
  reel.StartClip();
  EXPECT_FLOAT_EQ(reel.start_time, 2.0f);
  EXPECT_FLOAT_EQ(reel.end_time, 2.5f);
  reel.Stop();
}

// A pressbook photo is held for 0.7 s of reel time, however long the
// window behind it, then the reel ends.
TEST_F(REELS, APhotoClipShowsForSevenTenthsOfASecond) {
  Window(6.0f);
  REPLAY_CAPTURE_PRESSBOOK_PHOTO photo;
  photo.state |= REPLAY_CAPTURE_COMPLETE;
  STREAM_REEL reel;
  reel.Start();
  ASSERT_EQ(Replay_AddReelClip(&reel, &photo), 0);
  reel.go = 1;
  int32_t shown = 0;
  float last = 0.0f;
  for (int32_t i = 0; i < 600 && Replay_GetCurrentReel() == &reel; ++i) {
    reel.Update(kDt);
    if (reel.phase == 6) ++shown, last = reel.current_time;
    if (reel.phase == 8 || reel.phase == 9) reel.Stop();
  }
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
  EXPECT_EQ(reel.end_time, 0.7f);
  EXPECT_NEAR(static_cast<float>(shown) * kDt, 0.7f, 2.5f * kDt);
  EXPECT_LE(last, 0.7f);
}

TEST_F(REELS, ARepeatingReelLoopsBackToItsFirstClipAndASkipEndsItAfterTheCurrentOne) {
  Window(4.0f);
  REPLAY_REEL_SERVICES s = Replay_GetReelServices();
  s.Presentation_GetClipStart = [](const REPLAY_CAPTURE*) { return 1.0f; };
  s.Presentation_GetClipEnd = [](const REPLAY_CAPTURE*) { return 1.6f; };
  Replay_SetReelServices(&s);
  STREAM_REEL reel;
  reel.Start();
  REPLAY_CAPTURE_PLAY second;
  second.state = 1u;
  Replay_AddReelClip(&reel, &clip_);
  Replay_AddReelClip(&reel, &second);
  Replay_SetReelRepeat(&clip_);
  reel.phase = 4;
  reel.go = 1;
  std::vector<int32_t> order;
  for (int32_t i = 0; i < 400 && reel.loop_count < 1; ++i) {
    if (reel.phase == 6 && (order.empty() || order.back() != reel.current_clip)) order.push_back(reel.current_clip);
    Replay_UpdateCurrentReel(kDt);
  }
  EXPECT_EQ(reel.loop_count, 1);
  Replay_UpdateCurrentReel(kDt);
  EXPECT_EQ(reel.current_clip, 0) << "back at clip 0";
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1}));
  reel.Skip();
  EXPECT_EQ(reel.repeat_clip, nullptr);
  EXPECT_EQ(reel.stop_pending, 1);
  EXPECT_EQ(Replay_IsOnLastClip(&reel), 1);
  const int32_t clips_before = static_cast<int32_t>(std::count(world_.events.begin(), world_.events.end(), 259));
  for (int32_t i = 0; i < 400 && Replay_GetCurrentReel(); ++i) Replay_UpdateCurrentReel(kDt);
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
  EXPECT_EQ(std::count(world_.events.begin(), world_.events.end(), 259), clips_before) << "no further clip";
}

// The director's reel names the instance from its start to its stop; a
// stop clears it even when the start came through the action replay's own
// start (the director's reel start). The slot table marks the action's
// replacements and the class's own start and stop.
TEST_F(REELS, TheDirectorReelNamesTheInstanceUntilItsStopAndTheSlotTableMarksItsOrigins) {
  Window(4.0f);
  Replay_ResetReel(Replay_GetDirectorActionReplay());
  EXPECT_EQ(Replay_GetCurrentReel(), Replay_GetDirectorActionReplay());
  EXPECT_EQ(Camera_GetDirector().director_reel, nullptr) << "the reset alone names no director reel";
  Replay_GetDirectorActionReplay()->Stop();
  EXPECT_EQ(Replay_GetCurrentReel(), nullptr);
  const int32_t action[] = {4, 6, 12, 13, 14, 15, 16, 17, 22};
  for (int32_t i = 0; i < REPLAY_REEL_SLOTS; ++i) {
    const REPLAY_REEL_SLOT& s = VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[i];
    EXPECT_EQ(s.order, i + 1);
    int32_t want = REPLAY_SLOT_REEL;
    for (int32_t a : action) want = a == s.order ? REPLAY_SLOT_ACTION : want;
    if (s.order == 26 || s.order == 27) want = REPLAY_SLOT_OWN;
    EXPECT_EQ(s.origin, want) << s.order;
  }
}

// The view settings pick the widescreen values on a widescreen display and
// clamp them; a user's skip is refused during the minimum skip time and for
// the other team's user, then aborts the reel; the target is cleared to
// black outside phases 5 to 7.
TEST_F(REELS, ViewSettingsSkipsByAUserAndTheTargetsClear) {
  static int32_t wide = 0, cleared = 0, drawn = 0;
  static TEAMDATA* home = reinterpret_cast<TEAMDATA*>(0x10);
  REPLAY_REEL_SERVICES s = Replay_GetReelServices();
  s.VelkoMenu_IsWidescreen = [] { return wide; };
  s.VelkoMenu_GetRecordUser = [](const void* record) { return *static_cast<const int32_t*>(record); };
  s.GameMode_GetUserSide = [](int32_t user) { return user == 1 ? 1 : 2; };
  s.GameMode_GetHomeTeam = []() -> const TEAMDATA* { return home; };
  s.GameMode_GetAwayTeam = []() -> const TEAMDATA* { return nullptr; };
  s.Overlay_ClearReelTarget = [](uint32_t colour) { cleared += colour == 0xff000000u; };
  s.Presentation_DrawScene = [](int32_t, float, float, float) { ++drawn; };
  Replay_SetReelServices(&s);
  Window(4.0f);
  STREAM_REEL reel;
  reel.Start();
  struct VIEW {
    int32_t wide;
    float weight, x, y;
  };
  for (const VIEW v : {VIEW{0, 0.5f, -1.0f, 0.25f}, VIEW{1, 1.0f, 1.0f, -1.0f}}) {
    wide = v.wide;
    Replay_SetReelViewWeight(0.5f, 3.0f);
    Replay_SetReelViewOffset(-2.0f, 0.25f, 1.5f, -7.0f);
    EXPECT_EQ(reel.view_weight, v.weight) << v.wide;
    EXPECT_EQ(reel.view_x, v.x) << v.wide;
    EXPECT_EQ(reel.view_y, v.y) << v.wide;
  }
  Replay_DrawReelTarget();
  EXPECT_EQ(cleared, 1) << "phase 1 draws black";
  reel.phase = 6;
  Replay_DrawReelTarget();
  EXPECT_EQ(drawn, 1);
  reel.phase = 4;
  reel.min_skip_time = 1.0f;
  reel.skip_team = home;
  const int32_t home_user = 1, away_user = 2;
  Replay_SkipReelByUser(&home_user);
  EXPECT_EQ(reel.phase, 4) << "within the minimum skip time";
  reel.phase_time = 1.5f;
  Replay_SkipReelByUser(&away_user);
  EXPECT_EQ(reel.phase, 4) << "the other team's user";
  Replay_SkipReelByUser(&home_user);
  EXPECT_EQ(reel.phase, 9) << "aborted";
  reel.Stop();
}

// A window recorded over 0-1 s and 3-4 s of elapsed time (a replay held
// recording in between): an event is placed by the frame it fell in, so
// the director's seek to a made shot lands inside the window.
TEST(ReelEventTime, AnEventAfterAHeldStretchIsPlacedByTheFrameItFellIn) {
  std::vector<uint8_t> memory(64 * 1024);
  REPLAY_STREAM* stream = Replay_InitStream(memory.data(), static_cast<uint32_t>(memory.size()));
  ASSERT_NE(stream, nullptr);
  for (const float from : {0.0f, 3.0f})
    for (int32_t i = 0; i < 60; ++i) {
      const float stamp = from + static_cast<float>(i) * kDt;
      uint32_t value;
      std::memcpy(&value, &stamp, sizeof value);
      ASSERT_NE(Replay_BeginFrame(stream, value, kDt), nullptr);
      Replay_EndFrame(stream);
    }
  Replay_ResetHistory();
  Replay_AdvanceHistoryClocks(1, 3.5f);
  DIRECTOR_EVENT made{};
  made.id = DIRECTOR_EVENT_MADE_SHOT;
  ASSERT_EQ(Replay_AppendDirectorEvent(&made), 1);
  STREAM_REEL reel;
  reel.stream = stream;
  float t = 0.0f;
  ASSERT_EQ(Replay_GetReelEventTime(&reel, DIRECTOR_EVENT_MADE_SHOT, -0.25f, &t), 1);
  EXPECT_NEAR(t, 1.25f, 1e-3f) << "1 s before the gap, then half a second in, less the offset";
  EXPECT_LT(t, Replay_GetWindowLength(stream));
  Replay_ClearHistory();
}

TEST(ReelTarget, TheTargetIsTheLargest16By9SizeThatFits) {
  struct CASE {
    int32_t w, h, want_w, want_h;
  };
  for (const CASE c : {CASE{1920, 1080, 1920, 1080}, CASE{2560, 1080, 1920, 1080}, CASE{1024, 768, 1024, 576},
                       CASE{640, 480, 640, 360}}) {
    int32_t w = 0, h = 0;
    Replay_GetReelTargetSize(c.w, c.h, &w, &h);
    EXPECT_EQ(w, c.want_w) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.want_h) << c.w << "x" << c.h;
  }
}

}  // namespace highlight_reel_test
