#include "engine/math/quaternion.h"

#include <xmmintrin.h>

#include <cmath>

#include "engine/math/angle.h"

namespace quaternion_local {

// Rounds half away from zero, saturating at the 32-bit range (NaN gives 0).
inline int32_t RoundHalfAway(float v) {
  if (!(v == v)) return 0;
  const double r = v >= 0.0f ? static_cast<double>(v) + 0.5 : static_cast<double>(v) - 0.5;
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

inline KZQUATERNION Conjugate(const KZQUATERNION& q) { return {q.w, -q.x, -q.y, -q.z}; }

inline KZQUATERNION Product(const KZQUATERNION& a, const KZQUATERNION& b) {
  return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
          a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

inline KZQUATERNION Normalised(const KZQUATERNION& q) {
  const float l2 = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
  if (!(l2 > 0.0f)) return {1.0f, 0.0f, 0.0f, 0.0f};
  const float k = 1.0f / std::sqrt(l2);
  return {q.w * k, q.x * k, q.y * k, q.z * k};
}

inline void FromAxis(KZQUATERNION* out, float x, float y, float z, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle / 2, &s, &c);
  *out = {c, x * s, y * s, z * s};
}

inline int32_t RotateBy(KZQUATERNION* q, float x, float y, float z, int32_t angle) {
  const int32_t h = angle / 2;
  const int32_t h16 = h & 0xFFFF;
  if (h16 == 0) return 0;
  float s, c;
  Util_AngleSinCos(h, &s, &c);
  *q = Product({c, x * s, y * s, z * s}, *q);
  return h16;
}

// sin(x) for the slerp angles (0 <= x < π): an odd polynomial below π/2,
// the cosine polynomial of x - π/2 from there on.
inline float SlerpSine(float x) {
  if (x < 1.5707964f) {
    const float s = x * x;
    return x * (((-0.0001950727f * s + 0.008332076f) * s - 0.16666652f) * s + 1.0f);
  }
  const float y = x - 1.5707964f;
  const float s = y * y;
  return ((-0.0013602249f * s + 0.041656695f) * s - 0.49999902f) * s + 1.0f;
}

// The logarithm of a unit quaternion as a vector (its w part is 0).
inline KZVECTOR4 Log(const KZQUATERNION& r) {
  const float l2 = r.x * r.x + r.y * r.y + r.z * r.z;
  float k;
  if (l2 < 1e-5f) {
    k = 1.0f + l2 / 6.0f;
  } else {
    const float l = std::sqrt(l2);
    k = Util_Atan2(l, r.w) / l;
  }
  return {r.x * k, r.y * k, r.z * k, 0.0f};
}

// q* ⊗ p on the shorter side.
inline KZQUATERNION Relative(const KZQUATERNION& q, const KZQUATERNION& p) {
  KZQUATERNION r = Product(Conjugate(q), p);
  if (r.w < 0.0f) r = {-r.w, -r.x, -r.y, -r.z};
  return r;
}

// A weight b / (a + b) of two interval lengths; 0 when both are 0, as the
// tangent it scales then has no length.
inline float Share(float part, float sum) { return sum != 0.0f ? part / sum : 0.0f; }

}  // namespace quaternion_local

void Util_MultiplyQuaternions(KZQUATERNION* out, const KZQUATERNION* a, const KZQUATERNION* b) {
  *out = quaternion_local::Product(*a, *b);
}

void Util_QuaternionFromAxisAngle(KZQUATERNION* out, const KZVECTOR4* axis, int32_t angle) {
  quaternion_local::FromAxis(out, axis->x, axis->y, axis->z, angle);
}

void Util_QuaternionFromAngleX(KZQUATERNION* out, int32_t angle) {
  quaternion_local::FromAxis(out, 1.0f, 0.0f, 0.0f, angle);
}

void Util_QuaternionFromAngleY(KZQUATERNION* out, int32_t angle) {
  quaternion_local::FromAxis(out, 0.0f, 1.0f, 0.0f, angle);
}

void Util_QuaternionFromAngleZ(KZQUATERNION* out, int32_t angle) {
  quaternion_local::FromAxis(out, 0.0f, 0.0f, 1.0f, angle);
}

void Util_QuaternionFromAngles(KZQUATERNION* out, int32_t x, int32_t y, int32_t z) {
  KZQUATERNION qx, qy, qz, zy;
  Util_QuaternionFromAngleX(&qx, x);
  Util_QuaternionFromAngleY(&qy, y);
  Util_QuaternionFromAngleZ(&qz, z);
  Util_MultiplyQuaternions(&zy, &qz, &qy);
  Util_MultiplyQuaternions(out, &zy, &qx);
}

int32_t Util_RotateQuaternionX(KZQUATERNION* q, int32_t angle) {
  return quaternion_local::RotateBy(q, 1.0f, 0.0f, 0.0f, angle);
}

int32_t Util_RotateQuaternionY(KZQUATERNION* q, int32_t angle) {
  return quaternion_local::RotateBy(q, 0.0f, 1.0f, 0.0f, angle);
}

void Util_RotateVectorByQuaternion(const KZQUATERNION* q, const KZVECTOR4* v, KZVECTOR4* out) {
  using namespace quaternion_local;
  const KZQUATERNION r = Product(Product(*q, {0.0f, v->x, v->y, v->z}), Conjugate(*q));
  *out = {r.x, r.y, r.z, 0.0f};
}

namespace quaternion_local {

inline void ToMatrix(const KZQUATERNION& q, KZMATRIX* m) {
  const float w = q.w, x = q.x, y = q.y, z = q.z;
  *m = KZMATRIX{{{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f},
                 {2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f},
                 {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f},
                 {0.0f, 0.0f, 0.0f, 1.0f}}};
}

}  // namespace quaternion_local

void Util_QuaternionsToMatrices(const KZQUATERNION* quaternions, int32_t count,
                                KZMATRIX* matrices) {
  using quaternion_local::ToMatrix;
  int32_t i = 0;
  // Four at a time, one quaternion per lane: each lane does ToMatrix's
  // operations in its order, so the matrices are the same bits.
  const __m128 zero = _mm_setzero_ps();
  const __m128 last_row = _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f);
  for (; i + 4 <= count; i += 4) {
    __m128 w = _mm_loadu_ps(&quaternions[i].w), x = _mm_loadu_ps(&quaternions[i + 1].w);
    __m128 y = _mm_loadu_ps(&quaternions[i + 2].w), z = _mm_loadu_ps(&quaternions[i + 3].w);
    _MM_TRANSPOSE4_PS(w, x, y, z);
    __m128 rows[3][3];
    Util_QuaternionRotationLanes(w, x, y, z, rows);
    __m128 r0[4] = {rows[0][0], rows[0][1], rows[0][2], zero};
    __m128 r1[4] = {rows[1][0], rows[1][1], rows[1][2], zero};
    __m128 r2[4] = {rows[2][0], rows[2][1], rows[2][2], zero};
    _MM_TRANSPOSE4_PS(r0[0], r0[1], r0[2], r0[3]);
    _MM_TRANSPOSE4_PS(r1[0], r1[1], r1[2], r1[3]);
    _MM_TRANSPOSE4_PS(r2[0], r2[1], r2[2], r2[3]);
    for (int l = 0; l < 4; ++l) {
      float(*m)[4] = matrices[i + l].m;
      _mm_storeu_ps(m[0], r0[l]);
      _mm_storeu_ps(m[1], r1[l]);
      _mm_storeu_ps(m[2], r2[l]);
      _mm_storeu_ps(m[3], last_row);
    }
  }
  for (; i < count; ++i) ToMatrix(quaternions[i], &matrices[i]);
}

void Util_QuaternionFromMatrix(KZQUATERNION* out, const KZMATRIX* matrix) {
  const float(*m)[4] = matrix->m;
  const float trace = m[0][0] + m[1][1] + m[2][2];
  KZQUATERNION q;
  if (trace > m[0][0] && trace > m[1][1] && trace > m[2][2]) {
    const float w = std::sqrt(trace + 1.0f) * 0.5f;
    const float k = 0.25f / w;
    q = {w, (m[1][2] - m[2][1]) * k, (m[2][0] - m[0][2]) * k, (m[0][1] - m[1][0]) * k};
  } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
    const float x = std::sqrt(1.0f + 2.0f * m[0][0] - trace) * 0.5f;
    const float k = 0.25f / x;
    q = {(m[1][2] - m[2][1]) * k, x, (m[0][1] + m[1][0]) * k, (m[0][2] + m[2][0]) * k};
  } else if (m[1][1] >= m[2][2]) {
    const float y = std::sqrt(1.0f + 2.0f * m[1][1] - trace) * 0.5f;
    const float k = 0.25f / y;
    q = {(m[2][0] - m[0][2]) * k, (m[0][1] + m[1][0]) * k, y, (m[1][2] + m[2][1]) * k};
  } else {
    const float z = std::sqrt(1.0f + 2.0f * m[2][2] - trace) * 0.5f;
    const float k = 0.25f / z;
    q = {(m[0][1] - m[1][0]) * k, (m[0][2] + m[2][0]) * k, (m[1][2] + m[2][1]) * k, z};
  }
  *out = q;
}

float Util_QuaternionFromScaledMatrix(KZQUATERNION* out, const KZMATRIX* matrix) {
  // Row by row, then the three rows: a short chain of additions, which the
  // skinning palette's four-joint form repeats bit for bit.
  float row[3];
  for (int i = 0; i < 3; ++i) {
    const float* m = matrix->m[i];
    row[i] = (m[0] * m[0] + m[1] * m[1]) + m[2] * m[2];
  }
  const float sum = (row[0] + row[1]) + row[2];
  const float s = std::sqrt(sum / 3.0f);
  if (!(s > 0.0f)) {
    *out = {1.0f, 0.0f, 0.0f, 0.0f};
    return 0.0f;
  }
  KZMATRIX unit = *matrix;
  const float k = 1.0f / s;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) unit.m[i][j] *= k;
  Util_QuaternionFromMatrix(out, &unit);
  return s;
}

int32_t Util_QuaternionExp(KZQUATERNION* out, const KZVECTOR4* v) {
  const float l2 = v->x * v->x + v->y * v->y + v->z * v->z;
  if (l2 < 1e-5f) {
    const float k = 1.0f - l2 / 6.0f;
    *out = {1.0f - l2 / 2.0f, v->x * k, v->y * k, v->z * k};
    return 0;
  }
  const float l = std::sqrt(l2);
  const int32_t n = quaternion_local::RoundHalfAway(l * static_cast<float>(65536.0 / 6.283185307179586476925));
  float s, c;
  Util_AngleSinCos(n, &s, &c);
  const float k = s / l;
  *out = {c, v->x * k, v->y * k, v->z * k};
  return n;
}

void Util_HalveQuaternionRotation(KZQUATERNION* q, const KZQUATERNION* source) {
  *q = quaternion_local::Normalised({source->w + 1.0f, source->x, source->y, source->z});
}

void Util_QuaternionBetweenVectors(KZQUATERNION* out, const KZVECTOR4* a, const KZVECTOR4* b) {
  using namespace quaternion_local;
  const float d = a->x * b->x + a->y * b->y + a->z * b->z;
  // Opposite vectors (rounding may carry d just below -1): a half turn about
  // an axis perpendicular to a.
  if (d <= -1.0f) {
    float x = a->z, z = -a->x;
    const float l2 = x * x + z * z;
    if (l2 > 0.0f) {
      const float k = 1.0f / std::sqrt(l2);
      x *= k;
      z *= k;
    } else {
      x = 1.0f;
      z = 0.0f;
    }
    *out = {0.0f, x, 0.0f, z};
    return;
  }
  *out = Normalised({1.0f + d, a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                     a->x * b->y - a->y * b->x});
}

void Util_SlerpQuaternions(KZQUATERNION* out, const KZQUATERNION* a, const KZQUATERNION* b,
                           float t) {
  using namespace quaternion_local;
  const KZQUATERNION qa = *a, qb = *b;
  const float d = qa.w * qb.w + qa.x * qb.x + qa.y * qb.y + qa.z * qb.z;
  const float ad = std::fabs(d);
  if (ad > 0.9998f) {
    // (1 - t) a ± t b, written so that equal or opposite inputs give a exactly.
    if (d >= 0.0f)
      *out = {qa.w + t * (qb.w - qa.w), qa.x + t * (qb.x - qa.x), qa.y + t * (qb.y - qa.y),
              qa.z + t * (qb.z - qa.z)};
    else
      *out = {qa.w - t * (qb.w + qa.w), qa.x - t * (qb.x + qa.x), qa.y - t * (qb.y + qa.y),
              qa.z - t * (qb.z + qa.z)};
    return;
  }
  const float d2 = d * d;
  const float d4 = d2 * d2;
  const float high = ((-0.0012624911f * ad + 0.00667009f) * ad - 0.017088126f) * ad + 0.03089188f;
  const float low = ((-0.050174303f * ad + 0.08897899f) * ad - 0.2145988f) * ad + 1.5707963f;
  const float theta = std::sqrt(1.0f - ad) * (high * d4 + low);
  const float root = std::sqrt(1.0f - d2);
  const float k = root != 0.0f ? 1.0f / root : 0.0f;
  const float wa = k * SlerpSine(theta * (1.0f - t));
  const float wb = (d < 0.0f ? -k : k) * SlerpSine(theta * t);
  *out = {wa * qa.w + wb * qb.w, wa * qa.x + wb * qb.x, wa * qa.y + wb * qb.y,
          wa * qa.z + wb * qb.z};
}

void Util_SquadQuaternions(KZQUATERNION* out, const KZQUATERNION* q0, const KZQUATERNION* q1,
                           const KZQUATERNION* q2, const KZQUATERNION* q3, float a, float b,
                           float c, float t) {
  using namespace quaternion_local;
  const KZVECTOR4 l1 = Log(Relative(*q0, *q1));
  const KZVECTOR4 l2 = Log(Relative(*q1, *q2));
  const KZVECTOR4 l3 = Log(Relative(*q2, *q3));
  // Tangents at q1 and q2, weighted by the neighbouring interval lengths.
  const float ka = 0.5f * Share(b, a + b), kb = 0.5f * Share(a, a + b);
  const float kc = 0.5f * Share(c, b + c), kd = 0.5f * Share(b, b + c);
  const KZVECTOR4 t1 = {ka * l1.x - kb * l2.x, ka * l1.y - kb * l2.y, ka * l1.z - kb * l2.z, 0.0f};
  const KZVECTOR4 t2 = {kc * l2.x - kd * l3.x, kc * l2.y - kd * l3.y, kc * l2.z - kd * l3.z, 0.0f};
  KZQUATERNION e1, e2;
  Util_QuaternionExp(&e1, &t1);
  Util_QuaternionExp(&e2, &t2);
  const KZQUATERNION s1 = Product(*q1, e1);
  const KZQUATERNION s2 = Product(*q2, e2);
  KZQUATERNION outer, inner;
  Util_SlerpQuaternions(&outer, q1, q2, t);
  Util_SlerpQuaternions(&inner, &s1, &s2, t);
  Util_SlerpQuaternions(out, &outer, &inner, 2.0f * t * (1.0f - t));
}

void Util_SlerpVectors(KZVECTOR4* out, const KZVECTOR4* a, const KZVECTOR4* b, float t) {
  using namespace quaternion_local;
  const KZVECTOR4 va = *a, vb = *b;
  float d = va.x * vb.x + va.y * vb.y + va.z * vb.z + va.w * vb.w;
  float wa, wb;
  if (d > 0.9998f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    if (d < -1.0f) d = -1.0f;
    const int32_t f = static_cast<int32_t>(Util_AcosTurns(d) * 65536.0f);  // 0..32768
    const int32_t h = RoundHalfAway(static_cast<float>(f) * t);
    const float root = std::sqrt(1.0f - d * d);
    // The sum is normalised below, so the common factor only matters for scale.
    const float k = root > 0.0f ? 1.0f / root : 1.0f;
    float sh, sfh;
    Util_AngleSinCos(h, &sh, nullptr);
    Util_AngleSinCos(static_cast<int32_t>(static_cast<uint32_t>(f) - static_cast<uint32_t>(h)),
                     &sfh, nullptr);
    wb = sh * k;
    wa = sfh * k;
  }
  const KZVECTOR4 s = {wa * va.x + wb * vb.x, wa * va.y + wb * vb.y, wa * va.z + wb * vb.z,
                       wa * va.w + wb * vb.w};
  const float l2 = s.x * s.x + s.y * s.y + s.z * s.z + s.w * s.w;
  if (!(l2 > 0.0f)) {
    *out = va;
    return;
  }
  const float k = 1.0f / std::sqrt(l2);
  *out = {s.x * k, s.y * k, s.z * k, s.w * k};
}

void Util_CubicInterpolate(KZVECTOR4* out, const KZVECTOR4* p0, const KZVECTOR4* p1,
                           const KZVECTOR4* p2, const KZVECTOR4* p3, float a, float b, float c,
                           float t) {
  using quaternion_local::Share;
  const float u = 1.0f - t;
  const float h1 = (3.0f - 2.0f * t) * t * t;
  const float h2 = t * u * u * Share(b, a + b);
  const float h3 = t * t * (t - 1.0f) * Share(b, b + c);
  auto at = [&](float q0, float q1, float q2, float q3) {
    return q1 + h1 * (q2 - q1) + h2 * (q2 - q0) + h3 * (q3 - q1);
  };
  *out = {at(p0->x, p1->x, p2->x, p3->x), at(p0->y, p1->y, p2->y, p3->y),
          at(p0->z, p1->z, p2->z, p3->z), at(p0->w, p1->w, p2->w, p3->w)};
}
