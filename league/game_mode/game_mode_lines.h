// What the player scores ask of the league before its career and season
// code exists: no career state (its flag is clear) and the current-season
// minutes per game of a team from its season stats. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

int32_t GameMode_IsCareerFlagSet();
// Stat 19 over the games (stats 0 + 1) of the current season; 48 without
// games.
float GameMode_GetTeamCurrentStatPerGame(const TEAMDATA* team);