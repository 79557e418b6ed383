/*
 * Reads a screener's position and facing live from the actor, writing neither output unless it has
 * physics and is in the screen category; facing may be null.
 */
#include "gameplay/ball/plays/screen_spots.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"

int32_t Ball_GetActorScreenSpot(const GAME_ACTOR* actor, float out[4], int32_t* facing) {
  if (!actor || !actor->physics || Anim_GetStateCategory(actor) != BALL_SCREEN_CATEGORY) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = actor->physics->position[i];
  if (facing) *facing = Anim_GetActorFacing(actor);
  return 1;
}

int32_t Ball_GetOptionKindClass(int32_t) { return 0; }
