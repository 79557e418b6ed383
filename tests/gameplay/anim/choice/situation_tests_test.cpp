#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/anim/courtside/court_side_zones.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace situation_tests_test {

// The answers the services give, set per test.
struct WORLD {
  float since_change = 3.4028235e38f;
  int32_t six_seconds = 0;
  int32_t reach = 1;
  int32_t inside = 0;
  int32_t variant = 0;
  int32_t set_play = 0;
  const GAME_ACTOR* unlisted = nullptr;
  int32_t restart = 1;
  GAME_ACTOR* situation = nullptr;
};
WORLD world;

void Install() {
  ANIM_SITUATION_SERVICES s{};
  s.Rules_GetSecondsSincePossessionChange = [] { return world.since_change; };
  s.Rules_IsSixSecondTimerRunning = [] { return world.six_seconds; };
  s.Anim_CanReachBall = [](const GAME_BALL*) { return world.reach; };
  s.Anim_HoldsInsidePosition = [](const GAME_ACTOR*) { return world.inside; };
  s.Presentation_GetVariantB = [] { return world.variant; };
  s.Rules_GetRestartPoint = [](float out[4]) {
    out[0] = 0.0f, out[1] = 0.0f, out[2] = 500.0f, out[3] = 1.0f;
    return world.restart;
  };
  s.Rules_GetSituationPlayer = [](int32_t i) { return i == 0 ? world.situation : nullptr; };
  s.SetPlay_GetPlannedSpot = [](const GAME_ACTOR* p, float out[4]) {
    if (!world.set_play) return 0;
    out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f;
    return p == world.unlisted ? 0 : 1;
  };
  Anim_SetSituationServices(&s);
}

// A bare actor at the origin for the geometry-only tests.
struct BARE {
  ACTOR_PHYSICS physics{};
  ACTOR_CONTROLLER controller{};
  ANIM_STATE* state = nullptr;
  GAME_ACTOR actor{};
  BARE() {
    physics.position[3] = 1.0f;
    actor.physics = &physics;
    actor.controller = &controller;
    actor.scale = 1.0f;
    controller.user_slot = -1;
  }
};

class SITUATION : public ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
 protected:
  void SetUp() override {
    world = WORLD{};
    Install();
    GameType_ResetStates();
    GameMode_SetPlayType(0);
    Util_GetGameRandomGenerator().Seed(77);
  }
  void TearDown() override {
    Anim_SetSituationServices(nullptr);
    GameType_ResetStates();
  }
};

TEST_F(SITUATION, CloseOutWeightByDistanceTimerAndPossession) {
  struct CASE {
    float distance;
    int32_t six_seconds;
    float since_change;
    float weight;
  };
  const CASE cases[] = {
      {0.0f, 0, 1e30f, 0.4f},         {152.4f, 0, 1e30f, 0.4f},
      {457.19f, 0, 1e30f, 0.625f},    {457.2f, 0, 1e30f, 0.625f},
      {914.39f, 0, 1e30f, 0.9f},      {914.4f, 0, 1e30f, 0.9f},
      {2000.0f, 0, 1.0f, 0.625f},     {2000.0f, 0, 6.0f, 0.9f},  // fresh possession caps the weight
      {152.4f, 1, 1e30f, 0.9f},       {152.3f, 1, 1e30f, 0.4f},  // the six-second timer
      {200.0f, 1, 1.0f, 0.9f},  // the timer wins over a fresh possession
  };
  BARE b;
  for (const CASE& c : cases) {
    world.six_seconds = c.six_seconds;
    world.since_change = c.since_change;
    const float point[4] = {c.distance, 50.0f, 0.0f, 1.0f};
    EXPECT_NEAR(Anim_GetCloseOutWeight(&b.actor, point), c.weight, 1e-3f) << c.distance << " " << c.six_seconds;
  }
  // The fresh-possession window is 2 s in game state 10 and 5 s elsewhere.
  world.six_seconds = 0;
  world.since_change = 3.0f;
  const float far[4] = {2000.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_NEAR(Anim_GetCloseOutWeight(&b.actor, far), 0.625f, 1e-6f);
  GameType_SetState(10);
  EXPECT_NEAR(Anim_GetCloseOutWeight(&b.actor, far), 0.9f, 1e-6f);
}

TEST_F(SITUATION, StrictPlacementNeverTakesALongerCandidate) {
  const ANIM_PLACEMENT_LIMITS limits{0, {}, {100.0f, 0.0f, 0.0f, 1000.0f}, {}, 0};
  const ANIM_REACH_ROW row{};
  ANIM_CANDIDATE_PLAN plan{};
  plan.best_length = 3.4028235e38f;
  int32_t accepted = 0;
  const float near[4] = {10.0f, 0.0f, 0.0f, 0.0f}, farther[4] = {20.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(Anim_TestCandidatePlacement(near, &plan, &row, &limits, 1.0f, 1.0f, 0, 1, &accepted, 1), 1);
  EXPECT_EQ(accepted, 1);
  for (int32_t i = 0; i < 20; ++i)
    EXPECT_EQ(Anim_TestCandidatePlacement(farther, &plan, &row, &limits, 1.0f, 1.0f, 1, 1, &accepted, 1), 0);
  EXPECT_EQ(plan.accepted_count, 21);
  EXPECT_FLOAT_EQ(plan.best_length, 10.0f);
  const float nearest[4] = {5.0f, 0.0f, 0.0f, 0.0f};
  EXPECT_EQ(Anim_TestCandidatePlacement(nearest, &plan, &row, &limits, 1.0f, 1.0f, 0, 1, &accepted, 1), 1);
  EXPECT_FLOAT_EQ(plan.best_length, 5.0f);

  // A rejected candidate only improves a plan that accepted nothing yet.
  ANIM_CANDIDATE_PLAN empty{};
  empty.best_length = 3.4028235e38f;
  const float tall[4] = {5.0f, 500.0f, 0.0f, 0.0f};
  EXPECT_EQ(Anim_TestCandidatePlacement(tall, &empty, &row, &limits, 1.0f, 1.0f, 0, 1, &accepted, 1), 1);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(empty.accepted, 0);
  EXPECT_EQ(Anim_TestCandidatePlacement(near, &plan, &row, &limits, 1.0f, 1.0f, 0, 0, &accepted, 0), 0);
}

TEST_F(SITUATION, HeightRuleRejectsReachAtTheLimit) {
  // Ratio 1: the height must lie strictly between 0.5 x limit 1 and 1 x limit 2.
  const ANIM_PLACEMENT_LIMITS limits{0, {}, {20.0f, -100.0f, 100.0f, 0.0f}, {}, 0};
  ANIM_REACH_ROW row{};
  row.height_rule = 1;
  row.scale = 2.0f;
  row.height_factor = 1.0f;
  struct CASE {
    float x, y;
    int32_t accepted;
  };
  const CASE cases[] = {{9.99f, 0.0f, 1}, {10.0f, 0.0f, 0}, {0.0f, 99.9f, 1}, {0.0f, 100.0f, 0}, {0.0f, -50.0f, 0}};
  for (const CASE& c : cases) {
    ANIM_CANDIDATE_PLAN plan{};
    plan.best_length = 3.4028235e38f;
    int32_t accepted = -1;
    const float o[4] = {c.x, c.y, 0.0f, 0.0f};
    Anim_TestCandidatePlacement(o, &plan, &row, &limits, 1.0f, 1.0f, 0, 1, &accepted, 0);
    EXPECT_EQ(accepted, c.accepted) << c.x << " " << c.y;
  }
}

TEST_F(SITUATION, HeightAdjustKeepsLargeModelsAtTheRowHeight) {
  const ANIM_PLACEMENT_LIMITS limits{0x8000, {}, {0.0f, 0.0f, 0.0f, 1e9f}, {}, 1};
  ANIM_REACH_ROW row{};
  row.offset[1] = 100.0f;
  row.offset[2] = 50.0f;
  row.duration = 1.0f;
  struct CASE {
    float scale, height;
  };
  for (const CASE& c : {CASE{1.2f, 100.0f}, CASE{0.9f, 90.0f}, CASE{1.0f, 100.0f}}) {
    BARE b;
    b.actor.scale = c.scale;
    ANIM_CANDIDATE_PLAN plan{};
    plan.best_length = 3.4028235e38f;
    const float p[4] = {0.0f, c.height, 0.0f, 1.0f};
    ASSERT_EQ(Anim_PlaceCandidate(0, &plan, &row, &limits, &b.actor, p, 1.0f, 0, 1, 0, 0), 1);
    EXPECT_NEAR(plan.target[1], c.height, 1e-3f) << c.scale;
    EXPECT_NEAR(plan.target[2], 50.0f * c.scale, 1e-3f);
  }
}

TEST_F(SITUATION, PlaceCandidateTurnsMirrorsAndPrefersLowerPoints) {
  // The turn toward the target angle is clamped to the limit's maximum.
  const ANIM_PLACEMENT_LIMITS limits{0x2000, {}, {0.0f, 0.0f, 0.0f, 1e9f}, {}, 0};
  ANIM_REACH_ROW row{};
  row.flags = ANIM_REACH_PREFER_LOWER;
  row.offset[0] = 30.0f;
  row.angle = 0x1000;
  row.duration = 1.0f;
  BARE b;
  ANIM_CANDIDATE_PLAN plan{};
  plan.best_length = 3.4028235e38f;
  const float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  ASSERT_EQ(Anim_PlaceCandidate(0x4000, &plan, &row, &limits, &b.actor, p, 1.0f, 0, 1, 0, 0), 1);
  EXPECT_EQ(plan.facing, 0x2000);
  ASSERT_EQ(Anim_PlaceCandidate(0x4000, &plan, &row, &limits, &b.actor, p, 1.0f, 0, 1, 1, 1), 0);
  // Mirrored: the angle and the offset's x change sign (0x4000 - 0 + 0x1000 clamps to 0x2000).
  ANIM_CANDIDATE_PLAN mirrored{};
  mirrored.best_length = 3.4028235e38f;
  ASSERT_EQ(Anim_PlaceCandidate(0, &mirrored, &row, &limits, &b.actor, p, 1.0f, 0, 1, 1, 0), 1);
  EXPECT_EQ(mirrored.facing, 0x1000);
  EXPECT_EQ(mirrored.mirror, 1);
  EXPECT_NEAR(mirrored.target[0], -30.0f * std::cos(0x1000 * 9.58738e-5f), 1e-2f);

  // Holding the inside position: a point above the kept one by more than
  // 10.16 is refused, a lower one replaces it without a draw.
  world.inside = 1;
  const float high[4] = {0.0f, 10.2f, 0.0f, 1.0f}, low[4] = {1.0f, -1.0f, 0.0f, 1.0f};
  EXPECT_EQ(Anim_PlaceCandidate(0x4000, &plan, &row, &limits, &b.actor, high, 1.0f, 0, 1, 0, 0), 0);
  EXPECT_EQ(plan.accepted_count, 2);  // the refused point is not counted
  EXPECT_EQ(Anim_PlaceCandidate(0x4000, &plan, &row, &limits, &b.actor, low, 1.0f, 0, 1, 0, 0), 1);
  EXPECT_FLOAT_EQ(plan.second_point[1], -1.0f);
}

TEST_F(SITUATION, SidelineRunOffMeetsTheLineWithinReach) {
  struct CASE {
    float from_line;  // how far inside the line x = 853.44 the player stands
    float magnitude;
    int32_t user_slot;
    int32_t game_state;
    float speed;
    int32_t answer;
  };
  const CASE cases[] = {
      {90.0f, 0.8f, 0, 0, 200.0f, 1},   {92.0f, 0.8f, 0, 0, 200.0f, 0},  {-90.0f, 0.8f, 0, 0, 200.0f, 1},
      {90.0f, 0.625f, 0, 0, 200.0f, 0}, {90.0f, 0.8f, -1, 0, 200.0f, 0}, {90.0f, 0.8f, 0, 5, 200.0f, 0},
      {90.0f, 0.8f, 0, 0, 174.0f, 0},
  };
  for (const CASE& c : cases) {
    BARE b;
    b.controller.user_slot = c.user_slot;
    b.controller.stick_magnitude = c.magnitude;
    b.controller.stick_angle = 0x4000;  // toward +x
    b.physics.position[0] = 853.44f - c.from_line;
    b.physics.velocity[0] = c.speed;
    GameType_SetState(c.game_state);
    EXPECT_EQ(Anim_RunReachesSidelineZone(&b.actor), c.answer) << c.from_line << " " << c.magnitude;
  }
  BARE b;
  b.controller.user_slot = 0;
  b.controller.stick_magnitude = 1.0f;
  b.controller.stick_angle = 0x4000;
  b.physics.position[0] = 800.0f;
  b.physics.velocity[0] = 300.0f;
  GameType_SetState(0);
  GameMode_SetPlayType(4);
  EXPECT_EQ(Anim_RunReachesSidelineZone(&b.actor), 0);
  GameMode_SetPlayType(0);
  EXPECT_EQ(Anim_RunReachesSidelineZone(&b.actor), 1);
}

TEST_F(SITUATION, StickScaleAndReboundTurn) {
  BARE b;
  const float point[4] = {1000.0f, 0.0f, 1200.0f, 1.0f};
  b.physics.position[0] = 457.2f;
  EXPECT_FLOAT_EQ(Anim_GetStickScaleNearSideline(&b.actor, point, 0.8f), 1.0f);
  b.physics.position[0] = 700.0f, b.physics.position[2] = 1200.0f;
  EXPECT_FLOAT_EQ(Anim_GetStickScaleNearSideline(&b.actor, point, 0.8f), 0.5f);
  b.physics.position[2] = -1200.0f;
  EXPECT_FLOAT_EQ(Anim_GetStickScaleNearSideline(&b.actor, point, 0.8f), 0.8f);
  GameType_SetState(17);
  b.physics.position[0] = 0.0f;
  EXPECT_FLOAT_EQ(Anim_GetStickScaleNearSideline(&b.actor, point, 0.8f), 0.8f);

  ANIM_STATE state{};
  b.actor.anim_state = &state;
  world.since_change = 4.0f;
  state.time_in_state = 0.5f;
  EXPECT_EQ(Anim_GetReboundTurnAngle(nullptr, &b.actor), 16384);
  state.time_in_state = 1.0f;
  EXPECT_EQ(Anim_GetReboundTurnAngle(nullptr, &b.actor), 43691);
}

clip_fixture::WINDOW_CLIP* MakeClip(std::initializer_list<CLIP_WRITER_EVENT> events) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = events;
  return new clip_fixture::WINDOW_CLIP(d);
}

TEST_F(SITUATION, TimingEventAndItsOffset) {
  struct CASE {
    std::initializer_list<CLIP_WRITER_EVENT> events;
    int32_t kind;  // 0: none
  };
  const CASE cases[] = {
      {{{31, 0.1f, {}}, {30, 0.2f, {}}, {19, 0.5f, {}}}, 19},
      {{{31, 0.1f, {}}, {30, 0.2f, {}}, {29, 0.3f, {}}}, 30},
      {{{31, 0.1f, {}}}, 31},
      {{{23, 0.1f, {}}}, 0},
  };
  for (const CASE& c : cases) {
    std::unique_ptr<clip_fixture::WINDOW_CLIP> clip(MakeClip(c.events));
    const ANIM_EVENT* e = Anim_FindTimingEvent(clip->Clip());
    EXPECT_EQ(e ? e->id : 0, c.kind);
  }
  std::unique_ptr<clip_fixture::WINDOW_CLIP> clip(MakeClip({{30, 0.6f, {}}}));
  ANIM_LAYER layer{clip->Clip(), 0.1f, 2.0f, 1.0f, ANIM_NO_END_TIME};
  int32_t kind = 0;
  float left = -1.0f;
  ASSERT_EQ(Anim_GetEventOffset(&layer, &kind, &left), 1);
  EXPECT_EQ(kind, 30);
  EXPECT_NEAR(left, 0.2f, 1e-6f);
  layer.time = 0.5f;
  ASSERT_EQ(Anim_GetEventOffset(&layer, &kind, &left), 1);
  EXPECT_EQ(left, 0.0f);
  layer.rate = 0.0f;
  EXPECT_EQ(Anim_GetEventOffset(&layer, &kind, &left), 0);
}

TEST_F(SITUATION, SideFlagsFromTheStateOrTheLastSideEvent) {
  std::unique_ptr<clip_fixture::WINDOW_CLIP> clip(MakeClip({{24, 0.2f, {}}, {25, 0.3f, {}}, {23, 0.4f, {}}}));
  ANIM_LAYER layer{clip->Clip(), 0.0f, 1.0f, 1.0f, ANIM_NO_END_TIME};
  ANIM_PLAYER player{};
  player.layer_a = &layer;
  ANIM_STATE state{};
  BARE b;
  b.actor.anim_state = &state;
  b.actor.anim_player = &player;
  struct CASE {
    uint32_t flags;
    float time;
    uint32_t bit;
  };
  // Looked up 23, 24, 25: each later than the last kept time replaces it.
  const CASE cases[] = {{1u, 0.0f, 8u},  {2u, 0.0f, 16u}, {0u, 0.0f, 16u},
                        {3u, 0.0f, 8u},  {3u, 0.4f, 0u},  {3u, 0.35f, 8u}};
  for (const CASE& c : cases) {
    state.flag_word1 = c.flags;
    layer.time = c.time;
    uint32_t x = 0x100u, y = 0u;
    Anim_GetSideFlags(&b.actor, &x, &y);
    EXPECT_EQ(x, 0x100u | c.bit) << c.flags << " " << c.time;
    EXPECT_EQ(y, c.bit);
  }
}

TEST_F(SITUATION, StepFootOrder) {
  ACTOR_MATRIX pose[ACTOR_POSE_JOINTS] = {};
  ANIM_STATE state{};
  BARE b;
  b.actor.pose = pose;
  b.actor.anim_state = &state;
  b.physics.velocity[2] = 100.0f;
  pose[8].m[3][2] = 20.0f;  // foot A ahead
  pose[4].m[3][2] = -5.0f;
  EXPECT_EQ(Anim_GetLeadingFoot(&b.actor), 2);
  b.physics.velocity[2] = -100.0f;
  EXPECT_EQ(Anim_GetLeadingFoot(&b.actor), 3);
  EXPECT_EQ(Anim_GetStepFoot(&b.actor), 3);
  state.foot_lock_mode = 2;
  EXPECT_EQ(Anim_GetStepFoot(&b.actor), 2);
  state.flag_word1 = 1u << 23;
  EXPECT_EQ(Anim_GetStepFoot(&b.actor), 3);
  state.flag_word1 |= 1u << 22;
  EXPECT_EQ(Anim_GetStepFoot(&b.actor), 2);
}

TEST_F(SITUATION, RunIntoSideZoneWithinTheReachTime) {
  using collision_fixture::P;
  SHAPE_SET_DESCRIPTION d;
  d.shapes = {ShapeSetWriter_Box(1, P(-100, 0, 1300), P(100, 50, 1500))};
  collision_fixture::WINDOW_SET set(d);
  KZMATRIX owner{};
  ASSERT_EQ(Actor_RegisterShapeSet(set.Set(), &owner), 0);
  Anim_CacheCourtZones();
  ASSERT_EQ(Anim_GetCourtZones()->side_zone_count, 1);
  struct CASE {
    float x, vx;
    float reach;
    int32_t facing;
    int32_t game_state;
    int32_t answer;
  };
  // From z 1000 at 250 cm/s the far edge (z 1500) is 2 s away.
  const CASE cases[] = {
      {0.0f, 0.0f, 2.0f, 0, 0, 1},       {0.0f, 0.0f, 1.9f, 0, 0, 0},  {0.0f, 0.0f, 2.0f, 0, 7, 0},
      {0.0f, 0.0f, 2.0f, 0, 19, 0},      {130.0f, 0.0f, 2.0f, 0, 0, 1},  // within the 30.48 margin
      {131.0f, 0.0f, 2.0f, 0, 0, 0},     {0.0f, 0.0f, 2.0f, 0x4000, 0, 0},  // facing away from the side
      {0.0f, 60.0f, 2.0f, 0, 0, 1},
  };
  for (const CASE& c : cases) {
    GameType_SetState(c.game_state);
    const float p[4] = {c.x, 0.0f, 1000.0f, 1.0f}, v[4] = {c.vx, 0.0f, 250.0f, 0.0f};
    EXPECT_EQ(Anim_IsRunIntoSideZone(c.facing, p, v, c.reach), c.answer) << c.x << " " << c.reach;
  }
  GameType_SetState(0);
  const float back[4] = {0.0f, 0.0f, 1000.0f, 1.0f}, away[4] = {0.0f, 0.0f, -250.0f, 0.0f};
  EXPECT_EQ(Anim_IsRunIntoSideZone(0x8000, back, away, 10.0f), 0) << "a run away from the zone";
  Actor_ClearCollisionWorld();
  Anim_CacheCourtZones();
  const float v[4] = {0.0f, 0.0f, 250.0f, 0.0f};
  EXPECT_EQ(Anim_IsRunIntoSideZone(0, back, v, 2.0f), 0) << "no cached zones";
}

TEST_F(SITUATION, ApproachAlignmentAndListedPoints) {
  struct CASE {
    float third_x, third_z;
    int32_t ready;
    int32_t aligned;
  };
  // The second point lies 100 ahead along +z.
  const CASE cases[] = {{0.0f, 100.0f, 1, 1},  {0.0f, 101.0f, 1, 0},  {50.0f, 72.0f, 1, 1},
                        {50.0f, 70.0f, 1, 0},  {0.0f, 50.0f, 0, 0}};
  for (const CASE& c : cases) {
    ANIM_APPROACH_RECORD r{1, {1, 1}, {0, 0, 0, 1}, {0, 0, 100, 1}, {c.third_x, 0, c.third_z, 1}};
    Anim_IsApproachAligned(c.ready, 1, &r);
    EXPECT_EQ(r.aligned, c.aligned) << c.third_x << " " << c.third_z;
  }
  const ANIM_LISTED_POINT list[2] = {{100.0f, 0.0f, 0.0f, 0.0f, 20.0f, 7}, {0.0f, 0.0f, 0.0f, 0.0f, 1000.0f, 8}};
  const float at[4] = {100.0f, 0.0f, 21.8f, 1.0f};
  EXPECT_EQ(Anim_IsNearListedPoint(at, list, 2, 7, 1.0f), 1);
  EXPECT_EQ(Anim_IsNearListedPoint(at, list, 2, 7, 0.99f), 0);
  EXPECT_EQ(Anim_IsNearListedPoint(at, list, 1, 8, 2.0f), 0) << "only entries with the key";
}

TEST_F(SITUATION, CentreRestriction) {
  BARE b;
  struct CASE {
    int32_t variant, state, period;
    float x;
    int32_t answer;
  };
  const CASE cases[] = {{15, 11, 3, 600.0f, 1}, {15, 11, 4, 600.0f, 0}, {17, 17, 4, 600.0f, 1},
                        {16, 17, 1, 610.0f, 0}, {0, 17, 1, 610.0f, 1},  {15, 10, 1, 0.0f, 0}};
  for (const CASE& c : cases) {
    world.variant = c.variant;
    GameType_SetState(c.state);
    Rules_GetState()->period = c.period;
    b.physics.position[0] = c.x;
    EXPECT_EQ(Anim_IsCentreRestricted(&b.actor), c.answer) << c.variant << " " << c.state;
  }
  Rules_GetState()->period = 0;
}

class SITUATION_MATCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    world = WORLD{};
    Install();
    Start();
  }
  void TearDown() override {
    Anim_SetSituationServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // Each away player guards a home player from the given distance.
  void Guard(float distance) {
    GAME_ACTOR* h = Home()->first_player;
    for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a), h = Actor_GetNextTeammate(h)) {
      a->assignment = h;
      Place(a, h->physics->position[0] + distance, h->physics->position[2]);
    }
    for (GAME_ACTOR* q = Home()->first_player; q; q = Actor_GetNextTeammate(q)) q->assignment = nullptr;
  }
};

TEST_F(SITUATION_MATCH, OpenCourtNeedsAMovingBallAndALooseOpponent) {
  float x = -1000.0f;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), x += 200.0f) Place(p, x, 0.0f);
  GAME_ACTOR* actor = Home()->first_player;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->velocity[0] = 91.44f;
  struct CASE {
    float guard_distance;
    float ball_speed;
    int32_t reach;
    int32_t answer;
  };
  const CASE cases[] = {
      {150.0f, 91.44f, 1, 1},  {150.0f, 91.0f, 1, 0}, {150.0f, 200.0f, 0, 0},
      {190.0f, 200.0f, 1, 0},  {80.0f, 200.0f, 1, 0},  // too far or too close to the assignment
  };
  for (const CASE& c : cases) {
    Guard(c.guard_distance);
    // Home team-mates have no assignment: their distance is 0, and only
    // opponents decide.
    ball->velocity[0] = c.ball_speed;
    world.reach = c.reach;
    EXPECT_EQ(Anim_IsOpenCourt(actor, ball), c.answer) << c.guard_distance << " " << c.ball_speed;
  }
  Guard(150.0f);
  EXPECT_EQ(Anim_IsOpenCourt(Actor_GetFirstBench(), ball), 0);
  GAME_BALL other{};
  EXPECT_EQ(Anim_IsOpenCourt(actor, &other), 0);
}

TEST_F(SITUATION_MATCH, StartersArePlacedAndTheBenchSeated) {
  Anim_PlaceStartingFive();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    EXPECT_EQ(p->anim_state->desc, &ANIM_STATE_START_PLACE);
    EXPECT_EQ(p->anim_state->seat_state, 1);
    EXPECT_EQ(p->anim_state->choice_table, Anim_GetFacingTable(ANIM_FACING_STARTERS));
  }
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) b->anim_state->seat_state = 7;
  const ANIM_STATE_DESC* before = Actor_GetFirstBench()->anim_state->desc;
  Anim_PlaceBench();
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    EXPECT_EQ(b->anim_state->seat_state, 0);
    EXPECT_EQ(b->anim_state->choice_table, Anim_GetFacingTable(ANIM_FACING_BENCH));
  }
  EXPECT_EQ(Actor_GetFirstBench()->anim_state->desc, before);
}

TEST_F(SITUATION_MATCH, FarthestFromPlaySpotAndScreenTeammate) {
  GAME_ACTOR* first = Home()->first_player;
  GAME_ACTOR* second = Actor_GetNextTeammate(first);
  GAME_ACTOR* third = Actor_GetNextTeammate(second);
  for (GAME_ACTOR* p = first; p; p = Actor_GetNextTeammate(p)) Place(p, 100.0f, 0.0f);
  // No active set play: every distance is 0 and the first in team order wins.
  EXPECT_EQ(Anim_IsFarthestFromPlaySpot(first), 1);
  EXPECT_EQ(Anim_IsFarthestFromPlaySpot(second), 0);
  world.set_play = 1;
  Place(third, 300.0f, 0.0f);
  EXPECT_EQ(Anim_IsFarthestFromPlaySpot(third), 1);
  world.unlisted = third;  // not one of the table's five: distance 0
  EXPECT_EQ(Anim_IsFarthestFromPlaySpot(third), 0);
  EXPECT_EQ(Anim_IsFarthestFromPlaySpot(first), 1);

  EXPECT_EQ(Anim_FindScreenTeammate(first), nullptr);
  for (GAME_ACTOR* p = first; p; p = Actor_GetNextTeammate(p)) Behavior_Push(p, &Behavior_SpotThenMove54);
  Place(second, 400.0f, 900.0f * static_cast<float>(Player_GetAttackDirection(first)));
  Place(third, 200.0f, 900.0f * static_cast<float>(Player_GetAttackDirection(first)));
  EXPECT_EQ(Anim_FindScreenTeammate(first), third) << "the second stands too wide";
  Place(third, -200.0f, third->physics->position[2]);
  EXPECT_EQ(Anim_FindScreenTeammate(first), nullptr) << "the other side of the court";
}

TEST_F(SITUATION_MATCH, CatchAndHandOffReadiness) {
  std::unique_ptr<clip_fixture::WINDOW_CLIP> clip(MakeClip({{14, 0.3f, {}}, {22, 0.6f, {}}}));
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  ANIM_LAYER* layer = a->anim_player->layer_a;
  layer->clip = clip->Clip();
  layer->time = 0.3f;
  int32_t* words = Anim_StateParams<int32_t>(a->anim_state);
  EXPECT_EQ(Anim_IsCatchReady(a), 0) << "no catch record";
  words[35] = 1;
  EXPECT_EQ(Anim_IsCatchReady(a), 0) << "the ball is not held";
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(Anim_IsCatchReady(a), 1) << "event 14 reached at its own time";
  EXPECT_EQ(Anim_IsHandOffReady(a), 1);
  layer->time = 0.29f;
  EXPECT_EQ(Anim_IsCatchReady(a), 0);
  layer->time = 0.61f;
  words[38] = 1;
  EXPECT_EQ(Anim_IsHandOffReady(a), 0) << "past event 22";
  layer->time = 0.6f;
  EXPECT_EQ(Anim_IsHandOffReady(a), 1);
  words[39] = 1;
  EXPECT_EQ(Anim_IsHandOffReady(a), 0);
  words[38] = words[39] = 0;
  Anim_MarkHeld(a);
  EXPECT_EQ(Anim_IsCatchReady(a), 0) << "a set hold mark";
  Anim_ReleaseActorHold(a);
  a->anim_state->hold_mark_flag = 0;
  a->anim_state->hold_mark_time = 3.4028235e38f;
  // Without event 14 the catch flag decides.
  std::unique_ptr<clip_fixture::WINDOW_CLIP> plain(MakeClip({}));
  layer->clip = plain->Clip();
  EXPECT_EQ(Anim_IsCatchReady(a), 0);
  words[42] = 1;
  EXPECT_EQ(Anim_IsCatchReady(a), 1);
  layer->clip = nullptr;
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

TEST_F(SITUATION_MATCH, RestrictedSpotNearTheRestart) {
  GAME_ACTOR* a = Home()->first_player;
  GAME_ACTOR* passer = Away()->first_player;
  Place(a, 0.0f, 500.0f + 365.0f);
  EXPECT_EQ(Anim_IsNearRestrictedSpot(a), 0) << "only in game state 8";
  GameType_SetState(8);
  EXPECT_EQ(Anim_IsNearRestrictedSpot(a), 1);
  Place(a, 0.0f, 500.0f + 365.76f);
  EXPECT_EQ(Anim_IsNearRestrictedSpot(a), 0);
  Place(a, 0.0f, 600.0f);
  world.restart = 0;
  EXPECT_EQ(Anim_IsNearRestrictedSpot(a), 0) << "no restart point";
  world.restart = 1;
  // The first situation player passing the ball in from the spot.
  world.situation = passer;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, passer);
  EXPECT_EQ(Anim_IsNearRestrictedSpot(a), 1) << "holding in an ordinary state";
  Ball_ReleaseFromHolder(ball, 5);
  EXPECT_EQ(Anim_IsNearRestrictedSpot(a), 0);
  ball->state = 0;
  EXPECT_EQ(Anim_IsNearRestrictedSpot(a), 1);
}

}  // namespace situation_tests_test
