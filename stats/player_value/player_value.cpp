#include "stats/player_value/player_value.h"

float Stats_GetPlayerValue(const PLAYERDATA*, int32_t, int32_t, int32_t) { return 0.0f; }
