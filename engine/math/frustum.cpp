#include "engine/math/frustum.h"

#include <xmmintrin.h>

namespace frustum_local {

// Four signed distances of (x, y, z) to the group's planes. Multiplies and
// adds stay separate (no fused operations), so every build agrees.
inline __m128 Distances(const float (*group)[4], __m128 x, __m128 y, __m128 z) {
  const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_load_ps(group[0]), x), _mm_mul_ps(_mm_load_ps(group[1]), y));
  return _mm_add_ps(_mm_add_ps(xy, _mm_mul_ps(_mm_load_ps(group[2]), z)), _mm_load_ps(group[3]));
}

}  // namespace frustum_local

int Util_SphereInFrustum(const KZFRUSTUM_PLANES* planes, const KZVECTOR4* centre, float radius) {
  const __m128 x = _mm_set1_ps(centre->x);
  const __m128 y = _mm_set1_ps(centre->y);
  const __m128 z = _mm_set1_ps(centre->z);
  const __m128 limit = _mm_set1_ps(-radius);
  const int first = _mm_movemask_ps(_mm_cmplt_ps(frustum_local::Distances(planes->group[0], x, y, z), limit));
  const int second = _mm_movemask_ps(_mm_cmplt_ps(frustum_local::Distances(planes->group[1], x, y, z), limit));
  return (first | (second & 0x3)) ? 0 : 1;
}
