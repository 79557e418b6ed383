// The body template's legs, hips and arms with the floor body's rig data,
// read back before the output stage: the wraps of bends and twists, the
// toe tip's floor limit and drop, the sliding hip joint's range, the hip
// corrective's dead zone and quarter turn, the stretch joints' scale, the
// upper arm hint's swing and the shoulder weights' curves and gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace body_template_limbs_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_BODY_OUTPUTS];
};

constexpr double kPi = 3.14159265358979323846;

using rig_test_matrices::Identity;

KZMATRIX Turn(int axis, double degrees) {
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  KZMATRIX m = Identity();
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  m.m[i][i] = static_cast<float>(c);
  m.m[i][j] = static_cast<float>(s);
  m.m[j][i] = static_cast<float>(-s);
  m.m[j][j] = static_cast<float>(c);
  return m;
}

// Every section in the jersey's order but the output stage.
struct RUN {
  POSE pose;
  float in[425] = {};
  BONES out{};
  float part[20] = {};
  RIG_BODY_FRAME f{};

  RUN() {
    for (auto& m : pose.c) m = Identity();
    pose.c[0].m[3][1] = 100.0f;
  }
  void Go(const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE) {
    RigBody_Begin(&f, &pose.c[0].m[0][0], in, &out.o[0].m[0][0], part, RIG_BODY_OUTPUT_MAP{0}, RIG_FLOOR_JERSEY_TUNING);
    RigBody_ImportChannels(&f, k);
    RigBody_Torso(&f, k);
    for (int leg = 0; leg < 2; ++leg) RigBody_LegFrames(&f, k, leg);
    for (int leg = 0; leg < 2; ++leg) RigBody_Leg(&f, k, leg);
    for (int leg = 0; leg < 2; ++leg) RigBody_HipStretch(&f, k, leg);
    for (int leg = 0; leg < 2; ++leg) RigBody_HipCorrective(&f, k, leg);
    RigBody_Abdomen(&f, k);
    RigBody_Neck(&f, k);
    RigBody_Eyes(&f, k);
    RigBody_NeckHelper(&f, k);
    for (int arm = 0; arm < 2; ++arm) RigBody_Arm(&f, k, arm);
    RigBody_ShoulderWeights(&f, k);
    for (int arm = 0; arm < 2; ++arm) RigBody_Armpit(&f, k, arm);
    RigBody_ShoulderStretch(&f, k);
    RigBody_SideStretch(&f, k);
    for (int arm = 0; arm < 2; ++arm) RigBody_Fingers(&f, k, arm);
  }
};

double Dot3(const float* a, const float* b) { return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]; }
double Length3(const float* a) { return std::sqrt(Dot3(a, a)); }
// p (w 1) carried from m into model space, in double.
void From(const KZMATRIX& m, const KZVECTOR4& p, double out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
}

}  // namespace

TEST(BodyTemplateLimbs, BendsWrapAtTwoHundredTwistsAtOneEighty) {
  struct CASE {
    float x, at, want;
  } cases[] = {
      {200.0f, 200.0f, -160.0f}, {199.9f, 200.0f, 199.9f}, {250.0f, 200.0f, -110.0f},
      {180.0f, 180.0f, -180.0f}, {179.9f, 180.0f, 179.9f}, {-180.0f, 180.0f, -180.0f},
  };
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(RigBody_Wrap(c.x, c.at), c.want) << c.x << " " << c.at;
}

TEST(BodyTemplateLimbs, ToeTipHeldAtItsFloorOrDroppedWithALowAnkle) {
  // The toe joint (output 22 on the -x leg) aims its y axis at the tip;
  // the tip's x and z are the constant point's, its height the limit. The
  // root is raised or lowered to put the leg at a chosen height.
  RUN probe;
  probe.Go();
  double tip0[3];
  From(probe.out.o[21], RIG_FLOOR_BODY_TABLE.leg[0].toe_tip, tip0);
  double h0[3];
  From(probe.f.ankle[0], KZVECTOR4{0.0f, 15.0f, 0.0f, 1.0f}, h0);
  // At rest the tip lies about 4.6 cm below the toe point.
  ASSERT_LT(tip0[1] - h0[1], -2.0);

  struct CASE {
    double h;  // the animated toe point's height
    double want;
  } cases[] = {
      {5.0, 2.277},   // tip about 0.4 cm high with the toe high enough: lifted to 2.277
      {40.0, -1.0},   // tip well above the floor: unchanged
      {3.5, 3.5 - 1.22574},              // the toe below 3.52876: the tip drops to h - 1.22574
      {-2.0, -2.0 - 1.22574},
  };
  for (const CASE& c : cases) {
    RUN r;
    r.pose.c[0].m[3][1] = static_cast<float>(100.0 + (c.h - h0[1]));
    r.Go();
    double tip[3], h[3];
    From(r.out.o[21], RIG_FLOOR_BODY_TABLE.leg[0].toe_tip, tip);
    From(r.f.ankle[0], KZVECTOR4{0.0f, 15.0f, 0.0f, 1.0f}, h);
    double want = c.want;
    if (want == -1.0) want = std::max(tip[1], 2.277);
    // Height along the toe's y axis at the tip's x and z.
    const KZMATRIX& toe = r.out.o[22];
    const double dx = tip[0] - toe.m[3][0], dz = tip[2] - toe.m[3][2];
    const double lambda = (dx * toe.m[1][0] + dz * toe.m[1][2]) /
                          (double(toe.m[1][0]) * toe.m[1][0] + double(toe.m[1][2]) * toe.m[1][2]);
    EXPECT_NEAR(toe.m[3][1] + lambda * toe.m[1][1], want, 2e-3) << c.h << " " << h[1];
  }
}

TEST(BodyTemplateLimbs, SlidingHipJointMovesZeroToFifteen) {
  // Output 119 slides along the hip joint's y by s = (clamp(h, 20, 75) -
  // 20) 0.272727, h the knee point's height above the floor reference.
  struct CASE {
    double degrees, want;
  } cases[] = {{0.0, 0.0}, {20.0, 0.0}, {180.0, 15.0}, {-150.0, 15.0}};
  for (const CASE& c : cases) {
    RUN r;
    r.pose.c[2] = Turn(0, c.degrees);
    r.Go();
    const KZMATRIX& x = r.out.o[119];
    const float d[3] = {x.m[3][0] - r.f.hp[0].x, x.m[3][1] - r.f.hp[0].y, x.m[3][2] - r.f.hp[0].z};
    EXPECT_NEAR(Dot3(d, r.out.o[13].m[1]), c.want, 1e-4) << c.degrees;
  }
}

TEST(BodyTemplateLimbs, HipCorrectiveQuietThenAQuarterTurn) {
  // Output 121's rows are Rx(v 0.01848) D under the root: small thigh
  // swings keep 180 w3^2 under 50 (no turn); one of the large ones (w3 is
  // measured on the half swing, so past 120 degrees) lies in the key-270
  // sector past 135: a quarter turn, 85 * 0.01848 = 1.5708 rad.
  auto angle = [](const KZMATRIX& turn) {
    RUN r;
    r.pose.c[2] = turn;
    r.Go();
    // Row 1 of Rx(a) D is (0, -cos a, -sin a) in the root's frame.
    const KZMATRIX& o = r.out.o[121];
    return std::atan2(-double(o.m[1][2]), -double(o.m[1][1]));
  };
  for (int axis : {0, 2})
    for (double degrees : {-10.0, 10.0}) EXPECT_NEAR(angle(Turn(axis, degrees)), 0.0, 1e-6) << axis << degrees;
  double most = 0.0;
  for (int axis : {0, 2})
    for (double degrees : {-150.0, 150.0}) most = std::max(most, std::fabs(angle(Turn(axis, degrees))));
  EXPECT_NEAR(most, 1.5708, 1e-3);
}

TEST(BodyTemplateLimbs, StretchJointScaleIsDistanceOverRestLength) {
  // Output 110 (front -x hip joint): |row 1| = d r; with r = 1 / d it is 1.
  static RIG_BODY_CONSTANTS k = RIG_FLOOR_BODY_TABLE;
  RUN r;
  r.pose.c[2] = Turn(0, 35.0);
  r.Go(k);
  const RIG_STRETCH& j = k.leg[0].front;
  double pivot[3], target[3];
  From(r.pose.c[0], j.pivot, pivot);
  From(r.out.o[14], j.target, target);
  const double d = std::sqrt((pivot[0] - target[0]) * (pivot[0] - target[0]) +
                             (pivot[1] - target[1]) * (pivot[1] - target[1]) +
                             (pivot[2] - target[2]) * (pivot[2] - target[2]));
  EXPECT_NEAR(Length3(r.out.o[110].m[1]), d * 0.026758, 1e-4);
  EXPECT_NEAR(Length3(r.out.o[110].m[0]), 1.0, 1e-5);
  k.leg[0].front.reciprocal = static_cast<float>(1.0 / d);
  r.Go(k);
  EXPECT_NEAR(Length3(r.out.o[110].m[1]), 1.0, 1e-5);
}

TEST(BodyTemplateLimbs, UpperArmHintSwingAndShoulderRamps) {
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  struct CASE {
    const RIG_REMAP* map;
    float x, want;
  } cases[] = {
      {&k.swing, 5.0f, 0.0f},     {&k.swing, 12.858f, 0.0f}, {&k.swing, 45.0f, 89.0f},  // 32.142 * 2.768963
      {&k.swing, 90.0f, 89.0f},   {&k.lift, 0.3f, 0.0f},     {&k.lift, 0.518f, 0.0f},
      {&k.lift, 1.0f, 0.5f},      {&k.lift, 3.0f, 0.5f},     {&k.gate, 0.866025f, 1.0f},
      {&k.gate, 0.707107f, 0.0f},
  };
  for (const CASE& c : cases) EXPECT_NEAR(RigBody_Remap(*c.map, c.x), c.want, 1e-4) << c.x;
}

TEST(BodyTemplateLimbs, ShoulderWeightsCurvesAndGates) {
  // The weights stage on chosen sector weights of the +x arm: u0 drives
  // entries 19 (a hump peaking at 0.688355) and 1 (a ramp to about 1 at
  // 0.866025); u1 = 0.866025 closes the gate (entry 7 = 1), zeroing 10, 15
  // and 17; entry 17 never passes 0.5.
  struct CASE {
    float u0, u1, c0, c1, c3;
    float e19, e1, e7, e10, e15, e17;
  } cases[] = {
      {0.688355f, 0.0f, 0.6f, 0.5f, 0.3f, 1.0f, 0.0f, 0.0f, 0.6f, 0.5f, 0.3f},
      {0.866025f, 0.0f, 0.6f, 0.5f, 2.0f, 0.0f, 1.0f, 0.0f, 0.6f, 0.5f, 0.5f},
      {0.3441775f, 0.866025f, 0.6f, 0.5f, 2.0f, 0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
      {1.0f, 0.786566f, 0.8f, 0.4f, 0.9f, 0.0f, 1.0f, 0.5f, 0.4f, 0.2f, 0.45f},
  };
  for (const CASE& c : cases) {
    RUN r;
    r.Go();
    r.f.upper_weights[0][0] = c.u0, r.f.upper_weights[0][1] = c.u1;
    r.f.clavicle_weights[0][0] = c.c0, r.f.clavicle_weights[0][1] = c.c1, r.f.clavicle_weights[0][3] = c.c3;
    RigBody_ShoulderWeights(&r.f, RIG_FLOOR_BODY_TABLE);
    EXPECT_NEAR(r.part[19], c.e19, 1e-4) << c.u0;
    EXPECT_NEAR(r.part[1], c.e1, 1e-4) << c.u0;
    EXPECT_NEAR(r.part[7], c.e7, 1e-4) << c.u1;
    EXPECT_NEAR(r.part[10], c.e10, 1e-4) << c.u1;
    EXPECT_NEAR(r.part[15], c.e15, 1e-4) << c.u1;
    EXPECT_NEAR(r.part[17], c.e17, 1e-4) << c.c3;
    EXPECT_LE(r.part[18], 0.5f);
    EXPECT_GE(r.part[3], 0.0f);
    EXPECT_LE(r.part[3], 0.5f + 1e-6f);
  }
}

}  // namespace body_template_limbs_test
