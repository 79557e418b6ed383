// The play attributes the spot assignment of the match rates players by:
// attribute bytes of a PLAYERDATA row, each read clamped to 0..100. The
// third weighs the inside spots (the elbows and low posts), the fourth the
// others: attributes 38 and 39, the pair the team AI's spot cost splits
// the same way. The play calls pick a low-post partner by the first (the
// post entry, attribute 34) and an inside partner by the second (the roll
// after a pass, attribute 37).
#pragma once
#include <cstdint>

#include "league/records/ratings/rating_scheme.h"

constexpr int32_t ROSTER_PLAY_ATTRIBUTE1 = 34;
constexpr int32_t ROSTER_PLAY_ATTRIBUTE2 = 37;
constexpr int32_t ROSTER_PLAY_ATTRIBUTE3 = 38;
constexpr int32_t ROSTER_PLAY_ATTRIBUTE4 = 39;

inline int32_t RosterRecord_GetPlayAttribute1(const PLAYERDATA* row) {
  return row ? RosterRecord_GetAttribute(row, ROSTER_PLAY_ATTRIBUTE1) : 0;
}
inline int32_t RosterRecord_GetPlayAttribute2(const PLAYERDATA* row) {
  return row ? RosterRecord_GetAttribute(row, ROSTER_PLAY_ATTRIBUTE2) : 0;
}
inline int32_t RosterRecord_GetPlayAttribute3(const PLAYERDATA* row) {
  return row ? RosterRecord_GetAttribute(row, ROSTER_PLAY_ATTRIBUTE3) : 0;
}
inline int32_t RosterRecord_GetPlayAttribute4(const PLAYERDATA* row) {
  return row ? RosterRecord_GetAttribute(row, ROSTER_PLAY_ATTRIBUTE4) : 0;
}
