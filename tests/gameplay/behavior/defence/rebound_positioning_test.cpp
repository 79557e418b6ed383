// The defence's rebound positioning: the box-out drop and the distance
// rule it falls back on.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/match_fixture.h"

namespace rebound_positioning_test {

using match_fixture::MATCH_TEST;

class REBOUND_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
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
    ball->landing_time = 0.0f;  // no landing point kept: the query predicts the ball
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

TEST_F(REBOUND_TEST, TheDrillTwinChasesALooseBallAndStopsShortOfASlowFallingOne) {
  GAME_ACTOR* a = Slot(Away(), 2);
  Behavior_ClearStack(a);
  BEHAVIOR_ENTRY* e = Behavior_Push(a, &BEHAVIOR_DRILL_REBOUND);
  ball->state = 7;
  EXPECT_EQ(Behavior_UpdateDrillRebound(a, e->params), BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_CHASE_LOOSE_BALL);
  Behavior_PopOne(a);
  // Outside live play he stands.
  ball->state = 4;
  a->controller->stick_magnitude = 0.7f;
  EXPECT_EQ(Behavior_UpdateDrillRebound(a, e->params), BEHAVIOR_STAY);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.0f);
  // In live play a slow falling ball 300 away: he runs to 45.72 short of it.
  GameType_SetState(GAME_STATE_LIVE);
  ball->position[0] = a->physics->position[0] + 300.0f;
  ball->position[1] = 200.0f;
  ball->position[2] = a->physics->position[2];
  ball->velocity[0] = ball->velocity[1] = ball->velocity[2] = 0.0f;
  EXPECT_EQ(Behavior_UpdateDrillRebound(a, e->params), BEHAVIOR_STAY);
  EXPECT_EQ(Behavior_GetWord(e->params, BEHAVIOR_REBOUND_COMING_DOWN), 1);
  EXPECT_NEAR(Behavior_GetWordFloat(e->params, BEHAVIOR_REBOUND_DISTANCE), 300.0f, 1e-3f);
  EXPECT_NEAR(static_cast<int16_t>(a->controller->stick_angle - 0x4000), 0, 300);
  EXPECT_GT(a->controller->stick_magnitude, 0.0f);
  // Within 45.72 of it he stays.
  Place(a, ball->position[0] - 40.0f, ball->position[2]);
  Behavior_UpdateDrillRebound(a, e->params);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.0f);
}

// Coming down, a rebounder who goes for the ball runs to the landing point
// the ball keeps (off the rim, away from under the ball); once that point
// is due he follows the ball itself.
TEST_F(REBOUND_TEST, GoingForTheBallHeRunsToTheKeptLandingPoint) {
  ASSERT_NE(entry, nullptr);
  Place(d, 0.0f, 1000.0f);
  for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p))
    if (p != d) Place(p, p->physics->position[0], 400.0f);  // his team-mates far from the ball
  ball->state = 4;
  ball->position[0] = 0.0f, ball->position[1] = 250.0f, ball->position[2] = 1250.0f;
  ball->velocity[0] = 150.0f, ball->velocity[1] = -200.0f, ball->velocity[2] = -50.0f;
  ball->landing_point[0] = 250.0f, ball->landing_point[1] = 0.0f, ball->landing_point[2] = 1000.0f;
  ball->landing_time = GameTimer_GetRootSeconds() + 0.5f;
  Behavior_SetReboundPhaseFlag(1);
  GameType_SetState(GAME_STATE_LIVE);
  Behavior_UpdateRebound(d, entry->params);
  ASSERT_EQ(Behavior_GetWord(entry->params, BEHAVIOR_REBOUND_GOING), 1) << "the ball comes down";
  EXPECT_NEAR(static_cast<int16_t>(d->controller->stick_angle - 0x4000), 0, 400) << "toward +x, the kept point";
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 1.0f);
  // Due within 1/15 s: the ball's own place 1/15 s on, ahead along +z.
  ball->landing_time = GameTimer_GetRootSeconds() + 0.01f;
  Behavior_UpdateRebound(d, entry->params);
  EXPECT_LT(std::abs(static_cast<int16_t>(d->controller->stick_angle)), 0x1000) << "toward the ball";
}

}  // namespace rebound_positioning_test
