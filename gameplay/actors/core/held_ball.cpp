/*
 * Forwards three held-ball calls to a replaceable table of function pointers. The table starts
 * zeroed, so until one is installed the lookup returns null and the other two calls do nothing.
 */
#include "gameplay/actors/core/held_ball.h"

namespace held_ball_local {
ACTOR_HELD_BALL_SERVICES services{};
}  // namespace held_ball_local

namespace HBL = held_ball_local;

void Actor_SetHeldBallServices(const ACTOR_HELD_BALL_SERVICES* services) {
  HBL::services = services ? *services : ACTOR_HELD_BALL_SERVICES{};
}
const ACTOR_HELD_BALL_SERVICES& Actor_GetHeldBallServices() { return HBL::services; }

GAME_ACTOR* Actor_GetHoldTarget(GAME_ACTOR* actor) {
  return HBL::services.Actor_GetHoldTarget && actor ? HBL::services.Actor_GetHoldTarget(actor) : nullptr;
}

void Actor_PrepareHeldBallRelease(GAME_ACTOR* actor, GAME_ACTOR* target) {
  // Only the actor is checked; a null target is passed on to the entry.
  if (HBL::services.Actor_PrepareHeldBallRelease && actor) HBL::services.Actor_PrepareHeldBallRelease(actor, target);
}

void Actor_ReleaseHeldBall(GAME_ACTOR* actor, GAME_ACTOR* target) {
  if (HBL::services.Actor_ReleaseHeldBall && actor) HBL::services.Actor_ReleaseHeldBall(actor, target);
}
