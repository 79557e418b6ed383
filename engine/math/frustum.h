// The renderer's sphere test against a view's six frustum planes.
//
// The planes are kept four lanes wide so that one pass of four-float
// operations gives four signed distances: group 0 holds planes 0 to 3
// (top, bottom, left, right), group 1 holds plane 4 (near) in lane 0 and
// plane 5 (far) in lane 1; its lanes 2 and 3 are never tested (the view
// keeps other values there). Each group is four rows: the x, y and z
// coefficients and the constants d of its planes. A point p is inside a
// plane when n·p + d >= 0.
#pragma once
#include <xmmintrin.h>

#include "engine/math/matrix.h"

struct KZFRUSTUM_PLANES {
  alignas(16) float group[2][4][4];  // [group][x, y, z, d][lane]
};
static_assert(sizeof(KZFRUSTUM_PLANES) == 128, "two groups of four rows of four lanes");

namespace frustum_local {

// Four signed distances of (x, y, z) to the group's planes. Multiplies and
// adds stay separate (no fused operations), so every build agrees.
inline __m128 Distances(const float (*group)[4], __m128 x, __m128 y, __m128 z) {
  const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_load_ps(group[0]), x), _mm_mul_ps(_mm_load_ps(group[1]), y));
  return _mm_add_ps(_mm_add_ps(xy, _mm_mul_ps(_mm_load_ps(group[2]), z)), _mm_load_ps(group[3]));
}

// The same four distances negated: the negated coefficients make every
// product and sum the exact negation of the distance's (rounding to nearest
// is symmetric), so a sphere's test needs no negated radius. In a loop over
// spheres the negated planes stay in registers.
inline __m128 NegatedDistances(const float (*group)[4], __m128 x, __m128 y, __m128 z) {
  const __m128 sign = _mm_set1_ps(-0.0f);
  const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_xor_ps(_mm_load_ps(group[0]), sign), x),
                               _mm_mul_ps(_mm_xor_ps(_mm_load_ps(group[1]), sign), y));
  return _mm_add_ps(_mm_add_ps(xy, _mm_mul_ps(_mm_xor_ps(_mm_load_ps(group[2]), sign), z)),
                    _mm_xor_ps(_mm_load_ps(group[3]), sign));
}

}  // namespace frustum_local

// 1 unless the sphere lies wholly outside one of the six planes (its
// centre's distance below -radius); a sphere touching a plane from outside
// counts as inside. Inline: culling calls it once a part, and out of line
// the call and the plane loads cost as much as the test.
inline int Util_SphereInFrustum(const KZFRUSTUM_PLANES* planes, const KZVECTOR4* centre, float radius) {
  const __m128 c = _mm_loadu_ps(&centre->x);
  const __m128 x = _mm_shuffle_ps(c, c, 0x00);
  const __m128 y = _mm_shuffle_ps(c, c, 0x55);
  const __m128 z = _mm_shuffle_ps(c, c, 0xAA);
  // distance < -radius, as radius < -distance.
  const __m128 r = _mm_set1_ps(radius);
  const int first = _mm_movemask_ps(_mm_cmplt_ps(r, frustum_local::NegatedDistances(planes->group[0], x, y, z)));
  const int second = _mm_movemask_ps(_mm_cmplt_ps(r, frustum_local::NegatedDistances(planes->group[1], x, y, z)));
  return (first | (second & 0x3)) ? 0 : 1;
}
