// A team's starting five (one player per position 0..4) and its depth
// chart of six further levels. For now only the clearing of a player from
// them, which the selection teams need when a player drops out; the build
// of the chart itself comes later on top of it.
//
// Every write goes through the team write guard and sets the team's
// modified mark; a refused write is skipped silently. A null team or
// player does nothing. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct PLAYERDATA;

// Clears every depth-chart entry that names the player and, with
// also_starters set, his starting-five entry too.
void GameMode_RemoveFromDepthChart(TEAMDATA* team, const PLAYERDATA* player, int32_t also_starters);
