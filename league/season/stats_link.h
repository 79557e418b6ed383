// The statistics engine as the season block needs it: derived stat ids,
// player and team values by scope and the context records that scopes 16
// (season lines) and 17 (split lines) read. The engine lies above the
// league, so the shell hands its functions down at start-up; without them
// no id is derived and every value is 0. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

struct ROSTERDATA_STATS_SERVICES {
  int32_t (*is_derived)(int32_t stat_id);
  float (*get_player_value)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
  float (*get_team_value)(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);
  void (*set_season_player_context)(const void* line);
  void (*set_season_team_context)(const void* line);
  void (*set_split_player_context)(const void* line);
  void (*set_split_team_context)(const void* line);
};
// Copies the table; null restores the empty world.
void RosterData_SetStatsServices(const ROSTERDATA_STATS_SERVICES* services);

int32_t RosterData_StatsIsDerived(int32_t stat_id);
float RosterData_StatsTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope);
// The value of a derived id with line as the scope's context record (set
// for the read and cleared after it): season lines in scope 16, split
// lines in scope 17; kind 0 a player line, 1 a team line.
float RosterData_StatsSeasonLineValue(const void* line, int32_t kind, int32_t stat_id);
float RosterData_StatsSplitLineValue(const void* line, int32_t kind, int32_t stat_id);
