/*
 * Answers the state's own facing, masked to 0..65535, when it carries one, else the animation
 * player's heading, else 0.
 */
#include "gameplay/anim/actor_facing.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"

int32_t Anim_GetActorFacing(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const ANIM_STATE* s = actor->anim_state;
  if (s && (s->state_flags & ANIM_STATE_OWN_FACING))
    return static_cast<int32_t>(static_cast<uint32_t>(s->own_facing) & 0xffffu);
  return actor->anim_player ? actor->anim_player->heading : 0;
}
