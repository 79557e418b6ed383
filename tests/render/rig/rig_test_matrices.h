// Matrices the rig tests build their poses and expectations from: the
// identity, row-vector products and rigid inverses, and a turn given in
// degrees through the 16-bit angles the rigs use.
#pragma once
#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/anim/services/small_math.h"

namespace rig_test_matrices {

inline KZMATRIX Identity() {
  KZMATRIX m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}
inline KZMATRIX Times(const KZMATRIX& a, const KZMATRIX& b) {
  alignas(16) KZMATRIX r;
  Util_MultiplyAffine(&r, &a, &b);
  return r;
}
inline KZMATRIX Inverse(const KZMATRIX& m) {
  alignas(16) KZMATRIX r;
  Util_InvertRigidMatrix(&r, &m);
  return r;
}
inline KZMATRIX Euler(float x, float y, float z) {
  alignas(16) KZMATRIX r;
  Util_MatrixFromAngles16(&r, Util_DegreesToAngle16(x), Util_DegreesToAngle16(y), Util_DegreesToAngle16(z));
  return r;
}

}  // namespace rig_test_matrices
