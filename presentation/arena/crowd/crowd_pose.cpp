/*
 * Turns each crowd slot's state and time into model-space matrices and passes them to the crowd
 * renderer. Two paths meet in HandOver: live submission samples one clip per slot, while replay
 * samples two recorded states and blends them. Both decode through the same joint map and joint
 * mask. Live submission hands the poses over and leaves the bake to its caller; replay asks for
 * the bake itself at the end. Slots are read here and not changed.
 */
#include "presentation/arena/crowd/crowd_pose.h"

#include <cstring>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "render/model/model.h"

namespace crowd_pose_local {

// Built on first use and shared from then on. The identity rows go in first, because the crowd
// rows then overwrite the first 24 and the joints above them must still map to themselves.
const ANIM_JOINT_MAP& DecodeMap() {
  static const ANIM_JOINT_MAP map = [] {
    ANIM_JOINT_MAP m{};
    for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j)
      m.rows[j] = ANIM_JOINT_MAP_ROW{0, static_cast<uint8_t>(j), static_cast<uint8_t>(j)};
    const CROWD_JOINT_MAP_ENTRY* crowd = Arena_GetCrowdJointMap();
    for (int32_t j = 0; j < CROWD_POSE_JOINTS; ++j) m.rows[j] = ANIM_JOINT_MAP_ROW{crowd[j].zero, crowd[j].joint, crowd[j].mirrored};
    return m;
  }();
  return map;
}

// Capped at 24 because the matrix arrays on the stack have that many entries; no skeleton gives 0.
int32_t JointCount(const GFX_MODEL* skeleton) {
  const uint32_t n = skeleton ? Gfx_GetModelJointCount(skeleton) : 0;
  return static_cast<int32_t>(n < static_cast<uint32_t>(CROWD_POSE_JOINTS) ? n : CROWD_POSE_JOINTS);
}

// Bit j is set for each joint below the count: 24 joints give 0x00FFFFFF. A count of 32 is handled
// apart because shifting a 32-bit value by 32 is undefined in C++.
uint32_t Mask(int32_t joints) { return joints >= 32 ? 0xFFFFFFFFu : (1u << joints) - 1u; }

// The clip, and its time, of a state at time t for the slot's mirroring.
const ANIM_CLIP* ClipAt(const CROWD_ANIM_SLOT* slot, int32_t state, float* t) {
  const CROWDANIM_FSM_STATE* s = Arena_GetFsmState(slot->machine, state);
  if (!s) return nullptr;
  const ANIM_CLIP* clip = (slot->flags & 1u) ? s->mirror_anim.get() : s->anim.get();
  // The negated comparison refuses a NaN duration as well as zero and negative ones.
  if (!clip || !(clip->duration > 0.0f)) return nullptr;
  // Bit 29 marks a state that plays backwards: in a 2 s clip, slot time 0.5 becomes sample time
  // 1.5.
  if (s->flags & (1u << 29)) *t = clip->duration - *t;
  return clip;
}

int32_t Evaluate(const CROWD_ANIM_SLOT* slot, int32_t state, float t, float root[3], ANIM_JOINT* joints) {
  const auto* skeleton = static_cast<const GFX_MODEL*>(slot->skeleton);
  const int32_t n = JointCount(skeleton);
  const ANIM_CLIP* clip = n > 0 ? ClipAt(slot, state, &t) : nullptr;
  if (!clip) return 0;
  Anim_SamplePose(clip, &DecodeMap(), t, Mask(n), 0, joints);
  ANIM_ROOT_DELTA d{};
  // The root is the displacement from the clip's start to t, so it depends on the sample time
  // alone and nothing accumulates between frames.
  Anim_SampleRootDelta(clip, 0.0f, t, &d);
  root[0] = d.dx;
  root[1] = d.y;
  root[2] = d.dz;
  return 1;
}

void HandOver(const CROWD_ANIM_SLOT* slot, const ANIM_JOINT* joints, const float root[3], int32_t kind) {
  KZMATRIX pose[CROWD_POSE_JOINTS];
  // When the hierarchy can't be built there is no usable pose, so the slot keeps the one handed
  // over before.
  if (!Arena_PoseSlotToModelSpace(static_cast<const GFX_MODEL*>(slot->skeleton), joints, root, pose)) return;
  Arena_SetSlotPose(slot->index, pose, slot->scale, static_cast<uint32_t>(Arena_GetPropMask(kind, slot->flags & 1)));
}

int32_t KindOf(const CROWD_ANIM_SLOT* slot, int32_t state) {
  const CROWDANIM_FSM_STATE* s = Arena_GetFsmState(slot->machine, state);
  return s ? Arena_GetStateKind(*s) : 0;
}

}  // namespace crowd_pose_local
namespace CPL = crowd_pose_local;

const ANIM_JOINT_MAP& Arena_GetCrowdDecodeMap() { return CPL::DecodeMap(); }

int32_t Arena_EvaluateSlotPose(const CROWD_ANIM_SLOT* slot, float root[3], ANIM_JOINT* joints) {
  return slot && root && joints ? CPL::Evaluate(slot, slot->state, slot->time, root, joints) : 0;
}

int32_t Arena_PoseSlotToModelSpace(const GFX_MODEL* skeleton, const ANIM_JOINT* joints, const float root[3],
                                   KZMATRIX* out) {
  const int32_t n = CPL::JointCount(skeleton);
  if (n <= 0 || !joints || !out) return 0;
  KZMATRIX local[CROWD_POSE_JOINTS];
  Anim_PoseToMatrices(local, joints, n);
  // The root sample places the figure: joint 0 takes the root's height
  // and its floor offset from the reference joint 23.
  const float rx = n > 23 ? local[23].m[3][0] : 0.0f, rz = n > 23 ? local[23].m[3][2] : 0.0f;
  // With root x 10 and joint 23 at local x 3, joint 0 moves by 7. The height takes no such
  // correction.
  local[0].m[3][0] += root[0] - rx;
  local[0].m[3][1] += root[1];
  local[0].m[3][2] += root[2] - rz;
  KZMATRIX identity{};
  for (int32_t k = 0; k < 4; ++k) identity.m[k][k] = 1.0f;
  return Gfx_BuildJointWorldMatrices(skeleton, out, local, &identity);
}

void Arena_SubmitSlotPoses() {
  for (int32_t j = 0; j < 60; ++j) {
    const CROWD_ANIM_SLOT* slot = Arena_GetCrowdSlot(j);
    if (!slot || !slot->skeleton) continue;
    ANIM_JOINT joints[ANIM_POSE_JOINTS];
    float root[3];
    if (!Arena_EvaluateSlotPose(slot, root, joints)) continue;  // the pose stays as it was
    CPL::HandOver(slot, joints, root, slot->heading_kind);
  }
}

void Arena_PlayBackCrowdSlots(const uint32_t* a, const uint32_t* b, float fraction) {
  if (!a || !b) return;
  for (int32_t j = 0; j < 60; ++j) {
    const CROWD_ANIM_SLOT* slot = Arena_GetCrowdSlot(j);
    if (!slot || !slot->skeleton) continue;
    ANIM_JOINT pa[ANIM_POSE_JOINTS], pb[ANIM_POSE_JOINTS], blended[ANIM_POSE_JOINTS];
    float ra[3], rb[3];
    // As an example, the word (90 << 10) | 5 is state 5 at 90 sixtieths, so 1.5 s.
    const uint32_t words[2] = {a[j], b[j]};
    ANIM_JOINT* poses[2] = {pa, pb};
    float* roots[2] = {ra, rb};
    for (int32_t k = 0; k < 2; ++k) {
      const int32_t state = static_cast<int32_t>(words[k] & 0x3FFu);
      float t = static_cast<float>(words[k] >> 10) / 60.0f;
      const CROWDANIM_FSM_STATE* s = Arena_GetFsmState(slot->machine, state);
      const ANIM_CLIP* clip = s ? ((slot->flags & 1u) ? s->mirror_anim.get() : s->anim.get()) : nullptr;
      if (!clip || !(clip->duration > 0.0f)) return;
      while (t > clip->duration) t -= clip->duration;
      // The recorded time is already the sample time (duration minus time
      // for a state that plays backwards).
      const int32_t n = CPL::JointCount(static_cast<const GFX_MODEL*>(slot->skeleton));
      Anim_SamplePose(clip, &CPL::DecodeMap(), t, CPL::Mask(n), 0, poses[k]);
      ANIM_ROOT_DELTA d{};
      Anim_SampleRootDelta(clip, 0.0f, t, &d);
      roots[k][0] = d.dx;
      roots[k][1] = d.y;
      roots[k][2] = d.dz;
    }
    const int32_t n = CPL::JointCount(static_cast<const GFX_MODEL*>(slot->skeleton));
    Anim_BlendPoseMasked(pa, pb, CPL::Mask(n), 0, &CPL::DecodeMap(), fraction, blended);
    float root[3];
    // The root is blended apart from the joints: 10 and 20 at fraction 0.25 give 12.5.
    for (int32_t k = 0; k < 3; ++k) root[k] = ra[k] + (rb[k] - ra[k]) * fraction;
    // The prop follows the recorded state, since the slot's live heading kind may belong to
    // another moment than the one replayed.
    CPL::HandOver(slot, blended, root, CPL::KindOf(slot, static_cast<int32_t>(b[j] & 0x3FFu)));
  }
  Arena_BakeCrowdPosesIfActive();
}
