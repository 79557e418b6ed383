// Each team's play-set category, from which a play is called. No play sets
// come with the player models yet, so every side has category 0.
#pragma once
#include <cstdint>

int32_t Team_GetPlaySetIndex(int32_t side);
