// The numeric back end: the inverse transform against a plain 64-bit
// evaluation of the same formulas, the reduced forms, the quantiser
// scaling, dequantisation, and the pixel output formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "audio/movie/movie_frame.h"
#include "audio/movie/movie_transform.h"

namespace movie_transform_test {

// Checks the transform library against a slow model that works in 64-bit integers and applies each
// 16-bit clamp and 32-bit wrap by name. ReferenceIdct runs a row pass into a scratch block and
// then a column pass over it, and the random-block test compares its output with the put and add
// forms sample by sample. The full transform then serves as the reference for the reduced forms.
// The remaining tests feed hand-made values whose results can be worked out on paper. The
// generators have fixed seeds, so a failing block number names the same block on each run.
int64_t Sat16(int64_t v) { return std::clamp<int64_t>(v, -32768, 32767); }
// Keeps the low 32 bits as a signed value, so 2147483648 becomes -2147483648. It models overflow
// that wraps, where Sat16 models overflow that sticks at the limit.
int64_t Wrap32(int64_t v) { return int64_t(int32_t(uint32_t(uint64_t(v)))); }
// The high half of a 16-bit product. The shift rounds towards minus infinity, so H(100, 13036) is
// 19 but H(-100, 13036) is -20.
int64_t H(int64_t x, int64_t k) { return (x * k) >> 16; }

// The two passes written out one formula at a time.
void ReferenceIdct(const int16_t* in, bool put, int64_t out[64]) {
  int64_t t[64];
  for (int r = 0; r < 8; ++r) {
    // The seven constants are fetched anew for each row, because the row index selects the set.
    const int16_t* w = Movie_IdctRowConstants(r);
    const int64_t W1 = w[0], W2 = w[1], W3 = w[2], W4 = w[3], W5 = w[4], W6 = w[5], W7 = w[6];
    int64_t x[8];
    for (int i = 0; i < 8; ++i) x[i] = in[r * 8 + i];
    // Put has no picture to add to, so a bias on the first coefficient raises the whole block by
    // 128, the middle of the byte range. The sum wraps in 16 bits instead of saturating: 32767
    // becomes -31745.
    if (put && r == 0) x[0] = int16_t(x[0] + 1024);
    // Even-numbered coefficients. Wrapping once after the sum gives the same result as wrapping
    // after each product, since both are modulo 2^32.
    const int64_t a[4] = {Wrap32(W4 * x[0] + W2 * x[2] + W4 * x[4] + W6 * x[6]),
                          Wrap32(W4 * x[0] + W6 * x[2] - W4 * x[4] - W2 * x[6]),
                          Wrap32(W4 * x[0] - W6 * x[2] - W4 * x[4] + W2 * x[6]),
                          Wrap32(W4 * x[0] - W2 * x[2] + W4 * x[4] - W6 * x[6])};
    const int64_t b[4] = {Wrap32(W1 * x[1] + W3 * x[3] + W5 * x[5] + W7 * x[7]),
                          Wrap32(W3 * x[1] - W7 * x[3] - W1 * x[5] - W5 * x[7]),
                          Wrap32(W5 * x[1] - W1 * x[3] + W7 * x[5] + W3 * x[7]),
                          Wrap32(W7 * x[1] - W5 * x[3] + W3 * x[5] - W1 * x[7])};
    // Each pair of sums yields two mirrored outputs, i and 7 - i. Adding 1024, half of 2048,
    // before the shift by 11 rounds to nearest: 1023 gives 0 and 1024 gives 1.
    for (int i = 0; i < 4; ++i) {
      t[r * 8 + i] = Sat16(Wrap32(a[i] + 1024 + b[i]) >> 11);
      t[r * 8 + 7 - i] = Sat16(Wrap32(a[i] + 1024 - b[i]) >> 11);
    }
  }
  // Fractions of 65536. t3 and c4 are stored less 65536 to fit 16 bits, which is why their
  // products have the input added back: H(x, t3) + x scales x by 43790/65536, about 0.668.
  const int64_t t1 = 13036, t2 = 27146, t3 = -21746, c4 = -19195;
  for (int c = 0; c < 8; ++c) {
    int64_t x[8];
    for (int i = 0; i < 8; ++i) x[i] = t[i * 8 + c];
    // From here on each clamp stands at a fixed step. Merging or moving one changes the result for
    // inputs near the 16-bit limits, which RandomBlock produces.
    const int64_t p17 = Sat16(x[1] + H(x[7], t1)), m17 = Sat16(H(x[1], t1) - x[7]);
    const int64_t p35 = Sat16(x[3] + Sat16(H(x[5], t3) + x[5]));
    const int64_t m35 = Sat16(x[5] - Sat16(H(x[3], t3) + x[3]));
    const int64_t b0 = Sat16(Sat16(p17 + p35) + 1), b3 = Sat16(m17 + m35);
    const int64_t u = Sat16(p17 - p35), v = Sat16(Sat16(m17 - m35) + 1);
    const int64_t upv = Sat16(u + v), umv = Sat16(u - v);
    // Setting the low bit makes both values odd: 6 becomes 7, 7 stays, -4 becomes -3. The small
    // biases in this pass have to match as well for a bit-exact result.
    const int64_t b1 = Sat16(H(upv, c4) + upv) | 1, b2 = Sat16(H(umv, c4) + umv) | 1;
    const int64_t p04 = Sat16(x[0] + x[4]), m04 = Sat16(x[0] - x[4]);
    const int64_t p26 = Sat16(x[2] + H(x[6], t2)), m26 = Sat16(H(x[2], t2) - x[6]);
    // 32 is half of the final divisor 64. The two inner differences take 31 instead, so the
    // rounding is not the same for all rows.
    const int64_t a[4] = {Sat16(Sat16(p04 + p26) + 32), Sat16(Sat16(m04 + m26) + 32),
                          Sat16(Sat16(m04 - m26) + 31), Sat16(Sat16(p04 - p26) + 31)};
    const int64_t b[4] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i) {
      // The result is left outside the byte range on purpose: the add form needs the signed
      // residual, and the test clamps only after adding the old sample.
      out[i * 8 + c] = Sat16(a[i] + b[i]) >> 6;
      out[(7 - i) * 8 + c] = Sat16(a[i] - b[i]) >> 6;
    }
  }
}

// Blocks of every shape a stream gives and some it never does: dense small
// values, sparse large ones near the 16-bit limits.
void RandomBlock(std::mt19937& rng, int16_t* block) {
  // Kind 0 fills every position with -256..256, kind 1 about one in eight with up to 2048 either
  // way, kind 2 about one in sixteen from the full 16-bit range, and kind 3 only the first ten
  // positions.
  const int kind = int(rng() % 4);
  for (int i = 0; i < 64; ++i) {
    int32_t v = 0;
    if (kind == 0) v = int32_t(rng() % 513) - 256;
    else if (kind == 1) v = (rng() % 8 == 0) ? int32_t(rng() % 4097) - 2048 : 0;
    else if (kind == 2) v = (rng() % 16 == 0) ? int32_t(rng() % 65536) - 32768 : 0;
    else v = i < 10 ? int32_t(rng() % 2049) - 1024 : 0;
    block[i] = int16_t(v);
  }
}

TEST(MOVIE_TRANSFORM_TEST, InverseTransformIsBitExactOverRandomBlocks) {
  std::mt19937 rng(179);
  for (int n = 0; n < 100000; ++n) {
    alignas(16) int16_t block[64];
    RandomBlock(rng, block);
    int64_t put[64], add[64];
    ReferenceIdct(block, true, put);
    ReferenceIdct(block, false, add);
    uint8_t p[8 * 8], a[8 * 8], before[8 * 8];
    for (uint8_t& b : before) b = uint8_t(rng());
    // The add form writes over its destination, so the earlier samples are kept aside to compute
    // the expected sum.
    std::memcpy(a, before, sizeof(a));
    Movie_IdctPut(block, p, 8);
    Movie_IdctAdd(block, a, 8);
    for (int i = 0; i < 64; ++i) {
      ASSERT_EQ(p[i], std::clamp<int64_t>(put[i], 0, 255)) << "block " << n << " sample " << i;
      ASSERT_EQ(a[i], std::clamp<int64_t>(before[i] + add[i], 0, 255)) << "block " << n << " sample " << i;
    }
  }
}

TEST(MOVIE_TRANSFORM_TEST, ReducedFormsEqualTheFullTransform) {
  std::mt19937 rng(7);
  for (int n = 0; n < 2000; ++n) {
    for (int rows : {2, 4}) {
      alignas(16) int16_t block[64] = {};
      // All eight columns of the first two or four rows are filled, so the reduced forms may skip
      // the empty rows but not columns within the filled ones.
      for (int i = 0; i < rows * 8; ++i) block[i] = int16_t(int32_t(rng() % 1025) - 512);
      uint8_t full[64], reduced[64], full_add[64], reduced_add[64];
      // Both add forms start from the same noise; otherwise the comparison would say nothing about
      // the residual.
      for (int i = 0; i < 64; ++i) full_add[i] = reduced_add[i] = uint8_t(rng());
      Movie_IdctPut(block, full, 8);
      Movie_IdctAdd(block, full_add, 8);
      (rows == 2 ? Movie_IdctPut2x2 : Movie_IdctPut4x4)(block, reduced, 8);
      (rows == 2 ? Movie_IdctAdd2x2 : Movie_IdctAdd4x4)(block, reduced_add, 8);
      ASSERT_EQ(0, std::memcmp(full, reduced, 64));
      ASSERT_EQ(0, std::memcmp(full_add, reduced_add, 64));
    }
  }
}

TEST(MOVIE_TRANSFORM_TEST, FlatBlocks) {
  alignas(16) int16_t zero[64] = {};
  uint8_t put[64], add[64];
  std::memset(add, 77, sizeof(add));
  // With no coefficients, put leaves just its bias of 128 and add leaves the picture as it was.
  Movie_IdctPut(zero, put, 8);
  Movie_IdctAdd(zero, add, 8);
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(put[i], 128);
    EXPECT_EQ(add[i], 77);
  }
}

TEST(MOVIE_TRANSFORM_TEST, QualityScalesTheFourTables) {
  int16_t q[4][64];
  Movie_BuildQuantisers(50, q);
  EXPECT_EQ(q[0][1], 11);  // the luminance table's second entry stays
  EXPECT_EQ(q[1][0], 16);
  EXPECT_EQ(q[2][0], 17);
  EXPECT_EQ(q[1][63], 128);
  EXPECT_EQ(q[3][7], 40);

  Movie_BuildQuantisers(100, q);
  // At the top quality the scaled entries fall to their floors: 4 for the top left 2x2 corner and
  // 2 elsewhere.
  for (int t = 0; t < 4; ++t)
    for (int n = 0; n < 64; ++n) EXPECT_EQ(q[t][n], (n == 0 || n == 1 || n == 8 || n == 9) ? 4 : 2);

  Movie_BuildQuantisers(1, q);
  // Quality 1 multiplies the base by 50, so the 16 seen at quality 50 becomes 800.
  EXPECT_EQ(q[1][0], 800);
  for (int n = 0; n < 64; ++n) EXPECT_EQ(q[0][n], kMovieLumaBase[n] * 50);

  int16_t low[4][64], high[4][64];
  Movie_BuildQuantisers(0, low);
  Movie_BuildQuantisers(250, high);
  // q still holds the quality 1 tables here, so quality 0 is shown to clamp up to 1. It is rebuilt
  // at 100 before the same check on 250.
  EXPECT_EQ(0, std::memcmp(low, q, sizeof(q)));
  Movie_BuildQuantisers(100, q);
  EXPECT_EQ(0, std::memcmp(high, q, sizeof(q)));
}

TEST(MOVIE_TRANSFORM_TEST, DequantisationPlacesScanPositionsInNaturalOrder) {
  int16_t levels[64], table[64], out[64];
  for (int i = 0; i < 64; ++i) {
    // Level i + 1 times 2 makes each output name its scan position: 6 at index 8 is level 3, hence
    // scan 2.
    levels[i] = int16_t(i + 1);
    table[i] = 2;
  }
  Movie_Dequantise(levels, out, table);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[8], 6);    // scan 2
  EXPECT_EQ(out[16], 8);   // scan 3
  EXPECT_EQ(out[63], 128);
  // The output still holds the full result, so the count of ten also proves that the other
  // positions are cleared; index 4 held 30 before.
  Movie_Dequantise4x4(levels, out, table);
  int nonzero = 0;
  for (int n = 0; n < 64; ++n) nonzero += out[n] != 0;
  EXPECT_EQ(nonzero, 10);
  EXPECT_EQ(out[24], 20);  // scan 9
  EXPECT_EQ(out[4], 0);    // scan 14 is not carried
  // The corner is chosen by position, not by scan order: scan 4 at index 9 is kept while the
  // earlier scan 3 at index 16 is dropped.
  Movie_Dequantise2x2(levels, out, table);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 4);
  EXPECT_EQ(out[8], 6);
  EXPECT_EQ(out[9], 10);  // scan 4
  EXPECT_EQ(out[16], 0);
  EXPECT_EQ(out[2], 0);
}

TEST(MOVIE_TRANSFORM_TEST, ColourConversion) {
  // Luma 16 is black and 235 white with neutral chroma at 128. The word is alpha, red, green, blue
  // from the top byte down.
  EXPECT_EQ(Movie_ConvertToRGB(16, 128, 128), 0xFF000000u);
  EXPECT_EQ(Movie_ConvertToRGB(235, 128, 128), 0xFFFFFFFFu);
  EXPECT_EQ(Movie_ConvertToRGB(81, 90, 240), 0xFFFE0000u);
}

TEST(MOVIE_TRANSFORM_TEST, OutputsWithANegativePitchStoreTheBottomRowFirst) {
  std::vector<uint8_t> memory(MOVIE_FRAME::Size(16, 16, 16));
  MOVIE_FRAME f;
  f.Layout(16, 16, 16, memory.data());
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) f.y[y * f.stride + x] = uint8_t(y * 16 + x);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // U depends only on the row and V only on the column, so a swapped plane or a wrong chroma
      // step changes the expected bytes.
      f.u[y * f.stride + x] = uint8_t(100 + y);
      f.v[y * f.stride + x] = uint8_t(200 + x);
    }
  std::vector<uint8_t> out(16 * 16 * 4);
  // The pointer starts at byte 960, the last row, and steps back 64 bytes a row, so picture row 15
  // lands at byte 0.
  Movie_OutputAUYV(&f, out.data() + 15 * 64, -64);
  uint32_t word;
  std::memcpy(&word, &out[15 * 64 + 3 * 4], 4);  // picture row 0, x 3
  EXPECT_EQ(word, 0xFF000000u | 100u << 16 | 3u << 8 | 201u);
  std::memcpy(&word, &out[0 * 64 + 4 * 4], 4);  // picture row 15, x 4
  // Chroma is halved both ways: row 15 reads U row 7, giving 107, and x 4 reads V column 2, giving
  // 202. Luma is 15 * 16 + 4 = 244.
  EXPECT_EQ(word, 0xFF000000u | 107u << 16 | 244u << 8 | 202u);

  std::vector<uint8_t> pairs(16 * 16 * 2);
  Movie_OutputUYVY(&f, pairs.data(), 32);
  EXPECT_EQ((std::vector<uint8_t>(pairs.begin() + 32, pairs.begin() + 36)),
            (std::vector<uint8_t>{100, 16, 200, 17}));  // row 1: U, Y0, V, Y1
  Movie_OutputYUY2(&f, pairs.data(), 32);
  EXPECT_EQ((std::vector<uint8_t>(pairs.begin() + 64, pairs.begin() + 68)),
            (std::vector<uint8_t>{32, 101, 33, 200}));  // row 2: Y0, U, Y1, V
  Movie_OutputRGB(&f, out.data(), 64);
  std::memcpy(&word, &out[0], 4);
  EXPECT_EQ(word, Movie_ConvertToRGB(0, 100, 200));
}

}  // namespace movie_transform_test
