#pragma once
// The LZ block format decoded by its plain rules, the reference the decoder
// tests and the fuzz target compare against.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lz_test {

// The format's rules written plainly, over a buffer of cap bytes: a literal
// writes one byte, a reference its length rounded up to 4 in 4-byte units
// read before each is written. 0 when the stream runs out or would reach
// past cap or before the buffer; else n.
inline uint32_t PlainDecode(uint32_t method, const uint8_t* s, size_t size, uint8_t* buf, uint32_t cap,
                            uint32_t n) {
  size_t i = 0;
  uint32_t p = 0;
  while (p < n) {
    if (i >= size) return 0;
    uint32_t flags = s[i++];
    for (int t = 0; t < 8; ++t, flags >>= 1) {
      if (!(flags & 1)) {
        if (i >= size || p >= cap) return 0;
        buf[p++] = s[i++];
        continue;
      }
      if (i + 2 > size) return 0;
      const uint32_t w = uint32_t{s[i]} << 8 | s[i + 1];
      i += 2;
      const uint32_t d = w & ((1u << method) - 1), length = (w >> method) + 3, units = (length + 3) & ~3u;
      if (d > p || p + units > cap) return 0;
      for (uint32_t k = 0; k < units; k += 4) {
        uint8_t unit[4];
        std::memcpy(unit, buf + p - d + k, 4);
        std::memcpy(buf + p + k, unit, 4);
      }
      p += length;
    }
  }
  return n;
}

}  // namespace lz_test
