// The statistics engine's queries as the roster and records need them
// before the engine exists: the only team values are the roster's stored
// season statistics (scopes 19 and 23 the current season, 21 the previous
// season's regular part, each through the stat id's stored kind); every
// other stat and scope reads 0. The context records that scopes 15
// (box-score lines), 16 (season lines) and 17 (split lines) read are kept
// as set. Stat ids 107..203 are derived. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;

constexpr int32_t STATS_FIRST_DERIVED_ID = 107;
constexpr int32_t STATS_LAST_DERIVED_ID = 203;

int32_t Stats_IsDerived(int32_t stat_id);
float Stats_GetTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);

void Stats_SetBoxScoreContext(const void* game, const void* line_store, const void* line);
void Stats_SetSeasonPlayerContext(const void* line);
void Stats_SetSeasonTeamContext(const void* line);
void Stats_SetSplitPlayerContext(const void* line);
void Stats_SetSplitTeamContext(const void* line);

struct STATS_CONTEXT {
  const void* box_game;
  const void* box_line_store;
  const void* box_line;
  const void* season_player;
  const void* season_team;
  const void* split_player;
  const void* split_team;
};
const STATS_CONTEXT& Stats_GetContext();
