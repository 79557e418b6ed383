// The movie codec's bit reader: most significant bit first, over a bounded
// span. Bytes past the span read as zero and are counted, so a stream that
// claims more than it holds is seen (Overrun) without reading outside it.
#pragma once
#include <cstdint>

struct MOVIE_BITS {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  uint32_t position = 0;  // next byte to load (may pass size)
  uint32_t accumulator = 0;  // next bits at the top
  int32_t count = 0;  // valid bits in the accumulator

  void Init(const uint8_t* bytes, uint32_t byte_count) {
    data = bytes;
    size = byte_count;
    position = 0;
    accumulator = 0;
    count = 0;
  }
  void Fill(int32_t n) {
    while (count < n) {
      const uint32_t byte = position < size ? data[position] : 0u;
      ++position;
      accumulator |= byte << (24 - count);
      count += 8;
    }
  }
  // n from 1 to 24.
  uint32_t Peek(int32_t n) {
    Fill(n);
    return accumulator >> (32 - n);
  }
  void Skip(int32_t n) {
    accumulator <<= n;
    count -= n;
  }
  uint32_t Read(int32_t n) {
    const uint32_t v = Peek(n);
    Skip(n);
    return v;
  }
  uint32_t Bit() { return Read(1); }
  // Bits taken so far, and whether they ran past the span.
  uint64_t Consumed() const { return uint64_t(position) * 8 - uint64_t(count); }
  bool Overrun() const { return Consumed() > uint64_t(size) * 8; }
};
