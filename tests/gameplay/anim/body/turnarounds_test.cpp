#include "gameplay/anim/body/turnarounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/court_turn.h"

namespace turnarounds_test {

TEST(TurnBalance, ToleranceFollowsTheRatingAndTheNearerHeading) {
  struct CASE {
    int32_t rating, a, b, c;
    float rate;
  };
  // Rating 99: tolerance 5461 (30 degrees); 49 or less: 910 (5 degrees).
  const CASE cases[] = {
      {99, 0, 0, 20000, 35.0f},
      {99, 5460, 0, 0, 35.0f / 5461.0f},
      {99, 5461, 0, 0, 0.0f},
      {99, -32768, 0, 0, -200.0f},
      {49, 909, 0, 0, 35.0f / 910.0f},
      {49, 910, 0, 0, 0.0f},
      {0, 910 + (32768 - 910) / 2, 0, 0, -100.0f},
      {99, 0, 20000, 100, 35.0f - 100.0f * 35.0f / 5461.0f},  // the nearer of b and c counts
  };
  for (const CASE& k : cases)
    EXPECT_NEAR(Anim_GetTurnBalanceRate(k.rating, k.a, k.b, k.c), k.rate, 1e-3f) << k.rating << " " << k.a;
}

TEST(TurnBalance, AccruesRateTimesTheFrameStep) {
  ANIM_STATE state = {};
  GAME_ACTOR actor = {};
  actor.anim_state = &state;
  GameTimer_InitRoot();
  GameTimer_StepRoot(0.5f);
  Anim_AccrueTurnBalance(&actor, 0, 0, 0);  // no rating: 910 tolerance, facing dead on
  EXPECT_FLOAT_EQ(state.turn_balance, 17.5f);
  Anim_AccrueTurnBalance(&actor, 0x8000, 0, 0);
  EXPECT_FLOAT_EQ(state.turn_balance, 17.5f - 100.0f);
  GameTimer_DetachRoot();
}

// ------------------------------------------------------------- placement

float g_spot[4] = {100.0f, 0.0f, 300.0f, 1.0f};
int32_t SpotAt(int32_t, float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = g_spot[i];
  return 1;
}

struct Placement : ::testing::Test {
  ANIM_EVENT_ROW rows[3] = {};
  ANIM_REF_TABLES tables{};
  void SetUp() override {
    Rules_ResetState();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    // Row 0 fits best but is excluded at spot 8; row 1 ties row 2.
    rows[0] = {{1, nullptr}, 1, 1u << 8, 10.0f, 20.0f, 0.0f, 0};
    rows[1] = {{2, nullptr}, 1, 0, -5.0f, 7.0f, 91.44f, 0};
    rows[2] = {{3, nullptr}, 1, 0, 0.0f, 0.0f, 91.44f, 0};
    tables.event_rows = {rows, 3};
    Anim_SetRefTables(&tables);
    ANIM_TURNAROUND_SERVICES s = {};
    s.get_court_spot = SpotAt;
    Anim_SetTurnaroundServices(&s);
  }
  void TearDown() override {
    Anim_SetRefTables(nullptr);
    Anim_SetTurnaroundServices(nullptr);
  }
  const ANIM_EVENT_ROW* Find(int32_t spot, int32_t side, int32_t kind = 1) {
    float point[4] = {g_spot[0], 0.0f, g_spot[2], 1.0f};  // already at the spot
    const float target[4] = {g_spot[0], 0.0f, g_spot[2] + 500.0f, 1.0f};
    float out[4];
    const ANIM_EVENT_ROW* row = nullptr;
    return Anim_FindNearestMarkPlacement(spot, target, 0, kind, side, point, out, &row) ? row : nullptr;
  }
};

TEST_F(Placement, SpotBitsMirrorInPairs) {
  EXPECT_EQ(Anim_PlacementSpotBit(8, 1), 1u << 8);
  EXPECT_EQ(Anim_PlacementSpotBit(9, -1), 1u << 8);
  EXPECT_EQ(Anim_PlacementSpotBit(8, -1), 1u << 9);
  EXPECT_EQ(Anim_PlacementSpotBit(13, -1), 1u << 14);
  EXPECT_EQ(Anim_PlacementSpotBit(12, -1), 1u << 12);  // unpaired
  EXPECT_EQ(Anim_PlacementSpotBit(40, 1), 1u << 8);    // index mod 32
}

TEST_F(Placement, ExclusionHoldsOnTheMirroredSpotAndTiesKeepTheEarlierRow) {
  EXPECT_EQ(Find(9, 1), &rows[0]);
  EXPECT_EQ(Find(8, 1), &rows[1]);
  EXPECT_EQ(Find(9, -1), &rows[1]);
  EXPECT_EQ(Find(8, 1, 2), nullptr);  // no row of that kind
  Anim_SetTurnaroundServices(nullptr);
  EXPECT_EQ(Find(9, 1), nullptr);  // no court spot
}

TEST_F(Placement, PlacesTheStartBehindTheSpotAndTheMarkInTheHeadingFrame) {
  rows[0].flags = 0;
  rows[0].travel = 50.0f;
  float point[4] = {g_spot[0], 0.0f, g_spot[2] - 50.0f, 1.0f};
  const float target[4] = {g_spot[0] + 500.0f, 0.0f, g_spot[2], 1.0f};
  float out[4];
  ASSERT_EQ(Anim_FindNearestMarkPlacement(3, target, 0x4000, 1, -1, point, out, nullptr), 1);
  // Heading 90 degrees: the start lies travel back along -x; the mark x is
  // negated on the mirrored side.
  EXPECT_NEAR(point[0], g_spot[0] - 50.0f, 1e-3f);
  EXPECT_NEAR(point[2], g_spot[2], 1e-3f);
  EXPECT_NEAR(out[0], point[0] + 20.0f, 1e-3f);
  EXPECT_NEAR(out[2], point[2] + 10.0f, 1e-3f);
}

// -------------------------------------------------------- landing window

float g_offset[2] = {30.0f, 40.0f};
int32_t Correction(GAME_ACTOR*, const ANIM_CLIP*, float, float, float, float* first, float* second) {
  *first = g_offset[0];
  *second = g_offset[1];
  return 1;
}

struct LandingWindow : ::testing::Test {
  ACTOR_PHYSICS physics = {};
  GAME_ACTOR actor = {};
  clip_fixture::WINDOW_CLIP clip{Forward()};
  static CLIP_DESCRIPTION Forward() {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);  // 1 s, 100 cm forward
    for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 100.0f * k / 30.0f;
    return d;
  }
  void SetUp() override {
    Rules_ResetState();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    actor.physics = &physics;
    actor.scale = 1.0f;
    ANIM_TURNAROUND_SERVICES s = {};
    s.reach_correction = Correction;
    Anim_SetTurnaroundServices(&s);
  }
  void TearDown() override { Anim_SetTurnaroundServices(nullptr); }
  // Lands `distance` from the attacked basket, straight in front of it.
  int32_t Try(float distance, float from, float to, float out[5]) {
    physics.position[2] = 1274.445f - distance - 100.0f * (std::fmin(to, 1.0f - 1.0f / 6.0f) - from);
    physics.position[3] = 1.0f;
    return Anim_MeetsLandingWindow(&actor, 0, clip.Clip(), from, to, out);
  }
};

TEST_F(LandingWindow, FitsBetweenTheArcAndTheRange) {
  float out[5];
  ASSERT_EQ(Try(700.0f, 0.0f, 1.0f, out), 1);
  // The offset (30, 40) is capped at 45.72 cm; stored {second, first}.
  EXPECT_NEAR(out[0], 40.0f * 45.72f / 50.0f, 1e-3f);
  EXPECT_NEAR(out[1], 30.0f * 45.72f / 50.0f, 1e-3f);
  EXPECT_EQ(out[2], 0.0f);
  EXPECT_EQ(out[3], 0.0f);
  EXPECT_NEAR(out[4], 1.0f - 1.0f / 6.0f - 0.05f, 1e-5f);  // the end is kept off the clip's last 1/6 s
  EXPECT_EQ(Try(900.0f, 0.0f, 1.0f, out), 0);  // beyond 845.82
  EXPECT_EQ(Try(500.0f, 0.0f, 1.0f, out), 0);  // well inside the arc
  EXPECT_EQ(Try(700.0f, 0.5f, 0.55f, out), 0);  // no room before the end
  for (float w : out) EXPECT_EQ(w, 0.0f);
  Anim_SetTurnaroundServices(nullptr);
  EXPECT_EQ(Try(700.0f, 0.0f, 1.0f, out), 0);  // no reach correction
}

// ------------------------------------------------------------ turnaround

struct Turnaround : ::testing::Test {
  ANIM_PLAYER_RECORDS records = {};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  ACTOR_PHYSICS physics = {};
  ANIM_STATE state = {};
  ACTOR_CONTROLLER controller = {};
  COLLISION_BODY body = {};
  PLAYER_ACTOR actor = {};
  clip_fixture::WINDOW_CLIP standing{clip_fixture::Plain(31)};
  clip_fixture::WINDOW_CLIP moving{clip_fixture::Plain(31)};
  void SetUp() override {
    Rules_ResetState();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    actor.kind = ACTOR_KIND_PLAYER;
    actor.scale = actor.base_scale = 1.0f;
    actor.anim_player = &player;
    actor.physics = &physics;
    actor.anim_state = &state;
    actor.controller = &controller;
    actor.body = &body;
    controller.user_slot = -1;
    physics.position[3] = 1.0f;
    for (ANIM_TURNAROUND_ROW& r : ANIM_STANDING_TURN_ROWS) r.plain.animation = r.mirrored.animation = standing.Clip();
    for (ANIM_TURNAROUND_ROW& r : ANIM_MOVING_TURN_ROWS) r.plain.animation = r.mirrored.animation = moving.Clip();
    GameTimer_InitRoot();
    GameTimer_StepRoot(0.1f);
  }
  void TearDown() override {
    for (ANIM_TURNAROUND_ROW& r : ANIM_STANDING_TURN_ROWS) r.plain.animation = r.mirrored.animation = nullptr;
    for (ANIM_TURNAROUND_ROW& r : ANIM_MOVING_TURN_ROWS) r.plain.animation = r.mirrored.animation = nullptr;
    GameTimer_DetachRoot();
  }
  // From `distance` in front of the attacked basket, facing `degrees` off
  // it and moving that way at `speed`.
  int32_t Try(float distance, float degrees, float speed) {
    state = {};
    physics.position[2] = 1274.445f - distance;
    player.heading = static_cast<int32_t>(std::lround(degrees * 65536.0 / 360.0)) & 0xffff;
    physics.facing = player.heading;  // the root turns nothing further
    player.layer_a->clip = nullptr;
    const double r = degrees * 3.14159265358979 / 180.0;
    // cm/s, its float length not short of the speed by a rounding.
    float vx = static_cast<float>(std::sin(r)) * speed, vz = static_cast<float>(std::cos(r)) * speed;
    while (speed > 0.0f && std::sqrt(vx * vx + vz * vz) < speed) vx *= 1.0000001f, vz *= 1.0000001f;
    physics.velocity[0] = vx;
    physics.velocity[2] = vz;
    return Anim_StartTurnaround(&actor);
  }
};

TEST_F(Turnaround, FarFromTheBasketOnlyABodyTurnedTheLongWayStarts) {
  ASSERT_EQ(Try(950.0f, 120.0f, 0.0f), 1);
  EXPECT_EQ(state.desc, &ANIM_STATE_TIMED_CLIP);
  EXPECT_TRUE(state.state_flags & ANIM_STATE_MOVE_LOCK);
  EXPECT_EQ(player.layer_a->clip, standing.Clip());
  EXPECT_FLOAT_EQ(Anim_StateParams<ANIM_TIMED_CLIP_WORDS>(&state)->end_time, 1.0f);  // negative: the clip length
  EXPECT_EQ(Try(950.0f, -120.0f, 0.0f), 0);
  EXPECT_EQ(Try(900.0f, -120.0f, 0.0f), 1);  // nearer than 914.4 any turn starts
  state.prev_desc = &ANIM_STATE_TIMED_CLIP;
  EXPECT_EQ(Anim_StartTurnaround(&actor), 0);  // not straight after another
}

TEST_F(Turnaround, AMovingTurnNeedsRangeAndSpeed) {
  struct CASE {
    float distance, speed;
    bool moving;
  } cases[] = {{500.0f, 210.0f, true}, {500.0f, 200.0f, false}, {368.0f, 250.0f, false}, {369.0f, 250.0f, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.distance);
    SCOPED_TRACE(c.speed);
    ASSERT_EQ(Try(c.distance, 120.0f, c.speed), 1);
    EXPECT_EQ(player.layer_a->clip, c.moving ? moving.Clip() : standing.Clip());
  }
  // Without a mirrored standing animation the standing turn refuses.
  ANIM_STANDING_TURN_ROWS[0].mirrored.animation = nullptr;
  EXPECT_EQ(Try(500.0f, 120.0f, 0.0f), 0);
}

TEST_F(LandingWindow, SpotUpLandsWhereTheClipTakesItWithTheTurnLimited) {
  actor.kind = ACTOR_KIND_PLAYER;
  actor.team = Rules_GetState()->offence;
  ANIM_SPOT_UP_PLAN plan = {};
  plan.start[3] = 1.0f;
  plan.start[2] = 100.0f;
  plan.clip = clip.Clip();
  plan.end_time = 0.7f;
  plan.offset[0] = 10.0f;
  plan.turn = 20000;  // above 0.5 s x 14564
  float point[4] = {};
  int32_t facing = 0;
  ASSERT_EQ(Anim_AdjustSpotUpLanding(&plan, &actor, 0.1f, point, &facing), 1);
  EXPECT_NEAR(point[0], 10.0f, 1e-3f);
  EXPECT_NEAR(point[2], 150.0f, 1e-2f);
  EXPECT_EQ(facing, 7282);
  EXPECT_EQ(Anim_AdjustSpotUpLanding(&plan, &actor, 0.1f, point, &facing), 0);  // unchanged
  EXPECT_EQ(Anim_AdjustSpotUpLanding(&plan, &actor, 0.09f, point, &facing), 0);
  actor.team = Rules_GetState()->defence;
  plan.offset[0] = 50.0f;
  EXPECT_EQ(Anim_AdjustSpotUpLanding(&plan, &actor, 1.0f, point, &facing), 0);
  EXPECT_NEAR(point[0], 10.0f, 1e-3f);  // a defender's landing is left alone
}

}  // namespace turnarounds_test
