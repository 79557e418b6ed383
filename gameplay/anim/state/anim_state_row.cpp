/*
 * Two of these queries ignore the actor and return constants; only the run time reads it, and
 * tolerates null.
 */
#include "gameplay/anim/state/anim_state_row.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

uint32_t Anim_GetStateRowFlags(const GAME_ACTOR*) { return 0; }
int32_t Anim_GetMovementMode(const GAME_ACTOR*) { return 0; }
float Anim_GetStateRunTime(const GAME_ACTOR* actor) {
  return actor && actor->anim_state ? actor->anim_state->time_in_state : 0.0f;
}
