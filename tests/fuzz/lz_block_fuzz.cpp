// File_DecompressBlock on hostile bytes: every method, directly (checked
// against the plain rules), through a window and in place, and the "ZLIB"
// path. Input: mode byte, method byte, 16-bit size, 8-bit slack, then the
// token stream (or a whole block).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/codec/lz_block.h"
#include "tests/support/lz_plain_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const uint8_t mode = data[0] % 5;
  const uint32_t method = data[1] % 17;  // 0 and 16 must be refused
  const uint32_t out_size = (uint32_t{data[2]} << 8 | data[3]) + 1;
  const uint32_t slack = data[4];
  data += 5;
  size -= 5;

  std::vector<uint8_t> block;
  if (mode == 4) {
    block.assign(data, data + size);  // header and all from the input
  } else if (mode == 3) {
    // "ZLIB" header over a zlib stream from the input.
    block.resize(16);
    Util_StoreBigEndian32(block.data(), KZZLIB_BLOCK_TAG);
    Util_StoreBigEndian32(block.data() + 4, out_size);
    Util_StoreBigEndian32(block.data() + 8, static_cast<uint32_t>(size) + (slack & 3));
    block.insert(block.end(), data, data + size);
  } else {
    block.resize(20);
    Util_StoreBigEndian32(block.data(), KZLZ_BLOCK_MAGIC);
    Util_StoreBigEndian32(block.data() + 4, out_size);
    Util_StoreBigEndian32(block.data() + 16, method);
    block.insert(block.end(), data, data + size);
  }
  const uint32_t stored = static_cast<uint32_t>(block.size());
  const uint32_t capacity = out_size + slack;
  uint32_t n = 0;
  if (mode == 0 && method >= 1 && method <= 15) {
    // Every byte of the buffer as the plain rules leave it, those past the
    // output included.
    std::vector<uint8_t> out(capacity), plain(capacity);
    for (uint32_t i = 0; i < capacity; ++i) out[i] = plain[i] = static_cast<uint8_t>(i * 7 + slack);
    n = File_DecompressBlock(block.data(), stored, out.data(), capacity, nullptr, 0);
    const uint32_t expect =
        lz_test::PlainDecode(method, block.data() + 20, stored - 20, plain.data(), capacity, out_size);
    if (n != expect || (n && out != plain)) __builtin_trap();
  } else if (mode == 0 || mode == 4) {
    std::vector<uint8_t> out(capacity);
    n = File_DecompressBlock(block.data(), stored, out.data(), capacity, nullptr, 0);
  } else if (mode == 1) {
    // In place: the block at the end of the destination's own buffer.
    std::vector<uint8_t> buffer(capacity > stored ? capacity : stored);
    std::memcpy(buffer.data() + buffer.size() - stored, block.data(), stored);
    n = File_DecompressBlock(buffer.data() + buffer.size() - stored, stored, buffer.data(),
                             static_cast<uint32_t>(buffer.size()), nullptr, 0);
  } else if (mode == 2) {
    // A window that forces pauses for the larger methods.
    const uint32_t window_size = 34848 + slack * 64;
    std::vector<uint8_t> out(out_size), window(window_size);
    n = File_DecompressBlock(block.data(), stored, out.data(), out_size, window.data(), window_size);
  } else {
    std::vector<uint8_t> out(capacity);
    n = File_DecompressBlock(block.data(), stored, out.data(), capacity, nullptr, 0);
  }
  if (n != 0 && n > capacity) __builtin_trap();
  return 0;
}
