/*
 * Answers questions about an actor's footing and motion by reading his animation state, controller
 * and physics, and writes nothing. Both stance tests lean on the locomotion test: the planted test
 * picks its evidence by it, and the pressure test refuses without it. A null actor or a missing
 * record of his gives 0.
 */
#include "gameplay/anim/services/stance_queries.h"

#include <algorithm>
#include <cmath>

#include "engine/input/user_input.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/rules/state/rules_state.h"

namespace stance_queries_local {

constexpr uint32_t kSprintOrBit2 = 0x5u;

float PlanarDistance(const float* a, float x, float z) {
  const float dx = a[0] - x, dz = a[2] - z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace stance_queries_local

namespace SQL = stance_queries_local;

// Free movement: the locomotion state, or before its kinds can start the
// dispatcher's ANIM_STATE_LOCOMOTION.
int32_t Anim_IsInLocomotion(const GAME_ACTOR* actor) {
  // The descriptor is compared by address, so a copy with the same contents would not count.
  const ANIM_STATE_DESC* d = actor && actor->anim_state ? actor->anim_state->desc : nullptr;
  return d && (d == &ANIM_STATE_ACTION || d == &ANIM_STATE_LOCOMOTION) ? 1 : 0;
}

int32_t Anim_IsPlanted(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const ANIM_STATE* s = actor->anim_state;
  if (!Anim_IsInLocomotion(actor)) return s->stand_still_time > 0.0f ? 1 : 0;
  // The locomotion state's running entry decides by its kind: resting,
  // kind 3 and kind 8 stand.
  const LOCOMOTION_BLOCK* b = s->desc == &ANIM_STATE_ACTION ? MultiAnim_LocomotionBlock(s) : nullptr;
  if (!b || !b->active.entry) return s->speed <= ANIM_PLANTED_SPEED ? 1 : 0;
  const int32_t kind = b->active.kind;
  return kind == 0 || kind == 3 || kind == 8 ? 1 : 0;
}

int32_t Anim_IsPressureStance(const GAME_ACTOR* actor, int32_t distance_rule) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !actor->controller || !actor->physics) return 0;
  const int32_t user = actor->controller->user_slot;
  if (user < 0 || !actor->team || actor->team == Rules_GetState()->offence || !Anim_IsInLocomotion(actor)) return 0;
  // Buttons 0x4 with only action 0 held refuses here; buttons 0x2 passes, since neither tested bit
  // is set.
  if ((actor->controller->buttons & SQL::kSprintOrBit2) &&
      !(Controller_IsActionHeld(user, 0) && Controller_IsActionHeld(user, 1)))
    return 0;
  const GAME_ACTOR* man = Actor_GetOpponent(actor);
  // A man with the ball settles the answer here, so the distance rule is not consulted for him.
  if (man && man == Ball_GetCurrentBall()->holder) return Controller_IsActionHeld(user, 0) ? 1 : 0;
  if (!distance_rule || !man || !man->physics) return 0;
  // The direction is that of the team on offence, so this is the basket the actor defends.
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * ACTOR_BASKET_Z;
  const float* p = actor->physics->position;
  return SQL::PlanarDistance(p, 0.0f, basket_z) <= ANIM_PRESSURE_BASKET_RANGE &&
                 SQL::PlanarDistance(p, man->physics->position[0], man->physics->position[2]) <=
                     ANIM_PRESSURE_MAN_RANGE
             ? 1
             : 0;
}

float Anim_GetVelocityShare(const GAME_ACTOR* actor, const float direction[4]) {
  if (!actor || !actor->physics || !direction) return 0.0f;
  const float* v = actor->physics->velocity;
  if (Util_Hypot(v[0], v[2]) < 91.44f) return 0.0f;
  // Velocity (300, 0, 400) along (0, 0, 1) gives 400 / 457.2, about 0.87; along (0, 0, -1) it
  // gives about -0.87, as only the upper end is cut.
  return std::min((v[0] * direction[0] + v[2] * direction[2]) / 457.2f, 1.0f);
}
