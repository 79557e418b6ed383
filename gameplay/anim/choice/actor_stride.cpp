#include "gameplay/anim/choice/actor_stride.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"

namespace actor_stride_local {
ANIM_STRIDE_FALLBACK fallback = nullptr;
}  // namespace actor_stride_local

void Anim_SetStrideFallback(ANIM_STRIDE_FALLBACK test) { actor_stride_local::fallback = test; }

int32_t Anim_IsActorInStride(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const ANIM_PLAYER* player = actor->anim_player;
  const ANIM_LAYER* layer = player ? player->layer_a : nullptr;
  if (layer && layer->clip) {
    // Events run in ascending time: the last marker not after the clip's
    // time is the one in force.
    int32_t marked = -1;
    for (const ANIM_EVENT* e = Anim_GetEventList(layer->clip); e; e = Anim_NextEvent(e)) {
      if (e->time > layer->time) break;
      if (e->id == ANIM_EVENT_MOVE_ON) marked = 1;
      else if (e->id == ANIM_EVENT_MOVE_OFF) marked = 0;
    }
    if (marked >= 0) return marked;
  }
  return actor_stride_local::fallback ? (actor_stride_local::fallback(actor) ? 1 : 0) : 0;
}
