// The defence's rebound positioning: the box-out drop and the distance
// rule it falls back on.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/defence_decisions.h"
#include "gameplay/behavior/defence_launchers.h"
#include "gameplay/behavior/rebound_positioning.h"
#include "tests/support/match_fixture.h"

namespace rebound_positioning_test {

using match_fixture::MATCH_TEST;

class REBOUND_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Behavior_ResetTransitionMarks();
    GameTimer_SetRootSeconds(20.0f);
    // The defenders under the attacked basket (+z), the attackers far out.
    int32_t i = 0;
    for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p), ++i)
      Place(p, -600.0f + 300.0f * static_cast<float>(i), 1000.0f);
    i = 0;
    for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p), ++i)
      Place(p, -400.0f + 200.0f * static_cast<float>(i), -300.0f);
    ball = Ball_GetCurrentBall();
    ball->holder = nullptr;
    ball->state = 3;
    ball->position[1] = 400.0f;
    ball->position[2] = 1200.0f;
    d = Slot(Away(), 1);
    entry = Behavior_PushRunMove114Predict(d);
    // The ball is not coming down before his reaction time.
    d->behavior_stack->rebound_delay = 100.0f;
  }
  void TearDown() override {
    Behavior_ResetTransitionMarks();
    Behavior_SetReboundPhaseFlag(0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* d = nullptr;
  BEHAVIOR_ENTRY* entry = nullptr;
  GAME_BALL* ball = nullptr;
};

TEST_F(REBOUND_TEST, ABoxOutTargetFarFromRebounderAndBasketIsDroppedForTheDistanceRule) {
  ASSERT_NE(entry, nullptr);
  const int32_t slot = Actor_GetCourtSlot(d);
  Behavior_AssignTransitionMarks();
  GAME_ACTOR* g = Behavior_GetTransitionMark(slot);
  ASSERT_NE(g, nullptr) << "the pick-ups gave him a man";
  EXPECT_EQ(Behavior_UpdateRebound(d, entry->params), BEHAVIOR_STAY);
  EXPECT_EQ(Behavior_GetTransitionMark(slot), nullptr) << "more than 304.8 away and 213.36 from the basket";
  EXPECT_NE(Behavior_GetReboundPhaseFlag(), 0) << "the shot is up";
  // Without a target he heads for the point at his drawn distance from the
  // basket on his side of it.
  const float w0 = Behavior_GetWordFloat(entry->params, BEHAVIOR_REBOUND_DISTANCE);
  const float* p = d->physics->position;
  const float dx = p[0], dz = p[2] - 1274.445f;
  const float len = std::hypot(dx, dz);
  const float ex = dx / len * w0, ez = 1274.445f + dz / len * w0;
  const int32_t want = static_cast<int32_t>(std::lround(std::atan2(ex - p[0], ez - p[2]) * 65536.0 / (2.0 * M_PI))) & 0xFFFF;
  if (std::hypot(ex - p[0], ez - p[2]) > 30.48f) {
    EXPECT_NEAR(static_cast<int16_t>(d->controller->stick_angle - want), 0, 64);
    EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 1.0f);
  }
  // Boxing out: button 0x10 while not going for the ball.
  EXPECT_NE(d->controller->buttons & 0x10u, 0u);
}

TEST_F(REBOUND_TEST, ANearTargetIsKeptAndBoxedOutInFrontOf) {
  ASSERT_NE(entry, nullptr);
  const int32_t slot = Actor_GetCourtSlot(d);
  Behavior_AssignTransitionMarks();
  GAME_ACTOR* g = Behavior_GetTransitionMark(slot);
  ASSERT_NE(g, nullptr);
  Place(g, d->physics->position[0], d->physics->position[2] - 150.0f);
  Behavior_UpdateRebound(d, entry->params);
  EXPECT_EQ(Behavior_GetTransitionMark(slot), g);
}

}  // namespace rebound_positioning_test
