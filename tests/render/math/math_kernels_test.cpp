#include "render/math/math_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/services/small_math.h"

namespace math_kernels_test {

struct alignas(16) M4 {
  KZMATRIX k;
};
struct alignas(16) V4 {
  KZVECTOR4 k;
};

using D4 = std::array<double, 4>;
using DM = std::array<D4, 4>;

DM ToD(const KZMATRIX& m) {
  DM d;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) d[i][j] = m.m[i][j];
  return d;
}
D4 ToD(const KZVECTOR4& v) { return {v.x, v.y, v.z, v.w}; }
// a.x b0 + a.y b1 + a.z b2 over four lanes.
D4 RowTimes(const D4& a, const DM& b) {
  D4 r;
  for (int j = 0; j < 4; ++j) r[j] = a[0] * b[0][j] + a[1] * b[1][j] + a[2] * b[2][j];
  return r;
}
D4 Cross(const D4& a, const D4& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0.0};
}
D4 Unit(const D4& a) {
  const double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3]);
  return {a[0] / l, a[1] / l, a[2] / l, a[3] / l};
}
DM Transpose3(const DM& m) {
  DM t{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
  return t;
}

void ExpectNear(const DM& want, const KZMATRIX& got, int rows, const std::string& what) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(got.m[i][j], want[i][j], 1e-5 * (1.0 + std::fabs(want[i][j]))) << what << " " << i << j;
}

struct RANDOM {
  std::mt19937 g{17};
  float U() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(g); }
  // A rotation scaled by s, with a position and a w column (0, 0, 0, 1).
  KZMATRIX Matrix(float s = 1.0f) {
    KZQUATERNION q{U(), U(), U(), U()};
    const float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    q = {q.w / l, q.x / l, q.y / l, q.z / l};
    KZMATRIX m;
    Util_QuaternionsToMatrices(&q, 1, &m);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m.m[i][j] *= s;
    for (int j = 0; j < 3; ++j) m.m[3][j] = 3.0f * U();
    return m;
  }
  // Every lane random (w column too), to show which lanes each kernel reads.
  KZMATRIX Full() {
    KZMATRIX m;
    for (auto& r : m.m)
      for (float& f : r) f = U();
    return m;
  }
  KZVECTOR4 Vector() { return {U(), U(), U(), U()}; }
};

KZMATRIX IdentityMatrix() {
  KZMATRIX m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

TEST(MathKernels, ReciprocalLengthOfPlanarAndZeroVectors) {
  const float a[4] = {3.0f, 0.0f, 4.0f, 0.0f};
  const float b[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  EXPECT_FLOAT_EQ(Util_ReciprocalLength(a), 0.2f);
  EXPECT_EQ(Util_ReciprocalLength(b), 0.0f);
  EXPECT_FLOAT_EQ(Util_ReciprocalLength(c), 0.5f);
  float out[4];
  Util_ScaleToLength(out, a, 10.0f);
  EXPECT_FLOAT_EQ(out[0], 6.0f);
  EXPECT_FLOAT_EQ(out[2], 8.0f);
  Util_ScaleToLength(out, b, 10.0f);  // no direction: stays zero, never NaN
  for (float f : out) EXPECT_EQ(f, 0.0f);
}

TEST(MathKernels, ProductsMatchADoubleReferenceOnRandomMatrices) {
  RANDOM r;
  for (int trial = 0; trial < 200; ++trial) {
    M4 a{r.Full()}, b{r.Full()}, c{r.Full()}, out;
    const DM da = ToD(a.k), db = ToD(b.k), dc = ToD(c.k);
    DM want;
    for (int i = 0; i < 3; ++i) want[i] = RowTimes(da[i], db);

    want[3] = da[3];
    Gfx_MulRotationKeepPosition(&out.k, &a.k, &b.k);
    ExpectNear(want, out.k, 4, "keep");

    want[3] = db[3];
    Gfx_MulRotationTakePosition(&out.k, &a.k, &b.k);
    ExpectNear(want, out.k, 4, "take");

    want[3] = RowTimes(da[3], db);
    want[3][3] += 1.0;
    Gfx_RotateMatrix(&out.k, &a.k, &b.k);
    ExpectNear(want, out.k, 4, "rotate");

    DM t = Transpose3(da);
    out.k = c.k;
    Gfx_TransposeRotation(&out.k, &a.k);
    t[3] = dc[3];  // row 3 is not written
    ExpectNear(t, out.k, 4, "transpose");

    V4 v{r.Vector()}, p2{r.Vector()}, o1, o2;
    D4 rv = RowTimes(ToD(v.k), da);
    rv[3] = 1.0;
    Gfx_RotateVector(&o1.k, &v.k, &a.k);
    for (int j = 0; j < 4; ++j) EXPECT_NEAR((&o1.k.x)[j], rv[j], 1e-5) << "rotate vector " << j;

    Gfx_TransformPointPair(&a.k, &v.k, &p2.k, &o1.k, &o2.k);
    const D4 t1 = RowTimes(ToD(v.k), da), t2 = RowTimes(ToD(p2.k), da);
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR((&o1.k.x)[j], t1[j] + da[3][j], 1e-5) << "point 1 " << j;
      EXPECT_NEAR((&o2.k.x)[j], t2[j] + da[3][j], 1e-5) << "point 2 " << j;
    }

    // X in M's frame, then Y: rotation Mt X M Y, position X's.
    DM conj;
    const DM mt = Transpose3(db);
    DM step1, step2;
    for (int i = 0; i < 3; ++i) step1[i] = RowTimes(mt[i], da);
    for (int i = 0; i < 3; ++i) step2[i] = RowTimes(step1[i], db);
    for (int i = 0; i < 3; ++i) conj[i] = RowTimes(step2[i], dc);
    conj[3] = da[3];
    Gfx_ConjugateRotation(&a.k, &b.k, &c.k, &out.k);
    ExpectNear(conj, out.k, 4, "conjugate");
  }
}

TEST(MathKernels, PairsAndAliasedOutputsReadBeforeTheyWrite) {
  RANDOM r;
  M4 a{r.Matrix()}, b{r.Matrix()}, p{r.Matrix()}, q{r.Matrix()}, m{r.Matrix(2.0f)};
  M4 want_p, want_q;
  Gfx_MulRotationTakePosition(&want_p.k, &a.k, &p.k);
  Gfx_MulRotationTakePosition(&want_q.k, &b.k, &q.k);
  Gfx_MulRotationTakePositionPair(&p.k, &q.k, &a.k, &b.k);
  EXPECT_EQ(std::memcmp(&p, &want_p, 64), 0);
  EXPECT_EQ(std::memcmp(&q, &want_q, 64), 0);

  Util_MultiplyAffine(&want_p.k, &a.k, &m.k);
  Util_MultiplyAffine(&want_q.k, &b.k, &m.k);
  M4 m_copy = m;
  Gfx_MultiplyAffinePair(&m.k, &q.k, &a.k, &b.k, &m.k);  // P is M
  EXPECT_EQ(std::memcmp(&m, &want_p, 64), 0);
  EXPECT_EQ(std::memcmp(&q, &want_q, 64), 0);

  // Every product with its output on either operand.
  using KERNEL = void (*)(KZMATRIX*, const KZMATRIX*, const KZMATRIX*);
  for (KERNEL k : {&Gfx_MulRotationKeepPosition, &Gfx_MulRotationTakePosition, &Gfx_RotateMatrix}) {
    M4 want, x = a, y = m_copy;
    k(&want.k, &a.k, &m_copy.k);
    k(&x.k, &x.k, &m_copy.k);
    k(&y.k, &a.k, &y.k);
    EXPECT_EQ(std::memcmp(&x, &want, 64), 0);
    EXPECT_EQ(std::memcmp(&y, &want, 64), 0);
  }
}

TEST(MathKernels, RotateMatrixIgnoresBsPosition) {
  RANDOM r;
  M4 a{r.Matrix()}, b{IdentityMatrix()}, out;
  for (int j = 0; j < 3; ++j) b.k.m[3][j] = 5.0f + j;
  Gfx_RotateMatrix(&out.k, &a.k, &b.k);
  EXPECT_EQ(std::memcmp(&out, &a, 64), 0);
}

// The aim basis: c = unit(â x h) to row code & 3, â to row (code >> 3) & 3,
// t = c x â to row (code >> 6) & 3, negations by bits 2, 5 and 8.
DM AimReference(const D4& aim, const D4& hint, uint32_t code) {
  const D4 a = Unit(aim), c = Unit(Cross(a, hint)), t = Cross(c, a);
  DM out{};
  auto put = [&](int row, const D4& v, bool neg) {
    for (int j = 0; j < 4; ++j) out[row][j] = neg ? -v[j] : v[j];
  };
  put(code & 3, c, code & 0x4);
  put((code >> 3) & 3, a, code & 0x20);
  put((code >> 6) & 3, t, code & 0x100);
  out[3] = {0, 0, 0, 1};
  return out;
}

TEST(MathKernels, AimCodesPlaceAndNegateRowsLaterWritesWin) {
  RANDOM r;
  const uint32_t codes[] = {0x88, 0x1a1, 0x44 /* t and c on row 0: t wins */, 0x0b /* c to row 3: overwritten */,
                            0x124, 0x50, 0x1ff};
  for (uint32_t code : codes) {
    for (int trial = 0; trial < 20; ++trial) {
      V4 aim{r.Vector()}, hint{r.Vector()};
      aim.k.x *= 10.0f;  // not unit: the kernel scales it
      M4 out;
      out.k = r.Full();
      M4 before = out;
      Gfx_AimRotation(&out.k, &aim.k, &hint.k, code);
      DM want = AimReference(ToD(aim.k), ToD(hint.k), code);
      // Rows no field names keep what they held.
      bool named[4] = {false, false, false, true};
      named[code & 3] = named[(code >> 3) & 3] = named[(code >> 6) & 3] = true;
      for (int i = 0; i < 4; ++i)
        if (!named[i]) want[i] = ToD(before.k)[i];
      ExpectNear(want, out.k, 4, "code " + std::to_string(code));
    }
  }
  V4 up{{0.0f, 2.0f, 0.0f, 0.0f}}, forward{{0.3f, 0.1f, 1.0f, 0.0f}};
  M4 look, aim;
  Gfx_LookRotation(&look.k, &up.k, &forward.k);
  Gfx_AimRotation(&aim.k, &up.k, &forward.k, 0x88);
  EXPECT_EQ(std::memcmp(&look, &aim, 64), 0);
  EXPECT_FLOAT_EQ(look.k.m[1][1], 1.0f);  // up, normalised
}

TEST(MathKernels, ZeroAimOrUpGivesTheIdentity) {
  V4 zero{{0, 0, 0, 0}}, hint{{0, 0, 1, 0}};
  M4 out, id{IdentityMatrix()};
  out.k = RANDOM().Full();
  Gfx_AimRotation(&out.k, &zero.k, &hint.k, 0x1a1);
  EXPECT_EQ(std::memcmp(&out, &id, 64), 0);
  out.k = RANDOM().Full();
  Gfx_LookRotation(&out.k, &zero.k, &hint.k);
  EXPECT_EQ(std::memcmp(&out, &id, 64), 0);
}

TEST(MathKernels, BasisNormalisesAsTheVectorHelperDoes) {
  RANDOM r;
  for (int trial = 0; trial < 50; ++trial) {
    V4 up{r.Vector()}, forward{r.Vector()};
    M4 out;
    Gfx_BasisFromAxes(&out.k, &up.k, &forward.k);
    const D4 c = Cross(ToD(up.k), ToD(forward.k));
    KZVECTOR4 cross{static_cast<float>(up.k.y * forward.k.z - up.k.z * forward.k.y),
                    up.k.z * forward.k.x - up.k.x * forward.k.z, up.k.x * forward.k.y - up.k.y * forward.k.x, 0.0f};
    const KZVECTOR4 want = Util_NormalizeVec4(&cross);
    EXPECT_EQ(std::memcmp(out.k.m[0], &want, 16), 0);
    EXPECT_EQ(std::memcmp(out.k.m[1], &up, 16), 0);  // up unchanged
    (void)c;
  }
  V4 up{{0, 1, 0, 0}}, same{{0, 3, 0, 0}};
  M4 out;
  Gfx_BasisFromAxes(&out.k, &up.k, &same.k);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(out.k.m[0][j], 0.0f);  // a zero cross product stays zero
}

TEST(MathKernels, CurvesAndSignedBlends) {
  alignas(16) KZVECTOR4 keys{0.0f, 1.0f, 3.0f, 7.0f}, values{10.0f, 20.0f, 40.0f, 0.0f};
  struct CASE {
    float t, want3, want4;
  };
  const CASE cases[] = {{-1.0f, 10, 10}, {0.0f, 10, 10}, {0.5f, 15, 15}, {1.0f, 20, 20},  // middle key: lower segment
                        {2.0f, 30, 30},  {3.0f, 40, 40}, {5.0f, 40, 20}, {9.0f, 40, 0}};
  for (const CASE& c : cases) {
    EXPECT_FLOAT_EQ(Gfx_EvalCurve3(&keys, &values, c.t), c.want3) << c.t;
    EXPECT_FLOAT_EQ(Gfx_EvalCurve4(&keys, &values, c.t), c.want4) << c.t;
  }
  alignas(16) KZVECTOR4 vec_values[3] = {{0, 0, 0, 0}, {2, 4, 6, 8}, {4, 4, 4, 4}};
  alignas(16) KZVECTOR4 out;
  Gfx_EvalCurve3Vec(&keys, vec_values, 0.5f, &out);
  EXPECT_EQ(out.x, 1.0f);
  EXPECT_EQ(out.w, 4.0f);
  Gfx_EvalCurve3Vec(&keys, vec_values, 2.0f, &out);
  EXPECT_EQ(out.x, 3.0f);
  EXPECT_EQ(out.w, 6.0f);

  struct BLEND {
    float x, want;
  };
  for (const BLEND& b :
       {BLEND{-2.0f, 5.0f}, BLEND{0.5f, 3.5f}, BLEND{0.0f, 0.0f}, BLEND{-0.5f, 2.5f}, BLEND{3.0f, 7.0f}})
    EXPECT_FLOAT_EQ(Gfx_SignedBlend(b.x, 5.0f, 7.0f), b.want) << b.x;
  alignas(16) KZVECTOR4 neg{1, 2, 3, 4}, pos{10, 20, 30, 40};
  Gfx_SignedBlendVec(&neg, &pos, -0.5f, &out);
  EXPECT_EQ(out.y, 1.0f);
  Gfx_SignedBlendVec(&neg, &pos, 0.25f, &out);
  EXPECT_EQ(out.w, 10.0f);
}

// The rotation of the angle about the row's axis.
KZMATRIX AxisRotation(int row, int32_t angle) {
  KZMATRIX m;
  if (row == 0)
    Util_MatrixFromAngleX(&m, angle);
  else if (row == 1)
    Util_MatrixFromAngleY(&m, angle);
  else
    Util_MatrixFromAngleZ(&m, angle);
  return m;
}

// The rotation of the (w, x, y, z) quaternion in double, as the engine's
// conversion lays it out.
DM QuaternionMatrix(double w, double x, double y, double z) {
  return DM{D4{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0},
            D4{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0},
            D4{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0}, D4{0, 0, 0, 1}};
}

TEST(MathKernels, TwistFractionTakesItsShareOfTheTwistAlone) {
  const int rows[3] = {1, 2, 0};  // axis codes 0, 1, 2
  M4 id{IdentityMatrix()}, out;
  for (uint32_t axis = 0; axis < 4; ++axis)
    for (uint32_t n = 1; n < 16; n += 3) {
      Gfx_TwistFraction(&id.k, n | axis << 4, &out.k);
      ExpectNear(ToD(id.k), out.k, 4, "identity");
    }
  RANDOM r;
  for (int trial = 0; trial < 30; ++trial)
    for (uint32_t axis = 0; axis < 3; ++axis) {
      const int row = rows[axis];
      M4 m{r.Matrix()};
      for (int j = 0; j < 3; ++j) m.k.m[3][j] = 0.0f;
      if (m.k.m[row][row] < -0.5f) continue;  // near a half-turn swing the twist is ill-conditioned
      KZQUATERNION q;
      Util_QuaternionFromMatrix(&q, &m.k);
      // Reference in double: the twist (w, s) normalised. Its share goes
      // through the engine's slerp, whose polynomials are good to about
      // 2e-4: within 1e-5 of that, within 5e-4 of the exact share.
      const double s = row == 0 ? q.x : row == 1 ? q.y : q.z;
      const double l = std::hypot(static_cast<double>(q.w), s);
      for (uint32_t n : {1u, 3u})
        for (int negate = 0; negate < 2; ++negate) {
          const double ts = (negate ? -s : s) / l;
          KZQUATERNION twist{static_cast<float>(q.w / l), 0, 0, 0}, part;
          (row == 0 ? twist.x : row == 1 ? twist.y : twist.z) = static_cast<float>(ts);
          const KZQUATERNION unit{1, 0, 0, 0};
          Util_SlerpQuaternions(&part, &unit, &twist, 1.0f / static_cast<float>(n));
          const DM algorithm = QuaternionMatrix(part.w, part.x, part.y, part.z);
          // The slerp takes the shorter arc: the twist with w >= 0.
          const double sign = q.w < 0 ? -1.0 : 1.0;
          const double half = std::atan2(sign * ts, sign * q.w / l) / n;
          double v[3] = {0, 0, 0};
          v[row] = std::sin(half);
          const DM exact = QuaternionMatrix(std::cos(half), v[0], v[1], v[2]);
          Gfx_TwistFraction(&m.k, n | axis << 4 | (negate ? 0x40 : 0), &out.k);
          const std::string what = "twist axis " + std::to_string(axis) + " n " + std::to_string(n);
          ExpectNear(algorithm, out.k, 4, what);
          for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(out.k.m[i][j], exact[i][j], 5e-4) << what;
        }
    }
  // A half-turn swing leaves the twist undefined: the identity.
  M4 flip{AxisRotation(0, 0x8000)};
  Gfx_TwistFraction(&flip.k, 1 | GFX_AXIS_Y << 4, &out.k);
  ExpectNear(ToD(id.k), out.k, 4, "half turn");
}

// A child whose Y axis (row 1) leans so that the swing angle is theta
// degrees with sine s, over a reference at the identity.
KZMATRIX Leaning(double theta, double s) {
  const double phi = (180.0 - theta) * M_PI / 180.0;
  KZMATRIX m = IdentityMatrix();
  m.m[1][0] = static_cast<float>(-std::cos(phi) * s);
  m.m[1][2] = static_cast<float>(std::sin(phi) * s);
  m.m[1][1] = static_cast<float>(std::sqrt(1.0 - s * s));
  return m;
}

TEST(MathKernels, SwingWeightsShareTheMagnitudeBetweenTheKeysAround) {
  const float keys[4] = {0, 90, 180, 270};
  const float scales[4] = {1, 1, 2, 1};
  struct CASE {
    double theta;
    float want[4];
  };
  // The magnitude is 0.5; key 2's weights are halved by its scale.
  const CASE cases[] = {{315, {0.25f, 0, 0, 0.25f}},  // wraps from the last key to the first
                        {45, {0.25f, 0.25f, 0, 0}},
                        {135, {0, 0.25f, 0.125f, 0}},
                        {90, {0, 0.5f, 0, 0}}};
  for (const CASE& c : cases) {
    M4 ref{IdentityMatrix()}, child{Leaning(c.theta, 0.5)};
    float angle = -1, magnitude = -1, w[4] = {9, 9, 9, 9};
    float* outs[4] = {&w[0], &w[1], &w[2], &w[3]};
    Gfx_SwingSectorWeights(&ref.k, &child.k, 4 | GFX_AXIS_Y << 3, keys, scales, &angle, &magnitude, outs);
    EXPECT_NEAR(angle, c.theta, 1e-3) << c.theta;
    EXPECT_NEAR(magnitude, 0.5f, 1e-5);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(w[i], c.want[i], 1e-4) << c.theta << " key " << i;
  }
  // Child equal to the (moved, turned) reference: magnitude 0, weights 0.
  RANDOM r;
  M4 ref{r.Matrix()};
  float angle, magnitude, w[4] = {9, 9, 9, 9};
  float* outs[4] = {&w[0], &w[1], &w[2], &w[3]};
  for (uint32_t axis = 0; axis < 3; ++axis) {
    Gfx_SwingSectorWeights(&ref.k, &ref.k, 4 | axis << 3, keys, scales, &angle, &magnitude, outs);
    EXPECT_NEAR(magnitude, 0.0f, 1e-6);
    for (float f : w) EXPECT_NEAR(f, 0.0f, 1e-6);
  }
  // A scale of 0 gives a weight of 0, not an infinity.
  const float zero_scales[4] = {0, 1, 1, 1};
  M4 id{IdentityMatrix()}, child{Leaning(30.0, 0.5)};
  Gfx_SwingSectorWeights(&id.k, &child.k, 4, keys, zero_scales, &angle, &magnitude, outs);
  EXPECT_EQ(w[0], 0.0f);
  EXPECT_GT(w[1], 0.0f);
  // Half the swing: the axis is added before measuring, so m is the sine of half.
  Gfx_SwingSectorWeights(&id.k, &child.k, 4 | 0x20, keys, scales, &angle, &magnitude, outs);
  EXPECT_NEAR(magnitude, std::sin(std::asin(0.5) / 2), 1e-5);
  // One key at the angle itself (lo = hi): the whole swing on it.
  Gfx_SwingSectorWeights(&id.k, &child.k, 4, keys, scales, &angle, &magnitude, outs);
  const float only[1] = {angle};
  Gfx_SwingSectorWeights(&id.k, &child.k, 1, only, scales, &angle, &magnitude, outs);
  EXPECT_EQ(w[0], magnitude);
}

// On a key exactly the key takes the whole length over its divisor; below
// the first key the angle falls in the sector from the last key less 360.
// The angle is 180 - atan2 x 57.295776, that constant's float exactly.
TEST(MathKernels, SwingWeightsOnAKeyAndBelowTheFirstKey) {
  const float divisors[4] = {1.0f, 2.0f, 4.0f, 0.5f};
  float angle, length, w[4];
  float* outs[4] = {&w[0], &w[1], &w[2], &w[3]};
  M4 id{IdentityMatrix()}, child{Leaning(57.0, 0.4)};
  float keys[4] = {10.0f, 100.0f, 200.0f, 300.0f};
  Gfx_SwingSectorWeights(&id.k, &child.k, 4 | GFX_AXIS_Y << 3, keys, divisors, &angle, &length, outs);
  EXPECT_EQ(angle, 180.0f - Util_Atan2(child.k.m[1][2], -child.k.m[1][0]) * 57.295776f);
  // The angle (57 degrees) made key 0, then key 1.
  for (int k = 0; k < 2; ++k) {
    float on[4] = {10.0f, 100.0f, 200.0f, 300.0f};
    on[k] = angle;
    for (float& f : w) f = 9.0f;
    Gfx_SwingSectorWeights(&id.k, &child.k, 4 | GFX_AXIS_Y << 3, on, divisors, &angle, &length, outs);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(w[e], e == k ? length / divisors[k] : 0.0f) << "key " << k << " weight " << e;
  }
  // 57 degrees below keys from 80: between 300 - 360 = -60 and 80.
  const float high[4] = {80.0f, 150.0f, 220.0f, 300.0f};
  Gfx_SwingSectorWeights(&id.k, &child.k, 4 | GFX_AXIS_Y << 3, high, divisors, &angle, &length, outs);
  const float f = (angle + 60.0f) / 140.0f;
  EXPECT_NEAR(w[3], (1.0f - f) * length / divisors[3], 1e-6f);
  EXPECT_NEAR(w[0], f * length / divisors[0], 1e-6f);
  EXPECT_EQ(w[1], 0.0f);
  EXPECT_EQ(w[2], 0.0f);
  EXPECT_NEAR(length, 0.4f, 1e-5f);
}

// The rig's Euler kernel against gameplay's (the cached double sines and
// cosines): every angle of a turn and beyond it on each axis, random
// triples, and angles far outside any turn (they are not wrapped) stay
// within two units of the last float place of 1 of it, the rows' other
// lanes exact; its degrees form turns degrees into units as gameplay does.
TEST(MathKernels, EulerKernelKeepsToTheCachedAnglesWithinFloatRounding) {
  double largest = 0.0;
  const auto compare = [&](int32_t x, int32_t y, int32_t z) {
    alignas(16) KZMATRIX ours, theirs;
    Gfx_MatrixFromAngles16(&ours, x, y, z);
    Util_MatrixFromAngles16(&theirs, x, y, z);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        if (i == 3 || j == 3) {
          ASSERT_EQ(ours.m[i][j], theirs.m[i][j]) << x << " " << y << " " << z;
          continue;
        }
        largest = std::fmax(largest, std::fabs(ours.m[i][j] - theirs.m[i][j]));
      }
  };
  for (int32_t a = -70000; a <= 70000; a += 7) {
    compare(a, 0, 0);
    compare(0, a, 0);
    compare(0, 0, a);
  }
  for (int32_t a : {0, 8192, -8192, 16384, -16384, 32768, -32768, 49152, 65536, -65536, 8191, 8193})
    compare(a, a, a);
  std::mt19937 random(41);
  std::uniform_int_distribution<int32_t> turn(-200000, 200000), any(INT32_MIN, INT32_MAX);
  for (int i = 0; i < 20000; ++i) compare(turn(random), turn(random), turn(random));
  for (int i = 0; i < 2000; ++i) compare(any(random), any(random), any(random));
  compare(INT32_MAX, INT32_MIN, INT32_MAX - 8191);
  EXPECT_LE(largest, 2.4e-7) << "the largest difference";

  // From degrees: the rotation of the angles Util_DegreesToAngle16 gives,
  // halves of a unit (rounded away from 0) and -0 included.
  const float unit = 360.0f / 65536.0f;
  const float degrees[] = {0.0f, -0.0f, 0.5f * unit, -0.5f * unit, 1.5f * unit, -2.5f * unit, 30.000004f,
                           -89.99f, 179.999f, -180.0f, 359.99f, 725.3f, -1e5f, 3.0e6f};
  std::uniform_real_distribution<float> wide(-400.0f, 400.0f);
  std::vector<float> all(std::begin(degrees), std::end(degrees));
  for (int i = 0; i < 3000; ++i) all.push_back(wide(random));
  for (size_t i = 0; i + 2 < all.size(); ++i) {
    alignas(16) KZMATRIX from_degrees, from_angles;
    const float x = all[i], y = all[i + 1], z = all[i + 2];
    Gfx_MatrixFromDegrees(&from_degrees, x, y, z);
    Gfx_MatrixFromAngles16(&from_angles, Util_DegreesToAngle16(x), Util_DegreesToAngle16(y), Util_DegreesToAngle16(z));
    ASSERT_EQ(std::memcmp(&from_degrees, &from_angles, sizeof(KZMATRIX)), 0) << x << " " << y << " " << z;
  }
}

}  // namespace math_kernels_test
