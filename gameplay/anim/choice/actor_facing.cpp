/*
 * Resolves an actor's facing by falling through its sources in a fixed order, so that partner
 * directions and choice angles are measured against the same value.
 */
#include "gameplay/anim/choice/actor_facing.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"

int32_t Anim_GetActorFacing(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const ANIM_STATE* s = actor->anim_state;
  if (s && (s->state_flags & ANIM_STATE_OWN_FACING))
    return static_cast<int32_t>(static_cast<uint32_t>(s->own_facing) & 0xffffu);
  const ANIM_PLAYER* p = actor->anim_player;
  if (!p) return 0;
  // A root-driven clip turns the physics facing, not the heading.
  const ANIM_CLIP* clip = p->layer_a ? p->layer_a->clip : nullptr;
  // Without a physics record, a root-driven clip falls through to the heading.
  if (clip && (clip->word_b & ANIM_CLIP_ROOT_FACING) && actor->physics)
    return static_cast<int32_t>(static_cast<uint32_t>(actor->physics->facing) & 0xffffu);
  return p->heading;
}
