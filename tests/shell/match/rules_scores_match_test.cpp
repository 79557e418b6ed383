// The rules' scores as the program's other readers see them in a default
// match: the reactions' last field goal and tie test, the career's and the
// historic game's scores, a challenge's points, and the live simulation's
// finish writing the period and the clocks back.
#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/anim/courtside/reaction_anims.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/reaction_tags.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/team_ai_hooks.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/sim_records.h"
#include "shell/main/career/career_services.h"
#include "shell/main/league/sim_services.h"
#include "tests/shell/match/default_match.h"

namespace rules_scores_match_test {

using default_match::DEFAULT_MATCH;

class RULES_SCORES_MATCH : public match_fixture::GAME_START_TEST {};

int32_t Total() { return Rules_GetTeamOneScore() + Rules_GetTeamTwoScore(); }

// Played on to the first made field goal: its frame's points are the value
// the reactions read, the 0-0 tie is over, and the career and the historic
// game read the same two scores as the box lines.
TEST_F(RULES_SCORES_MATCH, TheFirstFieldGoalReachesTheReactionsAndTheLeague) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(2);
  const ANIM_REACTION_SERVICES& reactions = Anim_GetReactionServices();
  const REACTION_WORLD_SERVICES& world = GameType_GetReactionWorldServices();
  ASSERT_NE(reactions.Rules_GetLastFieldGoalValue, nullptr);
  ASSERT_NE(world.Rules_IsTieGame, nullptr);
  EXPECT_EQ(reactions.Rules_GetLastFieldGoalValue(), 0);
  EXPECT_EQ(world.Rules_IsTieGame(), 1);
  int32_t gained = 0, frames = 0;
  for (; frames < 60 * 60 * 8 && reactions.Rules_GetLastFieldGoalValue() == 0; ++frames) {
    const int32_t before = Total();
    DEFAULT_MATCH::Step();
    gained = Total() - before;
  }
  ASSERT_NE(reactions.Rules_GetLastFieldGoalValue(), 0) << "no field goal in " << frames << " frames";
  EXPECT_EQ(reactions.Rules_GetLastFieldGoalValue(), gained);
  EXPECT_TRUE(gained == 2 || gained == 3) << gained;
  EXPECT_EQ(world.Rules_IsTieGame(), Rules_GetTeamOneScore() == Rules_GetTeamTwoScore() ? 1 : 0);
  Main_InstallCareerServices();
  const CAREER_DATA_SERVICES& career = GameMode_GetCareerDataServices();
  const GAMEMODE_HISTORIC_SERVICES& historic = GameMode_GetHistoricServices();
  ASSERT_NE(historic.get_final_score, nullptr);
  ASSERT_NE(career.get_match_score, nullptr);
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t box = Player_GetBoxPoints(Player_GetTeamGameRecord(side)->box_score, 0);
    EXPECT_EQ(historic.get_final_score(side), box) << side;
    EXPECT_EQ(career.get_match_score(side), box) << side;
  }
  EXPECT_GT(historic.get_final_score(0) + historic.get_final_score(1), 0);
  EXPECT_EQ(historic.get_final_score(2), 0);
  GameMode_SetCareerDataServices(nullptr);
}

// A challenge's points move the team's scoreboard total, which never goes
// below 0.
TEST_F(RULES_SCORES_MATCH, AChallengesPointsMoveTheTeamTotalNotBelowZero) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(2);
  for (int32_t f = 0; f < 60; ++f) DEFAULT_MATCH::Step();
  const CHALLENGE_HOOK_SERVICES& hooks = GameType_GetChallengeHookServices();
  ASSERT_NE(hooks.Rules_AddTeamPoints, nullptr);
  const int32_t home = Rules_RebuildTeamSummary(1);
  const int32_t away = Rules_RebuildTeamSummary(0);
  hooks.Rules_AddTeamPoints(Player_GetTeamGameRecord(0), 5);
  EXPECT_EQ(Rules_RebuildTeamSummary(1), home + 5);
  EXPECT_EQ(Rules_RebuildTeamSummary(0), away);
  hooks.Rules_AddTeamPoints(Player_GetTeamGameRecord(1), -(away + 40));
  EXPECT_EQ(Rules_RebuildTeamSummary(0), 0);
}

// The live simulation's finish: the period after the simulated ones, the
// game clock at the simulated minutes and the shot clock at 24 s, both held
// so that the next frames leave them.
TEST_F(RULES_SCORES_MATCH, TheLiveSimulationsFinishSetsThePeriodAndHoldsTheClocks) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 60 * 20; ++f) DEFAULT_MATCH::Step();
  Main_InstallSimServices();
  const GAMEMODE_SIM_SERVICES& sim_services = GameMode_GetSimServices();
  ASSERT_NE(sim_services.get_offence_side, nullptr);
  EXPECT_EQ(sim_services.get_offence_side(), Rules_GetState()->offence == Player_GetTeamGameRecord(1) ? 1 : 0);
  SIM_STATE sim{};
  sim.periods = 3;
  sim.period_index = 2;
  sim.minutes_left = 5.0f;
  GameMode_FinishLiveSimulation(&sim);
  EXPECT_EQ(Rules_GetCurrentPeriod(), 4);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), 300.0f);
  EXPECT_FLOAT_EQ(Rules_GetShotClock(), 24.0f);
  GameMode_SetSimServices(nullptr);
}

// The matchup tallies count a made three's points (counter 35) at the
// rules' value of a three, whatever the game type makes it.
TEST_F(RULES_SCORES_MATCH, TheMatchupTalliesCountAThreeAtTheRulesValue) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(2);
  for (int32_t f = 0; f < 60; ++f) DEFAULT_MATCH::Step();
  GAME_ACTOR* shooter = Slot(Home(), 2);
  ASSERT_NE(shooter, nullptr);
  const MATCHUP_TABLE* table = MultiAnim_GetMatchupTable(0);
  ASSERT_NE(table, nullptr);
  int32_t row = -1;
  for (int32_t i = 0; i < table->count; ++i)
    if (table->players[i] == Actor_GetPlayerRow(shooter)) row = i;
  ASSERT_GE(row, 0);
  constexpr int32_t kPoints = 35;
  const int32_t before = table->own[row][kPoints];
  const int32_t three = Rules_GetThreePointValue();
  Rules_SetThreePointValue(4);
  MultiAnim_OnThreePointerMade(shooter);
  Rules_SetThreePointValue(three);
  EXPECT_EQ(table->own[row][kPoints] - before, 4);
}

// A held ball carried past the end line in live play is the rules' out of
// bounds: the whistle stops live play and the other team throws in.
TEST_F(RULES_SCORES_MATCH, AHeldBallPastTheEndLineIsOutOfBounds) {
  DEFAULT_MATCH match(2);
  GAME_ACTOR* holder = DEFAULT_MATCH::ToLiveHolder(2);
  ASSERT_NE(holder, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->holder, holder);
  ASSERT_EQ(ball->state, 1);
  TEAM_GAME_RECORD* own = holder->team;
  ball->position[2] = TEAMAI_COURT_HALF_LENGTH + 30.0f;
  TeamAI_CheckFreeBallBounds(ball, 0);
  EXPECT_NE(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_NE(Rules_GetState()->inbound_team, own);
  EXPECT_NE(Rules_GetState()->inbound_team, nullptr);
}

// The multi-actor pause may end a stoppage once the rules' restart is due:
// not before its end time, then on a settled court.
TEST_F(RULES_SCORES_MATCH, APauseMayEndOnceTheStoppagesRestartIsDue) {
  DEFAULT_MATCH match(2);
  ASSERT_NE(DEFAULT_MATCH::ToLiveHolder(2), nullptr);
  Rules_ClearPendingHook();
  ASSERT_EQ(Rules_ScheduleRestartIn(&Rules_IsRestartDue, [] {}, 1.0f), 1);
  ASSERT_EQ(Rules_IsCourtSettled(), 1);
  EXPECT_EQ(MultiAnim_ArePlayersSettled(), 1);
  EXPECT_EQ(MultiAnim_MayEndStoppage(), 0);
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 1.5f);
  EXPECT_EQ(MultiAnim_MayEndStoppage(), 1);
  Rules_ClearPendingHook();
}

// The game start clears the live counters of the player holding the ball,
// and only his.
TEST_F(RULES_SCORES_MATCH, TheGameStartClearsTheHoldersLiveCounters) {
  DEFAULT_MATCH match(2);
  GAME_ACTOR* holder = DEFAULT_MATCH::ToLiveHolder(2);
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->controller, nullptr);
  GAME_ACTOR* other = Slot(holder->team == Home() ? Away() : Home(), 1);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other->controller, nullptr);
  const int32_t holder_slot = holder->controller->user_slot, other_slot = other->controller->user_slot;
  holder->controller->user_slot = 0;
  other->controller->user_slot = 1;
  Rules_AddPlayerGameStat(holder, RULES_COUNTER_STEALS, 2);
  Rules_AddPlayerGameStat(other, RULES_COUNTER_STEALS, 3);
  ASSERT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_STEALS), 2);
  Rules_PrepareGameStart();
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_STEALS), 0);
  EXPECT_EQ(Rules_GetPlayerGameStat(1, RULES_COUNTER_STEALS), 3);
  holder->controller->user_slot = holder_slot;
  other->controller->user_slot = other_slot;
}

// A slap-away's sideline is the playable floor's: 871.728 cm off the
// centre line without a venue's floor marker.
TEST_F(RULES_SCORES_MATCH, TheSlapAwaysSidelineIsThePlayableFloors) {
  DEFAULT_MATCH match(2);
  const BALL_ACTION_SEAMS* seams = Ball_GetActionSeams();
  ASSERT_NE(seams->Rules_GetFloorHalfWidth, nullptr);
  EXPECT_FLOAT_EQ(seams->Rules_GetFloorHalfWidth(), 871.728f);
}

}  // namespace rules_scores_match_test
