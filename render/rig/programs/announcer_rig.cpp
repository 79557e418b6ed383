#include "render/rig/programs/announcer_rig.h"

#include <cstring>

#include "render/rig/programs/announcer_rig_steps.h"

// The program's steps over the kernels (announcer_rig_steps.h).
using RIG_ANNOUNCER_KERNEL_STEPS = RIG_ANNOUNCER_STEPS<RIG_BODY_KERNELS>;

void RigAnnouncer_ControlStage(const RIG_ANNOUNCER_FACE& face, const float* inputs, RIG_ANNOUNCER_FACE_VALUES* v,
                               float* partValues, float* modelValues) {
  RIG_ANNOUNCER_KERNEL_STEPS::ControlStage(face, inputs, v, partValues, modelValues);
}

void RigAnnouncer_LookCurves(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v, float* modelValues) {
  RIG_ANNOUNCER_KERNEL_STEPS::LookCurves(face, v, modelValues);
}

void RigAnnouncer_JointValues(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v) {
  std::memcpy(v->pose, face.constant, sizeof(v->pose));
  // A component's terms (and routes) lie together: each run is summed in a
  // register, in table order, and stored once.
  float* pose = &v->pose[0][0];
  const RIG_ANNOUNCER_TERM* t = face.term;
  const RIG_ANNOUNCER_TERM* const terms_end = t + RIG_ANNOUNCER_TERMS;
  while (t < terms_end) {
    const int32_t at = 6 * t->joint + t->component;
    float s = pose[at];
    do {
      s += t->coefficient * v->form[t->form];
      ++t;
    } while (t < terms_end && 6 * t->joint + t->component == at);
    pose[at] = s;
  }
  const RIG_ANNOUNCER_ROUTE* r = face.route;
  const RIG_ANNOUNCER_ROUTE* const routes_end = r + RIG_ANNOUNCER_ROUTES;
  while (r < routes_end) {
    const int32_t at = 6 * r->joint + r->component;
    float s = pose[at];
    do {
      s += v->result[r->result];
      ++r;
    } while (r < routes_end && 6 * r->joint + r->component == at);
    pose[at] = s;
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

void Rig_EnterAnnouncerA(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                         float* partValues, float* modelValues) {
  Rig_EvaluateAnnouncerA(channels, inputs, outputs, partValues, modelValues);
}

void Rig_EnterAnnouncerB(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE*, float* outputs,
                         float* partValues, float* modelValues) {
  Rig_EvaluateAnnouncerB(channels, inputs, outputs, partValues, modelValues);
}
