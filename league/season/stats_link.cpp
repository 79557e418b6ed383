#include "league/season/stats_link.h"

#include "league/schedule/schedule.h"

namespace stats_link_local {
SEASON_STATS_CONTEXTS contexts = {};

float ContextValue(void (*set_context)(const void*), const void* line, int32_t kind, int32_t stat_id,
                   int32_t scope) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  if (set_context) set_context(line);
  float v = 0.0f;
  if (kind == 0 && s.get_player_value) v = s.get_player_value(nullptr, stat_id, scope, 0);
  if (kind != 0 && s.get_team_value) v = s.get_team_value(nullptr, stat_id, scope, 0);
  if (set_context) set_context(nullptr);
  return v;
}
}  // namespace stats_link_local
namespace SLK = stats_link_local;

void RosterData_SetSeasonStatsContexts(const SEASON_STATS_CONTEXTS* contexts) {
  SLK::contexts = contexts ? *contexts : SEASON_STATS_CONTEXTS{};
}
const SEASON_STATS_CONTEXTS& RosterData_GetSeasonStatsContexts() { return SLK::contexts; }

int32_t RosterData_StatsIsDerived(int32_t stat_id) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  return s.is_derived ? s.is_derived(stat_id) : 0;
}

float RosterData_StatsTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  return s.get_team_value ? s.get_team_value(team, stat_id, scope, 0) : 0.0f;
}

float RosterData_StatsSeasonLineValue(const void* line, int32_t kind, int32_t stat_id) {
  return SLK::ContextValue(kind == 0 ? SLK::contexts.set_season_player_context : SLK::contexts.set_season_team_context,
                           line, kind, stat_id, 16);
}

float RosterData_StatsSplitLineValue(const void* line, int32_t kind, int32_t stat_id) {
  return SLK::ContextValue(kind == 0 ? SLK::contexts.set_split_player_context : SLK::contexts.set_split_team_context,
                           line, kind, stat_id, 17);
}
