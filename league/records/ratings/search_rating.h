// The rating that the player search's threshold levels compare: the
// player's overall rating at his primary position on base values (25..99),
// so a search lists the same players as the ratings screens show. 0 for a
// null player. Pure read; main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

int32_t RosterRecord_GetSearchRating(const PLAYERDATA* player);
