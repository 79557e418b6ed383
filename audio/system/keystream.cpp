#include "audio/system/keystream.h"

#include "engine/time/timer.h"

namespace keystream_local {

inline uint32_t Lcg(uint32_t x) { return x * 1664525u + 1013904223u; }

}  // namespace keystream_local

void Audio_SeedKeystreamGenerator(RANDOM_GENERATOR* generator, uint32_t s0, uint32_t s1, uint32_t s2,
                                  uint32_t s3) {
  using keystream_local::Lcg;
  uint32_t table[32];
  uint32_t x = s0;
  for (uint32_t& entry : table) {
    x = Lcg(x);
    entry = x;
  }
  x = Lcg(x);
  uint32_t y = x;
  // Bays-Durham: the previous output's top five bits pick the entry, which
  // is refilled from the congruential sequence.
  auto shuffled = [&]() {
    const uint32_t out = table[y >> 27];
    x = Lcg(x);
    table[y >> 27] = x;
    y = out;
    return out;
  };
  for (uint64_t& word : generator->words) {
    const uint32_t a = shuffled();
    const uint32_t b = shuffled();
    word = (uint64_t{a ^ s1} << 32) | (b ^ s2);
  }
  generator->words[table[y >> 27] % RANDOM_GENERATOR::kWordCount] |= 1;
  generator->k = RANDOM_GENERATOR::kStartK;
  generator->j = RANDOM_GENERATOR::kStartJ;
  generator->last = 0;
  const uint32_t discard = 255u + s3 % 255u;
  for (uint32_t i = 0; i < discard; ++i) generator->Next();
}

void Audio_SeedKeystreamGeneratorFromTimer(RANDOM_GENERATOR* generator) {
  uint32_t s[4];
  for (uint32_t& word : s) word = static_cast<uint32_t>(Util_ReadTimer());
  Audio_SeedKeystreamGenerator(generator, s[0], s[1], s[2], s[3]);
}

void Audio_XorKeystream(RANDOM_GENERATOR* generator, void* output, const void* input, uint32_t length) {
  uint8_t* out = static_cast<uint8_t*>(output);
  const uint8_t* in = static_cast<const uint8_t*>(input);
  for (uint32_t i = 0; i < length; ++i) {
    const uint32_t low = static_cast<uint32_t>(generator->Next());
    out[i] = static_cast<uint8_t>(in[i] ^ static_cast<uint8_t>(low % 255u + 1u));
  }
}
