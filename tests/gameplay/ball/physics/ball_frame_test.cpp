#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/deflection_launch.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_handlers.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/actors/collision/collision_world.h"
#include "tests/support/ball_fixture.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace ball_frame_test {

using match_fixture::GAME_START_TEST;

struct CALLS {
  int32_t out_of_bounds = 0, through = 0, up_through = 0;
  int32_t last_side = 0;
};
CALLS g_calls;

BALL_FRAME_SEAMS Counting() {
  BALL_FRAME_SEAMS s{};
  s.Rules_OnBallOutOfBounds = [](GAME_BALL*, int32_t, int32_t side) {
    ++g_calls.out_of_bounds;
    g_calls.last_side = side;
  };
  s.Rules_OnBallThroughHoop = [](GAME_BALL*, int32_t side) {
    ++g_calls.through;
    g_calls.last_side = side;
  };
  s.Rules_OnBallUpThroughHoop = [](GAME_ACTOR*, GAME_BALL*) { ++g_calls.up_through; };
  return s;
}

// A ball of its own with a kinematic state, free, at p with velocity v.
struct LONE_BALL {
  GAME_BALL ball{};
  BALL_KINEMATIC_STATE state;
  LONE_BALL(const float p[3], const float v[3], int32_t s) : state(ball_fixture::BallAt(p[0], p[1], p[2])) {
    for (int32_t i = 0; i < 3; ++i) state.velocity[i] = v[i];
    Ball_SyncFromCentimetres(&state);
    ball.kinematic = &state;
    ball.state = s;
    Ball_MirrorIntoRecord(&ball);
  }
};

class BALL_FRAME_TEST : public ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
 protected:
  void SetUp() override {
    g_calls = CALLS{};
    const BALL_FRAME_SEAMS s = Counting();
    Ball_SetFrameSeams(&s);
    for (int32_t w = 0; w < GAMETYPE_RULE_WORDS; ++w) GameType_SetRuleWord(w, 0);
    GameType_SetState(GAME_STATE_LIVE);
  }
  void TearDown() override {
    Ball_SetFrameSeams(nullptr);
    for (int32_t w = 0; w < GAMETYPE_RULE_WORDS; ++w) GameType_SetRuleWord(w, 0);
    GameType_ResetStates();
  }
};

// A frame shorter than a sub-step does not step a flying ball: the time is
// carried to the next frame, where it counts.
TEST_F(BALL_FRAME_TEST, AShortFrameCarriesItsTimeAndAWallOfTheHalfCourtStopsTheBall) {
  const float p[3] = {0.0f, 500.0f, 0.0f}, v[3] = {0.0f, 0.0f, 0.0f};
  LONE_BALL b(p, v, 7);
  b.ball.unstepped_time = 0.005f;  // less than 1/128 s with the frame below
  const float acc = b.ball.unstepped_time + 0.002f;
  const int32_t n = static_cast<int32_t>(std::floor(acc * 128.0f));
  ASSERT_EQ(n, 0);
  // A frame of no whole sub-step leaves the ball where it is.
  const float y0 = b.state.position[1];
  Ball_Step(&b.ball, 1, 0.0f, 0);
  EXPECT_EQ(b.state.position[1], y0);
  // Sub-steps fall under the ball's own gravity.
  Ball_Step(&b.ball, 64, 0.5f, 0);
  EXPECT_NEAR(b.state.position[1], 500.0f - 0.5f * 926.592f * 0.25f, 0.5f);
  EXPECT_NEAR(b.ball.position[1], b.state.position[1], 1e-3f) << "the record follows the step";

  // Half court, offence toward -z: the centre line is a wall.
  GameType_SetRuleWord(2, 1u << 5);
  Rules_GetState()->offence = nullptr;
  const float q[3] = {0.0f, 100.0f, -30.0f}, w[3] = {0.0f, 0.0f, 600.0f};
  LONE_BALL c(q, w, 7);
  Ball_Step(&c.ball, 16, 16.0f / 128.0f, 0);
  EXPECT_LE(c.state.position[2], 0.0f);
  EXPECT_EQ(c.state.velocity[2], 0.0f);
  EXPECT_NE(c.ball.flags & BALL_FLAG_OUT_OF_BOUNDS, 0u);
  EXPECT_GE(g_calls.out_of_bounds, 1);
}

// A ball stuck between rim and board is nudged free once: the next frames
// step it as any other flying ball.
TEST_F(BALL_FRAME_TEST, AStuckBallIsNudgedOnce) {
  const float p[3] = {0.0f, 300.0f, 1100.0f}, v[3] = {0.0f, 0.0f, 0.0f};
  LONE_BALL stuck(p, v, 7), free(p, v, 7);
  stuck.ball.rim_contacts = 200;
  stuck.ball.backboard_contacts = 40;
  ASSERT_EQ(Ball_IsStuckAtRim(&stuck.ball), 1);
  Ball_Step(&stuck.ball, 1, BALL_SUB_STEP, 0);
  Ball_Step(&free.ball, 1, BALL_SUB_STEP, 0);
  EXPECT_EQ(stuck.ball.nudged, 1);
  const float dx = stuck.state.velocity[0] - free.state.velocity[0];
  const float dy = stuck.state.velocity[1] - free.state.velocity[1];
  EXPECT_NEAR(std::fabs(dx), 100.0f, 1.0f) << "sideways";
  EXPECT_NEAR(dy, 100.0f, 1.0f) << "and up";
  for (int32_t f = 0; f < 8; ++f) {
    Ball_Step(&stuck.ball, 2, 2.0f * BALL_SUB_STEP, 0);
    Ball_Step(&free.ball, 2, 2.0f * BALL_SUB_STEP, 0);
  }
  EXPECT_NEAR(stuck.state.velocity[0] - free.state.velocity[0], dx, 1e-3f) << "no second nudge";
  EXPECT_NEAR(stuck.state.velocity[1] - free.state.velocity[1], dy, 1e-3f);
}

// A ball whose handler uses no time still ends its frame: after the idle
// calls and a few nudges the sub-step's time is spent and the ball rests.
TEST_F(BALL_FRAME_TEST, AHandlerThatUsesNoTimeStillEndsTheFrame) {
  const float p[3] = {0.0f, Ball_GetRadius(), 0.0f}, v[3] = {50.0f, 0.0f, 0.0f};
  LONE_BALL b(p, v, 12);  // no handler for this state
  ASSERT_EQ(Ball_GetStateHandler(12), nullptr);
  Ball_Step(&b.ball, 2, 2.0f * BALL_SUB_STEP, 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(b.state.velocity[i], 0.0f) << i;
  EXPECT_EQ(b.ball.state, 0) << "at rest on the floor";
}

// A what-if look ahead moves only the copy and tells nobody.
TEST_F(BALL_FRAME_TEST, APeekMovesACopyAndPostsNothing) {
  const float p[3] = {0.0f, 100.0f, 1400.0f}, v[3] = {0.0f, 0.0f, 800.0f};
  LONE_BALL b(p, v, 7);
  float ahead[4];
  const uint32_t flags = Ball_PeekBallAhead(ahead, &b.ball, 1.0f);
  EXPECT_NE(flags & BALL_FLAG_OUT_OF_BOUNDS, 0u) << "past the end line on the way";
  EXPECT_EQ(g_calls.out_of_bounds, 0);
  EXPECT_EQ(b.state.position[2], 1400.0f);
  EXPECT_EQ(b.ball.flags & BALL_FLAG_OUT_OF_BOUNDS, 0u);
}

// The hoop window: from above through it is a basket, from below a
// violation, beside the axis at both ends neither.
TEST_F(BALL_FRAME_TEST, TheHoopWindowCountsOnlyAlongTheAxis) {
  struct CASE {
    float x, y0, y1;
    int32_t bits;
  } cases[] = {
      {0.0f, 290.0f, 270.0f, BALL_RIM_DOWN_THROUGH},
      {0.0f, 270.0f, 290.0f, BALL_RIM_UP_THROUGH},
      {10.0f, 286.0f, 245.0f, BALL_RIM_DOWN_THROUGH},
      {0.0f, 284.0f, 270.0f, 0},  // starts below the window's top
      {0.0f, 290.0f, 240.0f, 0},  // ends below the window
  };
  for (const CASE& c : cases) {
    BALL_KINEMATIC_STATE a{}, n{};
    a.position_m[0] = n.position_m[0] = c.x * 0.01f;
    a.position_m[1] = c.y0 * 0.01f;
    n.position_m[1] = c.y1 * 0.01f;
    a.position_m[2] = n.position_m[2] = 12.74445f;
    a.position_m[3] = n.position_m[3] = 1.0f;
    for (int32_t i = 0; i < 3; ++i) a.position[i] = a.position_m[i] * 100.0f, n.position[i] = n.position_m[i] * 100.0f;
    a.mass = n.mass = BALL_MASS;
    a.inverse_mass = n.inverse_mass = BALL_INVERSE_MASS;
    float dt = BALL_SUB_STEP;
    EXPECT_EQ(Ball_TestRimContact(&dt, &n, &a, 1.0f) & (BALL_RIM_DOWN_THROUGH | BALL_RIM_UP_THROUGH), c.bits)
        << c.x << " " << c.y0 << " " << c.y1;
  }
  // Off the axis at both ends: 22.32 cm is the ring.
  BALL_KINEMATIC_STATE a{}, n{};
  a.position_m[0] = n.position_m[0] = 0.2240f;
  a.position_m[1] = 2.90f;
  n.position_m[1] = 2.70f;
  a.position_m[2] = n.position_m[2] = 12.74445f;
  EXPECT_EQ(Ball_PassedDownThroughHoop(n.position_m, a.position_m), 0);
}

// Each surface sends a grazing ball off at its least normal speed; a ball
// leaving the surface keeps its velocity at the contact point.
TEST_F(BALL_FRAME_TEST, SurfacesGiveTheirLeastSpeedOffAndLeaveADepartingBallAlone) {
  struct CASE {
    const BALL_SURFACE* surface;
    float min_speed;
  } cases[] = {{&BALL_SURFACE_FLOOR, 0.0f},
               {&BALL_SURFACE_BACKBOARD, BALL_MIN_SPEED_BACKBOARD},
               {&BALL_SURFACE_RIM, BALL_MIN_SPEED_RIM},
               {&BALL_SURFACE_PLAYER, BALL_MIN_SPEED_PLAYER}};
  const float normal[4] = {0.0f, 0.0f, -1.0f, 0.0f};  // a wall facing -z
  for (const CASE& c : cases) {
    const float p[3] = {0.0f, 300.0f, 0.0f}, v[3] = {100.0f, 0.0f, 0.01f};  // barely approaching
    LONE_BALL b(p, v, 7);
    BALL_KINEMATIC_STATE next = b.state;
    Ball_RespondToContact(&next, &b.state, 0.0f, 0.0f, c.min_speed, normal, c.surface, 0);
    const float vn = -next.velocity_m[2];
    EXPECT_GE(vn, c.min_speed * 0.999f) << c.min_speed;
  }
  const float p[3] = {0.0f, 300.0f, 0.0f}, v[3] = {0.0f, 0.0f, -200.0f};  // moving away
  LONE_BALL b(p, v, 7);
  BALL_KINEMATIC_STATE next = b.state;
  Ball_RespondToContact(&next, &b.state, 0.0f, 0.0f, 0.05f, normal, &BALL_SURFACE_PLAYER, 0);
  EXPECT_FLOAT_EQ(next.velocity[2], -200.0f);
}

// A slow landing starts rolling at the ball's height; the roll comes to
// rest.
TEST_F(BALL_FRAME_TEST, ASoftLandingRollsAndComesToRest) {
  const float p[3] = {0.0f, 11.6f, 0.0f}, v[3] = {150.0f, -20.0f, 0.0f};
  LONE_BALL b(p, v, 7);
  Ball_Step(&b.ball, 8, 8.0f / 128.0f, 0);
  EXPECT_EQ(b.ball.state, 2);
  EXPECT_NEAR(b.state.position[1], Ball_GetRadius(), 1e-3f);
  for (int32_t f = 0; f < 60 * 30 && b.ball.state == 2; ++f) Ball_Step(&b.ball, 2, 2.0f / 128.0f, 0);
  EXPECT_EQ(b.ball.state, 0) << "at rest";
  EXPECT_GT(b.state.position[0], 0.0f);
}

// Predictions: a held or resting ball in place, a free flight as the step
// has it (2 s within 0.5 cm), above the arc the time to its top.
TEST_F(BALL_FRAME_TEST, PredictionsFollowTheFlight) {
  const float p[3] = {100.0f, 300.0f, -200.0f}, v[3] = {120.0f, 900.0f, 80.0f};
  for (int32_t state : {0, 1}) {
    LONE_BALL b(p, v, state);
    float out[4];
    Ball_PredictState(&b.ball, out, 1.0f);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(out[i], p[i]) << state;
  }
  LONE_BALL b(p, v, 7);
  float predicted[4];
  Ball_PredictState(&b.ball, predicted, 2.0f);
  Ball_Step(&b.ball, 256, 2.0f, 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(predicted[i], b.state.position[i], 0.5f) << i;

  // A dead ball flies as a loose one.
  LONE_BALL dead(p, v, 9), loose(p, v, 7);
  float as_dead[4], as_loose[4];
  Ball_PredictState(&dead.ball, as_dead, 0.5f);
  Ball_PredictState(&loose.ball, as_loose, 0.5f);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(as_dead[i], as_loose[i]) << i;
  EXPECT_LT(as_dead[1], p[1] + 0.5f * v[1]) << "under gravity";
  // Touching the floor on the way down with a horizon far beyond any
  // roll: the prediction ends, on the floor.
  const float low[3] = {0.0f, Ball_GetRadius() - 0.5f, 0.0f}, down[3] = {30.0f, -1.0f, 0.0f};
  LONE_BALL floor(low, down, 7);
  float far[4];
  Ball_PredictState(&floor.ball, far, 1.0e6f);
  EXPECT_NEAR(far[1], Ball_GetRadius(), 0.5f);

  LONE_BALL c(p, v, 7);
  const float top = 9.0f * 0.10792237f;
  EXPECT_NEAR(Ball_TimeToHeight(&c.state, 0, 1000.0f, 0.5f), top, 1e-4f);
  // Two crossings of 400 cm: the one nearer the expected time, or the later.
  const float early = Ball_TimeToHeight(&c.state, 0, 400.0f, 0.0f);
  const float late = Ball_TimeToHeight(&c.state, 1, 400.0f, 0.0f);
  EXPECT_LT(early, late);
  EXPECT_NEAR(c.state.position_m[1] + 9.0f * late - BALL_HALF_GRAVITY_SI * late * late, 4.0f, 1e-3f);
}

// A shot in flight ends once on its way to any state but dead.
TEST_F(BALL_FRAME_TEST, SettingTheStateEndsAShotOnceUnlessItIsMade) {
  GAME_ACTOR shooter{};
  shooter.kind = ACTOR_KIND_PLAYER;
  GAME_BALL b{};
  b.shooter = &shooter;
  b.state = 3;
  b.shot_word = 1;
  Ball_SetState(&b, 9);
  EXPECT_EQ(b.shot_word, 1) << "a made shot goes on to the rules' basket";
  b.state = 3;
  Ball_SetState(&b, 7);
  EXPECT_EQ(b.shot_word, 0) << "ended";
  b.shot_word = 1;
  Ball_SetState(&b, 4);
  EXPECT_EQ(b.shot_word, 1) << "only a shot in flight ends";
  EXPECT_EQ(b.state, 4);
}

class BALL_FRAME_MATCH : public GAME_START_TEST {
 protected:
  // A live game with every player far off the ball's path.
  void StartWithPlayersAway(uint32_t seed) {
    StartLiveGame(seed);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, -700.0f, -1200.0f);
  }
  // Seed 3's ball thrown up and on from the holder's hands, the players away.
  GAME_BALL* ThrowWithPlayersAway() {
    StartWithPlayersAway(3);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 7);
    ball->position[0] = 0.0f, ball->position[1] = 250.0f, ball->position[2] = -200.0f;
    ball->velocity[0] = 150.0f, ball->velocity[1] = 450.0f, ball->velocity[2] = 100.0f;
    return ball;
  }
  // A body 60 cm wide, 200 tall and 40 deep, and its owner's transform.
  static SHAPE_SET_DESCRIPTION Body() {
    return collision_fixture::OneBox(3, collision_fixture::P(-30, 0, -20), collision_fixture::P(30, 200, 20));
  }
  static KZMATRIX OwnerAt(float x, float z) {
    KZMATRIX owner{};
    for (int32_t k = 0; k < 4; ++k) owner.m[k][k] = 1.0f;
    owner.m[3][0] = x, owner.m[3][2] = z;
    return owner;
  }
};

// In a match the ball launched from the free-throw line at the basket
// drops through the net or comes off the rim, then rolls to rest; two
// seeded runs give the same ball.
TEST_F(BALL_FRAME_MATCH, AFreeThrowDropsOrBouncesThenRests) {
  auto run = [&](std::vector<float>* trace) {
    StartLiveGame(7);
    const BALL_FRAME_SEAMS s = Counting();
    Ball_SetFrameSeams(&s);
    g_calls = CALLS{};
    // Everybody far from the lane.
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      Place(a, -700.0f + 20.0f * static_cast<float>(i), -900.0f);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 3);
    BALL_KINEMATIC_STATE* k = ball->kinematic;
    const float from[4] = {0.0f, 213.36f, 1274.445f - 457.2f, 1.0f};
    for (int32_t j = 0; j < 3; ++j) k->position[j] = from[j];
    Ball_SyncPositionFromCentimetres(k);
    const float target[4] = {0.0f, 288.956726f, 1274.445f, 1.0f};
    Ball_LaunchToPoint(k, target, 1.1f, 0.0f, 0);
    Ball_MirrorIntoRecord(ball);
    bool touched = false;
    for (int32_t f = 0; f < 60 * 5; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      touched |= g_calls.through > 0 || ball->rim_contacts > 0 || ball->backboard_contacts > 0;
      if (trace) trace->push_back(ball->position[0]), trace->push_back(ball->position[1]),
                 trace->push_back(ball->position[2]);
      if (ball->holder) break;
    }
    EXPECT_TRUE(touched) << "the ball reached the basket";
    if (!ball->holder) {
      EXPECT_TRUE(ball->state == 0 || ball->state == 2 || ball->state == 8) << ball->state;
      EXPECT_LT(ball->position[1], 40.0f) << "on the floor";
    }
    Ball_SetFrameSeams(nullptr);
  };
  std::vector<float> a, b;
  run(&a);
  TearDown();
  SetUp();
  run(&b);
  EXPECT_EQ(a, b);
}

// A frame shorter than a sub-step: the held ball is stepped (back into its
// holder's hands), a flying ball waits and carries the time.
TEST_F(BALL_FRAME_MATCH, AShortFrameStepsTheHeldBallAndCarriesAFlyingOne) {
  StartLiveGame(7);
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_SetHolder(ball, holder);
  ASSERT_EQ(ball->state, 1);
  // The hands kept relative to the holder's root: 20 cm to his side, 100 up.
  ball->flags |= BALL_FLAG_NO_CHANNEL_POSE;
  ball->hand_pose_valid = 1;
  ball->hand_pose_position[0] = 20.0f, ball->hand_pose_position[1] = 100.0f, ball->hand_pose_position[2] = 0.0f;
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(holder->physics->facing, &s, &c);
  const float* root = holder->physics->position;
  const float in_hands[3] = {root[0] + 20.0f * c, root[1] + 100.0f, root[2] - 20.0f * s};
  BALL_KINEMATIC_STATE* k = ball->kinematic;
  k->position[0] = in_hands[0] + 300.0f;
  k->position[1] = in_hands[1] + 300.0f;
  Ball_SyncPositionFromCentimetres(k);
  Ball_MirrorIntoRecord(ball);
  ball->unstepped_time = 0.0f;
  Ball_UpdateAll(0.005f);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(ball->position[i], in_hands[i], 1.0f) << i;
  EXPECT_EQ(ball->unstepped_time, 0.0f);

  Ball_ReleaseFromHolder(ball, 7);
  ball->flags &= ~BALL_FLAG_NO_CHANNEL_POSE;
  for (int32_t i = 0; i < 3; ++i) k->position[i] = in_hands[i] + (i == 1 ? 200.0f : 0.0f);
  Ball_SyncPositionFromCentimetres(k);
  Ball_MirrorIntoRecord(ball);
  ball->unstepped_time = 0.0f;
  const float y0 = ball->position[1];
  Ball_UpdateAll(0.005f);
  EXPECT_EQ(ball->position[1], y0) << "no whole sub-step yet";
  EXPECT_FLOAT_EQ(ball->unstepped_time, 0.005f);
  Ball_UpdateAll(0.005f);
  EXPECT_LT(ball->position[1], y0) << "the carried time makes a sub-step";
  EXPECT_NEAR(ball->unstepped_time, 0.01f - BALL_SUB_STEP, 1e-6f);
}

// A body in the collision world stops a loose ball only where it stands:
// the sweep's near-region pre-test follows the owner as it moves. The body
// is registered far off the ball's path, then its owner is moved onto the
// path (or left) before the flight.
TEST_F(BALL_FRAME_MATCH, ABodyInTheWorldMeetsTheBallWhereItsOwnerStands) {
  struct CASE {
    float owner_x;
    bool met;
  } cases[] = {{0.0f, true}, {450.0f, false}};
  for (const CASE& c : cases) {
    StartWithPlayersAway(5);
    collision_fixture::WINDOW_SET body{Body()};
    KZMATRIX owner = OwnerAt(600.0f, 300.0f);
    ASSERT_GE(Actor_RegisterShapeSet(body.Set(), &owner), 0);
    owner.m[3][0] = c.owner_x;
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 7);
    ball->position[0] = 0.0f, ball->position[1] = 120.0f, ball->position[2] = 0.0f;
    ball->velocity[0] = 0.0f, ball->velocity[1] = 150.0f, ball->velocity[2] = 600.0f;
    bool turned_back = false;
    for (int32_t f = 0; f < 45 && !ball->holder; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      turned_back |= ball->velocity[2] < 0.0f;
    }
    EXPECT_EQ(ball->player_contacts > 0, c.met) << c.owner_x;
    EXPECT_EQ(turned_back, c.met) << c.owner_x;
    if (!c.met) EXPECT_GT(ball->position[2], 300.0f) << "the ball flew past";
    Actor_UnregisterShapeSet(body.Set(), &owner);
    TearDown();
    SetUp();
  }
}

// A rolling ball stops dead at a body in its way, spin and all, and does
// not creep on into it; where there is none it rolls past.
TEST_F(BALL_FRAME_MATCH, ARollerStopsAtAPlayerInItsWay) {
  for (const bool body_there : {true, false}) {
    StartWithPlayersAway(5);
    collision_fixture::WINDOW_SET body{Body()};
    KZMATRIX owner = OwnerAt(body_there ? 0.0f : 500.0f, 200.0f);
    ASSERT_GE(Actor_RegisterShapeSet(body.Set(), &owner), 0);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 2);
    ball->position[0] = 0.0f, ball->position[1] = Ball_GetRadius(), ball->position[2] = 0.0f;
    ball->velocity[0] = 0.0f, ball->velocity[1] = 0.0f, ball->velocity[2] = 500.0f;
    for (int32_t f = 0; f < 60 && !ball->holder; ++f) Player_StepGameFrame(1.0f / 60.0f);
    if (body_there) {
      EXPECT_EQ(ball->state, 0) << "at rest";
      EXPECT_NEAR(ball->position[2], 180.0f - Ball_GetRadius(), 0.5f) << "against the body's face";
    } else {
      EXPECT_GT(ball->position[2], 200.0f) << "rolled past";
    }
    Actor_UnregisterShapeSet(body.Set(), &owner);
    TearDown();
    SetUp();
  }
}

// The current ball's forecast follows it in flight: the recorder runs
// ahead, its record for a later time is where a what-if look ahead puts
// the ball, and it stays valid frame after frame.
TEST_F(BALL_FRAME_MATCH, TheForecastRunsAheadOfAFlyingBall) {
  GAME_BALL* ball = ThrowWithPlayersAway();
  for (int32_t f = 0; f < 20; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (f > 0) ASSERT_TRUE(Ball_IsOnRecordedPath(ball)) << f;
  }
  const BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  ASSERT_EQ(r->ball, ball);
  EXPECT_GT(r->simulated_time, r->time_offset + 1.0f) << "more than a second ahead";
  float ahead[4];
  Ball_PeekBallAhead(ahead, ball, 0.5f);
  BALL_KINEMATIC_STATE s{};
  int32_t state = -1;
  ASSERT_EQ(Ball_GetRecordedState(&s, nullptr, ball, 0.5f, &state), 1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(s.position[i], ahead[i], 1.0f) << i;
  EXPECT_EQ(state, 7);
  // Past the end of the recording: the last record, and its time.
  float at = 0.0f;
  ASSERT_EQ(Ball_GetRecordedState(&s, &at, ball, 60.0f), 1);
  EXPECT_LT(at, 60.0f);
  const int32_t last = (r->next_sample + BALL_RECORDER_SAMPLES - 1) % BALL_RECORDER_SAMPLES;
  EXPECT_EQ(s.position[1], r->samples[last].state.position[1]);
  // Held, the forecast is no longer valid and stops.
  Ball_SetHolder(ball, Actor_GetFirstPlayer());
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Ball_GetFlightRecorder()->recording, 0);
}

// A flying ball that lost its forecast gets it back from the refresh; a
// ball already forecast keeps its recording, and a held or resting ball
// gets none.
TEST_F(BALL_FRAME_MATCH, TheRefreshRestartsTheForecastOnlyOfAFlyingBallThatLostIt) {
  GAME_BALL* ball = ThrowWithPlayersAway();
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(1.0f / 60.0f);
  BALL_FLIGHT_RECORDER* r = Ball_GetFlightRecorder();
  ASSERT_EQ(r->recording, 1);
  ASSERT_EQ(r->ball, ball);
  // Running already: left as it is, however far ahead it got.
  const float ahead = r->simulated_time;
  Actor_RefreshBallForecast(ball);
  EXPECT_EQ(r->simulated_time, ahead);
  // Lost (a touch resets it): started again for this ball.
  Ball_ResetForecast();
  ASSERT_EQ(r->recording, 0);
  Actor_RefreshBallForecast(ball);
  EXPECT_EQ(r->recording, 1);
  EXPECT_EQ(r->ball, ball);
  // A ball at rest or held is not in flight: no forecast.
  for (const int32_t state : {0, 1, 2, 8, 9}) {
    Ball_ResetForecast();
    ball->state = state;
    Actor_RefreshBallForecast(ball);
    EXPECT_EQ(r->recording, 0) << state;
  }
  Actor_RefreshBallForecast(nullptr);
}

// A shot in a match: once the forecast has run ahead, the ball keeps where
// it will come down to catch height (off the rim, the board or through the
// net), and the landing query answers that point while the ball is still
// high, not the floor under it; at catch height the query follows the ball.
TEST_F(BALL_FRAME_MATCH, AShotStoresWhereItComesDownToCatchHeight) {
  struct CASE {
    const char* what;
    float target[3];  // the launch aims here
    float time;
  };
  const CASE cases[] = {
      {"at the rim", {0.0f, 288.96f, 1274.445f}, 1.1f},
      {"short, off the front of the rim", {0.0f, 300.0f, 1274.445f - 30.0f}, 1.0f},
      {"long, off the board", {20.0f, 380.0f, 1274.445f + 40.0f}, 1.2f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    StartWithPlayersAway(7);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 3);
    BALL_KINEMATIC_STATE* k = ball->kinematic;
    const float from[3] = {0.0f, 213.36f, 1274.445f - 457.2f};
    for (int32_t j = 0; j < 3; ++j) k->position[j] = from[j];
    Ball_SyncPositionFromCentimetres(k);
    const float target[4] = {c.target[0], c.target[1], c.target[2], 1.0f};
    Ball_LaunchToPoint(k, target, c.time, 0.0f, 0);
    Ball_MirrorIntoRecord(ball);
    float high[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // the query while the ball rises above 300 cm
    bool asked = false;
    for (int32_t f = 0; f < 60 * 3; ++f) {
      const float before = ball->position[1];
      Player_StepGameFrame(1.0f / 60.0f);
      if (ball->holder) break;
      if (!asked && ball->rebound_kind == 1 && ball->position[1] > 300.0f && ball->velocity[1] > 0.0f) {
        Rules_GetBallLandingPoint(ball, high);
        asked = true;
        EXPECT_EQ(high[1], 0.0f);
        EXPECT_GT(Util_Hypot(high[0] - ball->position[0], high[2] - ball->position[2]), 100.0f)
            << "not the floor under the ball";
      }
      if (asked && ball->velocity[1] < 0.0f && before > BALL_REBOUND_CATCH_HEIGHT &&
          ball->position[1] <= BALL_REBOUND_CATCH_HEIGHT) {
        EXPECT_LT(Util_Hypot(high[0] - ball->position[0], high[2] - ball->position[2]), 20.0f)
            << "comes down where it was kept to";
        float now[4];
        Rules_GetBallLandingPoint(ball, now);
        EXPECT_LT(Util_Hypot(now[0] - ball->position[0], now[2] - ball->position[2]), 30.0f)
            << "at catch height the query follows the ball";
        break;
      }
    }
    EXPECT_TRUE(asked) << "the forecast answered while the ball was high";
    TearDown();
    SetUp();
  }
}

}  // namespace ball_frame_test
