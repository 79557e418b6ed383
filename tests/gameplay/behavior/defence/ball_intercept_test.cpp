// The chaser's intercept of a moving ball: the quadratic's root against a
// direct solution, the limits and the court pull.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "gameplay/actors/offence/spacing_kinds.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/rules/court/rules_chase.h"
#include "tests/support/match_fixture.h"

namespace ball_intercept_test {

using match_fixture::MATCH_TEST;

class INTERCEPT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    chaser = Slot(Home(), 1);
    ball = Ball_GetCurrentBall();
  }
  void TearDown() override {
    // A hand-over is a catch, which assigns the offence's spacing kinds.
    Actor_ResetSpacingKinds();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  void Throw(float x, float y, float z, float vx, float vz) {
    ball->position[0] = x;
    ball->position[1] = y;
    ball->position[2] = z;
    ball->velocity[0] = vx;
    ball->velocity[1] = 0.0f;
    ball->velocity[2] = vz;
  }
  // A stoppage at 10 s: the ball at rest off the court at x 900, the
  // chaser pushed after it from x.
  BEHAVIOR_ENTRY* ChaseInAStoppage(float x) {
    GameType_SetState(16);
    GameTimer_SetRootSeconds(10.0f);
    Place(chaser, x, 0.0f);
    Throw(900.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ball->state = 7;
    if (!Rules_TryChaseLooseBall(chaser, ball, 2)) return nullptr;
    return Behavior_FindEntry(chaser, &BEHAVIOR_CHASE_LOOSE_BALL);
  }
  GAME_ACTOR* chaser = nullptr;
  GAME_BALL* ball = nullptr;
  float point[4] = {};
  float time = -1.0f;
};

// The smallest non-negative root of the chase equation in double, -1 none.
double DirectTime(double ax, double az, double vx, double vz, double cx, double cz) {
  const double dx = cx - ax, dz = cz - az;
  const double a = BEHAVIOR_CHASER_SPEED_SQ - (vx * vx + vz * vz);
  const double b = 2.0 * (dx * vx + dz * vz);
  const double c = -(dx * dx + dz * dz);
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0) return -1.0;
  const double r1 = (-b - std::sqrt(disc)) / (2.0 * a), r2 = (-b + std::sqrt(disc)) / (2.0 * a);
  const double lo = std::min(r1, r2), hi = std::max(r1, r2);
  return lo >= 0.0 ? lo : (hi >= 0.0 ? hi : -1.0);
}

TEST_F(INTERCEPT_TEST, RandomThrowsMatchTheDirectSolution) {
  std::mt19937 rng(76);
  std::uniform_real_distribution<float> pos(-700.0f, 700.0f), vel(-900.0f, 900.0f);
  int32_t within = 0, beyond = 0, none = 0;
  for (int32_t i = 0; i < 2000; ++i) {
    Place(chaser, pos(rng), pos(rng));
    Throw(pos(rng), 0.0f, pos(rng), vel(rng), vel(rng));
    // Keep away from a zero leading term, where double and float disagree.
    const float v2 = ball->velocity[0] * ball->velocity[0] + ball->velocity[2] * ball->velocity[2];
    if (std::fabs(BEHAVIOR_CHASER_SPEED_SQ - v2) < 1000.0f) continue;
    Behavior_ComputeBallIntercept(point, &time, chaser, ball, 0);
    const double t = DirectTime(ball->position[0], ball->position[2], ball->velocity[0], ball->velocity[2],
                                chaser->physics->position[0], chaser->physics->position[2]);
    if (t < 0.0) {
      ++none;
      EXPECT_FLOAT_EQ(time, 0.5f) << i;
      EXPECT_NEAR(point[0], ball->position[0] + 0.5f * ball->velocity[0], 1e-3f) << i;
      EXPECT_NEAR(point[2], ball->position[2] + 0.5f * ball->velocity[2], 1e-3f) << i;
    } else if (t > 1.0) {
      ++beyond;
      EXPECT_FLOAT_EQ(time, 1.0f) << i;
      EXPECT_NEAR(point[0], ball->position[0] + ball->velocity[0], 1e-3f) << i;
      EXPECT_NEAR(point[2], ball->position[2] + ball->velocity[2], 1e-3f) << i;
    } else {
      ++within;
      EXPECT_NEAR(time, t, 1e-3 * std::max(1.0, t)) << i;
    }
  }
  // The draw covers every branch.
  EXPECT_GT(within, 100);
  EXPECT_GT(beyond, 100);
  EXPECT_GT(none, 50);
}

TEST_F(INTERCEPT_TEST, ABallFasterThanTheChaserAwayFromHimIsHalfASecondAhead) {
  Place(chaser, 0.0f, 0.0f);
  Throw(100.0f, 0.0f, 0.0f, 600.0f, 0.0f);
  Behavior_ComputeBallIntercept(point, &time, chaser, ball, 1);
  EXPECT_FLOAT_EQ(time, 0.5f);
  EXPECT_FLOAT_EQ(point[0], 400.0f);
}

TEST_F(INTERCEPT_TEST, ABallExactlyAsFastAsTheChaserUsesTheLinearRoot) {
  const float v = std::sqrt(BEHAVIOR_CHASER_SPEED_SQ);
  ASSERT_EQ(v * v, BEHAVIOR_CHASER_SPEED_SQ) << "the leading term is exactly 0";
  Place(chaser, 0.0f, 0.0f);
  // Toward the chaser: 2 (c - a)·v t = |c - a|², t = 300² / (2 x 300 v).
  Throw(300.0f, 0.0f, 0.0f, -v, 0.0f);
  Behavior_ComputeBallIntercept(point, &time, chaser, ball, 0);
  EXPECT_NEAR(time, 150.0f / v, 1e-5f);
  // Away from him the one root is negative: no intercept, not an infinite one.
  Throw(300.0f, 0.0f, 0.0f, v, 0.0f);
  Behavior_ComputeBallIntercept(point, &time, chaser, ball, 0);
  EXPECT_FLOAT_EQ(time, 0.5f);
  EXPECT_NEAR(point[0], 300.0f + 0.5f * v, 1e-3f);
}

TEST_F(INTERCEPT_TEST, ABallAboveThePlayersReachThatNeverFallsLeavesHimWhereHeIs) {
  Place(chaser, 50.0f, 80.0f);
  Throw(60.0f, Player_GetHeight(chaser) + 31.0f, 80.0f, 0.0f, 0.0f);
  Behavior_ComputeBallIntercept(point, &time, chaser, ball, 1);
  EXPECT_FLOAT_EQ(time, 0.0f);
  EXPECT_FLOAT_EQ(point[0], 50.0f);
  EXPECT_FLOAT_EQ(point[2], 80.0f);
  // Within the reach the ball's point stands.
  Throw(60.0f, Player_GetHeight(chaser) + 29.0f, 80.0f, 0.0f, 0.0f);
  Behavior_ComputeBallIntercept(point, &time, chaser, ball, 1);
  EXPECT_FLOAT_EQ(point[0], 60.0f);
}

TEST_F(INTERCEPT_TEST, AfterTheOtherSideTouchedItThePointIsPulledInside) {
  GameType_SetState(GAME_STATE_LIVE);
  GameType_SetRuleWord(0, 1u << 1);
  ball->last_holder = Slot(Away(), 2);
  struct CASE {
    float x, z;        // the ball at rest there
    int32_t mode;
    float want_x, want_z;
  };
  for (const CASE& c : {CASE{800.0f, 0.0f, 1, 640.08f, 0.0f}, CASE{-720.0f, 0.0f, 1, -701.04f, 0.0f},
                        CASE{0.0f, -1400.0f, 1, 0.0f, -1371.6f}, CASE{300.0f, 200.0f, 1, 300.0f, 200.0f},
                        CASE{800.0f, 0.0f, 0, 800.0f, 0.0f}}) {
    Place(chaser, c.x - 10.0f, c.z);
    Throw(c.x, 0.0f, c.z, 0.0f, 0.0f);
    Behavior_ComputeBallIntercept(point, &time, chaser, ball, c.mode);
    EXPECT_NEAR(point[0], c.want_x, 1e-3f) << c.x << " " << c.z << " mode " << c.mode;
    EXPECT_NEAR(point[2], c.want_z, 1e-3f) << c.x << " " << c.z << " mode " << c.mode;
  }
  // Touched last by his own side: no pull.
  ball->last_holder = Slot(Home(), 2);
  Throw(800.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  Behavior_ComputeBallIntercept(point, &time, chaser, ball, 1);
  EXPECT_FLOAT_EQ(point[0], 800.0f);
}

// The chase of a ball that lies off the court in a stoppage: the chaser
// who gains less than 60.96 cm on it in 2 s is handed it.
TEST_F(INTERCEPT_TEST, AChaserWhoGainsTooLittleInTwoSecondsIsHandedTheBall) {
  BEHAVIOR_ENTRY* e = ChaseInAStoppage(600.0f);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Behavior_UpdateChaseLooseBall(chaser, e->params), 0);
  EXPECT_EQ(ball->holder, nullptr);
  GameTimer_SetRootSeconds(11.9f);
  Place(chaser, 640.0f, 0.0f);  // 40 cm gained
  Behavior_UpdateChaseLooseBall(chaser, e->params);
  EXPECT_EQ(ball->holder, nullptr) << "not yet 2 s";
  GameTimer_SetRootSeconds(12.01f);
  Behavior_UpdateChaseLooseBall(chaser, e->params);
  EXPECT_EQ(ball->holder, chaser);
  // Held: the chase ends and runs the next entry.
  EXPECT_EQ(Behavior_UpdateChaseLooseBall(chaser, e->params), BEHAVIOR_POP_AND_RUN);
  GameTimer_SetRootSeconds(0.0f);
}

TEST_F(INTERCEPT_TEST, AChaserWhoGainsEnoughKeepsChasingAndSprintsAfterAFarBallInLivePlay) {
  BEHAVIOR_ENTRY* e = ChaseInAStoppage(400.0f);
  ASSERT_NE(e, nullptr);
  Behavior_UpdateChaseLooseBall(chaser, e->params);
  GameTimer_SetRootSeconds(12.01f);
  Place(chaser, 470.0f, 0.0f);  // 70 cm gained
  Behavior_UpdateChaseLooseBall(chaser, e->params);
  EXPECT_EQ(ball->holder, nullptr);
  GameType_SetState(GAME_STATE_LIVE);
  chaser->controller->buttons = 0;
  Behavior_UpdateChaseLooseBall(chaser, e->params);
  EXPECT_NE(chaser->controller->buttons & 1u, 0u) << "sprinting: the ball is more than 365.76 away";
  EXPECT_FLOAT_EQ(chaser->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(chaser->controller->stick_angle, 0x4000);
  GameTimer_SetRootSeconds(0.0f);
}

// Live play: with out-of-bounds calls a ball resting beyond the lines is
// the whistle's, so the chaser standing at it keeps chasing; without them
// (a street game) nothing else brings it back and he is handed it after 2 s
// of no gain.
TEST_F(INTERCEPT_TEST, InLivePlayOnlyAGameWithoutOutOfBoundsCallsHandsAStalledChaseTheBall) {
  for (const int32_t calls : {1, 0}) {
    GameType_SetState(GAME_STATE_LIVE);
    GameType_SetRuleBit(0, 1, calls);
    GameTimer_SetRootSeconds(10.0f);
    Place(chaser, 880.0f, 1500.0f);
    Throw(900.0f, 0.0f, 1500.0f, 0.0f, 0.0f);
    ball->state = 0;
    ball->holder = nullptr;
    ASSERT_TRUE(Rules_TryChaseLooseBall(chaser, ball, 2)) << calls;
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(chaser, &BEHAVIOR_CHASE_LOOSE_BALL);
    ASSERT_NE(e, nullptr);
    Behavior_UpdateChaseLooseBall(chaser, e->params);
    EXPECT_FLOAT_EQ(chaser->controller->stick_magnitude, 0.0f) << "at the ball: he stands";
    GameTimer_SetRootSeconds(11.9f);
    Behavior_UpdateChaseLooseBall(chaser, e->params);
    EXPECT_EQ(ball->holder, nullptr) << "not yet 2 s";
    GameTimer_SetRootSeconds(12.01f);
    Behavior_UpdateChaseLooseBall(chaser, e->params);
    EXPECT_EQ(ball->holder, calls ? nullptr : chaser) << calls;
    if (ball->holder) EXPECT_EQ(ball->state, 1);
    Behavior_ClearStack(chaser);
  }
  GameType_SetRuleBit(0, 1, 0);
}

}  // namespace ball_intercept_test
