#include "stats/engine/stats_engine.h"

#include "league/roster/team_stats.h"
#include "league/season/season_lines.h"

namespace stats_engine_local {
STATS_CONTEXT context = {};
}

int32_t Stats_IsDerived(int32_t stat_id) {
  return stat_id >= STATS_FIRST_DERIVED_ID && stat_id <= STATS_LAST_DERIVED_ID ? 1 : 0;
}

float Stats_GetTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t) {
  const int32_t kind = RosterData_GetTeamSeasonKindOfStat(stat_id);
  if (!team || kind < 0) return 0.0f;
  if (scope == 19 || scope == 23) return static_cast<float>(RosterData_GetTeamCurrentStat(team, kind));
  if (scope != 21) return 0.0f;
  const int32_t value = RosterData_GetTeamSeasonStatAt(team, kind, 1, 0);
  return value < 0 ? 0.0f : static_cast<float>(value);
}

void Stats_SetBoxScoreContext(const void* game, const void* line_store, const void* line) {
  stats_engine_local::context.box_game = game;
  stats_engine_local::context.box_line_store = line_store;
  stats_engine_local::context.box_line = line;
}
void Stats_SetSeasonPlayerContext(const void* line) { stats_engine_local::context.season_player = line; }
void Stats_SetSeasonTeamContext(const void* line) { stats_engine_local::context.season_team = line; }
void Stats_SetSplitPlayerContext(const void* line) { stats_engine_local::context.split_player = line; }
void Stats_SetSplitTeamContext(const void* line) { stats_engine_local::context.split_team = line; }
const STATS_CONTEXT& Stats_GetContext() { return stats_engine_local::context; }
