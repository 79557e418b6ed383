#include "render/math/math_kernels.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/services/small_math.h"

float Util_ReciprocalLength(const float v[4]) {
  const float n = v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
  return n > 0.0f ? 1.0f / std::sqrt(n) : 0.0f;
}

void Util_ScaleToLength(float out[4], const float v[4], float length) {
  const float s = Util_ReciprocalLength(v) * length;
  for (int32_t i = 0; i < 4; ++i) out[i] = v[i] * s;
}

void Gfx_MultiplyAffinePair(KZMATRIX* p, KZMATRIX* q, const KZMATRIX* a, const KZMATRIX* b, const KZMATRIX* m) {
  // M is read twice: copy it first in case P is M.
  const KZMATRIX right = *m;
  Util_MultiplyAffine(p, a, &right);
  Util_MultiplyAffine(q, b, &right);
}

void Gfx_EvalCurve3Vec(const KZVECTOR4* keys, const KZVECTOR4* values, float t, KZVECTOR4* out) {
  using namespace gfx_kernel_detail;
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
  using namespace gfx_kernel_detail;
  if (x >= 0.0f)
    Store(out, _mm_mul_ps(_mm_set1_ps(x < 1.0f ? x : 1.0f), Load(positive)));
  else
    Store(out, _mm_mul_ps(_mm_set1_ps(-(x > -1.0f ? x : -1.0f)), Load(negative)));
}

void Gfx_TwistFraction(const KZMATRIX* m, uint32_t code, KZMATRIX* out) {
  using namespace gfx_kernel_detail;
  const uint32_t n = code & 0xf;
  const int row = AxisRow((code >> 4) & 3);
  const float half = (m->m[row][row] + 1.0f) * 0.5f;
  if (n == 0 || !(half > 0.0f)) {
    WriteIdentity(out);
    return;
  }
  KZQUATERNION q;
  Util_QuaternionFromMatrix(&q, m);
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
  using namespace gfx_kernel_detail;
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
  const float theta = 180.0f - Util_Atan2(a, -b) * 57.295776f;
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
