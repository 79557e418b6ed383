// The entropy decoders on hand-made streams (what a stream means bit by
// bit) and on the encoder's streams (every token and mode round trips).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "audio/movie/movie_entropy.h"
#include "engine/memory/main_heap.h"
#include "tools/movie/movie_writer.h"

namespace movie_entropy_test {

// A plane header: size, first symbol, leaf count.
MOVIE_BIT_WRITER PlaneHeader(uint32_t size, uint32_t first, uint32_t leaves) {
  MOVIE_BIT_WRITER w;
  w.Put(size & 0xFF, 8);
  w.Put((size >> 8) & 0xFF, 8);
  w.Put(size >> 16, 8);
  w.Put(first, 8);
  w.Put(leaves, 8);
  return w;
}

TEST(MOVIE_ENTROPY_TEST, OneLeafPlaneReadsNoCodeBits) {
  MOVIE_BIT_WRITER w = PlaneHeader(1000, 77, 1);
  w.Put(0, 1);
  w.Put(5, 3);  // weight 5 in the short form
  w.Flush();
  ASSERT_EQ(w.bytes.size(), 6u);  // 44 bits: nothing is left for codes
  std::vector<uint8_t> out(1000);
  MOVIE_HUFFMAN h;
  EXPECT_EQ(h.DecodePlane(out.data(), uint32_t(out.size()), w.bytes.data(), uint32_t(w.bytes.size())), 1000);
  h.Release();
  for (uint8_t b : out) ASSERT_EQ(b, 77);
}

TEST(MOVIE_ENTROPY_TEST, TwoLeafTreesGiveTheLighterOrLowerLeafCodeZero) {
  struct CASE {
    uint32_t w10, w11;
    uint8_t code0;
  };
  for (const CASE& c : {CASE{5, 2, 11}, CASE{2, 5, 10}, CASE{4, 4, 10}}) {
    MOVIE_BIT_WRITER w = PlaneHeader(3, 10, 2);
    w.Put(0, 1);
    w.Put(c.w10, 3);
    w.Put(0, 1);
    w.Put(c.w11, 3);
    w.Put(0b010, 3);
    w.Flush();
    uint8_t out[3];
    MOVIE_HUFFMAN h;
    ASSERT_EQ(h.DecodePlane(out, 3, w.bytes.data(), uint32_t(w.bytes.size())), 3);
    h.Release();
    const uint8_t code1 = c.code0 == 10 ? 11 : 10;
    EXPECT_EQ(out[0], c.code0);
    EXPECT_EQ(out[1], code1);
    EXPECT_EQ(out[2], c.code0);
  }
}

TEST(MOVIE_ENTROPY_TEST, DamagedPlanesAreRefused) {
  uint8_t out[16];
  MOVIE_HUFFMAN h;
  MOVIE_BIT_WRITER none = PlaneHeader(4, 0, 0);
  none.Flush();
  EXPECT_EQ(h.DecodePlane(out, 16, none.bytes.data(), uint32_t(none.bytes.size())), -1);
  MOVIE_BIT_WRITER big = PlaneHeader(17, 0, 1);
  big.Put(0, 1);
  big.Put(1, 3);
  big.Flush();
  EXPECT_EQ(h.DecodePlane(out, 16, big.bytes.data(), uint32_t(big.bytes.size())), -1);
  // Two leaves whose codes the data does not hold.
  MOVIE_BIT_WRITER cut = PlaneHeader(16, 0, 2);
  cut.Put(0b00010001, 8);
  cut.Flush();
  EXPECT_EQ(h.DecodePlane(out, 16, cut.bytes.data(), uint32_t(cut.bytes.size())), -1);
  h.Release();
}

TEST(MOVIE_ENTROPY_TEST, PlanesRoundTripThroughTheTableAndTheWalk) {
  std::mt19937 rng(3);
  for (int n : {1, 7, 9, 100, 2000}) {
    std::vector<uint8_t> plane(static_cast<size_t>(n));
    for (uint8_t& b : plane) b = uint8_t(60 + (rng() % 3 == 0 ? rng() % 40 : 4));
    const std::vector<uint8_t> coded = MovieWriter_EncodePlane(plane);
    std::vector<uint8_t> out(static_cast<size_t>(n));
    MOVIE_HUFFMAN h;
    ASSERT_EQ(h.DecodePlane(out.data(), uint32_t(n), coded.data(), uint32_t(coded.size())), n);
    h.Release();
    EXPECT_EQ(out, plane);
  }
}

TEST(MOVIE_ENTROPY_TEST, RangeBitmaps) {
  // Probability 256 in every context: every cell is set, whatever follows.
  const uint8_t all_set[] = {255, 255, 255, 255, 0, 0, 0, 0};
  uint8_t cells[12];
  ASSERT_TRUE(Movie_DecodeRangeBitmap(all_set, sizeof(all_set), 4, 3, cells));
  for (uint8_t c : cells) EXPECT_EQ(c, 0xFF);
  EXPECT_FALSE(Movie_DecodeRangeBitmap(all_set, 5, 4, 3, cells));

  std::mt19937 rng(11);
  std::vector<uint8_t> map(40 * 30);
  for (size_t i = 0; i < map.size(); ++i) map[i] = (i % 40 > 20 && rng() % 5) ? 1 : (rng() % 17 == 0);
  const std::vector<uint8_t> coded = MovieWriter_EncodeBitmap(map, 40, 30);
  std::vector<uint8_t> out(map.size());
  ASSERT_TRUE(Movie_DecodeRangeBitmap(coded.data(), uint32_t(coded.size()), 40, 30, out.data()));
  for (size_t i = 0; i < map.size(); ++i) ASSERT_EQ(out[i], map[i] ? 0xFF : 0) << i;
  // The same map cut short ends in a refusal, not a read past it.
  EXPECT_FALSE(Movie_DecodeRangeBitmap(coded.data(), uint32_t(coded.size() - 1), 40, 30, out.data()));
}

TEST(MOVIE_ENTROPY_TEST, ContextTreeProbabilities) {
  uint32_t weights[kMovieTokenContexts] = {};
  weights[3] = 5;
  weights[9] = 5000;
  MOVIE_TOKEN_TREE t;
  Movie_BuildTokenTree(weights, &t);
  ASSERT_EQ(t.leaf_count, 2);
  const MOVIE_TOKEN_NODE& root = t.nodes[t.root];
  EXPECT_EQ(t.nodes[root.first].symbol, 3);
  EXPECT_EQ(t.nodes[root.second].symbol, 9);
  EXPECT_EQ(root.probability, 1);  // 256 does not fit the byte

  weights[3] = 1000;
  weights[9] = 1;
  Movie_BuildTokenTree(weights, &t);
  EXPECT_EQ(t.nodes[t.root].probability, 1);  // 0 becomes 1 while the child has weight
  weights[3] = weights[9] = 10;
  Movie_BuildTokenTree(weights, &t);
  EXPECT_EQ(t.nodes[t.root].probability, 128);
}

// A section of hand-written weights, prefix-mode token bits and raw bits.
struct SECTION {
  MOVIE_BIT_WRITER weights;
  std::vector<uint8_t> tokens{0};
  MOVIE_BIT_WRITER raw;
  uint32_t token_count = 0;

  // Contexts in order; each a list of (symbol, weight code bits, bit count).
  SECTION() { weights.Put(0, 5); }
  std::vector<uint8_t> Bytes() {
    weights.Flush();
    raw.Flush();
    std::vector<uint8_t> s{0, uint8_t(token_count), uint8_t(token_count >> 8), 0,
                           uint8_t(weights.bytes.size()), 0, uint8_t(tokens.size()), 0, 0};
    s.insert(s.end(), weights.bytes.begin(), weights.bytes.end());
    s.insert(s.end(), tokens.begin(), tokens.end());
    s.insert(s.end(), raw.bytes.begin(), raw.bytes.end());
    return s;
  }
};

// One-leaf rows: context c always yields next[c], reading no token bits.
void Chain(SECTION& s, const int* next) {
  for (int c = 0; c < kMovieTokenContexts; ++c) {
    if (next[c] < 0) {
      s.weights.Put(0, 1);
      continue;
    }
    s.weights.Put(1, 1);
    s.weights.Put(uint32_t(next[c]), 5);
    s.weights.Put(uint32_t(next[c]), 5);
    s.weights.Put(0b01, 2);  // weight 1
  }
}

TEST(MOVIE_ENTROPY_TEST, WeightCodes) {
  SECTION s;
  s.weights.Put(1, 1);  // context 0: symbols 4..6
  s.weights.Put(4, 5);
  s.weights.Put(6, 5);
  s.weights.Put(0b01, 2);        // 1
  s.weights.Put(0b101111, 6);    // 17
  s.weights.Put(0b11, 2);        // 200
  s.weights.Put(200, 8);
  for (int c = 1; c < kMovieTokenContexts; ++c) s.weights.Put(0, 1);
  const std::vector<uint8_t> bytes = s.Bytes();
  MOVIE_COEFFS d;
  ASSERT_TRUE(d.Start(bytes.data(), uint32_t(bytes.size())));
  EXPECT_EQ(d.weights[0][4], 1);
  EXPECT_EQ(d.weights[0][5], 17);
  EXPECT_EQ(d.weights[0][6], 200);
  EXPECT_EQ(d.lowest[0], 4);
  EXPECT_EQ(d.highest[0], 6);
  EXPECT_EQ(d.trees[1].root, -1);

  SECTION bad;
  bad.weights.Put(1, 1);
  bad.weights.Put(0, 5);
  bad.weights.Put(22, 5);  // past the last token
  const std::vector<uint8_t> b = bad.Bytes();
  EXPECT_FALSE(d.Start(b.data(), uint32_t(b.size())));
}

TEST(MOVIE_ENTROPY_TEST, ValueTokenWithSignAndExtraBit) {
  SECTION s;
  int next[kMovieTokenContexts];
  std::fill(std::begin(next), std::end(next), -1);
  next[8] = 16;  // the first token
  next[16] = 8;  // then end of block
  Chain(s, next);
  s.token_count = 2;
  s.raw.Put(1, 1);  // negative
  s.raw.Put(1, 1);  // 7 + 1
  const std::vector<uint8_t> bytes = s.Bytes();
  MOVIE_COEFFS d;
  ASSERT_TRUE(d.Start(bytes.data(), uint32_t(bytes.size())));
  int16_t c[64];
  uint8_t cls;
  ASSERT_TRUE(d.DecodeRow(c, 1, &cls));
  EXPECT_EQ(c[0], -8);
  EXPECT_EQ(cls, 0);
  for (int i = 1; i < 64; ++i) EXPECT_EQ(c[i], 0);
}

TEST(MOVIE_ENTROPY_TEST, EmptyBlockRunsAndRowLimits) {
  // Value 1 at position 5, then token 12 with no raw 1 bits: the rest of
  // block 0 and exactly one further block; block 2 gets its own value.
  SECTION s;
  int next[kMovieTokenContexts];
  std::fill(std::begin(next), std::end(next), -1);
  next[8] = 4;    // zero run of 4 + 1
  next[4] = 9;    // value 1
  next[9] = 12;   // empty blocks
  next[12] = 11;  // value 3 in block 2
  next[11] = 8;
  Chain(s, next);
  s.token_count = 5;
  s.raw.Put(1, 1);  // run of 5
  s.raw.Put(0, 1);  // +1
  s.raw.Put(0, 1);  // k = 0
  s.raw.Put(1, 1);  // -3
  const std::vector<uint8_t> bytes = s.Bytes();
  MOVIE_COEFFS d;
  ASSERT_TRUE(d.Start(bytes.data(), uint32_t(bytes.size())));
  std::vector<int16_t> c(3 * 64);
  uint8_t cls[3];
  ASSERT_TRUE(d.DecodeRow(c.data(), 3, cls));
  EXPECT_EQ(c[5], 1);
  EXPECT_EQ(cls[0], 5);
  for (int i = 64; i < 128; ++i) EXPECT_EQ(c[size_t(i)], 0);
  EXPECT_EQ(cls[1], 0);
  EXPECT_EQ(c[128], -3);

  // A zero run that passes the end of its row is refused.
  SECTION r;
  std::fill(std::begin(next), std::end(next), -1);
  next[8] = 0;  // 16 + 4 bits
  next[0] = 0;
  Chain(r, next);
  r.token_count = 5;
  for (int i = 0; i < 5; ++i) r.raw.Put(15, 4);
  const std::vector<uint8_t> run = r.Bytes();
  ASSERT_TRUE(d.Start(run.data(), uint32_t(run.size())));
  EXPECT_FALSE(d.DecodeRow(c.data(), 2, cls));

  // More tokens than the section counts are refused.
  SECTION t;
  std::fill(std::begin(next), std::end(next), -1);
  next[8] = 8;
  Chain(t, next);
  t.token_count = 2;
  const std::vector<uint8_t> few = t.Bytes();
  ASSERT_TRUE(d.Start(few.data(), uint32_t(few.size())));
  EXPECT_FALSE(d.DecodeRow(c.data(), 3, cls));
}

// Rows of blocks with runs of empty blocks that cross rows, dense blocks
// and large values, in both token modes.
TEST(MOVIE_ENTROPY_TEST, SectionsRoundTripInBothModes) {
  std::mt19937 rng(5);
  const int32_t row = 6, rows = 7;
  std::vector<int16_t> blocks(size_t(row * rows) * 64, 0);
  for (int32_t b = 0; b < row * rows; ++b) {
    if (b >= 9 && b < 23) continue;  // empty from row 1 into row 3
    if (b == 30 || b == 31 || b == 41) continue;
    const int32_t last = int32_t(rng() % 64);
    for (int32_t s = 0; s <= last; ++s)
      if (rng() % 3 == 0) blocks[size_t(b * 64 + s)] = int16_t(int32_t(rng() % 1161) - 580);
    blocks[size_t(b * 64 + last)] = int16_t(1 + rng() % 5);
  }
  for (int mode : {0, 1}) {
    const std::vector<uint8_t> section = MovieWriter_EncodeSection(blocks, row, mode);
    MOVIE_COEFFS d;
    ASSERT_TRUE(d.Start(section.data(), uint32_t(section.size())));
    for (int32_t r = 0; r < rows; ++r) {
      std::vector<int16_t> c(size_t(row) * 64);
      uint8_t cls[row];
      ASSERT_TRUE(d.DecodeRow(c.data(), row, cls)) << "mode " << mode << " row " << r;
      for (int32_t i = 0; i < row * 64; ++i) ASSERT_EQ(c[size_t(i)], blocks[size_t(r * row * 64 + i)]);
    }
    EXPECT_EQ(d.remaining, 0u);
    EXPECT_FALSE(d.raw.Overrun());
  }
}

}  // namespace movie_entropy_test
