/*
 * Turns a block's coefficients into pixels and a decoded picture into packed output rows.
 * Coefficients arrive in scan order; a dequantise function scales them and puts them in natural
 * order, and the matching inverse transform then overwrites 8x8 pixels (Put) or adds to those
 * already there (Add). The transform is a scalar row pass followed by an SSE2 column pass, and the
 * constants of the two are made for each other. The step tables come from a quality value and must
 * be set before blocks are dequantised with them. The output functions read the finished planes
 * and share one row walker.
 */
#include "audio/movie/movie_transform.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "audio/movie/movie_frame.h"

// Maps a scan position to a natural one, row * 8 + column: scan position 2 gives 8, which is row
// 1, column 0.
const uint8_t kMovieZigZag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Stored in natural order, because dequantising looks steps up by natural position and not by scan
// position. Quality 50 gives a scale of 100 and leaves these values as they are.
const int16_t kMovieLumaBase[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

const int16_t kMovieChromaBase[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

namespace movie_transform_local {
// Indexed by row + column, which runs from 0 to 14, hence 15 entries.
constexpr int16_t kRamp[15] = {16, 16, 16, 20, 24, 28, 32, 40, 48, 64, 64, 64, 96, 128, 128};

// W1..W7 = round(32768 cos(k pi/16) cos(m pi/16)) for m = 4, 1, 2, 3.
constexpr int16_t kRowConstants[4][7] = {
    {22725, 21407, 19266, 16384, 12873, 8867, 4520},
    {31521, 29692, 26722, 22725, 17855, 12299, 6270},
    {29692, 27969, 25172, 21407, 16819, 11585, 5906},
    {26722, 25172, 22654, 19266, 15137, 10426, 5315}};
// The m of each row: rows 0 and 4 use 4, 1 and 7 use 1, 2 and 6 use 2, 3 and 5 use 3.
constexpr int kRowSet[8] = {0, 1, 2, 3, 0, 3, 2, 1};

inline int16_t Saturate16(int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); }

// One row: 32-bit wrapping sums of 16-bit products, as the packed
// multiply-and-add form computes them.
inline void RowPass(const int16_t* x, int16_t* y, const int16_t* w) {
  // The even inputs make the a sums and the odd ones the b sums; outputs i and 7 - i are then a +
  // b and a - b. Each product fits 32 bits, and adding as unsigned lets the sums wrap without
  // undefined behaviour.
  const int32_t w1 = w[0], w2 = w[1], w3 = w[2], w4 = w[3], w5 = w[4], w6 = w[5], w7 = w[6];
  const uint32_t a0 = uint32_t(w4 * x[0]) + uint32_t(w2 * x[2]) + uint32_t(w4 * x[4]) + uint32_t(w6 * x[6]);
  const uint32_t a1 = uint32_t(w4 * x[0]) + uint32_t(w6 * x[2]) - uint32_t(w4 * x[4]) - uint32_t(w2 * x[6]);
  const uint32_t a2 = uint32_t(w4 * x[0]) - uint32_t(w6 * x[2]) - uint32_t(w4 * x[4]) + uint32_t(w2 * x[6]);
  const uint32_t a3 = uint32_t(w4 * x[0]) - uint32_t(w2 * x[2]) + uint32_t(w4 * x[4]) - uint32_t(w6 * x[6]);
  const uint32_t b0 = uint32_t(w1 * x[1]) + uint32_t(w3 * x[3]) + uint32_t(w5 * x[5]) + uint32_t(w7 * x[7]);
  const uint32_t b1 = uint32_t(w3 * x[1]) - uint32_t(w7 * x[3]) - uint32_t(w1 * x[5]) - uint32_t(w5 * x[7]);
  const uint32_t b2 = uint32_t(w5 * x[1]) - uint32_t(w1 * x[3]) + uint32_t(w7 * x[5]) + uint32_t(w3 * x[7]);
  const uint32_t b3 = uint32_t(w7 * x[1]) - uint32_t(w5 * x[3]) + uint32_t(w3 * x[5]) - uint32_t(w1 * x[7]);
  const uint32_t a[4] = {a0, a1, a2, a3};
  const uint32_t b[4] = {b0, b1, b2, b3};
  // 1024 is half of 2048, so the shift by 11 rounds. In row 0 a lone x[0] of 8 gives (16384 * 8 +
  // 1024) >> 11 = 64 in all eight outputs, a gain of 8 that the column pass takes back.
  for (int i = 0; i < 4; ++i) {
    y[i] = Saturate16(int32_t(a[i] + 1024u + b[i]) >> 11);
    y[7 - i] = Saturate16(int32_t(a[i] + 1024u - b[i]) >> 11);
  }
}

// The column pass over all eight columns at once, in 16-bit saturating
// lanes; out[i] is output row i.
inline void ColumnPass(const int16_t* t, __m128i out[8]) {
  const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 0));
  const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 8));
  const __m128i x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16));
  const __m128i x3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 24));
  const __m128i x4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 32));
  const __m128i x5 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 40));
  const __m128i x6 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 48));
  const __m128i x7 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 56));
  // These are tan(pi/16) and tan(2 pi/16) times 65536, for a multiply that keeps the high 16 bits.
  // The cosine factors the tangent form leaves out are already in the row constants, so neither
  // pass can be changed alone.
  const __m128i t1 = _mm_set1_epi16(13036);
  const __m128i t2 = _mm_set1_epi16(27146);
  // tan(3 pi/16) and, below it, cos(pi/4) come to 43790 and 46341, too large for a signed 16-bit
  // lane, so they are stored less 65536. The product then falls short by one whole input, which is
  // why x is added back after it: for 1000, -332 + 1000 = 668.
  const __m128i t3 = _mm_set1_epi16(-21746);
  const __m128i c4 = _mm_set1_epi16(-19195);
  const __m128i one = _mm_set1_epi16(1);
  const __m128i k32 = _mm_set1_epi16(32);
  const __m128i k31 = _mm_set1_epi16(31);

  const __m128i p17 = _mm_adds_epi16(x1, _mm_mulhi_epi16(x7, t1));
  const __m128i m17 = _mm_subs_epi16(_mm_mulhi_epi16(x1, t1), x7);
  const __m128i p35 = _mm_adds_epi16(x3, _mm_adds_epi16(_mm_mulhi_epi16(x5, t3), x5));
  const __m128i m35 = _mm_subs_epi16(x5, _mm_adds_epi16(_mm_mulhi_epi16(x3, t3), x3));
  // The high-half multiply rounds down, and the ones added or or-ed into these terms shift the
  // results slightly. They are part of the exact output: dropping one changes the low bit of some
  // pixels.
  const __m128i b0 = _mm_adds_epi16(_mm_adds_epi16(p17, p35), one);
  const __m128i b3 = _mm_adds_epi16(m17, m35);
  const __m128i u = _mm_subs_epi16(p17, p35);
  const __m128i v = _mm_adds_epi16(_mm_subs_epi16(m17, m35), one);
  const __m128i upv = _mm_adds_epi16(u, v);
  const __m128i umv = _mm_subs_epi16(u, v);
  const __m128i b1 = _mm_or_si128(_mm_adds_epi16(_mm_mulhi_epi16(upv, c4), upv), one);
  const __m128i b2 = _mm_or_si128(_mm_adds_epi16(_mm_mulhi_epi16(umv, c4), umv), one);

  const __m128i p04 = _mm_adds_epi16(x0, x4);
  const __m128i m04 = _mm_subs_epi16(x0, x4);
  const __m128i p26 = _mm_adds_epi16(x2, _mm_mulhi_epi16(x6, t2));
  const __m128i m26 = _mm_subs_epi16(_mm_mulhi_epi16(x2, t2), x6);
  // Rounding for the final shift by 6: output rows 0, 1, 6 and 7 use 32, rows 2 to 5 use 31.
  const __m128i a0 = _mm_adds_epi16(_mm_adds_epi16(p04, p26), k32);
  const __m128i a1 = _mm_adds_epi16(_mm_adds_epi16(m04, m26), k32);
  const __m128i a2 = _mm_adds_epi16(_mm_subs_epi16(m04, m26), k31);
  const __m128i a3 = _mm_adds_epi16(_mm_subs_epi16(p04, p26), k31);

  // The shift by 6 against the row pass's gain of 8 leaves 1/8 overall: a lone first coefficient
  // of 8 went in as 64 and comes out as (64 + 32 + 1) >> 6 = 1.
  out[0] = _mm_srai_epi16(_mm_adds_epi16(a0, b0), 6);
  out[7] = _mm_srai_epi16(_mm_subs_epi16(a0, b0), 6);
  out[1] = _mm_srai_epi16(_mm_adds_epi16(a1, b1), 6);
  out[6] = _mm_srai_epi16(_mm_subs_epi16(a1, b1), 6);
  out[2] = _mm_srai_epi16(_mm_adds_epi16(a2, b2), 6);
  out[5] = _mm_srai_epi16(_mm_subs_epi16(a2, b2), 6);
  out[3] = _mm_srai_epi16(_mm_adds_epi16(a3, b3), 6);
  out[4] = _mm_srai_epi16(_mm_subs_epi16(a3, b3), 6);
}

// Row pass over the first `rows` rows, the rest of the intermediate block 0.
inline void Transform(const int16_t* in, int rows, bool put, __m128i out[8]) {
  alignas(16) int16_t t[64];
  int16_t first[8];
  std::memcpy(first, in, sizeof(first));
  // Adds the mid level of 128 to every pixel, as 1024 / 8 = 128, so an all-zero block comes out
  // flat grey. It is done on a copy because the input is const.
  if (put) first[0] = int16_t(uint16_t(first[0]) + 1024u);
  RowPass(first, t, kRowConstants[kRowSet[0]]);
  for (int r = 1; r < rows; ++r) RowPass(in + r * 8, t + r * 8, kRowConstants[kRowSet[r]]);
  // A zero row would pass through RowPass as 1024 >> 11 = 0, so clearing gives the same result as
  // transforming it. Coefficients below the first `rows` rows are never read.
  if (rows < 8) std::memset(t + rows * 8, 0, sizeof(int16_t) * 8 * (8 - rows));
  ColumnPass(t, out);
}

// Writes 8x8 pixels whatever `rows` is. The pack clamps to 0..255, and rows may start at any
// address.
inline void Put(const int16_t* in, int rows, uint8_t* dst, int32_t stride) {
  __m128i out[8];
  Transform(in, rows, true, out);
  for (int r = 0; r < 8; ++r)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + r * stride), _mm_packus_epi16(out[r], out[r]));
}

// The pixels already at dst are widened to 16 bits before the signed differences are added, and
// clamping waits until the pack: 250 + 10 becomes 255 and does not wrap to 4.
inline void Add(const int16_t* in, int rows, uint8_t* dst, int32_t stride) {
  __m128i out[8];
  Transform(in, rows, false, out);
  const __m128i zero = _mm_setzero_si128();
  for (int r = 0; r < 8; ++r) {
    uint8_t* p = dst + r * stride;
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    const __m128i s = _mm_adds_epi16(d, out[r]);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(s, s));
  }
}

// Natural positions of the reduced forms' scan positions.
constexpr uint8_t kScan4x4[10] = {0, 1, 8, 16, 9, 2, 3, 10, 17, 24};
// These are scan positions, which the zigzag turns into 0, 1, 8 and 9, the top left 2x2. Scan
// position 3 is left out because it maps to 16, in the third row.
constexpr uint8_t kScan2x2[4] = {0, 1, 2, 4};

// 18-bit fixed point for video-range input, where luma 16 is black and 235 is white. The rounding
// half, 131072, sits in the luma table alone, since each colour channel adds luma exactly once.
MOVIE_COLOUR_TABLES BuildColourTables() {
  MOVIE_COLOUR_TABLES t{};
  for (int i = 0; i < 256; ++i) {
    const float y = float(i - 16), c = float(i - 128);
    t.y[i] = int32_t(y * 1.164383f * 262144.0f + 131072.0f);
    t.rv[i] = int32_t(c * 1.596027f * 262144.0f);
    t.gv[i] = int32_t(c * -0.812968f * 262144.0f);
    t.gu[i] = int32_t(c * -0.391762f * 262144.0f);
    t.bu[i] = int32_t(c * 2.017232f * 262144.0f);
  }
  return t;
}

inline uint32_t Clamp8(int32_t v) { return uint32_t(std::clamp(v >> 18, 0, 255)); }

// Walks the picture's rows; chroma rows advance after every odd luma row.
template <typename ROW>
void ForEachRow(const MOVIE_FRAME* f, uint8_t* first_row, int32_t pitch, ROW row) {
  // Both chroma planes are stepped by the luma stride, and rows 0 and 1 share chroma row 0. The
  // offset is signed, so a negative pitch with first_row at the last row in memory fills the
  // picture bottom up.
  for (int32_t y = 0; y < f->height; ++y)
    row(first_row + intptr_t(y) * pitch, f->y + intptr_t(y) * f->stride,
        f->u + intptr_t(y >> 1) * f->stride, f->v + intptr_t(y >> 1) * f->stride);
}
}  // namespace movie_transform_local

namespace T = movie_transform_local;

// Zero until Movie_SetQuantisers runs, and a zero table turns every coefficient into 0. Tables 0
// and 2 come from the luma and chroma bases, 1 and 3 both from the ramp.
int16_t g_movie_quantisers[4][64];

const int16_t kMovieRampBase[64] = {
#define R8(r) T::kRamp[r], T::kRamp[r + 1], T::kRamp[r + 2], T::kRamp[r + 3], \
              T::kRamp[r + 4], T::kRamp[r + 5], T::kRamp[r + 6], T::kRamp[r + 7]
    R8(0), R8(1), R8(2), R8(3), R8(4), R8(5), R8(6), R8(7)
#undef R8
};

void Movie_BuildQuantisers(int32_t quality, int16_t out[4][64]) {
  const int16_t* bases[4] = {kMovieLumaBase, kMovieRampBase, kMovieChromaBase, kMovieRampBase};
  int32_t q = quality;
  if (q <= 0) q = 1;
  if (q > 100) q = 100;
  // The scale is a percentage: quality 25 gives 200 and turns a step of 16 into 32, quality 75
  // gives 50 and turns it into 8. At 100 the scale is 0, and the lower limits below decide every
  // step.
  const int32_t s = q < 50 ? 5000 / q : 200 - 2 * q;
  for (int t = 0; t < 4; ++t) {
    for (int n = 0; n < 64; ++n) {
      const int32_t x = (bases[t][n] * s + 50) / 100;
      out[t][n] = int16_t(std::clamp(x, 2, 32767));
    }
    // The four lowest frequencies keep a step of at least 4, where the others may go down to 2.
    for (int n : {0, 1, 8, 9})
      if (out[t][n] < 4) out[t][n] = 4;
  }
}

void Movie_SetQuantisers(int32_t quality) { Movie_BuildQuantisers(quality, g_movie_quantisers); }

// out must not overlap coefficients: the third write goes to out[8], before coefficients[8] has
// been read. All 64 places are written, so out needs no clearing.
void Movie_Dequantise(const int16_t* coefficients, int16_t* out, const int16_t* table) {
  for (int s = 0; s < 64; ++s) {
    const int n = kMovieZigZag[s];
    // The product keeps its low 16 bits and is not clamped: 300 * 200 = 60000 is stored as -5536.
    out[n] = int16_t(uint16_t(coefficients[s] * table[n]));
  }
}

// Reads the first ten scan positions, which lie in the first four rows, the highest being 24 at
// row 3, column 0. The rest of out is cleared because the loop does not reach it.
void Movie_Dequantise4x4(const int16_t* coefficients, int16_t* out, const int16_t* table) {
  std::memset(out, 0, sizeof(int16_t) * 64);
  for (int s = 0; s < 10; ++s) {
    const int n = T::kScan4x4[s];
    out[n] = int16_t(uint16_t(coefficients[s] * table[n]));
  }
}

void Movie_Dequantise2x2(const int16_t* coefficients, int16_t* out, const int16_t* table) {
  std::memset(out, 0, sizeof(int16_t) * 64);
  for (int s : T::kScan2x2) {
    const int n = kMovieZigZag[s];
    out[n] = int16_t(uint16_t(coefficients[s] * table[n]));
  }
}

void Movie_IdctPut(const int16_t* c, uint8_t* d, int32_t stride) { T::Put(c, 8, d, stride); }
void Movie_IdctAdd(const int16_t* c, uint8_t* d, int32_t stride) { T::Add(c, 8, d, stride); }
// The 4x4 and 2x2 in these names describe the coefficients, not the pixels: a full 8x8 block is
// still written, but 4 or 2 rows go through the row pass.
void Movie_IdctPut4x4(const int16_t* c, uint8_t* d, int32_t stride) { T::Put(c, 4, d, stride); }
void Movie_IdctAdd4x4(const int16_t* c, uint8_t* d, int32_t stride) { T::Add(c, 4, d, stride); }
void Movie_IdctPut2x2(const int16_t* c, uint8_t* d, int32_t stride) { T::Put(c, 2, d, stride); }
void Movie_IdctAdd2x2(const int16_t* c, uint8_t* d, int32_t stride) { T::Add(c, 2, d, stride); }

const int16_t* Movie_IdctRowConstants(int32_t row) { return T::kRowConstants[T::kRowSet[row & 7]]; }

const MOVIE_COLOUR_TABLES& Movie_GetColourTables() {
  static const MOVIE_COLOUR_TABLES tables = T::BuildColourTables();
  return tables;
}

// The word is 0xAARRGGBB with alpha at 255, which lies in memory as blue, green, red, alpha. Luma
// 16 with both chroma values at 128 gives 0xFF000000, and luma 235 gives 0xFFFFFFFF.
uint32_t Movie_ConvertToRGB(uint8_t y, uint8_t u, uint8_t v) {
  const MOVIE_COLOUR_TABLES& t = Movie_GetColourTables();
  const int32_t ty = t.y[y];
  return 0xFF000000u | T::Clamp8(ty + t.rv[v]) << 16 | T::Clamp8(ty + t.gu[u] + t.gv[v]) << 8 |
         T::Clamp8(ty + t.bu[u]);
}

// Every four bytes hold two pixels with one chroma pair between them, so a row takes 2 * width
// bytes at first_row.
void Movie_OutputUYVY(const MOVIE_FRAME* f, uint8_t* first_row, int32_t pitch) {
  T::ForEachRow(f, first_row, pitch, [w = f->width](uint8_t* o, const uint8_t* y, const uint8_t* u, const uint8_t* v) {
    for (int32_t x = 0; x < w / 2; ++x, o += 4) {
      o[0] = u[x];
      o[1] = y[2 * x];
      o[2] = v[x];
      o[3] = y[2 * x + 1];
    }
  });
}

void Movie_OutputYUY2(const MOVIE_FRAME* f, uint8_t* first_row, int32_t pitch) {
  T::ForEachRow(f, first_row, pitch, [w = f->width](uint8_t* o, const uint8_t* y, const uint8_t* u, const uint8_t* v) {
    for (int32_t x = 0; x < w / 2; ++x, o += 4) {
      o[0] = y[2 * x];
      o[1] = u[x];
      o[2] = y[2 * x + 1];
      o[3] = v[x];
    }
  });
}

// Four bytes a pixel; x >> 1 gives both pixels of a pair the same chroma sample, with no blending
// between neighbours.
void Movie_OutputRGB(const MOVIE_FRAME* f, uint8_t* first_row, int32_t pitch) {
  T::ForEachRow(f, first_row, pitch, [w = f->width](uint8_t* o, const uint8_t* y, const uint8_t* u, const uint8_t* v) {
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t word = Movie_ConvertToRGB(y[x], u[x >> 1], v[x >> 1]);
      std::memcpy(o + 4 * x, &word, 4);
    }
  });
}

void Movie_OutputAUYV(const MOVIE_FRAME* f, uint8_t* first_row, int32_t pitch) {
  T::ForEachRow(f, first_row, pitch, [w = f->width](uint8_t* o, const uint8_t* y, const uint8_t* u, const uint8_t* v) {
    for (int32_t x = 0; x < w; ++x) {
      // No colour conversion happens here: in memory the bytes are v, y, u and an alpha of 255,
      // and whatever reads them must do the conversion.
      const uint32_t word = 0xFF000000u | uint32_t(u[x >> 1]) << 16 | uint32_t(y[x]) << 8 | v[x >> 1];
      std::memcpy(o + 4 * x, &word, 4);
    }
  });
}
