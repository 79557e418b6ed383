#include "tools/lz/lz_encoder.h"

#include <zlib.h>

#include <cstring>

#include "engine/codec/lz_block.h"

namespace lz_encoder_local {

constexpr uint32_t kHashBits = 16;
constexpr uint32_t kNone = 0xFFFFFFFFu;

inline uint32_t Hash3(const uint8_t* p) {
  uint32_t v = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
  return (v * 2654435761u) >> (32 - kHashBits);
}

struct TOKEN {
  uint32_t distance;  // 0: a literal
  uint32_t length;
};

// A reference the decoder's 4-byte copy rule reproduces byte for byte.
inline bool Exact(uint32_t distance, uint32_t length) {
  return distance >= 4 || (distance == 3 && length == 3);
}

// Greedy matching over hash chains within the method's distance and length.
void Tokenise(uint32_t method, const uint8_t* data, uint32_t size, uint32_t depth,
              std::vector<TOKEN>* tokens) {
  const uint32_t max_distance = File_LzMaxDistance(method);
  const uint32_t max_length = File_LzMaxLength(method);
  std::vector<uint32_t> head(size_t{1} << kHashBits, kNone);
  std::vector<uint32_t> chain(size, kNone);
  auto insert = [&](uint32_t at) {
    if (at + 3 > size) return;
    uint32_t h = Hash3(data + at);
    chain[at] = head[h];
    head[h] = at;
  };
  uint32_t at = 0;
  while (at < size) {
    uint32_t best_length = 0, best_distance = 0;
    if (at + 3 <= size && max_distance >= 3) {
      uint32_t limit = size - at < max_length ? size - at : max_length;
      uint32_t candidate = head[Hash3(data + at)];
      for (uint32_t tries = 0; candidate != kNone && tries < depth; ++tries) {
        uint32_t distance = at - candidate;
        if (distance > max_distance) break;
        uint32_t length = 0;
        while (length < limit && data[candidate + length] == data[at + length]) ++length;
        if (distance == 3 && length > 3) length = 3;
        if (length >= 3 && Exact(distance, length) && length > best_length) {
          best_length = length;
          best_distance = distance;
          if (length == limit) break;
        }
        candidate = chain[candidate];
      }
    }
    if (best_length >= 3) {
      tokens->push_back({best_distance, best_length});
      for (uint32_t k = 0; k < best_length; ++k) insert(at + k);
      at += best_length;
    } else {
      tokens->push_back({0, 1});
      insert(at);
      ++at;
    }
  }
}

}  // namespace lz_encoder_local

int LzEncoder_EncodeBlock(uint32_t method, const void* data, uint32_t size, LZ_ENCODED_BLOCK* block,
                          uint32_t depth) {
  using lz_encoder_local::TOKEN;
  if (method < 1 || method > KZLZ_METHOD_COUNT || !block || (size && !data)) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  std::vector<TOKEN> tokens;
  lz_encoder_local::Tokenise(method, bytes, size, depth ? depth : 1, &tokens);
  // Whole groups: pad with zero literals, which land past the end.
  while (tokens.size() % 8) tokens.push_back({0, 1});

  std::vector<uint8_t>& out = block->bytes;
  out.assign(sizeof(KZLZ_BLOCK_HEADER), 0);
  Util_StoreBigEndian32(out.data(), KZLZ_BLOCK_MAGIC);
  Util_StoreBigEndian32(out.data() + 4, size);
  Util_StoreBigEndian32(out.data() + 16, method);

  // Track, per token, the furthest write and the input consumed, to size
  // the in-place room: a write may not reach input not yet read.
  struct MARK {
    uint64_t write_end;
    uint64_t consumed;
  };
  std::vector<MARK> marks;
  marks.reserve(tokens.size());
  uint64_t position = 0;
  for (size_t g = 0; g < tokens.size(); g += 8) {
    size_t flag_at = out.size();
    out.push_back(0);
    uint8_t flags = 0;
    for (int i = 0; i < 8; ++i) {
      const TOKEN& t = tokens[g + i];
      if (t.distance == 0) {
        out.push_back(position < size ? bytes[position] : 0);
        marks.push_back({position + 1, out.size() - sizeof(KZLZ_BLOCK_HEADER)});
        position += 1;
      } else {
        flags |= static_cast<uint8_t>(1u << i);
        uint32_t word = ((t.length - 3) << method) | t.distance;
        out.push_back(static_cast<uint8_t>(word >> 8));
        out.push_back(static_cast<uint8_t>(word));
        marks.push_back({position + ((t.length + 3) & ~3u), out.size() - sizeof(KZLZ_BLOCK_HEADER)});
        position += t.length;
      }
    }
    out[flag_at] = flags;
  }
  // In place the body starts at capacity - stored + 20; every write must end
  // at or before the unread input: capacity >= write_end + body - consumed.
  const uint64_t body = out.size() - sizeof(KZLZ_BLOCK_HEADER);
  uint64_t capacity = size > out.size() ? size : out.size();  // the stored bytes must fit too
  for (const MARK& m : marks) {
    uint64_t need = m.write_end + body - m.consumed;
    if (need > capacity) capacity = need;
  }
  if (capacity > 0xFFFFFFFFu || out.size() > 0xFFFFFFFFu) return 0;
  block->size = size;
  block->extra = static_cast<uint32_t>(capacity - size);
  return 1;
}

int LzEncoder_EncodeZlibStream(const void* data, uint32_t size, int level,
                               std::vector<uint8_t>* stream) {
  uLongf length = compressBound(size);
  stream->resize(length);
  if (compress2(stream->data(), &length, static_cast<const Bytef*>(data), size, level) != Z_OK)
    return 0;
  stream->resize(length);
  return 1;
}

int LzEncoder_EncodeZlibBlock(const void* data, uint32_t size, int level, LZ_ENCODED_BLOCK* block) {
  std::vector<uint8_t> stream;
  if (!block || !LzEncoder_EncodeZlibStream(data, size, level, &stream)) return 0;
  std::vector<uint8_t>& out = block->bytes;
  out.assign(sizeof(KZZLIB_BLOCK_HEADER), 0);
  Util_StoreBigEndian32(out.data(), KZZLIB_BLOCK_TAG);
  Util_StoreBigEndian32(out.data() + 4, size);
  Util_StoreBigEndian32(out.data() + 8, static_cast<uint32_t>(stream.size()));
  out.insert(out.end(), stream.begin(), stream.end());
  block->size = size;
  // In place, inflate may only write up to the first unconsumed input byte.
  // Find the room by expanding in place: start from what the output can run
  // ahead of the input, and widen until it works.
  uint32_t extra = 64;
  uint64_t capacity = 0;
  std::vector<uint8_t> buffer;
  for (;;) {
    capacity = uint64_t{size} + extra;
    if (capacity < out.size()) capacity = out.size();
    if (capacity > 0xFFFFFFFFu) return 0;
    buffer.assign(capacity, 0);
    std::memcpy(buffer.data() + capacity - out.size(), out.data(), out.size());
    if (size == 0 ||
        (File_DecompressBlock(buffer.data() + capacity - out.size(),
                              static_cast<uint32_t>(out.size()), buffer.data(),
                              static_cast<uint32_t>(capacity), nullptr, 0) == size &&
         std::memcmp(buffer.data(), data, size) == 0))
      break;
    extra += extra / 2 + 64;
  }
  block->extra = static_cast<uint32_t>(capacity - size);
  return 1;
}
