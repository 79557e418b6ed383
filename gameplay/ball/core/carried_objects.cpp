/*
 * Places carried objects from their owners' animation. The update walks the borrowed list and, for
 * each record, samples the owner's clip in the owner's own frame, then scales, turns and moves the
 * result to the court. The centimetre fields are written first and the metre copies derived from
 * them last.
 */
#include "gameplay/ball/core/carried_objects.h"

#include <cstring>

#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/core/hand_records.h"
#include "gameplay/players/clips/pose_chains.h"

namespace carried_objects_local {
// The array belongs to the caller and must outlive its use here; passing null or a count of 0
// detaches it.
BALL_CARRIED_OBJECT* records = nullptr;
int32_t count = 0;
}  // namespace carried_objects_local

void Ball_SetCarriedObjectList(BALL_CARRIED_OBJECT* records, int32_t count) {
  carried_objects_local::records = records && count > 0 ? records : nullptr;
  carried_objects_local::count = records && count > 0 ? count : 0;
}

int32_t Ball_GetCarriedObjectState(const BALL_CARRIED_OBJECT* record, BALL_KINEMATIC_STATE* out) {
  const GAME_ACTOR* owner = record ? record->owner : nullptr;
  const ANIM_PLAYER* player = owner ? owner->anim_player : nullptr;
  const ANIM_LAYER* layer = player ? player->layer_a : nullptr;
  if (!out || !layer || !layer->clip) return 0;
  // Runs after the early return, which is what leaves out untouched on failure. The pointer test
  // avoids copying a state onto itself.
  if (record->state && record->state != out) std::memcpy(out, record->state, BALL_STEPPED_BYTES);
  float p[4] = {0.0f, 0.0f, 0.0f, 1.0f}, q[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  const int32_t channel = Anim_FindNamedChannel(layer->clip, record->channel_hash);
  if (channel >= 0) {
    ANIM_NAMED_KEY key{};
    Anim_SampleChannelTransform(layer->clip, channel, layer->time, &key);
    p[0] = key.joint.translation.x, p[1] = key.joint.translation.y, p[2] = key.joint.translation.z;
    q[0] = key.joint.rotation.w, q[1] = key.joint.rotation.x, q[2] = key.joint.rotation.y, q[3] = key.joint.rotation.z;
  } else {
    // A bone number outside the skeleton falls back to joint 0.
    const int32_t bone = record->bone >= 0 && record->bone < PLAYER_SKELETON_JOINTS ? record->bone : 0;
    ANIM_JOINT pose[ANIM_POSE_JOINTS];
    Anim_SamplePose(layer->clip, Anim_GetStandardJointMap(), layer->time, PLAYER_SKELETON_MASK, 0, pose);
    KZMATRIX root{}, world[PLAYER_SKELETON_JOINTS];
    // An identity root keeps the matrices in the owner's frame; his facing and position come in
    // once, through Ball_LocalToWorld.
    for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
    Player_BuildWorldMatrices(world, pose, &root);
    p[0] = world[bone].m[3][0], p[1] = world[bone].m[3][1], p[2] = world[bone].m[3][2];
  }
  // Scaling must precede the move to the court, or the owner's court position would be scaled too.
  for (int32_t i = 0; i < 3; ++i) p[i] *= owner->scale;
  Ball_LocalToWorld(p, q, owner);
  p[3] = 1.0f;
  std::memcpy(out->position, p, sizeof p);
  std::memcpy(out->orientation, q, sizeof q);
  Ball_SyncPositionFromCentimetres(out);
  Ball_SyncFromCentimetres(out);
  return 1;
}

void Ball_UpdateCarriedObjects() {
  for (int32_t i = 0; i < carried_objects_local::count; ++i) {
    BALL_CARRIED_OBJECT& r = carried_objects_local::records[i];
    if (!r.owner || !r.state) continue;
    BALL_KINEMATIC_STATE s = *r.state;
    if (Ball_GetCarriedObjectState(&r, &s)) std::memcpy(r.state, &s, BALL_STEPPED_BYTES);
  }
}
