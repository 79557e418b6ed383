// The rig programs' operations over plain scalar code: element-at-a-time
// loops, full 4x4 products for the affine products, the C library's
// square root and trigonometry. The naive baseline the rig benchmark runs
// the template's own steps over (RIG_BODY_STEPS<BENCH_SCALAR_BODY_OPS>), so
// that the two sides of the ratio differ in their operations alone.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

namespace bench_body_reference {

using M = KZMATRIX;
using V = KZVECTOR4;

constexpr float kTwoPi = 6.2831855f;

inline M Product(const M& a, const M& b) {
  M r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}
// The 3x3 part, column 3 and row 3 those of the identity.
inline M Rotation(const M& a) {
  M r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][j];
  r.m[3][3] = 1.0f;
  return r;
}
inline M Transposed(const M& a) {
  M r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  r.m[3][3] = 1.0f;
  return r;
}
inline float Length(const V& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); }
inline V Scaled(const V& v, float s) { return V{v.x * s, v.y * s, v.z * s, v.w * s}; }
inline V Cross(const V& a, const V& b) {
  return V{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
inline float Angle16ToRadians(int32_t angle) { return static_cast<float>(angle) * kTwoPi / 65536.0f; }
inline int32_t Round16(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(std::lround(v));
}
inline float Asin(float x) { return std::asin(std::fmin(std::fmax(x, -1.0f), 1.0f)); }

struct BENCH_SCALAR_BODY_OPS {
  static void TransformPoint(const M* m, const V* p, V* out) {
    const float in[4] = {p->x, p->y, p->z, 1.0f};
    float r[4] = {};
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r[j] += in[k] * m->m[k][j];
    *out = V{r[0], r[1], r[2], r[3]};
  }
  static void InvertRigidMatrix(M* out, const M* m) {
    M r = Transposed(*m);
    for (int j = 0; j < 3; ++j) {
      float t = 0.0f;
      for (int k = 0; k < 3; ++k) t += m->m[3][k] * r.m[k][j];
      r.m[3][j] = -t;
    }
    *out = r;
  }
  static void MultiplyAffine(M* out, const M* a, const M* b) {
    M r = Product(*a, *b);
    for (int i = 0; i < 3; ++i) r.m[i][3] = 0.0f;
    r.m[3][3] = 1.0f;
    *out = r;
  }
  static void RotateVector(V* out, const V* v, const M* m) {
    const float in[3] = {v->x, v->y, v->z};
    float r[3] = {};
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[j] += in[k] * m->m[k][j];
    *out = V{r[0], r[1], r[2], 1.0f};
  }
  static void MulRotationKeepPosition(M* out, const M* a, const M* b) {
    M r = Product(Rotation(*a), Rotation(*b));
    for (int j = 0; j < 4; ++j) r.m[3][j] = a->m[3][j];
    *out = r;
  }
  static void MulRotationTakePosition(M* out, const M* a, const M* b) {
    M r = Product(Rotation(*a), Rotation(*b));
    for (int j = 0; j < 4; ++j) r.m[3][j] = b->m[3][j];
    *out = r;
  }
  static void MulRotationTakePositionPair(M* p, M* q, const M* a, const M* b) {
    MulRotationTakePosition(p, a, p);
    MulRotationTakePosition(q, b, q);
  }
  static void RotateMatrix(M* out, const M* a, const M* b) {
    M r = Product(*a, Rotation(*b));
    r.m[3][3] = 1.0f;
    *out = r;
  }
  static void TransposeRotation(M* out, const M* m) {
    const M t = Transposed(*m);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) out->m[i][j] = j < 3 ? t.m[i][j] : 0.0f;
  }
  static void ConjugateRotation(const M* x, const M* m, const M* y, M* out) {
    M r = Product(Product(Product(Transposed(*m), Rotation(*x)), Rotation(*m)), Rotation(*y));
    for (int i = 0; i < 3; ++i) r.m[i][3] = 0.0f;
    for (int j = 0; j < 4; ++j) r.m[3][j] = x->m[3][j];
    *out = r;
  }
  static void LookRotation(M* out, const V* up, const V* forward) { AimRotation(out, up, forward, 0x88); }
  static void AimRotation(M* out, const V* aim, const V* hint, uint32_t code) {
    M r{};
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    const float length = Length(*aim);
    if (length == 0.0f) {
      *out = r;
      return;
    }
    const V a = Scaled(*aim, 1.0f / length);
    V c = Cross(a, *hint);
    const float side = Length(c);
    c = side == 0.0f ? V{0.0f, 0.0f, 0.0f, 0.0f} : Scaled(c, 1.0f / side);
    const V t = Cross(c, a);
    const V* axes[3] = {&c, &a, &t};
    for (int n = 0; n < 3; ++n) {
      const float sign = code & (4u << (3 * n)) ? -1.0f : 1.0f;
      const V& v = *axes[n];
      float* row = r.m[(code >> (3 * n)) & 3];
      row[0] = sign * v.x, row[1] = sign * v.y, row[2] = sign * v.z, row[3] = sign * v.w;
    }
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0.0f;
    r.m[3][3] = 1.0f;
    *out = r;
  }
  static void MatrixFromAngles16(M* out, int32_t x, int32_t y, int32_t z) {
    const float ax = Angle16ToRadians(x), ay = Angle16ToRadians(y), az = Angle16ToRadians(z);
    const float sx = std::sin(ax), cx = std::cos(ax), sy = std::sin(ay), cy = std::cos(ay);
    const float sz = std::sin(az), cz = std::cos(az);
    *out = M{{{cz * cy, sz * cy, -sy, 0.0f},
              {cz * sy * sx - sz * cx, sz * sy * sx + cz * cx, cy * sx, 0.0f},
              {cz * sy * cx + sz * sx, sz * sy * cx - cz * sx, cy * cx, 0.0f},
              {0.0f, 0.0f, 0.0f, 1.0f}}};
  }
  static int32_t DegreesToAngle16(float degrees) { return Round16(degrees * 65536.0f / 360.0f); }
  // The three conversions, then the rotation, at the caller: the steps'
  // calls as they were before this operation.
  [[gnu::always_inline]] static void MatrixFromDegrees(M* out, float x, float y, float z) {
    MatrixFromAngles16(out, DegreesToAngle16(x), DegreesToAngle16(y), DegreesToAngle16(z));
  }
  static int32_t RadiansToAngle16(float radians) { return Round16(radians * 65536.0f / kTwoPi); }
  static float AsinTurns(float x) { return Asin(x) / kTwoPi; }
  static float MatrixAngleX(const M* m) {
    const float y = Asin(-m->m[0][2]);
    return -1.5707964f < y && y < 1.5707964f ? std::atan2(m->m[1][2], m->m[2][2]) : 0.0f;
  }
  static float PointDistance(const V* a, const V* b) {
    const float dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  static void MakeScaleMatrix(M* out, float sx, float sy, float sz) {
    *out = M{};
    out->m[0][0] = sx, out->m[1][1] = sy, out->m[2][2] = sz, out->m[3][3] = 1.0f;
  }
  // The swing of the child's axis row away from the reference's, as an
  // angle about that axis shared between the two keys around it.
  static void SwingSectorWeights(const M* reference, const M* child, uint32_t code, const float* keys,
                                 const float* scales, float* angle_out, float* magnitude_out,
                                 float* const* weight_outs) {
    static const int kAxisRows[4] = {1, 2, 0, 1};
    const int n = static_cast<int>(code & 7), row = kAxisRows[(code >> 3) & 3];
    M inverse, relative;
    InvertRigidMatrix(&inverse, reference);
    MultiplyAffine(&relative, child, &inverse);
    float v[4] = {relative.m[row][0], relative.m[row][1], relative.m[row][2], relative.m[row][3]};
    if (code & 0x20) v[row] += 1.0f;
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    float unit[4] = {};
    if (length != 0.0f)
      for (int j = 0; j < 4; ++j) unit[j] = v[j] / length;
    unit[row] = 0.0f;
    const float m = std::sqrt(unit[0] * unit[0] + unit[1] * unit[1] + unit[2] * unit[2] + unit[3] * unit[3]);
    const float a = row == 2 ? v[1] : v[2], b = row == 0 ? v[1] : v[0];
    const float theta = 180.0f - std::atan2(a, -b) * 57.295776f;
    *angle_out = theta;
    *magnitude_out = m;
    if (n == 0) return;
    int lo_key = n - 1;
    for (int i = 0; i < n; ++i)
      if (keys[i] < theta) lo_key = i;
    const int hi_key = (lo_key + 1) % n;
    float lo = keys[lo_key], hi = keys[hi_key];
    if (lo > theta) lo -= 360.0f;
    if (theta > hi) hi += 360.0f;
    const float f = hi != lo ? (theta - lo) / (hi - lo) : 0.0f;
    for (int i = 0; i < n; ++i) {
      const float w = i == lo_key ? 1.0f - f : i == hi_key ? f : 0.0f;
      *weight_outs[i] = scales[i] != 0.0f ? w * m / scales[i] : 0.0f;
    }
  }
  static float EvalCurve3(const V* keys, const V* values, float t) {
    const float k[3] = {keys->x, keys->y, keys->z}, v[3] = {values->x, values->y, values->z};
    if (t <= k[0]) return v[0];
    if (t >= k[2]) return v[2];
    const int i = t > k[1] ? 1 : 0;
    return v[i] + (t - k[i]) / (k[i + 1] - k[i]) * (v[i + 1] - v[i]);
  }
  static void MultiplyAffinePair(M* p, M* q, const M* a, const M* b, const M* m) {
    MultiplyAffine(p, a, m);
    MultiplyAffine(q, b, m);
  }
  // The face group's and the announcers' control stage's operations.
  static void QuaternionFromMatrix(KZQUATERNION* out, const M* matrix) {
    const float(*m)[4] = matrix->m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0f) {
      const float s = 2.0f * std::sqrt(trace + 1.0f);
      *out = {0.25f * s, (m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s};
    } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
      const float s = 2.0f * std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]);
      *out = {(m[1][2] - m[2][1]) / s, 0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s};
    } else if (m[1][1] >= m[2][2]) {
      const float s = 2.0f * std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]);
      *out = {(m[2][0] - m[0][2]) / s, (m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s};
    } else {
      const float s = 2.0f * std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]);
      *out = {(m[0][1] - m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s};
    }
  }
  // The shorter arc through the C library's arc cosine and sines; nearly
  // parallel inputs blend linearly.
  static void SlerpQuaternions(KZQUATERNION* out, const KZQUATERNION* a, const KZQUATERNION* b, float t) {
    float d = a->w * b->w + a->x * b->x + a->y * b->y + a->z * b->z;
    const float sign = d < 0.0f ? -1.0f : 1.0f;
    d *= sign;
    float wa = 1.0f - t, wb = t;
    if (d <= 0.9998f) {
      const float theta = std::acos(d), s = std::sin(theta);
      wa = std::sin((1.0f - t) * theta) / s;
      wb = std::sin(t * theta) / s;
    }
    wb *= sign;
    *out = {wa * a->w + wb * b->w, wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z};
  }
  static void QuaternionToMatrix(const KZQUATERNION* q, M* out) {
    const float w = q->w, x = q->x, y = q->y, z = q->z;
    *out = M{{{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f},
              {2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f},
              {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f},
              {0.0f, 0.0f, 0.0f, 1.0f}}};
  }
  // The segment found by a search over the n knots.
  static float Curve(const float* k, const float* v, int n, float t) {
    if (t <= k[0]) return v[0];
    for (int i = 0; i + 1 < n; ++i)
      if (t <= k[i + 1]) return v[i] + (t - k[i]) / (k[i + 1] - k[i]) * (v[i + 1] - v[i]);
    return v[n - 1];
  }
  static float EvalCurve4(const V* keys, const V* values, float t) { return Curve(&keys->x, &values->x, 4, t); }
  static void EvalCurve3Vec(const V* keys, const V* values, float t, V* out) {
    float r[4];
    for (int j = 0; j < 4; ++j) {
      const float v[3] = {(&values[0].x)[j], (&values[1].x)[j], (&values[2].x)[j]};
      r[j] = Curve(&keys->x, v, 3, t);
    }
    *out = V{r[0], r[1], r[2], r[3]};
  }
  static float SignedBlend(float x, float negative, float positive) {
    return x >= 0.0f ? std::fmin(x, 1.0f) * positive : std::fmin(-x, 1.0f) * negative;
  }
  static void SignedBlendVec(const V* negative, const V* positive, float x, V* out) {
    const V* v = x >= 0.0f ? positive : negative;
    const float s = std::fmin(std::fabs(x), 1.0f);
    *out = V{s * v->x, s * v->y, s * v->z, s * v->w};
  }
};

}  // namespace bench_body_reference
