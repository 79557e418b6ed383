// The franchise engine's view of a player's rating for the player search.
// No scouting exists yet, so the user's franchise team sees every player's
// true search rating.
#pragma once
#include <cstdint>

struct PLAYERDATA;

int32_t Franchise_GetScoutedRating(const PLAYERDATA* player);
