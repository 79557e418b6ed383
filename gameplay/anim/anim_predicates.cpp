/*
 * Answers lock questions from the actor's state record; a null actor or one without a record
 * counts as still locked.
 */
#include "gameplay/anim/anim_predicates.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"

int32_t Anim_CanLeaveLock(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  if (!(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) return 1;
  return Anim_GetStateCategory(actor) == 0x01 ? 1 : 0;
}

int32_t Anim_IsKindValueActive(const GAME_ACTOR*) { return 0; }
