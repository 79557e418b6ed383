// Quaternions and the interpolations built on them.
//
// A quaternion is four floats in the order w, x, y, z; a unit quaternion
// (cos h, axis × sin h) turns by the binary angle 2h about the axis, and the
// matrix it gives turns row vectors the same way (engine/math/matrix.h).
// Angles are binary angles (engine/math/angle.h). Every operation accepts an
// output that is also one of its inputs.
#pragma once
#include <xmmintrin.h>

#include <cstdint>

#include "engine/math/matrix.h"

struct KZQUATERNION {
  float w, x, y, z;
};
static_assert(sizeof(KZQUATERNION) == 16, "four floats");

// The Hamilton product a ⊗ b.
void Util_MultiplyQuaternions(KZQUATERNION* out, const KZQUATERNION* a, const KZQUATERNION* b);
// (cos h, axis × sin h), h = angle / 2 halved toward zero.
void Util_QuaternionFromAxisAngle(KZQUATERNION* out, const KZVECTOR4* axis, int32_t angle);
void Util_QuaternionFromAngleX(KZQUATERNION* out, int32_t angle);
void Util_QuaternionFromAngleY(KZQUATERNION* out, int32_t angle);
void Util_QuaternionFromAngleZ(KZQUATERNION* out, int32_t angle);
// The turn about x, then y, then z by three binary angles: qz ⊗ qy ⊗ qx,
// whose matrix is Rx × Ry × Rz.
void Util_QuaternionFromAngles(KZQUATERNION* out, int32_t x, int32_t y, int32_t z);
// q = r ⊗ q with r the turn about the axis. Returns the half angle h =
// angle / 2 kept to 16 bits (0..0xFFFF); q is left unchanged when it is 0.
int32_t Util_RotateQuaternionX(KZQUATERNION* q, int32_t angle);
int32_t Util_RotateQuaternionY(KZQUATERNION* q, int32_t angle);
// The vector part of q ⊗ (0, v) ⊗ q*, with fourth component 0.
void Util_RotateVectorByQuaternion(const KZQUATERNION* q, const KZVECTOR4* v, KZVECTOR4* out);

// One rotation matrix per quaternion, translation 0.
void Util_QuaternionsToMatrices(const KZQUATERNION* quaternions, int32_t count,
                                KZMATRIX* matrices);
// The rotation of an orthonormal matrix.
void Util_QuaternionFromMatrix(KZQUATERNION* out, const KZMATRIX* matrix);
// The rotation of a uniformly scaled matrix; returns the scale. A matrix
// with no rotation part at all gives the identity and 0.
float Util_QuaternionFromScaledMatrix(KZQUATERNION* out, const KZMATRIX* matrix);

// The exponential of the pure quaternion (0, v) with the angle |v| quantised
// to a binary angle; returns that angle (0 below the small-angle limit).
int32_t Util_QuaternionExp(KZQUATERNION* out, const KZVECTOR4* v);
// q = normalised (source.w + 1, source.xyz): half the source's rotation.
// A source of (-1, 0, 0, 0), a whole turn, gives the identity.
void Util_HalveQuaternionRotation(KZQUATERNION* q, const KZQUATERNION* source);
// The shortest-arc rotation that turns unit vector a onto unit vector b.
void Util_QuaternionBetweenVectors(KZQUATERNION* out, const KZVECTOR4* a, const KZVECTOR4* b);

// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc;
// nearly equal (or opposite) inputs interpolate linearly. Not renormalised.
void Util_SlerpQuaternions(KZQUATERNION* out, const KZQUATERNION* a, const KZQUATERNION* b,
                           float t);
// Spherical cubic between q1 and q2 for keys q0..q3 whose intervals have the
// lengths a (q0-q1), b (q1-q2) and c (q2-q3).
void Util_SquadQuaternions(KZQUATERNION* out, const KZQUATERNION* q0, const KZQUATERNION* q1,
                           const KZQUATERNION* q2, const KZQUATERNION* q3, float a, float b,
                           float c, float t);
// Spherical interpolation of two unit 4-vectors, normalised. When the
// weighted sum vanishes (opposite inputs) the result is a.
void Util_SlerpVectors(KZVECTOR4* out, const KZVECTOR4* a, const KZVECTOR4* b, float t);
// Cubic between p1 and p2 for keys p0..p3 with unequal key intervals a, b, c;
// all four components.
void Util_CubicInterpolate(KZVECTOR4* out, const KZVECTOR4* p0, const KZVECTOR4* p1,
                           const KZVECTOR4* p2, const KZVECTOR4* p3, float a, float b, float c,
                           float t);

// The rotation elements of four quaternions' matrices, one quaternion a lane
// (w, x, y, z each holding one component of all four): rows[r][c] is
// element (r, c). Util_QuaternionsToMatrices works its blocks out here; each
// lane does the one-at-a-time conversion's operations in its order.
inline void Util_QuaternionRotationLanes(__m128 w, __m128 x, __m128 y, __m128 z, __m128 rows[3][3]) {
  const __m128 one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f);
  const __m128 xx = _mm_mul_ps(x, x), yy = _mm_mul_ps(y, y), zz = _mm_mul_ps(z, z);
  const __m128 xy = _mm_mul_ps(x, y), xz = _mm_mul_ps(x, z), yz = _mm_mul_ps(y, z);
  const __m128 wx = _mm_mul_ps(w, x), wy = _mm_mul_ps(w, y), wz = _mm_mul_ps(w, z);
  rows[0][0] = _mm_sub_ps(one, _mm_mul_ps(two, _mm_add_ps(yy, zz)));
  rows[0][1] = _mm_mul_ps(two, _mm_add_ps(xy, wz));
  rows[0][2] = _mm_mul_ps(two, _mm_sub_ps(xz, wy));
  rows[1][0] = _mm_mul_ps(two, _mm_sub_ps(xy, wz));
  rows[1][1] = _mm_sub_ps(one, _mm_mul_ps(two, _mm_add_ps(xx, zz)));
  rows[1][2] = _mm_mul_ps(two, _mm_add_ps(yz, wx));
  rows[2][0] = _mm_mul_ps(two, _mm_add_ps(xz, wy));
  rows[2][1] = _mm_mul_ps(two, _mm_sub_ps(yz, wx));
  rows[2][2] = _mm_sub_ps(one, _mm_mul_ps(two, _mm_add_ps(xx, yy)));
}
