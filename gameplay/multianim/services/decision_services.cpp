#include "gameplay/multianim/services/decision_services.h"

#include <algorithm>

namespace decision_services_local {
MULTIANIM_DECISION_SERVICES services = {};
constexpr float kHalfWidth = 762.0f;
constexpr float kHalfLength = 1432.56f;
}  // namespace decision_services_local

namespace DSL = decision_services_local;

void MultiAnim_SetDecisionServices(const MULTIANIM_DECISION_SERVICES* services) {
  DSL::services = services ? *services : MULTIANIM_DECISION_SERVICES{};
}
const MULTIANIM_DECISION_SERVICES& MultiAnim_GetDecisionServices() { return DSL::services; }

int32_t Route_GetPoint(float out[4], const uint32_t* items, int32_t count, int32_t index, float fraction) {
  return DSL::services.Route_GetPoint ? DSL::services.Route_GetPoint(out, items, count, index, fraction) : 0;
}

void Anim_StartTurnMove(GAME_ACTOR* actor, int32_t move, int32_t mode) {
  if (DSL::services.Anim_StartTurnMove) DSL::services.Anim_StartTurnMove(actor, move, mode);
}

int32_t MultiAnim_ChoosePostStick(GAME_ACTOR* actor, float* magnitude, int32_t* angle) {
  return DSL::services.MultiAnim_ChoosePostStick ? DSL::services.MultiAnim_ChoosePostStick(actor, magnitude, angle) : 0;
}

int32_t MultiAnim_GetContactActor(GAME_ACTOR* actor, GAME_ACTOR** other) {
  if (other) *other = nullptr;
  return DSL::services.MultiAnim_GetContactActor ? DSL::services.MultiAnim_GetContactActor(actor, other) : 0;
}

int32_t MultiAnim_IsHeld(const GAME_ACTOR* actor) {
  return DSL::services.MultiAnim_IsHeld ? DSL::services.MultiAnim_IsHeld(actor) : 0;
}

void MultiAnim_RequestActionReaction(GAME_ACTOR* actor, int32_t type, int32_t code) {
  if (DSL::services.MultiAnim_RequestActionReaction) DSL::services.MultiAnim_RequestActionReaction(actor, type, code);
}

void MultiAnim_ClampPointToCourt(float point[4], float margin) {
  if (!point) return;
  const float x = DSL::kHalfWidth + margin, z = DSL::kHalfLength + margin;
  point[0] = std::clamp(point[0], -x, x);
  point[2] = std::clamp(point[2], -z, z);
}
