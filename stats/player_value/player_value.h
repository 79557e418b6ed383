// Stat values of a player record. Before the statistics engine exists no
// game has been played or recorded, so every stat of every player in every
// scope is 0.
#pragma once
#include <cstdint>

struct PLAYERDATA;

float Stats_GetPlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
