/*
 * Puts an actor's base scale back, then has the animation layer restore its radii.
 */
#include "gameplay/players/model_scale.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state_handlers.h"

void Player_RestoreModelScale(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->scale = actor->base_scale;
  Anim_RestoreRadii(actor);
}
