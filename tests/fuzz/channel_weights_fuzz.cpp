// The channel weight table on hostile bytes: a whole block, or (offset,
// value) word pairs written over a valid one. An accepted table is read at
// every row and channel inside the block; a refused one leaves every
// weight 0; the bytes stay as given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/rules/stats/player_channels.h"
#include "tests/fuzz/fuzz_patch.h"

namespace {

std::vector<uint8_t> BaseBlock() {
  std::vector<uint8_t> out(8 + RULES_CHANNEL_WEIGHTS_BYTES, 0);
  const uint32_t size = static_cast<uint32_t>(out.size()), offset = 5;  // self-relative: rows at 8
  std::memcpy(out.data(), &size, 4);
  std::memcpy(out.data() + 4, &offset, 4);
  for (int32_t i = 0; i < RULES_CHANNEL_TYPES * RULES_CHANNELS; ++i) {
    const float w = static_cast<float>(i % 7) - 3.0f;
    std::memcpy(out.data() + 8 + 4 * i, &w, 4);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = BaseBlock();
  const std::vector<uint8_t> bytes = Fuzz_PatchedBlock(base, data, size);
  // An exact-size copy, so a read past the block is caught by the sanitizer.
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(bytes.size() ? bytes.size() : 1));
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  const int32_t ok = Rules_SetChannelWeights(copy, static_cast<uint32_t>(bytes.size()));
  float sum = 0.0f;
  for (int32_t t = 0; t < RULES_CHANNEL_TYPES; ++t)
    for (int32_t c = 0; c < RULES_CHANNELS; ++c) {
      const float w = Rules_GetChannelWeight(t, c);
      if (!ok && w != 0.0f) std::abort();  // a refused table weighs nothing
      sum += w;
    }
  if (!bytes.empty() && std::memcmp(copy, bytes.data(), bytes.size()) != 0) std::abort();
  Rules_SetChannelWeights(nullptr, 0);
  std::free(copy);
  [[maybe_unused]] static volatile float sink = 0.0f;
  sink = sum;
  return 0;
}
