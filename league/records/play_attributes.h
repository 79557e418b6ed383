// The play attributes the spot assignment of the match rates players by:
// attribute bytes of a PLAYERDATA row, each read clamped to 0..100. The
// third weighs the inside spots (the elbows and low posts), the fourth the
// others: attributes 38 and 39, the pair the team AI's spot cost splits
// the same way.
#pragma once
#include <cstdint>

#include "league/records/rating_scheme.h"

constexpr int32_t ROSTER_PLAY_ATTRIBUTE3 = 38;
constexpr int32_t ROSTER_PLAY_ATTRIBUTE4 = 39;

inline int32_t RosterRecord_GetPlayAttribute3(const PLAYERDATA* row) {
  return row ? RosterRecord_GetAttribute(row, ROSTER_PLAY_ATTRIBUTE3) : 0;
}
inline int32_t RosterRecord_GetPlayAttribute4(const PLAYERDATA* row) {
  return row ? RosterRecord_GetAttribute(row, ROSTER_PLAY_ATTRIBUTE4) : 0;
}
