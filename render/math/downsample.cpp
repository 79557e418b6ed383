/*
 * Halves 32-bit images for mip levels: a column and a 2x2 box, each on plain bytes or in sRGB
 * light, in scalar, SSE2 and, for the boxes, AVX2 forms. The public calls at the end fetch a
 * function table, built on first use from the processor's features, and jump through it. The plain
 * forms average integers; the scalar sRGB forms decode to linear light through a table, while the
 * vector ones square and take a root. The AVX2 boxes hand leftover columns to the SSE2 ones, so
 * both must keep the same operation order. The table, constant once built, is the only state kept
 * here.
 */
#include "render/math/downsample.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <cstring>

#include "render/resource/pixel_convert.h"

namespace downsample_local {

// memcpy lets p have any alignment. On little-endian x86 the value has blue in its low byte and
// alpha in its top one.
uint32_t Load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Averages n pixels in linear light. n must be 2 or 4, since the weight below is a half for 2 and
// a quarter for anything else.
uint32_t SrgbAverage(const uint32_t* pixels, int32_t n) {
  const float* linear = Gfx_SrgbToLinearTable();
  float c[4] = {0, 0, 0, 0};  // blue, green, red, alpha
  for (int32_t i = 0; i < n; ++i) {
    // Shift 0 selects blue, 8 green and 16 red. Colours are decoded before they are added, because
    // sRGB bytes are not proportional to light.
    for (int k = 0; k < 3; ++k) c[k] += linear[(pixels[i] >> (8 * k)) & 0xFF];
    // Alpha is already linear, so it is scaled to 0..1 without the table.
    c[3] += static_cast<float>(pixels[i] >> 24) * (1.0f / 255.0f);
  }
  const float w = n == 2 ? 0.5f : 0.25f;
  // c runs from blue to alpha, but the pack call takes alpha first, then red, green and blue.
  return Gfx_PackColorSrgb(c[3] * w, c[2] * w, c[1] * w, c[0] * w);
}

__m128 Unpack(uint32_t pixel) {
  const __m128i zero = _mm_setzero_si128();
  __m128i v = _mm_cvtsi32_si128(static_cast<int32_t>(pixel));
  // Interleaving with zeros widens the four bytes to 16 and then 32 bits, leaving blue in lane 0
  // and alpha in lane 3.
  v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(v, zero), zero);
  return _mm_mul_ps(_mm_cvtepi32_ps(v), _mm_set1_ps(1.0f / 255.0f));
}

// Colour lanes squared, alpha (lane 3) kept linear.
__m128 ToGamma2(__m128 x) {
  // _mm_set_epi32 lists the highest lane first, so the -1 masks lane 3.
  const __m128 keep = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
  return _mm_mul_ps(x, _mm_or_ps(_mm_andnot_ps(keep, x), _mm_and_ps(keep, _mm_set1_ps(1.0f))));
}

// Undoes ToGamma2 on a sum of pixels; weight is one over their number. Black and white averaged
// give 0.5, whose root 0.7071 times 255 rounds to 180, where a plain byte average gives 128.
uint32_t FromGamma2(__m128 sum, float weight) {
  const __m128 keep = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
  const __m128 x = _mm_mul_ps(sum, _mm_set1_ps(weight));
  // x · rsqrt(x), with zero staying zero (the estimate of 0 is infinite).
  __m128 root = _mm_and_ps(_mm_mul_ps(x, _mm_rsqrt_ps(x)), _mm_cmpgt_ps(x, _mm_setzero_ps()));
  // Alpha was never squared, so it takes the weighted mean itself and not its root.
  root = _mm_or_ps(_mm_andnot_ps(keep, root), _mm_and_ps(keep, x));
  // Converting rounds to nearest under the default rounding mode.
  __m128i v = _mm_cvtps_epi32(_mm_mul_ps(root, _mm_set1_ps(255.0f)));
  // Both packs saturate, so a value outside 0..255 would clamp instead of wrapping.
  v = _mm_packs_epi32(v, v);
  v = _mm_packus_epi16(v, v);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(v));
}

}  // namespace downsample_local

using namespace downsample_local;

// A column is just pixels at a constant stride: with destination_step and source_pitch both 4, the
// same loop halves a single row. The source needs 2 * count pixels at that stride.
void Gfx_DownsampleColumnScalar(void* destination, int32_t count, int32_t destination_step,
                                const void* source, int32_t source_pitch) {
  uint8_t* d = static_cast<uint8_t*>(destination);
  const uint8_t* s = static_cast<const uint8_t*>(source);
  for (int32_t i = 0; i < count; ++i, d += destination_step, s += 2 * source_pitch) {
    uint8_t out[4];
    // The sum is taken in int, so 255 + 255 + 1 does not overflow a byte. The + 1 rounds halves
    // up: 10 and 11 give 11.
    for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>((s[k] + s[source_pitch + k] + 1) >> 1);
    std::memcpy(d, out, 4);
  }
}

// Rounds once, on the sum of all four. Bytes 1, 0, 0, 0 give (1 + 2) >> 2 = 0, while the SSE2 box
// rounds up at each average and gives 1.
void Gfx_DownsampleBoxScalar(void* destination, int32_t width, int32_t rows,
                             int32_t destination_pitch, const void* source, int32_t source_pitch) {
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* d = static_cast<uint8_t*>(destination) + y * destination_pitch;
    // One output row consumes two source rows. The product is a 32-bit int, so the last row's
    // offset must fit in one; a negative pitch walks towards lower addresses.
    const uint8_t* s = static_cast<const uint8_t*>(source) + 2 * y * source_pitch;
    for (int32_t x = 0; x < width; ++x, d += 4, s += 8) {
      for (int k = 0; k < 4; ++k)
        d[k] = static_cast<uint8_t>(
            (s[k] + s[4 + k] + s[source_pitch + k] + s[source_pitch + 4 + k] + 2) >> 2);
    }
  }
}

void Gfx_DownsampleColumnSrgbScalar(void* destination, int32_t count, int32_t destination_step,
                                    const void* source, int32_t source_pitch) {
  uint8_t* d = static_cast<uint8_t*>(destination);
  const uint8_t* s = static_cast<const uint8_t*>(source);
  for (int32_t i = 0; i < count; ++i, d += destination_step, s += 2 * source_pitch) {
    // Whole pixels are loaded, not single bytes, because SrgbAverage treats colour and alpha
    // differently.
    const uint32_t p[2] = {Load(s), Load(s + source_pitch)};
    Store(d, SrgbAverage(p, 2));
  }
}

void Gfx_DownsampleBoxSrgbScalar(void* destination, int32_t width, int32_t rows,
                                 int32_t destination_pitch, const void* source,
                                 int32_t source_pitch) {
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* d = static_cast<uint8_t*>(destination) + y * destination_pitch;
    const uint8_t* s = static_cast<const uint8_t*>(source) + 2 * y * source_pitch;
    for (int32_t x = 0; x < width; ++x, d += 4, s += 8) {
      // Reads columns 2x and 2x + 1 of both rows, so each source row needs 2 * width pixels. For a
      // source five pixels wide and a width of 2, the fifth column is not read.
      const uint32_t p[4] = {Load(s), Load(s + 4), Load(s + source_pitch),
                             Load(s + source_pitch + 4)};
      Store(d, SrgbAverage(p, 4));
    }
  }
}

// _mm_avg_epu8 computes (a + b + 1) >> 1 on each byte, so this gives exactly the scalar column's
// bytes.
void Gfx_DownsampleColumnSse2(void* destination, int32_t count, int32_t destination_step,
                              const void* source, int32_t source_pitch) {
  uint8_t* d = static_cast<uint8_t*>(destination);
  const uint8_t* s = static_cast<const uint8_t*>(source);
  for (int32_t i = 0; i < count; ++i, d += destination_step, s += 2 * source_pitch) {
    // Just four bytes are loaded, as a 16-byte load could run past the end of the image.
    const __m128i a = _mm_cvtsi32_si128(static_cast<int32_t>(Load(s)));
    const __m128i b = _mm_cvtsi32_si128(static_cast<int32_t>(Load(s + source_pitch)));
    Store(d, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_avg_epu8(a, b))));
  }
}

// Averages across each row first and then between the rows. The order matters, since each average
// rounds up and the AVX2 box must give the same bytes.
void Gfx_DownsampleBoxSse2(void* destination, int32_t width, int32_t rows,
                           int32_t destination_pitch, const void* source, int32_t source_pitch) {
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* d = static_cast<uint8_t*>(destination) + y * destination_pitch;
    const uint8_t* top = static_cast<const uint8_t*>(source) + 2 * y * source_pitch;
    const uint8_t* bottom = top + source_pitch;
    int32_t x = 0;
    // Four output pixels a step: even and odd source pixels of each row
    // averaged, then the two rows.
    for (; x + 4 <= width; x += 4) {
      // Output pixel x starts at source byte 8 * x, two 4-byte pixels for each one written. The
      // casts to float change no bits; they are needed because _mm_shuffle_ps picks from two
      // registers at once.
      const __m128 t0 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 8 * x)));
      const __m128 t1 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 8 * x + 16)));
      const __m128 b0 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 8 * x)));
      const __m128 b1 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 8 * x + 16)));
      // Of source pixels 0 to 7, the first shuffle gathers 0 2 4 6 and the second 1 3 5 7, so the
      // average pairs 0 with 1, 2 with 3 and so on.
      const __m128i t = _mm_avg_epu8(_mm_castps_si128(_mm_shuffle_ps(t0, t1, _MM_SHUFFLE(2, 0, 2, 0))),
                                     _mm_castps_si128(_mm_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 1, 3, 1))));
      const __m128i b = _mm_avg_epu8(_mm_castps_si128(_mm_shuffle_ps(b0, b1, _MM_SHUFFLE(2, 0, 2, 0))),
                                     _mm_castps_si128(_mm_shuffle_ps(b0, b1, _MM_SHUFFLE(3, 1, 3, 1))));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), _mm_avg_epu8(t, b));
    }
    // The last zero to three pixels use the same nesting of averages, so a pixel's value does not
    // depend on which loop made it.
    for (; x < width; ++x) {
      const __m128i tl = _mm_cvtsi32_si128(static_cast<int32_t>(Load(top + 8 * x)));
      const __m128i tr = _mm_cvtsi32_si128(static_cast<int32_t>(Load(top + 8 * x + 4)));
      const __m128i bl = _mm_cvtsi32_si128(static_cast<int32_t>(Load(bottom + 8 * x)));
      const __m128i br = _mm_cvtsi32_si128(static_cast<int32_t>(Load(bottom + 8 * x + 4)));
      const __m128i v = _mm_avg_epu8(_mm_avg_epu8(tl, tr), _mm_avg_epu8(bl, br));
      Store(d + 4 * x, static_cast<uint32_t>(_mm_cvtsi128_si32(v)));
    }
  }
}

// Eight output pixels a step, the SSE2 box's averages in the same order
// (so the same bytes): the in-lane shuffles leave the pixels in the order
// 0 1 4 5 2 3 6 7, which one cross-lane permute puts right.
__attribute__((target("avx2"))) void Gfx_DownsampleBoxAvx2(void* destination, int32_t width, int32_t rows,
                                                           int32_t destination_pitch, const void* source,
                                                           int32_t source_pitch) {
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* d = static_cast<uint8_t*>(destination) + y * destination_pitch;
    const uint8_t* top = static_cast<const uint8_t*>(source) + 2 * y * source_pitch;
    const uint8_t* bottom = top + source_pitch;
    int32_t x = 0;
    // A step reads 64 bytes of each source row and writes 32. With a width of 13, one step leaves
    // five pixels, of which the SSE2 box does four together and one alone.
    for (; x + 8 <= width; x += 8) {
      const __m256 t0 = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + 8 * x)));
      const __m256 t1 = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + 8 * x + 32)));
      const __m256 b0 = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + 8 * x)));
      const __m256 b1 =
          _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + 8 * x + 32)));
      // The shuffle stays within 128-bit lanes: with pixels 0-7 in t0 and 8-15 in t1, the even
      // ones come out as 0 2 8 10 4 6 12 14.
      const __m256i t = _mm256_avg_epu8(_mm256_castps_si256(_mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(2, 0, 2, 0))),
                                        _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 1, 3, 1))));
      const __m256i b = _mm256_avg_epu8(_mm256_castps_si256(_mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(2, 0, 2, 0))),
                                        _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(3, 1, 3, 1))));
      // Takes the 64-bit quarters in the order 0, 2, 1, 3; without this the two middle pairs of
      // output pixels would be swapped.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * x),
                          _mm256_permute4x64_epi64(_mm256_avg_epu8(t, b), _MM_SHUFFLE(3, 1, 2, 0)));
    }
    // The rest as the SSE2 box does it.
    if (x < width)
      Gfx_DownsampleBoxSse2(d + 4 * x, width - x, 1, destination_pitch, top + 8 * x, source_pitch);
  }
}

void Gfx_DownsampleColumnSrgbSse2(void* destination, int32_t count, int32_t destination_step,
                                  const void* source, int32_t source_pitch) {
  uint8_t* d = static_cast<uint8_t*>(destination);
  const uint8_t* s = static_cast<const uint8_t*>(source);
  for (int32_t i = 0; i < count; ++i, d += destination_step, s += 2 * source_pitch) {
    // The squares are summed first and weighted afterwards, so the weight passed on is a half for
    // two pixels.
    const __m128 sum = _mm_add_ps(ToGamma2(Unpack(Load(s))), ToGamma2(Unpack(Load(s + source_pitch))));
    Store(d, FromGamma2(sum, 0.5f));
  }
}

void Gfx_DownsampleBoxSrgbSse2(void* destination, int32_t width, int32_t rows,
                               int32_t destination_pitch, const void* source,
                               int32_t source_pitch) {
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* d = static_cast<uint8_t*>(destination) + y * destination_pitch;
    const uint8_t* s = static_cast<const uint8_t*>(source) + 2 * y * source_pitch;
    for (int32_t x = 0; x < width; ++x, d += 4, s += 8) {
      __m128 sum = _mm_add_ps(ToGamma2(Unpack(Load(s))), ToGamma2(Unpack(Load(s + 4))));
      // Float addition is not associative: another order could change the last bit and so a
      // rounded byte. The AVX2 form adds in this order too.
      sum = _mm_add_ps(sum, ToGamma2(Unpack(Load(s + source_pitch))));
      sum = _mm_add_ps(sum, ToGamma2(Unpack(Load(s + source_pitch + 4))));
      Store(d, FromGamma2(sum, 0.25f));
    }
  }
}

namespace downsample_local {

// Two pixels' bytes as floats / 255, colour lanes squared, alpha kept.
__attribute__((target("avx2"))) __m256 ToGamma2Pair(__m128i two) {
  // Only the low eight bytes of two are read, so the caller must move the wanted pair there.
  const __m256 x =
      _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(two)), _mm256_set1_ps(1.0f / 255.0f));
  // Bits 3 and 7 of 0x88 take the unsquared x for the alpha of each lane.
  return _mm256_blend_ps(_mm256_mul_ps(x, x), x, 0x88);
}

// The sums of two output pixels (one a 128-bit lane) as FromGamma2 rounds them, in 32-bit lanes.
__attribute__((target("avx2"))) __m256i FromGamma2Pair(__m256 sum) {
  // The weight is fixed at a quarter because just the four-pixel box uses this form.
  const __m256 x = _mm256_mul_ps(sum, _mm256_set1_ps(0.25f));
  const __m256 root = _mm256_and_ps(_mm256_mul_ps(x, _mm256_rsqrt_ps(x)), _mm256_cmp_ps(x, _mm256_setzero_ps(), _CMP_GT_OQ));
  return _mm256_cvtps_epi32(_mm256_mul_ps(_mm256_blend_ps(root, x, 0x88), _mm256_set1_ps(255.0f)));
}

}  // namespace downsample_local

// Four output pixels a step, the SSE2 sRGB box's operations in the same
// order on each (so the same bytes): a 128-bit lane holds one output pixel's
// four channels, and each source row's even and odd pixels are split into
// two vectors so that the sums keep the order top left, top right, bottom
// left, bottom right.
__attribute__((target("avx2"))) void Gfx_DownsampleBoxSrgbAvx2(void* destination, int32_t width, int32_t rows,
                                                               int32_t destination_pitch, const void* source,
                                                               int32_t source_pitch) {
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* d = static_cast<uint8_t*>(destination) + y * destination_pitch;
    const uint8_t* top = static_cast<const uint8_t*>(source) + 2 * y * source_pitch;
    const uint8_t* bottom = top + source_pitch;
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
      // pair[h] holds output pixels x + 2h and x + 2h + 1, one to a 128-bit lane.
      __m256i pair[2];
      for (int h = 0; h < 2; ++h) {
        // Pixels 0 2 1 3 of four: even ones in the low half, odd in the high.
        const __m128i t = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 8 * x + 16 * h)),
                                            _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i b = _mm_shuffle_epi32(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 8 * x + 16 * h)), _MM_SHUFFLE(3, 1, 2, 0));
        // The low half of t has the top left pixels of two outputs; the unpack brings their top
        // right ones down to where ToGamma2Pair reads.
        __m256 sum = _mm256_add_ps(ToGamma2Pair(t), ToGamma2Pair(_mm_unpackhi_epi64(t, t)));
        sum = _mm256_add_ps(sum, ToGamma2Pair(b));
        sum = _mm256_add_ps(sum, ToGamma2Pair(_mm_unpackhi_epi64(b, b)));
        pair[h] = FromGamma2Pair(sum);
      }
      // Lanes: low (pixel 0, pixel 2), high (pixel 1, pixel 3), as bytes.
      __m256i v = _mm256_packs_epi32(pair[0], pair[1]);
      v = _mm256_packus_epi16(v, v);
      // Interleaves pixels 0 and 2 from the low lane with 1 and 3 from the high lane, giving 0 1 2
      // 3.
      const __m128i out = _mm_unpacklo_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), out);
    }
    // The rest as the SSE2 sRGB box does it.
    if (x < width)
      Gfx_DownsampleBoxSrgbSse2(d + 4 * x, width - x, 1, destination_pitch, top + 8 * x, source_pitch);
  }
}

// Both paths write all four entries, so the table may come in uninitialised.
void Gfx_InitDownsampleKernels(GFX_DOWNSAMPLE_KERNELS* table) {
  if (__builtin_cpu_supports("sse2")) {
    *table = {Gfx_DownsampleColumnSse2, Gfx_DownsampleBoxSse2, Gfx_DownsampleColumnSrgbSse2,
              Gfx_DownsampleBoxSrgbSse2};
    // Only the boxes have AVX2 forms, so the columns stay on SSE2. Without this test a processor
    // lacking AVX2 would hit an illegal instruction.
    if (__builtin_cpu_supports("avx2")) {
      table->box = Gfx_DownsampleBoxAvx2;
      table->box_srgb = Gfx_DownsampleBoxSrgbAvx2;
    }
  } else {
    *table = {Gfx_DownsampleColumnScalar, Gfx_DownsampleBoxScalar, Gfx_DownsampleColumnSrgbScalar,
              Gfx_DownsampleBoxSrgbScalar};
  }
}

const GFX_DOWNSAMPLE_KERNELS* Gfx_GetDownsampleKernels() {
  // A local static is initialised once, on the first call, even when several threads arrive
  // together. The returned pointer stays valid until the program ends.
  static const GFX_DOWNSAMPLE_KERNELS table = [] {
    GFX_DOWNSAMPLE_KERNELS t;
    Gfx_InitDownsampleKernels(&t);
    return t;
  }();
  return &table;
}

void Gfx_DownsampleColumn(void* destination, int32_t count, int32_t destination_step,
                          const void* source, int32_t source_pitch) {
  Gfx_GetDownsampleKernels()->column(destination, count, destination_step, source, source_pitch);
}

// In each of the box kernels a zero or negative width or rows writes nothing.
void Gfx_DownsampleBox(void* destination, int32_t width, int32_t rows, int32_t destination_pitch,
                       const void* source, int32_t source_pitch) {
  Gfx_GetDownsampleKernels()->box(destination, width, rows, destination_pitch, source,
                                  source_pitch);
}

// The bytes depend on the kernel chosen: the scalar one uses the sRGB table and the SSE2 one the
// gamma 2 estimate, so exact comparisons between processors can fail.
void Gfx_DownsampleColumnSrgb(void* destination, int32_t count, int32_t destination_step,
                              const void* source, int32_t source_pitch) {
  Gfx_GetDownsampleKernels()->column_srgb(destination, count, destination_step, source,
                                          source_pitch);
}

void Gfx_DownsampleBoxSrgb(void* destination, int32_t width, int32_t rows,
                           int32_t destination_pitch, const void* source, int32_t source_pitch) {
  Gfx_GetDownsampleKernels()->box_srgb(destination, width, rows, destination_pitch, source,
                                       source_pitch);
}
