// The announcers' rig on small pose fixtures: the face at rest, the
// control stage's clamps, gains and curves, the head-follow and eye-look
// weights, the look coordinates' limits, the channels and output places the
// body reads and writes, the two constant sets against each other, and
// every output written on each run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/math/matrix.h"
#include "render/math/math_kernels.h"
#include "render/rig/programs/announcer_rig.h"
#include "render/rig/programs/floor_face_group.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace announcer_rig_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t kInputFloats = RIG_ANNOUNCER_INPUT_BYTES / 4;

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
  float in[kInputFloats];
};

struct alignas(16) RESULT {
  KZMATRIX o[RIG_ANNOUNCER_OUTPUTS];
  float part[20];
  float model[RIG_ANNOUNCER_MODEL_VALUES];
};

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

KZMATRIX Times(const KZMATRIX& a, const KZMATRIX& b) {
  alignas(16) KZMATRIX r, x = a, y = b;
  Util_MultiplyAffine(&r, &x, &y);
  return r;
}
KZMATRIX Inverse(const KZMATRIX& m) {
  alignas(16) KZMATRIX r, x = m;
  Util_InvertRigidMatrix(&r, &x);
  return r;
}
// Rows 0-2 of `a` times the rotation of `b`, row 3 a's.
KZMATRIX RotationTimes(const KZMATRIX& a, const KZMATRIX& b) {
  alignas(16) KZMATRIX r, x = a, y = b;
  Gfx_MulRotationKeepPosition(&r, &x, &y);
  return r;
}
// An output as it was before the output stage turned its rows by `bind`
// (an orthonormal turn, which its transpose takes off).
KZMATRIX Unbound(const KZMATRIX& bind, const KZMATRIX& out) {
  alignas(16) KZMATRIX t{}, x = bind;
  Gfx_TransposeRotation(&t, &x);
  KZMATRIX r = RotationTimes(t, out);
  for (int c = 0; c < 4; ++c) r.m[3][c] = out.m[3][c];
  return r;
}

void ExpectRotationNear(const KZMATRIX& a, const KZMATRIX& b, float tolerance, const char* what) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << what << " row " << r << " col " << c;
}
void ExpectPointNear(const KZMATRIX& a, const KZMATRIX& b, float tolerance, const char* what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.m[3][c], b.m[3][c], tolerance) << what << " col " << c;
}

// Every channel turned a little (the 16 the body imports and the others
// alike), a look-at target ahead of the head, matrix 3 the identity and
// every other input 0.
std::unique_ptr<POSE> Posed() {
  auto p = std::make_unique<POSE>();
  std::memset(p.get(), 0, sizeof(POSE));
  for (int32_t k = 0; k < RIG_BODY_CHANNELS; ++k) p->c[k] = Turn(k % 3, 3.0 + 1.5 * (k % 7));
  for (int i = 0; i < 4; ++i) p->in[48 + 5 * i] = 1.0f;
  return p;
}

// All inputs 0, matrix 3 the identity, channels the identity: the eyes look
// straight ahead of the neck.
std::unique_ptr<POSE> AtRest() {
  auto p = std::make_unique<POSE>();
  std::memset(p.get(), 0, sizeof(POSE));
  for (KZMATRIX& m : p->c) m = Identity();
  for (int i = 0; i < 4; ++i) p->in[48 + 5 * i] = 1.0f;
  return p;
}

// A run over a NaN-filled result.
std::unique_ptr<RESULT> Evaluate(const RIG_ANNOUNCER_DATA& data, const POSE& p) {
  auto r = std::make_unique<RESULT>();
  float* all = &r->o[0].m[0][0];
  for (size_t i = 0; i < sizeof(RESULT) / 4; ++i) all[i] = kNaN;
  RigAnnouncer_Evaluate(data, &p.c[0].m[0][0], p.in, &r->o[0].m[0][0], r->part, r->model);
  return r;
}

// The face joints' parents, by output - 35.
int32_t Parent(int32_t output) {
  if (output == 36 || output == 37 || output == 39 || output == 40) return 35;
  if (output == 38) return 37;
  return 34;
}

// The rest translations of the face joints (set B), by output - 35.
constexpr float kRest[RIG_ANNOUNCER_JOINTS][3] = {
    {-0.1361f, 2.2518f, -1.1520f}, {0.0715f, -7.5337f, 7.1785f},  {0.1574f, -3.9884f, 5.4725f},
    {0.0279f, -0.3847f, 3.9267f},  {-0.8159f, -5.1036f, 10.5979f}, {0.8144f, -5.0980f, 10.6518f},
    {-7.6755f, 3.2738f, -1.5239f}, {6.3686f, 3.2398f, -1.5027f},   {3.9782f, 8.9345f, 6.7735f},
    {1.3613f, 7.9913f, 7.9863f},   {-0.4668f, 7.3201f, 5.8597f},   {-2.3202f, 7.8738f, 8.1241f},
    {-4.9044f, 8.8041f, 6.8713f},  {-3.4805f, 6.3760f, 7.3055f},   {-3.4220f, 5.8166f, 7.4891f},
    {2.8238f, 6.2525f, 7.1690f},   {2.7824f, 5.7655f, 7.1881f},    {3.2118f, -1.9522f, 6.1410f},
    {4.3600f, 2.6391f, 5.9561f},   {-5.1517f, 2.5879f, 6.0159f},   {-3.3969f, -1.9069f, 6.0003f},
    {0.8059f, 1.1363f, 11.0884f},  {-1.7943f, 1.2445f, 10.9913f},  {1.0314f, -1.1217f, 9.9083f},
    {-1.4108f, -1.1595f, 9.8486f}, {2.8441f, -1.9218f, 9.2160f},   {-3.4661f, -2.1055f, 9.2711f}};

}  // namespace

TEST(AnnouncerRig, AllControlsZeroPutsTheFaceAtItsRestPose) {
  const auto p = AtRest();
  for (const RIG_ANNOUNCER_DATA* data : {&RIG_ANNOUNCER_B_DATA, &RIG_ANNOUNCER_A_DATA}) {
    const bool b = data == &RIG_ANNOUNCER_B_DATA;
    // The sums: the table's rest translations (to its four decimals), the
    // jaw's to six, rest angles of a few thousandths of a degree or 0.
    RIG_ANNOUNCER_FACE_VALUES v;
    float part[RIG_ANNOUNCER_PART_VALUES], model[RIG_ANNOUNCER_MODEL_VALUES];
    RigAnnouncer_ControlStage(data->face, p->in, &v, part, model);
    std::memset(v.look, 0, sizeof(v.look));
    RigAnnouncer_LookCurves(data->face, &v, model);
    RigAnnouncer_JointValues(data->face, &v);
    for (int32_t j = 35; j <= 61; ++j) {
      const float* pose = v.pose[j - 35];
      // Set A's face is wider at eight joints; the rest is shared.
      const bool wider = j == 41 || j == 42 || j == 43 || j == 44 || j == 46 || j == 47 || j == 53 || j == 54;
      for (int32_t c = 0; c < 3; ++c) {
        EXPECT_LE(std::fabs(pose[c]), 0.005f) << "joint " << j << " angle " << c;
        if (b || c > 0 || !wider) EXPECT_NEAR(pose[3 + c], kRest[j - 35][c], 5e-5f) << "joint " << j << " axis " << c;
      }
    }
    if (!b) {
      EXPECT_EQ(v.pose[43 - 35][3], 4.18979f);
      EXPECT_EQ(v.pose[47 - 35][3], -5.12941f);
    }
    EXPECT_EQ(v.pose[0][3], -0.136126f);
    EXPECT_EQ(v.pose[0][4], 2.251789f);
    EXPECT_EQ(v.pose[0][5], -1.152037f);

    // The run: every joint at its sums under its parent (outputs in model
    // space carry their float error, a few parts in a million), the face
    // root at K0 on the follow frame.
    const auto r = Evaluate(*data, *p);
    for (int32_t j = 35; j <= 61; ++j) {
      const KZMATRIX local = Times(r->o[j], Inverse(r->o[Parent(j)]));
      ExpectRotationNear(local, Identity(), 2e-4f, "rest rotation");
      for (int32_t c = 0; c < 3; ++c) EXPECT_NEAR(local.m[3][c], v.pose[j - 35][3 + c], 2e-4f) << "joint " << j;
    }
    const KZMATRIX root = Times(r->o[34], Inverse(r->o[33]));
    ExpectRotationNear(root, Identity(), 2e-5f, "face root");
    EXPECT_NEAR(root.m[3][0], 0.408095f, 2e-5f);
    EXPECT_NEAR(root.m[3][1], 0.196065f, 2e-5f);
    EXPECT_NEAR(root.m[3][2], 2.33145f, 2e-5f);

    EXPECT_NEAR(r->part[0], 0.000001f, 2e-7f);
    EXPECT_EQ(r->part[7], 0.0f);
    EXPECT_NEAR(r->model[8], -0.000134f, 3e-6f);
    EXPECT_NEAR(r->model[9], -0.000982f, 3e-6f);
  }
}

TEST(AnnouncerRig, ControlStageClampsGainsAndCurves) {
  const RIG_ANNOUNCER_FACE& face = RIG_ANNOUNCER_B_DATA.face;
  struct CASE {
    int16_t input;
    float value;
    int32_t part;  // the partValues entry, or -1
    float expected;
  };
  const CASE cases[] = {
      {402, 1.5f, 1, 1.0f},    {402, -0.2f, 1, 0.0f},  {373, 0.3f, 2, 0.3f},   {374, 1.5f, 3, 1.0f},
      {385, -0.2f, 6, 0.0f},   {376, 0.6f, 8, 0.6f},   {380, 1.5f, 9, 1.0f},   {377, -0.2f, 10, 0.0f},
      {398, 1.5f, 11, 1.0f},   {399, 0.5f, 12, 0.5f},  {400, 2.0f, 13, 1.0f},  {401, -1.0f, 14, 0.0f},
      {415, 0.25f, 5, 0.0f},   {415, 0.5f, 5, 0.0f},   {415, 0.75f, 5, 0.5f},  {415, 1.0f, 5, 1.0f},
      {419, 1.5f, 4, 1.0f},    {419, 0.25f, 4, 0.0f},  {253, -3.0f, 0, 1.0f},  {253, -7.0f, 0, 1.0f},
      {253, -1.5f, 0, 0.5000005f}, {253, 0.4f, 7, 0.4f}, {253, 1.0f, 7, 1.0f}, {253, 3.0f, 7, 1.0f},
  };
  for (const CASE& c : cases) {
    float in[kInputFloats] = {};
    in[c.input] = c.value;
    RIG_ANNOUNCER_FACE_VALUES v;
    float part[RIG_ANNOUNCER_PART_VALUES], model[RIG_ANNOUNCER_MODEL_VALUES];
    RigAnnouncer_ControlStage(face, in, &v, part, model);
    EXPECT_NEAR(part[c.part], c.expected, 1e-7f) << "input " << c.input << " = " << c.value;
    if (c.input == 253 && c.value >= 0.0f) EXPECT_NEAR(part[0], 0.000001f, 2e-7f) << "jy " << c.value;
  }

  // The jaw's telling lanes: the jx gain saturates at |jx| = 1, the jy
  // curve holds its -3 values below -3; the lid curve of 415 at its knots.
  struct LANE {
    int16_t input;
    float value;
    int32_t result;
    float expected;
  };
  const int32_t g = RIG_ANNOUNCER_R_VECTOR_GAIN + 4 * 16, vc = RIG_ANNOUNCER_R_VECTOR_CURVE;
  const LANE lanes[] = {
      {252, -1.0f, g + 1, -7.551658f}, {252, -4.0f, g + 1, -7.551658f}, {252, 1.0f, g + 1, 8.599181f},
      {252, 2.5f, g + 1, 8.599181f},   {252, 0.5f, g + 1, 4.2995905f},  {252, 0.0f, g + 1, 0.0f},
      {253, -3.0f, vc, 16.23554f},     {253, -9.0f, vc + 1, 0.226554f}, {253, 1.0f, vc, -0.708408f},
      {253, 5.0f, vc + 3, 0.001866f},  {253, 0.0f, vc + 2, 0.0f},
      {415, 0.5f, RIG_ANNOUNCER_R_CURVE4 + 3, 57.434841f}, {415, 1.0f, RIG_ANNOUNCER_R_CURVE4 + 3, 42.083576f},
      {415, -2.0f, RIG_ANNOUNCER_R_CURVE4 + 3, -24.119064f}, {415, 0.0f, RIG_ANNOUNCER_R_CURVE4 + 3, 0.0f},
  };
  for (const LANE& c : lanes) {
    float in[kInputFloats] = {};
    in[c.input] = c.value;
    RIG_ANNOUNCER_FACE_VALUES v;
    float part[RIG_ANNOUNCER_PART_VALUES], model[RIG_ANNOUNCER_MODEL_VALUES];
    RigAnnouncer_ControlStage(face, in, &v, part, model);
    EXPECT_NEAR(v.result[c.result], c.expected, 2e-6f) << "input " << c.input << " = " << c.value;
  }

  // modelValues 0-7 are the inputs unclamped.
  float in[kInputFloats] = {};
  const int16_t copied[8] = {141, 173, 205, 301, 333, 349, 365, 417};
  for (int32_t i = 0; i < 8; ++i) in[copied[i]] = 1.25f * static_cast<float>(i) - 3.0f;
  RIG_ANNOUNCER_FACE_VALUES v;
  float part[RIG_ANNOUNCER_PART_VALUES], model[RIG_ANNOUNCER_MODEL_VALUES];
  RigAnnouncer_ControlStage(face, in, &v, part, model);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(model[i], in[copied[i]]) << "modelValues " << i;
}

TEST(AnnouncerRig, JointSumsAddTheirTermsAndRoutedResultsOverTheRest) {
  // The jaw in full: angle x from c(403), c(404) and its two lanes, angle
  // z from clamp(jx, -1, 0), translation from clamp(jy, -3, 0) and c(384).
  const RIG_ANNOUNCER_FACE& face = RIG_ANNOUNCER_B_DATA.face;
  float in[kInputFloats] = {};
  in[403] = 0.5f, in[404] = 2.0f, in[384] = 0.25f, in[252] = -0.5f, in[253] = -1.5f;
  RIG_ANNOUNCER_FACE_VALUES v;
  float part[RIG_ANNOUNCER_PART_VALUES], model[RIG_ANNOUNCER_MODEL_VALUES];
  RigAnnouncer_ControlStage(face, in, &v, part, model);
  std::memset(v.look, 0, sizeof(v.look));
  RigAnnouncer_LookCurves(face, &v, model);
  RigAnnouncer_JointValues(face, &v);
  const float g0 = 0.5f * 0.326077f, g1 = 0.5f * -7.551658f;
  const float v0 = 0.5f * 16.23554f;  // halfway from 0 down to -3
  EXPECT_NEAR(v.pose[0][0], 0.789442f * 0.5f + 0.789442f * 1.0f + g0 + v0, 2e-5f);
  EXPECT_NEAR(v.pose[0][1], g1, 2e-6f);
  EXPECT_NEAR(v.pose[0][2], 2.76133f * -0.5f, 2e-6f);
  EXPECT_NEAR(v.pose[0][3], -0.136126f, 1e-7f);
  EXPECT_NEAR(v.pose[0][4], 2.251789f + 0.074255f * -1.5f + 0.013506f * 0.25f, 2e-6f);
  EXPECT_NEAR(v.pose[0][5], -1.152037f - 0.35503f * -1.5f + 0.938824f * 0.25f, 2e-6f);

  // The upper lid at 415's 0.5 knot: its rest angle plus 57.434841; the
  // lids and the centre joint never turn about y or z.
  float lid[kInputFloats] = {};
  lid[415] = 0.5f;
  RigAnnouncer_ControlStage(face, lid, &v, part, model);
  std::memset(v.look, 0, sizeof(v.look));
  RigAnnouncer_LookCurves(face, &v, model);
  RigAnnouncer_JointValues(face, &v);
  EXPECT_NEAR(v.pose[48 - 35][0], face.constant[48 - 35][0] + 57.434841f, 2e-5f);
  for (int32_t j : {45, 48, 49, 50, 51}) {
    EXPECT_EQ(v.pose[j - 35][1], 0.0f) << j;
    EXPECT_EQ(v.pose[j - 35][2], 0.0f) << j;
  }
}

// On random forms and results (a NaN among them) every component of both
// sets is its constant, then its terms, then its routes, added one at a
// time in table order, bit for bit; masked angles are 0.
TEST(AnnouncerRig, JointSumsAreTheTermByTermSumsInTableOrder) {
  uint32_t seed = 12345u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f * 4.0f - 2.0f;
  };
  for (const RIG_ANNOUNCER_DATA* data : {&RIG_ANNOUNCER_A_DATA, &RIG_ANNOUNCER_B_DATA}) {
    const RIG_ANNOUNCER_FACE& face = data->face;
    RIG_ANNOUNCER_FACE_VALUES v;
    for (float& f : v.form) f = next();
    for (float& r : v.result) r = next();
    v.form[7] = kNaN;
    float want[RIG_ANNOUNCER_JOINTS][6];
    std::memcpy(want, face.constant, sizeof(want));
    for (const RIG_ANNOUNCER_TERM& t : face.term) want[t.joint][t.component] += t.coefficient * v.form[t.form];
    for (const RIG_ANNOUNCER_ROUTE& r : face.route) want[r.joint][r.component] += v.result[r.result];
    for (int32_t j = 0; j < RIG_ANNOUNCER_JOINTS; ++j)
      for (int32_t a = 0; a < 3; ++a)
        if (!(face.mask[j] >> a & 1)) want[j][a] = 0.0f;
    RigAnnouncer_JointValues(face, &v);
    int nan = 0;
    for (int32_t j = 0; j < RIG_ANNOUNCER_JOINTS; ++j)
      for (int32_t c = 0; c < 6; ++c) {
        EXPECT_EQ(std::memcmp(&v.pose[j][c], &want[j][c], 4), 0) << "joint " << j + 35 << " component " << c;
        nan += std::isnan(want[j][c]);
      }
    EXPECT_GT(nan, 0) << "the NaN form reaches the sums it feeds";
  }
}

TEST(AnnouncerRig, LookCoordinatesHoldAtTheirLimitsBeyondTheEyeRange) {
  RIG_FACE_CONSTANTS view;
  RigAnnouncer_FaceView(RIG_ANNOUNCER_A_DATA, &view);
  alignas(16) RIG_FACE_NECK neck;
  neck.a = neck.n = Identity();
  const float in[kInputFloats] = {};
  const float deg = static_cast<float>(kPi / 180.0);
  struct CASE {
    float yaw, pitch;  // degrees
    float ua, ub, v;
  };
  const CASE cases[] = {
      {-22.0f, 0.0f, -0.75f, -0.75f, 0.0f},    {-40.0f, -10.0f, -0.75f, -0.75f, 0.75f},
      {22.0f, 25.0f, 0.75f, 0.672669f, -0.75f}, {60.0f, 70.0f, 0.75f, 0.672669f, -0.75f},
      {11.0f, -5.0f, 0.375003f, 0.3363345f, 0.375f},
  };
  for (const CASE& c : cases) {
    RIG_FACE_LOOK_POINTS look;
    RigFace_LookPoints(view, neck, in, c.yaw * deg, c.pitch * deg, 0.0f, 1.0f, &look);
    EXPECT_NEAR(look.g[0][0], c.ua, 4e-6f) << c.yaw;
    EXPECT_NEAR(look.g[1][0], c.ub, 4e-6f) << c.yaw;
    EXPECT_NEAR(look.g[0][1], c.v, 4e-6f) << c.pitch;
    EXPECT_NEAR(look.g[1][1], c.v, 4e-6f) << c.pitch;
  }
}

TEST(AnnouncerRig, HeadFollowAndEyeLookSourceWeights) {
  auto p = Posed();
  const KZMATRIX m3 = Turn(1, 30.0);
  std::memcpy(&p->in[48], &m3, sizeof(m3));

  // v(371) 0: the follow frame turns as the neck; 1: as matrix 3 times
  // K1 H, whose rotation is matrix 3's times the neck's.
  p->in[371] = 0.0f;
  const auto none = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
  ExpectRotationNear(none->o[33], none->o[26], 2e-6f, "follow weight 0");
  p->in[371] = 1.0f;
  const auto full = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
  ExpectRotationNear(full->o[33], RotationTimes(m3, full->o[26]), 2e-6f, "follow weight 1");
  // Either way at H's position, with the face root K0 on it.
  ExpectPointNear(full->o[33], none->o[33], 1e-4f, "follow frame position");
  p->in[371] = 3.0f;  // clamped to 1
  EXPECT_EQ(std::memcmp(Evaluate(RIG_ANNOUNCER_A_DATA, *p)->o, full->o, sizeof(full->o)), 0);

  // v(372) 1: the look coordinates are the animated point's (matrix 16's
  // row 3 in look frame A), which modelValues 8 and 9 follow; 0: the point
  // is ignored.
  p->in[371] = 0.0f;
  struct CASE {
    float x, y, we;
    float model8, model9;
  };
  const float m8 = 0.119294f, m9 = 0.069018f;
  const CASE cases[] = {
      {0.3f, -0.2f, 1.0f, m8 - 0.159237f * 1.05f, m9 - 0.093333f * 0.55f},
      {-2.0f, 2.0f, 1.0f, m8, m9 - 0.093333f * 1.5f},
      {2.0f, -2.0f, 1.0f, m8 - 1.5f * 0.159237f, m9},
      {-0.75f, 0.75f, 1.0f, m8, m9 - 0.093333f * 1.5f},
  };
  for (const CASE& c : cases) {
    p->in[268] = c.x, p->in[269] = c.y, p->in[270] = 0.5f, p->in[372] = c.we;
    const auto r = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
    EXPECT_NEAR(r->model[8], c.model8, 2e-6f) << c.x;
    EXPECT_NEAR(r->model[9], c.model9, 2e-6f) << c.y;
  }
  p->in[372] = 0.0f;
  const auto eyes = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
  p->in[268] = -2.0f, p->in[269] = 2.0f;
  const auto moved = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
  EXPECT_EQ(std::memcmp(eyes.get(), moved.get(), sizeof(RESULT)), 0) << "weight 0 ignores the animated point";
}

TEST(AnnouncerRig, UnreadChannelsChangeNothing) {
  auto p = Posed();
  p->in[371] = 0.4f, p->in[372] = 0.3f, p->in[253] = -1.0f, p->in[252] = 0.2f, p->in[386] = -0.6f;
  p->in[12] = 30.0f, p->in[13] = 140.0f, p->in[14] = 200.0f, p->in[368] = p->in[369] = p->in[370] = 0.7f;
  const auto before = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
  uint32_t s = 12345u;
  for (int32_t k : {0, 1, 5, 11, 17, 21, 22, 30, 52}) {
    float* m = &p->c[k].m[0][0];
    for (int i = 0; i < 16; ++i) {
      s = s * 1664525u + 1013904223u;
      m[i] = static_cast<float>(s >> 8) * (1.0f / 65536.0f) - 128.0f;
    }
  }
  const auto after = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
  EXPECT_EQ(std::memcmp(before.get(), after.get(), sizeof(RESULT)), 0);
  // The root is the set's own frame, as it stands.
  EXPECT_EQ(std::memcmp(&after->o[0], &RIG_ANNOUNCER_A_DATA.root, sizeof(KZMATRIX)), 0);
}

TEST(AnnouncerRig, TemplateOutputsFrom33SitTwentyNinePlacesUpAndSixStayUnturned) {
  const auto p = Posed();
  const auto r = Evaluate(RIG_ANNOUNCER_B_DATA, *p);
  const RIG_BODY_CONSTANTS& k = RIG_ANNOUNCER_B_DATA.body;
  // The fingers read their hand at its mapped place: template output 88 as
  // 117, 60 as 89. The output stage has since turned the hand by its bind,
  // which its transpose takes off again.
  for (int32_t arm = 0; arm < 2; ++arm) {
    const RIG_BODY_ARM& a = k.arm[arm];
    const int32_t hand = a.hand_out + 29, finger = a.finger_out + 29;
    EXPECT_EQ(hand, arm == 0 ? 117 : 89);
    const KZMATRIX raw_hand = Unbound(k.bind[a.hand_out], r->o[hand]);
    const KZMATRIX expected = Times(a.fingers[0], raw_hand);
    ExpectPointNear(r->o[finger], expected, 2e-4f, "first finger");
    ExpectRotationNear(r->o[finger], RotationTimes(k.bind[a.finger_out], expected), 2e-5f, "first finger");
  }
  // The shoulder children (63, 65) are their constants times the stretch
  // joints (62, 64) as formed, with no turn of their own in the output
  // stage.
  for (int32_t arm = 0; arm < 2; ++arm) {
    const RIG_BODY_ARM& a = k.arm[arm];
    const int32_t joint = a.shoulder_out + 29;
    const KZMATRIX raw = Unbound(k.bind[a.shoulder_out], r->o[joint]);
    const KZMATRIX child = Times(a.shoulder_child, raw);
    ExpectRotationNear(r->o[joint + 1], child, 2e-5f, "shoulder child");
    ExpectPointNear(r->o[joint + 1], child, 2e-4f, "shoulder child");
    // The clavicles (106, 78): their rest rows on the torso as formed.
    const KZMATRIX clavicle = RotationTimes(k.clavicle_rest, Unbound(k.bind[25], r->o[25]));
    ExpectRotationNear(r->o[a.clavicle_out + 29], clavicle, 2e-5f, "clavicle");
  }
  // The neck (26) as formed: the follow frame at weight 0 turns as it.
  ExpectRotationNear(r->o[33], r->o[26], 2e-6f, "neck");
  // The announcer's binds of these outputs are turns of their own, so a
  // pre-rotation would show.
  for (int32_t j : {26, 34, 36, 49, 77}) EXPECT_LT(k.bind[j].m[0][0], 0.99999f) << j;
}

TEST(AnnouncerRig, TheTwoSetsDifferOnlyWhereTheirConstantsDo) {
  auto p = Posed();
  p->in[371] = 0.5f, p->in[372] = 0.5f, p->in[253] = -0.7f, p->in[252] = 0.6f, p->in[386] = 0.4f;
  p->in[12] = -20.0f, p->in[13] = 170.0f, p->in[14] = 150.0f, p->in[368] = p->in[369] = p->in[370] = 0.5f;
  for (int32_t f = 373; f <= 424; ++f) p->in[f] = 0.01f * static_cast<float>(f - 370);
  for (int32_t m = 4; m <= 22; ++m) p->in[16 * m + 13] = 0.05f * static_cast<float>(m);
  const auto a = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
  const auto b = Evaluate(RIG_ANNOUNCER_B_DATA, *p);
  // The neck's pitch factor moves the neck (26), the eyes and lids
  // (27-32), the face (33-61) and the neck helper (134); the ankle helpers
  // (11, 23) and the first abdomen joints (141, 142) have reciprocals of
  // their own.
  auto differs = [](int32_t k) { return k == 11 || k == 23 || k == 141 || k == 142 || k == 134 || (k >= 26 && k <= 61); };
  for (int32_t k = 0; k < RIG_ANNOUNCER_OUTPUTS; ++k) {
    const bool same = std::memcmp(&a->o[k], &b->o[k], sizeof(KZMATRIX)) == 0;
    EXPECT_EQ(same, !differs(k)) << "output " << k;
  }
  EXPECT_EQ(std::memcmp(a->part, b->part, sizeof(float) * RIG_ANNOUNCER_PART_VALUES), 0);
  EXPECT_EQ(std::memcmp(a->model, b->model, sizeof(float) * 8), 0);
  EXPECT_NE(a->model[8], b->model[8]);
  // Both write the same places: every output, partValues 0-14 and
  // modelValues 0-9, nothing past partValues 14.
  for (const RESULT* r : {a.get(), b.get()}) {
    const float* o = &r->o[0].m[0][0];
    for (int32_t i = 0; i < 16 * RIG_ANNOUNCER_OUTPUTS; ++i) ASSERT_TRUE(std::isfinite(o[i])) << "output float " << i;
    for (int32_t i = 0; i < RIG_ANNOUNCER_PART_VALUES; ++i) EXPECT_TRUE(std::isfinite(r->part[i])) << i;
    for (int32_t i = RIG_ANNOUNCER_PART_VALUES; i < 20; ++i) EXPECT_TRUE(std::isnan(r->part[i])) << i;
    for (float m : r->model) EXPECT_TRUE(std::isfinite(m));
  }
}

TEST(AnnouncerRig, RerunsAreBitIdentical) {
  auto p = Posed();
  p->in[371] = 0.3f, p->in[372] = 0.8f, p->in[253] = 0.5f, p->in[415] = 0.7f, p->in[419] = -0.4f;
  for (const RIG_ANNOUNCER_DATA* data : {&RIG_ANNOUNCER_A_DATA, &RIG_ANNOUNCER_B_DATA}) {
    const auto first = Evaluate(*data, *p);
    auto second = std::make_unique<RESULT>();
    std::memset(second.get(), 0x5A, sizeof(RESULT));
    RigAnnouncer_Evaluate(*data, &p->c[0].m[0][0], p->in, &second->o[0].m[0][0], second->part, second->model);
    EXPECT_EQ(std::memcmp(first->o, second->o, sizeof(first->o)), 0);
    EXPECT_EQ(std::memcmp(first->part, second->part, sizeof(float) * RIG_ANNOUNCER_PART_VALUES), 0);
    EXPECT_EQ(std::memcmp(first->model, second->model, sizeof(first->model)), 0);
  }
  // The entry forms are the two sets.
  auto direct = Evaluate(RIG_ANNOUNCER_A_DATA, *p);
  auto entered = std::make_unique<RESULT>();
  std::memcpy(entered.get(), direct.get(), sizeof(RESULT));
  Rig_CallAnnouncerBodyA(&p->c[0].m[0][0], p->in, nullptr, &entered->o[0].m[0][0], entered->part, entered->model);
  EXPECT_EQ(std::memcmp(direct.get(), entered.get(), sizeof(RESULT)), 0);
  Rig_CallAnnouncerBodyB(&p->c[0].m[0][0], p->in, nullptr, &entered->o[0].m[0][0], entered->part, entered->model);
  EXPECT_EQ(std::memcmp(Evaluate(RIG_ANNOUNCER_B_DATA, *p)->o, entered->o, sizeof(entered->o)), 0);
}

}  // namespace announcer_rig_test
