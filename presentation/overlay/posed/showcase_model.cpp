/*
 * Plays clips on a showcase model and turns them into bone, world and root matrices. Starting a
 * clip can move the running one to a secondary layer; each update advances the layers and the
 * blend clock, runs the attachments and then poses the model. Posing samples the clips,
 * cross-fades them, scales the result by the player's height and the model's size, and places it
 * at the model's position and heading. The valid flag tells users of the matrices whether that
 * succeeded.
 */
#include "presentation/overlay/posed/showcase_model.h"

#include <cmath>
#include <cstring>

#include "engine/math/quaternion.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "render/playermodel/model_parts.h"

namespace showcase_model_local {

// One bit per bone from bit 0 up; the shift needs the bone count to stay below 32.
constexpr uint32_t kBoneMask = (1u << OVERLAY_SHOWCASE_BONES) - 1u;

bool HasRoot(const ANIM_CLIP* clip) { return clip && clip->root_keys.get() && Anim_ClipKeyCount(clip) > 0; }

void RootAt(const ANIM_CLIP* clip, float t, KZQUATERNION* orientation, KZVECTOR4* position) {
  const ANIM_ROOT_SAMPLE s = Anim_SampleRoot(clip, t);
  Util_QuaternionFromAngleY(orientation, s.heading);
  *position = KZVECTOR4{s.x, s.y, s.z, 1.0f};
}

void Normalise(KZQUATERNION* q) {
  const float n = std::sqrt(q->w * q->w + q->x * q->x + q->y * q->y + q->z * q->z);
  // A zero quaternion has no direction to keep, so it is left as it is instead of being divided by
  // zero.
  if (n <= 0.0f) return;
  q->w /= n;
  q->x /= n;
  q->y /= n;
  q->z /= n;
}

// All rows are scaled, the translation row included, but only in their first three columns, so the
// fourth column keeps its values.
void ScaleAxes(KZMATRIX* m, float s) {
  for (auto& row : m->m)
    for (int32_t c = 0; c < 3; ++c) row[c] *= s;
}

}  // namespace showcase_model_local

void Overlay_SetShowcaseLayer(OVERLAY_SHOWCASE_MODEL* model, const ANIM_CLIP* animation, int32_t mode,
                              int32_t swap) {
  if (!model) return;
  OVERLAY_SHOWCASE_LAYER& p = model->primary;
  // A one-shot clip that has reached its end is not kept for blending; a loop or mode 2 always is,
  // provided it has a clip.
  if (swap && p.animation && (p.mode == OVERLAY_SHOWCASE_LOOP || p.mode == 2 || p.time < p.end)) {
    model->secondary = p;
    model->blending = 1;
    model->blend_time = 0.0f;
  }
  p = OVERLAY_SHOWCASE_LAYER{animation, 0.0f, 0.0f, animation ? animation->duration : 0.0f, 1.0f, mode};
}

void Overlay_StartShowcaseAnimation(OVERLAY_SHOWCASE_MODEL* model, const ANIM_CLIP* animation, int32_t mode,
                                    int32_t swap) {
  Overlay_SetShowcaseLayer(model, animation, mode, swap);
}

void Overlay_AdvanceShowcaseLayer(OVERLAY_SHOWCASE_LAYER* layer, float dt) {
  layer->time += dt * layer->rate;
  // Wrapping carries the overshoot along: with a loop from 0.5 to 2.0, a time of 2.3 becomes 0.8.
  // The loop repeats for steps longer than the whole range.
  if (layer->mode == OVERLAY_SHOWCASE_LOOP) {
    // A loop shorter than nothing cannot wrap: it stays at its end.
    if (layer->end - layer->loop_start <= 0.0f) {
      if (layer->time > layer->end) layer->time = layer->end;
      return;
    }
    while (layer->time > layer->end) layer->time = layer->time + layer->loop_start - layer->end;
  } else if (layer->time > layer->end) {
    layer->time = layer->end;
  }
}

int32_t Overlay_UpdateShowcaseModel(OVERLAY_SHOWCASE_MODEL* model, uint32_t frame, float dt) {
  if (!model) return 0;
  Overlay_AdvanceShowcaseLayer(&model->primary, dt);
  if (model->blending) {
    model->blend_time += dt;
    if (model->blend_time >= model->blend_duration) {
      model->blend_time = model->blend_duration;
      model->blending = 0;
    } else {
      // The outgoing clip keeps moving during the fade, but is not advanced on the update that
      // ends it.
      Overlay_AdvanceShowcaseLayer(&model->secondary, dt);
    }
  }
  model->frame_data[0][0] = frame;
  if (model->attachments) model->attachments(model, dt);
  return Overlay_PoseShowcaseModel(model);
}

// The weight is the primary layer's share: 0.05 seconds into a 0.2 second blend gives 0.25, and
// without a blend it is 1.
float Overlay_GetShowcaseBlendWeight(const OVERLAY_SHOWCASE_MODEL* model) {
  if (!model || !model->blending || model->blend_duration <= 0.0f) return 1.0f;
  const float w = model->blend_time / model->blend_duration;
  return w < 1.0f ? w : 1.0f;
}

int32_t Overlay_PoseShowcaseModel(OVERLAY_SHOWCASE_MODEL* model) {
  namespace L = showcase_model_local;
  if (!model) return 0;
  const float h = PlayerModel_GetHeightScale(model->player);
  // The reduced size is stored in the model and stays for later frames. With a limit of 2.0, a
  // height scale of 1.25 and a size of 1.8, the product 2.25 is too tall and the size becomes 1.6.
  if (model->max_height > 0.0f && h > 0.0f && model->size * h > model->max_height) model->size = model->max_height / h;
  const float size = model->size;
  const ANIM_CLIP* clip = model->primary.animation;
  if (!L::HasRoot(clip)) {
    model->valid = 0;
    return 0;
  }
  const float t = model->primary.time;

  // Where the placement puts the root this frame.
  ANIM_ROOT_DELTA delta{};
  Anim_SampleRootDelta(clip, 0.0f, t, &delta);
  KZVECTOR4 move{0.0f, 0.0f, 0.0f, 1.0f};
  if (model->use_root_translation) {
    const float k = model->scale_root_translation ? size * h : 1.0f;
    move = KZVECTOR4{delta.dx * k, 0.0f, delta.dz * k, 1.0f};
  }
  // Taking off the clip's own heading at time 0 makes the clip begin facing the model's heading.
  // The mask wraps negative results: 0x1000 less 0x3000 gives 0xE000.
  const int32_t heading = static_cast<int32_t>(
      static_cast<uint32_t>(model->heading - Anim_SampleRootAngle(clip, 0.0f)) & 0xFFFFu);
  KZMATRIX turn;
  Util_MatrixFromAngleY(&turn, heading);
  // The root's movement is turned by the same rotation as the body, so a clip that walks forward
  // does so along the model's heading.
  const float tx = move.x * turn.m[0][0] + move.z * turn.m[2][0];
  const float tz = move.x * turn.m[0][2] + move.z * turn.m[2][2];
  turn.m[3][0] = model->position.x + tx;
  turn.m[3][1] = model->position.y;
  turn.m[3][2] = model->position.z + tz;
  turn.m[3][3] = 1.0f;

  // The pose, cross-faded while blending.
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  const ANIM_JOINT_MAP* map = Anim_GetIdentityJointMap();
  Anim_SamplePose(clip, map, t, L::kBoneMask, 0u, pose);
  const ANIM_CLIP* other = model->blending ? model->secondary.animation : nullptr;
  const float w = Overlay_GetShowcaseBlendWeight(model);
  if (other) {
    ANIM_JOINT old_pose[ANIM_POSE_JOINTS];
    ANIM_JOINT mixed[ANIM_POSE_JOINTS];
    Anim_SamplePose(other, map, model->secondary.time, L::kBoneMask, 0u, old_pose);
    // The old pose comes first and the weight belongs to the new one, matching the root blend
    // further down.
    Anim_BlendPoseMasked(old_pose, pose, L::kBoneMask, 0u, map, w, mixed);
    std::memcpy(pose, mixed, sizeof(pose));
  }
  Anim_PoseToMatrices(model->bones, pose, OVERLAY_SHOWCASE_BONES);
  for (KZMATRIX& bone : model->bones) {
    PlayerModel_ScaleByHeight(model->player, &bone);
    L::ScaleAxes(&bone, size);
  }
  // The bones must be scaled before this product; scaling afterwards would also scale the model's
  // position in the world.
  for (int32_t j = 0; j < OVERLAY_SHOWCASE_BONES; ++j) Util_MultiplyAffine(&model->world[j], &model->bones[j], &turn);

  // The root: both layers' roots blended where the old one has its own.
  KZQUATERNION orientation;
  KZVECTOR4 root_position;
  L::RootAt(clip, t, &orientation, &root_position);
  // If the outgoing clip has no root keys, the new clip's root is used at full weight while the
  // joints still fade.
  if (other && L::HasRoot(other)) {
    KZQUATERNION old_orientation, mixed;
    KZVECTOR4 old_position;
    L::RootAt(other, model->secondary.time, &old_orientation, &old_position);
    Util_SlerpQuaternions(&mixed, &old_orientation, &orientation, w);
    L::Normalise(&mixed);
    orientation = mixed;
    root_position = KZVECTOR4{old_position.x + (root_position.x - old_position.x) * w,
                              old_position.y + (root_position.y - old_position.y) * w,
                              old_position.z + (root_position.z - old_position.z) * w, 1.0f};
  }
  KZMATRIX root;
  Util_QuaternionsToMatrices(&orientation, 1, &root);
  // Height is applied to the position here and size by the axis scaling below, so the translation
  // carries both factors before it is placed.
  root.m[3][0] = root_position.x * h;
  root.m[3][1] = root_position.y * h;
  root.m[3][2] = root_position.z * h;
  root.m[3][3] = 1.0f;
  L::ScaleAxes(&root, size);
  Util_MultiplyAffine(&model->root, &root, &turn);

  // The flag is set before the callback so that the callback sees a valid model; its answer
  // becomes the result of the call, but does not clear the flag.
  model->valid = 1;
  return model->root_callback ? model->root_callback(model, &model->root) : 1;
}
