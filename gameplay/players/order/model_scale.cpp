#include "gameplay/players/order/model_scale.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/collision_body.h"

void Player_RestoreModelScale(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
}
