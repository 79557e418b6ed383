// The main program's face group on a small block of its own (a face at
// rest, chosen joints and weights moved) over the template's neck and eyes
// posed with the floor body's data: the two neck frames, the head-follow
// blend and its guard, the face joints against the skeleton's parent table,
// the look points' weights, clamps and zero-sum fallback, the lid sums'
// curves and the two model values; and the fingers' bones under the hands
// on the identity pose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/math/angle.h"
#include "gameplay/anim/services/small_math.h"
#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_face_group.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace floor_face_group_test {

namespace {

constexpr int32_t kOutputs = 151;
// The main program's rig constant block.
constexpr int32_t kBlockFloats = 11372;
constexpr double kPi = 3.14159265358979323846;

struct alignas(16) BLOCK {
  float f[kBlockFloats];
};
struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[kOutputs];
};
struct INPUTS {
  float v[425];
};

using rig_test_matrices::Identity;
using rig_test_matrices::Times;
using rig_test_matrices::Inverse;
using rig_test_matrices::Euler;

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

KZMATRIX Moved(KZMATRIX m, float x, float y, float z) {
  m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
  return m;
}

KZVECTOR4 From(const KZMATRIX& m, KZVECTOR4 p) {
  p.w = 1.0f;
  KZVECTOR4 out;
  Util_TransformPoint(&m, &p, &out);
  return out;
}
KZVECTOR4 Point(const KZMATRIX& m) { return KZVECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f}; }

void ExpectRows(const KZMATRIX& got, const KZMATRIX& want, int rows, float tolerance, const char* what) {
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], tolerance) << what << " row " << i << " col " << j;
}
void ExpectPoint(const KZVECTOR4& got, const KZVECTOR4& want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

void SetMatrix(BLOCK* b, int32_t at, const KZMATRIX& m) { std::memcpy(&b->f[at], &m, sizeof m); }
// A three-knot curve record: values, then knots.
void SetCurve(BLOCK* b, int32_t at, float y0, float y1, float y2, float x0, float x1, float x2) {
  const float r[8] = {y0, y1, y2, 0.0f, x0, x1, x2, 0.0f};
  std::memcpy(&b->f[at], r, sizeof r);
}

// The block floats the lid sums' rest values sit at, by RIG_FACE_LID.
constexpr int32_t kLidRest[RIG_FACE_LIDS] = {599, 171, 608, 172, 583, 169, 592, 170, 168};

// A face at rest: the neck's turns and the follow frame the identity, the
// face root and the look frames fixed offsets on the head, every rest value
// a distinct small angle or offset, the look defaults +-0.75 over the eyes'
// range and the nineteen look curves 0 across +-0.75.
std::unique_ptr<BLOCK> RestFace() {
  auto b = std::make_unique<BLOCK>();
  std::memset(b->f, 0, sizeof b->f);
  SetMatrix(b.get(), 7904, Identity());
  SetMatrix(b.get(), 7916, Identity());
  SetMatrix(b.get(), 10924, Identity());
  SetMatrix(b.get(), 10812, Moved(Identity(), 0.408f, 0.196f, 2.331f));
  SetMatrix(b.get(), 10908, Moved(Identity(), 14.12f, 6.56f, -2.83f));
  SetMatrix(b.get(), 10892, Moved(Identity(), 18.08f, 6.50f, -2.83f));
  b->f[626] = 1.0f;
  b->f[475] = 1.0f;
  b->f[476] = 1.0f;
  for (int32_t k = 477; k <= 625; ++k) b->f[k] = static_cast<float>((k * 37) % 101 - 50) * 0.1f;
  for (int32_t k : {41, 42, 43, 44, 45, 46, 47, 48, 553, 554}) b->f[k] = static_cast<float>(k % 13) - 6.0f;
  for (int32_t k : {168, 169, 170, 171, 172}) b->f[k] = static_cast<float>(k - 170) * 0.25f;
  for (int32_t k : {225, 226, 228, 229}) b->f[k] = 57.29578f;
  for (int32_t lo : {202, 200, 197, 195}) b->f[lo] = -0.75f, b->f[lo - 1] = 0.75f;
  b->f[198] = 0.5f, b->f[193] = 0.4f;
  SetCurve(b.get(), 7844, -0.75f, 0.0f, 0.75f, -22.0f, 0.0f, 22.0f);
  SetCurve(b.get(), 7836, -0.75f, 0.0f, 0.672669f, -22.0f, 0.0f, 22.0f);
  SetCurve(b.get(), 7828, 0.75f, 0.0f, -0.75f, -10.0f, 0.0f, 25.0f);
  SetCurve(b.get(), 7820, 0.75f, 0.0f, -0.75f, -10.0f, 0.0f, 25.0f);
  for (int32_t i = 0; i < RIG_FACE_LOOK_CURVES; ++i)
    SetCurve(b.get(), 7780 - 8 * i, 0.0f, 0.0f, 0.0f, -0.75f, 0.0f, 0.75f);
  return b;
}

// What the driver stage hands over with every term 0 but the two weights.
RIG_FACE_GROUP_INPUT RestInput(const BLOCK& b, float w_t, float w_h) {
  RIG_FACE_GROUP_INPUT in{};
  for (int32_t k = 0; k < RIG_FACE_SUMS; ++k) in.sum[k] = b.f[RIG_FACE_FIRST_SUM + k];
  in.sum[0] = b.f[475] - w_t;
  in.sum[1] = b.f[476] - w_h;
  for (int32_t i = 0; i < RIG_FACE_LIDS; ++i) in.lid[i] = RIG_FACE_LID_SUM{b.f[kLidRest[i]], {}, 0};
  in.look_weight = w_t;
  in.follow_weight = w_h;
  return in;
}

// The template's framework up to the eyes on the floor body's data, with
// the outputs from 33 up moved by 29, and the face group after it.
struct RUN {
  POSE pose;
  INPUTS inputs{};
  BONES out{};
  RIG_BODY_FRAME f{};
  float part[20] = {};
  float model[11] = {};
  std::unique_ptr<BLOCK> block = RestFace();
  RIG_FACE_GROUP_INPUT in{};

  RUN() {
    for (auto& m : pose.c) m = Identity();
    pose.c[0].m[3][1] = 100.0f;
    for (int m = 0; m < 23; ++m)
      for (int i = 0; i < 4; ++i) inputs.v[16 * m + 5 * i] = 1.0f;
    inputs.v[12] = 0.0f, inputs.v[13] = 170.0f, inputs.v[14] = 300.0f;
    in = RestInput(*block, 0.0f, 0.0f);
  }
  void Body() {
    const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
    RigBody_Begin(&f, &pose.c[0].m[0][0], inputs.v, &out.o[0].m[0][0], part, RIG_BODY_OUTPUT_MAP{29},
                  RIG_FLOOR_JERSEY_TUNING);
    RigBody_ImportChannels(&f, k);
    RigBody_Torso(&f, k);
    RigBody_Neck(&f, k);
    RigBody_Eyes(&f, k);
    // The template's neck point: row 3 of output 26 in the torso.
    const KZVECTOR4 l = Point(Times(out.o[26], f.inv25));
    in.neck_point = l;
  }
  void Face() { RigFace_EvaluateFloor(&f, block->f, in, inputs.v, model); }
  RIG_FACE_CONSTANTS View() const {
    RIG_FACE_CONSTANTS k;
    RigFace_ViewBlock(block->f, &k);
    return k;
  }
  RIG_FACE_NECK Neck() const {
    RIG_FACE_NECK n;
    RigFace_NeckFrames(&f, View(), in.neck_point, &n);
    return n;
  }
};

}  // namespace

TEST(FloorFaceGroupNeck, FrameAIsTheNeckAndNPrimeTurnsItsPointWithItsRows) {
  RUN r;
  r.pose.c[15] = Turn(1, 30.0);  // the neck turned
  r.Body();
  const RIG_FACE_NECK plain = r.Neck();
  // With the template's compiled-in neck A is output 26, and N' with no
  // turns is A.
  ExpectRows(plain.a, r.out.o[26], 4, 1e-4f, "A");
  ExpectRows(plain.n, plain.a, 4, 1e-6f, "N' untouched");

  // Equal turns cancel; a turn in only one of them turns the neck's point
  // with its rows before the torso takes them.
  const KZMATRIX k = Turn(0, 25.0);
  SetMatrix(r.block.get(), 7904, k);
  SetMatrix(r.block.get(), 7916, k);
  ExpectRows(r.Neck().n, plain.a, 4, 1e-5f, "N' equal turns");
  SetMatrix(r.block.get(), 7916, Identity());
  const KZMATRIX turned = r.Neck().n;
  // All four rows of [X_n inv(W_25); l] times K's rotation.
  const KZMATRIX rows = Moved(Times(r.f.xn, r.f.inv25), r.in.neck_point.x, r.in.neck_point.y, r.in.neck_point.z);
  KZMATRIX want = Identity();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) want.m[i][j] = rows.m[i][0] * k.m[0][j] + rows.m[i][1] * k.m[1][j] + rows.m[i][2] * k.m[2][j];
  ExpectRows(turned, Times(want, r.f.w25), 4, 1e-4f, "N' one turn");
}

TEST(FloorFaceGroupFollow, ShareOfTheSuppliedFrame) {
  struct CASE {
    float w_a, w_h, t;
  } cases[] = {
      {0.7f, 0.0f, 0.0f},   {0.0f, 0.6f, 1.0f},  {0.3f, 0.1f, 0.25f},
      // At or below the guard the share is w_H times the sum, near 0.
      {0.00001f, 0.00001f, 0.00001f * (0.00001f + 0.00001f)},
      {-0.5f, 0.5f, 0.0f},  {0.0f, 0.0001f, 0.0001f * 0.0001f},
  };
  for (const CASE& c : cases) EXPECT_EQ(RigFace_FollowShare(c.w_a, c.w_h), c.t) << c.w_a << " " << c.w_h;
  EXPECT_NEAR(RigFace_FollowShare(0.00001f, 0.00001f), 2e-10f, 1e-16f);
}

TEST(FloorFaceGroupFollow, HeadFollowsATheSuppliedFrameOrBetweenWithAsOrigin) {
  struct CASE {
    float w_a, w_h;
    int expect;  // 0: A's rotation, 1: B's, 2: halfway
  } cases[] = {{1.0f, 0.0f, 0}, {0.0f, 0.8f, 1}, {0.00001f, 0.00001f, 0}, {0.5f, 0.5f, 2}};
  for (const CASE& c : cases) {
    RUN r;
    r.pose.c[9] = Turn(1, 20.0);
    // The model's frame: 40 degrees about y, and a follow offset of 10
    // degrees about x.
    const KZMATRIX m3 = Moved(Turn(1, 40.0), 5.0f, 6.0f, 7.0f);
    std::memcpy(&r.inputs.v[48], &m3, sizeof m3);
    SetMatrix(r.block.get(), 10924, Turn(0, 10.0));
    r.Body();
    r.in.sum[476 - RIG_FACE_FIRST_SUM] = c.w_a;
    r.in.follow_weight = c.w_h;
    r.Face();
    const RIG_FACE_NECK n = r.Neck();
    const KZMATRIX b = Times(Times(m3, Turn(0, 10.0)), n.n);
    const KZMATRIX& w33 = r.out.o[33];
    if (c.expect == 0) ExpectRows(w33, n.a, 3, 1e-5f, "A's rotation");
    if (c.expect == 1) ExpectRows(w33, b, 3, 1e-5f, "B's rotation");
    if (c.expect == 2) {
      // Halfway: the same angle to both.
      const KZMATRIX to_a = Times(w33, Inverse(n.a)), to_b = Times(w33, Inverse(b));
      EXPECT_NEAR(to_a.m[0][0] + to_a.m[1][1] + to_a.m[2][2], to_b.m[0][0] + to_b.m[1][1] + to_b.m[2][2], 1e-5f);
      EXPECT_LT(to_a.m[0][0] + to_a.m[1][1] + to_a.m[2][2], 2.99f);
    }
    ExpectPoint(Point(w33), Point(n.a), 1e-4f, "A's origin");
    ExpectRows(r.out.o[34], Times(Moved(Identity(), 0.408f, 0.196f, 2.331f), w33), 4, 1e-5f, "face root");
  }
}

// The skeleton's face rows (parent) against the group's forms: every face
// joint's local matrix in its parent is E of its three angles with its
// offset, the components named by their rest values' block floats.
TEST(FloorFaceGroupJoints, EveryJointSitsAtItsComponentsUnderItsSkeletonParent) {
  static const struct {
    int32_t output, parent, from[6];
  } kJoints[] = {
      {35, 34, {569, 556, 555, 478, 509, 508}}, {36, 35, {615, 581, 580, 505, 544, 543}},
      {37, 35, {568, 566, 565, 487, 502, 507}}, {38, 37, {567, 564, 563, 501, 500, 499}},
      {39, 35, {612, 611, 610, 536, 535, 534}}, {40, 35, {596, 595, 594, 520, 519, 518}},
      {41, 34, {570, 558, 609, 503, 533, 483}}, {42, 34, {571, 557, 593, 504, 517, 480}},
      {43, 34, {579, 578, 577, 479, 510, 489}}, {44, 34, {576, 560, 559, 481, 525, 486}},
      {45, 34, {600, 554, 553, 477, 493, 488}}, {46, 34, {572, 562, 561, 484, 542, 485}},
      {47, 34, {575, 574, 573, 482, 526, 494}}, {48, 34, {599, 46, 45, 498, 497, 171}},
      {49, 34, {608, 48, 47, 496, 495, 172}},   {50, 34, {583, 44, 43, 492, 491, 169}},
      {51, 34, {592, 42, 41, 170, 490, 168}},   {52, 34, {591, 590, 589, 516, 552, 506}},
      {53, 34, {625, 597, 588, 524, 523, 515}}, {54, 34, {624, 623, 622, 541, 540, 531}},
      {55, 34, {607, 606, 605, 551, 550, 532}}, {56, 34, {621, 620, 619, 522, 549, 521}},
      {57, 34, {618, 614, 613, 539, 538, 537}}, {58, 34, {617, 587, 586, 514, 548, 513}},
      {59, 34, {616, 604, 603, 530, 547, 529}}, {60, 34, {585, 584, 582, 512, 546, 511}},
      {61, 34, {602, 601, 598, 528, 545, 527}},
  };
  // At rest, and with the jaw, a joint under it and a lid moved through
  // their sums (the lid's angle through its total).
  struct MOVE {
    int32_t sum;
    float value;
  };
  const MOVE moves[][4] = {{{0, 0.0f}}, {{569, 20.0f}, {478, 1.5f}, {567, -12.0f}, {599, 33.0f}}};
  for (const auto& move : moves) {
    RUN r;
    r.pose.c[15] = Turn(0, -15.0);
    r.Body();
    float value[kBlockFloats];
    std::memcpy(value, r.block->f, sizeof value);
    for (const MOVE& m : move) {
      if (m.sum == 0) continue;
      value[m.sum] = m.value;
      if (m.sum == 599)
        r.in.lid[RIG_FACE_LID_A48].head = m.value;
      else
        r.in.sum[m.sum - RIG_FACE_FIRST_SUM] = m.value;
    }
    r.Face();
    for (const auto& j : kJoints) {
      const KZMATRIX local = Times(r.out.o[j.output], Inverse(r.out.o[j.parent]));
      const float* v = value;
      const KZMATRIX want = Moved(Euler(v[j.from[0]], v[j.from[1]], v[j.from[2]]), v[j.from[3]], v[j.from[4]],
                                  v[j.from[5]]);
      ExpectRows(local, want, 4, 2e-4f, ("output " + std::to_string(j.output)).c_str());
    }
  }
}

TEST(FloorFaceGroupJoints, LidSumsAddTheirOwnCurvesBeforeTheirLaterTerms) {
  RUN r;
  // Curve i holds 2^i everywhere, so each total names its curves.
  for (int32_t i = 0; i < RIG_FACE_LOOK_CURVES; ++i) {
    const float v = std::ldexp(1.0f, i);
    SetCurve(r.block.get(), 7780 - 8 * i, v, v, v, -0.75f, 0.0f, 0.75f);
  }
  RIG_FACE_GROUP_INPUT in = RestInput(*r.block, 0.0f, 0.0f);
  for (int32_t i = 0; i < RIG_FACE_LIDS; ++i) in.lid[i] = RIG_FACE_LID_SUM{0.0f, {0.0f, 0.0f, 0.0f}, 0};
  in.lid[RIG_FACE_LID_A48] = RIG_FACE_LID_SUM{0.5f, {0.25f, 0.125f, 0.0625f}, 3};
  in.lid[RIG_FACE_LID_TX51] = RIG_FACE_LID_SUM{0.5f, {0.25f, 1e9f, 1e9f}, 1};
  const RIG_FACE_CONSTANTS k = r.View();
  RIG_FACE_LOOK_POINTS look{};
  float curves[RIG_FACE_LOOK_CURVES], pose[RIG_FACE_JOINTS][6];
  RigFace_LookCurves(k, look, curves);
  RigFace_FloorJointValues(k, in, curves, pose);
  const auto p = [](int i) { return std::ldexp(1.0f, i); };
  struct CASE {
    int32_t output, component;
    float want;
  } cases[] = {
      {48, 0, 0.5f + p(7) + p(2) + 0.25f + 0.125f + 0.0625f}, {48, 5, p(8) + p(3)},
      {49, 0, p(5) + p(0)},  {49, 5, p(6) + p(1)},  {50, 0, p(16) + p(11)}, {50, 5, p(15) + p(10)},
      {51, 0, p(18) + p(14)}, {51, 3, 0.5f + p(12) + 0.25f}, {51, 5, p(17) + p(13)},
  };
  for (const CASE& c : cases) EXPECT_EQ(pose[c.output - 35][c.component], c.want) << c.output << "/" << c.component;

  // The two left over are the model values.
  r.Body();
  r.Face();
  EXPECT_EQ(r.model[8], p(4));
  EXPECT_EQ(r.model[9], p(9));
}

// Look coordinates from the eyes' angles, the supplied points and the two
// weights, and the model values from curves 7748 and 7708.
TEST(FloorFaceGroupLook, WeightsPickTheDefaultOrTheSuppliedPoint) {
  struct CASE {
    float w_t, w_d, blend, yaw, pitch;
    float supplied_x, supplied_y;  // inputs matrix 16, in look frame A
    float gx, gy;                  // look coordinates in frame A
    float x_hi = 0.75f;
  } cases[] = {
      // Only the default: the yaw's and the pitch's curves (degrees).
      {0.0f, 1.0f, 1.0f, 0.1f, 0.0f, 9.0f, 9.0f, 0.75f * 5.729578f / 22.0f, 0.0f},
      {0.0f, 0.5f, 1.0f, 0.0f, 0.2f, 9.0f, 9.0f, 0.0f, -0.75f * 11.459156f / 25.0f},
      // Clamped per axis (the curves' end values, then the bounds).
      {0.0f, 1.0f, 1.0f, 1.5f, -1.0f, 9.0f, 9.0f, 0.75f, 0.75f},
      {0.0f, 1.0f, 1.0f, 0.35f, 0.0f, 9.0f, 9.0f, 0.6f, 0.0f, 0.6f},
      // Only the supplied point, not clamped.
      {1.0f, 0.0f, 1.0f, 0.3f, 0.3f, 50.0f, -40.0f, 50.0f, -40.0f},
      {0.25f, 0.0f, 1.0f, 0.3f, 0.3f, 0.4f, -0.2f, 0.4f, -0.2f},
      // Halfway.
      {0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.6f, -0.4f, 0.3f, -0.2f},
  };
  for (const CASE& c : cases) {
    RUN r;
    r.pose.c[9] = Turn(1, -15.0);
    r.Body();
    r.block->f[626] = c.blend;
    r.block->f[201] = c.x_hi;
    r.inputs.v[16 * 16 + 12] = c.supplied_x, r.inputs.v[16 * 16 + 13] = c.supplied_y;
    r.inputs.v[16 * 16 + 14] = 0.5f;  // the default point's depth
    RIG_FACE_LOOK_POINTS look;
    RigFace_LookPoints(r.View(), r.Neck(), r.inputs.v, c.yaw, c.pitch, c.w_t, c.w_d, &look);
    EXPECT_NEAR(look.g[0][0], c.gx, 2e-5f * (1.0f + std::fabs(c.gx))) << c.w_t << " " << c.yaw;
    EXPECT_NEAR(look.g[0][1], c.gy, 2e-5f * (1.0f + std::fabs(c.gy))) << c.w_t << " " << c.pitch;
    EXPECT_EQ(look.p[0].w, 1.0f);
  }
}

TEST(FloorFaceGroupLook, TheBlendScalesByItsNumerator) {
  RUN r;
  r.Body();
  r.block->f[626] = 2.0f;
  const KZVECTOR4 supplied{0.3f, -0.2f, 0.1f, 1.0f};
  r.inputs.v[16 * 17 + 12] = supplied.x, r.inputs.v[16 * 17 + 13] = supplied.y, r.inputs.v[16 * 17 + 14] = supplied.z;
  const RIG_FACE_NECK n = r.Neck();
  const KZMATRIX frame_b = Times(Moved(Identity(), 18.08f, 6.50f, -2.83f), n.n);
  RIG_FACE_LOOK_POINTS look;
  // w_T = 0: twice the default point (0, 0, 0.4 in frame B) from the frame.
  RigFace_LookPoints(r.View(), n, r.inputs.v, 0.0f, 0.0f, 0.0f, 0.7f, &look);
  const KZVECTOR4 d = From(frame_b, KZVECTOR4{0.0f, 0.0f, 0.4f, 1.0f});
  ExpectPoint(look.p[1], KZVECTOR4{2.0f * d.x, 2.0f * d.y, 2.0f * d.z, 1.0f}, 1e-3f, "w_T 0");
  // w_D = 0: twice the supplied point from the frame.
  RigFace_LookPoints(r.View(), n, r.inputs.v, 0.0f, 0.0f, 0.7f, 0.0f, &look);
  const KZVECTOR4 t = From(frame_b, supplied);
  ExpectPoint(look.p[1], KZVECTOR4{2.0f * t.x, 2.0f * t.y, 2.0f * t.z, 1.0f}, 1e-3f, "w_D 0");
  EXPECT_EQ(look.p[1].w, 1.0f);
}

TEST(FloorFaceGroupLook, ModelValuesAreTwoCurvesOfLookPointA) {
  struct CASE {
    float x, y, v8, v9;
  } cases[] = {{0.4f, -0.8f, 0.2f, 0.24f}, {3.0f, -5.0f, 0.5f, 0.3f}, {0.0f, 0.0f, 0.0f, 0.0f}};
  for (const CASE& c : cases) {
    RUN r;
    SetCurve(r.block.get(), 7748, -0.5f, 0.0f, 0.5f, -1.0f, 0.0f, 1.0f);
    SetCurve(r.block.get(), 7708, 0.3f, 0.0f, -0.3f, -1.0f, 0.0f, 1.0f);
    r.inputs.v[16 * 16 + 12] = c.x, r.inputs.v[16 * 16 + 13] = c.y;
    r.in = RestInput(*r.block, 1.0f, 0.0f);
    r.model[7] = r.model[10] = 42.0f;
    r.Body();
    r.Face();
    EXPECT_NEAR(r.model[8], c.v8, 1e-5f) << c.x;
    EXPECT_NEAR(r.model[9], c.v9, 1e-5f) << c.y;
    EXPECT_EQ(r.model[7], 42.0f);
    EXPECT_EQ(r.model[10], 42.0f);
  }
}

// Weights that cancel: the look blend gives its default points and the
// head-follow blend A's rotation; nothing the group writes is infinite or
// NaN.
TEST(FloorFaceGroupLook, ZeroWeightSumsGiveTheDefaultsAndStayFinite) {
  RUN r;
  r.Body();
  r.in.look_weight = 0.5f;
  r.in.sum[0] = -0.5f;
  r.in.follow_weight = 0.5f;
  r.in.sum[1] = -0.5f;
  r.inputs.v[16 * 16 + 12] = 7.0f;
  r.Face();
  for (int32_t j = 33; j <= 61; ++j)
    for (int i = 0; i < 4; ++i)
      for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(r.out.o[j].m[i][c])) << j;
  EXPECT_TRUE(std::isfinite(r.model[8]));
  EXPECT_TRUE(std::isfinite(r.model[9]));
  const RIG_FACE_NECK n = r.Neck();
  ExpectRows(r.out.o[33], n.a, 3, 1e-5f, "A's rotation");
  RIG_FACE_LOOK_POINTS look;
  RigFace_LookPoints(r.View(), n, r.inputs.v, 0.0f, 0.0f, 0.5f, -0.5f, &look);
  EXPECT_NEAR(look.g[0][0], 0.0f, 1e-5f);
  EXPECT_NEAR(look.g[0][1], 0.0f, 1e-5f);
}

// On the identity pose with every input 0 the fifteen finger bones of each
// hand are their constant matrices times the hand (bones 89 and 117 of the
// 151-bone skeleton), before the axis correction.
TEST(FloorFaceGroupSkeleton, FingersAreTheirConstantMatricesTimesTheHand) {
  POSE pose;
  for (auto& m : pose.c) m = Identity();
  INPUTS inputs{};
  auto out = std::make_unique<BONES>();
  alignas(16) RIG_BODY_FRAME f{};
  float part[20] = {};
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  RigBody_Begin(&f, &pose.c[0].m[0][0], inputs.v, &out->o[0].m[0][0], part, RIG_BODY_OUTPUT_MAP{29},
                RIG_FLOOR_JERSEY_TUNING);
  RigBody_ImportChannels(&f, k);
  RigBody_Torso(&f, k);
  for (int32_t arm = 0; arm < 2; ++arm) RigBody_Arm(&f, k, arm);
  for (int32_t arm = 0; arm < 2; ++arm) RigBody_Fingers(&f, k, arm);
  struct HAND {
    int32_t arm, hand, first;
  } hands[] = {{1, 89, 90}, {0, 117, 118}};
  for (const HAND& h : hands)
    for (int32_t i = 0; i < RIG_BODY_FINGERS; ++i)
      ExpectRows(out->o[h.first + i], Times(k.arm[h.arm].fingers[i], out->o[h.hand]), 4, 1e-5f,
                 ("bone " + std::to_string(h.first + i)).c_str());
}

}  // namespace floor_face_group_test
