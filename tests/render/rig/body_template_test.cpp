// The body template's framework sections on small poses (the rest pose and
// single-joint turns) with the floor body's rig data: the torso's bearing
// limits and height gate, the look-at blend, the neck's bearing limits and
// slide, the eyes' stops and the lids' shares, the neck helper's depth, the
// degenerate upright torso, and which outputs the output stage pre-rotates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace body_template_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_BODY_OUTPUTS];
};
struct INPUTS {
  float v[425];
};

constexpr double kPi = 3.14159265358979323846;

using rig_test_matrices::Identity;

// A turn of `degrees` about axis 0 (x), 1 (y) or 2 (z), row-vector form.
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

// Every channel the identity but the root, which stands at the pelvis's
// height, 100 cm above the floor.
POSE RestPose() {
  POSE p;
  for (auto& m : p.c) m = Identity();
  p.c[0].m[3][1] = 100.0f;
  return p;
}

INPUTS Look(float x, float y, float z, float eyes, float neck, float torso) {
  INPUTS in{};
  in.v[12] = x, in.v[13] = y, in.v[14] = z;
  in.v[368] = eyes, in.v[369] = neck, in.v[370] = torso;
  return in;
}

// Double-precision rigid algebra for reading angles back.
struct D3 {
  double m[4][3];
};
D3 ToD(const KZMATRIX& a) {
  D3 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][j];
  return r;
}
D3 Mul(const D3& a, const D3& b) {
  D3 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = i == 3 ? b.m[3][j] : 0.0;
      for (int k = 0; k < 3; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}
D3 Inv(const D3& a) {
  D3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  for (int j = 0; j < 3; ++j) {
    double s = 0.0;
    for (int k = 0; k < 3; ++k) s -= a.m[3][k] * r.m[k][j];
    r.m[3][j] = s;
  }
  return r;
}
// The rotation a relative to b (a = R b): R = a inv(b).
D3 Relative(const KZMATRIX& a, const KZMATRIX& b) { return Mul(ToD(a), Inv(ToD(b))); }
double YDegrees(const D3& r) { return std::asin(-r.m[0][2]) * 180.0 / kPi; }
double XDegrees(const D3& r) { return std::atan2(r.m[1][2], r.m[2][2]) * 180.0 / kPi; }

// Runs the framework's sections (import, torso, neck, eyes, neck helper).
struct RUN {
  POSE pose = RestPose();
  INPUTS in{};
  BONES out{};
  RIG_BODY_FRAME f{};
  float part[20] = {};

  void Go() {
    const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
    RigBody_Begin(&f, &pose.c[0].m[0][0], in.v, &out.o[0].m[0][0], part, RIG_BODY_OUTPUT_MAP{0}, RIG_FLOOR_JERSEY_TUNING);
    RigBody_ImportChannels(&f, k);
    RigBody_Torso(&f, k);
    RigBody_Neck(&f, k);
    RigBody_Eyes(&f, k);
    RigBody_NeckHelper(&f, k);
  }
};

// The root lowered so that the torso frame's height is 0.2 above the floor:
// its height term (m11 - y, about 0.8) opens the turn fully (g = 0.4).
RUN LowTorso() {
  RUN r;
  r.pose.c[0].m[3][1] = -24.48f;
  return r;
}

}  // namespace

TEST(BodyTemplateTorso, TurnFollowsBearingWithinHeightGate) {
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  // hi = 75.00001 g with g = clamp(term, 0.3, 0.7) - 0.3.
  struct CASE {
    float yaw, term, turn;
  } cases[] = {
      {-85.01f, 0.8f, -30.000004f}, {-180.0f, 0.7f, -30.000004f}, {85.01f, 0.8f, 30.000004f},
      {120.0f, 0.5f, 15.000002f},   {0.0f, 0.7f, 0.0f},           {42.5f, 0.7f, 15.000002f},
      {60.0f, 0.3f, 0.0f},          {-90.0f, 0.1f, 0.0f},         {90.0f, -4.0f, 0.0f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(RigBody_TorsoTurn(k, c.yaw, c.term), c.turn, 2e-5f) << c.yaw << " " << c.term;
}

TEST(BodyTemplateTorso, BearingBeyondLimitGivesExactlyLoOrHi) {
  // Targets far to each side at the torso's depth: |bearing| near 90.
  // A16(30.000004) = 5461 units = 29.99817 degrees.
  for (float side : {1.0f, -1.0f}) {
    RUN r = LowTorso();
    r.in = Look(1000.0f * side, 0.0f, 0.874f, 0.0f, 0.0f, 1.0f);
    r.Go();
    const double turn = YDegrees(Relative(r.out.o[25], r.f.wt));
    EXPECT_NEAR(std::fabs(turn), 29.99817, 1e-3) << side;
  }
  // A target at a 30-degree bearing: about (30 + 85) / 170 of the span,
  // -30 + 0.6765 * 60 = 10.59 degrees.
  RUN r = LowTorso();
  r.in = Look(50.0f, 0.0f, 0.874f + 86.60254f, 0.0f, 0.0f, 1.0f);
  r.Go();
  EXPECT_NEAR(std::fabs(YDegrees(Relative(r.out.o[25], r.f.wt))), 10.59, 0.02);
}

TEST(BodyTemplateTorso, NoTurnAtOrBelowHeightGate) {
  // The rest pose: the torso frame 124.68 high, m11 - y far below 0.3.
  RUN r;
  r.in = Look(1000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  r.Go();
  const D3 rel = Relative(r.out.o[25], r.f.wt);
  EXPECT_NEAR(YDegrees(rel), 0.0, 1e-6);
  EXPECT_NEAR(rel.m[0][0], 1.0, 1e-6);
}

TEST(BodyTemplateTorso, WeightBlendsDefaultAndTarget) {
  // The default look point D (from the torso frame) and an aim point A at a
  // side bearing. Weight 0 aims at D whatever the target; weight 1.5 with
  // target (A + 0.5 D) / 1.5 aims at A, as weight 1 with target A does.
  RUN probe = LowTorso();
  probe.Go();
  const D3 wt = ToD(probe.f.wt);
  const double local_d[3] = {0.0, 32.04026, 173.8719};
  double d[3];
  for (int j = 0; j < 3; ++j)
    d[j] = local_d[0] * wt.m[0][j] + local_d[1] * wt.m[1][j] + local_d[2] * wt.m[2][j] + wt.m[3][j];
  const float a[3] = {70.0f, 10.0f, 60.0f};

  auto turn = [](float w, float x, float y, float z) {
    RUN r = LowTorso();
    r.in = Look(x, y, z, 0.0f, 0.0f, w);
    r.Go();
    return YDegrees(Relative(r.out.o[25], r.f.wt));
  };
  const double at_d = turn(1.0f, float(d[0]), float(d[1]), float(d[2]));
  EXPECT_NEAR(turn(0.0f, 900.0f, 5.0f, -40.0f), at_d, 1e-4);
  EXPECT_NEAR(turn(0.0f, -300.0f, 0.0f, 10.0f), at_d, 1e-4);
  const double at_a = turn(1.0f, a[0], a[1], a[2]);
  EXPECT_GT(std::fabs(at_a - at_d), 1.0);
  EXPECT_NEAR(turn(1.5f, float((a[0] + 0.5 * d[0]) / 1.5), float((a[1] + 0.5 * d[1]) / 1.5),
                   float((a[2] + 0.5 * d[2]) / 1.5)),
              at_a, 0.01);
}

TEST(BodyTemplateNeck, BearingStopsAtItsTwoLimits) {
  // b_y = (clamp(yaw, -85, 85) + 85) 0.010267 - 0.872665: -0.872665 and
  // 0.872725 rad, which the 16-bit turn stores as -9102 and 9103 units.
  std::vector<long> units;
  for (float side : {1.0f, -1.0f}) {
    RUN r;
    r.in = Look(5000.0f * side, 70.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    r.Go();
    // Rows of output 26 are Rx(b_x) Ry(b_y) W_n.
    const double by = std::asin(-Relative(r.out.o[26], r.f.wn).m[0][2]);
    units.push_back(std::lround(by * 65536.0 / (2.0 * kPi)));
  }
  std::sort(units.begin(), units.end());
  EXPECT_EQ(units[0], -9102);
  EXPECT_EQ(units[1], 9103);
}

TEST(BodyTemplateNeck, SlideStopsAtSevenCentimetres) {
  // Straight above and below the neck, elevation beyond -85 and 85 (the
  // template's elevation is positive downwards, towards the neck's z): the
  // slide along the neck's z axis is -7 and +7 cm.
  std::vector<double> slides;
  for (float height : {5000.0f, -5000.0f}) {
    RUN r;
    r.Go();
    const D3 wn = ToD(r.f.wn);
    r.in = Look(float(wn.m[3][0]), float(wn.m[3][1]) + height, float(wn.m[3][2]), 0.0f, 1.0f, 0.0f);
    r.Go();
    const D3 w26 = ToD(r.out.o[26]), n = ToD(r.f.wn);
    double s = 0.0;
    for (int j = 0; j < 3; ++j) s += (w26.m[3][j] - n.m[3][j]) * n.m[2][j];
    slides.push_back(s);
  }
  EXPECT_NEAR(slides[0], -7.0, 1e-4);
  EXPECT_NEAR(slides[1], 7.0, 1e-4);
}

TEST(BodyTemplateEyes, StopsAndLidShares) {
  // Eye angles read back from output 27 (rows Euler(p, y, 0) B_27 W_26);
  // lids from 29 (first, l1 = 0.9 p down, 0.3 p up: contact gains 0) and 31
  // (second, l2 = 0.2 p down, 0.9 p up).
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  auto local = [](const KZMATRIX& w, const KZMATRIX& w26, const KZMATRIX& bind) {
    return Mul(Relative(w, w26), Inv(ToD(bind)));
  };
  struct CASE {
    float x, y, z;  // target relative to the neck
    double pitch, yaw, first, second;
  } cases[] = {
      {0.0f, 5000.0f, 10.0f, -10.0, 0.0, -9.0, -2.0},
      {0.0f, -5000.0f, 10.0f, 25.0, 0.0, 7.5, 22.5},
      {5000.0f, 0.0f, 10.0f, 0.0, 22.0, 0.0, 0.0},
      {-5000.0f, 0.0f, 10.0f, 0.0, -22.0, 0.0, 0.0},
  };
  for (const CASE& c : cases) {
    RUN r;
    r.Go();
    const D3 w26 = ToD(r.out.o[26]);
    r.in = Look(float(w26.m[3][0]) + c.x, float(w26.m[3][1]) + c.y, float(w26.m[3][2]) + c.z, 1.0f, 0.0f, 0.0f);
    r.Go();
    const D3 eye = local(r.out.o[27], r.out.o[26], k.eye_bind[0]);
    const double pitch = XDegrees(eye), yaw = YDegrees(eye);
    // Elevation is positive downwards; the bearing's sign follows the side.
    EXPECT_NEAR(pitch, c.pitch, 0.01) << c.y;
    EXPECT_NEAR(std::fabs(yaw), std::fabs(c.yaw), 0.01) << c.x;
    if (c.pitch != 0.0) {
      EXPECT_NEAR(XDegrees(local(r.out.o[29], r.out.o[26], k.lid_bind[0])), c.first, 0.01);
      EXPECT_NEAR(XDegrees(local(r.out.o[30], r.out.o[26], k.lid_bind[1])), c.first, 0.01);
      EXPECT_NEAR(XDegrees(local(r.out.o[31], r.out.o[26], k.lid_bind[2])), c.second, 0.01);
      EXPECT_NEAR(XDegrees(local(r.out.o[32], r.out.o[26], k.lid_bind[3])), c.second, 0.01);
    }
  }
}

TEST(BodyTemplateNeckHelper, DepthNeverPositiveAndFiveAtTheYawLimit) {
  // The neck channel turned about y or x: z = 5 min(b, -|a|, -|c|) read back
  // as the helper's offset along its own z from the midpoint M of Q1, Q2.
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  auto depth = [&](int axis, double degrees) {
    RUN r;
    r.pose.c[15] = Turn(axis, degrees);
    r.Go();
    const D3 w25 = ToD(r.out.o[25]), w26 = ToD(r.out.o[26]), h = ToD(r.out.o[105]);
    double mid[3], z = 0.0;
    for (int j = 0; j < 3; ++j) {
      const double q1 = k.helper_q[0].y * w25.m[1][j] + k.helper_q[0].z * w25.m[2][j] + w25.m[3][j];
      const double q2 = k.helper_q[1].y * w26.m[1][j] + k.helper_q[1].z * w26.m[2][j] + w26.m[3][j];
      mid[j] = (q1 + q2) / 2.0;
    }
    for (int j = 0; j < 3; ++j) z += (h.m[3][j] - mid[j]) * h.m[2][j];
    return z;
  };
  double lowest_y = 0.0;
  for (double degrees : {-100.0, -60.0, -20.0, 0.0, 20.0, 60.0, 100.0}) {
    for (int axis : {0, 1}) EXPECT_LE(depth(axis, degrees), 1e-5) << axis << " " << degrees;
  }
  for (double degrees : {-100.0, 100.0}) lowest_y = std::min(lowest_y, depth(1, degrees));
  EXPECT_NEAR(lowest_y, -5.0, 1e-3);
}

TEST(BodyTemplateFramework, UprightTorsoStillWritesFiniteOutputs) {
  // Channel 9 = its S makes the torso's import the identity: its y axis is
  // exactly vertical and the ground frame's x and z rows are zero.
  RUN r;
  r.pose.c[9] = RIG_FLOOR_BODY_TABLE.s[9];
  r.pose.c[9].m[3][3] = 1.0f;
  for (float y : {0.0f, -24.68f}) {
    r.pose.c[0].m[3][1] = y;
    r.in = Look(30.0f, 150.0f, 80.0f, 1.0f, 1.0f, 1.0f);
    std::memset(&r.out, 0xFF, sizeof r.out);  // NaN everywhere
    r.Go();
    RigBody_OutputStage(&r.f, RIG_FLOOR_BODY_TABLE);
    for (int j : {0, 25, 26, 27, 28, 29, 30, 31, 32, 105})
      for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(r.out.o[j].m[i / 4][i % 4])) << j << " " << i;
  }
}

TEST(BodyTemplateOutputStage, PreRotatesAllButTheSixAndFormsTheTwoProducts) {
  // Every output a distinct turn at a distinct position, then the stage.
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  RUN r;
  r.Go();
  BONES before;
  for (int j = 0; j < RIG_BODY_OUTPUTS; ++j) {
    before.o[j] = Turn(j % 3, 3.0 * j);
    before.o[j].m[3][0] = float(j), before.o[j].m[3][1] = 2.0f * j, before.o[j].m[3][2] = -1.0f;
  }
  r.out = before;
  RigBody_OutputStage(&r.f, k);
  for (int j = 0; j < RIG_BODY_OUTPUTS; ++j) {
    const bool kept = j == 0 || j == 26 || j == 34 || j == 36 || j == 49 || j == 77;
    if (kept) {
      EXPECT_EQ(std::memcmp(&r.out.o[j], &before.o[j], sizeof(KZMATRIX)), 0) << j;
      continue;
    }
    // B rows times the output's rotation; 118 and 119 also carry B's
    // translation through it.
    const D3 want = Mul(ToD(k.bind[j]), ToD(before.o[j]));
    const bool full = j == 118 || j == 119;
    for (int i = 0; i < 4; ++i)
      for (int c = 0; c < 3; ++c) {
        const double w = i < 3 || full ? want.m[i][c] : before.o[j].m[3][c];
        EXPECT_NEAR(r.out.o[j].m[i][c], w, 1e-5) << j << " " << i << " " << c;
      }
  }
  // The hip correctives share the half turn.
  EXPECT_FLOAT_EQ(k.bind[120].m[0][0], -1.0f);
  EXPECT_FLOAT_EQ(k.bind[121].m[1][1], -1.0f);
  EXPECT_FLOAT_EQ(k.bind[121].m[2][2], 1.0f);
}

}  // namespace body_template_test
