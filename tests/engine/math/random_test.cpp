/*
 * Pins down the generator's exact output and the state behind it. One test compares fixed values
 * for seed 1, the next checks the additive recurrence and that equal seeds give byte-identical
 * records, and the others cover the conversion to float and the independence of the engine's and
 * the game's generators. Since a generator is a plain record, a copy of it continues the same
 * sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/random.h"

namespace random_test {

TEST(Random, SeedOneGivesTheKnownSequence) {
  RANDOM_GENERATOR g;
  g.Seed(1);
  // 255 discarded steps leave the indices 35 places down from (54, 23).
  EXPECT_EQ(g.k, 19);
  // 255 modulo 55 is 35: 54 - 35 is 19, while 23 - 35 is -12, which wraps to 43.
  EXPECT_EQ(g.j, 43);
  const uint64_t expected[] = {0xD9170551E6B8CC2Eull, 0x9C43268BA853DA4Full,
                               0x3DE769D4F396DA3Cull, 0x5D1B0A2E0EC49434ull,
                               0x70E0C1429ADD4DF8ull};
  for (uint64_t v : expected) {
    EXPECT_EQ(g.Next(), v);
    EXPECT_EQ(g.last, v);
  }
}

TEST(Random, StateIsTheRecord) {
  RANDOM_GENERATOR a, b;
  a.Seed(123456789);
  b.Seed(987654321);
  b.Seed(123456789);  // reseeding rebuilds everything
  EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);

  // Each value is the sum of those 55 and 24 steps earlier; after 55 steps
  // the indices are back where they were.
  uint64_t history[400];
  const int32_t k0 = a.k, j0 = a.j;
  for (int i = 0; i < 400; ++i) {
    history[i] = a.Next();
    if (i % 55 == 54) {
      EXPECT_EQ(a.k, k0);
      EXPECT_EQ(a.j, j0);
    }
    if (i >= 55) {
      // The sum wraps modulo 2^64, as unsigned arithmetic does.
      ASSERT_EQ(history[i], history[i - 55] + history[i - 24]);
    }
  }
  RANDOM_GENERATOR copy = a;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(copy.Next(), a.Next());
}

TEST(Random, FloatTakesTheLow23Bits) {
  EXPECT_EQ(Util_RandomBitsToFloat(0), 0.0f);
  // The low 23 bits are divided by 2^23, so the largest result is 8388607 / 8388608 and 1.0 is not
  // reached.
  EXPECT_EQ(Util_RandomBitsToFloat(0x7FFFFF), 1.0f - std::ldexp(1.0f, -23));
  EXPECT_EQ(Util_RandomBitsToFloat(0xFF800000u), 0.0f);
  EXPECT_EQ(Util_RandomBitsToFloat(0xFFFFFFFFu), Util_RandomBitsToFloat(0x7FFFFF));
  for (int bit = 0; bit < 23; ++bit)
    EXPECT_EQ(Util_RandomBitsToFloat(1u << bit), std::ldexp(1.0f, bit - 23)) << bit;
  RANDOM_GENERATOR g;
  g.Seed(5);
  for (int i = 0; i < 1000; ++i) {
    const float f = Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next()));
    ASSERT_TRUE(f >= 0.0f && f < 1.0f);
  }
}

TEST(Random, EngineAndGameGeneratorsAreSeparate) {
  RANDOM_GENERATOR& engine = Util_GetRandomGenerator();
  RANDOM_GENERATOR& game = Util_GetGameRandomGenerator();
  ASSERT_NE(&engine, &game);
  EXPECT_EQ(&engine, &Util_GetRandomGenerator());

  game.Seed(77);
  const RANDOM_GENERATOR game_before = game;
  Util_SeedRandom(1);
  EXPECT_EQ(std::memcmp(&game, &game_before, sizeof(game)), 0);
  // Seed 1's first value shows that Util_SeedRandom reached the engine's generator; the record
  // comparison above shows that it left the game's alone.
  EXPECT_EQ(engine.Next(), 0xD9170551E6B8CC2Eull);
  EXPECT_NE(game.Next(), 0xD9170551E6B8CC2Eull);
}

}  // namespace random_test
