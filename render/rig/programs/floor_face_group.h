// The face of the on-court player's main program (outputs 33-61 and
// modelValues 8 and 9): a head-follow frame that blends the animated neck
// with a frame the model supplies, a face root fixed to it, 27 face joints
// posed from the driver network's sums, and two eye-look points whose
// coordinates in two look frames on the head drive four lid joints through
// nineteen curves.
//
// The sections read their constants through RIG_FACE_CONSTANTS, a view: the
// main program points it into its rig constant block (RigFace_ViewBlock), a
// program with compiled-in data fills it from its own tables. They run after
// the template's neck and eyes and before its output stage, which leaves
// these outputs as they are. Outputs 33-61 are written by their own numbers
// (the template's outputs from 33 up sit 29 places higher).
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/rig/programs/body_template.h"

constexpr int32_t RIG_FACE_FOLLOW_OUTPUT = 33;
constexpr int32_t RIG_FACE_ROOT_OUTPUT = 34;
constexpr int32_t RIG_FACE_FIRST_JOINT = 35;
constexpr int32_t RIG_FACE_JOINTS = 27;  // outputs 35-61
constexpr int32_t RIG_FACE_LOOK_CURVES = 19;
// Driver sums are numbered by the block float of their rest value.
constexpr int32_t RIG_FACE_FIRST_SUM = 475;
constexpr int32_t RIG_FACE_SUMS = 151;  // 475-625

// One coordinate of a default look point: curve(factor * angle), clamped
// to [lo, hi] (lo tested first).
struct RIG_FACE_LOOK_AXIS {
  const float* curve;  // a curve record: values y0-y3, then knots x0-x3
  float factor, lo, hi;
};

// A look frame (frame times N') and its default point (x from the eyes'
// yaw, y from their pitch, z fixed) in the frame's coordinates.
struct RIG_FACE_LOOK {
  const KZMATRIX* frame;
  RIG_FACE_LOOK_AXIS x, y;
  float z;
};

// The lid joints' sums that take eye-look curves, in the order of
// RIG_FACE_GROUP_INPUT::lid.
enum RIG_FACE_LID : int32_t {
  RIG_FACE_LID_A48,
  RIG_FACE_LID_TZ48,
  RIG_FACE_LID_A49,
  RIG_FACE_LID_TZ49,
  RIG_FACE_LID_A50,
  RIG_FACE_LID_TZ50,
  RIG_FACE_LID_A51,
  RIG_FACE_LID_TX51,
  RIG_FACE_LID_TZ51,
  RIG_FACE_LIDS
};

// The group's constants. Matrices: rows 0-2 of the 3-row turns are read;
// all four rows of the others.
struct RIG_FACE_CONSTANTS {
  const KZMATRIX* neck_from;  // N' is turned by its transpose, then by neck_to
  const KZMATRIX* neck_to;
  const KZMATRIX* follow;     // B = inputs matrix 3 * follow * N'
  const KZMATRIX* root;       // output 34 = root * output 33
  RIG_FACE_LOOK look[2];      // A, B
  float blend;                // numerator of the look blend
  // The eye-look curve records in evaluation order: 0-4 of g_A.x, 5-9 of
  // g_A.y, 10-14 of g_B.x, 15-18 of g_B.y.
  const float* look_curves[RIG_FACE_LOOK_CURVES];
  // The y and z angles (degrees) that no driver moves: outputs 45, 48, 49,
  // 50 and 51.
  float held[5][2];
};

// One lid sum: the rest value and the driver terms that come before the
// eye-look curves, totalled; then the curves; then the driver terms that
// come after them, added one by one in this order.
struct RIG_FACE_LID_SUM {
  float head;
  float tail[3];
  int32_t tail_count;
};

// What the driver stage and the neck and eye steps hand the group.
struct alignas(16) RIG_FACE_GROUP_INPUT {
  // Driver sums 475-625 by k - 475, final: 475 and 476 are the look and
  // head-follow blend's default weights. Entries 553, 554, 583, 592, 599 and
  // 608 are not read (the held angles and the lid sums stand for them).
  float sum[RIG_FACE_SUMS];
  // Driver sums 599, 608, 583 and 592 and the sums whose rest values are
  // block floats 171, 172, 169, 170 and 168.
  RIG_FACE_LID_SUM lid[RIG_FACE_LIDS];
  float look_weight;    // w_T, remap 627 of input 1488
  float follow_weight;  // w_H, remap 631 of input 1484
  // The neck's point l (row 3 of output 26's local matrix before the
  // program's own offset) and the eyes' yaw and pitch in radians.
  alignas(16) KZVECTOR4 neck_point;
  float eye_yaw, eye_pitch;
};

// The two neck frames: A (the neck as the template forms output 26) and N'
// (A's point turned with the neck's rows; its rotation is output 26's).
struct alignas(16) RIG_FACE_NECK {
  alignas(16) KZMATRIX a, n;
};

// The look coordinates g_A and g_B (x, y) and the blended points in model
// space.
struct alignas(16) RIG_FACE_LOOK_POINTS {
  alignas(16) KZVECTOR4 p[2];
  float g[2][2];
};

// Points the view at the block's entries. The block is 16-byte aligned, as
// the math-node data's constants are; the view is as long-lived as it.
void RigFace_ViewBlock(const float* block, RIG_FACE_CONSTANTS* k);

// From the frame's X_n, W_25 and inverse of W_25 and the neck's point.
void RigFace_NeckFrames(const RIG_BODY_FRAME* f, const RIG_FACE_CONSTANTS& k, const KZVECTOR4& neck_point,
                        RIG_FACE_NECK* neck);
// The blend's share of B: w_H / (w_A + w_H), or w_H (w_A + w_H) when the sum
// is at most 0.0001.
float RigFace_FollowShare(float w_a, float w_h);
// Output 33: the rotation slerped from A's to B's by the share, A's origin;
// output 34 on it.
void RigFace_HeadFollow(RIG_BODY_FRAME* f, const RIG_FACE_CONSTANTS& k, const RIG_FACE_NECK& neck,
                        const float* inputs, float w_a, float w_h);
// The look points from the default points (eye angles in radians) and the
// supplied ones (inputs matrices 16 and 17), weights w_T and w_D. A zero
// weight sum gives each default point as it stands.
void RigFace_LookPoints(const RIG_FACE_CONSTANTS& k, const RIG_FACE_NECK& neck, const float* inputs, float yaw,
                        float pitch, float w_t, float w_d, RIG_FACE_LOOK_POINTS* look);
void RigFace_LookCurves(const RIG_FACE_CONSTANTS& k, const RIG_FACE_LOOK_POINTS& look,
                        float curves[RIG_FACE_LOOK_CURVES]);
// Each face joint from its x, y, z angles (degrees) and its offset, under
// its parent (35 and 41-61 under 34, 36, 37, 39 and 40 under 35, 38 under
// 37).
void RigFace_PoseJoints(RIG_BODY_FRAME* f, const float pose[RIG_FACE_JOINTS][6]);
// The face joints' components from the driver sums, the held angles and
// the lid sums completed with the curves.
void RigFace_FloorJointValues(const RIG_FACE_CONSTANTS& k, const RIG_FACE_GROUP_INPUT& in,
                              const float curves[RIG_FACE_LOOK_CURVES], float pose[RIG_FACE_JOINTS][6]);
// The whole group on the main program's block: outputs 33-61 and
// modelValues 8 (curve 4) and 9 (curve 9).
void RigFace_EvaluateFloor(RIG_BODY_FRAME* f, const float* block, const RIG_FACE_GROUP_INPUT& in,
                           const float* inputs, float* modelValues);
