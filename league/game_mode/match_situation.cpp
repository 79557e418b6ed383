#include "league/game_mode/match_situation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/point_table.h"
#include "league/game_mode/brackets.h"
#include "league/game_mode/game_settings.h"
#include "league/game_mode/league_header.h"
#include "league/game_mode/league_queries.h"
#include "league/game_mode/league_state.h"
#include "league/game_mode/match_link.h"
#include "league/game_mode/news_items.h"
#include "league/records/team_data.h"
#include "league/schedule/schedule.h"

// The tracker kinds of the goals: kinds 4, 11 and 16 are pairs, 20 the
// difference of the pairs 20 and 21, 12 statistic 13 up to 799 and 15 the
// engine's percentage 110.
const GAMEMODE_GOAL_KIND GAMEMODE_GOAL_KIND_TABLE[GAMEMODE_GOAL_KINDS] = {
    {GAMEMODE_GOAL_ONE, 0, 0},      {GAMEMODE_GOAL_ONE, 1, 0},
    {GAMEMODE_GOAL_ONE, 2, 0},      {GAMEMODE_GOAL_ONE, 3, 0},
    {GAMEMODE_GOAL_PAIR, 4, 0},     {GAMEMODE_GOAL_ONE, 5, 0},
    {GAMEMODE_GOAL_ONE, 6, 0},      {GAMEMODE_GOAL_ONE, 7, 0},
    {GAMEMODE_GOAL_ONE, 8, 0},      {GAMEMODE_GOAL_ONE, 9, 0},
    {GAMEMODE_GOAL_ONE, 10, 0},     {GAMEMODE_GOAL_PAIR, 11, 0},
    {GAMEMODE_GOAL_LIMITED, 13, 799}, {GAMEMODE_GOAL_ONE, 13, 0},
    {GAMEMODE_GOAL_ONE, 14, 0},     {GAMEMODE_GOAL_PERCENTAGE, 110, 0},
    {GAMEMODE_GOAL_PAIR, 16, 0},    {GAMEMODE_GOAL_ONE, 17, 0},
    {GAMEMODE_GOAL_ONE, 18, 0},     {GAMEMODE_GOAL_ONE, 19, 0},
    {GAMEMODE_GOAL_PAIR_DIFFERENCE, 20, 21},
};

const float GAMEMODE_GOAL_FRACTIONS[GAMEMODE_GOAL_THRESHOLDS] = {0.3f, 0.4375f, 0.575f, 0.7125f, 0.85f};

namespace match_situation_local {

GAMEMODE_SITUATION_SERVICES services = {};
int32_t news_sweep_cursor = -1;

struct GOAL_TABLE {
  const GAMEMODE_GOAL_TABLE_ROW* rows;
  int32_t count;
};
GOAL_TABLE goal_tables[2] = {};

constexpr int32_t kTournament = 1;
constexpr int32_t kFinalRound = 0, kConferenceFinalRound = 1;

int32_t Word() { return GameMode_GetMatchSituation(); }
int32_t Simulating() { return GameMode_IsFranchiseSimulationMode(); }
const SCHEDULE_GAME* Current() { return RosterData_GetCurrentScheduledGame(); }
int32_t IsPlayoffGame(const SCHEDULE_GAME* game) { return game && RosterData_GetGameKind(game) == 3; }
int32_t TournamentRunning() {
  return GameMode_GetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_TOURNAMENT);
}
int32_t NextGameHasDate() { return RosterData_GetGameDate(RosterData_GetNextUnplayedGame()) != 0; }

// A tournament game from the league: the bracket-1 playoff game of a
// running tournament.
int32_t IsTournamentGame() {
  const SCHEDULE_GAME* game = Current();
  return !Simulating() && TournamentRunning() && IsPlayoffGame(game) && GameMode_GetBracketOfGame(game) == kTournament;
}

int32_t RoundHalfAway(float v) { return static_cast<int32_t>(std::lround(v)); }

float TrackerPair(int32_t row, const PLAYERDATA* player, int32_t kind) {
  float value = 0.0f, count = 0.0f;
  if (!services.get_tracked_player_stat || !services.get_tracked_player_stat(row, player, kind, &value, &count))
    return 0.0f;
  return count > 0.0f ? value / count : 0.0f;
}
float TrackerValue(int32_t row, const PLAYERDATA* player, int32_t kind) {
  float value = 0.0f, count = 0.0f;
  if (!services.get_tracked_player_stat || !services.get_tracked_player_stat(row, player, kind, &value, &count))
    return 0.0f;
  return value;
}

// The row of the goal at the position, or null; a row with a missing
// value counts as none.
const GAMEMODE_GOAL_TABLE_ROW* GoalRow(int32_t table, int32_t goal, int32_t position) {
  const GOAL_TABLE& t = goal_tables[table ? 1 : 0];
  for (int32_t i = 0; i < t.count; ++i) {
    const GAMEMODE_GOAL_TABLE_ROW& row = t.rows[i];
    if (row.goal != goal || row.position != position) continue;
    for (float v : row.thresholds)
      if (v == -1.0f) return nullptr;
    return &row;
  }
  return nullptr;
}

float EvalRow(const GAMEMODE_GOAL_TABLE_ROW* row, float fraction) {
  float points[2 * GAMEMODE_GOAL_THRESHOLDS];
  for (int32_t i = 0; i < GAMEMODE_GOAL_THRESHOLDS; ++i) {
    points[2 * i] = GAMEMODE_GOAL_FRACTIONS[i];
    points[2 * i + 1] = row->thresholds[i];
  }
  return Util_EvalPointTable(points, GAMEMODE_GOAL_THRESHOLDS, std::clamp(fraction, 0.3f, 0.85f));
}

}  // namespace match_situation_local

namespace MSL = match_situation_local;

void GameMode_SetSituationServices(const GAMEMODE_SITUATION_SERVICES* services) {
  MSL::services = services ? *services : GAMEMODE_SITUATION_SERVICES{};
}

// ------------------------------------------------------------ match situation

void GameMode_ChooseMatchSituation() {
  int32_t situation = GAMEMODE_SITUATION_NONE;
  if (GameMode_IsSituation2()) situation = GAMEMODE_SITUATION_TOURNAMENT_FINAL;
  else if (GameMode_CheckLeagueState()) situation = GAMEMODE_SITUATION_LEAGUE_FINAL;
  else if (GameMode_IsSituation1()) situation = GAMEMODE_SITUATION_TOURNAMENT;
  else if (GameMode_IsSituation4()) situation = GAMEMODE_SITUATION_CONFERENCE_FINAL;
  else if (GameMode_IsSituation3()) situation = GAMEMODE_SITUATION_PLAYOFFS;
  GameMode_SetMatchSituation(situation);
}

int32_t GameMode_IsSituation2() {
  const int32_t w = MSL::Word();
  if (w) return w == GAMEMODE_SITUATION_TOURNAMENT_FINAL;
  return MSL::IsTournamentGame() && GameMode_GetRoundOfGame(MSL::Current()) == MSL::kFinalRound;
}

int32_t GameMode_CheckLeagueState() {
  const int32_t w = MSL::Word();
  if (w) return w == GAMEMODE_SITUATION_LEAGUE_FINAL;
  const SCHEDULE_GAME* game = MSL::Current();
  return GameMode_IsPlayoffs() && !MSL::Simulating() && game && GameMode_GetBracketOfGame(game) == 0 &&
                 GameMode_GetRoundOfGame(game) == MSL::kFinalRound
             ? 1
             : 0;
}

int32_t GameMode_IsSituation1() {
  const int32_t w = MSL::Word();
  if (w) return w == GAMEMODE_SITUATION_TOURNAMENT || w == GAMEMODE_SITUATION_TOURNAMENT_FINAL;
  return MSL::IsTournamentGame();
}

int32_t GameMode_IsSituation4() {
  const int32_t w = MSL::Word();
  if (w == GAMEMODE_SITUATION_CONFERENCE_FINAL) return 1;
  if (w >= GAMEMODE_SITUATION_TOURNAMENT && w <= GAMEMODE_SITUATION_PLAYOFFS) return 0;
  return (GameMode_IsSituation3() || GameMode_IsSituation1()) &&
                 GameMode_GetRoundOfGame(MSL::Current()) == MSL::kConferenceFinalRound
             ? 1
             : 0;
}

int32_t GameMode_IsSituation3() {
  const int32_t w = MSL::Word();
  if (w == GAMEMODE_SITUATION_TOURNAMENT || w == GAMEMODE_SITUATION_TOURNAMENT_FINAL) return 0;
  if (w) return 1;
  return GameMode_IsPlayoffs() && !MSL::Simulating() && MSL::NextGameHasDate() && GameMode_HasBracketStarted(0) ? 1
                                                                                                               : 0;
}

int32_t GameMode_CanTeamClinchSeries(const TEAMDATA* team) {
  const int32_t w = MSL::Word();
  if (!team || w == GAMEMODE_SITUATION_TOURNAMENT || w == GAMEMODE_SITUATION_TOURNAMENT_FINAL) return 0;
  if (w == GAMEMODE_SITUATION_NONE &&
      (!GameMode_IsPlayoffs() || MSL::Simulating() || !MSL::NextGameHasDate() || !GameMode_HasBracketStarted(0)))
    return 0;
  const SCHEDULE_GAME* game = MSL::Current();
  const GAMEMODE_BRACKET_SERIES* series = GameMode_FindSeriesOfGame(game);
  if (!series) return 0;
  const TEAMDATA* winner = GameMode_GetSeriesWinner(series);
  if (winner) return winner == team;
  if (!GameMode_MatchIsActive() || !GameMode_MatchGetValueOrDefault()) return 0;
  // Team points of the running match; the away team leads on a tie.
  const int32_t home_points = GameMode_MatchGetTeamBoxPoints(0, GAMEMODE_BOX_TOTAL);
  const int32_t leading_side = home_points > GameMode_MatchGetTeamBoxPoints(1, GAMEMODE_BOX_TOTAL) ? 0 : 1;
  const TEAMDATA* leader = GameMode_MatchGetGameTeam(leading_side);
  // The in-match teams are copies: the roster team is known by its id.
  if (!leader || leader->team_id != team->team_id) return 0;
  int32_t wins;
  if (GameMode_GetSeriesTeamA(series) == team) wins = GameMode_GetSeriesTeamAWins(series);
  else if (GameMode_GetSeriesTeamB(series) == team) wins = GameMode_GetSeriesTeamBWins(series);
  else return 0;
  const int32_t this_game = RosterData_IsGamePlayed(game) ? 0 : 1;
  return wins + this_game >= GameMode_GetSeriesLength(series) / 2 + 1 ? 1 : 0;
}

// ------------------------------------------------------------ rating scales

// GameMode_HeightToRating is defined with the simulator's records
// (sim_records.cpp), its one caller; the same declaration stands here.
int32_t GameMode_ScaleTo99(float value) {
  return MSL::RoundHalfAway(std::clamp(value / 300.0f, 0.0f, 1.0f) * 99.0f);
}

// ------------------------------------------------------------ news

void GameMode_RestartNewsSweep() {
  MSL::news_sweep_cursor = -1;
  if (MSL::services.run_news_sweep) MSL::services.run_news_sweep(MSL::news_sweep_cursor);
}
int32_t GameMode_GetNewsSweepCursor() { return MSL::news_sweep_cursor; }

int32_t GameMode_IsNewsLayout8Or10(const LEAGUE_NEWS_ITEM* item) {
  const int32_t layout = GameMode_GetNewsLayout(item);
  return layout == 8 || layout == 10 ? 1 : 0;
}

// ------------------------------------------------------------ statistics and coach goals

float GameMode_GetPeriodPlayerStat(int32_t stat, int32_t period, const PLAYERDATA* player) {
  const int32_t scope = period < 1 ? 0 : period >= 5 ? 11 : period;
  const GAMEMODE_SITUATION_SERVICES& sv = MSL::services;
  if (GameMode_MatchIsSimulating())
    return sv.get_simulated_player_stat ? sv.get_simulated_player_stat(player, stat, scope) : 0.0f;
  return sv.get_career_stat ? sv.get_career_stat(stat, scope, player) : 0.0f;
}

float GameMode_GetGoalValue(int32_t goal_kind, const PLAYERDATA* match_player, int32_t final) {
  if (goal_kind < 0 || goal_kind >= GAMEMODE_GOAL_KINDS || !match_player) return 0.0f;
  const GAMEMODE_GOAL_KIND& kind = GAMEMODE_GOAL_KIND_TABLE[goal_kind];
  const int32_t row = final ? GAMEMODE_GOAL_ROW_FINAL : GAMEMODE_GOAL_ROW_RUNNING;
  switch (kind.shape) {
    case GAMEMODE_GOAL_ONE:
      return MSL::TrackerValue(row, match_player, kind.first);
    case GAMEMODE_GOAL_PAIR:
      return MSL::TrackerPair(row, match_player, kind.first);
    case GAMEMODE_GOAL_PAIR_DIFFERENCE:
      return MSL::TrackerPair(row, match_player, kind.first) - MSL::TrackerPair(row, match_player, kind.second);
    case GAMEMODE_GOAL_LIMITED:
      return std::min(MSL::TrackerValue(row, match_player, kind.first), static_cast<float>(kind.second));
    case GAMEMODE_GOAL_PERCENTAGE:
      return MSL::services.get_player_value ? MSL::services.get_player_value(match_player, kind.first, 0, 0) : 0.0f;
  }
  return 0.0f;
}

void GameMode_SetGoalTable(int32_t table, const GAMEMODE_GOAL_TABLE_ROW* rows, int32_t count) {
  if (table < 0 || table > 1) return;
  MSL::goal_tables[table] = rows && count > 0 ? MSL::GOAL_TABLE{rows, count} : MSL::GOAL_TABLE{};
}

int32_t GameMode_HasGoalTableValues(int32_t goal, int32_t position, int32_t flag) {
  return MSL::GoalRow(flag, goal, position) ? 1 : 0;
}

int32_t GameMode_GetGoalTarget(int32_t goal, int32_t position, float fraction, float second_fraction, float value) {
  const GAMEMODE_GOAL_TABLE_ROW* first = MSL::GoalRow(0, goal, position);
  const GAMEMODE_GOAL_TABLE_ROW* second = MSL::GoalRow(1, goal, position);
  if (!first && !second) return 0;
  float target;
  if (first && second)
    target = MSL::EvalRow(first, fraction) * 0.666f + MSL::EvalRow(second, second_fraction) * 0.334f;
  else
    target = first ? MSL::EvalRow(first, fraction) : MSL::EvalRow(second, second_fraction);
  if ((first ? first : second)->time_dependent) {
    const float minutes = static_cast<float>(std::min(GameMode_GetQuarterMinutes(), 8));
    target = target * (minutes / 5.0f) * std::clamp(1.2f * value, 0.0f, 1.0f);
  }
  return MSL::RoundHalfAway(target);
}
