/*
 * Fills hand matrices from two sources: a sampler that writes identity matrices whatever poses it
 * is given, and a pair of clips shared under one reference count. Acquire finds the clips, apply
 * samples them into the caller's matrices while the count is above zero, and release clears the
 * pointers at zero.
 */
#include "ui/text/hand_poses.h"

#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"

namespace hand_poses_local {

int32_t pair_count = 0;
const ANIM_CLIP* pair[2] = {};

void SampleRest(KZMATRIX* out) {
  if (!out) return;
  for (int32_t i = 0; i < GAMETEXT_HAND_MATRICES; ++i)
    out[i] = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

const ANIM_CLIP* FindClip(uint32_t name) {
  return static_cast<const ANIM_CLIP*>(
      Util_FindResource(0xBB05A9C1u, 0, name, ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
}

void SampleStart(const ANIM_CLIP* clip, KZMATRIX* out) {
  if (!clip || !out) return;
  ANIM_JOINT joints[ANIM_POSE_JOINTS];
  // The mask has one bit for each of the 15 joints, (1 << 15) - 1 = 0x7FFF, and time 0 picks the
  // clip's start.
  Anim_SamplePose(clip, nullptr, 0.0f, (1u << GAMETEXT_HAND_MATRICES) - 1u, 0, joints);
  Anim_PoseToMatrices(out, joints, GAMETEXT_HAND_MATRICES);
}

}  // namespace hand_poses_local

void GameText_SampleHandPoses(const PLAYERMODEL_HAND_POSE*, const PLAYERMODEL_HAND_POSE*, KZMATRIX* first_out,
                              KZMATRIX* second_out) {
  hand_poses_local::SampleRest(first_out);
  hand_poses_local::SampleRest(second_out);
}

void GameText_AcquireHandAnimations(uint32_t name_a, uint32_t name_b) {
  namespace L = hand_poses_local;
  // While the pair is held the names are not looked at: a call with other names just adds a
  // reference to the first pair.
  if (L::pair_count > 0) {
    ++L::pair_count;
    return;
  }
  if (!name_a || !name_b) return;
  const ANIM_CLIP* a = L::FindClip(name_a);
  const ANIM_CLIP* b = L::FindClip(name_b);
  if (!a || !b) return;
  L::pair[0] = a;
  L::pair[1] = b;
  L::pair_count = 1;
}

void GameText_ReleaseHandAnimations() {
  namespace L = hand_poses_local;
  if (L::pair_count <= 0) return;
  if (--L::pair_count == 0) L::pair[0] = L::pair[1] = nullptr;
}

int32_t GameText_GetHandAnimationCount() { return hand_poses_local::pair_count; }

void GameText_ApplyHandAnimations(KZMATRIX* joints_a, KZMATRIX* joints_b) {
  namespace L = hand_poses_local;
  if (L::pair_count <= 0) return;
  L::SampleStart(L::pair[0], joints_a);
  L::SampleStart(L::pair[1], joints_b);
}
