// Joint positions and rotations of a player taken straight from a clip,
// without playing it: sampled poses turned into joint matrices, the world
// rotation of one joint through its parent chain, world matrices built
// over the standard skeleton, a pose at a turned root, the two fixed joint
// corrections, a ballistic point, a root displacement across a loop and
// the packed-angle conversions.
//
// The standard skeleton has 21 joints: parent entry i - 1 names the parent
// of joint i (joint 0 is the root), and each joint has a translation
// offset added to its local translation when world matrices are built.
// The record starts as the made-up standard rig (standard_skeleton.h)
// until the player models install their own.
//
// The snapshot finisher that turns the sampled local matrices into model
// space lies with the franchise code above gameplay and is reached through
// the services table; unset, the matrices are left local.
//
// Poses are 64-joint buffers (anim_pose.h); nothing here allocates.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"

struct ANIM_CLIP;

constexpr int32_t PLAYER_SKELETON_JOINTS = 21;
constexpr uint32_t PLAYER_SKELETON_MASK = 0x7FFFFFu;

struct PLAYER_SKELETON {
  int32_t parents[PLAYER_SKELETON_JOINTS - 1];  // entry i - 1: parent of joint i
  KZVECTOR4 offsets[PLAYER_SKELETON_JOINTS];     // added to the local translations
};
static_assert(sizeof(PLAYER_SKELETON) == 80 + 21 * 16, "parents then four floats a joint");

const PLAYER_SKELETON* Player_GetStandardSkeleton();
// Installs the rig's values; every parent must come before its child.
// 0, keeping the old values, when one does not.
int32_t Player_SetStandardSkeleton(const PLAYER_SKELETON* skeleton);
// Changes whenever the standard skeleton is replaced (never 0).
uint32_t Player_GetSkeletonGeneration();
// The parent of joint j (1..20); -1 for the root and outside the skeleton.
int32_t Player_GetJointParent(int32_t joint);

struct PLAYER_POSE_CHAIN_SERVICES {
  // (out, local joint matrices, root matrix) -> joint count; out may be local.
  int32_t (*draw_player_snapshot)(KZMATRIX* out, const KZMATRIX* local, const KZMATRIX* root);
};
// Copied; null clears.
void Player_SetPoseChainServices(const PLAYER_POSE_CHAIN_SERVICES* services);
const PLAYER_POSE_CHAIN_SERVICES& Player_GetPoseChainServices();

// The clip's local pose at time (mask 0x7fffff, standard layout), 21 joint
// matrices, finished in place.
void Player_SamplePoseMatrices(const ANIM_CLIP* clip, KZMATRIX* out, float time);
// Both clips sampled, b blended into a by weight for the masked joints,
// then as above.
void Player_SampleBlendedPoseMatrices(const ANIM_CLIP* a, const ANIM_CLIP* b, float time_a, float time_b,
                                      uint32_t mask, float weight, KZMATRIX* out);

// out = the joint's rotation, then each ancestor's rotation times it, up to
// the root. The pose record form takes the player's pose buffer.
void Player_GetJointWorldRotation(const ANIM_JOINT* pose_record, int32_t joint, KZQUATERNION* out);
void Player_GetJointWorldRotationIn(const ANIM_JOINT* joints, int32_t joint, KZQUATERNION* out);
void Player_SampleJointWorldRotation(const ANIM_CLIP* clip, int32_t joint, float time, KZQUATERNION* out);
// The joint's finished 64-byte matrix of the sampled pose.
void Player_SampleJointMatrix(const ANIM_CLIP* clip, int32_t joint, float time, KZMATRIX* out);

// Joints 0..20 in order: local matrix with the joint's offset added to its
// translation, times the root matrix (joint 0) or the parent's built
// matrix. Returns the last matrix built.
KZMATRIX* Player_BuildWorldMatrices(KZMATRIX* out, const ANIM_JOINT* local_pose, const KZMATRIX* root);

// Clip a at time a with its root joint and root translation turned by its
// root heading; with clip b, b at time b turned by its heading plus turn,
// blended in by weight; then world matrices under the root matrix.
void Player_SampleTurnedPose(const ANIM_CLIP* a, const ANIM_CLIP* b, float time_a, float time_b, float weight,
                             KZMATRIX* out, const KZMATRIX* root, int32_t turn);

// Joint 12 times correction A and joint 18 times correction B in each pose
// (null poses are skipped); the removal multiplies by their inverses.
void Player_ApplyJointCorrection(ANIM_JOINT* a, ANIM_JOINT* b, ANIM_JOINT* c);
void Player_RemoveJointCorrection(ANIM_JOINT* a, ANIM_JOINT* b);

// The point at time t on the path from start (t0) to end (t1): planar
// components linear, the height a gravity arc through both ends; w is
// end's.
void Player_BallisticPoint(KZVECTOR4* out, const KZVECTOR4* start, const KZVECTOR4* end, float t0, float t1,
                           float t);

// The root displacement from a to b, split at the clip's ends when b lies
// before 0 (a > b) or past the duration (a <= b). dx, dz and the turn are
// summed over the parts (the turn to 16 bits), dt too; y is the last
// part's height.
void Player_RootDeltaAcrossLoop(const ANIM_CLIP* clip, ANIM_ROOT_DELTA* out, float a, float b);

// Packed angles to 16-bit angles, rounded half away from zero.
int32_t Player_Angle9ToAngle16(uint16_t field);
int32_t Player_Angle9ToAngle16B(uint32_t field);
int32_t Player_DegreesToAngle16(float degrees, int32_t negate);
int32_t Player_TenthDegreesToAngle16(uint32_t word);

// Six words copied, the first two floats negated.
void Player_MirrorTransform(float* out, const float* in);
