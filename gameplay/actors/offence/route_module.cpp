/*
 * Holds the route module's words and the lane test as single copies for the whole game, and counts
 * an actor's contact frames against an id mask.
 */
#include "gameplay/actors/offence/route_module.h"

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"

namespace route_module_local {
ACTOR_ROUTE_MODULE module = {};
ACTOR_ROUTE_LANE_TEST lane_test = nullptr;
}  // namespace route_module_local

ACTOR_ROUTE_MODULE* Actor_GetRouteModule() { return &route_module_local::module; }
// The lane test is kept apart from the words, so a reset leaves it in place.
void Actor_ResetRouteModule() { route_module_local::module = ACTOR_ROUTE_MODULE{}; }

void Actor_SetRouteLaneTest(ACTOR_ROUTE_LANE_TEST test) { route_module_local::lane_test = test; }

int32_t Actor_RouteLanePasses(const GAME_ACTOR* handler) {
  const ACTOR_ROUTE_LANE_TEST test = route_module_local::lane_test;
  return handler && test ? test(handler, Actor_GetCourtSlot(handler)) : 0;
}

int32_t Actor_CountHistoryMatches(const GAME_ACTOR* actor, uint64_t mask) {
  if (!actor || !actor->body) return 0;
  int32_t n = 0;
  for (const BODY_HISTORY_ENTRY& e : actor->body->history) {
    // The flags form the upper half: flag bit 2 answers mask bit 34.
    const uint64_t bits = static_cast<uint64_t>(e.word) | (static_cast<uint64_t>(e.flags) << 32);
    if (bits & mask) ++n;
  }
  return n;
}
