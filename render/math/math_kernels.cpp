#include "render/math/math_kernels.h"

#include <emmintrin.h>

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/services/small_math.h"

namespace math_kernels_local {

inline __m128 Row(const KZMATRIX* m, int i) { return _mm_load_ps(m->m[i]); }
inline __m128 Load(const KZVECTOR4* v) { return _mm_load_ps(&v->x); }
inline void Store(KZVECTOR4* v, __m128 x) { _mm_store_ps(&v->x, x); }
inline void StoreRow(KZMATRIX* m, int i, __m128 x) { _mm_store_ps(m->m[i], x); }

template <int I>
inline __m128 Splat(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(I, I, I, I));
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

// Lane-wise a x b with w 0.
inline __m128 Cross(__m128 a, __m128 b) {
  const __m128 a_yzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 b_yzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 c = _mm_sub_ps(_mm_mul_ps(a, b_yzx), _mm_mul_ps(a_yzx, b));
  return _mm_and_ps(_mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 0, 2, 1)), WMask());
}

// The sum x² + y² + z² + w² in lane 0, added in that order (as the scalar
// length does, so results match it bit for bit).
inline __m128 LengthSquared(__m128 v) {
  const __m128 sq = _mm_mul_ps(v, v);
  __m128 s = _mm_add_ss(sq, _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(1, 1, 1, 1)));
  s = _mm_add_ss(s, _mm_movehl_ps(sq, sq));
  return _mm_add_ss(s, _mm_shuffle_ps(sq, sq, _MM_SHUFFLE(3, 3, 3, 3)));
}

// v / |v| (Util_NormalizeVec4); zero stays zero. *zero tells which.
inline __m128 Normalize(__m128 v, int* zero) {
  const __m128 length = _mm_sqrt_ss(LengthSquared(v));
  *zero = _mm_cvtss_f32(length) == 0.0f;
  if (*zero) return _mm_setzero_ps();
  return _mm_div_ps(v, Splat<0>(length));
}

// v / |v| with no guard: the caller has checked the length.
inline __m128 Unit(__m128 v, float* length) {
  const __m128 l = _mm_sqrt_ss(LengthSquared(v));
  *length = _mm_cvtss_f32(l);
  return _mm_div_ps(v, Splat<0>(l));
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

float Curve(const float* k, const float* v, int n, float t, float* fraction, int* segment) {
  if (t <= k[0]) {
    *segment = -1;
    return v[0];
  }
  if (t >= k[n - 1]) {
    *segment = -2;
    return v[n - 1];
  }
  int i = 0;
  for (int s = n - 2; s > 0; --s)
    if (t > k[s]) {
      i = s;
      break;
    }
  *segment = i;
  *fraction = (t - k[i]) / (k[i + 1] - k[i]);
  return v[i] + *fraction * (v[i + 1] - v[i]);
}

}  // namespace math_kernels_local

using namespace math_kernels_local;

void Gfx_MulRotationKeepPosition(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b) {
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

void Gfx_MulRotationTakePosition(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b) {
  const __m128 b0 = Row(b, 0), b1 = Row(b, 1), b2 = Row(b, 2), b3 = Row(b, 3);
  const __m128 r0 = RowTimes(Row(a, 0), b0, b1, b2);
  const __m128 r1 = RowTimes(Row(a, 1), b0, b1, b2);
  const __m128 r2 = RowTimes(Row(a, 2), b0, b1, b2);
  StoreRow(out, 0, r0);
  StoreRow(out, 1, r1);
  StoreRow(out, 2, r2);
  StoreRow(out, 3, b3);
}

void Gfx_RotateMatrix(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b) {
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

void Gfx_TransposeRotation(KZMATRIX* out, const KZMATRIX* m) {
  __m128 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = _mm_setzero_ps();
  _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
  const __m128 mask = WMask();
  StoreRow(out, 0, _mm_and_ps(r0, mask));
  StoreRow(out, 1, _mm_and_ps(r1, mask));
  StoreRow(out, 2, _mm_and_ps(r2, mask));
}

void Gfx_RotateVector(KZVECTOR4* out, const KZVECTOR4* v, const KZMATRIX* m) {
  const __m128 sum = RowTimes(Load(v), Row(m, 0), Row(m, 1), Row(m, 2));
  Store(out, _mm_or_ps(_mm_and_ps(sum, WMask()), _mm_andnot_ps(WMask(), Identity(3))));
}

void Gfx_MulRotationTakePositionPair(KZMATRIX* p, KZMATRIX* q, const KZMATRIX* a, const KZMATRIX* b) {
  Gfx_MulRotationTakePosition(p, a, p);
  Gfx_MulRotationTakePosition(q, b, q);
}

void Gfx_MultiplyAffinePair(KZMATRIX* p, KZMATRIX* q, const KZMATRIX* a, const KZMATRIX* b, const KZMATRIX* m) {
  // M is read twice: copy it first in case P is M.
  const KZMATRIX right = *m;
  Util_MultiplyAffine(p, a, &right);
  Util_MultiplyAffine(q, b, &right);
}

void Gfx_ConjugateRotation(const KZMATRIX* x, const KZMATRIX* m, const KZMATRIX* y, KZMATRIX* out) {
  alignas(16) KZMATRIX t;
  Gfx_TransposeRotation(&t, m);
  Gfx_MulRotationTakePosition(&t, &t, x);
  Gfx_MulRotationKeepPosition(&t, &t, m);
  Gfx_MulRotationKeepPosition(out, &t, y);
}

void Gfx_TransformPointPair(const KZMATRIX* m, const KZVECTOR4* p1, const KZVECTOR4* p2, KZVECTOR4* out1,
                            KZVECTOR4* out2) {
  const __m128 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = Row(m, 3);
  const __m128 a = _mm_add_ps(RowTimes(Load(p1), r0, r1, r2), r3);
  const __m128 b = _mm_add_ps(RowTimes(Load(p2), r0, r1, r2), r3);
  Store(out1, a);
  Store(out2, b);
}

void Gfx_BasisFromAxes(KZMATRIX* out, const KZVECTOR4* up, const KZVECTOR4* forward) {
  const __m128 u = Load(up);
  int zero;
  const __m128 r0 = Normalize(Cross(u, Load(forward)), &zero);
  const __m128 r2 = Cross(r0, u);
  StoreRow(out, 0, r0);
  StoreRow(out, 1, u);
  StoreRow(out, 2, r2);
  StoreRow(out, 3, Identity(3));
}

void Gfx_LookRotation(KZMATRIX* out, const KZVECTOR4* up, const KZVECTOR4* forward) {
  Gfx_AimRotation(out, up, forward, 0x88);
}

void Gfx_AimRotation(KZMATRIX* out, const KZVECTOR4* aim, const KZVECTOR4* hint, uint32_t code) {
  float length;
  const __m128 a = Unit(Load(aim), &length);
  if (length == 0.0f) {
    WriteIdentity(out);
    return;
  }
  int zero;
  const __m128 c = Normalize(Cross(a, Load(hint)), &zero);
  const __m128 t = Cross(c, a);
  StoreRow(out, code & 3, code & 0x4 ? Negate(c) : c);
  StoreRow(out, (code >> 3) & 3, code & 0x20 ? Negate(a) : a);
  StoreRow(out, (code >> 6) & 3, code & 0x100 ? Negate(t) : t);
  StoreRow(out, 3, Identity(3));
}

float Gfx_EvalCurve3(const KZVECTOR4* keys, const KZVECTOR4* values, float t) {
  float f;
  int s;
  return Curve(&keys->x, &values->x, 3, t, &f, &s);
}

float Gfx_EvalCurve4(const KZVECTOR4* keys, const KZVECTOR4* values, float t) {
  float f;
  int s;
  return Curve(&keys->x, &values->x, 4, t, &f, &s);
}

void Gfx_EvalCurve3Vec(const KZVECTOR4* keys, const KZVECTOR4* values, float t, KZVECTOR4* out) {
  const float* k = &keys->x;
  if (t <= k[0]) {
    Store(out, Load(&values[0]));
    return;
  }
  if (t >= k[2]) {
    Store(out, Load(&values[2]));
    return;
  }
  const int i = t > k[1] ? 1 : 0;
  const __m128 f = _mm_set1_ps((t - k[i]) / (k[i + 1] - k[i]));
  const __m128 lo = Load(&values[i]), hi = Load(&values[i + 1]);
  Store(out, _mm_add_ps(lo, _mm_mul_ps(f, _mm_sub_ps(hi, lo))));
}

float Gfx_SignedBlend(float x, float negative, float positive) {
  if (x >= 0.0f) return (x < 1.0f ? x : 1.0f) * positive;
  return -(x > -1.0f ? x : -1.0f) * negative;
}

void Gfx_SignedBlendVec(const KZVECTOR4* negative, const KZVECTOR4* positive, float x, KZVECTOR4* out) {
  if (x >= 0.0f)
    Store(out, _mm_mul_ps(_mm_set1_ps(x < 1.0f ? x : 1.0f), Load(positive)));
  else
    Store(out, _mm_mul_ps(_mm_set1_ps(-(x > -1.0f ? x : -1.0f)), Load(negative)));
}

void Gfx_TwistFraction(const KZMATRIX* m, uint32_t code, KZMATRIX* out) {
  const uint32_t n = code & 0xf;
  const int row = AxisRow((code >> 4) & 3);
  const float half = (m->m[row][row] + 1.0f) * 0.5f;
  if (n == 0 || !(half > 0.0f)) {
    WriteIdentity(out);
    return;
  }
  KZQUATERNION q;
  Util_MatrixToQuaternion(&q, m);
  const float s = row == 0 ? q.x : row == 1 ? q.y : q.z;
  const float r = 1.0f / std::sqrt(half);
  KZQUATERNION twist{q.w * r, 0.0f, 0.0f, 0.0f};
  const float axis = code & 0x40 ? -(s * r) : s * r;
  (row == 0 ? twist.x : row == 1 ? twist.y : twist.z) = axis;
  const KZQUATERNION identity{1.0f, 0.0f, 0.0f, 0.0f};
  KZQUATERNION part;
  Util_SlerpQuaternions(&part, &identity, &twist, 1.0f / static_cast<float>(n));
  Util_QuaternionsToMatrices(&part, 1, out);
}

void Gfx_SwingSectorWeights(const KZMATRIX* reference, const KZMATRIX* child, uint32_t code, const float* keys,
                            const float* scales, float* angle_out, float* magnitude_out, float* const* weight_outs) {
  const int n = static_cast<int>(code & 7);
  const int row = AxisRow((code >> 3) & 3);
  KZMATRIX inverse, relative;
  Util_InvertRigidMatrix(&inverse, reference);
  Util_MultiplyAffine(&relative, child, &inverse);
  KZVECTOR4 v{relative.m[row][0], relative.m[row][1], relative.m[row][2], relative.m[row][3]};
  if (code & 0x20) (&v.x)[row] += 1.0f;
  KZVECTOR4 unit = Util_NormalizeVec4(&v);
  (&unit.x)[row] = 0.0f;
  const float m = Util_Vec4Length(&unit);
  float a, b;
  if (row == 0)
    a = v.z, b = v.y;
  else if (row == 1)
    a = v.z, b = v.x;
  else
    a = v.y, b = v.x;
  const float theta = 180.0f - 57.29578f * Util_Atan2(a, -b);
  *angle_out = theta;
  *magnitude_out = m;
  if (n == 0) return;
  int idx = n - 1;
  for (int i = 0; i < n; ++i)
    if (keys[i] < theta) idx = i;
  const int j = (idx + 1) % n;
  float lo = keys[idx], hi = keys[j];
  if (lo > theta) lo -= 360.0f;
  if (theta > hi) hi += 360.0f;
  // One key (lo and hi the same key) puts the whole swing on it.
  const float f = hi != lo ? (theta - lo) / (hi - lo) : 0.0f;
  for (int i = 0; i < n; ++i) {
    const float w = i == idx ? 1.0f - f : i == j ? f : 0.0f;
    *weight_outs[i] = scales[i] != 0.0f ? w * m / scales[i] : 0.0f;
  }
}
