// The referee's program: the body template's mechanisms on the referee's
// own 118-bone skeleton. It imports the template's sixteen body channels
// (with the floor body's import data, which the template's programs share)
// and the thirty finger channels, poses legs with one joint fewer and a
// floor-capped toe, a torso and neck without look-at and three head
// offsets, collar and neck stretch joints (five with pivots that follow
// the neck) and articulated fingers. It writes outputs 0-117 and nothing
// else, and reads no inputs.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/rig/programs/body_template.h"
#include "render/rig/rig_program.h"

constexpr int32_t RIG_REFEREE_OUTPUTS = 118;
constexpr int32_t RIG_REFEREE_FINGER_CHANNELS = 30;
constexpr int32_t RIG_REFEREE_FIRST_FINGER_CHANNEL = 23;

// Per leg (0 the -x leg, 1 the +x leg).
struct alignas(16) RIG_REFEREE_LEG {
  alignas(16) KZMATRIX hip;          // pure translation under the root
  alignas(16) KZMATRIX ankle_frame;  // rotation under the ankle: its x axis rolls the ankle segment
  alignas(16) KZMATRIX foot_frame;   // rotation and (0, 15, 0) under the ankle
  alignas(16) KZVECTOR4 root_up;     // -x: the thigh root's up point from the root
  alignas(16) KZVECTOR4 twist_up;    // -x: the twist's up point from the thigh
  alignas(16) KZVECTOR4 heel;        // on the foot frame
  uint32_t root_flags, twist_flags;
  int32_t point_ups;  // 1: the ups above are points (-x), 0: axes (+x)
  int32_t shin_up_from_reference;  // 1: the shin segment rolls by the shin reference's z (+x)
  float shin_length, ankle_length;
  float toe_height, foot_cap, fallback_x, fallback_z;  // Y0, Hc and the raised toe's target
  int32_t thigh_channel, knee_channel, ankle_channel;
  int32_t root_out;  // thigh root; segments, knee, shin, ankle, foot and toe follow it
};

// Per arm (0 the +x arm, 1 the -x arm).
struct alignas(16) RIG_REFEREE_ARM {
  alignas(16) KZMATRIX shoulder_base;       // rotation and (0, 19.275, 0) under the clavicle
  alignas(16) KZMATRIX shoulder_reference;  // on the torso; only its rotation is read
  alignas(16) KZVECTOR4 clavicle_root;      // +x: the clavicle root's point; -x: the clavicle point
  alignas(16) KZVECTOR4 clavicle_point;     // the collar stretch joint's target
  alignas(16) KZVECTOR4 shoulder_point;     // the neck-pivot collar joint's target
  alignas(16) KZVECTOR4 sector_offset;      // the sector rest frame's translation
  alignas(16) KZVECTOR4 raise_point;        // the upper-arm root's up point on U
  alignas(16) KZVECTOR4 corrective_pivot;
  float raise_sign, hand_length, corrective_x;
  int32_t depth_weight;  // the sector weight the corrective's depth reads (1 or 3)
  uint32_t upper_flags;
  int32_t clavicle_channel, upper_channel, fore_channel, hand_channel;
  int32_t clavicle_out, upper_out, elbow_out, hand_out, corrective_out, finger_out;
};

// A stretch joint of the referee's tables: its pivot, up to three target
// points in the frames its group names, the reciprocal of its rest length,
// its aim's flag word (136: the aim from a vector) and its output. `arm`
// and `point` pick what the group's joints differ in: the side (0 +x or
// output 2's, 1 -x or output 13's), the upper-arm point u_k, the neck
// pivot, or (the neck group) 1 for the up U_fr.
struct alignas(16) RIG_REFEREE_STRETCH {
  RIG_STRETCH joint;
  alignas(16) KZVECTOR4 second, third;
  uint32_t flags;
  int32_t out, arm, point;
};

struct alignas(16) RIG_REFEREE_CONSTANTS {
  // Finger channels by channel - 23: the import's S and T and the joint
  // offset.
  alignas(16) KZMATRIX finger_s[RIG_REFEREE_FINGER_CHANNELS];
  alignas(16) KZMATRIX finger_t[RIG_REFEREE_FINGER_CHANNELS];
  alignas(16) KZVECTOR4 finger_offset[RIG_REFEREE_FINGER_CHANNELS];

  alignas(16) KZMATRIX shin_end;  // KS on the knee
  alignas(16) KZMATRIX kp;        // K_p: its x axis is the +x thigh root's up
  RIG_REFEREE_LEG leg[2];
  alignas(16) KZMATRIX tilt;               // 2.365 degrees about x
  alignas(16) KZMATRIX corrective_frame;   // the tilt on the torso, with its translation
  alignas(16) KZMATRIX raise_frame;        // likewise
  alignas(16) KZMATRIX k36;                // output 36's rotation on output 35
  alignas(16) KZVECTOR4 ab_root, ab_torso;       // U_ab's ends: from the root, from the torso
  alignas(16) KZVECTOR4 nk_torso, nk_neck;       // U_nk's
  alignas(16) KZVECTOR4 fr_torso, fr_neck;       // U_fr's
  alignas(16) KZVECTOR4 upper_points[4];         // u_0, u_1, (unused), u_3 on the upper arm
  alignas(16) KZVECTOR4 head[3];                 // outputs 25-27 from the neck
  alignas(16) KZVECTOR4 clavicle_ups[2];         // outputs 30 and 31's up points from the torso
  RIG_REFEREE_ARM arm[2];

  // Stretch joints by group.
  RIG_REFEREE_STRETCH abdomen[6];   // root to torso points, U_ab
  RIG_REFEREE_STRETCH side[10];     // torso to upper-arm points, Z_t
  RIG_REFEREE_STRETCH neck[8];      // torso to neck points: 28 on U_fr, then U_nk; 29, 47, 48 last
  RIG_REFEREE_STRETCH clavicle[2];  // 30, 31
  RIG_REFEREE_STRETCH shoulder[2];  // 43, 44
  RIG_REFEREE_STRETCH hip[4];       // 107-110 (109 and 110 on midpoints)
  RIG_REFEREE_STRETCH centre;       // 111 on a centroid
  RIG_REFEREE_STRETCH thigh[2];     // 22 on output 13, 11 on output 2

  // Output stage: the referee's own binds by output (rows 0-2 read); the
  // outputs that take an import's S leave theirs zero.
  alignas(16) KZMATRIX bind[RIG_REFEREE_OUTPUTS];
};

extern const RIG_REFEREE_CONSTANTS RIG_REFEREE_TABLE;

// The bind matrix output k is pre-rotated with, or null for the outputs
// that keep their frames (0, 24-27, 51, 79).
const KZMATRIX* RigReferee_Bind(int32_t k);

// Steps of the program with a rule of their own.
// 16-bit units of `degrees`: x 32768 x 2 x 0.00277778, rounded half away
// from zero.
int32_t RigReferee_Angle16(float degrees);
// The knee angle in degrees of a knee rotation with its T taken out:
// atan2(m12, m22), 0 when asin(-m02) reaches the pole.
float RigReferee_KneeAngle(const KZMATRIX& knee);
// The neck-driven pivots N_29, N_43, N_44, N_47, N_48 for the neck's
// imported translation n.
void RigReferee_NeckPivots(const KZVECTOR4& n, KZVECTOR4 pivots[5]);
// The turn in degrees of the upper arm's up reference for an elbow height
// in the arm-raise frame (sign +1 for the +x arm, -1 for the -x arm).
float RigReferee_ArmRaise(float height, float sign);
// The toe's aim targets in model space for a foot frame: the toe target G
// and the heel target H.
void RigReferee_ToeTargets(const RIG_REFEREE_LEG& leg, const KZMATRIX& foot, KZVECTOR4* toe, KZVECTOR4* heel);
// The shoulder corrective's aim point Q in the corrective frame and the x
// tilt in degrees of its up frame V, from the arm's sector weights w0, w2,
// its depth weight and the elbow's height h' in the shoulder reference.
KZVECTOR4 RigReferee_CorrectivePoint(const RIG_REFEREE_ARM& arm, float w0, float w2, float depth, float height);
float RigReferee_CorrectiveTilt(float w2);

// Every output as built, before the output stage; then the output stage.
// The program is the two in turn.
void RigReferee_Pose(const float* channels, float* outputs);
void RigReferee_OutputStage(float* outputs);

// (channels, inputs, outputs, partValues, modelValues): writes outputs
// 0-117 from channels; inputs, partValues and modelValues are not used and
// may be null.
void Rig_EvaluateReferee(const float* channels, const float* inputs, float* outputs, float* partValues,
                         float* modelValues);
// The six-argument form the computer is bound with; the instance is dropped.
void Rig_EnterReferee(const float* channels, const float* inputs, const GFX_SCENE_INSTANCE* instance, float* outputs,
                      float* partValues, float* modelValues);
