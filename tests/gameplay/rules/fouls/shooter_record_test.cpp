// The shooter record: the three-point flag only under rule bit 22 beyond
// the arc, the counting flag by the game state, and the rules' words.
#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/shooter_record.h"
#include "tests/support/match_fixture.h"

namespace shooter_record_test {

using match_fixture::MATCH_TEST;

class SHOOTER_RECORD : public MATCH_TEST {};

TEST_F(SHOOTER_RECORD, ThreeOnlyUnderRuleBit22BeyondTheArcAndCountingByTheState) {
  Start();
  GAME_ACTOR* shooter = Slot(Home(), 1);
  const float d = static_cast<float>(Actor_GetAttackDirection(shooter->team));
  GAME_BALL* ball = Ball_GetCurrentBall();
  RULES_STATE* r = Rules_GetState();
  GameType_SetState(GAME_STATE_LIVE);
  r->game_clock.value = 30.0f;
  r->offence = Home();
  r->defence = Away();
  struct CASE {
    int32_t rule22;
    float depth;  // from the basket
    bool three;
  };
  for (const CASE& c : {CASE{0, 800.0f, false}, CASE{1, 800.0f, true}, CASE{1, 500.0f, false}}) {
    GameType_SetRuleWord(0, c.rule22 ? 1u << 22 : 0u);
    Stand(shooter, 0.0f, d * (1274.445f - c.depth));
    ball->flags = c.three ? 0u : 0x400u;  // start from the other answer
    r->free_throw_in_flight = 1;
    Rules_GetScoringState()->scoring_play_ended = 1;
    Ball_SetShooter(shooter, ball);
    EXPECT_EQ((ball->flags & 0x400u) != 0, c.three) << c.rule22 << " " << c.depth;
    EXPECT_NE(ball->flags & RULES_BALL_SHOT_COUNTS, 0u) << "live play with time left counts";
    EXPECT_EQ(ball->shooter, shooter);
    EXPECT_EQ(r->free_throw_in_flight, 0);
    EXPECT_EQ(Rules_GetScoringState()->scoring_play_ended, 0);
    EXPECT_EQ(Rules_GetScoringState()->last_deflector, shooter);
  }
  // With the clock out the shot no longer counts; a null ball is nothing.
  r->game_clock.value = 0.0f;
  Ball_SetShooter(shooter, ball);
  EXPECT_EQ(ball->flags & RULES_BALL_SHOT_COUNTS, 0u);
  Ball_SetShooter(shooter, nullptr);
  GameType_SetRuleWord(0, 0u);
}

}  // namespace shooter_record_test
