// File_InflateStream (and the one-shot inflates) on hostile bytes. Input: a
// settings byte, then the stored block (bare zlib stream or "ZLIB" block).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/codec/zlib_stream.h"

namespace inflate_stream_fuzz {

struct READER {
  const uint8_t* data;
  uint32_t left;
};

int Read(void* context, void* buffer, uint32_t count) {
  READER* r = static_cast<READER*>(context);
  if (count > r->left) return 0;
  std::memcpy(buffer, r->data, count);
  r->data += count;
  r->left -= count;
  return 1;
}

}  // namespace inflate_stream_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t settings = data[0];
  data += 1;
  size -= 1;
  const uint32_t capacity = 256u << (settings & 7);
  std::vector<uint8_t> out(capacity);
  const uint32_t work_size = KZINFLATE_STREAM_MIN_WORK + 1 + (settings >> 3) * 97;
  std::vector<uint8_t> work(work_size);
  inflate_stream_fuzz::READER r{data, static_cast<uint32_t>(size)};
  uint32_t n = File_InflateStream(inflate_stream_fuzz::Read, &r, out.data(), capacity,
                                  static_cast<uint32_t>(size), work.data(), work_size);
  if (n > capacity) __builtin_trap();

  // One-shot, apart and in place (the stream at the end of the output buffer).
  uint32_t length = capacity;
  File_InflateBuffer(out.data(), &length, data, static_cast<uint32_t>(size));
  std::vector<uint8_t> place(capacity + size);
  std::memcpy(place.data() + capacity, data, size);
  length = capacity;
  File_InflateInPlace(place.data(), &length, place.data() + capacity, static_cast<uint32_t>(size));
  if (length > capacity) __builtin_trap();
  return 0;
}
