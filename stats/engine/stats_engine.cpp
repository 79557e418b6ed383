#include "stats/engine/stats_engine.h"

namespace stats_engine_local {
STATS_CONTEXT context = {};
}

int32_t Stats_IsDerived(int32_t stat_id) {
  return stat_id >= STATS_FIRST_DERIVED_ID && stat_id <= STATS_LAST_DERIVED_ID ? 1 : 0;
}

float Stats_GetTeamValue(const TEAMDATA*, int32_t, int32_t, int32_t) { return 0.0f; }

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
