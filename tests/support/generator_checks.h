// Checks of how far the game's random generator has moved: gameplay code
// must make exactly the draws it is specified to make, in its order.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/math/random.h"

namespace generator_checks {

inline bool SameGenerator(const RANDOM_GENERATOR& a, const RANDOM_GENERATOR& b) {
  return a.k == b.k && a.j == b.j && std::memcmp(a.words, b.words, sizeof a.words) == 0;
}

// The game generator has advanced by exactly n draws since `before`.
inline ::testing::AssertionResult AdvancedBy(const RANDOM_GENERATOR& before, int32_t n) {
  RANDOM_GENERATOR model = before;
  for (int32_t i = 0; i < n; ++i) {
    if (SameGenerator(model, Util_GetGameRandomGenerator()))
      return ::testing::AssertionFailure() << "the generator advanced by " << i << ", not " << n;
    model.Next();
  }
  if (SameGenerator(model, Util_GetGameRandomGenerator())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the generator did not advance by " << n;
}

// The number of draws made since `before` (up to `most`), or -1.
inline int32_t DrawsSince(const RANDOM_GENERATOR& before, int32_t most = 16) {
  RANDOM_GENERATOR model = before;
  for (int32_t n = 0; n < most; ++n) {
    if (SameGenerator(model, Util_GetGameRandomGenerator())) return n;
    model.Next();
  }
  return -1;
}

}  // namespace generator_checks
