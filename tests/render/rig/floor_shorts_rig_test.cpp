// The shorts program against the jersey program on the same arguments: the
// same joints but for the neck, eyes, lids and neck helper (its neck gain
// differs) and those too once the neck's bearing is at its low stop, the
// neck helper once its own angles are at theirs; its six leg-bend weights
// at the rest, at their stops and at the pole; the floats it leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "render/rig/programs/body_template_steps.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_shorts_rig.h"
#include "render/rig/rig_program.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace floor_shorts_rig_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_BODY_OUTPUTS];
};
struct RESULT {
  BONES out;
  float part[32];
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
  program(&pose.c[0].m[0][0], inputs, nullptr, &r.out.o[0].m[0][0], r.part, nullptr);
  return r;
}

bool Near(const KZMATRIX& a, const KZMATRIX& b, float tolerance) {
  for (int i = 0; i < 16; ++i)
    if (!(std::fabs(a.m[i / 4][i % 4] - b.m[i / 4][i % 4]) <= tolerance)) return false;
  return true;
}

}  // namespace

TEST(FloorShortsRig, JointsMatchTheJerseyButTheNeckGroup) {
  std::mt19937 random(106);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  float inputs[425] = {};
  for (int trial = 0; trial < 6; ++trial) {
    POSE pose = RestPose();
    for (int ch : {2, 3, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19}) pose.c[ch] = Turn(trial % 3, 25.0 * d(random));
    // A target ahead and off to the side, followed by the neck: the bearing
    // within its stops, where the two gains differ.
    inputs[12] = 60.0f * d(random), inputs[13] = 170.0f, inputs[14] = 150.0f;
    inputs[368] = inputs[369] = inputs[370] = 1.0f;
    const RESULT jersey = RunProgram(Rig_EnterFloorJersey, pose, inputs);
    const RESULT shorts = RunProgram(Rig_EnterFloorShorts, pose, inputs);
    bool neck_differs = false;
    for (int j = 0; j < RIG_BODY_OUTPUTS; ++j) {
      const bool neck = (j >= 26 && j <= 32) || j == 105;
      if (neck) {
        neck_differs = neck_differs || !Near(jersey.out.o[j], shorts.out.o[j], 1e-4f);
        continue;
      }
      EXPECT_EQ(std::memcmp(&jersey.out.o[j], &shorts.out.o[j], sizeof(KZMATRIX)), 0) << trial << " " << j;
    }
    EXPECT_TRUE(neck_differs) << trial;
  }
}

TEST(FloorShortsRig, NeckGroupMatchesAtTheLowStops) {
  // A target far to the side where both bearings hold at -0.872665; the
  // neck channel turned a quarter the same way brings both of the helper's
  // angles to their -90 stops too.
  float inputs[425] = {};
  inputs[369] = 1.0f;
  for (float side : {1.0f, -1.0f}) {
    inputs[12] = 5000.0f * side, inputs[13] = 160.0f, inputs[14] = 0.0f;
    const POSE pose = RestPose();
    const RESULT jersey = RunProgram(Rig_EnterFloorJersey, pose, inputs);
    const RESULT shorts = RunProgram(Rig_EnterFloorShorts, pose, inputs);
    bool all_same = true;
    for (int j = 26; j <= 32; ++j)
      all_same = all_same && std::memcmp(&jersey.out.o[j], &shorts.out.o[j], sizeof(KZMATRIX)) == 0;
    if (all_same) return;  // this side is the low stop
  }
  ADD_FAILURE() << "no side held the neck at its low stop";
}

TEST(FloorShortsRig, NeckHelperMatchesOnlyWithItsAnglesAtTheLowStop) {
  // The neck channel tipped back about x just past vertical and the target
  // far to the +x side: the neck's bearing holds at its low stop, so both
  // gains turn it by -0.872665. With the neck's z axis in the helper's
  // reference frame pointing to -x and up, its z component a ten-thousandth
  // below 0, the helper's yaw sits on its pole (-90) and its pitch just
  // past -90: both normalised angles are -1 whatever the gain, and output
  // 105 agrees too. Tipped back by 89 degrees with the target to the -x
  // side, the bearing still holds but the helper's angles are -89: 105
  // then differs.
  using STEPS = RIG_BODY_STEPS<RIG_BODY_KERNELS>;
  struct CASE {
    double tip;
    float side, depth;
    bool helper_stop;
  } cases[] = {{-90.6, 5000.0f, 50.0f, true}, {-89.0, -5000.0f, 0.0f, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.tip);
    POSE pose = RestPose();
    pose.c[15] = Turn(0, c.tip);
    float inputs[425] = {};
    inputs[12] = c.side, inputs[13] = 160.0f, inputs[14] = c.depth;
    inputs[369] = 1.0f;
    const RESULT jersey = RunProgram(Rig_EnterFloorJersey, pose, inputs);
    const RESULT shorts = RunProgram(Rig_EnterFloorShorts, pose, inputs);
    for (int j = 0; j < RIG_BODY_OUTPUTS; ++j)
      if (j != 105) EXPECT_EQ(std::memcmp(&jersey.out.o[j], &shorts.out.o[j], sizeof(KZMATRIX)), 0) << j;
    EXPECT_EQ(std::memcmp(&jersey.out.o[105], &shorts.out.o[105], sizeof(KZMATRIX)) == 0, c.helper_stop);

    // The helper's two angles as the template measures them: the neck's z
    // axis (output 26) in the reference frame on the torso (before the
    // output stage's pre-rotation).
    alignas(16) RIG_BODY_FRAME f;
    BONES scratch;
    float part[32];
    RigBody_Begin(&f, &pose.c[0].m[0][0], inputs, &scratch.o[0].m[0][0], part, RIG_BODY_OUTPUT_MAP{0},
                  RIG_FLOOR_SHORTS_TUNING);
    RigBody_ImportChannels(&f, RIG_FLOOR_BODY_TABLE);
    RigBody_Torso(&f, RIG_FLOOR_BODY_TABLE);
    RigBody_Neck(&f, RIG_FLOOR_BODY_TABLE);
    const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
    const STEPS::M reference = STEPS::Times(k.neck_reference, f.w25);
    const STEPS::V n =
        STEPS::AsDirection(STEPS::Turn(STEPS::AsDirection(STEPS::Row(scratch.o[26], 2)), STEPS::Inverse(reference)));
    const float yaw = STEPS::YawDegrees(STEPS::Aim(k.helper_up, n));
    const float pitch = STEPS::PitchDegrees(STEPS::AimAxes(k.helper_side, n, k.pitch_flags));
    EXPECT_EQ(yaw <= -90.0f && pitch <= -90.0f, c.helper_stop) << yaw << " " << pitch;
  }
}

TEST(FloorShortsRig, LegBendWeights) {
  // Floats 0, 1: thighs forward to 60 degrees (0.016667 a); 2, 3: thighs
  // back to -90 (1 - (a + 90) 0.011111); 4, 5: shins to 90 (0.011111 a).
  const float rest = 1.0f + 90.0f * -0.0111109996f;  // about 0.00001, not 0
  struct CASE {
    double thigh, shin;
    float want[6];
  } cases[] = {
      {0.0, 0.0, {0.0f, 0.0f, rest, rest, 0.0f, 0.0f}},
      {60.0, 90.0, {1.00002f, 1.00002f, rest, rest, 0.99999f, 0.99999f}},
      {75.0, 120.0, {1.00002f, 1.00002f, rest, rest, 0.99999f, 0.99999f}},
      {-90.0, -30.0, {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f}},
      {-45.0, 45.0, {0.0f, 0.0f, 0.5000005f, 0.5000005f, 0.499995f, 0.499995f}},
  };
  float inputs[425] = {};
  for (const CASE& c : cases) {
    POSE pose = RestPose();
    pose.c[2] = BendChannel(2, c.thigh), pose.c[6] = BendChannel(6, c.thigh);
    pose.c[3] = BendChannel(3, c.shin), pose.c[7] = BendChannel(7, c.shin);
    const RESULT r = RunProgram(Rig_EnterFloorShorts, pose, inputs);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.part[i], c.want[i], 2e-5f) << c.thigh << " " << c.shin << " " << i;
    uint32_t bits;
    for (int i = 6; i < 32; ++i) {
      std::memcpy(&bits, &r.part[i], 4);
      EXPECT_EQ(bits, 0x7F7F7F7Fu) << i;
    }
  }
  // Exactly the single-precision values past the lower stops: a forward
  // thigh gives floats 2, 3 the rest value, a backward thigh and shin give
  // floats 0, 1, 4, 5 exactly 0. (The rest pose's angles are a few
  // millionths of a degree off 0 with rounded S matrices.)
  POSE pose = RestPose();
  pose.c[2] = BendChannel(2, 10.0), pose.c[6] = BendChannel(6, 10.0);
  pose.c[3] = BendChannel(3, -10.0), pose.c[7] = BendChannel(7, -10.0);
  RESULT r = RunProgram(Rig_EnterFloorShorts, pose, inputs);
  EXPECT_EQ(r.part[2], rest);
  EXPECT_EQ(r.part[3], rest);
  EXPECT_EQ(r.part[4], 0.0f);
  EXPECT_EQ(r.part[5], 0.0f);
  pose.c[2] = BendChannel(2, -10.0), pose.c[6] = BendChannel(6, -10.0);
  r = RunProgram(Rig_EnterFloorShorts, pose, inputs);
  EXPECT_EQ(r.part[0], 0.0f);
  EXPECT_EQ(r.part[1], 0.0f);
}

}  // namespace floor_shorts_rig_test
