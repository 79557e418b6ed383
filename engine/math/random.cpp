#include "engine/math/random.h"

#include <cstring>

namespace random_local {

inline uint32_t LcgStep(uint32_t x) { return x * 1664525u + 1013904223u; }

// Both start zeroed; the engine start and the module start seed them.
constinit RANDOM_GENERATOR g_engine_generator = {};
constinit RANDOM_GENERATOR g_game_generator = {};

}  // namespace random_local

void RANDOM_GENERATOR::Seed(uint32_t seed) { SeedWords(seed, 0, 0, 0); }

void RANDOM_GENERATOR::SeedWords(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3) {
  using random_local::LcgStep;
  uint32_t table[32];
  uint32_t x = s0;
  for (uint32_t& entry : table) {
    x = LcgStep(x);
    entry = x;
  }
  x = LcgStep(x);
  uint32_t p = x;
  // Each output takes the table entry picked by the top five bits of the
  // previous output and refills it from the congruential sequence.
  auto shuffled = [&]() {
    const uint32_t i = p >> 27;
    const uint32_t y = table[i];
    x = LcgStep(x);
    table[i] = x;
    p = y;
    return y;
  };
  for (uint64_t& word : words) {
    const uint64_t high = shuffled() ^ s1;
    const uint64_t low = shuffled() ^ s2;
    word = (high << 32) | low;
  }
  // An all-even state would never produce an odd value.
  words[table[p >> 27] % kWordCount] |= 1;
  k = kStartK;
  j = kStartJ;
  last = 0;
  const uint32_t discard = 255u + s3 % 255u;
  for (uint32_t i = 0; i < discard; ++i) Next();
}

float Util_RandomBitsToFloat(uint32_t value) {
  const uint32_t bits = (value & 0x7FFFFFu) | 0x3F800000u;
  float f;
  std::memcpy(&f, &bits, sizeof(f));
  return f - 1.0f;
}

RANDOM_GENERATOR& Util_GetRandomGenerator() { return random_local::g_engine_generator; }

void Util_SeedRandom(uint32_t seed) { random_local::g_engine_generator.Seed(seed); }

RANDOM_GENERATOR& Util_GetGameRandomGenerator() { return random_local::g_game_generator; }

int32_t Util_RandomIntInRange(int32_t a, int32_t b) {
  if (b < a) return a;
  // In 64 bits: the full 32-bit range has 2^32 values.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  const uint32_t draw = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  return static_cast<int32_t>(static_cast<int64_t>(a) + static_cast<int64_t>(draw % span));
}

int32_t Util_RandomChance(float probability) {
  const uint32_t draw = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  return Util_RandomBitsToFloat(draw) < probability ? 1 : 0;
}

float Util_RandomFloatInRange(float a, float b) {
  const uint32_t draw = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  return a + Util_RandomBitsToFloat(draw) * (b - a);
}

int32_t Util_RandomBool() { return static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 1u); }
