// What the player scores ask of the league: the current-season minutes per
// game of a team from its season stats (the career flag is career_state.h's).
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// Stat 19 over the games (stats 0 + 1) of the current season; 48 without
// games.
float GameMode_GetTeamCurrentStatPerGame(const TEAMDATA* team);