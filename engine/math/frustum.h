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

#include "engine/math/matrix.h"

struct KZFRUSTUM_PLANES {
  alignas(16) float group[2][4][4];  // [group][x, y, z, d][lane]
};
static_assert(sizeof(KZFRUSTUM_PLANES) == 128, "two groups of four rows of four lanes");

// 1 unless the sphere lies wholly outside one of the six planes (its
// centre's distance below -radius); a sphere touching a plane from outside
// counts as inside.
int Util_SphereInFrustum(const KZFRUSTUM_PLANES* planes, const KZVECTOR4* centre, float radius);
