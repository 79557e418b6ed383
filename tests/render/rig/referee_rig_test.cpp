// The referee's program: its own rules at their edges (knee pole, quarter
// twists, the floor-capped toe, the neck-driven pivots, the arm raise, the
// shoulder corrective at rest), output 36 riding output 35's stretch, the
// outputs it leaves without a bind, and a run that writes outputs 0-117
// and nothing else, the same on every run, blind to the channels it does
// not read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "gameplay/anim/services/small_math.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/referee_rig.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace referee_rig_test {

namespace {

constexpr int kChannels = 53;
constexpr int kRoom = RIG_REFEREE_OUTPUTS + 2;  // two entries past the last output
constexpr double kPi = 3.14159265358979323846;

struct alignas(16) POSE {
  KZMATRIX c[kChannels];
};
struct alignas(16) BONES {
  KZMATRIX o[kRoom];
};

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

// A * B over the 3x3 parts in double, row 3 (0, 0, 0, 1).
KZMATRIX Rotation3(const KZMATRIX& a, const KZMATRIX& b) {
  KZMATRIX r = Identity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0.0;
      for (int n = 0; n < 3; ++n) v += double(a.m[i][n]) * b.m[n][j];
      r.m[i][j] = static_cast<float>(v);
    }
  return r;
}
KZMATRIX Transposed(const KZMATRIX& a) {
  KZMATRIX r = Identity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  return r;
}

// The referee standing at rest 100 cm up.
POSE RestPose() {
  POSE p;
  for (auto& m : p.c) m = Identity();
  p.c[0].m[3][1] = 100.0f;
  return p;
}

// Every channel turned a little, as an animated frame would.
POSE RandomPose(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> d(-25.0, 25.0);
  POSE p = RestPose();
  for (int c = 1; c < kChannels; ++c) p.c[c] = Rotation3(Rotation3(Turn(0, d(random)), Turn(1, d(random))), Turn(2, d(random)));
  p.c[0] = Rotation3(Turn(1, d(random)), Identity());
  p.c[0].m[3][0] = 12.0f, p.c[0].m[3][1] = 98.0f, p.c[0].m[3][2] = -30.0f;
  return p;
}

BONES RunProgram(const POSE& pose) {
  BONES b;
  std::memset(&b, 0x7F, sizeof b);
  Rig_EnterReferee(&pose.c[0].m[0][0], nullptr, nullptr, &b.o[0].m[0][0], nullptr, nullptr);
  return b;
}
// The outputs as built, before the output stage.
BONES Pose(const POSE& pose) {
  BONES b;
  std::memset(&b, 0x7F, sizeof b);
  RigReferee_Pose(&pose.c[0].m[0][0], &b.o[0].m[0][0]);
  return b;
}

KZVECTOR4 Origin(const KZMATRIX& m) { return KZVECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f}; }
// A model-space point in a frame's coordinates.
KZVECTOR4 In(const KZMATRIX& frame, const KZVECTOR4& p) {
  alignas(16) KZMATRIX inverse, m = frame;
  alignas(16) KZVECTOR4 in = p, out;
  Util_InvertRigidMatrix(&inverse, &m);
  Util_TransformPoint(&inverse, &in, &out);
  return out;
}
KZVECTOR4 From(const KZMATRIX& frame, const KZVECTOR4& p) {
  alignas(16) KZMATRIX m = frame;
  alignas(16) KZVECTOR4 in{p.x, p.y, p.z, 1.0f}, out;
  Util_TransformPoint(&m, &in, &out);
  return out;
}
double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
// The angle in degrees between a frame's y axis and the direction from
// its origin to p.
double AimError(const KZMATRIX& m, const KZVECTOR4& p) {
  const double dx = p.x - m.m[3][0], dy = p.y - m.m[3][1], dz = p.z - m.m[3][2];
  const double dot = (dx * m.m[1][0] + dy * m.m[1][1] + dz * m.m[1][2]) /
                     (Length(dx, dy, dz) * Length(m.m[1][0], m.m[1][1], m.m[1][2]));
  return std::acos(std::fmin(1.0, dot)) * 180.0 / kPi;
}
// The rotation of `child` in `parent`'s frame.
KZMATRIX Relative(const KZMATRIX& child, const KZMATRIX& parent) {
  alignas(16) KZMATRIX inverse, p = parent, c = child, r;
  Util_InvertRigidMatrix(&inverse, &p);
  Util_MultiplyAffine(&r, &c, &inverse);
  return r;
}

// The neck channel's translation that gives the neck's import the
// translation n (the import turns t + offset by channel 9's S).
void SetNeck(POSE* p, double nx, double nz) {
  const KZMATRIX& s9 = RIG_FLOOR_BODY_TABLE.s[9];
  const KZVECTOR4& o = RIG_FLOOR_BODY_TABLE.offset[15];
  const double n[3] = {nx, 30.0, nz};
  double t[3];
  for (int j = 0; j < 3; ++j) t[j] = n[0] * s9.m[j][0] + n[1] * s9.m[j][1] + n[2] * s9.m[j][2];
  p->c[15].m[3][0] = static_cast<float>(t[0] - o.x);
  p->c[15].m[3][1] = static_cast<float>(t[1] - o.y);
  p->c[15].m[3][2] = static_cast<float>(t[2] - o.z);
}

}  // namespace

TEST(RefereeRig, KneeAngleIsZeroAtThePole) {
  struct CASE {
    float m02;
    double degrees;  // the turn about x when off the pole
    float want;
  } cases[] = {{1.0f, 0.0, 0.0f}, {-1.0f, 0.0, 0.0f}, {1.5f, 0.0, 0.0f}, {0.0f, 30.0, 30.0f}, {0.0f, -140.0, -140.0f}};
  for (const CASE& c : cases) {
    KZMATRIX m = Turn(0, c.degrees);
    if (c.m02 != 0.0f) {
      m = Identity();
      m.m[0][2] = c.m02;
      m.m[1][2] = 0.5f;  // atan2 would read 26.6 or more here
      m.m[2][2] = 1.0f;
    }
    EXPECT_NEAR(RigReferee_KneeAngle(m), c.want, 1e-3f) << c.m02 << " " << c.degrees;
  }
}

TEST(RefereeRig, TwistSegmentsTurnByAQuarterInWholeUnits) {
  struct UNITS {
    float degrees;
    int32_t want;
  } units[] = {{22.5f, 4096}, {-22.5f, -4096}, {1.0033f, 183}, {-1.0033f, -183}, {0.0027f, 0}, {-0.0027f, 0}};
  for (const UNITS& u : units) EXPECT_EQ(RigReferee_Angle16(u.degrees), u.want) << u.degrees;

  // Channels turned far about their bone's y (in the channel's import
  // frame): each twist is an asin angle, so a segment never turns more than
  // 22.5 degrees, and all four of a chain turn alike.
  struct CHAIN {
    int channel;
    int first;  // the chain's root output; its four segments follow
  } chains[] = {{2, 12}, {6, 1}, {12, 80}, {18, 52}, {14, 85}, {20, 57}};
  const double twists[] = {-170.0, -100.0, -60.0, 60.0, 100.0, 170.0};
  double largest = 0.0;
  for (const CHAIN& ch : chains) {
    for (double twist : twists) {
      POSE pose = RestPose();
      const KZMATRIX& s = RIG_FLOOR_BODY_TABLE.s[ch.channel == 14 ? 13 : ch.channel == 20 ? 19 : ch.channel];
      pose.c[ch.channel] = Rotation3(Rotation3(s, Turn(1, twist)), Transposed(s));
      const BONES b = Pose(pose);
      const KZMATRIX first = Relative(b.o[ch.first + 2], b.o[ch.first + 1]);
      for (int i = 1; i <= 4; ++i) {
        const KZMATRIX local = Relative(b.o[ch.first + i], b.o[ch.first + i - 1]);
        for (int r = 0; r < 3; ++r)
          for (int col = 0; col < 3; ++col) EXPECT_NEAR(local.m[r][col], first.m[r][col], 2e-5f);
      }
      // A turn about y: an integral count of 16-bit units within +-4096.
      const double degrees = std::atan2(-first.m[0][2], first.m[0][0]) * 180.0 / kPi;
      const double count = degrees * 65536.0 / 360.0;
      EXPECT_LE(std::fabs(count), 4096.0 + 0.05) << ch.channel << " " << twist;
      EXPECT_NEAR(count, std::round(count), 0.05) << ch.channel << " " << twist;
      EXPECT_NEAR(first.m[1][1], 1.0f, 2e-5f);
      largest = std::fmax(largest, std::fabs(degrees));
    }
  }
  EXPECT_GT(largest, 15.0) << "the fixtures reach far twists";
}

TEST(RefereeRig, ToeAimsAtTheAnimatedToeUpToTheTestHeight) {
  // A foot frame whose y axis lies along x: the toe point (0, 7.5, 0) is
  // 7.5 along x at exactly the frame's height.
  struct CASE {
    int leg;
    float height;
    bool animated;
    float target_height;
  };
  const RIG_REFEREE_LEG& a = RIG_REFEREE_TABLE.leg[0];
  const RIG_REFEREE_LEG& b = RIG_REFEREE_TABLE.leg[1];
  const float inf = std::numeric_limits<float>::infinity();
  const CASE cases[] = {
      {0, a.toe_height, true, a.toe_height - a.foot_cap + a.toe_height},
      {0, std::nextafter(a.toe_height, inf), false, std::nextafter(a.toe_height, inf) - a.foot_cap + a.toe_height},
      {1, b.toe_height, true, b.toe_height - b.foot_cap + b.toe_height},
      {1, std::nextafter(b.toe_height, inf), false, std::nextafter(b.toe_height, inf) - b.foot_cap + b.toe_height},
      {0, 0.0f, true, a.toe_height - a.foot_cap},
      {1, b.foot_cap - 1.0f, false, b.toe_height - 1.0f},  // below the cap the target drops with the foot
      {0, 40.0f, false, a.toe_height},                      // above it the target holds at Y0
      {1, b.foot_cap, false, b.toe_height},
  };
  for (const CASE& c : cases) {
    const RIG_REFEREE_LEG& leg = RIG_REFEREE_TABLE.leg[c.leg];
    KZMATRIX foot{};
    foot.m[0][1] = -1.0f, foot.m[1][0] = 1.0f, foot.m[2][2] = 1.0f;
    foot.m[3][0] = -4.0f, foot.m[3][1] = c.height, foot.m[3][2] = 6.0f, foot.m[3][3] = 1.0f;
    KZVECTOR4 toe, heel;
    RigReferee_ToeTargets(leg, foot, &toe, &heel);
    SCOPED_TRACE(testing::Message() << "leg " << c.leg << " height " << c.height);
    EXPECT_EQ(toe.x, c.animated ? 3.5f : leg.fallback_x);
    EXPECT_EQ(toe.z, c.animated ? 6.0f : leg.fallback_z);
    EXPECT_NEAR(toe.y, c.target_height, 2e-6f);
    EXPECT_EQ(heel.y, c.height);
    EXPECT_EQ(heel.x, -4.0f + leg.heel.y);
  }
  EXPECT_EQ(RIG_REFEREE_TABLE.leg[0].toe_height, 2.298151f);

  // A referee lifted far off the floor: both toes aim at their fallback
  // points at height Y0.
  POSE pose = RestPose();
  pose.c[0].m[3][1] = 400.0f;
  const BONES bones = Pose(pose);
  for (int leg = 0; leg < 2; ++leg) {
    const RIG_REFEREE_LEG& g = RIG_REFEREE_TABLE.leg[leg];
    const KZVECTOR4 target{g.fallback_x, g.toe_height, g.fallback_z, 1.0f};
    EXPECT_LT(AimError(bones.o[g.root_out + 9], target), 1e-3) << leg;
  }
}

TEST(RefereeRig, NeckPivotsFollowTheNeckWithinTheirClamps) {
  struct CASE {
    double nx, nz;
    struct {
      float x, y, z;
    } want[5];  // N_29, N_43, N_44, N_47, N_48 in the torso
  } cases[] = {
      {0.0, 0.0, {{0.0f, 29.575f, -4.286f}, {-0.251f + 2.0f, 28.733f + 0.1075f, -7.329f + 2.572f},
                  {-3.749f + 2.0f, 28.733f + 0.1075f, -7.329f + 2.572f}, {-8.221f + 3.0f, 27.61f + 0.1075f, -5.801f + 1.929f},
                  {2.221f + 3.0f, 27.61f + 0.1075f, -5.801f + 1.929f}}},
      {-30.0, -30.0, {{-3.0f, 28.765f, -5.572f}, {-0.251f, 28.733f, -7.329f}, {-3.749f, 28.733f, -7.329f},
                      {-8.221f, 27.61f, -5.801f}, {2.221f, 27.61f, -5.801f}}},
      {30.0, 30.0, {{3.0f, 32.765f, -1.572f}, {3.749f, 30.733f, 0.671f}, {0.251f, 30.733f, 0.671f},
                    {-2.221f, 29.61f, 0.199f}, {8.221f, 29.61f, 0.199f}}},
  };
  const int outputs[5] = {29, 43, 44, 47, 48};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.nx << " " << c.nz);
    POSE pose = RestPose();
    SetNeck(&pose, c.nx, c.nz);
    const BONES b = Pose(pose);
    for (int i = 0; i < 5; ++i) {
      const KZVECTOR4 p = In(b.o[23], Origin(b.o[outputs[i]]));
      EXPECT_NEAR(p.x, c.want[i].x, 1e-4f) << outputs[i];
      EXPECT_NEAR(p.y, c.want[i].y, 1e-4f) << outputs[i];
      EXPECT_NEAR(p.z, c.want[i].z, 1e-4f) << outputs[i];
    }
  }
  // Beyond the ends nothing moves, and n.y drives nothing.
  KZVECTOR4 end[5], beyond[5], raised[5];
  RigReferee_NeckPivots(KZVECTOR4{7.0f, 0.0f, 13.57f, 1.0f}, end);
  RigReferee_NeckPivots(KZVECTOR4{90.0f, 0.0f, 90.0f, 1.0f}, beyond);
  RigReferee_NeckPivots(KZVECTOR4{7.0f, 55.0f, 13.57f, 1.0f}, raised);
  EXPECT_EQ(std::memcmp(end, beyond, sizeof end), 0);
  EXPECT_EQ(std::memcmp(end, raised, sizeof end), 0);
}

TEST(RefereeRig, ArmRaiseAndShoulderCorrectiveAtTheirStops) {
  struct RAISE {
    float height, sign, want;
  } raises[] = {{0.0f, 1.0f, 0.0f},   {12.858f, 1.0f, 0.0f},  {12.858f, -1.0f, 0.0f}, {41.429f, 1.0f, 44.5f},
                {70.0f, 1.0f, 89.0f}, {70.0f, -1.0f, -89.0f}, {150.0f, 1.0f, 89.0f}};
  for (const RAISE& r : raises) EXPECT_NEAR(RigReferee_ArmRaise(r.height, r.sign), r.want, 1e-4f) << r.height;
  EXPECT_EQ(RigReferee_ArmRaise(150.0f, -1.0f), RigReferee_ArmRaise(70.0f, -1.0f));

  // Zero weights with a low elbow: Q = (+-1.29907, 0, 0) and V an x turn
  // of -2.365 degrees.
  struct CORRECTIVE {
    int arm;
    float w0, w2, depth, height;
    struct {
      float x, y, z;
    } want;
  } correctives[] = {
      {0, 0.0f, 0.0f, 0.0f, 20.0f, {1.29907f, 0.0f, 0.0f}},   {1, 0.0f, 0.0f, 0.0f, -40.0f, {-1.29907f, 0.0f, 0.0f}},
      {0, 1.0f, 0.0f, 1.0f, 0.0f, {1.29907f, 5.5f, -3.219f}},  {1, 0.0f, 3.0f, 0.5f, 31.0f, {-1.29907f, -1.0f, -2.0f}},
      {0, 0.0f, 0.0f, 1.0f, 25.5f, {1.29907f, 0.0f, -1.609504f}},
  };
  for (const CORRECTIVE& c : correctives) {
    const KZVECTOR4 q = RigReferee_CorrectivePoint(RIG_REFEREE_TABLE.arm[c.arm], c.w0, c.w2, c.depth, c.height);
    EXPECT_NEAR(q.x, c.want.x, 1e-6f);
    EXPECT_NEAR(q.y, c.want.y, 1e-6f);
    EXPECT_NEAR(q.z, c.want.z, 1e-5f) << c.arm << " " << c.height;
  }
  EXPECT_EQ(RigReferee_CorrectiveTilt(0.0f), -2.365f);
  EXPECT_EQ(RigReferee_CorrectiveTilt(-1.0f), -2.365f);

  // At rest the clavicles are at their sector frames (weights 0) and the
  // elbows hang low: each corrective aims at its Q on the corrective frame.
  const BONES b = Pose(RestPose());
  KZMATRIX frame = RIG_FLOOR_BODY_TABLE.s[9];  // the 2.365-degree tilt
  frame.m[3][0] = 0.000166f, frame.m[3][1] = 23.998f, frame.m[3][2] = -5.3249f;
  for (int arm = 0; arm < 2; ++arm) {
    const RIG_REFEREE_ARM& a = RIG_REFEREE_TABLE.arm[arm];
    const KZVECTOR4 q = From(b.o[23], From(frame, KZVECTOR4{a.corrective_x, 0.0f, 0.0f, 1.0f}));
    EXPECT_LT(AimError(b.o[a.corrective_out], q), 1e-3) << arm;
  }
}

TEST(RefereeRig, Output36RidesOutput35sStretch) {
  POSE raised = RestPose();
  raised.c[18] = Turn(2, 50.0);
  double stretches[2];
  int n = 0;
  for (const POSE& pose : {RestPose(), raised}) {
    const BONES b = Pose(pose);
    const KZMATRIX& o35 = b.o[35];
    const KZMATRIX& o36 = b.o[36];
    const double stretch = Length(o35.m[1][0], o35.m[1][1], o35.m[1][2]);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(o36.m[3][i] - o35.m[3][i], 25.8228 * o35.m[1][i], 2e-4) << i;
    stretches[n++] = stretch;
  }
  EXPECT_GT(std::fabs(stretches[0] - stretches[1]), 0.01) << "the raised arm changes the stretch";
}

TEST(RefereeRig, OutputsWithoutABindKeepTheirFrames) {
  const POSE pose = RandomPose(108);
  const BONES built = Pose(pose);
  const BONES out = RunProgram(pose);
  EXPECT_EQ(std::memcmp(&out.o[0], &pose.c[0], 64), 0) << "output 0 is channel 0";
  for (int k = 0; k < RIG_REFEREE_OUTPUTS; ++k) {
    const bool kept = k == 0 || (k >= 24 && k <= 27) || k == 51 || k == 79;
    EXPECT_EQ(RigReferee_Bind(k) == nullptr, kept) << k;
    EXPECT_EQ(std::memcmp(&out.o[k].m[3], &built.o[k].m[3], 16), 0) << k << ": translations stay";
    if (kept) {
      EXPECT_EQ(std::memcmp(&out.o[k], &built.o[k], 64), 0) << k;
    } else {
      const KZMATRIX want = Rotation3(*RigReferee_Bind(k), built.o[k]);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(out.o[k].m[r][c], want.m[r][c], 1e-5f) << k;
      EXPECT_NE(std::memcmp(&out.o[k], &built.o[k], 48), 0) << k;
    }
  }
  EXPECT_EQ(RigReferee_Bind(23), &RIG_FLOOR_BODY_TABLE.s[9]);
  EXPECT_EQ(RigReferee_Bind(3), &RIG_FLOOR_BODY_TABLE.s[6]);
  EXPECT_EQ(RigReferee_Bind(60), &RIG_FLOOR_BODY_TABLE.s[19]);
  EXPECT_EQ(RigReferee_Bind(91), &RIG_REFEREE_TABLE.finger_s[0]);
}

TEST(RefereeRig, WritesOutputsZeroTo117OnlyTheSameOnEveryRun) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const POSE pose = RandomPose(seed);
    BONES b;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto& m : b.o)
      for (auto& row : m.m)
        for (float& x : row) x = nan;
    Rig_EvaluateReferee(&pose.c[0].m[0][0], nullptr, &b.o[0].m[0][0], nullptr, nullptr);
    for (int k = 0; k < RIG_REFEREE_OUTPUTS; ++k)
      for (int i = 0; i < 16; ++i) ASSERT_TRUE(std::isfinite((&b.o[k].m[0][0])[i])) << seed << " output " << k;
    for (int k = RIG_REFEREE_OUTPUTS; k < kRoom; ++k)
      for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isnan((&b.o[k].m[0][0])[i])) << "entry " << k;
    const BONES again = RunProgram(pose);
    EXPECT_EQ(std::memcmp(&again, &b, 64 * RIG_REFEREE_OUTPUTS), 0) << seed;
  }
}

TEST(RefereeRig, UnreadChannelsChangeNothing) {
  const POSE pose = RandomPose(7);
  const BONES want = RunProgram(pose);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> d(-50.0f, 50.0f);
  POSE changed = pose;
  for (int c : {1, 5, 11, 17, 21, 22})
    for (auto& row : changed.c[c].m)
      for (float& x : row) x = d(random);
  const BONES got = RunProgram(changed);
  EXPECT_EQ(std::memcmp(&got, &want, 64 * RIG_REFEREE_OUTPUTS), 0);
}

}  // namespace referee_rig_test
