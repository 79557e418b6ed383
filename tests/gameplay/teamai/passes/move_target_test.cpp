#include "gameplay/teamai/passes/move_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/players/court/state_predicates.h"
#include "tests/gameplay/teamai/passes/move_decision_fixture.h"

namespace move_target_test {

using move_decision_fixture::MOVE_DECISION_TEST;

constexpr float kBasket = 1274.445f;

float g_pass_target[4];
int32_t PendingPass(const GAME_ACTOR*, float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = g_pass_target[i];
  return 1;
}

class MOVE_TARGET_TEST : public MOVE_DECISION_TEST {
 protected:
  GAME_ACTOR* p() { return Slot(Home(), 1); }
  GAME_ACTOR* v() { return Slot(Home(), 2); }
  // The record as the start of the decision leaves it.
  MOVE_DECISION Reset() {
    MOVE_DECISION r{};
    for (int32_t i = 0; i < 4; ++i) r.target_point[i] = p()->physics->position[i];
    r.face_heading = r.move_heading = Anim_GetRootMotionFacing(p());
    return r;
  }
  void PassTo(float x, float z) {
    g_pass_target[0] = x;
    g_pass_target[1] = 0.0f;
    g_pass_target[2] = z;
    g_pass_target[3] = 1.0f;
    MULTIANIM_PASS_SEAMS seams{};
    seams.MultiAnim_GetPendingPassTarget = PendingPass;
    MultiAnim_SetPassSeams(&seams);
  }
};

TEST_F(MOVE_TARGET_TEST, DriveNearTheBasketOrAShortMoveLeavesTheRecordAsReset) {
  Put(v(), -500.0f, 0.0f);
  // A drive (kind 5, confirmed by flag 0x80) 130 cm from the basket: no
  // target (the 137.16 cm rule); 200 cm out the target lies 62.84 cm away.
  for (const float out : {130.0f, 200.0f}) {
    Put(p(), 0.0f, kBasket - out);
    MOVE_DECISION s{};
    TeamAI_ChooseMoveTarget(&s, v(), p(), 5, 0x80u);
    const MOVE_DECISION reset = Reset();
    EXPECT_EQ(std::memcmp(&s, &reset, sizeof s), 0) << out << " cm out";
  }
  // 600 cm out the drive gets its target: 137.16 cm short of the basket,
  // capped to one decision's run.
  Put(p(), 0.0f, kBasket - 600.0f);
  MOVE_DECISION s{};
  TeamAI_ChooseMoveTarget(&s, v(), p(), 5, 0x80u);
  EXPECT_EQ(s.target_set, 1);
  EXPECT_EQ(s.direct, 1);
  EXPECT_TRUE(s.flags & SITUATION_FLAG_DRIVE_CHOSEN);
  EXPECT_GT(s.target_point[2], p()->physics->position[2] + 91.44f);
  EXPECT_LE(s.target_point[2], kBasket - 137.16f + 0.01f);
}

TEST_F(MOVE_TARGET_TEST, AnAttackWhoseExtensionLeavesTheCourtBecomesAMove) {
  Put(v(), -600.0f, 100.0f);
  struct CASE {
    float px, tx;
    int32_t expected;
  };
  const CASE cases[] = {
      {550.0f, 760.0f, 1},   // 259.08 cm beyond lies past the sideline
      {-300.0f, 0.0f, 2},    // inside the court: still an attack
  };
  for (const CASE& c : cases) {
    Put(p(), c.px, 100.0f);
    PassTo(c.tx, 100.0f);
    MOVE_DECISION s{};
    TeamAI_ChooseMoveTarget(&s, v(), p(), 1, 0u);
    ASSERT_EQ(s.target_set, 1) << c.px;
    EXPECT_EQ(s.approach, c.expected) << c.px;
  }
}

TEST_F(MOVE_TARGET_TEST, StopConditionsAndThePrediction) {
  Put(p(), 0.0f, kBasket - 600.0f);
  Put(v(), -500.0f, 0.0f);
  MOVE_DECISION s{};
  TeamAI_ChooseMoveTarget(&s, v(), p(), 5, 0x80u | 0x8u);
  EXPECT_EQ(s.target_set, 0) << "situation bits 0x38 stop the decision";
  s = MOVE_DECISION{};
  s.flags2 = SITUATION_FLAG2_DENIED;
  TeamAI_ChooseMoveTarget(&s, v(), p(), 5, 0x80u);
  EXPECT_EQ(s.target_set, 0) << "a denied player wants no target";
  // A standing player with nothing to run to predicts his own spot.
  float predicted[4];
  TeamAI_PredictMoveTarget(predicted, v(), p());
  EXPECT_FLOAT_EQ(predicted[0], p()->physics->position[0]);
  EXPECT_FLOAT_EQ(predicted[2], p()->physics->position[2]);
}

TEST_F(MOVE_TARGET_TEST, RunningAndHeadingTests) {
  Put(p(), 0.0f, kBasket - 600.0f);
  p()->physics->facing = 0;
  Move(p(), 0.0f, 300.0f);
  EXPECT_EQ(TeamAI_IsHeadingToBasket(p()), 1);
  EXPECT_EQ(TeamAI_IsRunningAtBasket(p()), 1);
  Move(p(), 0.0f, 150.0f);
  EXPECT_EQ(TeamAI_IsRunningAtBasket(p()), 0) << "slower than 210 cm/s";
  Move(p(), 0.0f, -300.0f);
  EXPECT_EQ(TeamAI_IsHeadingToBasket(p()), 0);
  Put(p(), 0.0f, kBasket - 200.0f);
  Move(p(), 0.0f, 300.0f);
  EXPECT_EQ(TeamAI_IsHeadingToBasket(p()), 0) << "closer than 274.32 cm";
  // No fast-break lane without the permission to run one.
  Put(p(), 0.0f, -100.0f);
  Put(v(), 0.0f, -900.0f);
  EXPECT_EQ(TeamAI_FindFastBreakLane(p(), v()), 0);
}

}  // namespace move_target_test
