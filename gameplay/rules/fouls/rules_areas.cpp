#include "gameplay/rules/fouls/rules_areas.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_state.h"

namespace rules_areas_local {
float Direction() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
}  // namespace rules_areas_local

int32_t Rules_IsPointInRestrictedArea(const float point[4]) {
  const float d = rules_areas_local::Direction();
  if (point[2] * d < 0.0f) return 0;
  float distance = std::fabs(point[0]);
  if (std::fabs(point[2]) <= RULES_BASKET_DEPTH) {
    const float dz = point[2] - d * RULES_BASKET_DEPTH;
    distance = std::sqrt(point[0] * point[0] + dz * dz);
  }
  return distance < RULES_RESTRICTED_RADIUS ? 1 : 0;
}

int32_t Rules_IsActorInRestrictedArea(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  if (actor->physics->position[2] * rules_areas_local::Direction() < 0.0f) return 0;
  float foot[4];
  bool any = false;
  for (int32_t n = 0; n < PLAYER_FOOT_POINTS; ++n) {
    if (!Player_GetActorFootPoint(actor, n, foot)) continue;
    any = true;
    if (Rules_IsPointInRestrictedArea(foot)) return 1;
  }
  return !any && Rules_IsPointInRestrictedArea(actor->physics->position) ? 1 : 0;
}

int32_t Rules_IsCloseLateGame() {
  const RULES_STATE* r = Rules_GetState();
  if (!GameType_TestRuleBit(0, 26) || !Rules_IsAnyKind3ActorFirst() || r->period < 4) return 0;
  if (Rules_GetRegulationTimeLeft() > 60.0f) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !ball->shooter || !ball->shooter->team) return 0;
  const int32_t margin = Rules_GetScoreMargin(ball->shooter->team);
  return margin >= -10 && margin <= 10 ? 1 : 0;
}

void Rules_SetControllerFlags(uint32_t mask) {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_PLAYER); a; a = Actor_GetNextOfKind(a)) {
    if (!a->controller) continue;
    a->controller->assist_flags |= mask;
    a->controller->buttons = 0;
    a->controller->stick_magnitude = 0.0f;
  }
}

void Rules_ClearControllerFlags(uint32_t mask) {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_PLAYER); a; a = Actor_GetNextOfKind(a))
    if (a->controller) a->controller->assist_flags &= ~mask;
}
