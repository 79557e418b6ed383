// Whether a shot counts by game state and clock, and the team fouls a foul
// adds around the last two minutes.
#include <gtest/gtest.h>

#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/rule_tests.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/match_fixture.h"

namespace rule_tests_test {

using match_fixture::MATCH_TEST;

class RULE_TESTS : public MATCH_TEST {};

TEST_F(RULE_TESTS, ShotCountsByStateAndClock) {
  Start();
  GAME_ACTOR* shooter = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  RULES_STATE* r = Rules_GetState();
  r->restart_actor = shooter;
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t state;
    float clock;
    const GAME_ACTOR* who;
    bool counts;
  };
  for (const CASE& c : {CASE{GAMETYPE_STATE_LIVE, 0.0f, shooter, false}, CASE{GAMETYPE_STATE_LIVE, 0.1f, shooter, true},
                        CASE{16, 5.0f, shooter, true}, CASE{14, 5.0f, shooter, true}, CASE{14, 5.0f, other, false},
                        CASE{GAMETYPE_STATE_THROW_IN, 5.0f, shooter, false}}) {
    SCOPED_TRACE(c.state);
    GameType_SetState(c.state);
    r->game_clock.value = c.clock;
    ball->flags = c.counts ? 0u : RULES_BALL_SHOT_COUNTS;  // start from the other answer
    Rules_MarkShotCounts(c.who, ball);
    EXPECT_EQ((ball->flags & RULES_BALL_SHOT_COUNTS) != 0, c.counts) << c.clock;
  }
  EXPECT_EQ(r->free_throw_in_flight, 1);
}

TEST_F(RULE_TESTS, LateFoulsStartUnderTwoMinutes) {
  Start();
  GAME_ACTOR* fouler = Slot(Away(), 3);
  RULES_COURT_SIDE* side = Away()->court_side;
  ASSERT_NE(side, nullptr);
  struct CASE {
    float clock;
    int32_t counts, period_fouls, late_fouls;
  };
  for (const CASE& c : {CASE{119.9f, 1, 1, 1}, CASE{120.0f, 1, 1, 0}, CASE{30.0f, 0, 0, 0}}) {
    side->period_fouls = side->late_fouls = 0;
    Rules_GetState()->game_clock.value = c.clock;
    Rules_CountTeamFoul(fouler, c.counts);
    EXPECT_EQ(side->period_fouls, c.period_fouls) << c.clock;
    EXPECT_EQ(side->late_fouls, c.late_fouls) << c.clock;
  }
  EXPECT_EQ(Home()->court_side->period_fouls, 0);
}

}  // namespace rule_tests_test
