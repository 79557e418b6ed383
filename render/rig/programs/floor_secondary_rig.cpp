#include "render/rig/programs/floor_secondary_rig.h"

#include "engine/math/matrix.h"
#include "gameplay/anim/services/small_math.h"
#include "render/math/math_kernels.h"
#include "render/rig/programs/body_template.h"
#include "render/rig/programs/body_template_steps.h"
#include "render/rig/programs/floor_jersey_rig.h"

// The template's twenty shoulder weights land in entries of this part's own
// order; its neck bearing and helper run on the gain 0.011111.
constexpr RIG_BODY_TUNING RIG_FLOOR_SECONDARY_TUNING = {
    0.0111109996f, 0.0111109996f, {15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 29, 26, 30, 31, 32, 33, 34, 1, 2, 14}};

namespace floor_secondary_rig_local {

using M = KZMATRIX;
using V = KZVECTOR4;

constexpr float kRadiansToDegrees = 57.29578f;
// The +x forearm frame's hand aim is lifted this far along z; the -x arm
// aims at a fixed point of its forearm frame instead of the hand.
constexpr float kHandAimLift = 3.038585f;
constexpr float kFixedHandY = 27.0f;
constexpr uint32_t kHandAimFlags = 0x54;

// The bend-weight shapes: (clamp(a, lo, hi) + bias) * gain + offset.
struct SECONDARY_SHAPES {
  RIG_REMAP rise60, rise90, fall90, fall45, late_rise;
};
constexpr SECONDARY_SHAPES kShapes = {
    {0.0f, 60.0f, 0.0f, 0.0166669991f, 0.0f},
    {0.0f, 90.0f, 0.0f, 0.0111109996f, 0.0f},
    {-90.0f, 0.0f, 90.0f, -0.0111109996f, 1.0f},
    {-45.0f, 0.0f, 45.0f, -0.0222219992f, 1.0f},
    {90.0f, 120.0f, -90.0f, 0.0333329998f, 0.0f},
};
// Three-knot curves: knots, values.
constexpr V kPeakKnots{0.0f, 90.0f, 120.0f, 0.0f}, kPeakValues{0.0f, 1.0f, 0.0f, 0.0f};
constexpr V kForearmKnots{-20.0f, 0.0f, 70.0f, 0.0f}, kHandKnots{-45.0f, 0.0f, 90.0f, 0.0f};
constexpr V kSignedValues{-1.0f, 0.0f, 1.0f, 0.0f};

inline float Clamp(float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; }
inline V Point(const M& m) { return V{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f}; }
inline float Curve(const V& knots, const V& values, float a) {
  alignas(16) V k = knots, v = values;
  return Gfx_EvalCurve3(&k, &v, a);
}

// The finger channel's import from the floor body's data.
void ImportFinger(const M& channel, int32_t c, M* l) {
  const int32_t i = c - RIG_SECONDARY_FIRST_FINGER_CHANNEL, joint = i % 3;
  const M& parent = joint == 0 ? RIG_FLOOR_BODY_TABLE.s[i < 15 ? 13 : 19]
                               : RIG_FLOOR_BODY_TABLE.bind[RigSecondary_FingerOutput(c - 1)];
  RigFinger_Import(channel, RIG_FLOOR_BODY_TABLE.bind[RigSecondary_FingerOutput(c)], RigSecondary_FingerT(c),
                   RIG_FLOOR_SECONDARY_TABLE.offset[i], parent, l);
}

// The hand's z angle in degrees in its forearm frame E: aimed from E's
// origin at the hand point q (taken in E) lifted along z, rolled by the
// hand's y axis.
float HandAim(const M& forearm, const M& hand, const V& q_model) {
  alignas(16) M inverse, aim;
  Util_InvertRigidMatrix(&inverse, &forearm);
  alignas(16) V p = q_model, q, y{hand.m[1][0], hand.m[1][1], hand.m[1][2], 0.0f}, u;
  Util_TransformPoint(&inverse, &p, &q);
  Gfx_RotateVector(&u, &y, &inverse);
  alignas(16) V direction{q.x, q.y, q.z + kHandAimLift, 0.0f}, up{u.x, u.y, u.z, 0.0f};
  Gfx_AimRotation(&aim, &direction, &up, kHandAimFlags);
  return Util_MatrixAngleZ(&aim) * kRadiansToDegrees;
}

}  // namespace floor_secondary_rig_local

void RigFinger_Import(const KZMATRIX& channel, const KZMATRIX& s, const KZMATRIX& t, const KZVECTOR4& offset,
                      const KZMATRIX& parent_s, KZMATRIX* local) {
  Gfx_ConjugateRotation(&channel, &s, &t, local);
  alignas(16) KZVECTOR4 v{local->m[3][0] + offset.x, local->m[3][1] + offset.y, local->m[3][2] + offset.z, 0.0f}, turned;
  Gfx_RotateVector(&turned, &v, &parent_s);
  local->m[3][0] = turned.x;
  local->m[3][1] = turned.y;
  local->m[3][2] = turned.z;
  local->m[3][3] = 1.0f;
}

void RigFinger_Joint(const KZMATRIX& local, const KZMATRIX& t, const KZMATRIX& parent, KZMATRIX* out) {
  alignas(16) KZMATRIX t_inverse, back, rows;
  Gfx_TransposeRotation(&t_inverse, &t);
  Gfx_RotateMatrix(&back, &local, &t_inverse);
  Gfx_RotateMatrix(&rows, &back, &t);
  for (int32_t col = 0; col < 4; ++col) rows.m[3][col] = local.m[3][col];
  Util_MultiplyAffine(out, &rows, &parent);
}

const KZMATRIX& RigSecondary_FingerT(int32_t channel) {
  const int32_t i = channel - RIG_SECONDARY_FIRST_FINGER_CHANNEL;
  if (i < 15) return RIG_FLOOR_SECONDARY_TABLE.t[i];
  const int32_t f = (i - 15) / 3, joint = (i - 15) % 3;
  return joint == 0 ? RIG_FLOOR_SECONDARY_TABLE.t[15 + f] : RIG_FLOOR_SECONDARY_TABLE.t[i - 15];
}

int32_t RigSecondary_FingerOutput(int32_t channel) {
  const int32_t i = channel - RIG_SECONDARY_FIRST_FINGER_CHANNEL;
  return i < 15 ? 89 + i : 61 + (i - 15);
}

int32_t RigSecondary_FingerParent(int32_t channel) {
  const int32_t i = channel - RIG_SECONDARY_FIRST_FINGER_CHANNEL;
  if (i % 3 != 0) return RigSecondary_FingerOutput(channel) - 1;
  return i < 15 ? 88 : 60;
}

namespace floor_secondary_rig_local {

// The run, built whole into each build below (flatten) from the template's
// steps rather than through its section functions: the body table is known
// here, so its flag words and constants fold into the steps, and the run
// takes about a twelfth less.
inline void Evaluate(const float* channels, const float* inputs, float* outputs, float* partValues,
                     float* modelValues) {
  // Qualified: a unity batch may also see the template's local helpers.
  namespace local = floor_secondary_rig_local;
  using local::M;
  using local::V;
  using STEPS = RIG_BODY_STEPS<RIG_BODY_KERNELS>;
  const RIG_BODY_CONSTANTS& k = RIG_FLOOR_BODY_TABLE;
  alignas(16) RIG_BODY_FRAME f;
  RigBody_Begin(&f, channels, inputs, outputs, partValues, RIG_BODY_OUTPUT_MAP{0}, RIG_FLOOR_SECONDARY_TUNING);
  STEPS::ImportChannels(&f, k);
  alignas(16) M finger[RIG_SECONDARY_FINGER_CHANNELS];
  for (int32_t i = 0; i < RIG_SECONDARY_FINGER_CHANNELS; ++i)
    local::ImportFinger(f.c[RIG_SECONDARY_FIRST_FINGER_CHANNEL + i], RIG_SECONDARY_FIRST_FINGER_CHANNEL + i, &finger[i]);

  // Limb bends: thighs with their own T, shins with the T they share, the
  // hands' imports as they are (they carry no T).
  const float a2 = STEPS::ChannelBend(&f, k, 2, 2), a6 = STEPS::ChannelBend(&f, k, 6, 6);
  const float a3 = STEPS::ChannelBend(&f, k, 3, 3), a7 = STEPS::ChannelBend(&f, k, 7, 3);
  const float a4 = STEPS::ChannelBend(&f, k, 4, 4), a8 = STEPS::ChannelBend(&f, k, 8, 8);
  const float a13 = STEPS::ChannelBend(&f, k, 13, 13), a19 = STEPS::ChannelBend(&f, k, 19, 19);
  const float a14 = Util_MatrixAngleX(&f.m[14]) * local::kRadiansToDegrees;
  const float a20 = Util_MatrixAngleX(&f.m[20]) * local::kRadiansToDegrees;
  partValues[8] = RigBody_Remap(local::kShapes.rise60, a2);
  partValues[10] = RigBody_Remap(local::kShapes.fall90, a2);
  partValues[7] = RigBody_Remap(local::kShapes.rise60, a6);
  partValues[9] = RigBody_Remap(local::kShapes.fall90, a6);
  partValues[28] = modelValues[0] = RigBody_Remap(local::kShapes.rise90, a3);
  partValues[27] = modelValues[2] = RigBody_Remap(local::kShapes.rise90, a7);
  modelValues[1] = RigBody_Remap(local::kShapes.fall45, a4);
  modelValues[3] = RigBody_Remap(local::kShapes.fall45, a8);
  partValues[3] = local::Curve(local::kPeakKnots, local::kPeakValues, a13);
  partValues[5] = RigBody_Remap(local::kShapes.late_rise, a13);
  modelValues[4] = local::Curve(local::kForearmKnots, local::kSignedValues, a13);
  partValues[4] = local::Curve(local::kPeakKnots, local::kPeakValues, a19);
  partValues[6] = RigBody_Remap(local::kShapes.late_rise, a19);
  modelValues[6] = local::Curve(local::kForearmKnots, local::kSignedValues, a19);
  modelValues[5] = local::Curve(local::kHandKnots, local::kSignedValues, a14);
  modelValues[7] = local::Curve(local::kHandKnots, local::kSignedValues, a20);

  STEPS::TorsoLegsAndHead(&f, k);
  for (int32_t arm = 0; arm < 2; ++arm) STEPS::Arm(&f, k, arm);
  STEPS::ShoulderWeights(&f, k);
  for (int32_t arm = 0; arm < 2; ++arm) STEPS::Armpit(&f, k, arm);
  STEPS::ShoulderStretch(&f, k);
  STEPS::SideStretch(&f, k);

  // Hand aims in the forearm frames: the +x arm at its hand, the -x arm at
  // a fixed point carried out of its frame and back.
  const float zp = local::HandAim(f.fa_a[0], f.hd_a[0], local::Point(f.hd_a[0]));
  alignas(16) V fixed{0.0f, local::kFixedHandY, 0.0f, 1.0f}, fixed_model;
  Util_TransformPoint(&f.fa_a[1], &fixed, &fixed_model);
  const float zm = local::HandAim(f.fa_a[1], f.hd_a[1], fixed_model);
  partValues[12] = RigBody_Remap(local::kShapes.rise90, zp);
  partValues[13] = RigBody_Remap(local::kShapes.fall90, zm);
  modelValues[8] = local::Clamp(partValues[14] + partValues[16], 0.0f, 1.0f) - local::Clamp(partValues[18], 0.0f, 1.0f);
  modelValues[9] = local::Clamp(partValues[15] + partValues[17], 0.0f, 1.0f) - local::Clamp(partValues[19], 0.0f, 1.0f);

  // Fingers once the hands are final, parents first: the first joints of
  // the +x hand, of the -x hand, then the second and third joints.
  static const int32_t kOrder[RIG_SECONDARY_FINGER_CHANNELS] = {
      0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29};
  for (int32_t i : kOrder) {
    const int32_t c = RIG_SECONDARY_FIRST_FINGER_CHANNEL + i;
    RigFinger_Joint(finger[i], RigSecondary_FingerT(c), *RigBody_Output(&f, RigSecondary_FingerParent(c)),
                    RigBody_Output(&f, RigSecondary_FingerOutput(c)));
  }
  STEPS::OutputStage(&f, k);
}

[[gnu::flatten]] void EvaluateAnyProcessor(const float* channels, const float* inputs, float* outputs,
                                           float* partValues, float* modelValues) {
  Evaluate(channels, inputs, outputs, partValues, modelValues);
}
[[gnu::flatten, gnu::target("avx2")]] void EvaluateAvx2(const float* channels, const float* inputs, float* outputs,
                                                        float* partValues, float* modelValues) {
  Evaluate(channels, inputs, outputs, partValues, modelValues);
}

}  // namespace floor_secondary_rig_local

void Rig_EvaluateFloorSecondary(const float* channels, const float* inputs, float* outputs, float* partValues,
                                float* modelValues) {
  namespace local = floor_secondary_rig_local;
  (RigBody_WideBuilds() ? local::EvaluateAvx2 : local::EvaluateAnyProcessor)(channels, inputs, outputs, partValues,
                                                                             modelValues);
}

void Rig_EnterFloorSecondary(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                             float* partValues, float* modelValues) {
  Rig_EvaluateFloorSecondary(channels, inputs, outputs, partValues, modelValues);
}
