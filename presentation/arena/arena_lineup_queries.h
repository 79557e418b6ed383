// The line-up and setting queries the team line-up, depth-chart and
// game-mode code ask of the arena, over the league's records. Main thread.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct PLAYERDATA;

struct ARENA_LINEUP_GRID_ANSWER {
  int32_t found;   // 1 when the player is in the team's line-up grid
  int32_t column;  // the column where the search stopped (5 when not found)
};
// The grid is the starting five and the six depth levels, searched column
// by column over its seven rows.
ARENA_LINEUP_GRID_ANSWER Arena_IsInLineupGrid(const TEAMDATA* team, const PLAYERDATA* player);
// The overall fraction at the primary position while the player's injury
// byte (offset 52) is set, else the cached overall; in franchise and career
// leagues with franchise option 5 on, times 1 + 0.3 x (role weight - 1).
float Arena_GetLineupValue(const PLAYERDATA* player);
// The league's availability answer for the player (1 when his injury lets
// him play), which the league names its sidelined test.
int32_t Arena_IsPlayerSidelined(const PLAYERDATA* player);
// Local value C := 0 outside a network game; returns the argument.
int32_t Arena_ClearLocalValueC(int32_t value);
