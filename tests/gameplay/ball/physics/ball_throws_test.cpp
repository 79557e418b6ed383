#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/ball/physics/ball_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_throws.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_flight.h"
#include "tests/support/ball_fixture.h"

namespace ball_throws_test {

BALL_KINEMATIC_STATE At(float x, float y, float z) { return ball_fixture::BallAt(x, y, z); }

TEST(BallThrows, TheBouncePointCurve) {
  const struct {
    float d, f;
  } cases[] = {{1.0f, 0.70f}, {1.82f, 0.70f}, {2.91f, 0.845f}, {4.0f, 0.99f}, {9.0f, 0.99f}};
  for (const auto& c : cases) EXPECT_NEAR(Ball_GetBounceFraction(c.d), c.f, 1e-4f) << c.d;
}

// A planned bounce pass, stepped through the real contact response, comes
// to the receiver's hands at the planned time.
TEST(BallThrows, APlannedBouncePassArrivesWhereItWasAimed) {
  BALL_KINEMATIC_STATE s = At(0.0f, 120.0f, 0.0f);
  const float target[4] = {0.0f, 110.0f, 600.0f, 1.0f};
  const float t = Ball_PlanBounceOrDirectThrow(&s, target, 0.9f, 0);
  float point[4];
  float found = 0.0f;
  BALL_KINEMATIC_STATE probe = At(0.0f, 120.0f, 0.0f);
  ASSERT_TRUE(Ball_FindBouncePoint(&probe, target, 0.9f, 1, point, &found, nullptr));
  // The curve's 99 % needs too much spin; stepping back toward the thrower
  // finds a point that plans.
  EXPECT_GT(point[2], 0.0f);
  EXPECT_LT(point[2], 0.99f * 600.0f);
  GAME_BALL ball{};
  ball.kinematic = &s;
  ball.state = 8;
  Ball_MirrorIntoRecord(&ball);
  const int32_t n = static_cast<int32_t>(t * 128.0f);
  Ball_Step(&ball, n, static_cast<float>(n) / 128.0f, 1);
  EXPECT_GE(ball.floor_bounces + (ball.state == 2 ? 1 : 0), 1) << "it bounced";
  EXPECT_NEAR(s.position[2], 600.0f, 8.0f);
  EXPECT_NEAR(s.position[1], 110.0f, 8.0f);
}

// A bounce needing more spin than the surface allows is not planned.
TEST(BallThrows, TooMuchSpinIsRefused) {
  BALL_BOUNCE_SURFACE f{&BALL_SURFACE_FLOOR, &BALL_SPIN_FLOOR, {0.0f, 0.11f, 3.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
                        0.0f};
  const float in[4] = {0.0f, -4.0f, 5.0f, 0.0f};
  // Leaving with the horizontal speed doubled asks for a huge back spin.
  const float out_ok[4] = {0.0f, 3.2f, 4.0f, 0.0f};
  const float out_far[4] = {0.0f, 3.2f, -5.0f, 0.0f};
  float w[4];
  EXPECT_EQ(Ball_SolveBounceSpin(&f, in, out_far, w, nullptr), 0);
  BALL_SPIN_RECORD tight = {10.0f, 1};
  f.spin = &tight;
  EXPECT_EQ(Ball_SolveBounceSpin(&f, in, out_ok, w, nullptr), 0) << "10 degrees a second is too little";
}

// With the entry left empty a board throw is the bank solver's launch.
TEST(BallThrows, ABoardThrowWithTheEntryEmptyIsTheBankSolversLaunch) {
  Ball_SetFrameSeams(nullptr);
  BALL_KINEMATIC_STATE s = At(150.0f, 200.0f, 950.0f);
  const float target[4] = {0.0f, 300.0f, 1274.445f, 1.0f};
  BALL_KINEMATIC_STATE solved = s;
  const float start[4] = {1.5f, 2.0f, 9.5f, 1.0f}, hoop[4] = {0.0f, 3.0f, 12.74445f, 1.0f};
  float board[4];
  ASSERT_EQ(Ball_SolveBankShot(&solved, start, hoop, 1.0f, 3.14159265f, 1.0f, board), 1);
  ASSERT_EQ(Ball_PlanBoardThrow(&s, target, 1.0f, 1.0f, nullptr), 1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(s.velocity[i], solved.velocity[i], 0.01f) << i;
}

}  // namespace ball_throws_test
