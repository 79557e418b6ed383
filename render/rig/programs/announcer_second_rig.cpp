#include "render/rig/programs/announcer_second_rig.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

// Spine, left shoulder, elbow, wrist, neck, right shoulder, elbow, wrist,
// left hip, knee, ankle, right hip, knee, ankle, head, jaw.
const int32_t RIG_SECOND_MODEL_SLOTS[RIG_SECOND_MODEL_INPUTS] = {2,  3,  4,  6,  7,  8,  9,  10,
                                                                 12, 13, 14, 15, 16, 18, 19, 20};

namespace announcer_second_rig_local {

// Input indices of the measured joints.
constexpr int32_t kSpine = 0, kShoulder[2] = {1, 5}, kElbow[2] = {2, 6}, kWrist[2] = {3, 7};

// Rest offsets added to the inputs' translations (the right side's are the
// left's with x negated), and the per-input gain on the animated offset.
struct REST {
  float offset[3];
  float gain;
};
constexpr REST kRest[RIG_SECOND_MODEL_INPUTS] = {
    {{0.0f, 40.0f, 0.0f}, 1.0f},       {{9.229f, 20.0f, 15.671456f}, 1.0f}, {{4.0f, -11.5f, 0.0f}, 1.0f},
    {{3.0f, -10.8f, 0.0f}, 1.0f},      {{0.0f, 21.0f, 1.5f}, 1.0f},         {{-9.229f, 20.0f, 15.671456f}, 1.0f},
    {{-4.0f, -11.5f, 0.0f}, 1.0f},     {{-3.0f, -10.8f, 0.0f}, 1.0f},       {{4.2f, -2.0f, 0.0f}, 1.0f},
    {{0.0f, -18.0f, 0.5f}, 1.0f},      {{0.0f, -17.0f, -0.5f}, 1.0f},       {{-4.2f, -2.0f, 0.0f}, 1.0f},
    {{0.0f, -18.0f, 0.5f}, 1.0f},      {{0.0f, -17.0f, -0.5f}, 1.0f},       {{0.0f, 4.5f, 0.8f}, 1.0f},
    {{0.0f, -1.5f, 2.0f}, 1.0f},
};

// The clamps and gains of the driven values.
constexpr float kRaiseLo = 20.0f, kRaiseHi = 29.685f, kRaiseGain = 0.103252f;
constexpr float kBendLo = 20.0f, kBendMid = 90.0f, kBendHi = 120.0f;
constexpr float kBendLowGain = 0.014286f, kBendHighGain = 0.033333f;

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

const KZMATRIX& Channel(const float* channels, int32_t input) {
  return *reinterpret_cast<const KZMATRIX*>(channels + 16 * RIG_SECOND_MODEL_SLOTS[input]);
}

// The input with its rest offset added to its scaled translation.
KZMATRIX Local(const float* channels, int32_t input) {
  KZMATRIX m = Channel(channels, input);
  for (int32_t k = 0; k < 3; ++k) m.m[3][k] = m.m[3][k] * kRest[input].gain + kRest[input].offset[k];
  return m;
}

// x negated on both sides: the right side read in the left's frame.
KZMATRIX Mirror(const KZMATRIX& m) {
  KZMATRIX r = m;
  for (int32_t i = 0; i < 4; ++i) r.m[i][0] = -r.m[i][0];
  for (int32_t j = 0; j < 4; ++j) r.m[0][j] = -r.m[0][j];
  return r;
}

// A pair's correction on one side: mirrored, x negated and the turns about
// y and z reversed.
KZMATRIX Correction(const RIG_SECOND_MODEL_PAIR& pair, bool right) {
  const float sign = right ? -1.0f : 1.0f;
  KZQUATERNION q;
  Util_QuaternionFromAngles(&q, pair.angles[0], right ? -pair.angles[1] : pair.angles[1],
                            right ? -pair.angles[2] : pair.angles[2]);
  KZMATRIX c;
  Util_QuaternionsToMatrices(&q, 1, &c);
  c.m[3][0] = sign * pair.correction[0];
  c.m[3][1] = pair.correction[1];
  c.m[3][2] = pair.correction[2];
  c.m[3][3] = 1.0f;
  return c;
}

// An input in the spine's frame.
KZMATRIX InSpine(const KZMATRIX& m, const KZMATRIX& spine_inverse) {
  KZMATRIX out;
  Util_MultiplyAffine(&out, &m, &spine_inverse);
  return out;
}

float Degrees(float turns) { return turns * 360.0f; }

}  // namespace announcer_second_rig_local

namespace ASR = announcer_second_rig_local;

// Pairs 0-15 follow their inputs' own sides; 16-32 put a second bone on
// each side of the spine, neck, hips and head. Pairs 6-11 also turn.
const RIG_SECOND_MODEL_PAIR RIG_SECOND_MODEL_PAIR_TABLE[RIG_SECOND_MODEL_PAIRS] = {
    {1, 5, {0.5f, 0.0f, 0.0f}},   {2, 6, {0.4f, 0.0f, 0.0f}},   {3, 7, {0.3f, 0.0f, 0.0f}},
    {8, 11, {0.2f, 0.0f, 0.0f}},  {9, 12, {0.2f, 0.1f, 0.0f}},  {10, 13, {0.2f, 0.2f, 0.0f}},
    {1, 5, {1.5f, 1.0f, 0.0f}, {0, 0x0400, 0x0800}},
    {2, 6, {1.2f, -1.0f, 0.0f}, {0x0200, 0, 0x0600}},
    {3, 7, {1.0f, -2.0f, 0.5f}, {0x0300, 0x0200, 0}},
    {8, 11, {1.0f, -3.0f, 0.0f}, {0x0100, 0, 0x0200}},
    {9, 12, {0.8f, -4.0f, 0.5f}, {0x0400, 0, 0}},
    {10, 13, {0.6f, -5.0f, 1.0f}, {-0x0200, 0x0100, 0}},
    {1, 5, {3.0f, 2.0f, 1.0f}},   {2, 6, {2.5f, 0.0f, 1.0f}},   {3, 7, {2.0f, -1.0f, 1.0f}},
    {8, 11, {2.0f, 0.0f, 1.0f}},  {0, 0, {6.0f, 0.0f, 2.0f}},   {0, 0, {6.0f, 8.0f, 2.0f}},
    {0, 0, {6.0f, 16.0f, 2.0f}},  {0, 0, {8.0f, 24.0f, 3.0f}},  {4, 4, {2.0f, 0.0f, 0.0f}},
    {4, 4, {3.0f, 2.0f, 0.0f}},   {4, 4, {4.0f, -2.0f, 1.0f}},  {14, 14, {3.5f, 1.0f, 0.0f}},
    {14, 14, {4.5f, 3.0f, 0.0f}}, {15, 15, {1.5f, 0.0f, 0.5f}}, {15, 15, {2.5f, 0.5f, 0.5f}},
    {8, 11, {5.0f, 2.0f, 0.0f}},  {9, 12, {3.0f, 0.0f, 2.0f}},  {10, 13, {2.0f, 0.0f, 4.0f}},
    {1, 5, {7.0f, 4.0f, -1.0f}},  {2, 6, {5.0f, 3.0f, -1.0f}},  {3, 7, {4.0f, 2.0f, -1.0f}},
};

void Rig_MeasureSecondModelSide(const float* channels, int32_t right, RIG_SECOND_MODEL_SIDE* out) {
  const int32_t s = right ? 1 : 0;
  const KZMATRIX spine = ASR::Local(channels, ASR::kSpine);
  KZMATRIX spine_inverse;
  Util_InvertRigidMatrix(&spine_inverse, &spine);
  KZMATRIX shoulder = ASR::InSpine(ASR::Local(channels, ASR::kShoulder[s]), spine_inverse);
  KZMATRIX elbow = ASR::InSpine(ASR::Local(channels, ASR::kElbow[s]), spine_inverse);
  KZMATRIX wrist = ASR::InSpine(ASR::Local(channels, ASR::kWrist[s]), spine_inverse);
  if (right) {
    shoulder = ASR::Mirror(shoulder);
    elbow = ASR::Mirror(elbow);
    wrist = ASR::Mirror(wrist);
  }
  // The raise: the elbow's x axis lifted out of the horizontal.
  out->a = ASR::Degrees(Util_AsinTurns(elbow.m[0][1]));
  // The bend: the angle between the upper arm and the forearm.
  float u[3], f[3];
  for (int32_t k = 0; k < 3; ++k) {
    u[k] = elbow.m[3][k] - shoulder.m[3][k];
    f[k] = wrist.m[3][k] - elbow.m[3][k];
  }
  const float c[3] = {u[1] * f[2] - u[2] * f[1], u[2] * f[0] - u[0] * f[2], u[0] * f[1] - u[1] * f[0]};
  const float cross = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  const float dot = u[0] * f[0] + u[1] * f[1] + u[2] * f[2];
  out->b = Util_Atan2(cross, dot) * (180.0f / 3.14159265f);
  const KZVECTOR4 p{shoulder.m[3][0], shoulder.m[3][1], shoulder.m[3][2], 1.0f};
  const KZVECTOR4 q{wrist.m[3][0], wrist.m[3][1], wrist.m[3][2], 1.0f};
  out->reach = Util_PointDistance(&p, &q);
  out->height = wrist.m[3][1];
}

void Rig_AnnouncerSecondModel(const float* channels, const float* /*inputs*/, float* outputs, float* values,
                              float* /*extra*/) {
  if (!channels) return;
  if (outputs) {
    auto* out = reinterpret_cast<KZMATRIX*>(outputs);
    std::memcpy(&out[0], channels, sizeof(KZMATRIX));
    for (int32_t p = 0; p < RIG_SECOND_MODEL_PAIRS; ++p) {
      const RIG_SECOND_MODEL_PAIR& pair = RIG_SECOND_MODEL_PAIR_TABLE[p];
      const KZMATRIX left = ASR::Local(channels, pair.left);
      const KZMATRIX right = ASR::Local(channels, pair.right);
      const KZMATRIX cl = ASR::Correction(pair, false);
      const KZMATRIX cr = ASR::Correction(pair, true);
      Util_MultiplyAffine(&out[1 + 2 * p], &cl, &left);
      Util_MultiplyAffine(&out[2 + 2 * p], &cr, &right);
    }
  }
  if (!values) return;
  RIG_SECOND_MODEL_SIDE side[2];
  Rig_MeasureSecondModelSide(channels, 0, &side[0]);
  Rig_MeasureSecondModelSide(channels, 1, &side[1]);
  values[0] = side[0].a - side[1].a;
  values[3] = side[0].b - side[1].b;
  values[7] = side[0].reach - side[1].reach;
  values[8] = side[0].height - side[1].height;
  for (int32_t s = 0; s < 2; ++s) {
    float* v = values + 5 * s;  // the left's 4, 5, 6; the right's 9, 10, 11
    v[4] = (ASR::Clamp(side[s].a, ASR::kRaiseLo, ASR::kRaiseHi) - ASR::kRaiseLo) * ASR::kRaiseGain;
    v[6] = (ASR::Clamp(side[s].b, ASR::kBendMid, ASR::kBendHi) - ASR::kBendMid) * ASR::kBendHighGain;
    v[5] = (ASR::Clamp(side[s].b, ASR::kBendLo, ASR::kBendMid) - ASR::kBendLo) * ASR::kBendLowGain - v[6];
  }
}

void Rig_CallAnnouncerSecondModel(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*,
                                  float* outputs, float* partValues, float* modelValues) {
  Rig_AnnouncerSecondModel(channels, inputs, outputs, partValues, modelValues);
}
