#include "engine/math/matrix.h"

#include <emmintrin.h>

#include <cmath>

#include "engine/math/angle.h"

namespace matrix_local {

inline void SetAxisRotation(KZMATRIX* out, int axis, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  *out = KZMATRIX{};
  out->m[3][3] = 1.0f;
  // The two rows and columns the rotation mixes, in the order of the
  // rotation's sense: (i, j) receive (c, s) and (-s, c).
  const int i = axis == 0 ? 1 : (axis == 1 ? 2 : 0);
  const int j = axis == 0 ? 2 : (axis == 1 ? 0 : 1);
  out->m[axis][axis] = 1.0f;
  out->m[i][i] = c;
  out->m[i][j] = s;
  out->m[j][i] = -s;
  out->m[j][j] = c;
}

// Turns columns i and j of all four rows by (c, s): row × R with R's rows
// i = (.., c, .., s) and j = (.., -s, .., c).
inline void TurnColumns(KZMATRIX* m, int i, int j, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  for (int r = 0; r < 4; ++r) {
    const float vi = m->m[r][i];
    const float vj = m->m[r][j];
    m->m[r][i] = vi * c - vj * s;
    m->m[r][j] = vi * s + vj * c;
  }
}

// R × m on rows i and j: new row i = c row i + s row j, row j = -s row i + c row j.
inline void TurnRows(KZMATRIX* m, int i, int j, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  for (int col = 0; col < 4; ++col) {
    const float vi = m->m[i][col];
    const float vj = m->m[j][col];
    m->m[i][col] = c * vi + s * vj;
    m->m[j][col] = c * vj - s * vi;
  }
}

}  // namespace matrix_local

void Util_MultiplyMatrices(KZMATRIX* out, const KZMATRIX* a, const KZMATRIX* b) {
  KZMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                  a->m[i][3] * b->m[3][j];
  *out = r;
}


int Util_InvertAffineMatrix(KZMATRIX* out, const KZMATRIX* m) {
  const float(*a)[4] = m->m;
  const float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  const float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  const float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  const float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  if (!(std::fabs(det) > 1e-23f)) {  // NaN counts as singular too
    if (out != m) *out = *m;
    return 0;
  }
  const float inv = 1.0f / det;
  KZMATRIX r;
  r.m[0][0] = c00 * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = c01 * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = c02 * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  for (int i = 0; i < 3; ++i) r.m[i][3] = 0.0f;
  for (int j = 0; j < 3; ++j)
    r.m[3][j] = -(a[3][0] * r.m[0][j] + a[3][1] * r.m[1][j] + a[3][2] * r.m[2][j]);
  r.m[3][3] = 1.0f;
  *out = r;
  return 1;
}

void Util_MatrixFromAngleX(KZMATRIX* out, int32_t angle) {
  matrix_local::SetAxisRotation(out, 0, angle);
}

void Util_EulerToMatrix(KZMATRIX* out, int32_t a, int32_t b, int32_t c) {
  float sa, ca, sb, cb, sc, cc;
  Util_AngleSinCos(a, &sa, &ca);
  Util_AngleSinCos(b, &sb, &cb);
  Util_AngleSinCos(c, &sc, &cc);
  *out = KZMATRIX{{{cb * cc, cb * sc, -sb, 0.0f},
                   {sa * sb * cc - ca * sc, sa * sb * sc + ca * cc, sa * cb, 0.0f},
                   {ca * sb * cc + sa * sc, ca * sb * sc - sa * cc, ca * cb, 0.0f},
                   {0.0f, 0.0f, 0.0f, 1.0f}}};
}

void Util_MatrixFromAngleY(KZMATRIX* out, int32_t angle) {
  matrix_local::SetAxisRotation(out, 1, angle);
}

void Util_MatrixFromAngleZ(KZMATRIX* out, int32_t angle) {
  matrix_local::SetAxisRotation(out, 2, angle);
}

void Util_MatrixFromAxisAngle(KZMATRIX* out, const KZVECTOR4* axis, int32_t angle) {
  float s, c;
  Util_AngleSinCos(angle, &s, &c);
  const float x = axis->x, y = axis->y, z = axis->z;
  const float t = 1.0f - c;
  KZMATRIX r = {};
  r.m[0][0] = x * x * t + c;
  r.m[0][1] = x * y * t + z * s;
  r.m[0][2] = x * z * t - y * s;
  r.m[1][0] = x * y * t - z * s;
  r.m[1][1] = y * y * t + c;
  r.m[1][2] = y * z * t + x * s;
  r.m[2][0] = x * z * t + y * s;
  r.m[2][1] = y * z * t - x * s;
  r.m[2][2] = z * z * t + c;
  r.m[3][3] = 1.0f;
  *out = r;
}

void Util_RotateMatrixX(KZMATRIX* m, int32_t angle) { matrix_local::TurnColumns(m, 1, 2, angle); }

void Util_RotateMatrixY(KZMATRIX* m, int32_t angle) { matrix_local::TurnColumns(m, 2, 0, angle); }

void Util_RotateMatrixZ(KZMATRIX* m, int32_t angle) { matrix_local::TurnColumns(m, 0, 1, angle); }

void Util_PreRotateMatrixY(KZMATRIX* m, int32_t angle) { matrix_local::TurnRows(m, 2, 0, angle); }

void Util_PreRotateMatrixZ(KZMATRIX* m, int32_t angle) { matrix_local::TurnRows(m, 0, 1, angle); }

void Util_RotateMatrixXYZ(KZMATRIX* m, int32_t ax, int32_t ay, int32_t az) {
  Util_RotateMatrixX(m, ax);
  Util_RotateMatrixY(m, ay);
  Util_RotateMatrixZ(m, az);
}

void Util_RotateMatrixZYX(KZMATRIX* m, int32_t ax, int32_t ay, int32_t az) {
  Util_RotateMatrixZ(m, az);
  Util_RotateMatrixY(m, ay);
  Util_RotateMatrixX(m, ax);
}

void Util_RotateByAngles16(KZMATRIX* m, int32_t a, int32_t b, int32_t c) {
  float kept[4];
  for (int k = 0; k < 4; ++k) kept[k] = m->m[3][k];
  Util_RotateMatrixXYZ(m, a, b, c);
  for (int k = 0; k < 4; ++k) m->m[3][k] = kept[k];
}


namespace matrix_local {
constexpr float kHalfPi = 1.5707964f;  // the float nearest π/2, as Util_AsinTurns(1) x 2π gives it
}  // namespace matrix_local

float Util_MatrixAngleY(const KZMATRIX* m) { return Util_AsinTurns(-m->m[0][2]) * 6.2831855f; }

float Util_MatrixAngleX(const KZMATRIX* m) {
  const float y = Util_MatrixAngleY(m);
  return -matrix_local::kHalfPi < y && y < matrix_local::kHalfPi ? Util_Atan2(m->m[1][2], m->m[2][2]) : 0.0f;
}

float Util_MatrixAngleZ(const KZMATRIX* m) {
  const float y = Util_MatrixAngleY(m);
  if (-matrix_local::kHalfPi < y && y < matrix_local::kHalfPi) return Util_Atan2(m->m[0][1], m->m[0][0]);
  const float pole = Util_Atan2(-m->m[1][0], m->m[2][0]);
  return y >= matrix_local::kHalfPi ? pole : -pole;
}

