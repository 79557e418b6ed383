// The announcers' body-and-face rig: one program body over two constant
// sets, A (the finals scene's announcer and the draft room's kind 2) and B
// (the draft room's kind 3). The body is the template skeleton on the
// set's own body constants with the template's outputs from 33 moved up by
// 29; outputs 33-61 hold the face: a head-follow frame on the neck, a face
// root and 27 face joints whose angles and offsets are sums of clamped
// controls over a rest pose, with seven controls passed through gains and
// curves first and four lid joints following the eye-look coordinates.
// partValues 0-14 and modelValues 0-9 are written on every run.
//
// The announcer sits at its model's origin: the root is a constant of the
// set, so channel 0 is not read (nor 1, 5, 11, 17 and 21-52). Of inputs,
// matrix m lies at float 16m: the look-at target (floats 12-14), matrix 3
// (the head-follow frame's source), the y of row 3 of matrices 4-14 and
// 18-22 (slot controls), the jaw (floats 252, 253), the eye-look points of
// matrices 16 and 17 (floats 268-270, 284-286), then the look-at weights
// (368-370), the head-follow weight (371), the eye-look source weight (372)
// and the facial values 373-424.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/rig/programs/body_template.h"
#include "render/rig/programs/floor_face_group.h"
#include "render/rig/rig_program.h"

struct GFX_SCENE_INSTANCE;

constexpr int32_t RIG_ANNOUNCER_OUTPUTS = 151;
constexpr int32_t RIG_ANNOUNCER_PART_VALUES = 15;
constexpr int32_t RIG_ANNOUNCER_MODEL_VALUES = 10;
constexpr int32_t RIG_ANNOUNCER_INPUT_BYTES = 1700;

constexpr int32_t RIG_ANNOUNCER_JOINTS = 27;  // outputs 35-61
constexpr int32_t RIG_ANNOUNCER_FORMS = 69;
constexpr int32_t RIG_ANNOUNCER_TERMS = 1221;
constexpr int32_t RIG_ANNOUNCER_VECTOR_GAINS = 23;
constexpr int32_t RIG_ANNOUNCER_SCALAR_GAINS = 14;
constexpr int32_t RIG_ANNOUNCER_CURVES3 = 7;
constexpr int32_t RIG_ANNOUNCER_CURVES4 = 16;
constexpr int32_t RIG_ANNOUNCER_VECTOR_CURVES = 11;
constexpr int32_t RIG_ANNOUNCER_ROUTES = 174;

// The control stage's results, one float each (a vector takes four): the
// vector gains' lanes, the scalar gains, the control curves (411, 413, jx,
// jy), the lid curve of LB.x, the four-knot curves, the vector curves'
// lanes (seven of jy, then those of LA.x, LA.y, LB.x and LB.y).
constexpr int32_t RIG_ANNOUNCER_R_VECTOR_GAIN = 0;
constexpr int32_t RIG_ANNOUNCER_R_SCALAR_GAIN = RIG_ANNOUNCER_R_VECTOR_GAIN + 4 * RIG_ANNOUNCER_VECTOR_GAINS;
constexpr int32_t RIG_ANNOUNCER_R_CURVE3 = RIG_ANNOUNCER_R_SCALAR_GAIN + RIG_ANNOUNCER_SCALAR_GAINS;
constexpr int32_t RIG_ANNOUNCER_R_LID_CURVE = RIG_ANNOUNCER_R_CURVE3 + 4;
constexpr int32_t RIG_ANNOUNCER_R_CURVE4 = RIG_ANNOUNCER_R_LID_CURVE + 1;
constexpr int32_t RIG_ANNOUNCER_R_VECTOR_CURVE = RIG_ANNOUNCER_R_CURVE4 + RIG_ANNOUNCER_CURVES4;
constexpr int32_t RIG_ANNOUNCER_RESULTS = RIG_ANNOUNCER_R_VECTOR_CURVE + 4 * RIG_ANNOUNCER_VECTOR_CURVES;
static_assert(RIG_ANNOUNCER_RESULTS == 171, "every gain, curve and lane of the control stage");

// A face joint's components: x, y, z angles (degrees), then its offset.
enum RIG_ANNOUNCER_COMPONENT : uint8_t {
  RIG_ANNOUNCER_AX,
  RIG_ANNOUNCER_AY,
  RIG_ANNOUNCER_AZ,
  RIG_ANNOUNCER_TX,
  RIG_ANNOUNCER_TY,
  RIG_ANNOUNCER_TZ
};

// A clamped control form: clamp(inputs[input], lo, hi).
struct RIG_ANNOUNCER_FORM {
  int16_t input;
  float lo, hi;
};

// coefficient x form into a joint's component (joint 0 is output 35).
struct RIG_ANNOUNCER_TERM {
  uint8_t joint, component, form;
  float coefficient;
};

// A control-stage result added (coefficient 1) to a joint's component.
struct RIG_ANNOUNCER_ROUTE {
  uint8_t result, joint, component;
};

// The joints' sums as vector work: the 162 components (joint j's component
// c is 6 j + c) four at a time, each lane with its component's terms, then
// its routes, in table order. A step reads one value per lane, by source:
// form f is f, result r is RIG_ANNOUNCER_FORMS + r, and
// RIG_ANNOUNCER_SUM_ZERO a zero with coefficient -0 where a lane has no
// more; the last group's spare lanes repeat its first. Built from the
// term and route tables with the set.
constexpr int32_t RIG_ANNOUNCER_COMPONENTS = 6 * RIG_ANNOUNCER_JOINTS;
constexpr int32_t RIG_ANNOUNCER_SUM_GROUPS = (RIG_ANNOUNCER_COMPONENTS + 3) / 4;
constexpr int32_t RIG_ANNOUNCER_SUM_STEPS = 448;
constexpr int32_t RIG_ANNOUNCER_SUM_ZERO = RIG_ANNOUNCER_FORMS + RIG_ANNOUNCER_RESULTS;
struct alignas(16) RIG_ANNOUNCER_SUMS {
  alignas(16) float coefficient[RIG_ANNOUNCER_SUM_STEPS][4];
  uint8_t source[RIG_ANNOUNCER_SUM_STEPS][4];
  uint8_t component[RIG_ANNOUNCER_SUM_GROUPS][4];
  int16_t first[RIG_ANNOUNCER_SUM_GROUPS + 1];  // each group's first step; the last is the end
};

// The face set. Curves are (knots, values); the look axes are curve
// records as the face group reads them (values, then knots).
struct alignas(16) RIG_ANNOUNCER_FACE {
  alignas(16) KZVECTOR4 gain_negative[RIG_ANNOUNCER_VECTOR_GAINS], gain_positive[RIG_ANNOUNCER_VECTOR_GAINS];
  float scalar_negative[RIG_ANNOUNCER_SCALAR_GAINS], scalar_positive[RIG_ANNOUNCER_SCALAR_GAINS];
  // 0-3 the controls 411, 413, jx and jy; 4 the lid curve of LB.x.
  alignas(16) KZVECTOR4 curve3_knots[5], curve3_values[5];
  alignas(16) KZVECTOR4 curve4_knots[RIG_ANNOUNCER_CURVES4], curve4_values[RIG_ANNOUNCER_CURVES4];
  alignas(16) KZVECTOR4 vector_knots[RIG_ANNOUNCER_VECTOR_CURVES];
  alignas(16) KZVECTOR4 vector_values[RIG_ANNOUNCER_VECTOR_CURVES][3];
  // Look axes: uA and uB of the eyes' yaw, v of their pitch (degrees).
  alignas(16) float look_ua[8], look_ub[8], look_v[8];
  float look_limit;
  // Pure translations: K0 (face root on the follow frame), K1 (P = K1 H),
  // KA and KB (the look frames).
  alignas(16) KZMATRIX k0, k1, ka, kb;
  // partValues 0 = 1 + (clamp(jy, -3, 0) + 3) * jaw_gain; modelValues 8
  // and 9 = (clamp(L, -limit, limit) + limit) * gain + offset of LA.x, LA.y.
  float jaw_gain;
  float model_gain[2], model_offset[2];
  uint8_t mask[RIG_ANNOUNCER_JOINTS];  // bit a: turns about axis a
  float constant[RIG_ANNOUNCER_JOINTS][6];
  RIG_ANNOUNCER_TERM term[RIG_ANNOUNCER_TERMS];
  RIG_ANNOUNCER_ROUTE route[RIG_ANNOUNCER_ROUTES];
  RIG_ANNOUNCER_SUMS sums;  // the same terms and routes, laid out for the vector sums
};

// A whole constant set: the body's rig data and tuning, the root frame and
// the face.
struct alignas(16) RIG_ANNOUNCER_DATA {
  RIG_BODY_CONSTANTS body;
  RIG_BODY_TUNING tuning;
  alignas(16) KZMATRIX root;
  RIG_ANNOUNCER_FACE face;
};

extern const RIG_ANNOUNCER_DATA RIG_ANNOUNCER_A_DATA;
extern const RIG_ANNOUNCER_DATA RIG_ANNOUNCER_B_DATA;
// The forms every face joint sum reads, by form number (both sets).
extern const RIG_ANNOUNCER_FORM RIG_ANNOUNCER_FORM_TABLE[RIG_ANNOUNCER_FORMS];

// What the face steps hand each other within one run.
struct RIG_ANNOUNCER_FACE_VALUES {
  float form[RIG_ANNOUNCER_FORMS];
  float result[RIG_ANNOUNCER_RESULTS];
  float look[2][2];  // LA (x, y), LB (x, y)
  float pose[RIG_ANNOUNCER_JOINTS][6];
};

// The control stage: every form, the gains and control curves into their
// results (the eye-look curves are left to RigAnnouncer_LookCurves),
// partValues 0-14 and modelValues 0-7.
void RigAnnouncer_ControlStage(const RIG_ANNOUNCER_FACE& face, const float* inputs, RIG_ANNOUNCER_FACE_VALUES* v,
                               float* partValues, float* modelValues);
// The lid curves of the look coordinates in v->look into their results;
// modelValues 8 and 9.
void RigAnnouncer_LookCurves(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v, float* modelValues);
// Each joint's components: constant, then its terms, then its routed
// results (through the set's packed sums); an angle outside the joint's
// mask is 0.
void RigAnnouncer_JointValues(const RIG_ANNOUNCER_FACE& face, RIG_ANNOUNCER_FACE_VALUES* v);

// The face group's view of a set: K1 as the follow frame's source, K0 the
// root, KA and KB the look frames with their axes (the eyes' angles in
// radians, turned into degrees by the body's eye gains), blend numerator 1.
void RigAnnouncer_FaceView(const RIG_ANNOUNCER_DATA& data, RIG_FACE_CONSTANTS* view);

// The one body: (channels, inputs, outputs, partValues, modelValues) on a
// constant set.
void RigAnnouncer_Evaluate(const RIG_ANNOUNCER_DATA& data, const float* channels, const float* inputs,
                           float* outputs, float* partValues, float* modelValues);

// (channels, inputs, outputs, partValues, modelValues): 53 channels, the
// 1,700-byte input block, 151 outputs, partValues 0-14, modelValues 0-9.
void Rig_EvaluateAnnouncerA(const float* channels, const float* inputs, float* outputs, float* partValues,
                            float* modelValues);
void Rig_EvaluateAnnouncerB(const float* channels, const float* inputs, float* outputs, float* partValues,
                            float* modelValues);
// The six-argument forms the computers are bound with; the instance is
// dropped.
void Rig_CallAnnouncerBodyA(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                         float* outputs, float* partValues, float* modelValues);
void Rig_CallAnnouncerBodyB(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance,
                         float* outputs, float* partValues, float* modelValues);
