#include "modes/franchise/franchise_scouting.h"

#include "league/records/ratings/search_rating.h"

int32_t Franchise_GetScoutedRating(const PLAYERDATA* player) { return RosterRecord_GetSearchRating(player); }
