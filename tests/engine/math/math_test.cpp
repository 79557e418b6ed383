/*
 * Compares the engine's angle, quaternion, matrix, spring and hypot helpers with values worked out
 * another way: library calls, formulas written out element by element, or a second helper that
 * must agree. Angles are mostly integers with 65536 units to a turn, and vectors are rows
 * multiplied from the left, so in a product A × B the turn of A happens first. Small helpers in
 * the anonymous namespace compare, transform and draw random inputs from a fixed seed. Where a
 * test uses memcmp or BitsOf the exact bits matter, not just closeness; elsewhere the tolerance
 * reflects the rounding of the steps involved. The tests share no state, since each one builds its
 * own generator.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/spring.h"

namespace math_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Copying the bytes reinterprets them without breaking aliasing rules. Bits(0x3F800001) is the
// first float above 1.
float Bits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// Comparing bits tells -0 from +0, which an ordinary float comparison calls equal.
uint32_t BitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// A tolerance of 0 demands equal values but still accepts -0 for +0; a NaN on either side fails.
// Where the sign of zero counts, the tests use memcmp instead.
void ExpectMatrixNear(const KZMATRIX& a, const KZMATRIX& b, float tolerance) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << i << "," << j;
}

void ExpectQuaternionNear(const KZQUATERNION& a, const KZQUATERNION& b, float tolerance) {
  EXPECT_NEAR(a.w, b.w, tolerance);
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Equal as rotations: q and -q turn alike.
void ExpectSameRotation(const KZQUATERNION& a, const KZQUATERNION& b, float tolerance) {
  // The sign of the four-component dot product shows whether b lies in the opposite half of the
  // sphere. With a = (1, 0, 0, 0) and b = (-1, 0, 0, 0) it is -1, so b is negated before the
  // comparison and the two match.
  const float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
  ExpectQuaternionNear(a, d < 0 ? KZQUATERNION{-b.w, -b.x, -b.y, -b.z} : b, tolerance);
}

// Row vector times matrix: the translation sits in row 3 and enters scaled by v.w. A direction
// with w = 0 is therefore turned but not moved, while a point needs w = 1.
KZVECTOR4 Transform(const KZVECTOR4& v, const KZMATRIX& m) {
  KZVECTOR4 r;
  r.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0];
  r.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1];
  r.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2];
  r.w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3];
  return r;
}

KZMATRIX Identity() {
  KZMATRIX m = {};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

// The seed is fixed and each test makes its own instance, so a failure repeats from run to run.
// The values depend on the order of draws: adding a draw in the middle of a test changes every
// later sample there, and tolerances may then need another look.
struct MathRandom {
  std::mt19937 rng{12345};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  // The range passes a whole turn of 65536 in both directions, so helpers also meet angles that
  // have to wrap.
  int32_t Angle() { return std::uniform_int_distribution<int32_t>(-70000, 70000)(rng); }
  KZQUATERNION UnitQuaternion() {
    // Braces evaluate left to right, so w is drawn first. The result is scaled to length 1 because
    // the matrix formulas, such as 1 - 2(yy + zz), describe a rotation only for unit quaternions.
    KZQUATERNION q = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
    const float k = 1.0f / std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return {q.w * k, q.x * k, q.y * k, q.z * k};
  }
  KZVECTOR4 UnitVector() {
    KZVECTOR4 v = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1), 0.0f};
    const float k = 1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x * k, v.y * k, v.z * k, 0.0f};
  }
  // The fourth column is (0, 0, 0, 1), which is what makes the matrix affine. The upper 3 × 3 is
  // arbitrary: it may scale, shear or mirror, so this is no input for helpers that expect a
  // rotation.
  KZMATRIX Affine() {
    KZMATRIX m = {};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j) m.m[i][j] = Uniform(-2, 2);
    m.m[3][3] = 1.0f;
    return m;
  }
};

}  // namespace

TEST(MathAngle, Atan2Angle16QuadrantsAndOctants) {
  struct Case {
    float a, b, expected;
  };
  // The first argument is the sine side and the second the cosine side. Results run from just
  // above -32768 up to and including 32768: (1, -1) is 135 degrees, or 24576. For (-0, -1) the
  // library's atan2 gives -π, whereas this helper gives the positive half turn.
  const Case cases[] = {
      {0, 1, 0},       {1, 0, 16384},   {0, -1, 32768}, {-1, 0, -16384},
      {1, 1, 8192},    {0, 0, 0},       {-1, 1, -8192}, {1, -1, 24576},
      {-1, -1, -24576}, {-0.0f, -1, 32768},  // -0 counts as not negative
      {5, 0, 16384},   {0, 0.001f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Util_Atan2Angle16(c.a, c.b), c.expected) << c.a << "," << c.b;

  // Within a unit of the true angle all the way round, and always whole units.
  for (int i = 0; i < 4096; ++i) {
    // Each step is 16 units. The offset of 0.37 keeps samples away from the axes and from the seam
    // at ±π, where two right answers could differ by 65536. The first sample lies about 6 units
    // past -π. The factor 7 below shows that the length of the vector does not matter.
    const double angle = -kPi + 2 * kPi * (i + 0.37) / 4096;
    const float a = static_cast<float>(std::sin(angle) * 7), b = static_cast<float>(std::cos(angle) * 7);
    const float u = Util_Atan2Angle16(a, b);
    ASSERT_EQ(u, std::floor(u));
    ASSERT_NEAR(u, std::atan2(a, b) * 65536 / (2 * kPi), 1.0) << i;
    ASSERT_NEAR(Util_Atan2(a, b), std::atan2(a, b), 2e-5) << i;
  }
  EXPECT_EQ(Util_Atan2Angle16(NAN, 1.0f), 0.0f);
}

// A 15 mm lens frames the 30-unit height at unit scale and sees 90 degrees
// (0x4000) of it; a long lens narrows the view.
TEST(MathAngle, LensScaleAndFieldOfView) {
  EXPECT_FLOAT_EQ(Util_LensScale(15.0f), 1.0f);
  EXPECT_FLOAT_EQ(Util_LensScale(60.0f), 4.0f);
  EXPECT_NEAR(Util_LensFieldOfView(15.0f), 16384.0f, 2.0f);
  // At 60 mm the scale is 4, so the half angle is atan(1/4) and the whole view about 5110 units,
  // or 28 degrees.
  EXPECT_NEAR(Util_LensFieldOfView(60.0f), 2.0f * std::atan(0.25f) * 65536.0f / 6.2831853f, 8.0f);
  EXPECT_LT(Util_LensFieldOfView(120.0f), Util_LensFieldOfView(35.0f));
}

TEST(MathAngle, Exp2PowAndInverseTrig) {
  // The helper's usable range is narrower than the float format's. 2^-127 would fit as a subnormal
  // but comes back as 0, and 2^127 is finite but comes back as infinity. Whole exponents from -126
  // to 126 must be exact powers of two.
  EXPECT_EQ(Util_Exp2(-127), 0.0f);
  EXPECT_EQ(Util_Exp2(-300), 0.0f);
  EXPECT_EQ(Util_Exp2(127), std::numeric_limits<float>::infinity());
  for (int n = -126; n <= 126; ++n) EXPECT_EQ(Util_Exp2(static_cast<float>(n)), std::ldexp(1.0f, n)) << n;
  // Dividing by the true value makes the limit relative, so one bound serves results from 2^-100
  // to nearly 2^100. 5e-7 is about four float steps at 1.
  for (float x = -100.0f; x < 100.0f; x += 0.173f)
    ASSERT_NEAR(Util_Exp2(x) / std::exp2(static_cast<double>(x)), 1.0, 5e-7) << x;

  EXPECT_EQ(Util_Pow(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(Util_Pow(0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Util_Pow(2.0f, 10.0f), 1024.0f);
  EXPECT_NEAR(Util_Pow(10.0f, 0.5f), 3.16227766f, 1e-6);
  EXPECT_TRUE(std::isnan(Util_Pow(-2.0f, 0.5f)));

  EXPECT_EQ(Util_AsinTurns(1), 0.25f);
  // Inputs outside -1 to 1 are clamped rather than giving NaN: 2 counts as 1, a quarter turn. The
  // results are fractions of a turn, not radians, hence the division by 2π in the loop below.
  EXPECT_EQ(Util_AsinTurns(2), 0.25f);
  EXPECT_EQ(Util_AsinTurns(-2), -0.25f);
  EXPECT_EQ(Util_AcosTurns(-1), 0.5f);
  EXPECT_EQ(Util_AcosTurns(1), 0.0f);
  for (float x = -1.0f; x <= 1.0f; x += 0.001f) {
    ASSERT_NEAR(Util_AsinTurns(x), std::asin(x) / (2 * kPi), 1e-7) << x;
    ASSERT_NEAR(Util_AcosTurns(x), std::acos(x) / (2 * kPi), 1e-7) << x;
  }
}

// Angles asked for again, interleaved with others that share their slots,
// and either out left null, still give the sine and cosine of the angle
// itself, bit for bit.
TEST(MathAngle, SinCosOfRepeatedAnglesIsTheDirectValue) {
  // The reference multiplies and takes the sine in double, then rounds to float once. The angle is
  // not reduced to one turn first, so 0x10000 yields the tiny nonzero sine of a value near 2π, not
  // the exact 0 of angle 0. Treating angles a whole turn apart as the same would therefore change
  // bits.
  const auto direct = [](int32_t a, float* s, float* c) {
    const double r = static_cast<double>(a) * static_cast<double>(KZANGLE_TO_RADIANS);
    *s = static_cast<float>(std::sin(r));
    *c = static_cast<float>(std::cos(r));
  };
  // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
  // int.
  std::vector<int32_t> angles = {0, 1, -1, 0x4000, 0x8000, 0xFFFF, 0x10000, -0x7FFF, 2147483647, -2147483647 - 1};
  for (int32_t a = 3; a < 70000; a += 977) angles.push_back(a);
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < angles.size(); ++i) {
      // Round 0 runs forwards, round 1 backwards and round 2 forwards again with one output null
      // at a time. The reversal changes which angle comes before which, and the last angle of each
      // round is the first of the next, so it is asked for twice in a row.
      const int32_t a = angles[round == 1 ? angles.size() - 1 - i : i];
      // 9 is no possible sine or cosine, so an output left unwritten shows up as a mismatch.
      float s = 9.0f, c = 9.0f, ds, dc;
      direct(a, &ds, &dc);
      if (round == 2) {
        Util_AngleSinCos(a, &s, nullptr);
        Util_AngleSinCos(a, nullptr, &c);
      } else {
        Util_AngleSinCos(a, &s, &c);
      }
      EXPECT_EQ(std::memcmp(&s, &ds, sizeof s), 0) << "sine of " << a;
      EXPECT_EQ(std::memcmp(&c, &dc, sizeof c), 0) << "cosine of " << a;
    }
}

TEST(MathAngle, NextFloatSteps) {
  const float inf = std::numeric_limits<float>::infinity();
  const float denorm = std::numeric_limits<float>::denorm_min();
  // Both zeros step straight to the smallest subnormal of the right sign; stepping from -0 to +0
  // would not count as a move.
  EXPECT_EQ(BitsOf(Util_NextFloatUp(0.0f)), BitsOf(denorm));
  EXPECT_EQ(BitsOf(Util_NextFloatUp(-0.0f)), BitsOf(denorm));
  EXPECT_EQ(BitsOf(Util_NextFloatDown(0.0f)), BitsOf(-denorm));
  EXPECT_EQ(BitsOf(Util_NextFloatDown(-0.0f)), BitsOf(-denorm));
  EXPECT_EQ(Util_NextFloatUp(1.0f), Bits(0x3F800001));
  EXPECT_EQ(Util_NextFloatDown(1.0f), Bits(0x3F7FFFFF));
  // Going up from a negative number shrinks its magnitude, so the bit pattern falls by one:
  // 0xBF800000 becomes 0xBF7FFFFF.
  EXPECT_EQ(Util_NextFloatUp(-1.0f), Bits(0xBF7FFFFF));
  EXPECT_EQ(Util_NextFloatDown(-1.0f), Bits(0xBF800001));
  EXPECT_EQ(Util_NextFloatUp(std::numeric_limits<float>::max()), inf);
  EXPECT_EQ(Util_NextFloatUp(inf), inf);
  EXPECT_EQ(Util_NextFloatDown(-inf), -inf);
  // Infinities stay put in both directions. The library's nextafter would instead step from
  // -infinity to the lowest finite float.
  EXPECT_EQ(Util_NextFloatUp(-inf), -inf);
  EXPECT_TRUE(std::isnan(Util_NextFloatUp(NAN)));
  EXPECT_TRUE(std::isnan(Util_NextFloatDown(NAN)));
}

TEST(MathQuaternion, MatricesAgreeWithQuaternions) {
  KZQUATERNION q;
  KZMATRIX from_q, from_angle;
  Util_QuaternionFromAngleY(&q, 0x4000);
  Util_QuaternionsToMatrices(&q, 1, &from_q);
  Util_MatrixFromAngleY(&from_angle, 0x4000);
  ExpectMatrixNear(from_q, from_angle, 1e-6f);
  EXPECT_NEAR(from_angle.m[0][2], -1.0f, 1e-7);  // +x turns to -z

  MathRandom r;
  KZQUATERNION qs[7];
  KZMATRIX ms[7];
  for (KZQUATERNION& e : qs) e = r.UnitQuaternion();
  Util_QuaternionsToMatrices(qs, 7, ms);  // one step of four and three singles
  for (int i = 0; i < 7; ++i) {
    KZMATRIX single;
    Util_QuaternionsToMatrices(&qs[i], 1, &single);
    // With tolerance 0 the batch of seven must give the same values as one-by-one calls, so a
    // result cannot depend on an element's place in the array.
    ExpectMatrixNear(ms[i], single, 0.0f);
    // v M turns v as q ⊗ v ⊗ q* does.
    const KZVECTOR4 v = {r.Uniform(-5, 5), r.Uniform(-5, 5), r.Uniform(-5, 5), 0.0f};
    KZVECTOR4 turned;
    Util_RotateVectorByQuaternion(&qs[i], &v, &turned);
    const KZVECTOR4 by_matrix = Transform(v, ms[i]);
    EXPECT_NEAR(turned.x, by_matrix.x, 2e-5);
    EXPECT_NEAR(turned.y, by_matrix.y, 2e-5);
    EXPECT_NEAR(turned.z, by_matrix.z, 2e-5);
    EXPECT_EQ(turned.w, 0.0f);
    // The matrix of a ⊗ b applies b first: M(b) × M(a).
    const KZQUATERNION b = qs[(i + 1) % 7];
    KZQUATERNION ab;
    Util_MultiplyQuaternions(&ab, &qs[i], &b);
    KZMATRIX mab, mb, product;
    Util_QuaternionsToMatrices(&ab, 1, &mab);
    Util_QuaternionsToMatrices(&b, 1, &mb);
    Util_MultiplyMatrices(&product, &mb, &ms[i]);
    ExpectMatrixNear(mab, product, 1e-5f);
  }
  // Three angles (even: the half angles are whole): x first, then y, then z.
  for (const auto& a : {std::array<int32_t, 3>{0x1000, 0, 0}, {0, 0x2346, 0}, {0x0C00, -0x1800, 0x2A00},
                        {0x7FFE, 0x4000, -0x7000}}) {
    KZQUATERNION qa;
    KZMATRIX from_angles, rx, ry, rz, xy, xyz;
    Util_QuaternionFromAngles(&qa, a[0], a[1], a[2]);
    Util_QuaternionsToMatrices(&qa, 1, &from_angles);
    Util_MatrixFromAngleX(&rx, a[0]);
    Util_MatrixFromAngleY(&ry, a[1]);
    Util_MatrixFromAngleZ(&rz, a[2]);
    Util_MultiplyMatrices(&xy, &rx, &ry);
    Util_MultiplyMatrices(&xyz, &xy, &rz);
    ExpectMatrixNear(from_angles, xyz, 2e-6f);
  }
  // Axis-angle forms of quaternion and matrix agree.
  for (int i = 0; i < 20; ++i) {
    const KZVECTOR4 axis = r.UnitVector();
    // Clearing the low bit makes the angle even, also for negative ones: -3 becomes -4, whose half
    // is exactly -2. With an odd angle the quaternion would lose half a unit of half angle and end
    // one unit, about 9.6e-5 radians, away from the matrix, well over the 1e-5 allowed.
    const int32_t angle = r.Angle() & ~1;  // the quaternion halves the angle
    KZQUATERNION qa;
    KZMATRIX mq, ma;
    Util_QuaternionFromAxisAngle(&qa, &axis, angle);
    Util_QuaternionsToMatrices(&qa, 1, &mq);
    Util_MatrixFromAxisAngle(&ma, &axis, angle);
    ExpectMatrixNear(mq, ma, 1e-5f);
  }
}

TEST(MathQuaternion, FromMatrixRecoversTheRotation) {
  MathRandom r;
  // Random rotations, plus ones dominated by each component to reach every branch.
  KZQUATERNION samples[24];
  for (int i = 0; i < 20; ++i) samples[i] = r.UnitQuaternion();
  // Samples 20 to 23 are dominated by x, y, z and w in turn, two of them with a negative leading
  // component. They are only roughly of unit length and are normalised in the loop, which is why
  // the loop takes a copy.
  samples[20] = {0.1f, 0.99f, 0.05f, 0.0f};
  samples[21] = {0.05f, 0.1f, -0.99f, 0.05f};
  samples[22] = {0.0f, 0.1f, 0.05f, 0.99f};
  samples[23] = {-0.99f, 0.1f, 0.05f, 0.05f};
  for (KZQUATERNION q : samples) {
    const float k = 1.0f / std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    q = {q.w * k, q.x * k, q.y * k, q.z * k};
    KZMATRIX m;
    Util_QuaternionsToMatrices(&q, 1, &m);
    KZQUATERNION back;
    Util_QuaternionFromMatrix(&back, &m);
    // The elements of a rotation matrix are products of two quaternion components, so q and -q
    // give the same matrix and the sign cannot be recovered. Hence the comparison as rotations.
    ExpectSameRotation(back, q, 2e-5f);

    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m.m[i][j] *= 2.5f;
    // The helper returns the uniform scale and must find the same rotation with that scale
    // removed.
    EXPECT_NEAR(Util_QuaternionFromScaledMatrix(&back, &m), 2.5f, 1e-5);
    ExpectSameRotation(back, q, 2e-5f);
  }
  KZMATRIX zero = {};
  KZQUATERNION q;
  // A zero matrix has no direction to normalise; it reports scale 0 and gives the identity instead
  // of dividing by zero.
  EXPECT_EQ(Util_QuaternionFromScaledMatrix(&q, &zero), 0.0f);
  ExpectQuaternionNear(q, {1, 0, 0, 0}, 0.0f);
}

TEST(MathQuaternion, AxisTurnsAndHalving) {
  MathRandom r;
  for (int i = 0; i < 20; ++i) {
    const KZQUATERNION q = r.UnitQuaternion();
    const int32_t angle = r.Angle();
    KZQUATERNION turned = q, axis, expected;
    const int32_t h = Util_RotateQuaternionX(&turned, angle);
    // The return value is the half angle wrapped to 16 bits. The division truncates toward zero:
    // -3 halves to -1, which the mask turns into 0xFFFF.
    EXPECT_EQ(h, (angle / 2) & 0xFFFF);
    Util_QuaternionFromAngleX(&axis, angle);
    // With the axis quaternion on the left, q turns first and the new turn follows. Swapping the
    // operands would test a turn about q's own axes.
    Util_MultiplyQuaternions(&expected, &axis, &q);
    // For angles within ±70000 the half angle wraps to 0 only for -1, 0 and 1. Those leave q
    // untouched and are covered by the loop on special angles further down.
    if (h != 0) ExpectQuaternionNear(turned, expected, 1e-6f);

    turned = q;
    Util_RotateQuaternionY(&turned, angle);
    Util_QuaternionFromAngleY(&axis, angle);
    Util_MultiplyQuaternions(&expected, &axis, &q);
    if (h != 0) ExpectQuaternionNear(turned, expected, 1e-6f);
  }
  // A half angle of 0 modulo 65536 leaves q alone: 1 halves to 0.
  const KZQUATERNION q = {0.5f, 0.5f, 0.5f, 0.5f};
  // Two turns, 131072, halve to 65536, which wraps to 0, and 131073 truncates to the same. A
  // single turn is not in this group: its half is 0x8000, not 0.
  for (int32_t angle : {0, 1, -1, 131072, 131073}) {
    KZQUATERNION same = q;
    EXPECT_EQ(Util_RotateQuaternionX(&same, angle), 0);
    EXPECT_EQ(std::memcmp(&same, &q, sizeof(q)), 0);
  }

  KZQUATERNION full, half, expected;
  Util_QuaternionFromAngleY(&full, 0x3000);
  Util_HalveQuaternionRotation(&half, &full);
  Util_QuaternionFromAngleY(&expected, 0x1800);
  ExpectQuaternionNear(half, expected, 1e-6f);
  // This quaternion has no vector part and so no axis about which to take half the turn. The
  // expected answer is the identity.
  const KZQUATERNION whole_turn = {-1, 0, 0, 0};
  Util_HalveQuaternionRotation(&half, &whole_turn);
  ExpectQuaternionNear(half, {1, 0, 0, 0}, 0.0f);
}

TEST(MathQuaternion, ExpAndBetweenVectors) {
  // exp(0, axis × θ) is the turn by 2θ; θ = π/4 quantises to 0x2000 units.
  const KZVECTOR4 v = {0.0f, static_cast<float>(kPi / 4), 0.0f, 0.0f};
  KZQUATERNION e, expected;
  // π/4 radians are 8192 units, the value returned; the quaternion is then built from that whole
  // number of units.
  EXPECT_EQ(Util_QuaternionExp(&e, &v), 0x2000);
  Util_QuaternionFromAngleY(&expected, 0x4000);
  ExpectQuaternionNear(e, expected, 1e-6f);
  const KZVECTOR4 tiny = {1e-3f, 0.0f, 0.0f, 0.0f};
  // 1e-3 radians would be 10.4 units, and rounding to whole units would spoil x by about 4e-5. The
  // result here is instead 1 - θ²/2 for w and θ itself for x, with 0 returned, and the 1e-9 limit
  // holds it to that.
  EXPECT_EQ(Util_QuaternionExp(&e, &tiny), 0);
  ExpectQuaternionNear(e, {1.0f - 5e-7f, 1e-3f, 0.0f, 0.0f}, 1e-9f);

  MathRandom r;
  for (int i = 0; i < 50; ++i) {
    const KZVECTOR4 a = r.UnitVector(), b = r.UnitVector();
    KZQUATERNION q;
    Util_QuaternionBetweenVectors(&q, &a, &b);
    KZVECTOR4 turned;
    Util_RotateVectorByQuaternion(&q, &a, &turned);
    EXPECT_NEAR(turned.x, b.x, 1e-5);
    EXPECT_NEAR(turned.y, b.y, 1e-5);
    EXPECT_NEAR(turned.z, b.z, 1e-5);
  }
  // Opposite vectors take a half turn about an axis perpendicular to a.
  const KZVECTOR4 x = {1, 0, 0, 0}, minus_x = {-1, 0, 0, 0};
  KZQUATERNION q;
  Util_QuaternionBetweenVectors(&q, &x, &minus_x);
  // w = 0 means a half turn. Every axis perpendicular to a would do, so the tolerance of 0 pins
  // down the one chosen: -z for the x axis and, below, +x for the y axis.
  ExpectQuaternionNear(q, {0, 0, 0, -1}, 0.0f);
  const KZVECTOR4 up = {0, 1, 0, 0}, down = {0, -1, 0, 0};
  Util_QuaternionBetweenVectors(&q, &up, &down);
  ExpectQuaternionNear(q, {0, 1, 0, 0}, 0.0f);
}

TEST(MathQuaternion, SlerpBranches) {
  MathRandom r;
  const float ts[] = {0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 1.0f, 1.5f};
  for (int i = 0; i < 10; ++i) {
    const KZQUATERNION q = r.UnitQuaternion();
    const KZQUATERNION minus_q = {-q.w, -q.x, -q.y, -q.z};
    for (float t : ts) {
      KZQUATERNION out;
      // Equal rotations must return the first input bit for bit, whatever t is. That includes t =
      // 1 with -q as the end, where q comes back rather than -q, and t = 1.5, beyond the end.
      Util_SlerpQuaternions(&out, &q, &q, t);
      EXPECT_EQ(std::memcmp(&out, &q, sizeof(q)), 0) << t;
      Util_SlerpQuaternions(&out, &q, &minus_q, t);
      EXPECT_EQ(std::memcmp(&out, &q, sizeof(q)), 0) << t;
    }
  }
  // The spherical branch follows the arc (its sine polynomials are good to
  // about 1e-4): a third of the way from 0 to 0x6000 about y is 0x2000, and
  // the far sign of the end takes the same, shorter way.
  KZQUATERNION a, b, out, expected;
  Util_QuaternionFromAngleY(&a, 0);
  Util_QuaternionFromAngleY(&b, 0x6000);
  const KZQUATERNION minus_b = {-b.w, -b.x, -b.y, -b.z};
  for (float t : ts) {
    if (t > 1.0f) continue;
    // The cast drops the fraction: 24576 × 0.3 is 7372.8 and becomes 7372. The lost 0.8 unit
    // shifts the quaternion by less than 4e-5, well inside the 2e-4 allowed.
    Util_QuaternionFromAngleY(&expected, static_cast<int32_t>(0x6000 * t));
    Util_SlerpQuaternions(&out, &a, &b, t);
    ExpectQuaternionNear(out, expected, 2e-4f);
    Util_SlerpQuaternions(&out, &a, &minus_b, t);
    ExpectQuaternionNear(out, expected, 2e-4f);
  }
  // Nearly equal rotations take the linear branch: the straight chord, not
  // renormalised.
  Util_QuaternionFromAngleY(&b, 0x100);
  Util_SlerpQuaternions(&out, &a, &b, 0.5f);
  // 0x100 units are 1.4 degrees. The midpoint of the chord has a length about 1.9e-5 short of 1,
  // so the 1e-7 tolerance tells it from a renormalised result.
  ExpectQuaternionNear(out, {(a.w + b.w) / 2, 0, (a.y + b.y) / 2, 0}, 1e-7f);
}

TEST(MathQuaternion, SquadAndCubicPassThroughTheKeys) {
  MathRandom r;
  KZQUATERNION keys[4];
  // The keys lie at 0, 0x1200, 0x2800 and 0x4200, so the gaps differ, and the intervals passed
  // below differ too. The curve must still run from key 1 at t = 0 to key 2 at t = 1; the outer
  // keys only shape it.
  for (int i = 0; i < 4; ++i) Util_QuaternionFromAngleY(&keys[i], 0x1000 * i + 0x200 * (i * i));
  KZQUATERNION out;
  Util_SquadQuaternions(&out, &keys[0], &keys[1], &keys[2], &keys[3], 1, 2, 1, 0.0f);
  ExpectQuaternionNear(out, keys[1], 1e-5f);
  Util_SquadQuaternions(&out, &keys[0], &keys[1], &keys[2], &keys[3], 1, 2, 1, 1.0f);
  ExpectQuaternionNear(out, keys[2], 1e-5f);
  // Keys evenly spaced about one axis: the cubic stays on the arc.
  for (int i = 0; i < 4; ++i) Util_QuaternionFromAngleY(&keys[i], 0x1000 * i);
  KZQUATERNION expected;
  Util_SquadQuaternions(&out, &keys[0], &keys[1], &keys[2], &keys[3], 1, 1, 1, 0.5f);
  Util_QuaternionFromAngleY(&expected, 0x1800);
  ExpectQuaternionNear(out, expected, 1e-4f);
  // Zero-length intervals give finite tangents.
  Util_SquadQuaternions(&out, &keys[1], &keys[1], &keys[1], &keys[1], 0, 0, 0, 0.5f);
  ExpectQuaternionNear(out, keys[1], 1e-6f);

  // The points are equally spaced on a line and the intervals are equal, so the cubic must reduce
  // to that line between p[1] and p[2]: t = 0.25 gives (1.25, 2.5, 3.75, 1). At t = 0 the key
  // itself must come back bit for bit.
  const KZVECTOR4 p[4] = {{0, 0, 0, 1}, {1, 2, 3, 1}, {2, 4, 6, 1}, {3, 6, 9, 1}};
  KZVECTOR4 v;
  Util_CubicInterpolate(&v, &p[0], &p[1], &p[2], &p[3], 1, 1, 1, 0.0f);
  EXPECT_EQ(std::memcmp(&v, &p[1], sizeof(v)), 0);
  for (float t : {0.25f, 0.5f, 1.0f}) {
    Util_CubicInterpolate(&v, &p[0], &p[1], &p[2], &p[3], 1, 1, 1, t);
    EXPECT_NEAR(v.x, 1 + t, 1e-6);
    EXPECT_NEAR(v.y, 2 + 2 * t, 1e-6);
    EXPECT_NEAR(v.z, 3 + 3 * t, 1e-6);
    EXPECT_NEAR(v.w, 1, 1e-6);
  }
  Util_CubicInterpolate(&v, &p[1], &p[1], &p[2], &p[3], 0, 0, 1, 0.5f);
  // Zero-length intervals must not produce a division by zero that spreads as infinity or NaN. The
  // exact position is left open.
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));

  // Vector slerp: endpoints, the arc midpoint, and opposite inputs.
  const KZVECTOR4 x = {1, 0, 0, 0}, y = {0, 1, 0, 0}, minus_x = {-1, 0, 0, 0};
  Util_SlerpVectors(&v, &x, &y, 0.0f);
  EXPECT_NEAR(v.x, 1, 1e-6);
  Util_SlerpVectors(&v, &x, &y, 1.0f);
  EXPECT_NEAR(v.y, 1, 1e-6);
  EXPECT_NEAR(v.x, 0, 1e-4);
  Util_SlerpVectors(&v, &x, &y, 0.5f);
  EXPECT_NEAR(v.x, std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(v.y, std::sqrt(0.5), 1e-4);
  Util_SlerpVectors(&v, &x, &x, 0.3f);
  EXPECT_NEAR(v.x, 1, 1e-6);
  for (float t : {0.0f, 0.5f, 1.0f}) {
    Util_SlerpVectors(&v, &x, &minus_x, t);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << t;
    // Opposite vectors have no single shortest arc, so the path is not prescribed, only that the
    // result is finite and of length 1. A plain blend would fail at t = 0.5, where x and -x cancel
    // to zero.
    EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w, 1.0, 1e-5) << t;
  }
}

TEST(MathMatrix, ProductsAndInverses) {
  MathRandom r;
  for (int n = 0; n < 20; ++n) {
    const KZMATRIX a = r.Affine(), b = r.Affine();
    KZMATRIX full, affine;
    Util_MultiplyMatrices(&full, &a, &b);
    Util_MultiplyAffine(&affine, &a, &b);
    ExpectMatrixNear(full, affine, 1e-5f);
    // Element by element, summed left to right: the same bits (the game's
    // frames depend on them), whatever a's and b's fourth columns hold,
    // also with the product written over either input.
    KZMATRIX a_odd = a, b_odd = b;
    // NaN spreads through any sum or product it enters, so reading one of these elements would
    // ruin the comparison.
    for (int i = 0; i < 4; ++i) a_odd.m[i][3] = b_odd.m[i][3] = std::nanf("");
    KZMATRIX want{};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 3; ++j)
        want.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    // The translation is added after the three products. Float addition is not associative, so
    // adding it earlier could change the last bit and fail the memcmp.
    for (int j = 0; j < 3; ++j) want.m[3][j] += b.m[3][j];
    want.m[3][3] = 1.0f;
    KZMATRIX over_a = a_odd, over_b = b_odd;
    // Here the output is also the left input, and in the next call the right one. A version that
    // stored elements while later ones still needed the old values would mix new numbers into the
    // sums.
    Util_MultiplyAffine(&over_a, &over_a, &b_odd);
    Util_MultiplyAffine(&over_b, &a_odd, &over_b);
    EXPECT_EQ(std::memcmp(&over_a, &want, sizeof want), 0);
    EXPECT_EQ(std::memcmp(&over_b, &want, sizeof want), 0);
    // Seven at once (a block of four and three after it) give the bits of
    // the element formulas.
    KZQUATERNION qs[7];
    for (KZQUATERNION& q : qs) q = r.UnitQuaternion();
    KZMATRIX ms[7];
    Util_QuaternionsToMatrices(qs, 7, ms);
    for (int k = 0; k < 7; ++k) {
      const float w = qs[k].w, x = qs[k].x, y = qs[k].y, z = qs[k].z;
      const KZMATRIX e{{{1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f},
                        {2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f},
                        {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f},
                        {0.0f, 0.0f, 0.0f, 1.0f}}};
      EXPECT_EQ(std::memcmp(&ms[k], &e, sizeof e), 0) << k;
    }
    KZMATRIX in_place = a;
    Util_MultiplyMatrices(&in_place, &in_place, &b);
    ExpectMatrixNear(in_place, full, 0.0f);

    KZMATRIX inverse, product;
    // The assertion ends the test if the inverse is refused, since comparing its product would
    // then mean nothing. The limit of 2e-4 is wider than for plain products because inverting
    // random matrices magnifies rounding.
    ASSERT_EQ(Util_InvertAffineMatrix(&inverse, &a), 1);
    Util_MultiplyMatrices(&product, &a, &inverse);
    ExpectMatrixNear(product, Identity(), 2e-4f);

    KZQUATERNION q = r.UnitQuaternion();
    KZMATRIX rigid;
    Util_QuaternionsToMatrices(&q, 1, &rigid);
    rigid.m[3][0] = r.Uniform(-100, 100);
    rigid.m[3][1] = r.Uniform(-100, 100);
    rigid.m[3][2] = r.Uniform(-100, 100);
    KZMATRIX rigid_inverse = rigid;
    // For a rotation plus translation the inverse is the transposed rotation and the negated,
    // turned-back translation. Offsets up to 100 make the products large before they cancel, hence
    // the 1e-4 limit below.
    Util_InvertRigidMatrix(&rigid_inverse, &rigid_inverse);  // in place
    Util_MultiplyMatrices(&product, &rigid, &rigid_inverse);
    ExpectMatrixNear(product, Identity(), 1e-4f);
  }
  // Singular rotations are refused; the translation stays.
  KZMATRIX singular = {};
  singular.m[3][0] = 4, singular.m[3][1] = 5, singular.m[3][2] = 6, singular.m[3][3] = 1;
  KZMATRIX out = Identity();
  EXPECT_EQ(Util_InvertAffineMatrix(&out, &singular), 0);
  // out began as the identity, so 4, 5, 6 must have been written by the refused call. Callers
  // cannot count on the output being unchanged when the result is 0.
  EXPECT_EQ(out.m[3][0], 4.0f);
  EXPECT_EQ(out.m[3][1], 5.0f);
  EXPECT_EQ(out.m[3][2], 6.0f);
  KZMATRIX flat = Identity();
  flat.m[2][0] = 1, flat.m[2][1] = 0, flat.m[2][2] = 0;  // rows 0 and 2 equal
  EXPECT_EQ(Util_InvertAffineMatrix(&out, &flat), 0);
  KZMATRIX tiny = Identity();
  // The cutoff on the determinant lies between 1e-24 and 1e-21. A uniform scale of 1e-8 is
  // refused, while 1e-7 is accepted and inverts to 1e7.
  tiny.m[0][0] = tiny.m[1][1] = tiny.m[2][2] = 1e-8f;  // determinant 1e-24
  EXPECT_EQ(Util_InvertAffineMatrix(&out, &tiny), 0);
  tiny.m[0][0] = tiny.m[1][1] = tiny.m[2][2] = 1e-7f;  // determinant 1e-21
  EXPECT_EQ(Util_InvertAffineMatrix(&out, &tiny), 1);
  EXPECT_NEAR(out.m[0][0], 1e7f, 1.0f);
}

TEST(MathMatrix, AxisRotationsCompose) {
  MathRandom r;
  for (int n = 0; n < 10; ++n) {
    const KZMATRIX m = r.Affine();
    const int32_t ax = r.Angle(), ay = r.Angle(), az = r.Angle();
    KZMATRIX rx, ry, rz;
    Util_MatrixFromAngleX(&rx, ax);
    Util_MatrixFromAngleY(&ry, ay);
    Util_MatrixFromAngleZ(&rz, az);

    KZMATRIX turned = m, expected;
    // The Rotate helpers match m × r, so they turn the translation row along with the others. The
    // PreRotate helpers below match r × m: they mix the upper rows, 0 and 2 for y or 0 and 1 for
    // z, and leave row 3 alone.
    Util_RotateMatrixX(&turned, ax);
    Util_MultiplyMatrices(&expected, &m, &rx);
    ExpectMatrixNear(turned, expected, 1e-5f);
    turned = m;
    Util_RotateMatrixY(&turned, ay);
    Util_MultiplyMatrices(&expected, &m, &ry);
    ExpectMatrixNear(turned, expected, 1e-5f);
    turned = m;
    Util_RotateMatrixZ(&turned, az);
    Util_MultiplyMatrices(&expected, &m, &rz);
    ExpectMatrixNear(turned, expected, 1e-5f);

    turned = m;
    Util_PreRotateMatrixY(&turned, ay);
    Util_MultiplyMatrices(&expected, &ry, &m);
    for (int j = 0; j < 4; ++j) expected.m[3][j] = m.m[3][j];  // translation stays
    ExpectMatrixNear(turned, expected, 1e-5f);
    turned = m;
    Util_PreRotateMatrixZ(&turned, az);
    Util_MultiplyMatrices(&expected, &rz, &m);
    for (int j = 0; j < 4; ++j) expected.m[3][j] = m.m[3][j];
    ExpectMatrixNear(turned, expected, 1e-5f);

    turned = m;
    Util_RotateMatrixXYZ(&turned, ax, ay, az);
    Util_MultiplyMatrices(&expected, &m, &rx);
    // The running product is both input and output here, so these comparisons also need the matrix
    // product to work in place.
    Util_MultiplyMatrices(&expected, &expected, &ry);
    Util_MultiplyMatrices(&expected, &expected, &rz);
    ExpectMatrixNear(turned, expected, 1e-5f);
    turned = m;
    // The arguments stay in x, y, z order although the z turn is applied first; the name gives the
    // order of application.
    Util_RotateMatrixZYX(&turned, ax, ay, az);
    Util_MultiplyMatrices(&expected, &m, &rz);
    Util_MultiplyMatrices(&expected, &expected, &ry);
    Util_MultiplyMatrices(&expected, &expected, &rx);
    ExpectMatrixNear(turned, expected, 1e-5f);
  }
  // A quarter turn about y takes +z to +x, and +x to -z (heading 0x4000 is +x).
  KZMATRIX ry;
  Util_MatrixFromAngleY(&ry, 0x4000);
  const KZVECTOR4 z = Transform({0, 0, 1, 0}, ry);
  EXPECT_NEAR(z.x, 1, 1e-6);
  EXPECT_NEAR(z.z, 0, 1e-6);
  KZMATRIX axis_y;
  const KZVECTOR4 up = {0, 1, 0, 0};
  Util_MatrixFromAxisAngle(&axis_y, &up, 0x4000);
  ExpectMatrixNear(axis_y, ry, 1e-6f);
}

TEST(MathSpring, RestsConvergesAndWraps) {
  SPRING_SCALAR s;
  s.Init(3.0f, 40.0f, 12.0f);
  // Init sets the target to the starting position and the velocity to zero, so a step taken
  // straight away must leave both exactly as they were.
  s.Update(1.0f / 60);
  EXPECT_EQ(s.position, 3.0f);
  EXPECT_EQ(s.velocity, 0.0f);
  s.target = 10.0f;
  s.Update(0.0f);
  EXPECT_EQ(s.position, 3.0f);  // dt 0 moves nothing
  for (int i = 0; i < 600; ++i) s.Update(1.0f / 60);
  EXPECT_NEAR(s.position, 10.0f, 1e-3);
  s.SetConstants(0.0f, 0.0f);
  s.velocity = 2.0f;
  const float before = s.position;
  s.Update(0.5f);  // no forces: constant speed
  // With both constants 0 nothing changes the velocity: 2 per second for 0.5 seconds adds 1,
  // although the target is elsewhere.
  EXPECT_NEAR(s.position, before + 1.0f, 1e-5);

  SPRING_VECTOR v;
  const KZVECTOR4 start = {1, 2, 3, 1};
  v.Init(&start, 30.0f, 10.0f);
  v.Update(1.0f / 30);
  EXPECT_EQ(std::memcmp(&v.position, &start, sizeof(start)), 0);
  v.target = {-4, 0, 8, 1};
  for (int i = 0; i < 600; ++i) v.Update(1.0f / 30);
  EXPECT_NEAR(v.position.x, -4, 1e-3);
  EXPECT_NEAR(v.position.y, 0, 1e-3);
  EXPECT_NEAR(v.position.z, 8, 1e-3);

  SPRING_ANGLE a;
  a.Init(-16384, 40.0f, 12.0f);
  a.Update(1.0f / 60);
  // The starting angle is kept as given and not wrapped to 49152; code that compares positions has
  // to allow for that.
  EXPECT_EQ(a.position, -16384);
  EXPECT_EQ(a.velocity, 0);
  // From 0x0010 to 0xFFF0 the short way is down through 0. Truncated steps
  // stall a few units short once a step moves less than one unit.
  a.Init(0x0010, 40.0f, 12.0f);
  // The plain difference is 65504, but wrapped to 16 bits it is -32, so the first velocity must be
  // negative.
  a.target = 0xFFF0;
  a.Update(1.0f / 60);
  EXPECT_LT(a.velocity, 0);
  for (int i = 0; i < 600; ++i) {
    a.Update(1.0f / 60);
    // Going through 16 bits maps the position to -32768..32767 however many turns it holds: 0xFFF0
    // reads as -16. The window below allows some overshoot past -16, while a spring going the long
    // way round would soon leave it.
    const int32_t heading = static_cast<int16_t>(static_cast<uint16_t>(a.position));
    ASSERT_TRUE(heading >= -60 && heading <= 0x10) << i << ": " << heading;
  }
  EXPECT_NEAR(static_cast<int16_t>(static_cast<uint16_t>(a.position)), -16, 20);
  const int32_t stalled = a.position;
  a.Update(1.0f / 60);
  EXPECT_EQ(a.position, stalled);
}

TEST(MathMatrix, EulerMatrixIsTheXThenYThenZAxisRotations) {
  const int32_t angles[][3] = {{0, 0, 0}, {0x4000, 0, 0}, {0, 0x4000, 0}, {0, 0, 0x4000},
                               {0x1234, -0x2345, 0x7FFF}, {-0x8000, 0x6000, -0x0100}, {70000, -3, 12345}};
  for (const auto& a : angles) {
    KZMATRIX x, y, z, xy, want, got;
    Util_MatrixFromAngleX(&x, a[0]);
    Util_MatrixFromAngleY(&y, a[1]);
    Util_MatrixFromAngleZ(&z, a[2]);
    Util_MultiplyMatrices(&xy, &x, &y);
    Util_MultiplyMatrices(&want, &xy, &z);
    Util_EulerToMatrix(&got, a[0], a[1], a[2]);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got.m[r][c], want.m[r][c], 1e-6f) << a[0] << " " << a[1] << " " << a[2] << " [" << r << "][" << c << "]";
  }
  KZMATRIX m;
  Util_EulerToMatrix(&m, 0, 0x4000, 0);  // b a quarter turn: row 0 is (0, 0, -1)
  EXPECT_NEAR(m.m[0][2], -1.0f, 1e-6f);
  EXPECT_NEAR(m.m[2][0], 1.0f, 1e-6f);
}

TEST(MathTest, DegreesToAngle16RoundsHalfAwayFromZero) {
  // One unit is 360 / 65536 degrees, so 0.00274658203125 is exactly half a unit and rounds to 1,
  // while 0.0027 is 0.49 units and rounds to 0. 180 degrees stays 32768 and is not wrapped to
  // -32768.
  const std::pair<float, int32_t> cases[] = {{0.0f, 0},          {45.0f, 8192},    {-45.0f, -8192},
                                             {180.0f, 32768},    {-135.0f, -24576}, {0.00274658203125f, 1},
                                             {-0.00274658203125f, -1}, {0.0027f, 0}};
  for (auto [degrees, angle] : cases) EXPECT_EQ(Util_DegreesToAngle16(degrees), angle) << degrees;
}

TEST(MathTest, RadiansToAngle16RoundsHalfAwayFromZeroWithoutWrapping) {
  // 0x1.921fb6p-15 and 0x1.f6a7a4p-13 rad are exactly 0.5 and 2.5 units.
  const std::pair<float, int32_t> cases[] = {{0.0f, 0},
                                             {1.5707964f, 16384},
                                             {-3.1415927f, -32768},
                                             {12.566371f, 131072},  // two turns stay two turns
                                             {0x1.921fb6p-15f, 1},
                                             {-0x1.921fb6p-15f, -1},
                                             {0x1.f6a7a4p-13f, 3},
                                             {-0x1.f6a7a4p-13f, -3},
                                             {1e30f, INT32_MAX},
                                             {-1e30f, INT32_MIN},
                                             {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto [radians, angle] : cases) EXPECT_EQ(Util_RadiansToAngle16(radians), angle) << radians;
}

TEST(MathMatrix, MatrixAnglesInvertTheEulerMatrixAndHoldAtThePoles) {
  // The middle angle stays within a quarter turn of 0, because beyond that another triple
  // describes the same matrix and the angles would not come back as given. -0x3F80 lies 128 units
  // from the pole.
  const int32_t angles[][3] = {{0, 0, 0}, {0x1234, -0x2345, 0x3456}, {-0x7000, 0x3F00, 0x7FFF}, {0x2000, -0x3F80, -0x6000}};
  for (const auto& a : angles) {
    KZMATRIX m;
    Util_EulerToMatrix(&m, a[0], a[1], a[2]);
    const float x = Util_MatrixAngleX(&m), y = Util_MatrixAngleY(&m), z = Util_MatrixAngleZ(&m);
    EXPECT_NEAR(x, static_cast<int16_t>(a[0]) * KZANGLE_TO_RADIANS, 2e-4f) << a[0];
    EXPECT_NEAR(y, a[1] * KZANGLE_TO_RADIANS, 2e-4f) << a[1];
    EXPECT_NEAR(z, static_cast<int16_t>(a[2]) * KZANGLE_TO_RADIANS, 2e-4f) << a[2];
  }
  // m02 at or beyond -1 is the pole +π/2 exactly, +1 the pole -π/2; there X
  // is 0 and Z carries z - x (x + z - π at the lower pole).
  KZMATRIX m;
  Util_EulerToMatrix(&m, 0x1000, 0x4000, 0x3000);
  // The element is set by hand so that the pole does not hinge on the last bit of a sine. -1.5
  // stands for a value past the range of asin, which must be clamped and not give NaN. Z is then
  // 0x3000 - 0x1000 = 0x2000.
  for (float m02 : {-1.0f, -1.5f}) {
    m.m[0][2] = m02;
    EXPECT_EQ(Util_MatrixAngleY(&m), 1.5707964f) << m02;
    EXPECT_EQ(Util_MatrixAngleX(&m), 0.0f);
    EXPECT_NEAR(Util_MatrixAngleZ(&m), 0x2000 * KZANGLE_TO_RADIANS, 1e-5f);
  }
  Util_EulerToMatrix(&m, 0x1000, -0x4000, 0x3000);
  m.m[0][2] = 1.0f;
  EXPECT_EQ(Util_MatrixAngleY(&m), -1.5707964f);
  EXPECT_EQ(Util_MatrixAngleX(&m), 0.0f);
  // At this pole the sum counts: 0x1000 + 0x3000 - 0x8000 = -0x4000.
  EXPECT_NEAR(Util_MatrixAngleZ(&m), -0x4000 * KZANGLE_TO_RADIANS, 1e-5f);
}

// The rigid inverse gives the bits of its element-by-element sums, the
// fourth column (0, 0, 0, 1) whatever the input's, and may overwrite its
// input.
TEST(MathMatrix, RigidInverseKeepsTheElementSumsBits) {
  std::mt19937 random(41);
  std::uniform_real_distribution<float> u(-200.0f, 200.0f);
  for (int trial = 0; trial < 200; ++trial) {
    KZMATRIX m;
    for (auto& row : m.m)
      for (float& f : row) f = u(random);
    KZMATRIX want{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) want.m[i][j] = m.m[j][i];
    for (int j = 0; j < 3; ++j)
      want.m[3][j] = -(m.m[3][0] * want.m[0][j] + m.m[3][1] * want.m[1][j] + m.m[3][2] * want.m[2][j]);
    want.m[3][3] = 1.0f;
    KZMATRIX got;
    // The separate output comes first because the in-place call after it overwrites m.
    Util_InvertRigidMatrix(&got, &m);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof(got)), 0) << trial;
    Util_InvertRigidMatrix(&m, &m);
    EXPECT_EQ(std::memcmp(&m, &want, sizeof(m)), 0) << trial;
  }
}

TEST(MathMatrix, PointDistanceLeavesOutWAndScaleMatrixIsDiagonal) {
  const KZVECTOR4 a{1.0f, 2.0f, 3.0f, 5.0f}, b{1.0f, 2.0f, 3.0f, -7.0f}, c{4.0f, 6.0f, 15.0f, 0.0f};
  EXPECT_EQ(Util_PointDistance(&a, &b), 0.0f);
  // The differences are 3, 4 and 12, and 9 + 16 + 144 = 169 = 13². The w values differ by 5 and
  // are ignored.
  EXPECT_EQ(Util_PointDistance(&a, &c), 13.0f);
  EXPECT_EQ(Util_PointDistance(&c, &a), 13.0f);
  KZMATRIX m;
  // Filling the matrix with a nonzero pattern exposes any element the helper fails to write, the
  // zeros included.
  std::memset(&m, 0x7f, sizeof(m));
  Util_MakeScaleMatrix(&m, 2.0f, -3.0f, 0.5f);
  const KZMATRIX want{{{2, 0, 0, 0}, {0, -3, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 0, 1}}};
  EXPECT_EQ(std::memcmp(&m, &want, sizeof(m)), 0);
}

TEST(MathHypot, MatchesTheLibraryBitForBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float big = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  // Chosen for trouble at the edges: the square of the largest float overflows and that of the
  // smallest underflows in float, two zeros must give +0, and an infinity wins over a NaN. NaN
  // results are compared only as NaN, since their bits may vary.
  const std::pair<float, float> cases[] = {
      {3.0f, 4.0f}, {0.0f, -0.0f}, {-0.0f, 0.0f}, {big, big}, {big, 1.0f}, {tiny, tiny}, {tiny, 1e-38f},
      {1e30f, 1e-30f}, {inf, nan}, {nan, -inf}, {nan, 1.0f}, {1.0f, nan}, {-inf, 2.0f}, {Bits(0x7F7FFFFFu), 0.5f}};
  for (const auto& [x, y] : cases) {
    const float want = std::hypot(x, y), got = Util_Hypot(x, y);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << x << " " << y;
    } else {
      EXPECT_EQ(BitsOf(want), BitsOf(got)) << x << " " << y;
    }
  }
  // Random bit patterns (every exponent, subnormals included) and court-sized
  // distances; half the pairs share an exponent, where rounding is closest.
  std::mt19937 rng(12345);
  int32_t differ = 0;
  for (int32_t i = 0; i < 2000000; ++i) {
    const uint32_t a = rng();
    uint32_t b = rng();
    // On odd rounds b keeps its own sign and fraction but takes a's exponent.
    if (i & 1) b = (b & 0x807FFFFFu) | (a & 0x7F800000u);
    float x = Bits(a), y = Bits(b);
    // A random int times 1e-6 lies within about ±2147. This replaces the raw patterns on every
    // fourth round.
    if (i % 4 == 2) x = static_cast<float>(static_cast<int32_t>(a)) * 1e-6f, y = static_cast<float>(static_cast<int32_t>(b)) * 1e-6f;
    // Infinities and NaNs are left to the table above. Both numbers are already drawn, so skipping
    // a pair does not shift the later ones.
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    // Mismatches are counted and checked once after the loop, so a broken version yields one
    // failure instead of up to two million messages.
    differ += BitsOf(std::hypot(x, y)) != BitsOf(Util_Hypot(x, y));
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace math_test
