#include "gameplay/actors/collision_body.h"

#include "gameplay/actors/game_actor.h"

namespace collision_body_local {
int32_t HoldsBall(const GAME_ACTOR* actor) {
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) return 1;
  return 0;
}
}  // namespace collision_body_local

// The defender's widening with his rating belongs to the collision world;
// until it exists every player stands at the plain half width.
float Actor_GetCollisionRadius(const GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  const float s = actor->scale;
  if (collision_body_local::HoldsBall(actor)) return 39.624f * s;
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
      return 60.96f * 0.5f * s;
    case ACTOR_KIND_MASCOT: {
      const STAFF_ACTOR* m = Actor_AsStaff(const_cast<GAME_ACTOR*>(actor));
      return (m && m->mascot_variant == 2 ? 45.72f : 30.48f) * s;
    }
    case ACTOR_KIND_GAME_TYPE_A:
      return 45.72f * s;
    default:
      return 24.384f * s;
  }
}

void Actor_RefreshCollisionRadius(GAME_ACTOR* actor) {
  if (!actor || !actor->body) return;
  const float radius = Actor_GetCollisionRadius(actor);
  const float cap = actor->scale * 30.48f;
  actor->body->radius = radius;
  actor->body->capped_radius = radius < cap ? radius : cap;
}
