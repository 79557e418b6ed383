/*
 * Answers planar questions about the basket under attack: how far it is, in which direction, and
 * how wide an angle separates it from another actor. AttackingTeam picks the side,
 * Rules_GetVectorToTeamBasket builds the vector and the distance is that vector's length, so a
 * missing physics record reads as distance 0.
 */
#include "gameplay/rules/court/rules_basket.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/actor_steering.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"

namespace rules_basket_local {

// The offence, whose basket is the one attacked; the actor's own team
// without an offence.
const TEAM_GAME_RECORD* AttackingTeam(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  return offence ? offence : (actor ? actor->team : nullptr);
}

}  // namespace rules_basket_local

namespace RBL = rules_basket_local;

float Rules_GetDistanceToBasket(const GAME_ACTOR* actor) {
  float v[4];
  Rules_GetVectorToBasket(actor, v);
  return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

void Rules_GetVectorToBasket(const GAME_ACTOR* actor, float out[4]) {
  Rules_GetVectorToTeamBasket(actor, RBL::AttackingTeam(actor), out);
}

// The angle is measured at b. Narrowing the difference to 16 bits takes the short way round:
// 0x1000 against 0xF000 gives 0x2000, not 0xE000.
int32_t Rules_GetBasketConeAngle(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  if (!a || !b || !a->physics || !b->physics) return 0;
  const float* pa = a->physics->position;
  const float* pb = b->physics->position;
  const int32_t to_a = static_cast<int32_t>(Util_Atan2Angle16(pa[0] - pb[0], pa[2] - pb[2]));
  const int16_t d = static_cast<int16_t>(Rules_GetAngleToBasket(b) - to_a);
  return std::abs(static_cast<int32_t>(d));
}

// Tested here again because the angle of a missing actor is 0, which would pass a limit of 0 or
// more.
int32_t Rules_IsInBasketCone(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t limit) {
  if (!a || !b || !a->physics || !b->physics) return 0;
  return Rules_GetBasketConeAngle(a, b) <= limit ? 1 : 0;
}

int32_t Player_GetFiveLevelValue(const PLAYERDATA*) { return 2; }
