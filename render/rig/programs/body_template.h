// The shared body rig of the on-court player's programs: one step sequence
// posing the 122-joint template skeleton, written once as section functions
// over a constants record and an output-index map. Each program that shares
// a section calls it with its own record (gains, limits, rig data) and map
// (where the outputs from 33 up land), so a variant is a set of values, not
// a copy of the steps.
//
// Frames are row-vector matrices (rows 0-2 the axes, row 3 the position);
// W_j is output j in model space, C0 the root channel. Every matrix passed
// to a section is 16-byte aligned. The steps themselves are written once
// over an operations policy (body_template_steps.h); the functions here run
// them over the project's kernels.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

// The on-court player's main and secondary programs are each built twice
// from the same steps: for any x86-64 processor, and for AVX2 ones, whose
// VEX forms of the same SSE operations (no fused multiply-adds) run them
// about a fourteenth faster with the same bits. 1 while the AVX2 builds run,
// as they do from the start where the processor has AVX2.
int32_t RigBody_WideBuilds();
// 0 runs the builds for any processor (the tests compare the two); 1 the
// AVX2 builds again, where the processor has them.
void RigBody_SetWideBuilds(int32_t on);

constexpr int32_t RIG_BODY_CHANNELS = 53;
constexpr int32_t RIG_BODY_OUTPUTS = 122;
constexpr int32_t RIG_BODY_FINGERS = 15;

// A clamped map: (clamp(x, lo, hi) + bias) * gain + offset.
struct RIG_REMAP {
  float lo, hi, bias, gain, offset;
};

// A knot span applied to x: x * span when divide is 0 (span stored as the
// reciprocal), x / span otherwise.
struct RIG_SPAN {
  float span;
  int32_t divide;
};

// A stretch joint: pivot o in its parent, target point q (in the frame the
// section names), reciprocal of the rest length.
struct alignas(16) RIG_STRETCH {
  alignas(16) KZVECTOR4 pivot, target;
  float reciprocal;
  float sx = 1.0f, sz = 1.0f;  // the joint's scale across its length
};

// The per-leg values of the legs, hips and hip correctives (-x leg first).
struct alignas(16) RIG_BODY_LEG {
  alignas(16) KZMATRIX hip;  // pure translation: the hip frame under the root
  alignas(16) KZMATRIX fa;   // K_fa, the lower shin's aim frame under the ankle
  // Thigh frame hint: -x the point P1 from C0 (point_hints 1), +x the x
  // axis of K_p C0; twist hint: -x the point P2 from the thigh, +x the
  // thigh's x axis.
  alignas(16) KZMATRIX thigh_hint_frame;
  alignas(16) KZVECTOR4 thigh_hint, twist_point;
  alignas(16) KZVECTOR4 toe_tip, ball, correction;
  alignas(16) KZVECTOR4 mid_root, mid_twist;  // the inner hip joint's target ends
  alignas(16) KZVECTOR4 corrective_point;     // (+-9, 0, 0) from K_q
  RIG_STRETCH ankle_helper, thigh_helper, inner, outer, front;
  uint32_t thigh_flags, twist_flags;
  int32_t point_hints;
  float upper_shin, lower_shin;
  float tip_floor, ball_floor, correction_offset;
  // Output numbers: the leg's first joint, the hip stretch joints in table
  // order (inner, outer, front), the sliding joint and the corrective.
  int32_t first, inner_out, outer_out, front_out, slide_out, corrective_out;
  int32_t thigh_channel, knee_channel, ankle_channel;
};

// The per-arm values (+x arm first).
struct alignas(16) RIG_BODY_ARM {
  alignas(16) KZMATRIX shoulder_frame;  // K_sh: the clavicle's S, translation down the clavicle
  alignas(16) KZMATRIX shoulder_child;  // K_34 / K_36
  alignas(16) KZMATRIX fingers[RIG_BODY_FINGERS];
  alignas(16) KZVECTOR4 clavicle_offset;   // the rig clavicle's translation under the torso
  alignas(16) KZVECTOR4 clavicle_point;    // output 77 / 49 from Wc
  alignas(16) KZVECTOR4 swing_hint;        // Hp from HF
  alignas(16) KZVECTOR4 hand_offset, armpit_pivot, sector_rest_offset;
  alignas(16) KZVECTOR4 shoulder_pivot, shoulder_hint;  // T13: the hint from W_25
  float swing_sign;  // +1 / -1: the -x arm swings by -b
  uint32_t upper_flags, shoulder_flags;
  int32_t shoulder_from_pivot;  // 1: the stretch measured from the pivot, 0: from Wc's origin
  float shoulder_reciprocal, armpit_x;
  float shoulder_sx = 1.0f, shoulder_sz = 1.0f;
  float shoulder_divisors[4];
  int32_t clavicle_channel, upper_channel, fore_channel, hand_channel;
  // Output numbers: clavicle, upper arm, elbow, hand, armpit helper, first
  // finger, shoulder stretch joint.
  int32_t clavicle_out, upper_out, elbow_out, hand_out, armpit_out, finger_out, shoulder_out;
};

// A twist chain in a form of its own: the measured twist a (radians) is
// wrapped to f = g1 a when g0 a < limit, else g2 a - minus, and joint j of
// the chain is E(x_j, share f, z_j) (degrees) at offset t_j (all four
// floats) under the joint before it.
struct alignas(16) RIG_TWIST_CHAIN {
  alignas(16) KZVECTOR4 t[4];
  float share, g0, limit, g1, g2, minus;
  float x[4], z[4];
};

// A knee bend in a form of its own: the shin's x angle k (radians) taken
// against `frame` is wrapped to f = g1 k when g0 k < limit, else c + g2 k,
// and the thigh reference turns by E(share f, y, z) (degrees).
struct alignas(16) RIG_KNEE_BEND {
  alignas(16) KZMATRIX frame;
  float g0, limit, g1, g2, c, share, y, z;
};

// A hip corrective in a form of its own: with x = square w3^2, its angle
// (radians) and its point's height are remaps of x (gain, upper, lower,
// offset); its rows are Er(angle, y, z) turned by `turn`, its position the
// point (px, height, pz) from K_q.
struct alignas(16) RIG_HIP_CORRECTIVE {
  alignas(16) KZMATRIX turn;
  float angle[4], height[4];
  float square, y, z, px, pz;
};

// A lid in a form of its own (29-32): its turn's y and z (degrees) and its
// position in the neck; the first lids' provisional turn (rows 0-2) with
// its y and z, and x = share (factor l1) + gain (57.29578 a) in place of
// l1 + gain (a 57.29578).
struct alignas(16) RIG_LID_FORM {
  alignas(16) KZMATRIX provisional;
  alignas(16) KZVECTOR4 point;
  float y, z, provisional_y, provisional_z, share, factor;
};

// An armpit helper in a form of its own: its gate g (from the upper arm's
// weight) a three-knot curve; its target (x, y, z) from K_s with y and z
// sums of remaps (gain, upper, lower, offset) of the clavicle's weights
// c0 and c2 and of the gated c1 (z) and c2; its hint frame turned by
// E(angle + remap of c2, hint_y, hint_z) at hint_point.
struct alignas(16) RIG_ARMPIT_FORM {
  alignas(16) KZVECTOR4 gate_values, gate_knots, hint_point;
  float y0[4], y2[4], z1[4], z2[4], a2[4];
  float x, angle, hint_y, hint_z;
};

// An arm's shoulder frames in a form of their own: the rig clavicle's rows
// turned by the transpose of its channel's T and then by clavicle_turn;
// the swing turn E(swing_x, swing, swing_z) of the elevation frame; the
// clavicle's and upper arm's sector rest frames.
struct alignas(16) RIG_SHOULDER_FORM {
  alignas(16) KZMATRIX clavicle_turn, clavicle_rest_frame, upper_rest_frame;
  float swing_x, swing_z;
};

// A torso side stretch joint: its target is a point of the rig upper arm
// (frame 0 +x, 1 -x) or of the rig clavicle (2 +x, 3 -x).
struct alignas(16) RIG_BODY_SIDE {
  RIG_STRETCH joint;
  int32_t frame;
};

// Everything a program reads besides its arguments: imports, gains,
// limits, points and bind matrices. Points carry w 1, directions and
// offsets w 0.
struct alignas(16) RIG_BODY_CONSTANTS {
  // Channel import: S and T by channel (rows 0-2 read), offsets by channel.
  // The neck's right factor is s[15], the hands' S s[14] and s[20], the +x
  // shin's T t[7].
  alignas(16) KZMATRIX s[21], t[21];
  alignas(16) KZVECTOR4 offset[21];

  // Torso look-at.
  alignas(16) KZVECTOR4 torso_look;
  float torso_height_lo, torso_height_hi, torso_turn;
  float torso_bearing;  // +-: beyond it the torso holds at lo or hi
  RIG_SPAN torso_span;
  // The look-at blends' numerator c: ((c - w) D + w T) c / ((c - w) + w).
  float look_blend = 1.0f;
  // 1: the torso turn's height is measured at torso_height_point (from the
  // torso frame) and its two values are remaps of it (gain, upper, lower,
  // offset) instead of -+ torso_turn times the clamped height; the turn is
  // E(torso_x, turn, torso_z).
  int32_t torso_remaps = 0;
  alignas(16) KZVECTOR4 torso_height_point = {0, 0, 0, 1};
  float torso_lo[4] = {}, torso_hi[4] = {};
  float torso_x = 0.0f, torso_z = 0.0f;

  // Neck look-at and slide; neck_yaw's gain is the program's tuning
  // unless own_gains is 1 (then it and the neck helper's two are the
  // remaps' own).
  alignas(16) KZVECTOR4 neck_look, neck_up;
  RIG_REMAP neck_yaw, neck_pitch, neck_slide;
  int32_t own_gains = 0;
  // 1: the neck's local rows are turned by the transpose of neck_turn_from
  // and then by neck_turn_to, and its position moved by neck_offset; its
  // look-at turns are Er(b_x, x_turn_y, x_turn_z) Er(y_turn_x, b_y,
  // y_turn_z) (radians) in place of Rx(b_x) Ry(b_y).
  int32_t neck_turns = 0;
  float neck_x_turn_y = 0.0f, neck_x_turn_z = 0.0f, neck_y_turn_x = 0.0f, neck_y_turn_z = 0.0f;
  alignas(16) KZMATRIX neck_turn_from = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  alignas(16) KZMATRIX neck_turn_to = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  alignas(16) KZVECTOR4 neck_offset = {0, 0, 0, 0};

  // Eyes and lids.
  alignas(16) KZVECTOR4 eye_look, eye_up, eye_side;
  float eye_pitch_lo, eye_pitch_hi, eye_yaw_lo, eye_yaw_hi;
  // The measured angles (radians) times these are clamped to the bounds;
  // each eye's own z turn (degrees).
  float eye_pitch_gain = 57.29578f, eye_yaw_gain = 57.29578f;
  float eye_roll[2] = {0.0f, 0.0f};
  uint32_t pitch_flags, lid_contact_flags;
  alignas(16) KZMATRIX eye_bind[2];  // B_27, B_28 with the eye positions as row 3
  alignas(16) KZMATRIX lid_bind[4];  // B_29 - B_32
  float first_lid_down, first_lid_up, second_lid_down, second_lid_up;
  // From these pitches up the lids take their up factors.
  float first_lid_at = 0.0f, second_lid_at = 0.0f;
  float contact_gain[2];  // k_29, k_30
  alignas(16) KZVECTOR4 contact_first[2], contact_second[2];  // q_29, q_30; r_31, r_32
  int32_t lid_forms = 0;  // 1: the lids take the forms below
  RIG_LID_FORM lid[4] = {};

  // Neck helper; helper_yaw's and helper_pitch's gain is the program's
  // tuning.
  alignas(16) KZMATRIX neck_reference;
  alignas(16) KZVECTOR4 helper_up, helper_side;
  RIG_REMAP helper_yaw, helper_pitch, helper_slide;
  float helper_depth;
  float helper_factors[3] = {1.0f, 1.0f, 1.0f};  // of the slide, the bearing and the elevation terms
  alignas(16) KZVECTOR4 helper_q[4];

  // Legs, hips, abdomen.
  alignas(16) KZMATRIX ankle_reference;  // K_ar
  alignas(16) KZVECTOR4 thigh_aim_offset, slide_knee;
  alignas(16) KZMATRIX corrective_frame;  // K_q, a translation
  alignas(16) KZMATRIX half_turn;         // D, the bind of outputs 120 and 121
  alignas(16) KZVECTOR4 abdomen_root, abdomen_torso;
  RIG_BODY_LEG leg[2];     // 0: -x (outputs 13-24), 1: +x (outputs 1-12)
  RIG_STRETCH abdomen[6];  // outputs 112-117
  float knee_wrap, knee_share, thigh_reference_drop, hip_point_reach;
  // 1: the knees bend by knee_bend (-x, +x) instead of the shared T, wrap
  // and share.
  int32_t knee_bends = 0;
  RIG_KNEE_BEND knee_bend[2] = {};
  float twist_wrap, twist_share, twist_first, twist_next, knee_offset;
  float toe_offset, toe_threshold, toe_drop, floor_top, correction_floor;
  float slide_floor_drop;
  // 1: the legs' fixed points are these (w 1) in place of (0, value, 0):
  // the thigh reference's position, the knee's offset, the toe's point, the
  // floor reference's drop, and per leg (-x, +x) the upper and lower shins'
  // and the ankle's offsets; the thigh helpers' roll hint (w 0) in place of
  // (1, 0, 0).
  int32_t leg_points = 0;
  alignas(16) KZVECTOR4 thigh_reference_point = {}, knee_point = {}, toe_point = {}, floor_point = {};
  alignas(16) KZVECTOR4 thigh_helper_hint = {};
  alignas(16) KZVECTOR4 upper_shin_point[2] = {}, lower_shin_point[2] = {}, ankle_point[2] = {};
  RIG_REMAP slide;  // knee height above the floor reference to the slide
  uint32_t stretch_flags, corrective_flags;
  float corrective_keys[4], corrective_divisors[4];
  RIG_REMAP corrective;  // 180 w3^2 to v
  float corrective_square, corrective_gain, corrective_reach;
  // 1: the hip correctives (-x, +x) take these forms instead.
  int32_t corrective_remaps = 0;
  RIG_HIP_CORRECTIVE hip_corrective[2] = {};

  // Shoulders, arms, hands.
  alignas(16) KZMATRIX clavicle_rest;  // K_cl
  alignas(16) KZVECTOR4 elevation_offset, armpit_offset;  // Ke, Ks under the torso
  alignas(16) KZVECTOR4 elbow_point, upper_segments[4], fore_segments[4], elbow_offset;
  alignas(16) KZVECTOR4 armpit_hint_offset;
  alignas(16) KZVECTOR4 shoulder_knots, gate_knots, hump;  // T19's curves: knots, values (0, 1, 0)
  RIG_BODY_ARM arm[2];    // 0: +x, 1: -x
  RIG_BODY_SIDE side[12];  // outputs 37-48
  RIG_REMAP swing;        // elbow height in Ke to the hint's swing
  float arm_twist_wrap, arm_twist_share;
  // 1: the limbs' twist segments are the six chains (0 +x leg, 1 -x leg,
  // 2 +x upper arm, 3 -x upper arm, 4 +x forearm, 5 -x forearm) instead of
  // the wraps, shares and segment offsets above.
  int32_t twist_chains = 0;
  RIG_TWIST_CHAIN chain[6] = {};
  uint32_t clavicle_sector_flags, upper_sector_flags, shoulder_sector_flags, side_flags;
  float sector_keys[4], clavicle_divisors[4], upper_divisors[4];
  RIG_REMAP shoulder_ramp, gate, lift;  // entries 1 and 2, 7 and 8, 3 and 4
  float side_limit;                     // entries 17 and 18
  float armpit_hint_gain, armpit_hint_tilt;
  float armpit_lift, armpit_drop, armpit_depth;  // 5.5 c0' - c2', -2 c2' - 3.219 c1'
  // 1: the armpit helpers (+x, -x) take these forms, K_s the local frame
  // armpit_frame under the torso.
  // 1: the arms' shoulder frames take the forms below (+x, -x), K_e the
  // local frame elevation_frame under the torso.
  int32_t shoulder_forms = 0;
  alignas(16) KZMATRIX elevation_frame = {};
  RIG_SHOULDER_FORM shoulder[2] = {};
  int32_t armpit_forms = 0;
  alignas(16) KZMATRIX armpit_frame = {};
  RIG_ARMPIT_FORM armpit[2] = {};

  // Output stage: one bind per output (rows 0-2 read).
  alignas(16) KZMATRIX bind[RIG_BODY_OUTPUTS];
};

// What a program sets apart from the shared rig data: the gain of the
// neck's bearing and of the neck helper's two terms, and where the
// shoulder weights land in partValues by entry 0-19 (a negative index keeps
// the weight in working storage).
struct RIG_BODY_TUNING {
  float neck_gain, helper_gain;
  int32_t weights_at[20];
};

// Where the template's outputs land: below 33 in place, from 33 up moved by
// shift (0 for the jersey and shorts, 29 for the programs with a face).
struct RIG_BODY_OUTPUT_MAP {
  int32_t shift;
};

inline int32_t RigBody_OutputIndex(const RIG_BODY_OUTPUT_MAP& map, int32_t j) { return j < 33 ? j : j + map.shift; }

// The values the sections hand each other within one run.
struct alignas(16) RIG_BODY_FRAME {
  const KZMATRIX* c;  // the channel table
  KZMATRIX* o;        // the output table
  RIG_BODY_OUTPUT_MAP map;
  const RIG_BODY_TUNING* tune;
  alignas(16) KZVECTOR4 target;   // look-at target T, w 1
  float look_eyes, look_neck, look_torso;
  alignas(16) KZMATRIX m[21];     // imports by channel
  alignas(16) KZMATRIX wt, w25, inv25, wn, xn;
  float z26;
  alignas(16) KZVECTOR4 neck_point;  // row 3 of the neck's local matrix before any offset
  float eye_yaw, eye_pitch;          // the eyes' measured bearing and elevation, radians
  // Legs: 0 -x, 1 +x.
  alignas(16) KZMATRIX h[2], thigh[2], knee[2], ankle[2], ar[2], tr[2], ta[2], f[2];
  alignas(16) KZVECTOR4 hp[2];
  // Arms: 0 +x, 1 -x.
  alignas(16) KZMATRIX wc[2], sh[2], ua_a[2], fa_a[2], hd_a[2], ua[2], ua_local[2], el[2];
  float clavicle_weights[2][4], upper_weights[2][4];
  float* part;     // partValues
  float kept[20];  // the weights that weights_at keeps out of partValues
};

// The frame's output j, through the map.
inline KZMATRIX* RigBody_Output(RIG_BODY_FRAME* f, int32_t j) { return &f->o[RigBody_OutputIndex(f->map, j)]; }

// Starts a run: the argument pointers and the look-at target and weights
// (bytes 48-59 and 1472-1483 of inputs).
void RigBody_Begin(RIG_BODY_FRAME* f, const float* channels, const float* inputs, float* outputs,
                   float* partValues, const RIG_BODY_OUTPUT_MAP& map, const RIG_BODY_TUNING& tune);
// The x angle in degrees of a channel's import with the T it was imported
// with taken out (0 at the pole).
float RigBody_ChannelBend(const RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t channel, int32_t t_channel);

// Sections, in data order.
void RigBody_ImportChannels(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
// Torso, legs, hips, abdomen, neck, eyes and neck helper in data order.
void RigBody_TorsoLegsAndHead(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
void RigBody_Torso(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
void RigBody_Neck(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
void RigBody_Eyes(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
void RigBody_NeckHelper(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
// Per leg (0 the -x leg, 1 the +x leg): hip roots and thigh frames, then
// the leg's joints, its hip stretch joints, its hip corrective.
void RigBody_LegFrames(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg);
void RigBody_Leg(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg);
void RigBody_HipStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg);
void RigBody_HipCorrective(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t leg);
void RigBody_Abdomen(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
// Per arm (0 the +x arm, 1 the -x arm): the joints up to the hand and the
// clavicle and upper-arm sector weights; the shoulder weights of both arms;
// the armpit helper (after the weights); shoulder and torso side stretch
// joints (both arms); the fingers.
void RigBody_Arm(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm);
void RigBody_ShoulderWeights(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
// The shoulder weights the armpit helpers read (entries 7, 8, 15 and 16):
// the first step of the shoulder weights, and all of them that a program
// without the shoulder weights evaluates.
void RigBody_ArmpitGates(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
void RigBody_Armpit(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm);
void RigBody_ShoulderStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
void RigBody_SideStretch(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
void RigBody_Fingers(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k, int32_t arm);
void RigBody_OutputStage(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);
// Every section once, in data order (the jersey's program).
void RigBody_EvaluateAll(RIG_BODY_FRAME* f, const RIG_BODY_CONSTANTS& k);

// The stretch-joint form: out = [diag(1, s, 1) aim(q in parent - pivot,
// hint, flags); pivot] · parent with s = |from - q| · reciprocal; q and
// from in model space, the hint in the parent's frame (flag word 136 aims
// as from a vector).
void RigBody_StretchJoint(KZMATRIX* out, const KZMATRIX& parent, const KZMATRIX& inverse_parent, const RIG_STRETCH& j,
                          const KZVECTOR4& q, const KZVECTOR4& hint, uint32_t flags, const KZVECTOR4& from);

// (lo, hi) of the torso's turn for the height term m11 - y of its frame.
float RigBody_TorsoTurn(const RIG_BODY_CONSTANTS& k, float yaw, float height_term);
float RigBody_Remap(const RIG_REMAP& r, float x);
// (clamp(x, lower, upper) - lower) gain + offset of a (gain, upper, lower,
// offset) record: x is first raised to the lower bound, then held to the
// upper one, so a NaN stays NaN and lower above upper gives
// (upper - lower) gain + offset.
inline float RigBody_OrderedRemap(const float* r, float x) {
  float v = x;
  if (r[2] > v) v = r[2];
  if (v > r[1]) v = r[1];
  return (v - r[2]) * r[0] + r[3];
}
// x - 360 from `at` up (the legs wrap at 200 degrees, the arms at 180).
float RigBody_Wrap(float x, float at);
