/*
 * Gives the actor's ground position with height 0 and w 1, or the origin when the actor or its
 * physics is missing.
 */
#include "gameplay/multianim/services/receive_spot.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

void MultiAnim_GetReceiveSpot(const GAME_ACTOR* actor, float spot[4]) {
  if (!spot) return;
  const bool placed = actor && actor->physics;
  spot[0] = placed ? actor->physics->position[0] : 0.0f;
  spot[1] = 0.0f;
  spot[2] = placed ? actor->physics->position[2] : 0.0f;
  spot[3] = 1.0f;
}
