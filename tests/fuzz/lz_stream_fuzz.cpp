// File_DecompressStream on hostile bytes through a reader, with and without
// a window and with small input buffers. Input: a settings byte, then the
// stored block (header included).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/codec/lz_block.h"

namespace lz_stream_fuzz {

struct READER {
  const uint8_t* data;
  uint32_t left;
};

int Read(void* context, void* buffer, uint32_t count) {
  READER* r = static_cast<READER*>(context);
  if (count > r->left) return 0;  // the decoder must never ask for more
  std::memcpy(buffer, r->data, count);
  r->data += count;
  r->left -= count;
  return 1;
}

}  // namespace lz_stream_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t settings = data[0];
  data += 1;
  size -= 1;
  const uint32_t input_size = 64 + (settings & 7) * 37;
  const uint32_t window_size = (settings & 8) ? 34848 + (settings >> 4) * 4096 : 0;
  uint32_t capacity = 1 << 17;
  if (size >= 8) {
    // Room just around the header's size, to catch writes past the end.
    uint32_t claimed = uint32_t{data[4]} << 24 | uint32_t{data[5]} << 16 | uint32_t{data[6]} << 8 | data[7];
    if (claimed <= (1u << 17)) capacity = claimed + (settings >> 6);
  }
  std::vector<uint8_t> out(capacity), input(input_size), window(window_size);
  lz_stream_fuzz::READER r{data, static_cast<uint32_t>(size)};
  uint32_t n = File_DecompressStream(lz_stream_fuzz::Read, &r, static_cast<uint32_t>(size), out.data(),
                                     capacity, input.data(), input_size,
                                     window_size ? window.data() : nullptr, window_size);
  if (n > capacity) __builtin_trap();
  return 0;
}
