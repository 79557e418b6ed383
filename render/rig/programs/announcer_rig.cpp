#include "render/rig/programs/announcer_rig.h"

#include <xmmintrin.h>

#include <cstring>

#include "render/rig/programs/announcer_rig_steps.h"

// The program's steps over the kernels (announcer_rig_steps.h), the joints'
// sums in vectors.
namespace announcer_rig_local {
struct VECTOR_SUMS {
  static void JointValues(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v) {
    RigAnnouncer_JointValues(face, v);
  }
};
}  // namespace announcer_rig_local
using RIG_ANNOUNCER_KERNEL_STEPS = RIG_ANNOUNCER_STEPS<RIG_BODY_KERNELS, announcer_rig_local::VECTOR_SUMS>;

void RigAnnouncer_ControlStage(const RIG_ANNOUNCER_FACE& face, const float* inputs, RIG_ANNOUNCER_FACE_VALUES* v,
                               float* partValues, float* modelValues) {
  RIG_ANNOUNCER_KERNEL_STEPS::ControlStage(face, inputs, v, partValues, modelValues);
}

void RigAnnouncer_LookCurves(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v, float* modelValues) {
  RIG_ANNOUNCER_KERNEL_STEPS::LookCurves(face, v, modelValues);
}

void RigAnnouncer_JointValues(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v) {
  // Four components at a time, each lane adding its own terms and routes in
  // table order: the scalar sums' operations in their order, so the same
  // bits. A lane with no more adds -0 x 0, which changes no sum.
  float source[RIG_ANNOUNCER_SUM_ZERO + 1];
  std::memcpy(source, v->form, sizeof(v->form));
  std::memcpy(source + RIG_ANNOUNCER_FORMS, v->result, sizeof(v->result));
  source[RIG_ANNOUNCER_SUM_ZERO] = 0.0f;
  const RIG_ANNOUNCER_SUMS& s = face.sums;
  const float* constant = &face.constant[0][0];
  float* pose = &v->pose[0][0];
  for (int32_t g = 0; g < RIG_ANNOUNCER_SUM_GROUPS; ++g) {
    const uint8_t* c = s.component[g];
    __m128 sum = _mm_setr_ps(constant[c[0]], constant[c[1]], constant[c[2]], constant[c[3]]);
    for (int32_t i = s.first[g]; i < s.first[g + 1]; ++i) {
      const uint8_t* from = s.source[i];
      const __m128 x = _mm_setr_ps(source[from[0]], source[from[1]], source[from[2]], source[from[3]]);
      sum = _mm_add_ps(sum, _mm_mul_ps(_mm_load_ps(s.coefficient[i]), x));
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, sum);
    for (int32_t l = 0; l < 4; ++l) pose[c[l]] = lanes[l];
  }
  for (int32_t j = 0; j < RIG_ANNOUNCER_JOINTS; ++j)
    for (int32_t a = 0; a < 3; ++a)
      if (!(face.mask[j] >> a & 1)) v->pose[j][a] = 0.0f;
}

void RigAnnouncer_FaceView(const RIG_ANNOUNCER_DATA& data, RIG_FACE_CONSTANTS* view) {
  const RIG_ANNOUNCER_FACE& face = data.face;
  const float l = face.look_limit;
  *view = RIG_FACE_CONSTANTS{};
  view->follow = &face.k1;
  view->root = &face.k0;
  view->look[0] = RIG_FACE_LOOK{
      &face.ka, {face.look_ua, data.body.eye_yaw_gain, -l, l}, {face.look_v, data.body.eye_pitch_gain, -l, l}, 0.0f};
  view->look[1] = RIG_FACE_LOOK{
      &face.kb, {face.look_ub, data.body.eye_yaw_gain, -l, l}, {face.look_v, data.body.eye_pitch_gain, -l, l}, 0.0f};
  view->blend = 1.0f;
}

// Built whole (flatten), as the template's sections are for the other
// programs: left to itself the compiler keeps the small kernels as calls.
[[gnu::flatten]] void RigAnnouncer_Evaluate(const RIG_ANNOUNCER_DATA& data, const float* channels, const float* inputs,
                                            float* outputs, float* partValues, float* modelValues) {
  RIG_ANNOUNCER_KERNEL_STEPS::Evaluate(data, channels, inputs, outputs, partValues, modelValues);
}

void Rig_EvaluateAnnouncerA(const float* channels, const float* inputs, float* outputs, float* partValues,
                            float* modelValues) {
  RigAnnouncer_Evaluate(RIG_ANNOUNCER_A_DATA, channels, inputs, outputs, partValues, modelValues);
}

void Rig_EvaluateAnnouncerB(const float* channels, const float* inputs, float* outputs, float* partValues,
                            float* modelValues) {
  RigAnnouncer_Evaluate(RIG_ANNOUNCER_B_DATA, channels, inputs, outputs, partValues, modelValues);
}

void Rig_CallAnnouncerBodyA(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                         float* partValues, float* modelValues) {
  Rig_EvaluateAnnouncerA(channels, inputs, outputs, partValues, modelValues);
}

void Rig_CallAnnouncerBodyB(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                         float* partValues, float* modelValues) {
  Rig_EvaluateAnnouncerB(channels, inputs, outputs, partValues, modelValues);
}
