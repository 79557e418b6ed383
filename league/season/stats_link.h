// The statistics engine as the season lines and splits need it. Derived
// ids and values come through the schedule's handed-down services
// (SCHEDULE_SERVICES); the context records of scope 16 (season lines) and
// 17 (split lines) are set through the setters below, which the shell
// hands down too. Without them no id is derived, every value is 0 and no
// context is set. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;

struct SEASON_STATS_CONTEXTS {
  void (*set_season_player_context)(const void* line);
  void (*set_season_team_context)(const void* line);
  void (*set_split_player_context)(const void* line);
  void (*set_split_team_context)(const void* line);
};
// Copies the table; null restores the empty world.
void RosterData_SetSeasonStatsContexts(const SEASON_STATS_CONTEXTS* contexts);
const SEASON_STATS_CONTEXTS& RosterData_GetSeasonStatsContexts();

int32_t RosterData_StatsIsDerived(int32_t stat_id);
float RosterData_StatsTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope);
// The value of a derived id with line as the scope's context record (set
// for the read and cleared after it): season lines in scope 16, split
// lines in scope 17; kind 0 a player line, 1 a team line.
float RosterData_StatsSeasonLineValue(const void* line, int32_t kind, int32_t stat_id);
float RosterData_StatsSplitLineValue(const void* line, int32_t kind, int32_t stat_id);
