/*
 * Checks the weighted injury pick two ways: how many draws it takes from the shared game
 * generator, and how often each row comes up over many picks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "league/game_mode/teams/injury_types.h"
#include "presentation/arena/arena_injuries.h"

namespace arena_injuries_test {

TEST(ArenaInjuries, PickDrawsOncePerPickableRowAndFollowsTheWeights) {
  int32_t pickable = 0;
  int64_t total = 0;
  for (const INJURY_TYPE_ROW& row : INJURY_TYPE_TABLE) {
    pickable += row.pickable;
    if (row.pickable) total += row.pick_weight;
  }
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  g.Seed(77);
  // The copy starts from the same state, so after skipping one draw per pickable row its next
  // value matches only if the pick consumed equally many.
  RANDOM_GENERATOR expected = g;
  for (int32_t i = 0; i < pickable; ++i) expected.Next();
  Arena_PickRandomInjuryType();
  EXPECT_EQ(g.Next(), expected.Next()) << "one draw per pickable row";

  constexpr int32_t kPicks = 20000;
  int32_t counts[INJURY_TYPE_COUNT] = {};
  for (int32_t n = 0; n < kPicks; ++n) {
    const int32_t type = Arena_PickRandomInjuryType();
    // Fatal checks, since a bad type would index outside counts.
    ASSERT_GE(type, 0);
    ASSERT_LT(type, INJURY_TYPE_COUNT);
    ++counts[type];
  }
  for (int32_t type = 0; type < INJURY_TYPE_COUNT; ++type) {
    const INJURY_TYPE_ROW& row = INJURY_TYPE_TABLE[type];
    if (!row.pickable || row.pick_weight == 0) {
      EXPECT_EQ(counts[type], 0) << type;
      continue;
    }
    // Within four standard deviations of the weight's share.
    const double p = static_cast<double>(row.pick_weight) / static_cast<double>(total);
    // Binomial spread: a row with a tenth of the weight expects 2000 picks, sigma about 42.4, so
    // about 171 either way passes.
    const double sigma = std::sqrt(kPicks * p * (1.0 - p));
    EXPECT_NEAR(counts[type], kPicks * p, 4.0 * sigma + 1.0) << type;
  }
  EXPECT_EQ(Arena_GetInjuryTypeRow(20), &INJURY_TYPE_TABLE[20]);
}

}  // namespace arena_injuries_test
