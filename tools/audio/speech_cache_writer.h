// The writer of speech prebuilt caches in their stored form (the layout
// audio/speech/speech_cache.h reads): the header, the 32-byte entries, the
// take offsets into the bank file, the file name, the staging buffer and
// each entry's resident area holding its first take. Also the cache fuzz
// target's seeds.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SPEECH_CACHE_LINE {
  int32_t line;
  int32_t variant;
  // The entry's takes as byte ranges of the bank file, in slot order.
  std::vector<std::pair<uint32_t, uint32_t>> takes;
};

struct SPEECH_CACHE_DESCRIPTION {
  std::u16string file;
  float seconds = 0.0f;
  uint32_t format[4] = {1, 22050, 0, 1};  // channels, rate, interleave, kind
  std::vector<SPEECH_CACHE_LINE> lines;  // sorted by line, then variant
};

// The item; each resident area gets its entry's first take from `bank`
// (zeros where the bank is shorter).
std::vector<uint8_t> SpeechWriter_PrebuiltCache(const SPEECH_CACHE_DESCRIPTION& cache,
                                                const std::vector<uint8_t>& bank);

using SPEECH_CACHE_FUZZ_SEED = std::pair<std::string, std::vector<uint8_t>>;
// Items over a bank of 4096 bytes, sound or broken in one way each.
std::vector<SPEECH_CACHE_FUZZ_SEED> SpeechWriter_CacheFuzzSeeds();
