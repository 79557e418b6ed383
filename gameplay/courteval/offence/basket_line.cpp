#include "gameplay/courteval/offence/basket_line.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/state/rules_state.h"

float CourtEval_GetLateralOffset(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  if (!actor || !other || !actor->physics || !other->physics) return 0.0f;
  const float* a = actor->physics->position;
  const float* o = other->physics->position;
  const float bz = static_cast<float>(Actor_GetAttackDirection(actor->team ? actor->team : Rules_GetState()->offence)) * ACTOR_BASKET_Z;
  const float lx = 0.0f - a[0], lz = bz - a[2];
  const float len = std::sqrt(lx * lx + lz * lz);
  if (!(len > 0.0f)) return 0.0f;
  return (lz * (o[0] - a[0]) - lx * (o[2] - a[2])) / len;
}
