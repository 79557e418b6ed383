// The replay-aware queries: which reel answers, the per-frame cache of
// joint records, the direction and heading transforms and the move heading
// over a window of the reel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/replay_queries.h"

namespace replay_queries_test {

// A reel whose frame at time t puts actor slot s's joint j at (t, j, s) and
// faces along +x turned by the reel's turn rate times t (radians).
struct REEL {
  float time = 0.0f;
  float turn_rate = 0.0f;
};

class ReplayQueries : public ::testing::Test {
 public:
  void SetUp() override {
    saved = Overlay_GetReplayQueryServices();
    world = this;
    OVERLAY_REPLAY_QUERY_SERVICES& s = Overlay_GetReplayQueryServices();
    s = {};
    s.Main_GetShellReel = []() -> const void* { return world->shell_reel ? &world->reel : nullptr; };
    s.Replay_IsReelMakerBusy = [] { return world->maker ? 1 : 0; };
    s.Replay_IsReelMakerPlaying = [] { return world->maker_playing ? 1 : 0; };
    s.Replay_GetReelMakerCurrentReel = []() -> void* { return &world->maker_reel; };
    s.Replay_IsReelInPhase6 = [] { return world->phase6 ? 1 : 0; };
    s.Replay_GetReelFrame = []() -> void* { return &world->highlight_reel; };
    s.Replay_IsInstantReplayActive = [] { return world->instant ? 1 : 0; };
    s.Replay_GetInstantReplayReel = []() -> void* { return &world->reel; };
    s.Replay_GetReelTime = [](void* r) { return static_cast<REEL*>(r)->time; };
    s.Replay_GetDefaultClipEnd = [] { return world->clip_end; };
    s.Replay_AdvanceReelTime = [](void* r, float dt) { static_cast<REEL*>(r)->time += dt; };
    s.Replay_SeekClip = [](void* r, float t) { static_cast<REEL*>(r)->time = t; };
    s.Overlay_GetActorReplaySlot = [](const GAME_ACTOR* a) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(a)) - 1; };
    s.Overlay_GetJointBone = [](int32_t joint) { return joint + 100; };
    s.Player_EvaluateReplayJoint = [](void* r, const GAME_ACTOR* a, int32_t bone, float m[16], OVERLAY_POSE_ROOT* root) {
      const REEL* reel = static_cast<REEL*>(r);
      world->evaluations.push_back(bone);
      const float angle = reel->turn_rate * reel->time;
      for (int32_t i = 0; i < 16; ++i) m[i] = 0.0f;
      // Row 2 is where local +z goes: (sin, 0, cos) turned about y.
      m[0] = std::cos(angle);
      m[2] = -std::sin(angle);
      m[5] = 1.0f;
      m[8] = std::sin(angle);
      m[10] = std::cos(angle);
      m[12] = reel->time;
      m[13] = static_cast<float>(bone - 100);
      m[14] = static_cast<float>(reinterpret_cast<intptr_t>(a) - 1);
      m[15] = 1.0f;
      *root = {{7u, 8u, 9u, 10u}};
    };
    s.Overlay_GetLiveJointPosition = [](const GAME_ACTOR*, int32_t joint, float out[4]) {
      ++world->live;
      out[0] = 100.0f + joint;
      out[3] = 1.0f;
    };
    s.Overlay_GetLiveHeading = [](const GAME_ACTOR*, uint16_t* out) {
      ++world->live;
      *out = 0x1234;
    };
    Overlay_ClearPoseCache();
  }
  void TearDown() override { Overlay_GetReplayQueryServices() = saved; }

  static const GAME_ACTOR* Actor(int32_t slot) { return reinterpret_cast<const GAME_ACTOR*>(static_cast<intptr_t>(slot + 1)); }

  static inline ReplayQueries* world = nullptr;
  OVERLAY_REPLAY_QUERY_SERVICES saved;
  REEL reel, maker_reel, highlight_reel;
  bool shell_reel = false, maker = false, maker_playing = false, phase6 = false, instant = false;
  float clip_end = 100.0f;
  std::vector<int32_t> evaluations;
  int32_t live = 0;
};

TEST_F(ReplayQueries, TheSourceIsTheFirstReelShownInItsOrder) {
  struct CASE {
    bool shell, maker, playing, phase6, instant;
    void* expected;
  };
  const CASE cases[] = {
      {false, false, false, false, false, nullptr},          {false, false, false, false, true, &reel},
      {false, false, false, true, true, &highlight_reel},    {false, true, false, true, true, &highlight_reel},
      {false, true, true, true, true, &maker_reel},          {true, true, true, true, true, nullptr},
  };
  for (const CASE& c : cases) {
    shell_reel = c.shell;
    maker = c.maker;
    maker_playing = c.playing;
    phase6 = c.phase6;
    instant = c.instant;
    EXPECT_EQ(Overlay_GetPlayingReel(), c.expected);
  }
}

TEST_F(ReplayQueries, LivePlayNeverTouchesTheCache) {
  float p[4];
  for (int32_t i = 0; i < 3; ++i) Overlay_GetActorPosition(Actor(4), 2, p);
  EXPECT_EQ(p[0], 102.0f);
  EXPECT_EQ(live, 3);
  EXPECT_TRUE(evaluations.empty());
  EXPECT_EQ(Overlay_GetPoseMask(4), 0);
  // No actor: (0, 0, 0, 1) and no answer asked.
  Overlay_GetActorPosition(nullptr, 2, p);
  EXPECT_EQ(p[3], 1.0f);
  EXPECT_EQ(p[0], 0.0f);
  EXPECT_EQ(live, 3);
}

TEST_F(ReplayQueries, AJointIsEvaluatedOncePerFrameAndSlot) {
  instant = true;
  reel.time = 2.0f;
  float p[4];
  Overlay_GetActorPosition(Actor(4), 3, p);
  reel.time = 2.5f;  // the same frame as far as the cache knows
  Overlay_GetActorPosition(Actor(4), 3, p);
  EXPECT_EQ(p[0], 2.0f);
  EXPECT_EQ(p[1], 3.0f);
  EXPECT_EQ(p[2], 4.0f);
  EXPECT_EQ(p[3], 1.0f);
  Overlay_GetActorPosition(Actor(5), 3, p);  // another slot
  Overlay_GetActorPosition(Actor(4), 0, p);  // another joint
  EXPECT_EQ(evaluations, (std::vector<int32_t>{103, 103, 100}));
  EXPECT_EQ(Overlay_GetPoseMask(4), (1u << 3) | 1u);
  OVERLAY_POSE_ROOT root;
  Overlay_GetActorRootRecord(Actor(4), &root);
  EXPECT_EQ(root.words[0], 7u);
  EXPECT_EQ(root.words[1], 0u);  // the second word is cleared in the copy
  EXPECT_EQ(Overlay_GetPoseSlot(4)->root.words[1], 8u);
  EXPECT_EQ(evaluations.size(), 3u);
  EXPECT_EQ(live, 0);
  // A joint outside 0..10 gives the zero position without an evaluation.
  Overlay_GetActorPosition(Actor(4), 11, p);
  EXPECT_EQ(p[3], 0.0f);
  EXPECT_EQ(evaluations.size(), 3u);
}

TEST_F(ReplayQueries, ThePresentationFrameClearsTheMaskOnlyWhileStarted) {
  instant = true;
  float p[4];
  Overlay_GetActorPosition(Actor(1), 1, p);
  Overlay_UpdateMatchPresentation(1.0f / 60);  // not started: the mask stands
  EXPECT_EQ(Overlay_GetPoseMask(1), 1u << 1);
  Overlay_BeginMatchPresentation();
  EXPECT_EQ(Overlay_GetPoseMask(1), 0);  // the begin clears the cache
  Overlay_GetActorPosition(Actor(1), 1, p);
  Overlay_GetActorPosition(Actor(1), 1, p);
  EXPECT_EQ(evaluations.size(), 2u);
  Overlay_UpdateMatchPresentation(1.0f / 60);
  Overlay_GetActorPosition(Actor(1), 1, p);
  EXPECT_EQ(evaluations.size(), 3u);
  Overlay_EndMatchPresentation();
  EXPECT_EQ(Overlay_GetPoseMask(1), 0);
}

TEST_F(ReplayQueries, DirectionsAndHeadingsTurnByTheJointsRotation) {
  instant = true;
  reel.turn_rate = static_cast<float>(M_PI) / 2;  // a quarter turn at t = 1
  reel.time = 1.0f;
  const float forward[4] = {0.0f, 0.0f, 2.0f, 5.0f};
  float d[4];
  Overlay_TransformActorDirection(Actor(2), 0, forward, d);
  EXPECT_NEAR(d[0], 1.0f, 1e-6f);  // normalised, w 0
  EXPECT_NEAR(d[2], 0.0f, 1e-6f);
  EXPECT_EQ(d[3], 0.0f);
  uint16_t heading = 1;
  Overlay_GetActorHeading(Actor(2), &heading);
  EXPECT_EQ(heading, 0x4000);
  instant = false;
  Overlay_GetActorHeading(Actor(2), &heading);
  EXPECT_EQ(heading, 0x1234);
  Overlay_GetActorHeading(nullptr, &heading);
  EXPECT_EQ(heading, 0);
}

TEST_F(ReplayQueries, TheMoveHeadingSumsFiveStepsAndSetsTheReelBack) {
  instant = true;
  reel.turn_rate = static_cast<float>(M_PI);  // facing turns half a turn a second
  reel.time = 0.0f;
  uint16_t heading = 0;
  Overlay_GetActorMoveHeading(Actor(3), &heading, 0.5f);
  // Steps at 0.1 .. 0.5 s: facings 18 .. 90 degrees; their sum points at 54.
  EXPECT_NEAR(static_cast<int32_t>(heading), 54 * 65536 / 360, 2);
  EXPECT_EQ(reel.time, 0.0f);
  EXPECT_EQ(evaluations.size(), 5u);
  EXPECT_EQ(Overlay_GetPoseMask(3), 0);
  // The window stops at the clip's end; a zero window, requested or left, is 0 at once.
  struct CASE {
    float start, window;
  };
  for (const CASE& c : {CASE{0.0f, 0.0f}, CASE{0.0f, -1.0f}, CASE{100.0f, 2.0f}}) {
    reel.time = c.start;
    evaluations.clear();
    heading = 7;
    Overlay_GetActorMoveHeading(Actor(3), &heading, c.window);
    EXPECT_EQ(heading, 0);
    EXPECT_TRUE(evaluations.empty());
    EXPECT_EQ(reel.time, c.start);
  }
  reel.time = 99.5f;
  evaluations.clear();
  Overlay_GetActorMoveHeading(Actor(3), &heading, 10.0f);
  EXPECT_EQ(evaluations.size(), 5u);
  EXPECT_EQ(reel.time, 99.5f);
}

}  // namespace replay_queries_test
