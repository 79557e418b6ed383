// Keystreams on the engine's random generator record: a seeding of its own
// from four 32-bit words, and a byte XOR that takes one generator step per
// byte. A keystream byte is never 0, so every byte changes. This is the
// enciphered stream's compatibility format, not a security promise.
#pragma once
#include <cstdint>

#include "engine/math/random.h"

void Audio_SeedKeystreamGenerator(RANDOM_GENERATOR* generator, uint32_t s0, uint32_t s1, uint32_t s2,
                                  uint32_t s3);
// The same seeding from four successive timer readings (low 32 bits each).
void Audio_SeedKeystreamGeneratorFromTimer(RANDOM_GENERATOR* generator);
// output = input XOR keystream, byte by byte; the buffers may be the same.
void Audio_XorKeystream(RANDOM_GENERATOR* generator, void* output, const void* input, uint32_t length);
