#include "league/game_mode/season/match_situation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/point_table.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/season/news_items.h"
#include "league/records/teams/team_data.h"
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

namespace match_situation_local {

GAMEMODE_SITUATION_SERVICES services = {};
int32_t news_sweep_cursor = -1;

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

// The row's present bracket values as (level, value) points; 0 when the
// row has none.
int32_t RowPoints(int32_t table, int32_t kind, int32_t role, float* points) {
  int32_t n = 0;
  for (int32_t b = 0; b < COACH_GOAL_BRACKETS; ++b) {
    const int32_t v = GameMode_GetCoachGoalValue(table, kind, role, b);
    if (v == COACH_GOAL_NO_VALUE) continue;
    points[2 * n] = COACH_GOAL_BRACKET_LEVELS[b];
    points[2 * n + 1] = static_cast<float>(v);
    ++n;
  }
  return n;
}

}  // namespace match_situation_local

namespace MSL = match_situation_local;

void GameMode_SetSituationServices(const GAMEMODE_SITUATION_SERVICES* services) {
  MSL::services = services ? *services : GAMEMODE_SITUATION_SERVICES{};
}
const GAMEMODE_SITUATION_SERVICES& GameMode_GetSituationServices() { return MSL::services; }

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

int32_t GameMode_HasGoalTableValues(int32_t goal, int32_t role, int32_t table) {
  for (int32_t b = 0; b < COACH_GOAL_BRACKETS; ++b)
    if (GameMode_GetCoachGoalValue(table ? COACH_GOAL_LIMIT : COACH_GOAL_REACH, goal, role, b) == COACH_GOAL_NO_VALUE)
      return 0;
  return 1;
}

int32_t GameMode_GetGoalTarget(int32_t goal, int32_t role2, int32_t role, float time_share, float level,
                               float opponent_level, int32_t table) {
  table = table ? COACH_GOAL_LIMIT : COACH_GOAL_REACH;
  float first[2 * COACH_GOAL_BRACKETS], second[2 * COACH_GOAL_BRACKETS];
  const int32_t n1 = MSL::RowPoints(table, goal, role2, first);
  const int32_t n2 = MSL::RowPoints(table, goal, role, second);
  if (!n1 && !n2) return 0;
  const float at1 = std::clamp(level, 0.3f, 0.85f), at2 = std::clamp(opponent_level, 0.3f, 0.85f);
  float target;
  if (n1 && n2)
    target = Util_EvalPointTable(first, n1, at1) * 0.666f + Util_EvalPointTable(second, n2, at2) * 0.334f;
  else
    target = n1 ? Util_EvalPointTable(first, n1, at1) : Util_EvalPointTable(second, n2, at2);
  if (goal >= 0 && goal < COACH_GOAL_KINDS && COACH_GOAL_KIND_TABLE[goal].time_dependent) {
    const float minutes = static_cast<float>(std::min(GameMode_GetQuarterMinutes(), 8));
    target = target * (minutes / 5.0f) * std::clamp(1.2f * time_share, 0.0f, 1.0f);
  }
  return MSL::RoundHalfAway(target);
}
