#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/memory/range_allocator.h"
#include "engine/memory/window.h"

namespace range_allocator_test {

namespace {

constexpr uint32_t kNone = KZRANGEALLOCATOR::kNoAddress;

// One committed granule of the window per test.
struct RangeAllocatorTest : ::testing::Test {
  uint8_t* region = nullptr;
  KZRANGEALLOCATOR a;

  void SetUp() override {
    region = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(region, nullptr);
    a.Init();
  }
  void TearDown() override { Window_FreePages(region, KZWINDOW_GRANULE); }

  uint32_t Offset(const void* p) const { return Window_ToOffset(p); }
  uint32_t Word(uint32_t offset) const {
    uint32_t v;
    std::memcpy(&v, Window_FromOffset(offset), 4);
    return v;
  }

  struct Range {
    uint32_t begin, end;
  };
  // The free list as the headers in memory describe it.
  std::vector<Range> FreeRanges() const {
    std::vector<Range> out;
    for (uint32_t cur = a.free_list; cur != kNone && out.size() < 100000;) {
      const uint32_t w0 = Word(cur);
      const uint32_t end = (w0 & 1) ? cur + 4 : Word(cur + 4);
      out.push_back({cur, end});
      cur = w0 & ~3u;
    }
    return out;
  }
};

TEST_F(RangeAllocatorTest, AllocAndFreeRestoreOneRange) {
  ASSERT_EQ(a.AddMemory(region, 4096), 1);
  EXPECT_EQ(a.free_range_count, 1u);
  EXPECT_EQ(a.bytes_free, 4096u);
  EXPECT_EQ(a.bytes_in_use, 0u);
  EXPECT_EQ(a.lowest_address, Offset(region));
  EXPECT_EQ(a.highest_address, Offset(region) + 4096);

  uint32_t granted = 99;
  void* p = a.Alloc(12, &granted, 4, 0, 0, 0);
  EXPECT_EQ(p, region);
  EXPECT_EQ(granted, 12u);
  ASSERT_EQ(FreeRanges().size(), 1u);
  EXPECT_EQ(FreeRanges()[0].begin, Offset(region) + 12);
  EXPECT_EQ(FreeRanges()[0].end, Offset(region) + 4096);
  EXPECT_EQ(a.bytes_free, 4084u);
  EXPECT_EQ(a.bytes_in_use, 12u);

  EXPECT_EQ(a.Free(p, 12), 12u);
  EXPECT_EQ(a.free_range_count, 1u);
  EXPECT_EQ(a.bytes_free, 4096u);
  EXPECT_EQ(a.peak_bytes_in_use, 12u);
  EXPECT_EQ(a.Free(p, 12), 0u);  // already free: nothing changes
  EXPECT_EQ(a.free_range_count, 1u);
  EXPECT_EQ(a.bytes_free, 4096u);
  EXPECT_EQ(a.bytes_in_use, 0u);

  EXPECT_EQ(a.Alloc(0, &granted, 16, 0, 0, 0), nullptr);
  EXPECT_EQ(granted, 0u);
  EXPECT_EQ(a.Alloc(8192, &granted, 4, 0, 0, 0), nullptr);
  EXPECT_EQ(granted, 0u);
  // Freeing past the bounds, or with a bad start, frees nothing outside.
  a.Alloc(4096, &granted, 4, 0, 0, 0);
  EXPECT_EQ(a.Free(region + 4000, 0xFFFFFFF0u), 96u);
  EXPECT_EQ(a.Free(region + 2, 8), 0u);
  EXPECT_EQ(a.highest_address, Offset(region) + 4096);
}

TEST_F(RangeAllocatorTest, FourByteRangesAndMinimumRemainder) {
  // A 12-byte range: 8 bytes leave a 4-byte range marked by bit 0.
  ASSERT_EQ(a.AddMemory(region, 12), 1);
  uint32_t granted;
  EXPECT_EQ(a.Alloc(8, &granted, 4, 0, 0, 0), region);
  EXPECT_EQ(granted, 8u);
  ASSERT_EQ(a.free_list, Offset(region) + 8);
  EXPECT_EQ(Word(a.free_list), kNone | 1);
  EXPECT_EQ(a.Alloc(4, &granted, 4, 0, 0, 0), region + 8);  // 4 bytes take it
  EXPECT_EQ(a.free_list, kNone);
  EXPECT_EQ(a.free_range_count, 0u);

  // An 8-byte range taken whole leaves the list.
  EXPECT_EQ(a.Free(region, 8), 8u);
  EXPECT_EQ(a.Alloc(8, &granted, 4, 0, 0, 0), region);
  EXPECT_EQ(a.free_list, kNone);

  // With a minimum remainder of 8, 8 bytes from 12 take all 12.
  EXPECT_EQ(a.Free(region, 12), 12u);
  a.flags = 8;
  EXPECT_EQ(a.Alloc(8, &granted, 4, 0, 0, 0), region);
  EXPECT_EQ(granted, 12u);
  EXPECT_EQ(a.bytes_free, 0u);

  // A 4-byte gap between used words becomes a marked range; freeing its
  // neighbours merges all three.
  a.flags = 0;
  EXPECT_EQ(a.Free(region + 4, 4), 4u);
  EXPECT_EQ(Word(Offset(region) + 4), kNone | 1);
  EXPECT_EQ(a.Free(region, 4), 4u);
  EXPECT_EQ(a.free_range_count, 1u);
  EXPECT_EQ(a.Free(region + 8, 4), 4u);
  ASSERT_EQ(FreeRanges().size(), 1u);
  EXPECT_EQ(FreeRanges()[0].end, Offset(region) + 12);
}

TEST_F(RangeAllocatorTest, AlignmentSlackAndExactCarve) {
  uint8_t* base = region + 4;  // an address ending in 4
  ASSERT_EQ(a.AddMemory(base, 200), 1);
  uint32_t granted;
  void* p = a.Alloc(16, &granted, 16, 0, 0, 0);
  EXPECT_EQ(p, base);  // the slack goes with the block
  EXPECT_EQ(granted, 28u);
  a.Free(p, granted);

  a.flags = KZRANGEALLOCATOR::kExactCarve;
  p = a.Alloc(16, &granted, 16, 0, 0, 0);
  EXPECT_EQ(p, region + 16);
  EXPECT_EQ(granted, 16u);
  ASSERT_EQ(FreeRanges().size(), 2u);  // the 12 bytes before stay free
  EXPECT_EQ(FreeRanges()[0].begin, Offset(base));
  EXPECT_EQ(FreeRanges()[0].end, Offset(region) + 16);
  EXPECT_EQ(a.peak_free_range_count, 2u);
  a.Free(p, granted);

  a.flags = KZRANGEALLOCATOR::kExactCarve | 16;  // 12 bytes are below the remainder
  p = a.Alloc(16, &granted, 16, 0, 0, 0);
  EXPECT_EQ(p, base);
  EXPECT_EQ(granted, 28u);
  a.Free(p, granted);

  // A prefix sits before the aligned part: 8 bytes of prefix, 16 aligned.
  a.flags = KZRANGEALLOCATOR::kExactCarve;
  p = a.Alloc(16, &granted, 16, 8, 0, 0);
  EXPECT_EQ(p, region + 8);
  EXPECT_EQ(granted, 24u);
  a.Free(p, granted);

  // Top-most: the aligned block below the range's end (region + 204); the
  // slack above it goes with it unless carved exactly.
  a.flags = 0;
  p = a.Alloc(16, &granted, 16, 0, 1, 0);
  EXPECT_EQ(p, region + 176);
  EXPECT_EQ(granted, 28u);
  a.flags = KZRANGEALLOCATOR::kExactCarve;
  EXPECT_EQ(a.Free(p, granted), 28u);
  p = a.Alloc(16, &granted, 16, 0, 1, 0);
  EXPECT_EQ(p, region + 176);
  EXPECT_EQ(granted, 16u);
  EXPECT_EQ(FreeRanges().back().begin, Offset(region) + 192);
}

TEST_F(RangeAllocatorTest, FitChoices) {
  ASSERT_EQ(a.AddMemory(region, 1024), 1);
  // Free ranges of 64, 24 and 40 bytes separated by used words.
  uint32_t granted;
  a.Alloc(1024, &granted, 4, 0, 0, 0);
  a.Free(region + 100, 64);
  a.Free(region + 300, 24);
  a.Free(region + 500, 40);
  EXPECT_EQ(a.Alloc(20, &granted, 4, 0, 0, 0), region + 100);  // first fit
  a.Free(region + 100, granted);
  EXPECT_EQ(a.Alloc(20, &granted, 4, 0, 0, 1), region + 300);  // best fit
  EXPECT_EQ(granted, 20u);  // a 4-byte rest is not below the minimum remainder
  a.Free(region + 300, granted);
  EXPECT_EQ(a.Alloc(20, &granted, 4, 0, 1, 0), region + 520);  // top-most
  a.Free(region + 520, granted);
  EXPECT_EQ(a.Alloc(28, &granted, 4, 0, 0, 1), region + 500);  // smallest slack that fits
}

TEST_F(RangeAllocatorTest, FillPatternsFollowAddresses) {
  a.flags = KZRANGEALLOCATOR::kFillFreed | KZRANGEALLOCATOR::kFillAllocated;
  for (int i = 0; i < 8; ++i) a.freed_pattern[i] = static_cast<uint8_t>(0x10 + i);
  ASSERT_EQ(a.AddMemory(region, 256), 1);
  for (uint32_t i = 8; i < 256; ++i) ASSERT_EQ(region[i], 0x10 + (i & 7)) << i;
  uint32_t granted;
  uint8_t* p = static_cast<uint8_t*>(a.Alloc(20, &granted, 4, 0, 0, 0));
  for (uint32_t i = 0; i < granted; ++i) EXPECT_EQ(p[i], 0x8E);
  std::memset(p, 0, granted);
  // Freeing 12 bytes at an address ending in 4 starts mid-pattern.
  EXPECT_EQ(a.Free(p + 4, 12), 12u);
  for (uint32_t i = 4 + 8; i < 16; ++i) EXPECT_EQ(p[i], 0x10 + (i & 7)) << i;
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[16], 0);
}

// Randomised run against a byte map of what is free.
TEST_F(RangeAllocatorTest, RandomRunAgainstModel) {
  constexpr uint32_t kSize = 8192;
  for (int fills = 0; fills < 2; ++fills) {
    a.Init();
    if (fills) a.flags = KZRANGEALLOCATOR::kFillFreed | KZRANGEALLOCATOR::kFillAllocated;
    const uint32_t base = Offset(region);
    ASSERT_EQ(a.AddMemory(region, kSize), 1);
    std::vector<uint8_t> is_free(kSize, 1);
    struct Block {
      uint32_t start, length;
    };
    std::vector<Block> blocks;
    std::mt19937 rng(2024 + fills);
    auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };

    auto check_list = [&]() {
      const std::vector<Range> ranges = FreeRanges();
      std::vector<uint8_t> listed(kSize, 0);
      uint32_t sum = 0;
      for (size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        ASSERT_TRUE(r.begin >= base && r.end <= base + kSize && r.begin < r.end);
        ASSERT_EQ(r.begin % 4, 0u);
        ASSERT_EQ(r.end % 4, 0u);
        if (i) {
          ASSERT_GT(r.begin, ranges[i - 1].end);  // sorted, never touching
        }
        for (uint32_t x = r.begin; x < r.end; ++x) listed[x - base] = 1;
        sum += r.end - r.begin;
      }
      ASSERT_EQ(listed, is_free);
      ASSERT_EQ(a.free_range_count, ranges.size());
      ASSERT_LE(a.free_range_count, a.peak_free_range_count);
      ASSERT_EQ(a.bytes_free, sum);
      ASSERT_EQ(a.bytes_in_use, kSize - sum);
      ASSERT_LE(a.bytes_in_use, a.peak_bytes_in_use);
    };

    for (int step = 0; step < 4000; ++step) {
      const uint32_t op = pick(100);
      if (op < 55) {
        static const uint32_t kAligns[] = {0, 4, 8, 12, 16, 32, 64};
        static const uint32_t kPrefixes[] = {0, 0, 0, 4, 8, 12};
        static const uint32_t kRemainders[] = {0, 0, 4, 8, 12, 16};
        const uint32_t size = pick(10) == 0 ? pick(8) : pick(300);
        const uint32_t align = kAligns[pick(7)], prefix = kPrefixes[pick(6)];
        const int top = pick(5) == 0, best = pick(3) == 0;
        a.flags = (a.flags & ~(KZRANGEALLOCATOR::kMinimumRemainderMask | KZRANGEALLOCATOR::kExactCarve)) |
                  kRemainders[pick(6)] | (pick(2) ? KZRANGEALLOCATOR::kExactCarve : 0);
        uint32_t granted = 77;
        uint8_t* p = static_cast<uint8_t*>(a.Alloc(size, &granted, align, prefix, top, best));
        const uint32_t want = (size + 3) & ~3u, before = (prefix + 3) & ~3u;
        const uint32_t al = align < 4 ? 4 : (align + 3) & ~3u;
        // The free runs that fit, and the one the policy picks: the last for
        // top-most, the smallest slack (first of equals) for best fit, else
        // the first.
        bool fits = false;
        uint32_t pick_begin = 0, pick_end = 0;
        uint64_t pick_slack = 0;
        for (uint32_t x = 0; x < kSize;) {
          if (!is_free[x]) {
            ++x;
            continue;
          }
          uint32_t e = x;
          while (e < kSize && is_free[e]) ++e;
          const uint64_t aligned = (uint64_t{base} + x + before + al - 1) / al * al;
          if (aligned + want <= uint64_t{base} + e) {
            const uint64_t slack = e - x - want - before;
            if (!fits || top || (best && slack < pick_slack)) pick_begin = x, pick_end = e, pick_slack = slack;
            fits = true;
          }
          x = e;
        }
        if (want == 0 && before == 0) fits = false;
        if (!p) {
          ASSERT_FALSE(fits) << step;
          ASSERT_EQ(granted, 0u);
          continue;
        }
        ASSERT_TRUE(fits);
        const uint32_t s = Offset(p) - base;
        ASSERT_TRUE(s >= pick_begin && s + granted <= pick_end) << step;
        ASSERT_GE(granted, want + before);
        ASSERT_LE(s + granted, kSize);
        // The block holds an aligned part of the size after the prefix.
        const uint64_t aligned = (uint64_t{base} + s + before + al - 1) / al * al;
        ASSERT_LE(aligned + want, uint64_t{base} + s + granted) << step;
        for (uint32_t x = s; x < s + granted; ++x) {
          ASSERT_TRUE(is_free[x]) << step;  // no overlap with anything in use
          is_free[x] = 0;
          if (fills) {
            ASSERT_EQ(region[x], 0x8E);
          }
        }
        blocks.push_back({s, granted});
      } else {
        uint32_t s, length;
        if (op < 90 && !blocks.empty()) {
          const size_t i = pick(static_cast<uint32_t>(blocks.size()));
          s = blocks[i].start, length = blocks[i].length;
          if (pick(4) == 0 && length > 8) {  // free the front part only
            length = (pick(length / 4) + 1) * 4;
            blocks[i].start += length, blocks[i].length -= length;
          } else {
            blocks.erase(blocks.begin() + static_cast<ptrdiff_t>(i));
          }
        } else {  // any span, overlapping free space and blocks alike
          s = pick(kSize / 4) * 4;
          length = pick(600);
        }
        const uint32_t end = s + ((length + 3) & ~3u) > kSize ? kSize : s + ((length + 3) & ~3u);
        uint32_t expected = 0;
        std::vector<uint32_t> newly;
        for (uint32_t x = s; x < end; ++x)
          if (!is_free[x]) {
            ++expected;
            is_free[x] = 1;
            newly.push_back(x);
          }
        ASSERT_EQ(a.Free(region + s, length), expected) << step;
        if (fills) {
          const std::vector<Range> ranges = FreeRanges();
          for (uint32_t x : newly) {
            bool header = false;
            for (const Range& r : ranges)
              if (base + x >= r.begin && base + x < r.begin + 8) header = true;
            if (!header) {
              ASSERT_EQ(region[x], 0x86) << step;
            }
          }
        }
      }
      check_list();
      if (HasFatalFailure()) return;
    }
    // Everything returned: one range again.
    const uint32_t in_use = a.bytes_in_use;
    EXPECT_EQ(a.Free(region, kSize), in_use);
    EXPECT_EQ(a.free_range_count, 1u);
    EXPECT_EQ(a.bytes_free, kSize);
    EXPECT_EQ(a.bytes_in_use, 0u);
    EXPECT_GT(a.peak_free_range_count, 10u);
  }
}

}  // namespace

}  // namespace range_allocator_test
