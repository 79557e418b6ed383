#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/codec/chunk_table.h"
#include "engine/codec/lz_block.h"
#include "tests/support/lz_plain_rules.h"
#include "tools/lz/lz_encoder.h"

namespace lz_block_test {

TEST(ChunkTable, ManyChunksLayOutInSourceOrderWithTiesInTableOrder) {
  // Chunks of 4 bytes at shuffled, partly equal offsets: each must land
  // where a stable sort by source offset puts it.
  std::mt19937 rng(11);
  const uint32_t n = 3000;
  std::vector<KZPACKAGE_CHUNK> chunks(n);
  for (uint32_t i = 0; i < n; ++i) chunks[i] = KZPACKAGE_CHUNK{(4u << 10) | (2u << 5), static_cast<uint32_t>(rng() % 700) * 4};
  std::vector<uint32_t> order(n);
  for (uint32_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return chunks[a].source_offset < chunks[b].source_offset;
  });
  std::vector<KZCHUNK_TRANSLATION> pairs(n);
  EXPECT_EQ(File_LayoutPackageChunks(0, n, chunks.data(), pairs.data()), chunks[order[0]].source_offset + 4 * n);
  for (uint32_t k = 0; k < n; ++k) {
    ASSERT_EQ(pairs[k].source_offset, chunks[order[k]].source_offset) << k;
    ASSERT_EQ(pairs[k].destination_offset, chunks[order[0]].source_offset + 4 * k) << k;
  }
}

std::vector<uint8_t> Text(size_t n, uint32_t seed) {
  static const char* const kWords[] = {"the ", "ball ", "court ", "player ", "shot ", "clock ",
                                       "rebound ", "pass ", "defence ", "guard ", "\n", "zone ",
                                       "basket ", "free ", "throw ", "quarter "};
  std::mt19937 rng(seed);
  std::vector<uint8_t> v;
  while (v.size() < n) {
    const char* w = kWords[rng() % 16];
    v.insert(v.end(), w, w + std::strlen(w));
  }
  v.resize(n);
  return v;
}

// Fixed-size records with slowly changing floats and ids.
std::vector<uint8_t> Binary(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v;
  float x = 0;
  uint32_t id = 1000;
  while (v.size() < n) {
    uint8_t rec[24] = {};
    x += static_cast<float>(rng() % 100) * 0.01f;
    float y = x * 0.5f;
    std::memcpy(rec, &x, 4);
    std::memcpy(rec + 4, &y, 4);
    id += rng() % 3;
    std::memcpy(rec + 8, &id, 4);
    rec[12] = static_cast<uint8_t>(rng() % 4);
    v.insert(v.end(), rec, rec + 24);
  }
  v.resize(n);
  return v;
}

std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

std::vector<uint8_t> Block(uint32_t method, uint32_t size, std::initializer_list<uint8_t> body) {
  std::vector<uint8_t> b(20, 0);
  Util_StoreBigEndian32(b.data(), KZLZ_BLOCK_MAGIC);
  Util_StoreBigEndian32(b.data() + 4, size);
  Util_StoreBigEndian32(b.data() + 16, method);
  b.insert(b.end(), body);
  return b;
}

struct MEMORY_READER {
  const uint8_t* data;
  uint32_t left;
  int fail_after;  // reads that succeed before one fails; -1 never
  uint32_t reads;
};

int ReadMemory(void* context, void* buffer, uint32_t count) {
  MEMORY_READER* r = static_cast<MEMORY_READER*>(context);
  ++r->reads;
  if (r->fail_after >= 0 && r->fail_after-- == 0) return 0;
  if (count > r->left) count = r->left;
  std::memcpy(buffer, r->data, count);
  r->data += count;
  r->left -= count;
  return 1;
}

uint32_t Stream(const std::vector<uint8_t>& block, std::vector<uint8_t>* out, uint32_t capacity,
                uint32_t input_size, uint32_t window_size) {
  MEMORY_READER r{block.data(), static_cast<uint32_t>(block.size()), -1, 0};
  std::vector<uint8_t> input(input_size), window(window_size);
  out->assign(capacity, 0xEE);
  return File_DecompressStream(ReadMemory, &r, static_cast<uint32_t>(block.size()), out->data(),
                               capacity, input.data(), input_size,
                               window_size ? window.data() : nullptr, window_size);
}

TEST(LzBlock, HandMadeGroupDecodesExactly) {
  // Flag 0x10: four literals, reference 0x0104 (distance 4, length 4), three literals.
  std::vector<uint8_t> block =
      Block(8, 11, {0x10, 0x41, 0x42, 0x43, 0x44, 0x01, 0x04, 0x45, 0x46, 0x47});
  std::vector<uint8_t> out(64, 0);
  ASSERT_EQ(File_DecompressBlock(block.data(), static_cast<uint32_t>(block.size()), out.data(),
                                 static_cast<uint32_t>(out.size()), nullptr, 0),
            11u);
  const uint8_t expect[] = {0x41, 0x42, 0x43, 0x44, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
  EXPECT_EQ(0, std::memcmp(out.data(), expect, sizeof(expect)));
}

TEST(LzBlock, ShortDistanceFollowsFourByteRule) {
  // Two literals, then distance 1 length 3: one 4-byte unit read from
  // position 1 before any of it is written.
  std::vector<uint8_t> block = Block(8, 5, {0x04, 0x41, 0x42, 0x00, 0x01, 0, 0, 0, 0, 0});
  std::vector<uint8_t> out(64);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(0x90 + i);
  ASSERT_EQ(File_DecompressBlock(block.data(), static_cast<uint32_t>(block.size()), out.data(),
                                 static_cast<uint32_t>(out.size()), nullptr, 0),
            5u);
  EXPECT_EQ(out[0], 0x41);
  EXPECT_EQ(out[1], 0x42);
  EXPECT_EQ(out[2], 0x42);
  EXPECT_EQ(out[3], 0x92);  // what the buffer held at its third position
  EXPECT_EQ(out[4], 0x93);  // and at its fourth
}

TEST(LzBlock, RefusesBadHeadersAndSizes) {
  std::vector<uint8_t> out(256, 0x5A);
  const std::vector<uint8_t> ok = Block(8, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  struct CASE {
    const char* what;
    std::vector<uint8_t> block;
    uint32_t capacity;
  } cases[] = {
      {"method 0", Block(0, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 256},
      {"method 16", Block(16, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 256},
      {"size 0", Block(8, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 256},
      {"truncated group", Block(8, 8, {0, 1, 2, 3, 4}), 256},
      {"stops short of the size", Block(8, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 256},
      {"larger than the destination", Block(8, 300, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 256},
      {"no room for the group", ok, 7},
      {"distance before the start", Block(8, 8, {0x01, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0}), 256},
      {"header only", Block(8, 8, {}), 256},
  };
  for (const CASE& c : cases) {
    std::fill(out.begin(), out.end(), 0x5A);
    EXPECT_EQ(File_DecompressBlock(c.block.data(), static_cast<uint32_t>(c.block.size()),
                                   out.data(), c.capacity, nullptr, 0),
              0u)
        << c.what;
  }
  EXPECT_EQ(File_DecompressBlock(ok.data(), static_cast<uint32_t>(ok.size()), out.data(), 8, nullptr,
                                 0),
            8u);
  // Size 0 writes nothing.
  std::fill(out.begin(), out.end(), 0x5A);
  std::vector<uint8_t> empty = Block(8, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  File_DecompressBlock(empty.data(), static_cast<uint32_t>(empty.size()), out.data(), 256, nullptr, 0);
  EXPECT_EQ(out[0], 0x5A);
}

TEST(LzBlock, StreamRefusals) {
  LZ_ENCODED_BLOCK b;
  std::vector<uint8_t> data = Text(5000, 1);
  ASSERT_TRUE(LzEncoder_EncodeBlock(12, data.data(), 5000, &b));
  std::vector<uint8_t> out;
  EXPECT_EQ(Stream(b.bytes, &out, 5000, 64, 34848), 5000u);
  EXPECT_EQ(Stream(b.bytes, &out, 5000, 63, 34848), 0u);
  EXPECT_EQ(Stream(b.bytes, &out, 5000, 64, 34847), 0u);
  EXPECT_EQ(Stream(b.bytes, &out, 4999, 4096, 34848), 0u);  // larger than the destination
  std::vector<uint8_t> bad = b.bytes;
  bad[0] ^= 1;
  EXPECT_EQ(Stream(bad, &out, 5000, 4096, 0), 0u);
  for (uint32_t method : {0u, 16u}) {
    bad = b.bytes;
    Util_StoreBigEndian32(bad.data() + 16, method);
    EXPECT_EQ(Stream(bad, &out, 5000, 4096, 0), 0u);
  }
  bad.assign(b.bytes.begin(), b.bytes.end() - 40);  // truncated
  EXPECT_EQ(Stream(bad, &out, 5000, 4096, 0), 0u);
  EXPECT_EQ(Stream(bad, &out, 5000, 4096, 34848), 0u);
  // A read that fails half-way is a failure, not a success over stale bytes.
  std::vector<uint8_t> input(256), window(34848);
  MEMORY_READER r{b.bytes.data(), static_cast<uint32_t>(b.bytes.size()), 3, 0};
  out.assign(5000, 0);
  EXPECT_EQ(File_DecompressStream(ReadMemory, &r, static_cast<uint32_t>(b.bytes.size()), out.data(),
                                  5000, input.data(), 256, window.data(), 34848),
            0u);
}

// Every method on text, records and noise: in memory directly, through a
// window smaller than the block (pausing), in place, and streamed with and
// without a window.
TEST(LzBlock, RoundTripsEveryMethodAndPath) {
  const std::vector<uint8_t> inputs[] = {Text(70000, 2), Binary(70000, 3), Noise(70000, 4),
                                         Text(100, 5)};
  for (uint32_t method = 1; method <= 15; ++method) {
    for (const std::vector<uint8_t>& data : inputs) {
      const uint32_t n = static_cast<uint32_t>(data.size());
      LZ_ENCODED_BLOCK b;
      ASSERT_TRUE(LzEncoder_EncodeBlock(method, data.data(), n, &b));
      const uint32_t stored = static_cast<uint32_t>(b.bytes.size());
      SCOPED_TRACE(testing::Message() << "method " << method << " size " << n);

      std::vector<uint8_t> out(n + b.extra);
      ASSERT_EQ(File_DecompressBlock(b.bytes.data(), stored, out.data(), n + b.extra, nullptr, 0), n);
      EXPECT_EQ(0, std::memcmp(out.data(), data.data(), n));

      // The window must hold the margin and the history; method 1's margin
      // is larger than any sensible window, so it decodes in one pass.
      const uint32_t window_size = method == 1 ? n + 16 : File_LzGroupMargin(method) + 4 + 32768 + 5000;
      std::vector<uint8_t> window(window_size), exact(n);
      ASSERT_EQ(File_DecompressBlock(b.bytes.data(), stored, exact.data(), n, window.data(),
                                     window_size),
                n);
      EXPECT_EQ(exact, data);

      std::vector<uint8_t> place(n + b.extra);
      std::memcpy(place.data() + place.size() - stored, b.bytes.data(), stored);
      ASSERT_EQ(File_DecompressBlock(place.data() + place.size() - stored, stored, place.data(),
                                     n + b.extra, nullptr, 0),
                n);
      EXPECT_EQ(0, std::memcmp(place.data(), data.data(), n));
      if (b.extra > 0 && stored + 1 <= n + b.extra - 1) {
        // One byte less room and a write would reach unread input.
        std::vector<uint8_t> tight(n + b.extra - 1);
        std::memcpy(tight.data() + tight.size() - stored, b.bytes.data(), stored);
        EXPECT_EQ(File_DecompressBlock(tight.data() + tight.size() - stored, stored, tight.data(),
                                       n + b.extra - 1, nullptr, 0),
                  0u);
      }

      std::vector<uint8_t> streamed;
      if (method > 1) {
        ASSERT_EQ(Stream(b.bytes, &streamed, n, 1024, window_size), n);
        EXPECT_EQ(0, std::memcmp(streamed.data(), data.data(), n));
      }
      ASSERT_EQ(Stream(b.bytes, &streamed, n + b.extra, 64, 0), n);
      EXPECT_EQ(0, std::memcmp(streamed.data(), data.data(), n));
    }
  }
}

TEST(LzBlock, StreamsLargeBlockThroughEngineWindow) {
  std::vector<uint8_t> data = Text(300000, 7);
  for (uint32_t i = 0; i < 300000; i += 997) data[i] = static_cast<uint8_t>(i);
  LZ_ENCODED_BLOCK b;
  ASSERT_TRUE(LzEncoder_EncodeBlock(15, data.data(), 300000, &b));
  std::vector<uint8_t> out;
  ASSERT_EQ(Stream(b.bytes, &out, 300000, 512 * 1024 - 139392 - 64, 139392), 300000u);
  EXPECT_EQ(out, data);
  // Method 1 cannot pause in that window: refused rather than overrun.
  ASSERT_TRUE(LzEncoder_EncodeBlock(1, data.data(), 300000, &b));
  EXPECT_EQ(Stream(b.bytes, &out, 300000, 4096, 139392), 0u);
}

TEST(LzBlock, ZlibBlocksInMemoryAndInPlace) {
  std::vector<uint8_t> data = Binary(50000, 8);
  LZ_ENCODED_BLOCK b;
  ASSERT_TRUE(LzEncoder_EncodeZlibBlock(data.data(), 50000, 6, &b));
  const uint32_t stored = static_cast<uint32_t>(b.bytes.size());
  std::vector<uint8_t> out(50000);
  EXPECT_EQ(File_DecompressBlock(b.bytes.data(), stored, out.data(), 50000, nullptr, 0), 50000u);
  EXPECT_EQ(out, data);
  std::vector<uint8_t> place(50000 + b.extra);
  std::memcpy(place.data() + place.size() - stored, b.bytes.data(), stored);
  EXPECT_EQ(File_DecompressBlock(place.data() + place.size() - stored, stored, place.data(),
                                 static_cast<uint32_t>(place.size()), nullptr, 0),
            50000u);
  EXPECT_EQ(0, std::memcmp(place.data(), data.data(), 50000));
  // A failed inflate is 0, not the header's size.
  std::vector<uint8_t> bad = b.bytes;
  bad[stored - 1] ^= 0x40;  // Adler-32
  EXPECT_EQ(File_DecompressBlock(bad.data(), stored, out.data(), 50000, nullptr, 0), 0u);
  bad = b.bytes;
  Util_StoreBigEndian32(bad.data() + 4, 50001);  // the stream ends before the size
  EXPECT_EQ(File_DecompressBlock(bad.data(), stored, out.data(), 60000, nullptr, 0), 0u);
  EXPECT_EQ(File_DecompressBlock(b.bytes.data(), stored - 10, out.data(), 50000, nullptr, 0), 0u);
}

TEST(ChunkTable, LayoutByDetailLevel) {
  auto chunk = [](uint32_t size, uint32_t shift, uint32_t level, uint32_t source) {
    return KZPACKAGE_CHUNK{(size << 10) | (shift << 5) | level, source};
  };
  // Stored out of source order on purpose; 16-byte alignment for each.
  const KZPACKAGE_CHUNK chunks[] = {chunk(100, 4, 2, 112), chunk(100, 4, 0, 0), chunk(50, 4, 1, 224),
                                    chunk(30, 4, 3, 288)};
  KZCHUNK_TRANSLATION pairs[4];
  EXPECT_EQ(File_LayoutPackageChunks(0, 4, chunks, pairs), 318u);
  EXPECT_EQ(pairs[0].source_offset, 0u);
  EXPECT_EQ(pairs[1].destination_offset, 112u);
  EXPECT_EQ(File_TranslateChunkOffset(230, 4, pairs), 230u);

  // Level 2: levels 0 and 1 keep only their alignment.
  EXPECT_EQ(File_LayoutPackageChunks(2, 4, chunks, pairs), 142u);
  EXPECT_EQ(pairs[0].destination_offset, 0u);
  EXPECT_EQ(pairs[1].destination_offset, 0u);    // level 2 chunk moves to the front
  EXPECT_EQ(pairs[2].destination_offset, 112u);  // level 1: no space
  EXPECT_EQ(pairs[3].destination_offset, 112u);
  EXPECT_EQ(File_TranslateChunkOffset(112 + 40, 4, pairs), 40u);
  EXPECT_EQ(File_TranslateChunkOffset(288 + 5, 4, pairs), 117u);
  // Above every level, and levels above 30 count as 31.
  EXPECT_EQ(File_LayoutPackageChunks(40, 4, chunks, pairs), 0u);
  const KZPACKAGE_CHUNK huge[] = {chunk(0x3FFFFF, 31, 0, 1), chunk(16, 31, 0, 2)};
  EXPECT_EQ(File_LayoutPackageChunks(0, 2, huge, pairs), 0xFFFFFFFFu);
}

// The format's rules written plainly (tests/support/lz_plain_rules.h).
uint32_t ModelDecode(uint32_t method, const std::vector<uint8_t>& s, uint8_t* buf, uint32_t cap,
                     uint32_t n) {
  return lz_test::PlainDecode(method, s.data(), s.size(), buf, cap, n);
}

// Random streams, short distances (below 4 too) and lengths of every kind:
// the decoder leaves every byte of its buffer as the plain rules do,
// including the bytes past the write position that later references read.
TEST(LzBlock, MatchesPlainRulesOnRandomStreams) {
  std::mt19937 rng(11);
  int decoded = 0;
  for (uint32_t method = 1; method <= 15; ++method) {
    for (int round = 0; round < 60; ++round) {
      std::vector<uint8_t> s;
      uint32_t produced = 0;
      const uint32_t groups = 1 + rng() % 40;
      for (uint32_t g = 0; g < groups; ++g) {
        uint8_t flags = static_cast<uint8_t>(rng() % 4 == 0 ? 0 : rng());
        s.push_back(flags);
        for (int t = 0; t < 8; ++t) {
          if (!((flags >> t) & 1)) {
            s.push_back(static_cast<uint8_t>(rng()));
            ++produced;
            continue;
          }
          uint32_t max_d = std::min(File_LzMaxDistance(method), produced);
          uint32_t d = rng() % 3 == 0 ? rng() % 20 : rng() % (max_d + 1);
          if (d > max_d) d = max_d;
          uint32_t max_l = File_LzMaxLength(method) - 3;
          uint32_t l = rng() % 2 ? rng() % std::min(max_l + 1, 20u) : rng() % (max_l + 1);
          uint32_t w = (l << method) | d;
          s.push_back(static_cast<uint8_t>(w >> 8));
          s.push_back(static_cast<uint8_t>(w));
          produced += l + 3;
        }
      }
      const uint32_t n = std::max(1u, produced - static_cast<uint32_t>(rng() % 4));
      const uint32_t cap = produced + 64;
      std::vector<uint8_t> a(cap), b(cap);
      for (uint32_t i = 0; i < cap; ++i) a[i] = b[i] = static_cast<uint8_t>(i * 7 + 3);
      std::vector<uint8_t> block(20, 0);
      Util_StoreBigEndian32(block.data(), KZLZ_BLOCK_MAGIC);
      Util_StoreBigEndian32(block.data() + 4, n);
      Util_StoreBigEndian32(block.data() + 16, method);
      block.insert(block.end(), s.begin(), s.end());
      uint32_t expect = ModelDecode(method, s, b.data(), cap, n);
      uint32_t got = File_DecompressBlock(block.data(), static_cast<uint32_t>(block.size()), a.data(),
                                          cap, nullptr, 0);
      ASSERT_EQ(got, expect) << "method " << method << " round " << round;
      if (expect) {
        ++decoded;
        ASSERT_EQ(a, b) << "method " << method << " round " << round;
      }
    }
  }
  EXPECT_GT(decoded, 600);
}

// Long streams of the references an encoder writes (distance 4 and more,
// distance 3 of 3 bytes, in runs too) with lengths of every kind, and now
// and then a reference that reads past the write position (distance 0 to
// 3): every path leaves what the plain rules leave, the whole buffer when
// the block is decoded in memory, the first n bytes through a window or a
// reader (where the bytes past the write position are the window's).
TEST(LzBlock, LongStreamsMatchPlainRulesOnEveryPath) {
  std::mt19937 rng(23);
  const struct {
    uint32_t method;
    int stray_in_1000;  // references reading past the write position
  } cases[] = {{2, 0}, {4, 0}, {4, 3}, {5, 0}, {6, 0}, {6, 20}, {7, 0}, {8, 1}, {9, 0}, {12, 0}, {15, 5}};
  for (const auto& c : cases) {
    const uint32_t method = c.method;
    SCOPED_TRACE(testing::Message() << "method " << method << " stray " << c.stray_in_1000);
    std::vector<uint8_t> s;
    uint32_t produced = 0;
    for (int g = 0; g < 3000; ++g) {
      const uint32_t kind = rng() % 8;
      const uint8_t wanted = static_cast<uint8_t>(kind < 3 ? 0 : kind == 3 ? 0xFF : rng());
      const size_t flag_at = s.size();
      s.push_back(0);
      for (int t = 0; t < 8; ++t) {
        if (!((wanted >> t) & 1) || produced < 16) {
          s.push_back(static_cast<uint8_t>(rng() % 3 ? 'a' + rng() % 4 : rng()));
          ++produced;
          continue;
        }
        s[flag_at] = static_cast<uint8_t>(s[flag_at] | (1u << t));
        const uint32_t max_d = std::min(File_LzMaxDistance(method), produced);
        const uint32_t max_l = File_LzMaxLength(method) - 3;
        uint32_t d, l;
        if (static_cast<int>(rng() % 1000) < c.stray_in_1000) {
          d = rng() % 4;
          l = rng() % std::min(max_l + 1, 30u);
        } else if (rng() % 6 == 0 || max_d < 4) {
          d = 3;
          l = 0;
        } else {
          d = 4 + rng() % (std::min(max_d, rng() % 2 ? 40u : max_d) - 3);
          const uint32_t r = rng() % 10;
          l = r < 6 ? rng() % std::min(max_l + 1, 14u) : r < 9 ? rng() % std::min(max_l + 1, 64u) : rng() % (max_l + 1);
        }
        const uint32_t w = (l << method) | d;
        s.push_back(static_cast<uint8_t>(w >> 8));
        s.push_back(static_cast<uint8_t>(w));
        produced += l + 3;
      }
    }
    const uint32_t n = produced - static_cast<uint32_t>(rng() % 4);
    const uint32_t cap = produced + 64;
    std::vector<uint8_t> expect(cap), got(cap);
    for (uint32_t i = 0; i < cap; ++i) expect[i] = got[i] = static_cast<uint8_t>(i * 7 + 3);
    ASSERT_EQ(ModelDecode(method, s, expect.data(), cap, n), n);
    std::vector<uint8_t> block(20, 0);
    Util_StoreBigEndian32(block.data(), KZLZ_BLOCK_MAGIC);
    Util_StoreBigEndian32(block.data() + 4, n);
    Util_StoreBigEndian32(block.data() + 16, method);
    block.insert(block.end(), s.begin(), s.end());
    const uint32_t stored = static_cast<uint32_t>(block.size());
    ASSERT_EQ(File_DecompressBlock(block.data(), stored, got.data(), cap, nullptr, 0), n);
    ASSERT_EQ(got, expect);
    if (c.stray_in_1000) continue;
    const uint32_t window_size =
        std::max(KZLZ_STREAM_MIN_WINDOW, File_LzGroupMargin(method) + 4 + File_LzMaxDistance(method) + 3000);
    std::vector<uint8_t> window(window_size), exact(n);
    ASSERT_EQ(File_DecompressBlock(block.data(), stored, exact.data(), n, window.data(), window_size), n);
    EXPECT_EQ(0, std::memcmp(exact.data(), expect.data(), n));
    std::vector<uint8_t> streamed;
    ASSERT_EQ(Stream(block, &streamed, n, 700, window_size), n);
    EXPECT_EQ(0, std::memcmp(streamed.data(), expect.data(), n));
    ASSERT_EQ(Stream(block, &streamed, cap, 64, 0), n);
    EXPECT_EQ(0, std::memcmp(streamed.data(), expect.data(), n));
  }
}

}  // namespace lz_block_test
