#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "tests/support/match_fixture.h"

namespace free_throw_setup_test {

// A trip to the line in a match frame: the free-throw state hands the
// shooter the ball on his spot, and the shooter is prepared there: the
// trip's attempt record names him, he faces the basket his team attacks
// and is the shooter of his ball.
class FREE_THROW_SETUP : public match_fixture::GAME_START_TEST {};

TEST_F(FREE_THROW_SETUP, TheShooterIsPreparedWhenTheBallIsHandedToHimAtTheLine) {
  StartLiveGame(3);
  GAME_ACTOR* shooter = Slot(Home(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  award = {shooter, 1, 2, 2, 0};
  Rules_GetState()->free_throw_kind = 1;
  *Ball_GetFreeThrowAttempt() = BALL_FREE_THROW_ATTEMPT{};
  ball->shooter = nullptr;
  GameType_SetState(14);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(ball->holder, shooter) << "handed the ball at the line";
  EXPECT_EQ(Ball_GetFreeThrowAttempt()->shooter, shooter);
  EXPECT_EQ(ball->shooter, shooter);
  const int32_t toward = Actor_GetAttackDirection(shooter->team) > 0 ? 0 : 0x8000;
  EXPECT_EQ(static_cast<uint16_t>(shooter->anim_state->facing_target), toward) << "facing his basket from the line";
}

}  // namespace free_throw_setup_test
