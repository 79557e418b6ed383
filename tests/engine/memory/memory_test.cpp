/*
 * Checks the raw memory helpers for copying, moving, comparing, swapping and filling against small
 * buffers with known contents.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "engine/memory/memory.h"

namespace memory_test {

TEST(Memory, CopyAndMoveKeepOrder) {
  uint8_t buf[16];
  std::iota(buf, buf + 16, 0);
  EXPECT_EQ(Util_CopyMemory(buf, buf, 16), buf);  // same buffer: nothing happens
  // The destination overlaps the source from above, so a plain ascending copy would overwrite
  // bytes 3 to 9 before reading them. The second move overlaps the other way.
  Util_MoveMemory(buf + 3, buf, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(buf[3 + i], i);
  std::iota(buf, buf + 16, 0);
  Util_MoveMemory(buf, buf + 3, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(buf[i], i + 3);
}

TEST(Memory, CompareGivesByteDifference) {
  const uint8_t a[] = {1, 2, 3, 0x01};
  const uint8_t b[] = {1, 2, 3, 0xFF};
  // Bytes compare as unsigned values: 1 - 255 is -254.
  EXPECT_EQ(Util_CompareMemory(a, b, 4), -254);
  EXPECT_EQ(Util_CompareMemory(b, a, 4), 254);
  EXPECT_EQ(Util_CompareMemory(a, b, 0), 0);
  EXPECT_EQ(Util_CompareMemory(a, b, 3), 0);
  std::vector<uint8_t> x(1000, 7), y(1000, 7);
  y[997] = 9;
  EXPECT_EQ(Util_CompareMemory(x.data(), y.data(), 1000), -2);
}

TEST(Memory, SwapFillAndAlignedBlocks) {
  std::mt19937 rng(1);
  // Length 0 is included, where the vectors may have no storage at all.
  for (size_t n : {0u, 1u, 3u, 64u, 65u, 200u}) {
    std::vector<uint8_t> a(n), b(n);
    for (auto& v : a) v = static_cast<uint8_t>(rng());
    for (auto& v : b) v = static_cast<uint8_t>(rng());
    auto a0 = a, b0 = b;
    Util_SwapMemory(a.data(), b.data(), n);
    EXPECT_EQ(a, b0);
    EXPECT_EQ(b, a0);
  }
  uint8_t fill[37];
  Util_FillMemory(fill, 0xC3, sizeof(fill));
  for (uint8_t v : fill) EXPECT_EQ(v, 0xC3);

  alignas(16) uint8_t src[96], dst[96] = {};
  std::iota(src, src + 96, 0);
  EXPECT_EQ(Util_CopyAlignedBlocks(dst, src, 33), dst + 64);  // rounded up to whole blocks
  EXPECT_EQ(dst[63], 63);
  // The source holds 64 here, so a zero proves the copy stopped after two 32-byte blocks.
  EXPECT_EQ(dst[64], 0);
  EXPECT_EQ(Util_CopyAlignedBlocks(dst, src, 0), dst + 32);  // at least one block
}

}  // namespace memory_test
