#include "league/season/stats_link.h"

namespace stats_link_local {
ROSTERDATA_STATS_SERVICES services = {};

float ContextValue(void (*set_context)(const void*), const void* line, int32_t kind, int32_t stat_id,
                   int32_t scope) {
  if (set_context) set_context(line);
  float v = 0.0f;
  if (kind == 0 && services.get_player_value) v = services.get_player_value(nullptr, stat_id, scope, 0);
  if (kind != 0 && services.get_team_value) v = services.get_team_value(nullptr, stat_id, scope, 0);
  if (set_context) set_context(nullptr);
  return v;
}
}  // namespace stats_link_local
namespace SLK = stats_link_local;

void RosterData_SetStatsServices(const ROSTERDATA_STATS_SERVICES* services) {
  SLK::services = services ? *services : ROSTERDATA_STATS_SERVICES{};
}

int32_t RosterData_StatsIsDerived(int32_t stat_id) {
  return SLK::services.is_derived ? SLK::services.is_derived(stat_id) : 0;
}

float RosterData_StatsTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope) {
  return SLK::services.get_team_value ? SLK::services.get_team_value(team, stat_id, scope, 0) : 0.0f;
}

float RosterData_StatsSeasonLineValue(const void* line, int32_t kind, int32_t stat_id) {
  return SLK::ContextValue(kind == 0 ? SLK::services.set_season_player_context : SLK::services.set_season_team_context,
                           line, kind, stat_id, 16);
}

float RosterData_StatsSplitLineValue(const void* line, int32_t kind, int32_t stat_id) {
  return SLK::ContextValue(kind == 0 ? SLK::services.set_split_player_context : SLK::services.set_split_team_context,
                           line, kind, stat_id, 17);
}
