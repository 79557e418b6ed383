/*
 * Tests one bit of the state flags, a missing actor or state counting as clear, and forwards the
 * facing query unchanged.
 */
#include "gameplay/players/state_predicates.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/actor_facing.h"
#include "gameplay/anim/anim_state.h"

int32_t Anim_IsStateFlag40Clear(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && (actor->anim_state->state_flags & 0x40u) ? 0 : 1;
}

int32_t Anim_GetRootMotionFacing(const GAME_ACTOR* actor) { return Anim_GetActorFacing(actor); }
