#include "gameplay/players/stand_positions.h"

#include <cmath>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/rules/rules_state.h"

int32_t Player_GetKindStandPosition(const GAME_ACTOR*, float*, int32_t*) { return 0; }
void Player_BroadcastEventHook(TEAM_GAME_RECORD*, int32_t) {}
void Player_DispatchEventHook(GAME_ACTOR*, int32_t) {}
void Player_RunResetHook(GAME_ACTOR*) {}

int32_t Player_IsInsideCourt(const GAME_ACTOR* actor, float margin) {
  if (!actor || !actor->physics) return 0;
  const RULES_STATE* r = Rules_GetState();
  const float* p = actor->physics->position;
  return std::fabs(p[0]) <= r->court_corner[0] - margin && std::fabs(p[2]) <= r->court_corner[1] - margin ? 1 : 0;
}
void Player_PickRestartVariant(GAME_ACTOR*) {}
