#include "gameplay/multianim/ball/release_timing.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multi_anim_contact.h"

float MultiAnim_GetTimeToRelease(const GAME_ACTOR* actor) {
  if (!actor || !MultiAnim_TestActorStateCategory(Anim_GetStateCategory(actor))) return 0.0f;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  if (!layer || !layer->clip) return 0.0f;
  const ANIM_EVENT* a = Anim_FindEvent(layer->clip, 93);
  const ANIM_EVENT* b = Anim_FindEvent(layer->clip, 42);
  if (!a && !b) return 0.0f;
  const float at = a && (!b || a->time >= b->time) ? a->time : b->time;
  return at - layer->time;
}

int32_t MultiAnim_IsPastRelease(const GAME_ACTOR* actor) { return MultiAnim_GetTimeToRelease(actor) <= 0.0f ? 1 : 0; }
