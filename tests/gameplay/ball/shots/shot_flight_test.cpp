#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/deflection_launch.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_flight.h"
#include "tests/support/ball_fixture.h"

namespace shot_flight_test {

BALL_KINEMATIC_STATE AtMetres(float x, float y, float z) {
  return ball_fixture::BallAt(x * 100.0f, y * 100.0f, z * 100.0f);
}

// The jump-shot elevation gets the kind's offset only strictly inside
// 1.82..9.14 m; at the rim's height the tables read their h = 0 values.
TEST(ShotFlight, TheKindOffsetStopsAtNinePointOneFourMetres) {
  const float hoop[4] = {0.0f, 2.8956f, 12.74445f, 1.0f};
  struct CASE {
    float distance;
    int32_t kind;
  } cases[] = {{9.14f, 2}, {5.0f, 2}, {5.0f, 5}, {1.82f, 4}, {30.0f, 0}};
  for (const CASE& c : cases) {
    const float release[4] = {0.0f, 2.8956f, hoop[2] - c.distance, 1.0f};
    const float table = Ball_EvalLaunchTable(&BALL_JUMP_SHOT_LAUNCH_TABLE, c.distance, 0.0f);
    const float expected = c.distance > 1.82f && c.distance < 9.14f ? table + BALL_JUMP_SHOT_KIND_OFFSET[c.kind] : table;
    EXPECT_EQ(Ball_GetLaunchAngle(release, hoop, c.kind, 0, 0), Util_DegreesToAngle16(90.0f - expected)) << c.distance;
  }
  EXPECT_FLOAT_EQ(Ball_EvalLaunchTable(&BALL_JUMP_SHOT_LAUNCH_TABLE, 30.0f, 0.0f), 35.0f) << "past the last row";
  EXPECT_FLOAT_EQ(Ball_EvalLaunchTable(&BALL_JUMP_SHOT_LAUNCH_TABLE, 0.4f, -0.2f), 80.0f);
  // 9.14 m: between the 7.4 and 12 m rows, no offset.
  const float at[4] = {0.0f, 2.8956f, hoop[2] - 9.14f, 1.0f};
  EXPECT_EQ(Ball_GetLaunchAngle(at, hoop, 4, 0, 0), Ball_GetLaunchAngle(at, hoop, 0, 0, 0));
}

// Close to the board the near-basket table reads the board distance when it
// is shorter than the hoop distance; wide of the lane it does not.
TEST(ShotFlight, ANearBasketShotUnderTheBoardTakesTheBoardDistance) {
  const float hoop[4] = {0.0f, 2.8956f, 12.74445f, 1.0f};
  const float under[4] = {1.0f, 2.4f, 12.9f, 1.0f};  // behind the hoop, 0.2 m from the board
  const float h = under[1] - 2.8956f;
  EXPECT_EQ(Ball_GetLaunchAngle(under, hoop, 0, 1, 0),
            Util_DegreesToAngle16(90.0f - Ball_EvalLaunchTable(&BALL_NEAR_BASKET_LAUNCH_TABLE, 13.1064005f - 12.9f, h)));
  const float wide[4] = {1.8f, 2.4f, 12.9f, 1.0f};
  const float d = std::sqrt(1.8f * 1.8f + (12.9f - 12.74445f) * (12.9f - 12.74445f));
  EXPECT_EQ(Ball_GetLaunchAngle(wide, hoop, 0, 1, 0),
            Util_DegreesToAngle16(90.0f - Ball_EvalLaunchTable(&BALL_NEAR_BASKET_LAUNCH_TABLE, d, h)));
  EXPECT_EQ(Ball_GetLaunchAngle(wide, hoop, 0, 0, 1),
            Util_DegreesToAngle16(90.0f - Ball_EvalLaunchTable(&BALL_BANK_LAUNCH_TABLE, d, h)));
}

// A solved bank flies ballistically to its board point at the contact
// plane; an impossible one (behind the board) is refused with the state
// untouched.
TEST(ShotFlight, TheBankSolverReachesItsBoardPoint) {
  BALL_KINEMATIC_STATE s = AtMetres(1.5f, 2.1f, 9.5f);
  const float start[4] = {1.5f, 2.1f, 9.5f, 1.0f}, hoop[4] = {0.0f, 2.8895673f, 12.74445f, 1.0f};
  float board[4];
  ASSERT_EQ(Ball_SolveBankShot(&s, start, hoop, 1.1f, 3.14159265f, 1.0f, board), 1);
  const float r = Ball_GetRadius() * 0.01f;
  EXPECT_FLOAT_EQ(board[2], 13.1064f - r);
  const float F = (board[2] - start[2]) / s.velocity_m[2];
  EXPECT_NEAR(start[0] + s.velocity_m[0] * F, board[0], 1e-4f);
  EXPECT_NEAR(start[1] + s.velocity_m[1] * F - 0.5f * BALL_GRAVITY_SI * F * F, board[1], 1e-4f);
  EXPECT_GT(s.angular_velocity[0] * s.angular_velocity[0] + s.angular_velocity[2] * s.angular_velocity[2], 1.0f);
  EXPECT_NEAR(s.velocity[2], s.velocity_m[2] * 100.0f, 1e-3f) << "the centimetre mirror follows";
  BALL_KINEMATIC_STATE behind = AtMetres(0.0f, 2.0f, 14.0f);
  const BALL_KINEMATIC_STATE before = behind;
  const float p[4] = {0.0f, 2.0f, 14.0f, 1.0f};
  EXPECT_EQ(Ball_SolveBankShot(&behind, p, hoop, 1.0f, 3.14f, 1.0f, board), 0);
  EXPECT_EQ(behind.velocity_m[2], before.velocity_m[2]);
}

// The flight record: the release kept out of the hoop column, the target
// on the side's hoop, the direction and distance between them, a copy of
// the ball whose state reference is the record's own copy.
TEST(ShotFlight, TheFlightRecordHoldsTheReleaseAndItsOwnBallCopy) {
  BALL_KINEMATIC_STATE k = AtMetres(0.0f, 2.2f, -8.0f);
  GAME_BALL ball{};
  ball.kinematic = &k;
  ball.state = 3;
  const float release[4] = {0.0f, 220.0f, -800.0f, 1.0f};
  Ball_BeginShotFlight(nullptr, &ball, release, -1.0f, 2, 0x97u, 7);
  const BALL_SHOT_FLIGHT* f = Ball_GetShotFlight();
  EXPECT_FLOAT_EQ(f->target[2], -1274.445f);
  EXPECT_NEAR(f->distance, 474.445f, 1e-3f);
  EXPECT_EQ(f->direction & 0xffff, 0x8000);
  EXPECT_EQ(f->ball.kinematic, &f->kinematic);
  EXPECT_EQ(f->kinematic.position_m[2], k.position_m[2]);
  const int32_t bits[5] = {1, 1, 1, 1, 1};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(f->flag_bits[i], bits[i]) << i;
  EXPECT_EQ(f->launch_angle, Ball_GetLaunchAngle(f->release_m, f->target_m, 2, 1, 1));
  EXPECT_EQ(f->active, 1);
  EXPECT_EQ(f->last_word, 7);
}

// The pop goes up at 3..4 m/s with a small random drift and stops the
// recorder; the rolling limits cap speed, fall and spin.
TEST(ShotFlight, APopGoesUpAndTheRollingLimitsHold) {
  Util_GetGameRandomGenerator().Seed(2);
  BALL_KINEMATIC_STATE k = AtMetres(0.0f, 1.0f, 0.0f);
  GAME_BALL ball{};
  ball.kinematic = &k;
  Ball_StartFlightRecording(&ball);
  Ball_PopUpRandomly(&ball);
  EXPECT_GE(k.velocity[1], 300.0f);
  EXPECT_LT(k.velocity[1], 400.0f);
  EXPECT_LE(std::fabs(k.velocity[0]), 100.0f);
  EXPECT_NEAR(k.velocity_m[1], k.velocity[1] * 0.01f, 1e-5f);
  EXPECT_EQ(Ball_GetFlightRecorder()->recording, 0);
  BALL_KINEMATIC_STATE roll = AtMetres(0.0f, 0.0f, 0.0f);
  roll.velocity_m[0] = 6.0f, roll.velocity_m[1] = -9.0f, roll.angular_velocity[2] = 100.0f;
  Ball_LimitRollingState(&roll);
  EXPECT_NEAR(roll.velocity_m[0], 3.7f, 1e-5f);
  EXPECT_EQ(roll.velocity_m[1], -5.0f);
  EXPECT_NEAR(roll.angular_velocity[2], 1440.0f * 0.017453292f, 1e-3f);
  float terms[4];
  Ball_FloorRollTerms(terms, 0.2114f, 3.0f);
  EXPECT_FLOAT_EQ(terms[1], 10.0f);
  EXPECT_FLOAT_EQ(terms[2], 15.0f);
}

// A bounce away from the rim heads for a point over the ring at one of the
// table's speeds, rising, with the flags masked; with no row speed the
// clip's markers choose it.
TEST(ShotFlight, ABounceAwayFromTheRimLeavesAtATableSpeed) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    BALL_KINEMATIC_STATE k = AtMetres(0.15f, 3.0f, 12.5f);
    GAME_BALL ball{};
    ball.kinematic = &k;
    ball.flags = 0xffffffffu;
    Ball_BounceAwayFromRim(&ball, nullptr, 1.0f);
    const float speed = std::sqrt(k.velocity[0] * k.velocity[0] + k.velocity[1] * k.velocity[1] +
                                  k.velocity[2] * k.velocity[2]);
    const bool table = std::fabs(speed - 600.0f) < 0.5f || std::fabs(speed - 1500.0f) < 0.5f ||
                       std::fabs(speed - 1000.0f) < 0.5f || std::fabs(speed - 700.0f) < 0.5f;
    EXPECT_TRUE(table) << speed;
    EXPECT_EQ(ball.flags, BALL_BOUNCE_FLAG_MASK | BALL_FLAG_RISING);
    EXPECT_NEAR(k.velocity_m[2], k.velocity[2] * 0.01f, 1e-4f);
    EXPECT_EQ(ball.velocity[1], k.velocity[1]) << "the record follows";
  }
}

// A bounce off the rim leaves at 800 cm/s in the plane of the ball and the
// hoop's axis: a ball resting just inside the ring pops almost straight up
// with no draw; one low in the ring's middle is sent down through it at a
// drawn angle between the two tubes' touching lines.
TEST(ShotFlight, ABounceOffTheRimLeavesAt800BetweenTheTubesTouchingLines) {
  const struct {
    float x_m, y_m, z_m;
    bool draws;
    float min_vy, max_vy;
  } cases[] = {{0.06f, 3.07f, 12.8f, false, 790.0f, 800.5f}, {0.0f, 2.5f, 12.74445f, true, -800.5f, -565.0f}};
  for (const auto& c : cases) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(seed);
      Util_GetGameRandomGenerator().Seed(seed);
      BALL_KINEMATIC_STATE k = AtMetres(c.x_m, c.y_m, c.z_m);
      GAME_BALL ball{};
      ball.kinematic = &k;
      ball.flags = 0xffffffffu;
      Ball_BounceOffRim(&ball, nullptr, 1.0f);
      const float* v = k.velocity;
      EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 800.0f, 0.5f);
      EXPECT_GE(v[1], c.min_vy);
      EXPECT_LE(v[1], c.max_vy);
      // In the vertical plane through the hoop's axis: level part along
      // the ball's offset from it.
      const float ox = k.position[0], oz = k.position[2] - 1274.445f;
      EXPECT_NEAR(v[0] * oz - v[2] * ox, 0.0f, 1e-2f);
      EXPECT_EQ(ball.flags, BALL_BOUNCE_FLAG_MASK | BALL_FLAG_RISING);
      EXPECT_EQ(ball.velocity[1], v[1]) << "the record follows";
      RANDOM_GENERATOR fresh;
      fresh.Seed(seed);
      EXPECT_EQ(Util_GetGameRandomGenerator().Next() != fresh.Next(), c.draws);
    }
  }
}

}  // namespace shot_flight_test
