#include "gameplay/teamai/passes/move_adjust.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/teamai/passes/pass_outcome.h"
#include "tests/gameplay/teamai/passes/move_decision_fixture.h"

namespace move_adjust_test {

using move_decision_fixture::MOVE_DECISION_TEST;

float Planar(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

TEST(MOVE_ADJUST, TurnClassBands) {
  const struct {
    int32_t difference, expected;
  } cases[] = {{0x2fff, 0}, {0x3000, 1}, {-0x3000, 1}, {0x4fff, 1}, {0x5000, 2}, {0x6fff, 2}, {0x7000, 3}, {0x8000, 3}};
  for (const auto& c : cases) EXPECT_EQ(TeamAI_GetTurnClass(c.difference), c.expected) << std::hex << c.difference;
}

TEST(MOVE_ADJUST, ThreeLinePushOut) {
  // In the corner (depth 1100) the straight part: inside 670.56 - 60.96 the
  // point stays, inside the band it moves to 670.56 + 42.672.
  struct CASE {
    float x, z;
    int32_t moved;
    float out_x, out_z;
  };
  const CASE cases[] = {
      {650.0f, 1100.0f, 1, 713.232f, 1100.0f},
      {-650.0f, 1100.0f, 1, -713.232f, 1100.0f},
      {600.0f, 1100.0f, 0, 600.0f, 1100.0f},
      {0.0f, 1274.445f - 700.0f, 1, 0.0f, 1274.445f - 723.9f - 42.672f},  // on the arc, pushed out
      {0.0f, 1274.445f - 600.0f, 0, 0.0f, 1274.445f - 600.0f},            // well inside
  };
  // Written for an offence attacking +z.
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  for (const CASE& c : cases) {
    const float in[4] = {d * c.x, 0.0f, d * c.z, 1.0f};
    float out[4];
    EXPECT_EQ(TeamAI_PushOutsideThreeLine(out, in, 60.96f, 42.672f, 42.672f), c.moved) << c.x << ", " << c.z;
    EXPECT_NEAR(d * out[0], c.out_x, 0.01f);
    EXPECT_NEAR(d * out[2], c.out_z, 0.05f);
  }
}

TEST(MOVE_ADJUST, CourtClampKeepsTheLineOfAForwardMove) {
  // Back court allowed: z bounds +-1264.92; a forward move over the end line
  // keeps its line, a sideways one only clamps z. The points are written for
  // an offence attacking +z and turned with it.
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  const float start[4] = {0.0f, 0.0f, d * 1000.0f, 1.0f};
  float forward[4] = {d * 100.0f, 0.0f, d * 1400.0f, 1.0f};
  TeamAI_ClampTargetToCourt(start, forward, 1);
  EXPECT_NEAR(d * forward[2], 1264.92f, 0.01f);
  EXPECT_NEAR(d * forward[0], 100.0f * 264.92f / 400.0f, 0.01f);
  float sideways[4] = {d * 900.0f, 0.0f, d * 1300.0f, 1.0f};
  TeamAI_ClampTargetToCourt(start, sideways, 1);
  EXPECT_NEAR(d * sideways[2], 1264.92f, 0.01f);
  EXPECT_NEAR(d * sideways[0], 762.0f - 45.72f, 0.01f);
  // Without the back court a player in the front court stays 121.92 inside it.
  float back[4] = {0.0f, 0.0f, d * -300.0f, 1.0f};
  const float front[4] = {0.0f, 0.0f, d * 200.0f, 1.0f};
  TeamAI_ClampTargetToCourt(front, back, 0);
  EXPECT_NEAR(d * back[2], 121.92f, 0.01f);
}

class MOVE_ADJUST_TEST : public MOVE_DECISION_TEST {
 protected:
  GAME_ACTOR* p() { return Slot(Home(), 1); }
  GAME_ACTOR* v() { return Slot(Home(), 2); }
  GAME_ACTOR* d() { return Slot(Away(), 1); }
};

TEST_F(MOVE_ADJUST_TEST, ReferenceClearanceAndBasketShaping) {
  Put(v(), 0.0f, 0.0f);
  float point[4] = {60.0f, 0.0f, 0.0f, 1.0f};
  TeamAI_KeepClearOfReference(v(), point);
  EXPECT_NEAR(point[0], 121.92f, 0.01f);
  EXPECT_NEAR(point[2], 0.0f, 0.01f);
  // At the basket: 91.44 cm in front of it on P's side, the attack a move.
  Put(p(), 0.0f, 800.0f);
  MOVE_DECISION s{};
  s.approach = 2;
  const float at_basket[4] = {30.0f, 0.0f, 1274.445f, 1.0f};
  float out[4];
  TeamAI_ShapeBasketApproach(p(), out, &s, at_basket, 2);
  EXPECT_NEAR(out[0], 0.0f, 0.01f);
  EXPECT_NEAR(out[2], 1274.445f - 91.44f, 0.01f);
  EXPECT_EQ(s.approach, 1);
}

TEST_F(MOVE_ADJUST_TEST, RefusalAndTheDirectCap) {
  Put(p(), 0.0f, -300.0f);
  Put(v(), 500.0f, -1000.0f);
  MOVE_DECISION s{};
  const float near[4] = {0.005f, 0.0f, -300.0f, 1.0f};
  float out[4];
  EXPECT_EQ(TeamAI_AdjustMoveTarget(near, out, v(), p(), &s, 1, 0, 1, 0), 0);
  for (const float length : {800.0f, 300.0f}) {
    const float target[4] = {0.0f, 0.0f, -300.0f + length, 1.0f};
    s = MOVE_DECISION{};
    ASSERT_EQ(TeamAI_AdjustMoveTarget(target, out, v(), p(), &s, 1, 0, 1, 0), 1);
    EXPECT_LE(Planar(out, p()->physics->position), std::fmin(487.68f, length) + 0.01f) << length;
    EXPECT_GT(s.run_speed, 0.0f);
  }
}

TEST_F(MOVE_ADJUST_TEST, PathBlockerShortensOrRefuses) {
  Put(p(), 0.0f, 300.0f);
  Put(v(), 0.0f, 200.0f);
  MOVE_DECISION s{};
  // A defender 100 cm short of the target on the path: the run stops
  // 121.92 cm short of him.
  Put(d(), 0.0f, 800.0f);
  float target[4] = {0.0f, 0.0f, 900.0f, 1.0f};
  const float start[4] = {0.0f, 0.0f, 300.0f, 1.0f};
  ASSERT_EQ(TeamAI_CheckPathBlockers(target, start, v(), p(), &s, 1, 1), 1);
  EXPECT_NEAR(target[2], 800.0f - 121.92f, 0.01f);
  EXPECT_NEAR(target[0], 0.0f, 0.01f);
  // Closer than 121.92 cm to P: refused.
  Put(d(), 0.0f, 400.0f);
  float short_target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  EXPECT_EQ(TeamAI_CheckPathBlockers(short_target, start, v(), p(), &s, 1, 1), 0);
  // Nobody near the path: unchanged.
  Put(d(), 500.0f, 800.0f);
  float open[4] = {0.0f, 0.0f, 900.0f, 1.0f};
  EXPECT_EQ(TeamAI_CheckPathBlockers(open, start, v(), p(), &s, 1, 1), 1);
  EXPECT_NEAR(open[2], 900.0f, 0.01f);
}

// The lead intercept against a search over time: the runner's point at time
// t is X' + v t; the pass from B reaches it at |B - point| / t, which the
// solver wants within 0.95..1 of the kind-0 speed at that distance.
TEST(MOVE_ADJUST, LeadInterceptMatchesABruteForceSearch) {
  const struct {
    float x, z, vx, vz, bx, bz;
  } cases[] = {{0.0f, 0.0f, 400.0f, 0.0f, 0.0f, -600.0f},
               {-300.0f, 500.0f, 0.0f, 500.0f, 300.0f, -200.0f},
               {200.0f, 900.0f, -350.0f, 250.0f, -400.0f, 100.0f}};
  for (const auto& c : cases) {
    const float x[4] = {c.x, 0.0f, c.z, 1.0f}, v[4] = {c.vx, 0.0f, c.vz, 0.0f}, b[4] = {c.bx, 0.0f, c.bz, 1.0f};
    float out[4];
    const int32_t n = TeamAI_SolveLeadPassIntercept(x, v, out, b, 0.325f, 0);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 8);
    const float xp = c.x + c.vx * 0.325f, zp = c.z + c.vz * 0.325f;
    float best = 1e9f;
    for (int32_t i = 1; i <= 4000; ++i) {
      const float t = static_cast<float>(i) / 1000.0f;
      const float p[4] = {xp + c.vx * t, 0.0f, zp + c.vz * t, 1.0f};
      const float d = Planar(p, b);
      const float m = d / t;
      const float a = TeamAI_GetPassSpeed(0, d, 0u, 0u, 0, 0u);
      if (m >= 0.95f * a - 8.0f && m <= a + 8.0f) best = std::fmin(best, Planar(p, out));
    }
    EXPECT_LT(best, 10.0f) << c.x << ", " << c.z;
  }
}

}  // namespace move_adjust_test
