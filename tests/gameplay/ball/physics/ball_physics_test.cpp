#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/ball/physics/ball_friction.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "tests/support/match_fixture.h"

namespace ball_physics_test {

// A ball at rest on the centre spot, as the physics set-up leaves it.
BALL_KINEMATIC_STATE Resting() {
  Ball_AllocateBalls(1);
  Ball_SetUpPhysics();
  BALL_KINEMATIC_STATE s = *Ball_GetKinematicState(Ball_GetCurrentBall());
  Ball_AllocateBalls(1);
  return s;
}

// ------------------------------------------------- integration

TEST(BallIntegrate, GravityDropsARestingBallAndOffKeepsIt) {
  const BALL_KINEMATIC_STATE rest = Resting();
  ASSERT_FLOAT_EQ(rest.position[1], BALL_REST_HEIGHT);
  BALL_KINEMATIC_STATE out{};
  Ball_Integrate(&out, &rest, 0.5f, 0, 1);
  EXPECT_NEAR(rest.position_m[1] - out.position_m[1], 1.15824f, 1e-6f);
  EXPECT_NEAR(out.momentum[1], -2.88958f, 1e-5f);
  EXPECT_NEAR(out.position[1], out.position_m[1] * 100.0f, 1e-4f) << "the centimetre mirror follows";
  EXPECT_NEAR(out.velocity[1], -463.296f, 1e-2f);

  Ball_Integrate(&out, &rest, 0.5f, 0, 0);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(out.position_m[i], rest.position_m[i]);
    EXPECT_EQ(out.momentum[i], rest.momentum[i]);
  }
}

TEST(BallIntegrate, ZeroStepRefreshesOnlyTheDerivedFields) {
  BALL_KINEMATIC_STATE s = Resting();
  s.position_m[0] = 1.5f;
  s.orientation[0] = 0.0f;  // the orientation comes from the integrated one
  s.integrated_orientation[0] = 0.0f;
  s.integrated_orientation[1] = 1.0f;
  s.momentum[0] = BALL_MASS;                  // 1 m/s
  s.angular_momentum[1] = BALL_INERTIA * 2;  // 2 rad/s
  Ball_Integrate(&s, &s, 0.0f, 1, 1);
  EXPECT_NEAR(s.velocity_m[0], 1.0f, 1e-5f);
  EXPECT_NEAR(s.velocity[0], 100.0f, 1e-3f);
  EXPECT_NEAR(s.angular_velocity[1], 2.0f, 1e-4f);
  EXPECT_EQ(s.spin[1], 20861.0f) << "2 rad/s in whole angle units";
  EXPECT_EQ(s.position_m[0], 1.5f);
  EXPECT_EQ(s.position[0], 150.0f);
  EXPECT_EQ(s.orientation[1], 1.0f);
  EXPECT_EQ(s.integrated_orientation[1], 1.0f);
}

TEST(BallIntegrate, SpinTurnsTheOrientationUnlessFrozen) {
  BALL_KINEMATIC_STATE s = Resting();
  s.angular_momentum[1] = BALL_INERTIA * 3.14159265f;  // half a turn per second
  BALL_KINEMATIC_STATE out{};
  for (const int32_t frozen : {0, 1}) {
    SCOPED_TRACE(frozen);
    out = s;
    for (int32_t i = 0; i < 100; ++i) Ball_Integrate(&out, &out, 0.005f, frozen, 0);
    const float* q = out.orientation;
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-5f);
    if (frozen) {
      EXPECT_EQ(q[0], 1.0f);
    } else {
      // A quarter turn about y: (cos 45°, 0, sin 45°, 0), to the step's accuracy.
      EXPECT_NEAR(q[0], 0.7071f, 5e-3f);
      EXPECT_NEAR(q[2], 0.7071f, 5e-3f);
    }
  }
}

TEST(BallIntegrate, TimeToHeightTakesTheRightRoot) {
  struct CASE {
    float y, vy, h;
    int32_t found;
    float t;
  };
  // Rising below the height: the first crossing; above and falling: the
  // later root; above the apex: none.
  for (const CASE c : {CASE{0.0f, 5.0f, 1.0f, 1, 0.26514f}, CASE{2.0f, -1.0f, 1.0f, 1, 0.36904f},
                       CASE{0.0f, 1.0f, 3.0f, 0, -7.0f}}) {
    SCOPED_TRACE(c.h);
    BALL_KINEMATIC_STATE s = Resting();
    s.position_m[1] = c.y;
    s.velocity_m[1] = c.vy;
    float t = -7.0f;
    EXPECT_EQ(Ball_TimeToHeight(&s, &t, c.h), c.found);
    EXPECT_NEAR(t, c.t, 1e-3f);
  }
}

TEST(BallLaunch, SolvedVelocitiesAndTheirLimits) {
  const float from[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  float v[4], t = 0.0f;
  const float level[4] = {3.0f, 1.0f, 4.0f, 1.0f};
  Ball_SolveLaunchVelocity(0x4000, from, level, v, &t);
  EXPECT_NEAR(t, std::sqrt(0.001f), 1e-7f) << "a quarter turn to a level target uses the floor";
  // An angle of 0 or less is one unit: a finite answer, not a division by 0.
  for (const int32_t angle : {0, -5}) {
    Ball_SolveLaunchVelocity(angle, from, level, v, &t);
    EXPECT_TRUE(std::isfinite(t) && std::isfinite(v[0]) && std::isfinite(v[1])) << angle;
  }
  // A steep launch over more than half a metre is capped at an apex of 5 d.
  const float near[4] = {0.6f, 1.0f, 0.0f, 1.0f};
  Ball_SolveLaunchVelocity(0x100, from, near, v, &t);
  EXPECT_NEAR(v[1], std::sqrt(2.0f * BALL_GRAVITY_SI * 5.0f * 0.6f), 1e-4f);
  EXPECT_NEAR(v[0], 0.6f / t, 1e-4f) << "the horizontal speed is kept";
}

TEST(BallLaunch, LaunchToPointArrivesOnTimeWithBackSpin) {
  BALL_KINEMATIC_STATE s = Resting();
  const float target[4] = {100.0f, 300.0f, 1274.445f, 1.0f};
  Ball_LaunchToPoint(&s, target, 1.25f, 360.0f, 1);
  EXPECT_NEAR(std::hypot(s.angular_velocity[0], s.angular_velocity[2]), 6.2831853f, 1e-4f);
  EXPECT_NEAR(s.angular_velocity[0] * 100.0f + s.angular_velocity[2] * 1274.445f, 0.0f, 1e-2f)
      << "the spin axis is horizontal, across the flight";
  BALL_KINEMATIC_STATE out{};
  Ball_Integrate(&out, &s, 1.25f, 0, 1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(out.position[i], target[i], 0.05f) << i;
}

TEST(BallStates, PlacedBallStopsAndDeflectionsReflect) {
  GAME_BALL ball{};
  ball.handler_word = 9;
  BALL_KINEMATIC_STATE s = Resting();
  s.velocity[0] = 300.0f;
  s.spin[2] = 5000.0f;
  Ball_SyncFromCentimetres(&s);
  EXPECT_EQ(Ball_StepPlaced(&ball, &s), 0);
  EXPECT_EQ(ball.handler_word, 0);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.velocity[i] + s.spin[i] + s.momentum[i] + s.velocity_m[i], 0.0f);
    EXPECT_EQ(s.angular_velocity[i] + s.angular_momentum[i], 0.0f);
  }

  struct CASE {
    float v[4], n[4];
    float vy, vz;
  };
  const float m[4] = {1.0f, 0.0f, 0.0f, 0.0f}, still[4] = {};
  // Head on into the normal: reflected by 2 - c (c 0.05); straight up off a
  // body the rise is held to 400 over the old v_y.
  for (const CASE c : {CASE{{0, 0, -1000, 0}, {0, 0, 1, 0}, 0.0f, 950.0f},
                       CASE{{0, -400, 0, 0}, {0, 1, 0, 0}, 0.0f, 0.0f}}) {
    BALL_KINEMATIC_STATE d = Resting();
    for (int32_t i = 0; i < 4; ++i) d.velocity[i] = c.v[i];
    Ball_DeflectOffPlayer(&d, c.n, m, still, 0.75f, 0.18f, 0.05f);
    EXPECT_NEAR(d.velocity[1], c.vy, 1e-3f);
    EXPECT_NEAR(d.velocity[2], c.vz, 1e-3f);
    EXPECT_NEAR(d.velocity_m[2], c.vz * 0.01f, 1e-5f);
    EXPECT_NEAR(std::sqrt(d.spin[0] * d.spin[0] + d.spin[1] * d.spin[1] + d.spin[2] * d.spin[2]), 131072.0f, 1.0f)
        << "a random spin of at least 131072 units";
  }
}

// ------------------------------------------------- board and rim

float Radius() { return Ball_GetRadius(); }

TEST(BallSweeps, RectangleStartsOnItsFaceAndParallelNeverHits) {
  BALL_RECTANGLE r{{0, 0, 10, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, 5.0f, 5.0f, 1};
  float p[4], n[4], t = -1.0f;
  const float on[4] = {1, 1, 10, 1}, in[4] = {0, 0, 4, 0}, along[4] = {3, 0, 0, 0};
  ASSERT_EQ(Ball_SweepRectangle(&r, on, in, p, n, &t), 1);
  EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(Ball_SweepRectangle(&r, on, along, p, n, &t), 0);

  // Along the board's front face: only an edge is touched, never the face.
  const float l = Radius();
  const float s[4] = {-200.0f, 320.0f, 1310.64f - l, 1.0f}, e[4] = {200.0f, 320.0f, 1310.64f - l, 1.0f};
  uint32_t flags = 0;
  float time = 0.0f, fraction = 0.0f;
  ASSERT_EQ(Ball_SweepBackboard(s, e, &flags, n, p, &time, &fraction, 0.01f, 1.0f), 1);
  EXPECT_NEAR(std::fabs(p[0]), 86.868f, 1e-2f) << "grazing a side edge, not the face between";
}

TEST(BallSweeps, BoardTakesTheEarliestShapeFacesFirstAndMirrors) {
  const float l = Radius();
  float p[4], n[4], time = 0.0f, fraction = 0.0f;
  // Head on into the front face.
  const float s[4] = {10.0f, 330.0f, 1250.0f, 1.0f}, e[4] = {10.0f, 330.0f, 1320.0f, 1.0f};
  uint32_t flags = 0x100;
  ASSERT_EQ(Ball_SweepBackboard(s, e, &flags, n, p, &time, &fraction, 0.5f, 1.0f), 1);
  EXPECT_EQ(flags, 0x101u) << "the flags are ORed in";
  EXPECT_NEAR(p[2], 1310.64f - l, 1e-3f);
  EXPECT_NEAR(fraction, (1310.64f - l - 1250.0f) / 70.0f, 1e-5f);
  EXPECT_FLOAT_EQ(time, fraction * 0.5f);
  EXPECT_EQ(n[2], -1.0f);

  // Straight down onto the line where the top face meets a side edge: the
  // face wins at equal t (its flags carry the top bit).
  const float a[4] = {86.868f, 400.0f, 1313.053f, 1.0f}, b[4] = {86.868f, 360.0f, 1313.053f, 1.0f};
  flags = 0;
  ASSERT_EQ(Ball_SweepBackboard(a, b, &flags, n, p, &time, &fraction, 1.0f, 1.0f), 1);
  EXPECT_EQ(flags, BOARD_HIT | BOARD_TOP);
  EXPECT_NEAR(n[1], 1.0f, 1e-6f);

  // Diagonally onto the top front corner's end of its edge: the edge and
  // the corner sphere meet the point at the same t; either gives the one
  // contact (the earlier shape is kept), the faces are missed.
  const float r2 = std::sqrt(0.5f);
  const float c0[4] = {86.868f, 371.602f + 30.0f, 1310.64f - 30.0f, 1.0f},
              c1[4] = {86.868f, 371.602f - 30.0f, 1310.64f + 30.0f, 1.0f};
  flags = 0;
  ASSERT_EQ(Ball_SweepBackboard(c0, c1, &flags, n, p, &time, &fraction, 1.0f, 1.0f), 1);
  EXPECT_EQ(flags, BOARD_HIT);
  EXPECT_NEAR(n[1], r2, 1e-5f);
  EXPECT_NEAR(n[2], -r2, 1e-5f);
  EXPECT_NEAR(fraction, (30.0f - l * r2) / 60.0f, 1e-5f);

  // The -z basket: the same sweep mirrored reports z negated, same flags.
  const float ms[4] = {10.0f, 330.0f, 1250.0f, 1.0f}, me[4] = {10.0f, 330.0f, 1320.0f, 1.0f};
  float mp[4], mn[4];
  uint32_t mflags = 0x100;
  ASSERT_EQ(Ball_SweepBackboard(ms, me, &mflags, mn, mp, &time, &fraction, 0.5f, -1.0f), 1);
  EXPECT_EQ(mflags, 0x101u);
  Ball_SweepBackboard(s, e, &flags, n, p, &time, &fraction, 0.5f, 1.0f);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(mp[i], i == 2 ? -p[i] : p[i]) << i;
    EXPECT_EQ(mn[i], i == 2 ? -n[i] : n[i]) << i;
  }
}

TEST(BallSweeps, RimRingTubeIsHitFromAbove) {
  const float l = Radius();
  const float s[4] = {RIM_RING_RADIUS, 310.0f, RIM_CENTRE_Z, 1.0f}, e[4] = {RIM_RING_RADIUS, 270.0f, RIM_CENTRE_Z, 1.0f};
  float p[4], n[4], fraction = 0.0f, time = 0.0f;
  ASSERT_EQ(Ball_SweepRim(s, e, p, n, &fraction, &time, 0.25f, 1.0f), 1);
  EXPECT_NEAR(p[1], RIM_CENTRE_Y + RIM_TUBE_RADIUS + l, 1e-2f);
  EXPECT_NEAR(n[1], 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(time, fraction * 0.25f);
  // Through the middle of the ring nothing is touched.
  const float c0[4] = {0.0f, 310.0f, RIM_CENTRE_Z, 1.0f}, c1[4] = {0.0f, 270.0f, RIM_CENTRE_Z, 1.0f};
  EXPECT_EQ(Ball_SweepRim(c0, c1, p, n, &fraction, &time, 0.25f, 1.0f), 0);
}

TEST(BallSweeps, AStillBallOnTheTubeStopsTheNewtonStepOnItsFlatSlope) {
  // No motion makes every slope of the torus polynomial 0: the solve keeps
  // t = 0 and answers the touch, never a division by zero.
  const BALL_TORUS torus{{0.0f, 300.0f, 0.0f, 1.0f}, 20.0f, 5.0f};
  const float s[4] = {20.0f, 305.0f, 0.0f, 1.0f}, still[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float p[4], n[4], t = -1.0f;
  ASSERT_EQ(Ball_SweepTorus(&torus, s, still, p, n, &t), 1);
  EXPECT_EQ(t, 0.0f);
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(p[i]) && std::isfinite(n[i])) << i;
}

TEST(BallSweeps, PushOutsAndHoopPassTests) {
  const float l = Radius();
  const float r = RIM_TUBE_RADIUS + l;
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    BALL_KINEMATIC_STATE s = Resting();
    s.position[0] = RIM_RING_RADIUS + 3.0f;
    s.position[1] = RIM_CENTRE_Y + 2.0f;
    s.position[2] = side * RIM_CENTRE_Z;
    s.position_m[2] = s.position[2] * 0.01f;
    ASSERT_EQ(Ball_IsInsideRimTube(s.position), 1);
    Ball_PushOutOfRim(&s);
    const float dx = s.position[0] - RIM_RING_RADIUS, dy = s.position[1] - RIM_CENTRE_Y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), r + 0.001f, 2e-4f);
    EXPECT_NEAR(s.position[2], side * RIM_CENTRE_Z, 1e-3f);
    EXPECT_NEAR(s.position_m[0], s.position[0] * 0.01f, 1e-6f);
    EXPECT_EQ(Ball_IsInsideRimTube(s.position), 0);

    BALL_KINEMATIC_STATE b = Resting();
    b.position[0] = 0.0f;
    b.position[1] = 320.0f;
    b.position[2] = side * 1312.0f;
    b.position_m[2] = b.position[2] * 0.01f;
    Ball_PushOutOfBackboard(&b);
    EXPECT_NEAR(b.position[2], side * (1310.64f - l - 0.001f), 1e-3f) << "out of the nearer front face";
  }

  const float high[4] = {0.0f, 2.90f, 12.74445f, 1.0f}, low[4] = {0.0f, 2.80f, 12.74445f, 1.0f};
  EXPECT_EQ(Ball_PassedDownThroughHoop(low, high), 1);
  EXPECT_EQ(Ball_PassedUpThroughHoop(low, high), 0);
  EXPECT_EQ(Ball_PassedUpThroughHoop(high, low), 1);
  EXPECT_EQ(Ball_PassedDownThroughHoop(high, low), 0);
  const float wide[4] = {0.5f, 2.80f, 12.74445f, 1.0f}, wide_high[4] = {0.5f, 2.90f, 12.74445f, 1.0f};
  EXPECT_EQ(Ball_PassedDownThroughHoop(wide, wide_high), 0) << "outside the ring";
}

TEST(BallSweeps, HoldOnRimKeepsTheBallInsideTheRing) {
  const float u = Radius() + RIM_HEIGHT + 1.0f;
  struct CASE {
    float g, y;
    float g_after, y_after;
  };
  for (const CASE c : {CASE{30.0f, 280.0f, 21.717001f, u}, CASE{20.5f, 280.0f, 20.5f, u},
                       CASE{10.0f, 280.0f, 10.0f, 280.0f}}) {
    SCOPED_TRACE(c.g);
    BALL_KINEMATIC_STATE s = Resting();
    s.position[0] = c.g;
    s.position[1] = c.y;
    s.position[2] = -RIM_CENTRE_Z;
    Ball_HoldOnRim(&s, -1.0f);
    EXPECT_NEAR(s.position[0], c.g_after, 1e-4f);
    EXPECT_NEAR(s.position[1], c.y_after, 1e-4f);
    EXPECT_FLOAT_EQ(s.position[2], -RIM_CENTRE_Z);
    EXPECT_NEAR(s.position_m[1], s.position[1] * 0.01f, 1e-6f);
  }
}

// ------------------------------------------------- friction

TEST(BallFriction, RollingSlidingAndSpinDamping) {
  const float l = Radius() * 0.01f;
  const float up[4] = {0, 1, 0, 0}, arm[4] = {0, -l, 0, 0};
  // Rolling along x: the contact point v + w x r is at rest.
  const float w[4] = {0, 0, -10.0f, 0}, v[4] = {10.0f * l, 0, 0, 0};
  float j[4];
  Ball_SolveSlipImpulse(arm, up, BALL_INVERSE_INERTIA, BALL_INVERSE_MASS, 1.0f, v, w, 1, j);
  for (const float c : j) EXPECT_EQ(c, 0.0f);

  struct CASE {
    float mu, normal_impulse, spin_about_n;
    float momentum_x, spin_after;
  };
  const BALL_CONTACT_MATERIAL base{{0.0f, 0.5f, 2.0f, 1.0f}};
  // A rolling ball: no impulse, the budget cancels a small spin about n (to
  // 0 from either side, never past it); no budget changes nothing.
  for (const CASE c : {CASE{0.5f, 1.0f, 1e-4f, v[0] * BALL_MASS, 0.0f},
                       CASE{0.5f, 1.0f, -1e-4f, v[0] * BALL_MASS, 0.0f},
                       CASE{0.0f, 1.0f, 1e-4f, v[0] * BALL_MASS, 1e-4f},
                       CASE{0.5f, 0.0f, 1e-4f, v[0] * BALL_MASS, 1e-4f}}) {
    SCOPED_TRACE(c.spin_about_n);
    BALL_KINEMATIC_STATE s = Resting();
    for (int32_t i = 0; i < 4; ++i) {
      s.velocity_m[i] = v[i];
      s.momentum[i] = v[i] * BALL_MASS;
      s.angular_velocity[i] = w[i];
      s.angular_momentum[i] = w[i] * BALL_INERTIA;
    }
    s.angular_momentum[1] = c.spin_about_n;
    BALL_CONTACT_MATERIAL m = base;
    m.values[1] = c.mu;
    Ball_ApplyFrictionImpulse(up, &s, c.normal_impulse, &m);
    EXPECT_EQ(s.momentum[0], c.momentum_x);
    EXPECT_EQ(s.angular_momentum[1], c.spin_after);
    EXPECT_EQ(s.angular_momentum[2], w[2] * BALL_INERTIA);
  }

  // A sliding ball with no spin: the impulse opposes the slide, within budget.
  BALL_KINEMATIC_STATE s = Resting();
  s.velocity_m[0] = 2.0f;
  s.momentum[0] = 2.0f * BALL_MASS;
  const BALL_CONTACT_MATERIAL m{{0.0f, 0.5f, 0.0f, 1.0f}};
  Ball_ApplyFrictionImpulse(up, &s, 0.2f, &m);
  EXPECT_NEAR(s.momentum[0], 2.0f * BALL_MASS - 0.1f, 1e-6f);
  EXPECT_EQ(s.momentum[1], 0.0f);
  EXPECT_LT(s.angular_momentum[2], 0.0f) << "the floor's push spins it forward";

  // The rolling test compares w x r with v itself.
  const float same[4] = {-10.0f * l, 0, 0, 0};
  EXPECT_EQ(Ball_IsRolling(arm, w, same), 1);
  EXPECT_EQ(Ball_IsRolling(arm, w, v), 0);
}

// ------------------------------------------------- in a match

class BallPhysicsMatch : public match_fixture::MATCH_TEST {
 protected:
  void TearDown() override {
    Ball_AllocateBalls(1);
    MATCH_TEST::TearDown();
  }
};

TEST_F(BallPhysicsMatch, EveryBallOfTheListFallsFromItsOwnState) {
  Start();
  Ball_AllocateBalls(12);
  Ball_SetUpPhysics();
  EXPECT_STREQ(Ball_GetPhysicsError(), "");
  int32_t n = 0;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next, ++n) {
    BALL_KINEMATIC_STATE* s = Ball_GetKinematicState(b);
    ASSERT_NE(s, nullptr) << n;
    for (GAME_BALL* o = b->next; o; o = o->next) ASSERT_NE(Ball_GetKinematicState(o), s);
    s->position_m[1] = 3.0f;
    Ball_Integrate(s, s, 0.25f, 0, 1);
  }
  EXPECT_EQ(n, 12);
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    EXPECT_NEAR(Ball_GetKinematicState(b)->position[1], 300.0f - 28.956f, 1e-2f);
}

}  // namespace ball_physics_test
