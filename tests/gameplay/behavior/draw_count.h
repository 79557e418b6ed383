// How many draws the game's generator made since a copy of it was taken:
// the copy is stepped until it matches the live generator (-1 when it does
// not within the limit).
#pragma once
#include <cstring>

#include "engine/math/random.h"

namespace draw_count {

inline int32_t DrawsSince(RANDOM_GENERATOR before, int32_t limit = 16) {
  const RANDOM_GENERATOR& now = Util_GetGameRandomGenerator();
  for (int32_t n = 0; n <= limit; ++n) {
    if (before.k == now.k && before.j == now.j && std::memcmp(before.words, now.words, sizeof now.words) == 0)
      return n;
    before.Next();
  }
  return -1;
}

// The float the generator's next draw will give, without drawing.
inline float PeekFloat() {
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
  return Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
}

// The bits 1 << r of the results r of 64 calls of a pick (0..31).
template <typename PICK>
uint32_t PicksSeen(PICK pick) {
  uint32_t seen = 0;
  for (int32_t i = 0; i < 64; ++i) seen |= 1u << pick();
  return seen;
}

}  // namespace draw_count
