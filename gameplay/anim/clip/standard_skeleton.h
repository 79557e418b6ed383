// The standard skeleton: the 21 joints of every actor whose model follows
// the standard layout (players, bench players, referees, coaches and the
// other court-side actors but the mop boys and spectators), and the joint
// map built on it.
//
// The rig is made up: a player about 200 cm tall standing on y = 0 (y up,
// z forward, side A at +x), bones only, no skin. Its table holds the parent
// of each joint (entry i - 1 is the parent of joint i; parents come before
// their children), the bone offsets (the translation of each joint from its
// parent in the parent's frame, added to the local translations when world
// matrices are built) and the side partner of each joint (itself on the
// middle line). Clips of this skeleton carry rotations only: a joint's
// local translation is its bone offset, the pelvis sits at the actor's root
// (the root track's height is the pelvis height) and the ankles 8 cm above
// the soles, where the foot sample points of the contact code lie.
//
// The joint map of the standard layout is the identity with each joint's
// mirrored slot its side partner, so a mirrored clip (word B bit 2) sampled
// through it gives the reflection of the unmirrored pose across x = 0.
#pragma once
#include <cstdint>

#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_pose.h"

constexpr int32_t ANIM_STANDARD_JOINTS = 21;
constexpr uint32_t ANIM_STANDARD_MASK = 0x7FFFFFu;  // the default players' mask (bits past 20 name no joint)

// Joint roles the runtime reads by number.
enum ANIM_STANDARD_JOINT : int32_t {
  ANIM_JOINT_PELVIS = 0,  // the root
  ANIM_JOINT_SPINE = 1,
  ANIM_JOINT_HIP_B = 2,   // foot-lock chain 2, 3, 4; counter-rotated by the stride lean
  ANIM_JOINT_KNEE_B = 3,
  ANIM_JOINT_FOOT_B = 4,  // ankle: foot B of the foot flags and foot lock
  ANIM_JOINT_SPINE2 = 5,
  ANIM_JOINT_HIP_A = 6,   // chain 6, 7, 8; counter-rotated by the stride lean
  ANIM_JOINT_KNEE_A = 7,
  ANIM_JOINT_FOOT_A = 8,  // ankle: foot A
  ANIM_JOINT_CHEST = 9,
  ANIM_JOINT_COLLAR_A = 10,
  ANIM_JOINT_NECK = 11,
  ANIM_JOINT_SHOULDER_A = 12,  // carries fixed correction A
  ANIM_JOINT_ELBOW_A = 13,
  ANIM_JOINT_HAND_A = 14,      // hand A's point of the size correction and limb targets
  ANIM_JOINT_HEAD = 15,        // the head: the body's reference point of steering and contacts (their
                               // "ball-side joint"), and where the sweat flies from
  ANIM_JOINT_COLLAR_B = 16,
  ANIM_JOINT_HEAD_TOP = 17,
  ANIM_JOINT_SHOULDER_B = 18,  // carries fixed correction B
  ANIM_JOINT_ELBOW_B = 19,
  ANIM_JOINT_HAND_B = 20,
};

struct ANIM_STANDARD_SKELETON {
  int32_t parents[ANIM_STANDARD_JOINTS - 1];  // entry i - 1: parent of joint i
  KZVECTOR4 offsets[ANIM_STANDARD_JOINTS];     // bone offsets, cm, w 0
  int32_t partners[ANIM_STANDARD_JOINTS];      // side partner (mirrored slot)
  // The rig's fixed corrections of joints 12 and 18 (w, x, y, z) and the
  // rotations that take them off again.
  KZQUATERNION correction_a, correction_b;
  KZQUATERNION removal_a, removal_b;
  float ankle_height;  // cm above the sole
};

extern const ANIM_STANDARD_SKELETON ANIM_STANDARD_SKELETON_TABLE;

// Rows {0, j, partner of j} for the 21 joints, the identity beyond.
const ANIM_JOINT_MAP* Anim_GetStandardJointMap();

