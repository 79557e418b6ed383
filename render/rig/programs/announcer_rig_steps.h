// The announcer program's steps over an operations policy (the one of
// body_template_steps.h) and a form of the joints' sums
// (SUMS::JointValues(face, values), RigAnnouncer_JointValues' work): the
// programs run them over the kernels through the functions of
// announcer_rig.h, the rig benchmark over plain scalar operations. Only the program's
// translation unit, the benchmark and tests that look inside a step include
// this header.
#pragma once
#include <cstdint>
#include <cstring>

#include "render/rig/programs/announcer_rig.h"
#include "render/rig/programs/body_template_steps.h"
#include "render/rig/programs/floor_face_group_steps.h"

namespace announcer_rig_steps_local {

inline float Clamp(float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; }

// The control each gain and curve of the control stage reads (float of
// inputs); the four-knot curves read 415 (0-7) and 419 (8-15), the vector
// curves of the control stage jy.
constexpr int16_t kJawX = 252, kJawY = 253;
constexpr int16_t kVectorGainInput[RIG_ANNOUNCER_VECTOR_GAINS] = {
    383, 383, 386, 386, 386, 386, 386, 386, 386, 386, 386, 386, 386, 386, 386, 414,
    kJawX, kJawX, kJawX, kJawX, kJawX, kJawX, kJawX};
constexpr int16_t kScalarGainInput[RIG_ANNOUNCER_SCALAR_GAINS] = {383, 386, 386, 386, 411, 411, 411,
                                                                  413, 413, 414, 414, kJawX, kJawX, kJawX};
constexpr int16_t kCurve3Input[4] = {411, 413, kJawX, kJawY};
constexpr int32_t kJawCurves = 7;  // vector curves 0-6

// partValues 1-14 but 4, 5 and 7: c(k) of these inputs.
constexpr int16_t kPartInput[RIG_ANNOUNCER_PART_VALUES] = {0, 402, 373, 374, 0, 0, 385, 0, 376, 380, 377, 398, 399, 400, 401};
// modelValues 0-7: copies, unclamped.
constexpr int16_t kModelInput[8] = {141, 173, 205, 301, 333, 349, 365, 417};
constexpr int16_t kHeadFollow = 371, kLookSource = 372;

// The channels the template imports; the root is the set's.
constexpr int32_t kReadChannels[16] = {2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 20};

inline void Lanes(float* to, const KZVECTOR4& v) {
  to[0] = v.x;
  to[1] = v.y;
  to[2] = v.z;
  to[3] = v.w;
}

// The template's frame and the face's values, kept together so that one
// program frame holds the whole run.
struct alignas(16) RUN {
  alignas(16) KZMATRIX channels[21];
  RIG_BODY_FRAME body;
  RIG_ANNOUNCER_FACE_VALUES face;
};

}  // namespace announcer_rig_steps_local

template <class OPS, class SUMS>
struct RIG_ANNOUNCER_STEPS {
  using BODY = RIG_BODY_STEPS<OPS>;
  using FACE = RIG_FACE_STEPS<OPS>;

  static void ControlStage(const RIG_ANNOUNCER_FACE& face, const float* inputs, RIG_ANNOUNCER_FACE_VALUES* v,
                           float* partValues, float* modelValues) {
    namespace arl = announcer_rig_steps_local;
    for (int32_t i = 0; i < RIG_ANNOUNCER_FORMS; ++i) {
      const RIG_ANNOUNCER_FORM& f = RIG_ANNOUNCER_FORM_TABLE[i];
      v->form[i] = arl::Clamp(inputs[f.input], f.lo, f.hi);
    }
    float* r = v->result;
    for (int32_t g = 0; g < RIG_ANNOUNCER_VECTOR_GAINS; ++g) {
      alignas(16) KZVECTOR4 out;
      OPS::SignedBlendVec(&face.gain_negative[g], &face.gain_positive[g], inputs[arl::kVectorGainInput[g]], &out);
      arl::Lanes(r + RIG_ANNOUNCER_R_VECTOR_GAIN + 4 * g, out);
    }
    for (int32_t g = 0; g < RIG_ANNOUNCER_SCALAR_GAINS; ++g)
      r[RIG_ANNOUNCER_R_SCALAR_GAIN + g] =
          OPS::SignedBlend(inputs[arl::kScalarGainInput[g]], face.scalar_negative[g], face.scalar_positive[g]);
    for (int32_t c = 0; c < 4; ++c)
      r[RIG_ANNOUNCER_R_CURVE3 + c] =
          OPS::EvalCurve3(&face.curve3_knots[c], &face.curve3_values[c], inputs[arl::kCurve3Input[c]]);
    for (int32_t c = 0; c < RIG_ANNOUNCER_CURVES4; ++c)
      r[RIG_ANNOUNCER_R_CURVE4 + c] =
          OPS::EvalCurve4(&face.curve4_knots[c], &face.curve4_values[c], inputs[c < 8 ? 415 : 419]);
    for (int32_t c = 0; c < arl::kJawCurves; ++c) {
      alignas(16) KZVECTOR4 out;
      OPS::EvalCurve3Vec(&face.vector_knots[c], face.vector_values[c], inputs[arl::kJawY], &out);
      arl::Lanes(r + RIG_ANNOUNCER_R_VECTOR_CURVE + 4 * c, out);
    }

    const float jy = inputs[arl::kJawY];
    partValues[0] = (arl::Clamp(jy, -3.0f, 0.0f) + 3.0f) * face.jaw_gain + 1.0f;
    for (int32_t p = 1; p < RIG_ANNOUNCER_PART_VALUES; ++p)
      if (arl::kPartInput[p]) partValues[p] = arl::Clamp(inputs[arl::kPartInput[p]], 0.0f, 1.0f);
    partValues[4] = (arl::Clamp(inputs[419], 0.5f, 1.0f) - 0.5f) * 2.0f;
    partValues[5] = (arl::Clamp(inputs[415], 0.5f, 1.0f) - 0.5f) * 2.0f;
    partValues[7] = arl::Clamp(jy, 0.0f, 1.0f);
    for (int32_t m = 0; m < 8; ++m) modelValues[m] = inputs[arl::kModelInput[m]];
  }

  static void LookCurves(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v, float* modelValues) {
    namespace arl = announcer_rig_steps_local;
    // Vector curves 7-10 of LA.x, LA.y, LB.x, LB.y; the lid curve of LB.x.
    for (int32_t c = 0; c < 4; ++c) {
      alignas(16) KZVECTOR4 out;
      const int32_t at = arl::kJawCurves + c;
      OPS::EvalCurve3Vec(&face.vector_knots[at], face.vector_values[at], v->look[c / 2][c % 2], &out);
      arl::Lanes(v->result + RIG_ANNOUNCER_R_VECTOR_CURVE + 4 * at, out);
    }
    v->result[RIG_ANNOUNCER_R_LID_CURVE] =
        OPS::EvalCurve3(&face.curve3_knots[4], &face.curve3_values[4], v->look[1][0]);
    const float l = face.look_limit;
    for (int32_t i = 0; i < 2; ++i)
      modelValues[8 + i] = (arl::Clamp(v->look[0][i], -l, l) + l) * face.model_gain[i] + face.model_offset[i];
  }

  static void Evaluate(const RIG_ANNOUNCER_DATA& data, const float* channels, const float* inputs, float* outputs,
                       float* partValues, float* modelValues) {
    namespace arl = announcer_rig_steps_local;
    alignas(16) arl::RUN run;
    std::memcpy(&run.channels[0], &data.root, sizeof(KZMATRIX));
    for (int32_t ch : arl::kReadChannels) std::memcpy(&run.channels[ch], channels + 16 * ch, sizeof(KZMATRIX));
    const RIG_ANNOUNCER_FACE& face = data.face;
    RIG_ANNOUNCER_FACE_VALUES* v = &run.face;
    ControlStage(face, inputs, v, partValues, modelValues);

    const RIG_BODY_CONSTANTS& k = data.body;
    RIG_BODY_FRAME* f = &run.body;
    RigBody_Begin(f, &run.channels[0].m[0][0], inputs, outputs, partValues, RIG_BODY_OUTPUT_MAP{29}, data.tuning);
    BODY::ImportChannels(f, k);
    BODY::TorsoLegsAndHead(f, k);

    // The face hangs from the turned neck frame H (X_n before the slide):
    // the follow frame blends H's rotation towards inputs matrix 3 times
    // K1 H, and the look frames are KA H and KB H.
    RIG_FACE_CONSTANTS view;
    RigAnnouncer_FaceView(data, &view);
    alignas(16) RIG_FACE_NECK neck;
    neck.a = f->xn;
    neck.n = f->xn;
    const float follow = arl::Clamp(inputs[arl::kHeadFollow], 0.0f, 1.0f);
    FACE::HeadFollow(f, view, neck, inputs, 1.0f - follow, follow);
    const float source = arl::Clamp(inputs[arl::kLookSource], 0.0f, 1.0f);
    RIG_FACE_LOOK_POINTS look;
    FACE::LookPoints(view, neck, inputs, f->eye_yaw, f->eye_pitch, source, 1.0f - source, &look);
    std::memcpy(v->look, look.g, sizeof(v->look));
    LookCurves(face, v, modelValues);
    SUMS::JointValues(face, v);
    FACE::PoseJoints(f, v->pose);

    for (int32_t arm = 0; arm < 2; ++arm) BODY::Arm(f, k, arm);
    // Only the weights the armpit helpers read; none goes to partValues.
    BODY::ArmpitGates(f, k);
    for (int32_t arm = 0; arm < 2; ++arm) BODY::Armpit(f, k, arm);
    BODY::ShoulderStretch(f, k);
    BODY::SideStretch(f, k);
    for (int32_t arm = 0; arm < 2; ++arm) BODY::Fingers(f, k, arm);
    BODY::OutputStage(f, k);
  }
};
