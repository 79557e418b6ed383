#include "gameplay/actors/collision/collision_body.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

namespace collision_body_local {
int32_t HoldsBall(const GAME_ACTOR* actor) {
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) return 1;
  return 0;
}

// In live play a defender widens with his rating 12: up to 21.336 cm more.
constexpr TUNING_CURVE2 kDefenderWidening = {25.0f, 99.0f, 0.0f, 21.336f};
constexpr int32_t kWideningRating = 12;

float PlayerWidth(const GAME_ACTOR* actor) {
  const RULES_STATE* rules = Rules_GetState();
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !actor->team || actor->team != rules->defence)
    return 60.96f;
  const int32_t rating = Player_GetRating(Player_GetActorGameState(actor), kWideningRating);
  return 60.96f + TeamAI_EvalCurve2(&kDefenderWidening, static_cast<float>(rating));
}
}  // namespace collision_body_local

float Actor_GetCollisionRadius(const GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  const float s = actor->scale;
  if (collision_body_local::HoldsBall(actor)) return 39.624f * s;
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
      return collision_body_local::PlayerWidth(actor) * 0.5f * s;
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
