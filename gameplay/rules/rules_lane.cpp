/*
 * Tests a position against one lane rectangle that serves both ends of the court.
 */
#include "gameplay/rules/rules_lane.h"

#include <cmath>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

namespace rules_lane_local {
constexpr float kHalfWidth = 243.84f;
constexpr float kDepth = 579.12f;
constexpr float kBaseline = 1432.56f;
}  // namespace rules_lane_local

int32_t Rules_IsActorInLane(const GAME_ACTOR* actor, float margin) {
  if (!actor || !actor->physics) return 0;
  namespace L = rules_lane_local;
  const float* p = actor->physics->position;
  // Turned toward the attacked basket, z must lie in 853.44..1432.56 at margin 0, edges included:
  // -1000 passes for direction -1 and fails for +1.
  const float depth = static_cast<float>(Actor_GetAttackDirection(actor->team)) * p[2];
  return std::fabs(p[0]) <= L::kHalfWidth - margin && depth >= L::kBaseline - L::kDepth + margin &&
                 depth <= L::kBaseline - margin
             ? 1
             : 0;
}
