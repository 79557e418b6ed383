// The season-start baseline: a copy of each player's overall fraction and
// field values 0..148 taken when a franchise season starts, so that texts
// can show how far a player has come since. Players are kept by unique id
// (below 4096); a player taken twice keeps the later copy. Off until the
// first take; clearing turns it off. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t SEASON_BASELINE_ID_LIMIT = 4096;
constexpr int32_t SEASON_BASELINE_FIELDS = 149;

// Copies the players (null entries and ids past the limit are skipped)
// and turns the store on.
void GameMode_TakeSeasonBaseline(const PLAYERDATA* const* players, int32_t count);
void GameMode_ClearSeasonBaseline();
int32_t GameMode_IsSeasonBaselineActive();
// 0 while the store is off, for a player it does not hold and for a field
// outside 0..148.
float GameMode_GetBaselineOverallFraction(const PLAYERDATA* player);
float GameMode_GetBaselineField(const PLAYERDATA* player, int32_t field);
// The store is on, the league is a local franchise (mode 1, no online
// franchise) and franchise option 0 is off.
int32_t GameMode_IsProgressionShown();
