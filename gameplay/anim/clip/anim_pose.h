// Pose sampling, the compressed key format, the 12-byte joint packing and
// the pose blends and matrices built on them.
//
// A pose is 64 joint records {rotation (w, x, y, z), translation (x, y, z,
// 1)}; slot 63 is scratch that decoding may fill with meaningless values.
// A key pose is R rotation values then T translation values, each 4 bytes
// (compact) or 6 bytes (full):
//   compact rotation: three signed 10-bit fields x 23/16384, selector in
//     bits 30-31; compact translation: x 11, y 10, z 11 signed bits x 0.25 cm;
//   full rotation: three int16 whose low 15 bits are signed x 23/524288,
//     selector = 2 x bit 15 of the first + bit 15 of the second; full
//     translation: three int16 x 1/128 cm.
// The selector names the dropped (largest, positive) component of
// (w, x, y, z); the three stored ones follow it cyclically. A mirrored clip
// negates y and z of rotations and x of translations.
//
// Joint-map kind 0 is an ordinary joint; kind 1 joints hold weight pairs
// {weight, value} (up to eight, ended by a zero weight, summing to at most
// 255), which curve channels produce; other kinds are left to their owner.
// Nothing here allocates: the scratch poses live on the caller's stack, and
// the last decoded keys in a fixed table (Anim_SamplePose reads them).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

struct ANIM_CLIP;
struct ANIM_PLAYER;

constexpr int32_t ANIM_POSE_JOINTS = 64;
constexpr uint8_t ANIM_SCRATCH_SLOT = 63;

struct ANIM_JOINT {
  KZQUATERNION rotation;
  KZVECTOR4 translation;
};
static_assert(sizeof(ANIM_JOINT) == 32, "joint record");

struct ANIM_JOINT_MAP_ROW {
  uint8_t kind;
  uint8_t slot;
  uint8_t mirrored_slot;
};
struct ANIM_JOINT_MAP {
  ANIM_JOINT_MAP_ROW rows[ANIM_POSE_JOINTS];
};
static_assert(sizeof(ANIM_JOINT_MAP) == 192, "64 rows of 3 bytes");

// Output slot of each rotation channel, then of each translation channel.
struct ANIM_DECODE_MAP {
  uint8_t rotation[64];
  uint8_t translation[64];
};
static_assert(sizeof(ANIM_DECODE_MAP) == 128, "decode map");

// A named-channel key or transform with the slot it belongs to.
struct ANIM_NAMED_KEY {
  ANIM_JOINT joint;
  int32_t slot;
};

struct ANIM_PACKED_JOINT {
  int16_t rotation[3];
  int16_t translation[3];
};
static_assert(sizeof(ANIM_PACKED_JOINT) == 12, "packed joint");

// The default map: every row {0, j, j}.
const ANIM_JOINT_MAP* Anim_GetIdentityJointMap();

void Anim_BuildDecodeMap(const ANIM_CLIP* clip, const ANIM_JOINT_MAP* map, ANIM_DECODE_MAP* out);
// Slots 0..J-1 to identity, then each value to its decode-map slot.
void Anim_DecodeKeyPose(ANIM_JOINT* out, const ANIM_CLIP* clip, const uint8_t* key_pose, const ANIM_DECODE_MAP* map);
// The local pose at clip time t for the joints of the 64-bit mask; mask
// bits J and up sample the curve channels into weight-pair slots.
void Anim_SamplePose(const ANIM_CLIP* clip, const ANIM_JOINT_MAP* map, float t, uint32_t mask_low,
                     uint32_t mask_high, ANIM_JOINT* out);
// Key pose i without interpolation: kind-0 joints copied, kind-1 cleared.
void Anim_SampleKeyPose(const ANIM_CLIP* clip, uint32_t key, uint32_t mask_low, uint32_t mask_high,
                        const ANIM_JOINT_MAP* map, ANIM_JOINT* out);
// The two keys of named channel c around t and the fraction between them;
// 0 with identity keys for a channel the clip lacks.
float Anim_SampleNamedKeys(const ANIM_CLIP* clip, int32_t channel, float t, const ANIM_JOINT_MAP* map,
                           ANIM_NAMED_KEY* key0, ANIM_NAMED_KEY* key1);
void Anim_SampleChannelTransform(const ANIM_CLIP* clip, int32_t channel, float t, ANIM_NAMED_KEY* out);
// A curve channel of key_count keys at scaled time tau (seconds) into a
// weight-pair slot; before the first key or past the last one that key
// holds alone.
void Anim_SampleCurveChannel(const uint32_t* channel, uint32_t key_count, float tau, ANIM_JOINT* out);

void Anim_PackJoint(const ANIM_JOINT* joint, ANIM_PACKED_JOINT* out, int32_t raw);
void Anim_UnpackJoint(ANIM_JOINT* out, const ANIM_PACKED_JOINT* packed, int32_t raw);
// count joints, raw for those whose map kind is not 0.
void Anim_PackPose(const ANIM_JOINT* joints, ANIM_PACKED_JOINT* out, int32_t count, const ANIM_JOINT_MAP* map);
void Anim_UnpackPose(ANIM_JOINT* out, const ANIM_PACKED_JOINT* packed, int32_t count, const ANIM_JOINT_MAP* map);
// 0 when zero is set, else 1 - |q1 . q2|.
float Anim_QuatDistance(const KZQUATERNION* q1, const KZQUATERNION* q2, int32_t zero);

// out joint j = a's and b's joint j blended by w (capped at 1, no lower
// cap) for each set mask bit; kind-0 joints slerp and lerp, kind-1 joints
// merge their weight pairs, other kinds are left alone.
void Anim_BlendPoseMasked(const ANIM_JOINT* a, const ANIM_JOINT* b, uint32_t mask_low, uint32_t mask_high,
                          const ANIM_JOINT_MAP* map, float w, ANIM_JOINT* out);
// The same with the weight of joint j from weights[j] (64 floats), each
// capped at 1.
void Anim_BlendPosePerJoint(const ANIM_JOINT* a, const ANIM_JOINT* b, uint32_t mask_low, uint32_t mask_high,
                            const ANIM_JOINT_MAP* map, const float* weights, ANIM_JOINT* out);
void Anim_BlendJoint(ANIM_JOINT* out, const ANIM_JOINT* a, const ANIM_JOINT* b, float w, int32_t pairs);
void Anim_BlendWeightPairs(float w, ANIM_JOINT* out, const ANIM_JOINT* a, const ANIM_JOINT* b);
// The key poses of a weighted key list (16 bytes: {weight, key index}
// pairs, used up to the first zero weight) averaged by their weights, with
// the identity weighted by 255 minus the sum of all eight weight bytes; a
// key the clip lacks counts as the identity. Masked kind-0 and kind-1
// joints are reset to identity first.
void Anim_BlendKeyPoses(const ANIM_CLIP* clip, const uint8_t* list, uint32_t mask_low, uint32_t mask_high,
                        const ANIM_JOINT_MAP* map, ANIM_JOINT* out);
// Masked joints of pose into out, by the player's joint map: kind-0
// rotations normalised (a zero one stays zero), other kinds as raw bytes.
void Anim_CopyPoseNormalized(const ANIM_PLAYER* player, ANIM_JOINT* out, const ANIM_JOINT* pose, uint32_t mask);
// Per joint the rotation matrix with the translation (x, y, z, 1) as row 3.
void Anim_PoseToMatrices(KZMATRIX* out, const ANIM_JOINT* joints, int32_t count);

// ------------------------------------------------- dual-quaternion skinning

// A bone of a skinned model, parents before children.
struct ANIM_SKIN_BONE {
  float bind_offset[3];
  float spare0;
  float parent_offset[3];
  float spare1[3];
  int16_t parent;  // -1: the root bone
  int16_t spare2;
  float spare3;
};
static_assert(sizeof(ANIM_SKIN_BONE) == 48, "bone record");
static_assert(offsetof(ANIM_SKIN_BONE, parent_offset) == 16 && offsetof(ANIM_SKIN_BONE, parent) == 40, "bone fields");

struct ANIM_SKELETON {
  int32_t bone_count;
  const ANIM_SKIN_BONE* bones;
};

// Quaternions with w last: the rotation, the dual part for skinning (the
// bind offset taken off) and the dual part the chain goes on from.
struct ANIM_DUAL_QUAT_BONE {
  float real[4];
  float skin_dual[4];
  float chain_dual[4];
};
static_assert(sizeof(ANIM_DUAL_QUAT_BONE) == 48, "twelve floats");

struct ANIM_DUAL_QUAT_POSE {
  float scale;
  ANIM_DUAL_QUAT_BONE* bones;  // room for the skeleton's bone count
};

// The skinning form of the pose's joints, bone i from joint i, the root
// placed at translation t0 with rotation q0 and the model scaled by scale.
// 0 with nothing written for a skeleton of no bones or more than 64, or
// one whose bone names a parent that does not come before it.
int32_t Anim_PoseToDualQuaternions(ANIM_DUAL_QUAT_POSE* out, const ANIM_SKELETON* skeleton, const KZVECTOR4* t0,
                                   const ANIM_JOINT* joints, const KZQUATERNION* q0, float scale);
