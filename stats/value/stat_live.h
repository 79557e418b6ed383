// Stat values straight from a record: the fast path of the split scopes
// 28..31 (only for stats the split records hold or derived ones), and the
// live match, scopes 0..11, read from the in-match box-score blocks through
// a table of accessors indexed by stat id (0..104). Outside a match, for a
// record without a block, or for a stat not available in scope 0 the live
// value is 0. Overtime periods all read the block's overtime entry.
#pragma once
#include <array>
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// 1 with the value written, or 0 with out untouched.
int32_t Stats_GetFastPathPlayerValue(float* out, const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
int32_t Stats_GetFastPathTeamValue(float* out, const TEAMDATA* team, int32_t stat_id, int32_t scope, int32_t extra);

float Stats_GetLivePlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope);
float Stats_GetLiveTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope);
// One accessor call for entry period (0 the match, 1..4 the quarters, 5 and
// above all overtime); 0 when the stat has no accessor or for a period
// below 0.
float Stats_GetLivePeriodPlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t period);
float Stats_GetLivePeriodTeamValue(const TEAMDATA* team, int32_t stat_id, int32_t period);

using STAT_LIVE_PLAYER_ACCESSOR = float (*)(const PLAYERDATA* player, int32_t period);
using STAT_LIVE_TEAM_ACCESSOR = float (*)(int32_t away, int32_t period);
struct STAT_LIVE_ACCESSOR {
  STAT_LIVE_PLAYER_ACCESSOR player;
  STAT_LIVE_TEAM_ACCESSOR team;
};
constexpr int32_t STATS_LIVE_ACCESSOR_ROWS = 105;
extern const std::array<STAT_LIVE_ACCESSOR, STATS_LIVE_ACCESSOR_ROWS> LIVE_STAT_ACCESSOR_TABLE;
