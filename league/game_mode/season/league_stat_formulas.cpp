/*
 * Returns a constant 0 without reading its arguments, a null player included.
 */
#include "league/game_mode/season/league_stat_formulas.h"

float GameMode_LeagueStatFormula(const PLAYERDATA*, int32_t, int32_t) { return 0.0f; }
