// The gameplay camera alone: its setting offsets and the rule-driven solve
// on small records, the situation machine's hold time, the direction-change
// delay of live play and the loose ball, and the snap after a preset change.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/core/camera_math.h"
#include "camera/core/camera_services.h"
#include "camera/gameplay/gameplay_camera.h"
#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_records.h"
#include "camera/gameplay/gameplay_solvers.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/game_type_fixture.h"

namespace gameplay_camera_test {

TEST(GameplayCameraSettings, OffsetsRunFromMinusToPlusOverTheRangeAndEqualEndsGiveTheTop) {
  struct CASE {
    int32_t setting, lo, hi;
    float amount, offset;
  } cases[] = {
      {1, 1, 10, 8.0f, -8.0f},         {10, 1, 10, 8.0f, 8.0f},   {5, 1, 10, 8.0f, -8.0f / 9.0f},
      {5, 5, 5, 8.0f, 8.0f},           {5, 5, 5, -120.0f, 120.0f}, {12, 1, 10, 8.0f, 8.0f},
      {0, 1, 10, -8.0f, 8.0f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(Camera_GetSettingOffset(c.setting, c.lo, c.hi, c.amount), c.offset, 1e-5f)
        << c.setting << " on " << c.lo << ".." << c.hi << " by " << c.amount;
}

// A camera on a hand-made rig record: no rules, eye (-1000, 300, 0), focal
// 20, height range 100, zoom range 10, no clamp.
struct RIG_CAMERA {
  CAMERA_GAMEPLAY g;
  GameplayRigRecord rig{};
  GameplayCameraRanges ranges{1, 0, 1, 10, 1, 10, 0, 0, 0, 0, 0};
  GameplayCameraSettings live{5, 5, 0, 0, 0, 0};
  CAMERA_STATE state{};
  RIG_CAMERA() {
    rig.enabled = 1;
    rig.eye_base = {-1000.0f, 300.0f, 0.0f, 1.0f};
    rig.base_focal = 20.0f;
    rig.height_range = 100.0f;
    rig.zoom_range = 10.0f;
    rig.look_stiffness = rig.eye_stiffness = 64.0f;
    rig.look_damping = rig.eye_damping = 16.0f;
    rig.focal_stiffness = 16.0f;
    rig.focal_damping = 8.0f;
    g.ranges = &ranges;
    g.live = &live;
    state.focus = {100.0f, 0.0f, 200.0f, 1.0f};
    g.record = &rig;
    Camera_GetGameplaySolver(3)->enter(&g);
  }
  // A solve with the snap flag, then the snap that the camera's solve
  // makes after it.
  void SolveSnapped() {
    g.snap = 1;
    Camera_SolveRig(&g, &rig, &state, 1.0f / 60.0f);
    g.Snap();
  }
};

TEST(GameplayCameraRig, TheSettingsMoveTheEyeAndTheFocalLengthByTheirRanges) {
  struct CASE {
    int32_t zoom, height, lo, hi;
    float focal, eye_y;
  } cases[] = {
      {1, 1, 1, 10, 10.0f, 200.0f},
      {10, 10, 1, 10, 30.0f, 400.0f},
      {5, 5, 1, 10, 20.0f - 10.0f / 9.0f, 300.0f - 100.0f / 9.0f},
      {5, 5, 5, 5, 30.0f, 400.0f},  // equal ends: the top of both ranges
  };
  for (const CASE& c : cases) {
    RIG_CAMERA r;
    r.ranges.zoom_min = r.ranges.height_min = c.lo;
    r.ranges.zoom_max = r.ranges.height_max = c.hi;
    r.live.zoom = c.zoom;
    r.live.height = c.height;
    r.SolveSnapped();
    EXPECT_NEAR(r.g.focal_length, c.focal, 1e-3f) << c.zoom;
    EXPECT_NEAR(r.g.eye.y, c.eye_y, 1e-2f) << c.height;
    EXPECT_NEAR(r.g.eye.x, -1000.0f, 1e-3f);
    // Not following the gameplay focus: the look-at is the state's point.
    EXPECT_NEAR(r.g.look_at.x, 100.0f, 1e-3f);
  }
}

TEST(GameplayCameraRig, RulesReadTheLookAtAndTheClampBoxHoldsTheEye) {
  RIG_CAMERA r;
  // The eye slides along the court with the look-at (code 3, set z) and is
  // kept inside z -150..150.
  GameplayRule& slide = r.rig.rules[0];
  slide.input = 3;
  slide.modifier = {1, 0, 4, -1000.0f, 1000.0f, 0, 0.0f, 1.0f, 4, {-1000.0f, 0.0f, 1000.0f}};
  r.rig.clamp = {1, -2000.0f, 2000.0f, 0.0f, 1000.0f, -150.0f, 150.0f};
  r.SolveSnapped();
  EXPECT_NEAR(r.g.eye.z, 150.0f, 1e-3f) << "200 along the court, clamped";
  r.state.focus.z = 100.0f;
  r.SolveSnapped();
  EXPECT_NEAR(r.g.eye.z, 100.0f, 1.0f);
  // Side mode 4 with the mirror switch mirrors z: the rule sees -100 and
  // the eye comes back mirrored.
  r.rig.side_mode = 4;
  r.live.mirror = 1;
  r.SolveSnapped();
  EXPECT_NEAR(r.g.eye.z, 100.0f, 1.0f);
  r.rig.clamp.enabled = 0;
  r.state.focus.z = 400.0f;
  r.SolveSnapped();
  EXPECT_NEAR(r.g.eye.z, 400.0f, 2.0f);
}

TEST(GameplayCameraRig, WithoutTheSnapTheSpringsFollowAndTheSnapJumpsThem) {
  RIG_CAMERA r;
  r.SolveSnapped();
  const KZVECTOR4 before = r.g.look_at;
  r.state.focus.x = 500.0f;
  Camera_SolveRig(&r.g, &r.rig, &r.state, 1.0f / 60.0f);
  EXPECT_GT(r.g.look_at.x, before.x);
  EXPECT_LT(r.g.look_at.x, 500.0f) << "one frame of the spring";
  EXPECT_NEAR(r.g.look_at_velocity.x, r.g.look_at.x - before.x, 1e-4f);
  r.SolveSnapped();
  EXPECT_FLOAT_EQ(r.g.look_at.x, 500.0f);
  EXPECT_FLOAT_EQ(r.g.look_at_velocity.x, 0.0f);
}

// The default broadcast camera's first rule: the look-at stays at chest
// height for a player on the floor and climbs by half of what the followed
// point (a ball in flight) rises above it, so a high arc is kept in the
// picture, in every variant the camera may switch to.
TEST(GameplayCameraRig, TheBroadcastLookAtClimbsWithHalfOfTheFollowedPointsHeight) {
  const auto* compound = static_cast<const GameplayRigCompound*>(Camera_GetPresetRecord(0, 0));
  ASSERT_NE(compound, nullptr);
  struct CASE {
    float followed_y, look_at_y;
  } cases[] = {{0.0f, 110.0f}, {110.0f, 110.0f}, {410.0f, 260.0f}, {710.0f, 410.0f}, {900.0f, 410.0f}};
  for (const GameplayRigVariant* variant : {&compound->variants[0], &compound->variants[1], &compound->variants[2]}) {
    const GameplayRule& rule = variant->rules[0];
    ASSERT_EQ(rule.input, 1) << "read from the followed point";
    for (const CASE& c : cases) {
      const KZVECTOR4 followed{300.0f, c.followed_y, 800.0f, 1.0f};
      KZVECTOR4 look_at = followed;
      Camera_ApplyValueModifier(&rule.modifier, &followed, &look_at);
      EXPECT_NEAR(look_at.y, c.look_at_y, 0.5f) << c.followed_y;
      EXPECT_EQ(look_at.x, 300.0f);
    }
  }
}

class GameplayCameraSituation : public ::testing::Test {
 protected:
  void SetUp() override {
    kept = Camera_GetServices();
    const CAMERA_SERVICES empty = Camera_EmptyServices();
    Camera_SetServices(&empty);
    game_type_fixture::Install();
    side.attack_direction = 1;
    team.court_side = &side;
    rules_offence = Rules_GetState()->offence;
    Rules_GetState()->offence = &team;
    ball_state = Ball_GetCurrentBall()->state;
    g.live = Camera_GetPresetSettings(3);
  }
  void TearDown() override {
    Rules_GetState()->offence = rules_offence;
    Ball_GetCurrentBall()->state = ball_state;
    game_type_fixture::Remove();
    Camera_SetServices(&kept);
  }
  CAMERA_SERVICES kept{};
  RULES_COURT_SIDE side{};
  TEAM_GAME_RECORD team{};
  TEAM_GAME_RECORD* rules_offence = nullptr;
  int32_t ball_state = 0;
  CAMERA_GAMEPLAY g;
};

TEST_F(GameplayCameraSituation, ASituationHoldsUntilItsHoldTimeHasPassed) {
  GameType_SetState(GAME_STATE_LIVE);
  Ball_GetCurrentBall()->state = 5;  // a pass in flight
  g.UpdateSituation(0.1f);
  ASSERT_EQ(g.situation, 1);
  g.hold_time = 1.0f;
  Ball_GetCurrentBall()->state = 3;  // a shot
  g.UpdateSituation(0.5f);
  EXPECT_EQ(g.situation, 1) << "0.6 s of a 1 s hold";
  g.UpdateSituation(0.5f);
  EXPECT_EQ(g.situation, 2) << "the hold passed";
  EXPECT_EQ(g.attack_direction, 1);
}

TEST_F(GameplayCameraSituation, APossessionChangeInLivePlayWaitsForTheDelay) {
  GameType_SetState(GAME_STATE_LIVE);
  Ball_GetCurrentBall()->state = 1;
  g.UpdateSituation(0.1f);
  ASSERT_EQ(g.accepted_direction, 1);
  side.attack_direction = -1;
  g.direction_delay = 0.5f;
  g.UpdateSituation(0.2f);
  EXPECT_EQ(g.accepted_direction, 1) << "0.2 s of a 0.5 s delay";
  EXPECT_EQ(g.attack_direction, 1);
  g.UpdateSituation(0.4f);
  EXPECT_EQ(g.accepted_direction, -1);
  EXPECT_EQ(g.attack_direction, -1);
  EXPECT_EQ(g.situation, 5) << "a change of possession";
}

TEST_F(GameplayCameraSituation, ALooseBallCentresTheCameraAndStartsNoChangeOfPossession) {
  GameType_SetState(GAME_STATE_LIVE);
  Ball_GetCurrentBall()->state = 7;
  side.attack_direction = -1;
  g.UpdateSituation(0.1f);
  EXPECT_EQ(g.situation, 3);
  EXPECT_EQ(g.attack_direction, 0) << "centred";
  EXPECT_EQ(g.accepted_direction, 1) << "the loose ball changes no possession";
  // Outside live play a change is accepted at once, without situation 5.
  Ball_GetCurrentBall()->state = 8;
  GameType_SetState(9);
  g.UpdateSituation(0.1f);
  EXPECT_EQ(g.accepted_direction, -1);
  EXPECT_EQ(g.situation, 4);
  EXPECT_EQ(g.attack_direction, 0);
}

TEST_F(GameplayCameraSituation, EveryPresetChangeSnapsTheNextSolveToItsTargets) {
  g.Reset();
  CAMERA_STATE in{}, out{};
  in.focus = {300.0f, 0.0f, -400.0f, 1.0f};
  for (int32_t preset : {3, 0, 21, 5}) {
    g.SetPreset(preset);
    ASSERT_EQ(g.snap, 1) << preset;
    g.Solve(&in, &out, 1.0f / 60.0f);
    EXPECT_EQ(g.snap, 0) << preset;
    EXPECT_FLOAT_EQ(g.look_at.x, g.look_spring.target.x) << preset;
    EXPECT_FLOAT_EQ(g.eye.z, g.eye_spring.target.z) << preset;
    EXPECT_FLOAT_EQ(g.focal_length, g.focal_spring.target) << preset;
    EXPECT_FLOAT_EQ(out.eye.x, g.eye.x) << preset;
  }
  // A preset outside the table takes preset 0.
  g.SetPreset(40);
  EXPECT_EQ(g.preset, 0);
  EXPECT_EQ(g.kind, 10);
}

}  // namespace gameplay_camera_test

namespace gameplay_camera_test {

// Preset 5 (kind 1) stands behind the focus along the court at its
// distance and pitch; a change of possession with the flip switch swings
// it over from the mirrored shot with a smooth step.
TEST_F(GameplayCameraSituation, TheBaselineCameraStandsBehindTheFocusAndSwingsOverOnAFlip) {
  g.SetPreset(5);
  ASSERT_EQ(g.kind, 1);
  GameplayCameraSettings* live = Camera_GetPresetSettings(5);
  const GameplayCameraSettings kept = *live;
  *live = {10, 1, 0, 0, 0, 0};
  CAMERA_STATE in{};
  in.focus = {0.0f, 100.0f, 0.0f, 1.0f};
  auto solve = [&] {
    Camera_GetGameplaySolver(1)->solve(&g, &in, 1.0f / 60.0f);
    g.Snap();
  };
  solve();
  const float dx = g.eye.x - in.focus.x, dy = g.eye.y - in.focus.y, dz = g.eye.z - in.focus.z;
  EXPECT_LT(dz, -500.0f) << "behind the focus toward -z";
  EXPECT_NEAR(std::fabs(dx), 0.0f, 1.0f) << "a centred focus, no heading";
  EXPECT_GT(dy, 0.0f);
  const float straight = g.eye.z;
  // The flip with the offence attacking -z mirrors the shot.
  live->flip = 1;
  side.attack_direction = -1;
  g.attack_direction = -1;
  g.situation = 0;
  solve();
  const float mirrored = g.eye.z;
  EXPECT_GT(mirrored, 500.0f) << "the flipped shot stands on the +z side";
  g.situation = 5;
  g.situation_time = 0.0f;
  solve();
  EXPECT_NEAR(g.eye.z, straight, 1.0f) << "the swing starts at the mirrored shot";
  g.situation = 5;
  g.situation_time = 5.0f;
  solve();
  EXPECT_NEAR(g.eye.z, mirrored, 1.0f) << "and ends at the new one";
  *live = kept;
}

}  // namespace gameplay_camera_test

namespace gameplay_camera_test {

namespace drill_focus {
int32_t Hook(float out[4]) {
  out[0] = 120.0f, out[1] = 0.0f, out[2] = -600.0f, out[3] = 1.0f;
  return 1;
}
void ReelMakerFocus(KZVECTOR4* p, KZVECTOR4* v) {
  *p = {-50.0f, 100.0f, 900.0f, 1.0f};
  *v = {0.0f, 0.0f, 40.0f, 0.0f};
}
}  // namespace drill_focus

// With no followed player the target is the ball; a drill with two balls
// looks at the attacked end instead; a drill's focus-point hook replaces
// it on the drill court; a busy reel maker replaces it with its own.
TEST_F(GameplayCameraSituation, TheFocusTargetTakesTheDrillEndTheDrillHookAndTheReelMaker) {
  GameType_SetState(GAME_STATE_LIVE);
  Ball_AllocateBalls(1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->holder = ball->last_holder = nullptr;
  ball->position[0] = 30.0f, ball->position[1] = 200.0f, ball->position[2] = 400.0f;
  ball->velocity[0] = ball->velocity[1] = ball->velocity[2] = 0.0f;
  g.situation = 1;
  KZVECTOR4 p{}, v{};
  Camera_GetGameplayFocusTarget(&g, &p, &v);
  EXPECT_FLOAT_EQ(p.z, 400.0f) << "one ball: the ball";

  Ball_AllocateBalls(2);
  for (int32_t direction : {1, -1}) {
    side.attack_direction = direction;
    Camera_GetGameplayFocusTarget(&g, &p, &v);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 853.44f * static_cast<float>(direction)) << "two balls: the attacked end";
    EXPECT_FLOAT_EQ(v.z, 0.0f);
  }

  GameMode_SetOverrideEnabled(1);  // drill mode, the drill replacing the game
  CourtEval_GetDrillBlock()->flags = 0;
  CourtEval_SetDrillFocusPointHook(drill_focus::Hook);
  Camera_GetGameplayFocusTarget(&g, &p, &v);
  EXPECT_FLOAT_EQ(p.x, 120.0f);
  EXPECT_FLOAT_EQ(p.z, -600.0f) << "the drill's own point";
  CourtEval_GetDrillBlock()->flags = DRILL_FLAG_FULL_GAME;
  Camera_GetGameplayFocusTarget(&g, &p, &v);
  EXPECT_FLOAT_EQ(p.z, -853.44f) << "a drill inside a full game keeps the game's point";
  CourtEval_SetDrillFocusPointHook(nullptr);
  CourtEval_GetDrillBlock()->flags = 0;
  GameMode_SetOverrideEnabled(0);

  CAMERA_SERVICES s = Camera_EmptyServices();
  s.Replay_IsReelMakerBusy = [] { return 1; };
  s.Replay_GetReelMakerFocus = drill_focus::ReelMakerFocus;
  Camera_SetServices(&s);
  Camera_GetGameplayFocusTarget(&g, &p, &v);
  EXPECT_FLOAT_EQ(p.z, 900.0f);
  EXPECT_FLOAT_EQ(v.z, 40.0f) << "the reel maker's own velocity";
  Ball_AllocateBalls(1);
}

}  // namespace gameplay_camera_test
