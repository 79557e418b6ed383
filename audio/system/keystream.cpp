#include "audio/system/keystream.h"

#include "engine/time/timer.h"

void Audio_SeedKeystreamGenerator(RANDOM_GENERATOR* generator, uint32_t s0, uint32_t s1, uint32_t s2,
                                  uint32_t s3) {
  generator->SeedWords(s0, s1, s2, s3);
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
