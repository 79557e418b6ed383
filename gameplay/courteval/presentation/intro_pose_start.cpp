#include "gameplay/courteval/presentation/intro_pose_start.h"

#include <algorithm>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/reactions/intro_poses.h"
#include "gameplay/reactions/special_states.h"

namespace intro_pose_start_local {
constexpr float kGroupStep = 243.84f;
float WordFloat(uint32_t w) {
  float f;
  std::memcpy(&f, &w, sizeof f);
  return f;
}
// Channel k's place and heading: its offset from channel 0 turned by the
// entry's heading, its angle added to it.
void ChannelPlace(const ANIM_MULTI_CLIP* multi, int32_t k, const float base[4], int32_t heading, float out[4],
                  int32_t* out_heading) {
  std::memcpy(out, base, 4 * sizeof(float));
  *out_heading = heading;
  if (!multi || k <= 0 || static_cast<uint32_t>(k) >= multi->actor_count) return;
  const ANIM_MULTI_ACTOR_ENTRY* e = Anim_MultiClipEntries(multi);
  const float dx = WordFloat(e[k].words[0]) - WordFloat(e[0].words[0]);
  const float dz = WordFloat(e[k].words[1]) - WordFloat(e[0].words[1]);
  float sn, cs;
  Util_AngleSinCos(heading, &sn, &cs);
  out[0] = base[0] + dx * cs + dz * sn;
  out[2] = base[2] + dz * cs - dx * sn;
  *out_heading = (heading + static_cast<int32_t>(e[k].words[2]) - static_cast<int32_t>(e[0].words[2])) & 0xFFFF;
}
}  // namespace intro_pose_start_local

namespace IPS = intro_pose_start_local;

void CourtEval_StartPoseGroup(const INTRO_POSE_GROUP* group, float start_time) {
  if (!group) return;
  for (int32_t e = 0; e < group->count && e < INTRO_POSE_ENTRIES; ++e) {
    const INTRO_POSE_ENTRY& entry = group->entries[e];
    if (!entry.row) continue;
    const uint32_t name = entry.row->words[0];
    const ANIM_CLIP* single = nullptr;
    const ANIM_MULTI_CLIP* multi = nullptr;
    if (entry.actor_count < 2)
      single = Anim_FindSingleActorAnim(name, INTRO_POSE_CONTEXT, 1);
    else
      multi = Anim_FindMultiActorAnim(name, INTRO_POSE_CONTEXT, 1);
    if (!single && !multi) continue;
    float spot[4];
    int32_t heading = 0;
    GameType_GetPosePlacement(entry.placement, spot, &heading);
    for (int32_t i = 0; i < entry.actor_count && i < INTRO_POSE_ACTORS; ++i) {
      GAME_ACTOR* actor = entry.actors[i];
      const ANIM_CLIP* clip = single ? single : Anim_GetMultiClipActorClip(multi, i);
      if (!actor || !clip) continue;
      float position[4];
      int32_t facing = heading;
      IPS::ChannelPlace(multi, i, spot, heading, position, &facing);
      GameType_StartPoseBehaviour(actor, clip, facing, 0.0f, position);
      if (start_time > 0.0f) Anim_PlayOnActorSimple(actor, clip, start_time, 0.0f, 1.0f, 0, 0, 0, nullptr);
    }
  }
}

void CourtEval_EndPoseGroup(const INTRO_POSE_GROUP* group) {
  if (!group) return;
  for (int32_t e = 0; e < group->count && e < INTRO_POSE_ENTRIES; ++e) {
    const INTRO_POSE_ENTRY& entry = group->entries[e];
    for (int32_t i = 0; i < entry.actor_count && i < INTRO_POSE_ACTORS; ++i) {
      GAME_ACTOR* actor = entry.actors[i];
      if (!actor || !Behavior_FindEntry(actor, &GAMETYPE_POSE_BEHAVIOUR)) continue;
      // The pose behaviour is the whole stack its start left; clearing it
      // runs its exit.
      Behavior_ClearStack(actor);
      Ball_RestoreActorDefaultAnim(actor);
      if (actor->anim_state && actor->anim_state->desc == &ANIM_STATE_LOCOMOTION)
        Anim_FinishLocomotionState(actor, nullptr);
    }
  }
}

void CourtEval_StartPoses(GAME_ACTOR* const* actors, int32_t count, const INTRO_POSE_ROW* row, int32_t argument) {
  if (!actors || count <= 0 || !row) return;
  const int32_t per_group = std::max(1, GameType_CountPoseActors(row));
  const uint32_t name = row->words[0];
  const ANIM_CLIP* single = per_group < 2 ? Anim_FindSingleActorAnim(name, INTRO_POSE_CONTEXT, 1) : nullptr;
  const ANIM_MULTI_CLIP* multi = per_group >= 2 ? Anim_FindMultiActorAnim(name, INTRO_POSE_CONTEXT, 1) : nullptr;
  if (!single && !multi) return;
  float spot[4];
  int32_t heading = 0;
  GameType_GetPosePlacement(argument, spot, &heading);
  const int32_t groups = (count + per_group - 1) / per_group;
  for (int32_t g = 0; g < groups; ++g) {
    float base[4] = {spot[0] + (static_cast<float>(g) - 0.5f * static_cast<float>(groups - 1)) * IPS::kGroupStep,
                     spot[1], spot[2], 1.0f};
    for (int32_t k = 0; k < per_group && g * per_group + k < count; ++k) {
      GAME_ACTOR* actor = actors[g * per_group + k];
      const ANIM_CLIP* clip = single ? single : Anim_GetMultiClipActorClip(multi, k);
      if (!actor || !clip) continue;
      float target[4];
      int32_t facing = heading;
      IPS::ChannelPlace(multi, k, base, heading, target, &facing);
      GameType_StartPoseWalk(actor, clip, target, facing, 0.0f);
    }
  }
}
