// The 60 slots' poses: each slot's current animation at its time decoded
// on the crowd skeleton, its root sampled, the pose carried to model space
// and handed to the crowd instance; and replay playback, which blends two
// recorded frames of slot words. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct CROWD_ANIM_SLOT;
struct GFX_MODEL;
struct ANIM_JOINT;
struct ANIM_JOINT_MAP;

constexpr int32_t CROWD_POSE_JOINTS = 24;

// The crowd joint map as the clip decoder takes it: the 24 crowd rows, the
// rest identity.
const ANIM_JOINT_MAP& Arena_GetCrowdDecodeMap();

// The slot's local joints and root (x, y, z) at its time (duration minus
// time when the state plays backwards); 0 without its animation or
// skeleton.
int32_t Arena_EvaluateSlotPose(const CROWD_ANIM_SLOT* slot, float root[3], ANIM_JOINT* joints);
// Joint 0 moved by (root x - joint 23 x, root y, root z - joint 23 z),
// then the hierarchy from the identity: model-space matrices (joint count
// of the skeleton, at most 24). 0 when the skeleton's hierarchy fails.
int32_t Arena_PoseSlotToModelSpace(const GFX_MODEL* skeleton, const ANIM_JOINT* joints, const float root[3],
                                   KZMATRIX* out);
// Every slot with a skeleton: evaluated and handed to the instance with
// the prop mask of its heading kind.
void Arena_SubmitSlotPoses();
// Two recorded frames of 60 words ((t x 60) << 10 | state): each slot's
// two poses blended by the fraction and handed over with record B's
// kind's prop mask, then the bake. Nothing without both records; a state
// without its animation ends the frame's playback before the bake.
void Arena_PlayBackCrowdSlots(const uint32_t* a, const uint32_t* b, float fraction);
