// The secondary program: its limb-bend weights at their shapes' stops, the
// value entries it leaves alone, its joints against the shorts program (the
// same template on the same gain) apart from the fingers, and the fingers
// hanging rigidly from the hands when their channels are at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_secondary_rig.h"
#include "render/rig/programs/floor_shorts_rig.h"
#include "render/rig/rig_program.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace floor_secondary_rig_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_BODY_OUTPUTS];
};
struct RESULT {
  BONES out;
  float part[40];
  float model[16];
};

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kSentinel = 0x7F7F7F7Fu;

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

POSE RestPose() {
  POSE p;
  for (auto& m : p.c) m = Identity();
  p.c[0].m[3][1] = 100.0f;
  return p;
}

// A channel whose import, with its T taken out, is a turn of `degrees`
// about x: S Rx S^T, since the import is S^T R S T.
KZMATRIX BendChannel(int channel, double degrees) {
  const KZMATRIX& s = RIG_FLOOR_BODY_TABLE.s[channel];
  const KZMATRIX r = Turn(0, degrees);
  KZMATRIX out = Identity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double v = 0.0;
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) v += double(s.m[i][a]) * r.m[a][b] * s.m[j][b];
      out.m[i][j] = static_cast<float>(v);
    }
  return out;
}

RESULT RunProgram(RIG_PROGRAM program, const POSE& pose, const float* inputs) {
  RESULT r;
  std::memset(&r, 0x7F, sizeof r);
  program(&pose.c[0].m[0][0], inputs, nullptr, &r.out.o[0].m[0][0], r.part, r.model);
  return r;
}

bool IsSentinel(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, 4);
  return bits == kSentinel;
}

bool IsFinger(int j) { return (j >= 61 && j <= 75) || (j >= 89 && j <= 103); }

}  // namespace

TEST(FloorSecondaryRig, BendWeightsAtTheirStops) {
  const float shin_top = 90.0f * 0.0111109996f;               // 0.99999
  const float thigh_top = 60.0f * 0.0166669991f;              // 1.00002
  const float thigh_rest = 90.0f * -0.0111109996f + 1.0f;     // 0.00001
  const float foot_rest = 45.0f * -0.0222219992f + 1.0f;      // 0.00001
  const float late_top = 30.0f * 0.0333329998f;               // 0.99999
  struct CASE {
    int channel;
    double degrees;
    bool model;  // modelValues, else partValues
    int entry;
    float want;
  } cases[] = {
      {3, 100.0, false, 28, shin_top}, {3, 100.0, true, 0, shin_top}, {7, 45.0, false, 27, 0.499995f},
      {2, 70.0, false, 8, thigh_top},  {6, 30.0, false, 7, 0.500001f}, {2, 0.0, false, 10, thigh_rest},
      {2, -90.0, false, 10, 1.0f},     {2, -120.0, false, 10, 1.0f},   {6, -45.0, false, 9, 0.5000005f},
      {4, 0.0, true, 1, foot_rest},    {4, -45.0, true, 1, 1.0f},      {4, -60.0, true, 1, 1.0f},
      {8, -22.5, true, 3, 0.5000005f}, {13, 90.0, false, 3, 1.0f},     {13, 90.0, false, 5, 0.0f},
      {13, 125.0, false, 3, 0.0f},     {13, 125.0, false, 5, late_top}, {13, -30.0, true, 4, -1.0f},
      {13, 35.0, true, 4, 0.5f},       {19, 45.0, false, 4, 0.5f},     {19, 105.0, false, 6, 0.499995f},
      {19, -10.0, true, 6, -0.5f},
  };
  // The angles come back through rounded S matrices a few ten-thousandths
  // of a degree off; on the curves' 1/20 slope that is a few 1e-5.
  float inputs[425] = {};
  for (const CASE& c : cases) {
    POSE pose = RestPose();
    pose.c[c.channel] = BendChannel(c.channel, c.degrees);
    const RESULT r = RunProgram(Rig_EnterFloorSecondary, pose, inputs);
    const float got = c.model ? r.model[c.entry] : r.part[c.entry];
    EXPECT_NEAR(got, c.want, 5e-5f) << c.channel << " " << c.degrees << " " << c.entry;
  }
  // Past the stops the clamps give exactly the stored products.
  POSE pose = RestPose();
  pose.c[3] = BendChannel(3, 100.0);
  pose.c[2] = BendChannel(2, -100.0);
  pose.c[4] = BendChannel(4, 10.0);
  const RESULT r = RunProgram(Rig_EnterFloorSecondary, pose, inputs);
  EXPECT_EQ(r.part[28], shin_top);
  EXPECT_EQ(r.part[10], 1.0f);
  EXPECT_EQ(r.model[1], foot_rest);
}

TEST(FloorSecondaryRig, WritesItsEntriesOnly) {
  std::mt19937 random(107);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  float inputs[425] = {};
  inputs[12] = 40.0f, inputs[13] = 170.0f, inputs[14] = 150.0f;
  inputs[368] = inputs[369] = inputs[370] = 1.0f;
  POSE pose = RestPose();
  for (int ch = 2; ch < RIG_BODY_CHANNELS; ++ch) pose.c[ch] = Turn(ch % 3, 30.0 * d(random));
  const RESULT r = RunProgram(Rig_EnterFloorSecondary, pose, inputs);
  for (int i = 0; i < 40; ++i) {
    const bool written = i >= 1 && i <= 34 && i != 11 && i != 22;
    if (written)
      EXPECT_TRUE(std::isfinite(r.part[i])) << i;
    else
      EXPECT_TRUE(IsSentinel(r.part[i])) << i;
  }
  for (int i = 0; i < 16; ++i) {
    if (i < 10)
      EXPECT_TRUE(std::isfinite(r.model[i])) << i;
    else
      EXPECT_TRUE(IsSentinel(r.model[i])) << i;
  }
  for (int j = 0; j < RIG_BODY_OUTPUTS; ++j)
    for (int e = 0; e < 16; ++e) ASSERT_TRUE(std::isfinite(r.out.o[j].m[e / 4][e % 4])) << j;
  const RESULT again = RunProgram(Rig_EnterFloorSecondary, pose, inputs);
  EXPECT_EQ(std::memcmp(&r, &again, sizeof r), 0);
}

TEST(FloorSecondaryRig, BodyMatchesTheShortsAndWeightsMatchTheJersey) {
  // The shorts run the same template on the same neck gain, so every joint
  // but the fingers agrees to the bit; the twenty shoulder weights are the
  // jersey's (its own gain touches only the neck) in this program's order.
  static const int kAt[20] = {15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 29, 26, 30, 31, 32, 33, 34, 1, 2, 14};
  std::mt19937 random(1070);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  float inputs[425] = {};
  for (int trial = 0; trial < 4; ++trial) {
    POSE pose = RestPose();
    for (int ch : {2, 3, 6, 7, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20}) pose.c[ch] = Turn(trial % 3, 35.0 * d(random));
    for (int ch = 23; ch < RIG_BODY_CHANNELS; ++ch) pose.c[ch] = Turn(2, 40.0 * d(random));
    inputs[12] = 60.0f * d(random), inputs[13] = 170.0f, inputs[14] = 150.0f;
    inputs[368] = inputs[369] = inputs[370] = 1.0f;
    const RESULT secondary = RunProgram(Rig_EnterFloorSecondary, pose, inputs);
    const RESULT shorts = RunProgram(Rig_EnterFloorShorts, pose, inputs);
    const RESULT jersey = RunProgram(Rig_EnterFloorJersey, pose, inputs);
    for (int j = 0; j < RIG_BODY_OUTPUTS; ++j)
      if (!IsFinger(j))
        EXPECT_EQ(std::memcmp(&secondary.out.o[j], &shorts.out.o[j], sizeof(KZMATRIX)), 0) << trial << " " << j;
    for (int e = 0; e < 20; ++e) EXPECT_EQ(secondary.part[kAt[e]], jersey.part[e]) << trial << " " << e;
  }
}

TEST(FloorSecondaryRig, RestingFingersFollowTheHandsRigidly) {
  // With a finger channel at rest the joint's local matrix is T (S^T S T)
  // at its offset turned by the parent rotation; after the output stage
  // output k = B_k L B_p^T P for the pre-rotated parent P, whatever the arm
  // does.
  float inputs[425] = {};
  POSE bent = RestPose();
  bent.c[13] = BendChannel(13, 70.0);
  bent.c[19] = BendChannel(19, 40.0);
  bent.c[14] = Turn(2, 30.0);
  bent.c[20] = Turn(0, -25.0);
  bent.c[9] = Turn(1, 20.0);
  for (const POSE& pose : {RestPose(), bent}) {
    const RESULT r = RunProgram(Rig_EnterFloorSecondary, pose, inputs);
    for (int c = 23; c < RIG_BODY_CHANNELS; ++c) {
      const int i = c - 23, k = RigSecondary_FingerOutput(c), p = RigSecondary_FingerParent(c);
      const KZMATRIX& bk = RIG_FLOOR_BODY_TABLE.bind[k];
      const KZMATRIX& bp = RIG_FLOOR_BODY_TABLE.bind[p];
      const KZMATRIX& carrier = i % 3 ? RIG_FLOOR_BODY_TABLE.bind[p] : RIG_FLOOR_BODY_TABLE.s[i < 15 ? 13 : 19];
      const KZMATRIX& t = RigSecondary_FingerT(c);
      const KZVECTOR4& o = RIG_FLOOR_SECONDARY_TABLE.offset[i];
      const KZMATRIX& parent = r.out.o[p];
      // raw parent rows = B_p^T P; offset in the parent: o turned by the carrier.
      double raw[3][3], off[3];
      for (int a = 0; a < 3; ++a) {
        off[a] = o.x * carrier.m[0][a] + o.y * carrier.m[1][a] + o.z * carrier.m[2][a];
        for (int b = 0; b < 3; ++b) {
          raw[a][b] = 0.0;
          for (int e = 0; e < 3; ++e) raw[a][b] += double(bp.m[e][a]) * parent.m[e][b];
        }
      }
      for (int b = 0; b < 3; ++b) {
        double want = parent.m[3][b];
        for (int a = 0; a < 3; ++a) want += off[a] * raw[a][b];
        EXPECT_NEAR(r.out.o[k].m[3][b], want, 2e-3) << c << " position " << b;
      }
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
          double want = 0.0;
          for (int e = 0; e < 3; ++e)
            for (int g = 0; g < 3; ++g) want += double(bk.m[a][e]) * t.m[e][g] * raw[g][b];
          EXPECT_NEAR(r.out.o[k].m[a][b], want, 1e-4) << c << " row " << a << " " << b;
        }
    }
  }
}

}  // namespace floor_secondary_rig_test

namespace floor_secondary_rig_test {

TEST(FloorSecondaryRig, HandAimWeights) {
  // The +x arm aims at its hand's position in the forearm frame, the -x arm
  // at a fixed point of its forearm frame: moving a hand moves only the +x
  // weight. Both follow the hand's roll.
  float inputs[425] = {};
  auto run = [&](const KZMATRIX& plus_hand, const KZMATRIX& minus_hand) {
    POSE pose = RestPose();
    pose.c[14] = plus_hand, pose.c[20] = minus_hand;
    return RunProgram(Rig_EnterFloorSecondary, pose, inputs);
  };
  for (double roll : {-60.0, -20.0, 20.0, 60.0}) {
    const KZMATRIX turned = Turn(2, roll);
    KZMATRIX moved = turned;
    moved.m[3][0] = 6.0f, moved.m[3][2] = -4.0f;
    const RESULT still = run(turned, turned), shifted = run(moved, moved);
    EXPECT_EQ(shifted.part[13], still.part[13]) << roll;
    EXPECT_NE(shifted.part[12], still.part[12]) << roll;
    for (const RESULT* r : {&still, &shifted}) {
      EXPECT_GE(r->part[12], 0.0f);
      EXPECT_LE(r->part[12], 90.0f * 0.0111109996f);
      EXPECT_GE(r->part[13], 90.0f * -0.0111109996f + 1.0f);
      EXPECT_LE(r->part[13], 1.0f);
    }
    // The resting +x hand lies near the -x arm's fixed point and the rig is
    // mirrored, so a roll of one hand reads as the mirrored roll of the
    // other: 1 - (90 - z) 0.011111 = z 0.011111 + 0.00001.
    const RESULT mirrored = run(Turn(2, -roll), Turn(2, -roll));
    EXPECT_NEAR(mirrored.part[13], still.part[12] + 1e-5f, 1e-3f) << roll;
  }
}

}  // namespace floor_secondary_rig_test

namespace floor_secondary_rig_test {

TEST(FloorSecondaryRig, MaterialMixesOfTheShoulderWeights) {
  // An upper arm swung by phi about its own x axis (its channel S Rx S^T)
  // turns the rig upper arm's y axis by phi towards +z (phi > 0, sector
  // key 90) or -z (key 270). Its half-swing weight on that key is then
  // sin(phi / 2), its full-swing one sin(phi) / divisor, and the others 0:
  //   u0 = sin(phi / 2): entry 19 = the curve (0, 0.688355, 0.866025) ->
  //   (0, 1, 0), entry 1 = (clamp(u0, 0.688355, 0.866025) - 0.688355)
  //   5.628386; a2 = sin(phi) / 0.966: entry 3 = (clamp(a2, 0.518, 1) -
  //   0.518) 1.037344 (g+ = 0 with u1 = 0).
  // modelValues 8 = clamp(19 + 1, 0, 1) - clamp(3, 0, 1) for the +x arm
  // (channel 12), 9 the same of entries 0, 2, 4 for the -x arm (18).
  const double pi = 3.14159265358979323846;
  const float rise60 = static_cast<float>(std::sin(pi / 6.0) / 0.688355);  // u0 = 0.5: 0.726371, no ramp
  // u0 = sin 50 = 0.766044: the curve's fall and the ramp meet at 1.
  const float fall = static_cast<float>(1.0 - (std::sin(50.0 * pi / 180.0) - 0.688355) / (0.866025 - 0.688355));
  const float ramp = static_cast<float>((std::sin(50.0 * pi / 180.0) - 0.688355) * 5.628386);
  const float lift = static_cast<float>(-(std::sin(pi / 4.0) / 0.966 - 0.518) * 1.037344);  // a2 = 0.731998
  struct CASE {
    int channel;
    double degrees;
    float model8, model9;
  } cases[] = {
      {12, 0.0, 0.0f, 0.0f},       {12, 60.0, rise60, 0.0f}, {12, 100.0, fall + ramp, 0.0f},
      {12, -45.0, lift, 0.0f},     {18, 60.0, 0.0f, rise60}, {18, -45.0, 0.0f, lift},
  };
  float inputs[425] = {};
  for (const CASE& c : cases) {
    POSE pose = RestPose();
    pose.c[c.channel] = BendChannel(c.channel, c.degrees);
    const RESULT r = RunProgram(Rig_EnterFloorSecondary, pose, inputs);
    EXPECT_NEAR(r.model[8], c.model8, 1e-4f) << c.channel << " " << c.degrees;
    EXPECT_NEAR(r.model[9], c.model9, 1e-4f) << c.channel << " " << c.degrees;
  }
}

}  // namespace floor_secondary_rig_test
