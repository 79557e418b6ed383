// A default match through the program's frame step with the shell's rules
// wiring: a change of possession starts the new offence's possession clock,
// a rotation sends the help defender at the ball once the ball defender is
// beaten, and the multi-actor matchup tables fill as the game is played.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_queries.h"
#include "gameplay/courteval/guard_spots.h"
#include "gameplay/courteval/help_coordinator.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/matchup_stats.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/box_recorders.h"
#include "gameplay/rules/match_clock.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/team_ai_frame.h"
#include "league/game_mode/settings/game_sliders.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/court_turn.h"

namespace rules_wiring_match_test {

using default_match::DEFAULT_MATCH;

class RULES_WIRING_MATCH : public match_fixture::GAME_START_TEST {};

bool Held(const TEAM_GAME_RECORD* team) {
  return (Rules_GetTeamStatsOf(team)->possession_timer.timerFlags & GAMETIMER_HELD) != 0;
}

// Every change of the offence in the first minutes: the new offence's
// possession clock runs from the change on, the new defence's is held, and
// the offence's gain of the ball is stamped with the change's time.
TEST_F(RULES_WIRING_MATCH, AChangeOfPossessionStartsTheNewOffencesPossessionClock) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(3);
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* offence = r->offence;
  int32_t changes = 0;
  for (int32_t f = 0; f < 4 * 60 * 60 && changes < 4; ++f) {
    DEFAULT_MATCH::Step();
    if (r->offence == offence || !r->offence || !r->defence) continue;
    offence = r->offence;
    ++changes;
    SCOPED_TRACE(changes);
    EXPECT_FALSE(Held(r->offence)) << "the new offence's clock runs";
    EXPECT_TRUE(Held(r->defence)) << "the new defence's clock is held";
    EXPECT_GT(Rules_GetTeamStatsOf(r->offence)->time_mark, 0.0f);
    EXPECT_EQ(Rules_GetTeamStatsOf(r->defence)->time_mark, 0.0f);
  }
  ASSERT_GE(changes, 2) << "the ball changes hands in the first minutes";
  // Time of possession adds up on both sides.
  EXPECT_GT(Rules_GetTeamStatsOf(Player_GetTeamGameRecord(0))->possession_timer.value, 0.0f);
  EXPECT_GT(Rules_GetTeamStatsOf(Player_GetTeamGameRecord(1))->possession_timer.value, 0.0f);
}

// A handler driving from the top of the key past his own defender, who
// trails him: once the help goes at the handler, the helper (not the
// beaten defender) runs the help-on-ball row and closes on the ball.
TEST_F(RULES_WIRING_MATCH, TheHelpDefenderRotatesToTheBallAfterABeatenDefender) {
  DEFAULT_MATCH match;
  StartLiveGame(5);
  court_turn::SendHomeTowardPlusZ();
  const float men[5][2] = {{0.0f, 800.0f}, {-500.0f, 800.0f}, {500.0f, 800.0f}, {-650.0f, 1150.0f}, {650.0f, 1150.0f}};
  for (int32_t s = 1; s <= 5; ++s) {
    Place(Slot(Home(), s), men[s - 1][0], men[s - 1][1]);
    Place(Slot(Away(), s), 0.8f * men[s - 1][0], men[s - 1][1] + 120.0f);
  }
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* beaten = Slot(Away(), 1);
  Place(beaten, 0.0f, 620.0f);  // behind the handler, away from the basket
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(CourtEval_GetControlState(Away()), CONTROL_STATE_MAN);
  const float saved = GameMode_GetSliderBlock()->values[51][1];
  GameMode_GetSliderBlock()->values[51][1] = 1.0f;
  const COURTEVAL_SPOT_SERVICES spots = *CourtEval_GetSpotServices();
  COURTEVAL_SPOT_SERVICES danger = spots;
  danger.CourtEval_GetBallHandlerThreat = [](GAME_ACTOR* p) { return p ? 0.9f : 0.0f; };
  CourtEval_SetSpotServices(&danger);
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  GAME_ACTOR* helper = nullptr;
  float start = 0.0f, closest = 0.0f;
  for (int32_t f = 0; f < 240; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    TeamAI_StepDefenceFrame(Away());
    if (Ball_GetCurrentBall()->holder != handler) break;
    if (!helper && c->primary_help && Behavior_IsTopMarkOpponentCurve(c->primary_help)) {
      helper = c->primary_help;
      start = closest = Player_GetDistanceTo(helper, handler);
    }
    if (helper) closest = std::fmin(closest, Player_GetDistanceTo(helper, handler));
  }
  CourtEval_SetSpotServices(&spots);
  GameMode_GetSliderBlock()->values[51][1] = saved;
  ASSERT_NE(helper, nullptr) << "a helper runs the help on the ball";
  EXPECT_NE(helper, beaten);
  EXPECT_LT(closest, start - 50.0f) << "the helper closes on the handler";
}

// Each side's table lists its in-match players from the game start; a few
// minutes of play credit the scorers' made field goals and points.
TEST_F(RULES_WIRING_MATCH, TheMatchupTableFillsDuringAGame) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t side = 0; side < 2; ++side) {
    const MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(side);
    ASSERT_GT(t->count, 4) << "side " << side;
    EXPECT_EQ(t->players[0], Actor_GetPlayerRow(Player_GetTeamGameRecord(side)->first_player));
  }
  for (int32_t f = 0; f < 5 * 60 * 60; ++f) DEFAULT_MATCH::Step();
  int32_t made = 0, points = 0;
  for (int32_t side = 0; side < 2; ++side) {
    const MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(side);
    for (int32_t i = 0; i < t->count; ++i) {
      made += t->own[i][10];
      points += t->own[i][35];
    }
  }
  ASSERT_GT(made, 0) << "made field goals are counted";
  EXPECT_GE(points, 2 * made) << "each counts two or three points";
  int32_t own = -1, opponent = -1;
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  EXPECT_EQ(MultiAnim_GetMatchupValues(0, Actor_GetPlayerRow(home->first_player), &own, &opponent, 1), 1);
}

}  // namespace rules_wiring_match_test
