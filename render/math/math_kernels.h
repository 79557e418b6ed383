// Single-precision SSE2 kernels over 4-float vectors, row-vector 4x4
// matrices and (w, x, y, z) quaternions that the rig programs call for every
// posed model each frame.
//
// Rows 0-2 of a matrix are the X, Y and Z axes, row 3 the position; a point
// p maps to p.x row0 + p.y row1 + p.z row2 + row3, and A x B applies A
// first. "Rows of A times the rotation of B" means a.x B.row0 + a.y B.row1 +
// a.z B.row2 over all four lanes for each row a of A. Every matrix and
// vector passed in must be 16-byte aligned. The products read all their
// inputs before they write, so an output may be one of the operands.
#pragma once
#include <emmintrin.h>

#include <cstdint>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"

// 1 / the length of the four-float vector (all four components); 0 for the
// zero vector. Gameplay borrows it through its service tables; it reads
// unaligned floats.
float Util_ReciprocalLength(const float v[4]);
// out = v x length / |v| over all four components; the zero vector stays
// zero. out may be v.
void Util_ScaleToLength(float out[4], const float v[4], float length);

// Axis codes of the twist and swing kernels (2 bits; 3 reads as Y).
constexpr uint32_t GFX_AXIS_Y = 0;
constexpr uint32_t GFX_AXIS_Z = 1;
constexpr uint32_t GFX_AXIS_X = 2;

// Rows 0-2 = rows of A times the rotation of B; row 3 = A.row3.
inline void Gfx_MulRotationKeepPosition(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b);
// Rows 0-2 = rows of A times the rotation of B; row 3 = B.row3.
inline void Gfx_MulRotationTakePosition(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b);
// All four rows of A times the rotation of B, then (0, 0, 0, 1) added to
// row 3: B's position is ignored.
inline void Gfx_RotateMatrix(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b);
// Rows 0-2 = the transposed 3x3 part with w 0; out's row 3 is not written.
inline void Gfx_TransposeRotation(KZMATRIX* out, const KZMATRIX* m);
// v turned by M's rotation (its position ignored), w 1.
inline void Gfx_RotateVector(KZVECTOR4* out, const KZVECTOR4* v, const KZMATRIX* m);
// P = Gfx_MulRotationTakePosition(A, P), then Q = (B, Q).
inline void Gfx_MulRotationTakePositionPair(KZMATRIX* p, KZMATRIX* q, const KZMATRIX* a, const KZMATRIX* b);
// P = A x M and Q = B x M (Util_MultiplyAffine).
void Gfx_MultiplyAffinePair(KZMATRIX* p, KZMATRIX* q, const KZMATRIX* a, const KZMATRIX* b, const KZMATRIX* m);
// Rotation rows = M^T X M Y (3x3 parts), row 3 = X.row3: X expressed in
// M's frame, then Y.
inline void Gfx_ConjugateRotation(const KZMATRIX* x, const KZMATRIX* m, const KZMATRIX* y, KZMATRIX* out);
// out1 = p1 transformed by M over all four lanes, out2 likewise for p2.
inline void Gfx_TransformPointPair(const KZMATRIX* m, const KZVECTOR4* p1, const KZVECTOR4* p2, KZVECTOR4* out1,
                            KZVECTOR4* out2);
// row0 = normalised up x forward (a zero product stays zero), row1 = up,
// row2 = row0 x up, row3 = (0, 0, 0, 1).
inline void Gfx_BasisFromAxes(KZMATRIX* out, const KZVECTOR4* up, const KZVECTOR4* forward);
// The basis of the unit up vector with forward as the roll hint: the aim
// rotation with code 0x88. A zero up vector gives the identity.
inline void Gfx_LookRotation(KZMATRIX* out, const KZVECTOR4* up, const KZVECTOR4* forward);
// c = normalised (a/|a| x hint), t = c x a/|a|; c goes to row (code & 3),
// negated by bit 2, a/|a| to row (code >> 3 & 3), negated by bit 5, t to
// row (code >> 6 & 3), negated by bit 8, in that order, then (0, 0, 0, 1)
// to row 3: later writes win. A zero aim vector gives the identity.
inline void Gfx_AimRotation(KZMATRIX* out, const KZVECTOR4* aim, const KZVECTOR4* hint, uint32_t code);

// The rotation Util_MatrixFromAngles16 builds from three 16-bit angles
// (same rows, same products), its sines and cosines from one vector
// polynomial in place of the cached double ones: within a unit or two of
// the last float place of them, for any int32 angle (65536 units a turn).
// The rig programs' angles change every frame, so the cache would miss;
// gameplay keeps the exact cached values.
inline void Gfx_MatrixFromAngles16(KZMATRIX* out, int32_t x, int32_t y, int32_t z);
// The same of three angles in degrees, each turned into 16-bit units as
// Util_DegreesToAngle16 turns it (the same units), all three at once.
inline void Gfx_MatrixFromDegrees(KZMATRIX* out, float x, float y, float z);

// Piecewise-linear drivers: keys ascending in one vector (three or four
// used), values in one vector (the vector form: three vectors). At or
// beyond an end key the end value holds; a t equal to an inner key takes
// the lower segment.
inline float Gfx_EvalCurve3(const KZVECTOR4* keys, const KZVECTOR4* values, float t);
inline float Gfx_EvalCurve4(const KZVECTOR4* keys, const KZVECTOR4* values, float t);
void Gfx_EvalCurve3Vec(const KZVECTOR4* keys, const KZVECTOR4* values, float t, KZVECTOR4* out);
// min(x, 1) times the positive value for x >= 0, else min(-x, 1) times the
// negative one.
float Gfx_SignedBlend(float x, float negative, float positive);
void Gfx_SignedBlendVec(const KZVECTOR4* negative, const KZVECTOR4* positive, float x, KZVECTOR4* out);

// The rotation that carries 1/n of M's twist about one axis; code bits 0-3
// n (1 or more), bits 4-5 the axis code, bit 6 negates the twist. A
// half-turn swing (axis diagonal -1), whose twist is undefined, and a count
// of 0 give the identity.
void Gfx_TwistFraction(const KZMATRIX* m, uint32_t code, KZMATRIX* out);
// The child's swing away from the reference about one axis as an angle in
// [0, 360] over the keys (code bits 0-2 the key count n, 1 to 7, bits 3-4
// the axis code, bit 5 measures half the swing): the two keys around the
// angle share the swing's magnitude m, each weight divided by its scale (a
// scale of 0 gives 0). Writes the angle, m and n weights.
void Gfx_SwingSectorWeights(const KZMATRIX* reference, const KZMATRIX* child, uint32_t code, const float* keys,
                            const float* scales, float* angle_out, float* magnitude_out, float* const* weight_outs);

// The kernels the rig programs call most are defined here, so that a
// program's chain of them compiles into one stretch of vector code.
namespace gfx_kernel_detail {

inline __m128 Row(const KZMATRIX* m, int i) { return _mm_load_ps(m->m[i]); }
inline __m128 Load(const KZVECTOR4* v) { return _mm_load_ps(&v->x); }
inline void Store(KZVECTOR4* v, __m128 x) { _mm_store_ps(&v->x, x); }
inline void StoreRow(KZMATRIX* m, int i, __m128 x) { _mm_store_ps(m->m[i], x); }

// pshufd leaves its source in place, where shufps would need a copy of it
// first: the chains of products splat every row three times.
template <int I>
inline __m128 Splat(__m128 v) {
  return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(I, I, I, I)));
}

inline __m128 Identity(int i) {
  alignas(16) static const float rows[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  return _mm_load_ps(rows[i]);
}

// a.x b0 + a.y b1 + a.z b2 over four lanes.
inline __m128 RowTimes(__m128 a, __m128 b0, __m128 b1, __m128 b2) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(Splat<0>(a), b0), _mm_mul_ps(Splat<1>(a), b1)),
                    _mm_mul_ps(Splat<2>(a), b2));
}

inline __m128 WMask() { return _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)); }

// Lane-wise a x b with w 0: a.yzx b.zxy - a.zxy b.yzx, the operands turned
// before the products rather than the difference after them.
inline __m128 Cross(__m128 a, __m128 b) {
  const auto turn = [](__m128 v, int yzx) {
    const __m128i i = _mm_castps_si128(v);
    return _mm_castsi128_ps(yzx ? _mm_shuffle_epi32(i, _MM_SHUFFLE(3, 0, 2, 1)) : _mm_shuffle_epi32(i, _MM_SHUFFLE(3, 1, 0, 2)));
  };
  const __m128 c = _mm_sub_ps(_mm_mul_ps(turn(a, 1), turn(b, 0)), _mm_mul_ps(turn(a, 0), turn(b, 1)));
  return _mm_and_ps(c, WMask());
}

// v / |v| for a cross product (w +0): the bits of Util_NormalizeVec4, whose
// last term, w² = +0, changes no sum. Zero stays zero. The sums are formed
// in every lane, so the root waits for no splat: the look kernels are one
// dependent run of roots and divisions.
inline __m128 NormalizeCross(__m128 v) {
  const __m128 sq = _mm_mul_ps(v, v);
  const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(Splat<0>(sq), Splat<1>(sq)), Splat<2>(sq)));
  if (_mm_cvtss_f32(length) == 0.0f) return _mm_setzero_ps();
  return _mm_div_ps(v, length);
}

// v / |v| with no guard: the caller checks the length. The four squares
// are added in pairs, (x² + z²) + (y² + w²), for a shorter chain, the last
// sum in every lane.
inline __m128 Unit(__m128 v, float* length) {
  const __m128 sq = _mm_mul_ps(v, v);
  const __m128 pairs = _mm_add_ps(sq, _mm_movehl_ps(sq, sq));
  const __m128 l = _mm_sqrt_ps(_mm_add_ps(Splat<0>(pairs), Splat<1>(pairs)));
  *length = _mm_cvtss_f32(l);
  return _mm_div_ps(v, l);
}

inline __m128 Negate(__m128 v) { return _mm_xor_ps(v, _mm_set1_ps(-0.0f)); }

inline void WriteIdentity(KZMATRIX* out) {
  for (int i = 0; i < 4; ++i) StoreRow(out, i, Identity(i));
}

// Index of the matrix row of an axis code.
inline int AxisRow(uint32_t axis) {
  static const int rows[4] = {1, 2, 0, 1};
  return rows[axis & 3];
}

// Segment and clamps chosen without branches: the driver's input is data
// that changes every frame.
template <int N>
inline float Curve(const float* k, const float* v, float t) {
  const int i = N == 4 && t > k[2] ? 2 : t > k[1] ? 1 : 0;
  float r = v[i] + (t - k[i]) / (k[i + 1] - k[i]) * (v[i + 1] - v[i]);
  r = t >= k[N - 1] ? v[N - 1] : r;
  return t <= k[0] ? v[0] : r;
}

}  // namespace gfx_kernel_detail

inline void Gfx_MulRotationKeepPosition(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b) {
  using namespace gfx_kernel_detail;
  const __m128 b0 = Row(b, 0), b1 = Row(b, 1), b2 = Row(b, 2);
  const __m128 r0 = RowTimes(Row(a, 0), b0, b1, b2);
  const __m128 r1 = RowTimes(Row(a, 1), b0, b1, b2);
  const __m128 r2 = RowTimes(Row(a, 2), b0, b1, b2);
  const __m128 r3 = Row(a, 3);
  StoreRow(out, 0, r0);
  StoreRow(out, 1, r1);
  StoreRow(out, 2, r2);
  StoreRow(out, 3, r3);
}

inline void Gfx_MulRotationTakePosition(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b) {
  using namespace gfx_kernel_detail;
  const __m128 b0 = Row(b, 0), b1 = Row(b, 1), b2 = Row(b, 2), b3 = Row(b, 3);
  const __m128 r0 = RowTimes(Row(a, 0), b0, b1, b2);
  const __m128 r1 = RowTimes(Row(a, 1), b0, b1, b2);
  const __m128 r2 = RowTimes(Row(a, 2), b0, b1, b2);
  StoreRow(out, 0, r0);
  StoreRow(out, 1, r1);
  StoreRow(out, 2, r2);
  StoreRow(out, 3, b3);
}

inline void Gfx_RotateMatrix(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b) {
  using namespace gfx_kernel_detail;
  const __m128 b0 = Row(b, 0), b1 = Row(b, 1), b2 = Row(b, 2);
  const __m128 r0 = RowTimes(Row(a, 0), b0, b1, b2);
  const __m128 r1 = RowTimes(Row(a, 1), b0, b1, b2);
  const __m128 r2 = RowTimes(Row(a, 2), b0, b1, b2);
  const __m128 r3 = _mm_add_ps(RowTimes(Row(a, 3), b0, b1, b2), Identity(3));
  StoreRow(out, 0, r0);
  StoreRow(out, 1, r1);
  StoreRow(out, 2, r2);
  StoreRow(out, 3, r3);
}

inline void Gfx_TransposeRotation(KZMATRIX* out, const KZMATRIX* m) {
  using namespace gfx_kernel_detail;
  __m128 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  const __m128 mask = WMask();
  StoreRow(out, 0, _mm_and_ps(r0, mask));
  StoreRow(out, 1, _mm_and_ps(r1, mask));
  StoreRow(out, 2, _mm_and_ps(r2, mask));
}

inline void Gfx_RotateVector(KZVECTOR4* out, const KZVECTOR4* v, const KZMATRIX* m) {
  using namespace gfx_kernel_detail;
  const __m128 sum = RowTimes(Load(v), Row(m, 0), Row(m, 1), Row(m, 2));
  Store(out, _mm_or_ps(_mm_and_ps(sum, WMask()), _mm_andnot_ps(WMask(), Identity(3))));
}

inline void Gfx_MulRotationTakePositionPair(KZMATRIX* p, KZMATRIX* q, const KZMATRIX* a, const KZMATRIX* b) {
  using namespace gfx_kernel_detail;
  Gfx_MulRotationTakePosition(p, a, p);
  Gfx_MulRotationTakePosition(q, b, q);
}

inline void Gfx_ConjugateRotation(const KZMATRIX* x, const KZMATRIX* m, const KZMATRIX* y, KZMATRIX* out) {
  using namespace gfx_kernel_detail;
  // The three products of Mt, X, M and Y kept in registers. Lane k of
  // Mt's row i is lane i of M's row k, so Mt's rows are splat from M's
  // without transposing it.
  const __m128 m0 = Row(m, 0), m1 = Row(m, 1), m2 = Row(m, 2);
  const __m128 x0 = Row(x, 0), x1 = Row(x, 1), x2 = Row(x, 2), x3 = Row(x, 3);
  __m128 t0 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(Splat<0>(m0), x0), _mm_mul_ps(Splat<0>(m1), x1)),
                         _mm_mul_ps(Splat<0>(m2), x2));
  __m128 t1 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(Splat<1>(m0), x0), _mm_mul_ps(Splat<1>(m1), x1)),
                         _mm_mul_ps(Splat<1>(m2), x2));
  __m128 t2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(Splat<2>(m0), x0), _mm_mul_ps(Splat<2>(m1), x1)),
                         _mm_mul_ps(Splat<2>(m2), x2));
  t0 = RowTimes(t0, m0, m1, m2);
  t1 = RowTimes(t1, m0, m1, m2);
  t2 = RowTimes(t2, m0, m1, m2);
  const __m128 y0 = Row(y, 0), y1 = Row(y, 1), y2 = Row(y, 2);
  t0 = RowTimes(t0, y0, y1, y2);
  t1 = RowTimes(t1, y0, y1, y2);
  t2 = RowTimes(t2, y0, y1, y2);
  StoreRow(out, 0, t0);
  StoreRow(out, 1, t1);
  StoreRow(out, 2, t2);
  StoreRow(out, 3, x3);
}

inline void Gfx_TransformPointPair(const KZMATRIX* m, const KZVECTOR4* p1, const KZVECTOR4* p2, KZVECTOR4* out1,
                            KZVECTOR4* out2) {
  using namespace gfx_kernel_detail;
  const __m128 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = Row(m, 3);
  const __m128 a = _mm_add_ps(RowTimes(Load(p1), r0, r1, r2), r3);
  const __m128 b = _mm_add_ps(RowTimes(Load(p2), r0, r1, r2), r3);
  Store(out1, a);
  Store(out2, b);
}

inline void Gfx_BasisFromAxes(KZMATRIX* out, const KZVECTOR4* up, const KZVECTOR4* forward) {
  using namespace gfx_kernel_detail;
  const __m128 u = Load(up);
  const __m128 r0 = NormalizeCross(Cross(u, Load(forward)));
  const __m128 r2 = Cross(r0, u);
  StoreRow(out, 0, r0);
  StoreRow(out, 1, u);
  StoreRow(out, 2, r2);
  StoreRow(out, 3, Identity(3));
}

inline void Gfx_LookRotation(KZMATRIX* out, const KZVECTOR4* up, const KZVECTOR4* forward) {
  using namespace gfx_kernel_detail;
  Gfx_AimRotation(out, up, forward, 0x88);
}

inline void Gfx_AimRotation(KZMATRIX* out, const KZVECTOR4* aim, const KZVECTOR4* hint, uint32_t code) {
  using namespace gfx_kernel_detail;
  float length;
  const __m128 raw = Load(aim);
  const __m128 a = Unit(raw, &length);
  if (length == 0.0f) {
    WriteIdentity(out);
    return;
  }
  // The side row from the aim as given: its length drops out in the
  // normalisation, and the two roots and divisions then run side by side
  // instead of one after the other.
  const __m128 c = NormalizeCross(Cross(raw, Load(hint)));
  const __m128 t = Cross(c, a);
  StoreRow(out, code & 3, code & 0x4 ? Negate(c) : c);
  StoreRow(out, (code >> 3) & 3, code & 0x20 ? Negate(a) : a);
  StoreRow(out, (code >> 6) & 3, code & 0x100 ? Negate(t) : t);
  StoreRow(out, 3, Identity(3));
}

inline float Gfx_EvalCurve3(const KZVECTOR4* keys, const KZVECTOR4* values, float t) {
  using namespace gfx_kernel_detail;
  return Curve<3>(&keys->x, &values->x, t);
}

inline float Gfx_EvalCurve4(const KZVECTOR4* keys, const KZVECTOR4* values, float t) {
  using namespace gfx_kernel_detail;
  return Curve<4>(&keys->x, &values->x, t);
}

namespace gfx_kernel_detail {

// Gfx_MatrixFromAngles16 of the angles in lanes 0-2 (lane 3 0).
inline void EulerRows(KZMATRIX* out, __m128i a) {
  // Util_AngleSinCos takes the sine of angle * KZANGLE_TO_RADIANS, and that
  // constant is a little over 2 pi / 65536: an angle a = r + n (r the
  // nearest eighth-turn remainder, n whole quarter turns) has the phase
  // r c + n (c - 2 pi / 65536) past its n quarter turns. Both parts are
  // small, so the polynomials on [-pi/4, pi/4] (those of the C library's
  // single-precision sine and cosine) serve every angle.
  // (The sums wrap for angles near the int32 ends; r and q (mod 4) are
  // still right, and n is formed in floats.)
  constexpr float kUnitExcess = 2.66793141e-12f;  // KZANGLE_TO_RADIANS - 2 pi / 65536
  const __m128i quarter = _mm_srai_epi32(_mm_add_epi32(a, _mm_set1_epi32(8192)), 14);
  const __m128i r = _mm_sub_epi32(a, _mm_slli_epi32(quarter, 14));
  const __m128 rf = _mm_cvtepi32_ps(r);
  const __m128 n = _mm_sub_ps(_mm_cvtepi32_ps(a), rf);
  const __m128 t = _mm_add_ps(_mm_mul_ps(rf, _mm_set1_ps(KZANGLE_TO_RADIANS)), _mm_mul_ps(n, _mm_set1_ps(kUnitExcess)));
  const __m128 t2 = _mm_mul_ps(t, t);
  __m128 s = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-1.9515295891e-4f), t2), _mm_set1_ps(8.3321608736e-3f));
  s = _mm_add_ps(_mm_mul_ps(s, t2), _mm_set1_ps(-1.6666654611e-1f));
  s = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(s, t2), t), t);
  __m128 c = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(2.443315711809948e-5f), t2), _mm_set1_ps(-1.388731625493765e-3f));
  c = _mm_add_ps(_mm_mul_ps(c, t2), _mm_set1_ps(4.166664568298827e-2f));
  c = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(_mm_mul_ps(c, t2), t2), _mm_mul_ps(_mm_set1_ps(0.5f), t2)), _mm_set1_ps(1.0f));
  // Quarter q (mod 4) of the turn: odd ones swap sine and cosine; the sine
  // is negated in quarters 2 and 3, the cosine in 1 and 2.
  const __m128i q = _mm_and_si128(quarter, _mm_set1_epi32(3));
  const __m128 swap = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(q, _mm_set1_epi32(1)), _mm_set1_epi32(1)));
  const __m128 sin_sign = _mm_castsi128_ps(_mm_slli_epi32(_mm_srli_epi32(q, 1), 31));
  const __m128 cos_sign = _mm_castsi128_ps(_mm_slli_epi32(_mm_srli_epi32(_mm_add_epi32(q, _mm_set1_epi32(1)), 1), 31));
  const __m128 sine = _mm_xor_ps(_mm_or_ps(_mm_and_ps(swap, c), _mm_andnot_ps(swap, s)), sin_sign);
  const __m128 cosine = _mm_xor_ps(_mm_or_ps(_mm_and_ps(swap, s), _mm_andnot_ps(swap, c)), cos_sign);
  // The rows in vectors, each lane the reference's products in its order
  // (cz sy sx is (cz sy) sx), stored whole: callers load them as vectors.
  const auto splat = [](__m128 v, int i) {
    const __m128i b = _mm_castps_si128(v);
    return _mm_castsi128_ps(i == 0 ? _mm_shuffle_epi32(b, 0x00) : i == 1 ? _mm_shuffle_epi32(b, 0x55)
                                                                         : _mm_shuffle_epi32(b, 0xaa));
  };
  const __m128 sx = splat(sine, 0), sy = splat(sine, 1), cx = splat(cosine, 0), cy = splat(cosine, 1);
  const __m128 lanes01 = _mm_castsi128_ps(_mm_set_epi32(0, 0, -1, -1));
  const __m128 lane2 = _mm_castsi128_ps(_mm_set_epi32(0, -1, 0, 0));
  // (cz, sz, ., .), (sz, cz, ., .), v = (-sz, cz, 0, 0), u = (cz sy, sz sy, cy, 0).
  const __m128 czsz = _mm_unpackhi_ps(cosine, sine);
  const __m128 szcz = _mm_shuffle_ps(czsz, czsz, _MM_SHUFFLE(3, 3, 0, 1));
  const __m128 v = _mm_and_ps(_mm_xor_ps(szcz, _mm_set_ps(0.0f, 0.0f, 0.0f, -0.0f)), lanes01);
  const __m128 u = _mm_or_ps(_mm_and_ps(_mm_mul_ps(czsz, sy), lanes01), _mm_and_ps(cy, lane2));
  const __m128 row0 = _mm_or_ps(_mm_and_ps(_mm_mul_ps(czsz, cy), lanes01), _mm_and_ps(Negate(sy), lane2));
  const __m128 row1 = _mm_and_ps(_mm_add_ps(_mm_mul_ps(u, sx), _mm_mul_ps(v, cx)), WMask());
  const __m128 row2 = _mm_and_ps(_mm_sub_ps(_mm_mul_ps(u, cx), _mm_mul_ps(v, sx)), WMask());
  StoreRow(out, 0, row0);
  StoreRow(out, 1, row1);
  StoreRow(out, 2, row2);
  StoreRow(out, 3, Identity(3));
}

}  // namespace gfx_kernel_detail

inline void Gfx_MatrixFromAngles16(KZMATRIX* out, int32_t x, int32_t y, int32_t z) {
  gfx_kernel_detail::EulerRows(out, _mm_setr_epi32(x, y, z, 0));
}

inline void Gfx_MatrixFromDegrees(KZMATRIX* out, float x, float y, float z) {
  // v + copysign(0.5, v), truncated: Util_DegreesToAngle16 lane by lane.
  const __m128 v = _mm_mul_ps(_mm_setr_ps(x, y, z, 0.0f), _mm_set1_ps(65536.0f / 360.0f));
  const __m128 half = _mm_or_ps(_mm_and_ps(v, _mm_set1_ps(-0.0f)), _mm_set1_ps(0.5f));
  gfx_kernel_detail::EulerRows(out, _mm_cvttps_epi32(_mm_add_ps(v, half)));
}
