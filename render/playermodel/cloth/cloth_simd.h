// Vector helpers the cloth kernels share. The SSE forms decode indices with
// scalar code and take exact square roots; the SSE2 forms decode with
// integer vectors and refine the processor's approximate reciprocal square
// root by one Newton step.
#pragma once
#include <emmintrin.h>

#include <cstdint>

namespace cloth_simd {

inline __m128 Load(const float* p) { return _mm_load_ps(p); }
inline void Store(float* p, __m128 v) { _mm_store_ps(p, v); }
inline __m128 Splat(float x) { return _mm_set1_ps(x); }
// (x, y, z, 0)
inline __m128 Xyz(__m128 v) { return _mm_and_ps(v, _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1))); }
// (x, y, z, 1)
inline __m128 Point(__m128 v) { return _mm_or_ps(Xyz(v), _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f)); }
inline __m128 Dot3(__m128 a, __m128 b) {
  const __m128 m = Xyz(_mm_mul_ps(a, b));
  const __m128 s = _mm_add_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_add_ps(s, _mm_shuffle_ps(s, s, _MM_SHUFFLE(1, 0, 3, 2)));
}
inline __m128 Cross(__m128 a, __m128 b) {
  const __m128 a1 = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)), b1 = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 c = _mm_sub_ps(_mm_mul_ps(a, b1), _mm_mul_ps(a1, b));
  return _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 0, 2, 1));
}
// 1 / sqrt(x) for x > 0; not a number or infinite for 0, which the caller masks.
template <bool kSse2>
inline __m128 InverseRootUnmasked(__m128 x) {
  if constexpr (kSse2) {
    const __m128 y = _mm_rsqrt_ps(x);
    return _mm_mul_ps(y, _mm_sub_ps(Splat(1.5f), _mm_mul_ps(_mm_mul_ps(Splat(0.5f), x), _mm_mul_ps(y, y))));
  } else {
    return _mm_div_ps(Splat(1.0f), _mm_sqrt_ps(x));
  }
}
// 1 / sqrt(x) where x > 0, else 0.
template <bool kSse2>
inline __m128 InverseRoot(__m128 x) {
  return _mm_and_ps(InverseRootUnmasked<kSse2>(x), _mm_cmpgt_ps(x, _mm_setzero_ps()));
}
// v / |v| over x, y, z (w of the result 0); a zero vector stays zero.
template <bool kSse2>
inline __m128 Normalise(__m128 v) {
  v = Xyz(v);
  return _mm_mul_ps(v, InverseRoot<kSse2>(Dot3(v, v)));
}
// x * row0 + y * row1 + z * row2 (+ w * row3 for a point).
inline __m128 Transform(const float m[4][4], __m128 v, bool point) {
  alignas(16) float c[4];
  _mm_store_ps(c, v);
  __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(Splat(c[0]), _mm_loadu_ps(m[0])), _mm_mul_ps(Splat(c[1]), _mm_loadu_ps(m[1]))),
                        _mm_mul_ps(Splat(c[2]), _mm_loadu_ps(m[2])));
  if (point) r = _mm_add_ps(r, _mm_mul_ps(Splat(c[3]), _mm_loadu_ps(m[3])));
  return r;
}

}  // namespace cloth_simd
