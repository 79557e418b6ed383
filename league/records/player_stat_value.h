// A player's value of a stat id as the roster's lists show and sort it:
// the statistics engine's value for the season (scope 20, the leaders'
// first scope choice) and its integer display form (the engine's ranking
// integer: counts truncated, decimal types scaled by 100 or 1000,
// fractions by 16384). The engine sits above the league; it comes through
// the table the shell hands down. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t ROSTERRECORD_STAT_SCOPE = 20;

struct ROSTERRECORD_STAT_SERVICES {
  float (*get_player_value)(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
  int32_t (*pack_value)(int32_t stat_id, float value);
};
// Copies the table; null restores the empty world.
void RosterRecord_SetStatServices(const ROSTERRECORD_STAT_SERVICES* services);
const ROSTERRECORD_STAT_SERVICES& RosterRecord_GetStatServices();

// 0 for a null player or without the engine.
float RosterRecord_GetPlayerStatValue(const PLAYERDATA* player, int32_t stat);
// Without the engine the value truncated toward 0 (NaN 0, saturated at
// the 32-bit bounds).
int32_t RosterRecord_RoundStatValue(int32_t stat, float value);
