// The player formulas of the derived stats 198..203, which the game mode
// answers from its career and season state. No state of the modes built
// today holds any of them, so every one reads 0.
#pragma once
#include <cstdint>

struct PLAYERDATA;

float GameMode_LeagueStatFormula(const PLAYERDATA* player, int32_t scope, int32_t extra);
