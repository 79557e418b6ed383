// The main program's face group as the whole program runs it on the
// writer's block: the face joints at rest sums and with lid terms moved,
// the head-follow frame at either weight, and the model values from the
// look curves at either look weight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/anim/services/small_math.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_main.h"
#include "tools/rig/rig_block_writer.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace floor_main_face_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_FLOOR_MAIN_OUTPUTS];
};
struct alignas(16) INPUTS {
  float v[425];
};
struct RUN {
  BONES out;
  float part[16];
  float model[10];
};

using rig_test_matrices::Identity;
using rig_test_matrices::Times;
using rig_test_matrices::Inverse;
using rig_test_matrices::Euler;

// A pose with the neck and torso turned, so that the head is off the axes.
POSE Pose() {
  POSE p;
  for (KZMATRIX& m : p.c) m = Identity();
  p.c[0].m[3][1] = 100.0f;
  p.c[9] = Euler(8.0f, -12.0f, 3.0f);
  p.c[15] = Euler(-15.0f, 20.0f, 0.0f);
  return p;
}

// Every matrix of inputs the identity, a look-at target ahead and aside,
// the look-at weights halfway.
INPUTS Inputs() {
  INPUTS in{};
  for (int m = 0; m < 23; ++m)
    for (int i = 0; i < 4; ++i) in.v[16 * m + 5 * i] = 1.0f;
  in.v[12] = 40.0f, in.v[13] = 170.0f, in.v[14] = 200.0f;
  for (int i = 368; i <= 370; ++i) in.v[i] = 0.5f;
  return in;
}

// Every term of the network 0: each driver sum at its rest value.
std::vector<float> RestingBlock() {
  std::vector<float> b = RigBlockWriter_FloorMain();
  for (int32_t r = 1040; r <= 5784; r += 4) b[r] = b[r + 1] = 0.0f;
  for (int32_t r = 635; r <= 1035; r += 5) b[r + 1] = b[r + 2] = 0.0f;
  for (int32_t r = 8152; r <= 9840; r += 8)
    for (int i = 0; i < 4; ++i) b[r + i] = 0.0f;
  return b;
}

void Evaluate(const std::vector<float>& block, const POSE& pose, const INPUTS& in, RUN* r) {
  RigFloor_EvaluateWithBlock(block.data(), &pose.c[0].m[0][0], in.v, &r->out.o[0].m[0][0], r->part, r->model);
}

// A three-knot curve record (values, then knots) that gives x itself
// between -limit and limit.
void SetIdentityCurve(std::vector<float>* b, int32_t at, float limit) {
  const float r[8] = {-limit, 0.0f, limit, 0.0f, -limit, 0.0f, limit, 0.0f};
  std::memcpy(&(*b)[at], r, sizeof r);
}

void ExpectRows(const KZMATRIX& got, const KZMATRIX& want, int rows, double tolerance, const char* what) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], tolerance) << what << " row " << i << " col " << j;
}

}  // namespace

// At rest sums each face joint sits in its parent at the angles and offset
// its block floats store (a chain under the face root, the joint with two
// held angles, the lid joints with theirs); a lid sum's term moves its joint
// by its value, before the eye-look curves (a_49) or after them (tz_51).
TEST(FloorMainFace, FaceJointsSitAtTheirStoredRestPose) {
  struct JOINT {
    int32_t output, parent, from[6];
  };
  const JOINT joints[] = {
      {35, 34, {569, 556, 555, 478, 509, 508}}, {37, 35, {568, 566, 565, 487, 502, 507}},
      {38, 37, {567, 564, 563, 501, 500, 499}}, {45, 34, {600, 554, 553, 477, 493, 488}},
      {48, 34, {599, 46, 45, 498, 497, 171}},   {49, 34, {608, 48, 47, 496, 495, 172}},
      {51, 34, {592, 42, 41, 170, 490, 168}},
  };
  std::vector<float> block = RestingBlock();
  // Held angles of their own, apart from the driver sums' rest values.
  for (int32_t k = 41; k <= 48; ++k) block[k] = 2.5f * static_cast<float>(k - 44);
  block[553] = 7.0f, block[554] = -9.0f;
  struct MOVE {
    int32_t record, field, sum;
    float value;
  };
  const MOVE moved[] = {{1772, 1, 608, 10.0f}, {700, 2, 168, 1.25f}};  // remap 1772 of 692, constant remap 700
  for (int with_moves = 0; with_moves < 2; ++with_moves) {
    std::vector<float> b = block, value = block;
    if (with_moves)
      for (const MOVE& m : moved) b[m.record + m.field] = m.value, value[m.sum] += m.value;
    RUN r;
    Evaluate(b, Pose(), Inputs(), &r);
    for (const JOINT& j : joints) {
      const KZMATRIX local = Times(r.out.o[j.output], Inverse(r.out.o[j.parent]));
      const float* v = value.data();
      KZMATRIX want = Euler(v[j.from[0]], v[j.from[1]], v[j.from[2]]);
      want.m[3][0] = v[j.from[3]], want.m[3][1] = v[j.from[4]], want.m[3][2] = v[j.from[5]];
      const std::string what = "output " + std::to_string(j.output) + (with_moves ? " moved" : " at rest");
      ExpectRows(local, want, 4, 2e-4, what.c_str());
    }
  }
}

// The head-follow frame keeps A's origin (the neck's point before the
// neck's own offset) and takes A's rotation at w_H = 0 (input 1484 at 0)
// and B's, inputs matrix 3 times block matrix 10924 times N', at w_A = 0
// (input 1484 at 1: driver sum 476 is 1 less the weight). The writer's
// neck turns cancel, so A's and N''s rotation are output 26's.
TEST(FloorMainFace, HeadFollowTakesAOrBWithAsOrigin) {
  std::vector<float> block = RigBlockWriter_FloorMain();
  block[361] = 1.5f;  // the neck's offset along the torso's y
  for (int i = 0; i < 12; ++i) block[6012 + 12 * 113 + i] = i % 5 == 0 ? 1.0f : 0.0f;  // output 25 unrotated
  INPUTS in = Inputs();
  const KZMATRIX supplied = Euler(10.0f, 30.0f, -5.0f);
  std::memcpy(&in.v[48], &supplied, sizeof supplied);
  for (float w_h : {0.0f, 1.0f}) {
    in.v[1484 / 4] = w_h;
    RUN r;
    Evaluate(block, Pose(), in, &r);
    const KZMATRIX& neck = r.out.o[26];
    const KZMATRIX& follow = r.out.o[33];
    const KZMATRIX want = w_h == 0.0f ? neck : Times(supplied, neck);
    ExpectRows(follow, want, 3, 1e-5, w_h == 0.0f ? "w_H 0" : "w_A 0");
    const KZMATRIX& torso = r.out.o[25];
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(follow.m[3][j], neck.m[3][j] - 1.5f * torso.m[1][j], 1e-4) << "origin " << j << " w_H " << w_h;
  }
}

// modelValues 8 and 9 are curves 7748 and 7708 of look point A's x and y:
// at w_D = 0 (input 1488 at 1) the supplied point, inputs matrix 16's
// translation in look frame A; at w_T = 0 the default point, here the eyes'
// own yaw and pitch (radians, factors 1, curves 7844 and 7828 x itself).
TEST(FloorMainFace, ModelValuesFollowLookPointA) {
  std::vector<float> block = RigBlockWriter_FloorMain();
  SetIdentityCurve(&block, 7748, 50.0f);
  SetIdentityCurve(&block, 7708, 50.0f);
  SetIdentityCurve(&block, 7844, 5.0f);
  SetIdentityCurve(&block, 7828, 5.0f);
  const POSE pose = Pose();
  INPUTS in = Inputs();
  in.v[16 * 16 + 12] = 3.5f, in.v[16 * 16 + 13] = -2.25f, in.v[16 * 16 + 14] = 80.0f;

  // The eyes' angles as the template's own steps measure them.
  RIG_BODY_CONSTANTS k;
  RigFloor_GatherBody(block.data(), &k);
  alignas(16) RIG_BODY_FRAME f;
  BONES scratch;
  float part[20];
  RigBody_Begin(&f, &pose.c[0].m[0][0], in.v, &scratch.o[0].m[0][0], part, RIG_BODY_OUTPUT_MAP{29},
                RIG_FLOOR_JERSEY_TUNING);
  RigBody_ImportChannels(&f, k);
  RigBody_Torso(&f, k);
  RigBody_Neck(&f, k);
  RigBody_Eyes(&f, k);
  ASSERT_GT(std::fabs(f.eye_yaw), 0.01f);
  ASSERT_GT(std::fabs(f.eye_pitch), 0.01f);

  struct CASE {
    float input1488, x, y;
  };
  const CASE cases[] = {{1.0f, 3.5f, -2.25f}, {0.0f, f.eye_yaw, f.eye_pitch}};
  for (const CASE& c : cases) {
    in.v[1488 / 4] = c.input1488;
    RUN r;
    Evaluate(block, pose, in, &r);
    EXPECT_NEAR(r.model[8], c.x, 1e-4) << "input 1488 " << c.input1488;
    EXPECT_NEAR(r.model[9], c.y, 1e-4) << "input 1488 " << c.input1488;
  }
}

}  // namespace floor_main_face_test
