// What the player scores ask of the league before its career and season
// code exists: no career state (its flag is clear), the current-season
// minutes per game of a team from its season stats, and the injury store
// without side effects. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

int32_t GameMode_IsCareerFlagSet();
// Stat 19 over the games (stats 0 + 1) of the current season; 48 without
// games.
float GameMode_GetTeamCurrentStatPerGame(const TEAMDATA* team);
// Type into +52 bits 0-7 and days into +56, each through the write guard.
// The side effects (the flag) belong to the league's injury code; without
// it only the two fields are stored.
void GameMode_SetPlayerInjury(PLAYERDATA* player, int32_t type, int32_t days, int32_t apply_effects);
