#include <gtest/gtest.h>

#include <cstdint>

#include "engine/math/random.h"
#include "modes/franchise/franchise_injuries.h"
#include "modes/franchise/franchise_ratings.h"

namespace franchise_injuries_test {

TEST(FranchiseInjuries, PromptFlagsStartSetAndKeepTheirSlot) {
  Franchise_ResetInjuryPromptFlags();
  EXPECT_EQ(Franchise_GetInjuryPromptFlag(0), 1);
  Franchise_SetInjuryPromptFlag(0, 7);
  EXPECT_EQ(Franchise_GetInjuryPromptFlag(7), 0);
  EXPECT_EQ(Franchise_GetInjuryPromptFlag(6), 1);
  Franchise_SetInjuryPromptFlag(0, 82);
  Franchise_SetInjuryPromptFlag(0, -1);
  EXPECT_EQ(Franchise_GetInjuryPromptFlag(82), 1);
  EXPECT_EQ(Franchise_GetInjuryPromptFlag(-1), 1);
  Franchise_SetInjuryPromptFlag(1, 7);
  EXPECT_EQ(Franchise_GetInjuryPromptFlag(7), 1);
  Franchise_SetInjuryPromptFlag(0, 3);
  Franchise_ResetInjuryPromptFlags();
  EXPECT_EQ(Franchise_GetInjuryPromptFlag(3), 1);
}

TEST(FranchiseInjuries, WeightedPickTakesOneGameDrawModTheSum) {
  RANDOM_GENERATOR& game = Util_GetGameRandomGenerator();
  const int32_t weights[] = {2, 0, 5, -1, 3};  // sum 9
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    game.Seed(seed);
    RANDOM_GENERATOR replay = game;
    const RANDOM_GENERATOR engine = Util_GetRandomGenerator();
    int64_t r = static_cast<uint32_t>(replay.Next()) % 9u;
    int32_t expected = 4;
    for (int32_t j = 0; j < 4; ++j)
      if ((r -= weights[j]) < 0) {
        expected = j;
        break;
      }
    EXPECT_EQ(Franchise_PickWeighted(5, weights), expected) << seed;
    EXPECT_EQ(game.Next(), replay.Next()) << "exactly one draw";
    EXPECT_EQ(Util_GetRandomGenerator().k, engine.k) << "the engine's generator is not touched";
  }
  const int32_t none[] = {0, -2, 1};
  game.Seed(5);
  RANDOM_GENERATOR before = game;
  EXPECT_EQ(Franchise_PickWeighted(3, none), 0);
  EXPECT_EQ(game.Next(), before.Next()) << "no draw without a positive sum";
  EXPECT_EQ(Franchise_PickWeighted(0, none), 0);
  EXPECT_EQ(Franchise_PickWeighted(2, nullptr), 0);
}

}  // namespace franchise_injuries_test
