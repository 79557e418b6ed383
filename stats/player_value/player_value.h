// Stat values of a player record. Before the statistics engine exists the
// only values there are the roster's stored season statistics: in scopes
// 19 and 23 the current season's, in scope 21 the previous season's, each
// read through the stat id's stored kind; the minutes total (174) is the
// stored regular plus overtime minutes (72 + 73). Every other stat and
// scope reads 0.
#pragma once
#include <cstdint>

struct PLAYERDATA;

float Stats_GetPlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t extra);
