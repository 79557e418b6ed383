#include "league/records/ratings/search_rating.h"

#include "league/records/ratings/overall_rating.h"

int32_t RosterRecord_GetSearchRating(const PLAYERDATA* player) {
  return player ? RosterRecord_GetOverallRating(player) : 0;
}
