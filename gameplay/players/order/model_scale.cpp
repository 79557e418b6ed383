#include "gameplay/players/order/model_scale.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/collision_body.h"

void Player_RestoreModelScale(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
}
