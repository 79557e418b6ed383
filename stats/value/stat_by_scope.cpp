#include "stats/value/stat_by_scope.h"

#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/player_stats.h"
#include "league/roster/team_stats.h"
#include "league/schedule/schedule.h"
#include "stats/value/stat_live.h"
#include "stats/value/stat_value.h"

namespace stat_by_scope_local {

constexpr int32_t kHistoricPlayoffColumn = 15;  // the flag word after the season year

constexpr std::array<STAT_SEASON_FIELD, STATS_SEASON_FIELD_ROWS> BuildFields() {
  std::array<STAT_SEASON_FIELD, STATS_SEASON_FIELD_ROWS> t{};
  for (auto& row : t) row = {STATS_NO_PLAYER_FIELD, STATS_NO_TEAM_FIELD};
  constexpr int8_t kRows[][3] = {{0, 0, 0},    {1, 8, 9},    {2, 9, 10},   {3, 4, 5},    {4, 5, 6},    {5, 33, 20},
                                 {6, 33, 21},  {7, 6, 7},    {8, 7, 8},    {13, 10, 11}, {14, 11, 12}, {15, 12, 13},
                                 {16, 13, 16}, {17, 14, 18}, {18, 15, 17}, {19, 16, 14}, {20, 33, 15}, {55, 17, 2},
                                 {70, 0, 22},  {71, 1, 23},  {72, 2, 19},  {73, 3, 23},  {74, 33, 0},  {75, 33, 1},
                                 {76, 33, 3},  {81, 19, 23}, {97, 18, 23}};
  for (const auto& r : kRows) t[static_cast<size_t>(r[0])] = {r[1], r[2]};
  for (int8_t id = 82; id <= 90; ++id) t[static_cast<size_t>(id)] = {static_cast<int8_t>(id - 58), STATS_NO_TEAM_FIELD};
  return t;
}

// Seasons back of a season scope, -1 for any other scope.
int32_t SeasonsBack(int32_t scope) {
  if (scope == 19 || scope == 20 || scope == 23) return 0;
  if (scope == 21) return 1;
  return -1;
}

}  // namespace stat_by_scope_local

const std::array<STAT_SEASON_FIELD, STATS_SEASON_FIELD_ROWS> STAT_SEASON_FIELD_TABLE = stat_by_scope_local::BuildFields();

namespace stat_by_scope_local {
int32_t PlayerField(int32_t id) {
  return id >= 0 && id < STATS_SEASON_FIELD_ROWS ? STAT_SEASON_FIELD_TABLE[static_cast<size_t>(id)].player
                                                 : STATS_NO_PLAYER_FIELD;
}
int32_t TeamField(int32_t id) {
  return id >= 0 && id < STATS_SEASON_FIELD_ROWS ? STAT_SEASON_FIELD_TABLE[static_cast<size_t>(id)].team
                                                 : STATS_NO_TEAM_FIELD;
}

// The stored season value of the season scopes; 0 for the others.
float PlayerStored(const PLAYERDATA* player, int32_t stat_id, int32_t scope) {
  const int32_t back = SeasonsBack(scope);
  const int32_t field = PlayerField(stat_id);
  if (back < 0 || field == STATS_NO_PLAYER_FIELD) return 0.0f;
  return static_cast<float>(RosterData_GetPlayerSeasonStatAt(player, field, back));
}

float TeamStored(const TEAMDATA* team, int32_t stat_id, int32_t scope) {
  const int32_t field = TeamField(stat_id);
  if (field == STATS_NO_TEAM_FIELD) return 0.0f;
  if (scope == 19 || scope == 20 || scope == 23) return static_cast<float>(RosterData_GetTeamCurrentStat(team, field));
  if (scope != 21) return 0.0f;
  const int32_t value = RosterData_GetTeamSeasonStatAt(team, field, 1, 0);
  return value < 0 ? 0.0f : static_cast<float>(value);
}
}  // namespace stat_by_scope_local

float Stats_GetPlayerValueByScope(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t) {
  if (!player) return 0.0f;
  if (scope == 19 && Stats_IsLiveGameOffSeason()) scope = 20;
  if (scope >= 0 && scope <= 11) return Stats_GetLivePlayerValue(player, stat_id, scope);
  const float stored = stat_by_scope_local::PlayerStored(player, stat_id, scope);
  return scope == 19 ? stored + Stats_GetPlayerValue(player, stat_id, 0, 0) : stored;
}

float Stats_GetTeamValueByScope(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t) {
  if (!team) return 0.0f;
  if (scope == 19 && Stats_IsLiveGameOffSeason()) scope = 20;
  if (scope >= 0 && scope <= 11) return Stats_GetLiveTeamValue(team, stat_id, scope);
  const float stored = stat_by_scope_local::TeamStored(team, stat_id, scope);
  return scope == 19 ? stored + Stats_GetTeamValue(team, stat_id, 0, 0) : stored;
}

int32_t Stats_IsLiveGameOffSeason() {
  if (GameMode_IsPlayoffs()) return 1;
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  if (game && RosterData_IsGameKind3(game)) return 1;
  if (GameMode_GetPlayType() != HISTORIC_PLAY_TYPE) return 0;
  const HISTORIC_MATCHUP* matchup = GameMode_GetHistoricMatchup(GameMode_GetHistoricGameIndex());
  return matchup && matchup->columns[stat_by_scope_local::kHistoricPlayoffColumn] != 0 ? 1 : 0;
}
