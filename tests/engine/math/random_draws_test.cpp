/*
 * Checks the range, chance, coin and float helpers by stepping a copy of the game's generator
 * beside the real one and working out the expected results from the copy's raw values. The two
 * must stay in step, so a helper that took an extra draw would upset the comparisons after it. A
 * second test evaluates a small table of x, y pairs.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/math/point_table.h"
#include "engine/math/random.h"

namespace random_draws_test {

// Every helper takes exactly one draw of the game's generator, in order.
TEST(RandomDraws, RangeAndChanceTakeOneDrawEach) {
  Util_GetGameRandomGenerator().Seed(99);
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
  for (int32_t i = 0; i < 200; ++i) {
    const uint32_t low = static_cast<uint32_t>(copy.Next());
    // -3 to 4 is 8 values, so the low 32 bits modulo 8 are added to -3: a remainder of 5 gives 2.
    EXPECT_EQ(Util_RandomIntInRange(-3, 4), -3 + static_cast<int32_t>(low % 8u));
    const uint32_t chance = static_cast<uint32_t>(copy.Next());
    EXPECT_EQ(Util_RandomChance(0.3f), Util_RandomBitsToFloat(chance) < 0.3f ? 1 : 0);
    const uint64_t coin = copy.Next();
    EXPECT_EQ(Util_RandomBool(), static_cast<int32_t>(coin & 1u));
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
    const float f = Util_RandomFloatInRange(0.2f, 0.6f);
    EXPECT_EQ(f, 0.2f + r * (0.6f - 0.2f));
    EXPECT_GE(f, 0.2f);
    EXPECT_LT(f, 0.6f);
  }
  const uint32_t full = static_cast<uint32_t>(copy.Next());
  // The full range has 2^32 values, so the draw is used whole; adding INT_MIN modulo 2^32 just
  // flips the top bit.
  EXPECT_EQ(Util_RandomIntInRange(INT_MIN, INT_MAX), static_cast<int32_t>(full ^ 0x80000000u));
  EXPECT_EQ(Util_RandomIntInRange(5, 5), 5);
  // A range of one value still takes its draw, so the copy has to step too.
  copy.Next();
  // An empty range draws nothing.
  EXPECT_EQ(Util_RandomIntInRange(5, 4), 5);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), copy.Next());
  EXPECT_EQ(Util_RandomChance(0.0f), 0);
  EXPECT_EQ(Util_RandomChance(1.0f), 1);
}

TEST(RandomDraws, PointTableClampsAndInterpolates) {
  const float table[] = {0.0f, 10.0f, 1.0f, 20.0f, 3.0f, 0.0f, 4.0f, 0.0f};
  struct CASE {
    float x, y;
  };
  // x = 2 is halfway from (1, 20) to (3, 0) and gives 10; outside 0 to 4 the end values hold.
  const CASE cases[] = {{-5.0f, 10.0f}, {0.0f, 10.0f}, {0.5f, 15.0f}, {1.0f, 20.0f},
                        {2.0f, 10.0f},  {3.5f, 0.0f},  {4.0f, 0.0f},  {99.0f, 0.0f}};
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(Util_EvalPointTable(table, 4, c.x), c.y) << c.x;
  EXPECT_EQ(Util_EvalPointTable(table, 1, 7.0f), 10.0f);
  EXPECT_EQ(Util_EvalPointTable(nullptr, 0, 1.0f), 0.0f);
}

}  // namespace random_draws_test
