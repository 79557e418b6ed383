// The offence's rebound pursuit: where it runs, the hold-back in a crowd
// and its end.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/defence/rebound_pursuit.h"
#include "gameplay/behavior/defence/stick_assist.h"
#include "tests/support/match_fixture.h"

namespace rebound_pursuit_test {

using match_fixture::MATCH_TEST;

class PURSUIT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameTimer_SetRootSeconds(10.0f);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, -3000.0f - 40.0f * static_cast<float>(i), 400.0f);
    p = Slot(Home(), 2);
    Place(p, 0.0f, 700.0f);
    Behavior_ClearStack(p);
    entry = Behavior_PushRunMove114Lane(p, 0, 0, 1);
    ASSERT_NE(entry, nullptr);
    ball = Ball_GetCurrentBall();
    ball->state = 4;
    ball->state_time = 9.5f;
    ball->landing_time = 0.0f;  // no landing point kept: the query predicts the ball
    p->behavior_stack->rebound_delay = 100.0f;
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  int32_t Run() { return Behavior_UpdateReboundPursuit(p, entry->params); }
  int32_t HeadingTo(float x, float z) const {
    return static_cast<int32_t>(std::lround(std::atan2(x - p->physics->position[0], z - p->physics->position[2]) *
                                            65536.0 / (2.0 * M_PI))) & 0xFFFF;
  }
  GAME_ACTOR* p = nullptr;
  BEHAVIOR_ENTRY* entry = nullptr;
  GAME_BALL* ball = nullptr;
};

TEST_F(PURSUIT_TEST, ALowBallIsChasedHalfASecondAheadAndAHighOneOnlyOnceHeMayGo) {
  // Low: the ball's point half a second ahead.
  ball->position[0] = 300.0f;
  ball->position[1] = 100.0f;
  ball->position[2] = 700.0f;
  ball->velocity[0] = 200.0f;
  EXPECT_EQ(Run(), 0);
  EXPECT_NEAR(p->controller->stick_angle, HeadingTo(400.0f, 700.0f), 40);
  // High, the chase delay not passed: his stand-off point toward the basket.
  ball->position[1] = 300.0f;
  ball->velocity[0] = 0.0f;
  ball->position[0] = -300.0f;
  Behavior_SetWord(entry->params, BEHAVIOR_PURSUIT_GOING, 0);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Behavior_GetWord(entry->params, BEHAVIOR_PURSUIT_GOING), 0);
  EXPECT_EQ(Behavior_GetChaseTarget(p), 0);
  EXPECT_NEAR(p->controller->stick_angle, 0, 40) << "up the court at the basket";
  // The delay passed: he goes, to the landing point.
  p->behavior_stack->rebound_delay = 0.1f;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Behavior_GetWord(entry->params, BEHAVIOR_PURSUIT_GOING), 1);
  EXPECT_NE(Behavior_GetChaseTarget(p), 0);
  EXPECT_NEAR(p->controller->stick_angle, HeadingTo(-300.0f, 700.0f), 40);
}

TEST_F(PURSUIT_TEST, InACrowdBehindTheMostMarkedPlayerHeHoldsBackHalfASecond) {
  GAME_ACTOR* other = Slot(Away(), 2);
  Place(other, 0.0f, 900.0f);  // nearer the basket at +z
  const PLAYER_ACTOR* o = Actor_AsPlayer(other);
  COLLISION_BODY body{};
  COLLISION_BODY* saved = p->body;
  p->body = &body;
  for (BODY_HISTORY_ENTRY& e : body.history) e.word = 1u << o->pool_index;
  ball->position[0] = 300.0f;
  ball->position[1] = 100.0f;
  ball->position[2] = 700.0f;
  Run();
  EXPECT_FLOAT_EQ(p->controller->stick_magnitude, 0.0f);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, BEHAVIOR_PURSUIT_HOLD_BACK), 10.5f);
  // The crowd clears; after the half second he runs again.
  for (BODY_HISTORY_ENTRY& e : body.history) e.word = 0;
  GameTimer_SetRootSeconds(10.4f);
  Run();
  EXPECT_FLOAT_EQ(p->controller->stick_magnitude, 0.0f);
  GameTimer_SetRootSeconds(10.51f);
  Run();
  EXPECT_GT(p->controller->stick_magnitude, 0.0f);
  p->body = saved;
}

TEST_F(PURSUIT_TEST, ItEndsOnceTheShotIsOverOrHeHoldsTheBall) {
  ball->state = 7;
  EXPECT_EQ(Run(), BEHAVIOR_POP);
  ball->state = 3;
  EXPECT_EQ(Run(), 0);
  Ball_SetHolder(ball, p);
  EXPECT_EQ(Run(), BEHAVIOR_POP);
}

}  // namespace rebound_pursuit_test
