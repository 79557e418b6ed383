// The bench rig programs on random poses: the shoulder drive's clamps, the
// twist limits, the segments' lengths along the limbs, the bones that carry
// the channels' frames straight, what the programs read and write, and
// their agreement with the scalar reading of the same steps; the bench
// skeleton's bind pose is the programs' output at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "bench/bench_rig_reference.h"
#include "render/model/skin_palette.h"
#include "render/rig/programs/bench_rig.h"
#include "tests/render/model/bound_model.h"
#include "tools/rig/rig_skeleton_writer.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace bench_rig_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BENCH_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_BENCH_OUTPUTS];
};

// A rotation of up to `limit` radians about a random axis, in double.
KZMATRIX RandomRotation(std::mt19937* random, double limit) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  double x, y, z, n;
  do {
    x = u(*random), y = u(*random), z = u(*random);
    n = std::sqrt(x * x + y * y + z * z);
  } while (n < 0.1 || n > 1.0);
  x /= n, y /= n, z /= n;
  const double a = limit * u(*random), c = std::cos(a), s = std::sin(a), k = 1.0 - c;
  // Row-vector form: v' = v R.
  const double r[3][3] = {{c + x * x * k, x * y * k + z * s, x * z * k - y * s},
                          {x * y * k - z * s, c + y * y * k, y * z * k + x * s},
                          {x * z * k + y * s, y * z * k - x * s, c + z * z * k}};
  KZMATRIX m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.m[i][j] = static_cast<float>(r[i][j]);
  m.m[3][3] = 1.0f;
  return m;
}

using rig_test_matrices::Identity;

// Every channel turned at random (the root also moved), as animation gives.
POSE RandomPose(std::mt19937* random, double limit = 1.2) {
  POSE p;
  for (KZMATRIX& c : p.c) c = RandomRotation(random, limit);
  std::uniform_real_distribution<float> u(-300.0f, 300.0f);
  for (int j = 0; j < 3; ++j) p.c[0].m[3][j] = u(*random);
  return p;
}

POSE RestPose() {
  POSE p;
  for (KZMATRIX& c : p.c) c = Identity();
  return p;
}

BONES Evaluate(const POSE& pose, RIG_PROGRAM program = &Rig_EnterBenchA) {
  BONES b;
  std::memset(&b, 0, sizeof(b));
  program(&pose.c[0].m[0][0], nullptr, nullptr, &b.o[0].m[0][0], nullptr, nullptr);
  return b;
}

// Rotation rows only.
KZMATRIX Times(const KZMATRIX& a, const KZMATRIX& b) {
  KZMATRIX r = Identity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += static_cast<double>(a.m[i][k]) * b.m[k][j];
      r.m[i][j] = static_cast<float>(s);
    }
  return r;
}

// The angle in degrees of the rotation that takes b's frame to a's.
double RelativeDegrees(const KZMATRIX& a, const KZMATRIX& b) {
  double trace = 0;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) trace += static_cast<double>(a.m[i][k]) * b.m[i][k];
  return std::acos(std::fmin(1.0, std::fmax(-1.0, (trace - 1.0) / 2.0))) * 57.29577951308232;
}

double Distance(const KZMATRIX& a, const KZMATRIX& b) {
  double s = 0;
  for (int j = 0; j < 3; ++j) s += (static_cast<double>(a.m[3][j]) - b.m[3][j]) * (static_cast<double>(a.m[3][j]) - b.m[3][j]);
  return std::sqrt(s);
}

double RotationError(const KZMATRIX& a, const KZMATRIX& b) {
  double e = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) e = std::fmax(e, std::fabs(static_cast<double>(a.m[i][j]) - b.m[i][j]));
  return e;
}

}  // namespace

// The rig data's stated relations: arm B mirrors arm A in x (matrices
// exactly, offsets within 0.001 cm), the legs within 0.01, T9 = S9^T, the
// chest turns about x with cosine 0.999148 and the pelvis bind about x by
// about 2.03 degrees.
TEST(BenchRig, RigDataKeepsItsMirrorsAndQuotedTurns) {
  const RIG_BENCH_DATA& d = RIG_BENCH_TABLE;
  const auto mirrored = [](const KZMATRIX& a, const KZMATRIX& b) {
    double e = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) e = std::fmax(e, std::fabs(((i == 0) != (j == 0) ? -a.m[i][j] : a.m[i][j]) - b.m[i][j]));
    return e;
  };
  const struct {
    const KZMATRIX *a, *b;
    double within;
  } pairs[] = {{&d.s10, &d.s16, 0}, {&d.t10, &d.t16, 0}, {&d.s12, &d.s18, 0},    {&d.t12, &d.t18, 0},
               {&d.s13, &d.s19, 0}, {&d.t13, &d.t19, 0}, {&d.shoulder_a, &d.shoulder_b, 0},
               {&d.s2, &d.s6, 0.01}, {&d.t2, &d.t6, 0.01}, {&d.s3, &d.s7, 0.01}, {&d.s4, &d.s8, 0.01},
               {&d.t4, &d.t8, 0.01}};
  for (const auto& p : pairs) EXPECT_LE(mirrored(*p.a, *p.b), p.within) << (p.a - &d.s9);
  const struct {
    const KZVECTOR4 *a, *b;
  } offsets[] = {{&d.o10, &d.o16}, {&d.o12, &d.o18}, {&d.o13, &d.o19}, {&d.o14, &d.o20}};
  for (const auto& o : offsets) {
    EXPECT_NEAR(o.a->x, -o.b->x, 0.001);
    EXPECT_NEAR(o.a->y, o.b->y, 0.001);
    EXPECT_NEAR(o.a->z, o.b->z, 0.001);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(d.t9.m[i][j], d.s9.m[j][i]);
  EXPECT_EQ(d.chest.m[1][1], 0.999148f);
  EXPECT_EQ(d.chest.m[2][2], 0.999148f);
  EXPECT_EQ(d.chest.m[0][0], 1.0f);
  EXPECT_NEAR(std::acos(d.pelvis_bind.m[1][1]) * 57.29577951308232, 2.03, 0.005);
  EXPECT_EQ(d.pelvis_bind.m[0][0], 1.0f);
}

TEST(BenchRig, ShoulderDriveIsZeroLowAndEightyNineDegreesHigh) {
  const struct {
    float height;
    double a_degrees, b_degrees;
  } cases[] = {{-20.0f, 0, 0},      {0.0f, 0, 0},          {12.858f, 0, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0, 0},
               {28.929f, 44.5, -44.5}, {45.0f, 89.0, -89.0}, {80.0f, 89.0, -89.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Rig_BenchShoulderDrive(c.height, 0) * 360.0 / 65536.0, c.a_degrees, 0.01) << c.height;
    EXPECT_NEAR(Rig_BenchShoulderDrive(c.height, 1) * 360.0 / 65536.0, c.b_degrees, 0.01) << c.height;
  }
  EXPECT_EQ(Rig_BenchShoulderDrive(12.858f, 0), 0);
  EXPECT_EQ(Rig_BenchShoulderDrive(45.0f, 0), Rig_BenchShoulderDrive(1e30f, 0));
  EXPECT_EQ(Rig_BenchShoulderDrive(45.0f, 1), Rig_BenchShoulderDrive(1e30f, 1));
}

TEST(BenchRig, TwistSegmentsTurnByHalfTheTwistAndSitAlongTheLimb) {
  // (first output, then its two twist segments and the joint after them,
  // with their distances along the limb).
  const struct {
    int first, seg1, seg2, next;
    double d1, d2, d3;
  } limbs[] = {{5, 6, 7, 8, 16, 12, 3},        {8, 9, 10, 11, 13, 11.5, 2.5},
               {14, 15, 16, 17, 16, 12, 3},     {17, 18, 19, 20, 13, 11.5, 2.5},
               {22, 23, 24, 25, 22, 20, 3.279302}, {27, 28, 29, 30, 22, 20, 3.279302}};
  std::mt19937 random(11);
  for (int trial = 0; trial < 300; ++trial) {
    const BONES b = Evaluate(RandomPose(&random, trial < 150 ? 1.2 : 3.1));
    for (const auto& l : limbs) {
      const double half = RelativeDegrees(b.o[l.seg1], b.o[l.first]);
      EXPECT_LE(half, 45.01) << trial << " limb " << l.first;
      EXPECT_NEAR(RelativeDegrees(b.o[l.seg2], b.o[l.seg1]), half, 0.05) << trial << " limb " << l.first;
      EXPECT_LE(RelativeDegrees(b.o[l.seg2], b.o[l.first]), 90.02) << trial << " limb " << l.first;
      EXPECT_NEAR(Distance(b.o[l.seg1], b.o[l.first]), l.d1, 1e-3) << trial << " limb " << l.first;
      EXPECT_NEAR(Distance(b.o[l.seg2], b.o[l.seg1]), l.d2, 1e-3) << trial << " limb " << l.first;
      EXPECT_NEAR(Distance(b.o[l.next], b.o[l.seg2]), l.d3, 1e-3) << trial << " limb " << l.first;
      // All four on one line: the parent's y axis.
      double u[3], v[3], w[3];
      for (int j = 0; j < 3; ++j) {
        u[j] = b.o[l.seg1].m[3][j] - b.o[l.first].m[3][j];
        v[j] = b.o[l.seg2].m[3][j] - b.o[l.seg1].m[3][j];
        w[j] = b.o[l.next].m[3][j] - b.o[l.seg2].m[3][j];
      }
      const auto length = [](const double* a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); };
      const double uv = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (length(u) * length(v));
      const double uw = (u[0] * w[0] + u[1] * w[1] + u[2] * w[2]) / (length(u) * length(w));
      EXPECT_GT(uv, 1.0 - 1e-6) << trial << " limb " << l.first;
      EXPECT_GT(uw, 1.0 - 1e-6) << trial << " limb " << l.first;
    }
    EXPECT_NEAR(Distance(b.o[26], b.o[25]), 45.360512, 1e-3) << trial;
    EXPECT_NEAR(Distance(b.o[31], b.o[30]), 45.360512, 1e-3) << trial;
  }
}

// The bones that follow the animation, and the neck and shoulder joints,
// which are never pre-rotated, carry the channels' own rotations composed
// along the chain: the bind matrices take back what the imports put in.
TEST(BenchRig, FollowingBonesCarryTheChannelsRotations) {
  const struct {
    int out;
    std::vector<int> chain;  // channels, child first, ending at the root
  } bones[] = {{2, {9, 0}},          {3, {10, 9, 0}},         {4, {10, 9, 0}},      {12, {16, 9, 0}},
               {13, {16, 9, 0}},     {21, {15, 9, 0}},        {8, {13, 12, 10, 9, 0}}, {11, {14, 13, 12, 10, 9, 0}},
               {17, {19, 18, 16, 9, 0}}, {20, {20, 19, 18, 16, 9, 0}}, {25, {7, 6, 0}}, {26, {8, 7, 6, 0}},
               {30, {3, 2, 0}},      {31, {4, 3, 2, 0}}};
  std::mt19937 random(5);
  for (int trial = 0; trial < 100; ++trial) {
    const POSE pose = RandomPose(&random);
    const BONES b = Evaluate(pose);
    EXPECT_EQ(std::memcmp(&b.o[0], &pose.c[0], sizeof(KZMATRIX)), 0) << trial;
    for (const auto& bone : bones) {
      KZMATRIX want = pose.c[bone.chain[0]];
      for (size_t k = 1; k < bone.chain.size(); ++k) want = Times(want, pose.c[bone.chain[k]]);
      EXPECT_LT(RotationError(b.o[bone.out], want), 2e-5) << trial << " output " << bone.out;
    }
  }
}

TEST(BenchRig, ReadsOnlyItsChannelsAndWritesEveryOutput) {
  std::mt19937 random(3);
  for (int trial = 0; trial < 20; ++trial) {
    POSE pose = RandomPose(&random);
    const BONES want = Evaluate(pose);
    // Channels the programs do not read, changed at random.
    for (int k : {1, 5, 11, 17, 21, 22}) {
      pose.c[k] = RandomRotation(&random, 3.0);
      pose.c[k].m[3][0] = 1e6f;
    }
    // An output area full of NaN, as a job's stack hands it over.
    BONES got;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (KZMATRIX& m : got.o)
      for (auto& row : m.m)
        for (float& f : row) f = nan;
    Rig_EnterBenchB(&pose.c[0].m[0][0], nullptr, nullptr, &got.o[0].m[0][0], nullptr, nullptr);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof(got)), 0) << trial;
    const BONES again = Evaluate(pose, &Rig_EnterBenchA);
    EXPECT_EQ(std::memcmp(&again, &want, sizeof(again)), 0) << trial;
  }
}

TEST(BenchRig, AgreesWithTheScalarReadingOfItsSteps) {
  std::mt19937 random(17);
  for (int trial = 0; trial < 100; ++trial) {
    const POSE pose = RandomPose(&random);
    const BONES got = Evaluate(pose);
    BONES want;
    bench_rig_reference::Evaluate(&pose.c[0].m[0][0], &want.o[0].m[0][0]);
    for (int k = 0; k < RIG_BENCH_OUTPUTS; ++k) {
      EXPECT_LT(RotationError(got.o[k], want.o[k]), 2e-3) << trial << " output " << k;
      EXPECT_LT(Distance(got.o[k], want.o[k]), 2e-2) << trial << " output " << k;
    }
  }
}

TEST(BenchRig, SkeletonBindPoseIsTheRestOutputAndSkinsToTheIdentity) {
  const BONES rest = Evaluate(RestPose());
  const model_writer::MODEL skeleton = RigSkeletonWriter_Bench();
  ASSERT_EQ(skeleton.joints.size(), static_cast<size_t>(RIG_BENCH_OUTPUTS));
  bound_model::BOUND_MODEL bound(skeleton);
  ASSERT_EQ(bound.Bind(), 1);
  ASSERT_EQ(bound.Model()->joint_count, static_cast<uint32_t>(RIG_BENCH_OUTPUTS));
  std::vector<float> palette(12 * RIG_BENCH_OUTPUTS);
  const float scale = 1.0f;
  Gfx_BuildSkinPalette(palette.data(), bound.Model(), rest.o, &scale);
  for (int k = 0; k < RIG_BENCH_OUTPUTS; ++k) {
    // Entry k: the transposed rotation with the translation in column 3.
    const float* e = &palette[12 * k];
    for (int r = 0; r < 3; ++r) {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(e[4 * r + j], r == j ? 1.0f : 0.0f, 5e-3f) << "bone " << k;
      EXPECT_NEAR(e[4 * r + 3], 0.0f, 1e-4f) << "bone " << k;
    }
    const int16_t parent = skeleton.joints[k].parent;
    EXPECT_LT(parent, k);
    // The bones' lengths are the rig's offsets.
    if (parent >= 0)
      EXPECT_NEAR(Distance(rest.o[k], rest.o[parent]),
                  std::sqrt(skeleton.joints[k].offset[0] * skeleton.joints[k].offset[0] +
                            skeleton.joints[k].offset[1] * skeleton.joints[k].offset[1] +
                            skeleton.joints[k].offset[2] * skeleton.joints[k].offset[2]),
                  1e-4)
          << "bone " << k;
  }
  std::vector<uint8_t> first, second;
  ASSERT_EQ(RigSkeletonWriter_BuildPackage(&first), 1);
  ASSERT_EQ(RigSkeletonWriter_BuildPackage(&second), 1);
  EXPECT_EQ(first, second);
}

}  // namespace bench_rig_test
