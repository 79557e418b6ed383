#include "gameplay/courteval/intro_pose_start.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/reactions/intro_poses.h"
#include "gameplay/reactions/special_states.h"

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
    float position[4];
    int32_t heading = 0;
    GameType_GetPosePlacement(entry.placement, position, &heading);
    for (int32_t i = 0; i < entry.actor_count && i < INTRO_POSE_ACTORS; ++i) {
      GAME_ACTOR* actor = entry.actors[i];
      const ANIM_CLIP* clip = single ? single : Anim_GetMultiClipActorClip(multi, i);
      if (!actor || !clip) continue;
      GameType_StartPoseBehaviour(actor, clip, heading, 0.0f, position);
      if (start_time > 0.0f) Anim_PlayOnActorSimple(actor, clip, start_time, 0.0f, 1.0f, 0, 0, 0, nullptr);
    }
  }
}
