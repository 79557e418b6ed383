// The random generator behind every random draw of the engine and the game:
// an additive lagged-Fibonacci generator over 64-bit words (lags 55 and 24),
// seeded through a linear congruential generator and a 32-entry shuffle.
//
// There are two instances. The engine's global generator
// (Util_GetRandomGenerator) is seeded with 1 at engine start; the game's own
// generator (Util_GetGameRandomGenerator) is the one gameplay draws from and
// the one an online session seeds with a shared value. Neither has a lock:
// both belong to the main thread. The whole state is the record, so a copy
// continues the same sequence.
#pragma once
#include <cstdint>

struct RANDOM_GENERATOR {
  static constexpr int32_t kWordCount = 55;
  static constexpr int32_t kStartK = 54;
  static constexpr int32_t kStartJ = 23;

  int32_t k;
  int32_t j;
  uint64_t words[kWordCount];
  uint64_t last;

  // Rebuilds the whole state from a 32-bit seed: SeedWords(seed, 0, 0, 0).
  void Seed(uint32_t seed);
  // The seeding from four words: the congruential sequence starts at s0,
  // the high and low halves of each word are XORed with s1 and s2, and
  // 255 + s3 % 255 values are discarded (keystreams use all four).
  void SeedWords(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3);

  // The sum of the values produced 55 and 24 steps earlier; also kept as
  // the last value. Inline: gameplay draws in tight loops.
  uint64_t Next() {
    const uint64_t value = words[k] + words[j];
    words[k] = value;
    last = value;
    if (--j < 0) j = kWordCount - 1;
    if (--k < 0) k = kWordCount - 1;
    return value;
  }
};

// A float in [0, 1), a multiple of 2^-23 made from the low 23 bits.
float Util_RandomBitsToFloat(uint32_t value);

// The engine's global generator.
RANDOM_GENERATOR& Util_GetRandomGenerator();
// Seeds the engine's global generator.
void Util_SeedRandom(uint32_t seed);
// The game's generator, which gameplay code draws from.
RANDOM_GENERATOR& Util_GetGameRandomGenerator();

// Draws of the game's generator, as the league and career code take them:
// one draw each, its low 32 bits as an unsigned number.
// A value in [a, b], both ends included: the draw modulo (b - a + 1), plus
// a. With b below a nothing is drawn and a is returned.
int32_t Util_RandomIntInRange(int32_t a, int32_t b);
// 1 when Util_RandomBitsToFloat of one draw is below the probability.
int32_t Util_RandomChance(float probability);
// a + r x (b - a), r = Util_RandomBitsToFloat of one draw (in [0, 1)).
float Util_RandomFloatInRange(float a, float b);
// A yes/no draw: the lowest bit of one draw.
int32_t Util_RandomBool();
