// Picture decoding pieces: frame layout, motion vectors of kinds 0, 1 and
// 4, half-pixel compensation with its truncation, coefficient prediction
// and block reconstruction.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/movie/movie_frame.h"
#include "audio/movie/movie_transform.h"
#include "engine/memory/main_heap.h"
#include "tools/movie/movie_writer.h"

namespace movie_frame_test {

constexpr int32_t kW = 32, kH = 32;

struct FRAMES {
  std::vector<uint8_t> memory;
  MOVIE_FRAME current, reference;
  MOVIE_MOTION motion;

  FRAMES() : memory(2 * MOVIE_FRAME::Size(kW, kH, 16) + 3) {
    // An odd base: the layout aligns the planes itself.
    reference.Layout(kW, kH, 16, memory.data() + 3);
    current.Layout(kW, kH, 16, memory.data() + 3 + MOVIE_FRAME::Size(kW, kH, 16));
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) reference.y[y * reference.stride + x] = uint8_t(x * 7 + y * 3);
    for (int y = 0; y < kH / 2; ++y)
      for (int x = 0; x < kW / 2; ++x) {
        reference.u[y * reference.stride + x] = uint8_t(x * 11 + y);
        reference.v[y * reference.stride + x] = uint8_t(200 - x - 5 * y);
      }
    reference.ExtendEdges();
    motion.heap = Main_GetMainHeap();
    motion.Allocate(kW, kH, 16);
  }
  ~FRAMES() { motion.Release(); }
  int Ref(int x, int y) const { return reference.y[y * reference.stride + x]; }
  int Out(int x, int y) const { return current.y[y * current.stride + x]; }

  int Decode(int kind, const std::vector<uint8_t>& xs, const std::vector<uint8_t>& ys,
             const std::vector<uint8_t>& map, int range_flag) {
    const std::vector<uint8_t> px = MovieWriter_EncodePlane(xs), py = MovieWriter_EncodePlane(ys);
    std::vector<uint8_t> part{uint8_t(kind), uint8_t(px.size()), uint8_t(px.size() >> 8)};
    if (kind) {
      part.push_back(uint8_t(py.size()));
      part.push_back(uint8_t(py.size() >> 8));
    }
    part.insert(part.end(), px.begin(), px.end());
    part.insert(part.end(), py.begin(), py.end());
    if (kind) {
      const std::vector<uint8_t> m = MovieWriter_EncodeBitmap(map, 2, 2);
      part.insert(part.end(), m.begin(), m.end());
    }
    return motion.Decode(part.data(), uint32_t(part.size()), &current, &reference, range_flag);
  }
};

TEST(MOVIE_FRAME_TEST, Layout) {
  std::vector<uint8_t> memory(MOVIE_FRAME::Size(64, 48, 16));
  EXPECT_EQ(memory.size(), size_t(96 * 80 * 3 / 2 + 32));
  MOVIE_FRAME f;
  f.Layout(64, 48, 16, memory.data() + 5);
  EXPECT_EQ(f.stride, 96);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(f.y) % 16, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(f.u) % 16, 0u);
  EXPECT_EQ(f.v, f.u + 32 + 16);
  // Borders included, every plane lies inside the frame's bytes.
  EXPECT_GE(f.y - 16 * f.stride - 16, memory.data() + 5);
  EXPECT_LE(f.v + 31 * f.stride + 32, memory.data() + memory.size());
}

TEST(MOVIE_FRAME_TEST, EdgeExtension) {
  FRAMES f;
  const MOVIE_FRAME& r = f.reference;
  EXPECT_EQ(r.y[-16], r.y[0]);
  EXPECT_EQ(r.y[kW + 15], r.y[kW - 1]);
  EXPECT_EQ(r.y[-16 * r.stride + 5], r.y[5]);
  EXPECT_EQ(r.y[(kH + 15) * r.stride - 16], r.y[(kH - 1) * r.stride]);
  EXPECT_EQ(r.u[-8 * r.stride - 8], r.u[0]);
  EXPECT_EQ(r.v[(kH / 2 + 7) * r.stride + kW / 2 + 7], r.v[(kH / 2 - 1) * r.stride + kW / 2 - 1]);
}

TEST(MOVIE_FRAME_TEST, VectorBytesAndHalfPixelCompensation) {
  struct CASE {
    uint8_t x, y;
    int range_flag;
  };
  for (const CASE& c : {CASE{64, 32, 0}, CASE{64, 64, 1}}) {
    FRAMES f;
    ASSERT_TRUE(f.Decode(0, std::vector<uint8_t>(4, c.x), std::vector<uint8_t>(4, c.y), {}, c.range_flag));
    EXPECT_EQ(f.motion.current[3].x, 0);
    EXPECT_EQ(f.motion.current[3].y, 0);
    f.motion.Compensate();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) ASSERT_EQ(f.Out(x, y), f.Ref(x, y));
  }
  FRAMES right;
  ASSERT_TRUE(right.Decode(0, std::vector<uint8_t>(4, 65), std::vector<uint8_t>(4, 32), {}, 0));
  right.motion.Compensate();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(right.Out(x, y), (right.Ref(x, y) + right.reference.y[y * right.reference.stride + x + 1] + 1) >> 1);
  // Chroma averages only at quarter position 3: x = 1 is a plain copy.
  EXPECT_EQ(right.current.u[5 * right.current.stride + 4], right.reference.u[5 * right.reference.stride + 4]);

  // x = -1: column 0 truncates to a copy of itself, column 1 averages its
  // left neighbour in.
  FRAMES left;
  ASSERT_TRUE(left.Decode(0, std::vector<uint8_t>(4, 63), std::vector<uint8_t>(4, 32), {}, 0));
  left.motion.Compensate();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(left.Out(x, y), left.Ref(x, y));
    for (int x = 16; x < kW; ++x) ASSERT_EQ(left.Out(x, y), (left.Ref(x - 1, y) + left.Ref(x, y) + 1) >> 1);
  }
}

TEST(MOVIE_FRAME_TEST, VectorsPastTheBordersAreClamped) {
  FRAMES f;
  ASSERT_TRUE(f.Decode(0, std::vector<uint8_t>(4, 255), std::vector<uint8_t>(4, 255), {}, 0));
  f.motion.Compensate();
  // Every read stays in the border: the bottom-right corner sample.
  EXPECT_EQ(f.Out(20, 20), f.Ref(kW - 1, kH - 1));
  FRAMES g;
  ASSERT_TRUE(g.Decode(0, std::vector<uint8_t>(4, 0), std::vector<uint8_t>(4, 0), {}, 1));
  g.motion.Compensate();
  EXPECT_EQ(g.Out(0, 0), g.Ref(0, 0));
}

TEST(MOVIE_FRAME_TEST, PredictedVectorKinds) {
  // Kind 4: block 0 as coded (x 4), block 1 in row 0 adds its left
  // neighbour, block 2 in column 0 the one above, block 3 the median.
  FRAMES f;
  ASSERT_TRUE(f.Decode(4, {68, 66, 65, 64}, {32, 33, 32, 32}, {0, 1, 1, 1}, 0));
  EXPECT_EQ(f.motion.current[0].x, 4);
  EXPECT_EQ(f.motion.current[1].x, 6);
  EXPECT_EQ(f.motion.current[1].y, 1);
  EXPECT_EQ(f.motion.current[2].x, 5);
  EXPECT_EQ(f.motion.current[3].x, 6);  // median(5, 6, 5 + 6 - 4)
  EXPECT_EQ(f.motion.current[3].y, 1);  // median(0, 1, 0 + 1 - 0)

  // Kind 1 adds the previous frame's vector where the map is set.
  f.motion.SaveVectors();
  ASSERT_TRUE(f.Decode(1, {64, 64, 70, 66}, {32, 32, 32, 32}, {1, 0, 0, 1}, 0));
  EXPECT_EQ(f.motion.current[0].x, 4);
  EXPECT_EQ(f.motion.current[1].x, 0);
  EXPECT_EQ(f.motion.current[2].x, 6);
  EXPECT_EQ(f.motion.current[3].x, 8);

  FRAMES bad;
  const uint8_t unknown[] = {2, 0, 0, 0, 0};
  EXPECT_FALSE(bad.motion.Decode(unknown, sizeof(unknown), &bad.current, &bad.reference, 0));
  // A plane that does not hold one byte per macroblock is refused.
  EXPECT_FALSE(bad.Decode(0, std::vector<uint8_t>(3, 64), std::vector<uint8_t>(4, 32), {}, 0));
}

TEST(MOVIE_FRAME_TEST, CoefficientPrediction) {
  std::vector<int16_t> row(3 * 64, 0), above(3 * 64, 0);
  // First row: every mode, 3 (above) included, adds the left neighbour.
  row[0] = 1;
  row[64] = 2;
  row[128] = 3;
  Movie_PredictRow(row.data(), nullptr, 3, 3);
  EXPECT_EQ(row[64], 3);
  EXPECT_EQ(row[128], 6);

  struct CASE {
    int mode;
    int16_t want1, want2;
  };
  // above: 10, 5, 30 at position 1; coded: 1, 1, 1. Median of block 1:
  // (11, 5, 11 + 5 - 10) gives 6; of block 2: (7, 30, 7 + 30 - 5) gives 30.
  const int16_t kAbove[3] = {10, 5, 30};
  for (const CASE& c : {CASE{1, 1 + 6, 1 + 30}, CASE{2, 1 + 11, 1 + 12}, CASE{3, 1 + 5, 1 + 30}}) {
    std::fill(row.begin(), row.end(), 0);
    for (int i = 0; i < 3; ++i) {
      above[size_t(i * 64 + 1)] = kAbove[i];
      row[size_t(i * 64 + 1)] = 1;
    }
    Movie_PredictRow(row.data(), above.data(), 3, uint16_t(c.mode << 2));
    EXPECT_EQ(row[1], 11) << c.mode;  // block 0 always adds the value above
    EXPECT_EQ(row[65], c.want1) << c.mode;
    EXPECT_EQ(row[129], c.want2) << c.mode;
  }
  int16_t block[64] = {};
  block[9] = 2;
  EXPECT_EQ(Movie_RaiseClass(block, 3), 9);
  EXPECT_EQ(Movie_RaiseClass(block, 12), 12);
}

TEST(MOVIE_FRAME_TEST, DcShortcuts) {
  int16_t table[64];
  for (int16_t& t : table) t = 8;
  int16_t block[64] = {};
  uint8_t samples[8 * 8];
  std::memset(samples, 90, sizeof(samples));
  Movie_ReconstructBlock(block, 0, table, 0, samples, 8);  // end of block only, inter
  for (uint8_t s : samples) EXPECT_EQ(s, 90);
  Movie_ReconstructBlock(block, 0, table, 1, samples, 8);
  for (uint8_t s : samples) EXPECT_EQ(s, 128);
  block[0] = 10;  // (10 x 8 + 4) >> 3 = 10 added
  Movie_ReconstructBlock(block, 0, table, 0, samples, 8);
  for (uint8_t s : samples) EXPECT_EQ(s, 138);
  block[0] = 200;  // (1600 + 1028) >> 3 clamps at 255
  Movie_ReconstructBlock(block, 0, table, 1, samples, 8);
  for (uint8_t s : samples) EXPECT_EQ(s, 255);
}

}  // namespace movie_frame_test
