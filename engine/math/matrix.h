// Vectors and 4x4 transform matrices.
//
// A matrix is 4x4 floats stored row by row; a point is a row vector
// multiplied on the left (v' = v M). Rows 0 to 2 hold the rotation (and
// scale), row 3 the translation, and column 3 is (0, 0, 0, 1). The axis
// rotations are
//   Rx: (1, 0, 0), (0, c, s), (0, -s, c)
//   Ry: (c, 0, -s), (0, 1, 0), (s, 0, c)
//   Rz: (c, s, 0), (-s, c, 0), (0, 0, 1)
// with c and s the cosine and sine of a binary angle (engine/math/angle.h).
// Every operation accepts an output that is also one of its inputs.
#pragma once
#include <cmath>
#include <cstdint>

#include <emmintrin.h>

// Three floats x, y, z padded to four; w is 0 for directions.
struct KZVECTOR4 {
  float x, y, z, w;
};
static_assert(sizeof(KZVECTOR4) == 16, "four floats");

struct KZMATRIX {
  float m[4][4];
};
static_assert(sizeof(KZMATRIX) == 64, "sixteen floats");

// a × b, full 4x4.
void Util_MultiplyMatrices(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b);
// a × b for affine matrices: rotations multiplied, translation =
// a's translation × b's rotation + b's translation. In line: the skeletons'
// world matrices call it a thousand times a frame.
inline void Util_MultiplyAffine(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b);
// Inverse of a rotation-plus-translation matrix: rotation transposed,
// translation -(t × transposed rotation).
inline void Util_InvertRigidMatrix(KZMATRIX* out, const KZMATRIX* m);
// Inverse of a general affine matrix by cofactors; 1 on success. A matrix
// whose determinant's magnitude is at most 1e-23 is refused with 0 and copied
// unchanged (so the translation and a finite rotation stay in place).
int Util_InvertAffineMatrix(KZMATRIX* out, const KZMATRIX* m);

void Util_MatrixFromAngleX(KZMATRIX* out, int32_t angle);
void Util_MatrixFromAngleY(KZMATRIX* out, int32_t angle);
void Util_MatrixFromAngleZ(KZMATRIX* out, int32_t angle);
// Rotation about a unit axis (x, y, z); row 0 is
// (x²(1-c)+c, xy(1-c)+zs, xz(1-c)-ys).
void Util_MatrixFromAxisAngle(KZMATRIX* out, const KZVECTOR4* axis, int32_t angle);
// The camera's name for the same rotation (translation zero, last element 1).
inline void Util_AxisAngleMatrix(KZMATRIX* out, const KZVECTOR4* axis, int32_t angle) {
  Util_MatrixFromAxisAngle(out, axis, angle);
}

// m = m × R on all four rows (the translation turns too).
void Util_RotateMatrixX(KZMATRIX* m, int32_t angle);
void Util_RotateMatrixY(KZMATRIX* m, int32_t angle);
void Util_RotateMatrixZ(KZMATRIX* m, int32_t angle);
// m = R × m on the rotation rows; the translation stays.
void Util_PreRotateMatrixY(KZMATRIX* m, int32_t angle);
void Util_PreRotateMatrixZ(KZMATRIX* m, int32_t angle);
// m = m × Rx(ax) × Ry(ay) × Rz(az).
void Util_RotateMatrixXYZ(KZMATRIX* m, int32_t ax, int32_t ay, int32_t az);
// m = m × Rz(az) × Ry(ay) × Rx(ax).
void Util_RotateMatrixZYX(KZMATRIX* m, int32_t ax, int32_t ay, int32_t az);
// m = m × Ra × Rb × Rc about x, y and z in that order on the rotation
// rows; the translation row is left as it was.
void Util_RotateByAngles16(KZMATRIX* m, int32_t a, int32_t b, int32_t c);
// The distance of two points over x, y and z (the w components are left
// out).
inline float Util_PointDistance(const KZVECTOR4* a, const KZVECTOR4* b);
// The angles of m = Rx(x) Ry(y) Rz(z) in radians, the inverse of
// Util_MatrixFromAngles16 (gameplay/anim/services/small_math.h). Y is
// asin(-m02) through Util_AsinTurns, in -π/2..π/2 (|m02| clamped to 1); at
// its poles (|y| at least the float π/2) X is 0 and Z takes the whole turn
// about the vertical, from rows 1 and 2.
float Util_MatrixAngleY(const KZMATRIX* m);
float Util_MatrixAngleX(const KZMATRIX* m);
float Util_MatrixAngleZ(const KZMATRIX* m);
// diag(sx, sy, sz, 1), every other element 0.
inline void Util_MakeScaleMatrix(KZMATRIX* out, float sx, float sy, float sz);
// The rotation of three binary angles (sa = sin a and so on), translation 0:
// rows (cb cc, cb sc, -sb), (sa sb cc - ca sc, sa sb sc + ca cc, sa cb),
// (ca sb cc + sa sc, ca sb sc - sa cc, ca cb).
void Util_EulerToMatrix(KZMATRIX* out, int32_t a, int32_t b, int32_t c);

inline void Util_MultiplyAffine(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b) {
  // Row i of the product is a[i][0] b0 + a[i][1] b1 + a[i][2] b2 (+ b3 for
  // the translation row), summed left to right in each lane: the same
  // operations in the same order as one element at a time, so the same
  // bits.
  const __m128 b0 = _mm_loadu_ps(b->m[0]), b1 = _mm_loadu_ps(b->m[1]);
  const __m128 b2 = _mm_loadu_ps(b->m[2]), b3 = _mm_loadu_ps(b->m[3]);
  const __m128 keep_xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  __m128 rows[4];
  for (int i = 0; i < 4; ++i) {
    const __m128 ai = _mm_loadu_ps(a->m[i]);
    __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(ai, ai, 0x00), b0),
                                     _mm_mul_ps(_mm_shuffle_ps(ai, ai, 0x55), b1)),
                          _mm_mul_ps(_mm_shuffle_ps(ai, ai, 0xaa), b2));
    if (i == 3) r = _mm_add_ps(r, b3);
    rows[i] = _mm_and_ps(r, keep_xyz);
  }
  rows[3] = _mm_or_ps(rows[3], _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f));
  for (int i = 0; i < 4; ++i) _mm_storeu_ps(out->m[i], rows[i]);
}

// In line as well: the rig programs call these hundreds of times a run.
inline void Util_InvertRigidMatrix(KZMATRIX* out, const KZMATRIX* m) {
  // Rows 0-2 the transposed rotation with w 0; row 3 -(t.x r0 + t.y r1 +
  // t.z r2), summed left to right in each lane as one element at a time
  // sums it, so the same bits. Whole rows are stored: callers load them as
  // vectors, which element stores would hold up.
  __m128 r0 = _mm_loadu_ps(m->m[0]), r1 = _mm_loadu_ps(m->m[1]), r2 = _mm_loadu_ps(m->m[2]);
  __m128 r3 = _mm_setzero_ps();
  const __m128 t = _mm_loadu_ps(m->m[3]);
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(t, t, 0x00), r0),
                                           _mm_mul_ps(_mm_shuffle_ps(t, t, 0x55), r1)),
                                _mm_mul_ps(_mm_shuffle_ps(t, t, 0xaa), r2));
  const __m128 keep_xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  const __m128 row3 = _mm_or_ps(_mm_and_ps(_mm_xor_ps(sum, _mm_set1_ps(-0.0f)), keep_xyz),
                                _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f));
  _mm_storeu_ps(out->m[0], r0);
  _mm_storeu_ps(out->m[1], r1);
  _mm_storeu_ps(out->m[2], r2);
  _mm_storeu_ps(out->m[3], row3);
}

inline float Util_PointDistance(const KZVECTOR4* a, const KZVECTOR4* b) {
  const float dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

inline void Util_MakeScaleMatrix(KZMATRIX* out, float sx, float sy, float sz) {
  *out = KZMATRIX{{{sx, 0.0f, 0.0f, 0.0f}, {0.0f, sy, 0.0f, 0.0f}, {0.0f, 0.0f, sz, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
}
