#include "gameplay/multianim/passes/pass_checks.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/multianim/passes/pass_receiver.h"

namespace pass_checks_local {
MULTIANIM_PASS_CHECKS checks = {};
}  // namespace pass_checks_local

namespace PCL = pass_checks_local;

void MultiAnim_SetPassChecks(const MULTIANIM_PASS_CHECKS* checks) {
  PCL::checks = checks ? *checks : MULTIANIM_PASS_CHECKS{};
}
const MULTIANIM_PASS_CHECKS& MultiAnim_GetPassChecks() { return PCL::checks; }

int32_t MultiAnim_CanPassTo(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (PCL::checks.can_pass_to) return PCL::checks.can_pass_to(passer, receiver);
  // The receiver's skip mark and lock must allow it, and a computer's or an
  // assisted user's pass skips a receiver refused within 10 s.
  if (!receiver || receiver == passer || MultiAnim_IsBusyForPass(receiver)) return 0;
  const ACTOR_CONTROLLER* c = passer ? passer->controller : nullptr;
  const bool marks = !c || c->user_slot < 0 || c->assist_flags != 0;
  return marks && Actor_IsPassRefused(receiver) ? 0 : 1;
}
int32_t MultiAnim_IsPassLaneBlocked(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  return PCL::checks.is_lane_blocked ? PCL::checks.is_lane_blocked(passer, receiver) : 1;
}
int32_t MultiAnim_IsPassLaneClear(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag) {
  return PCL::checks.is_lane_clear ? PCL::checks.is_lane_clear(passer, receiver, flag) : 0;
}
int32_t MultiAnim_GetPassKind(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  return PCL::checks.pass_kind ? PCL::checks.pass_kind(passer, receiver) : 0;
}

float MultiAnim_GetPassLaneValue(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!passer || !receiver || passer == receiver || !passer->physics || !receiver->physics) return 0.0f;
  MOVE_DECISION record;
  CourtEval_ScorePassTarget(&record, passer, receiver, 0u);
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&record);
  return o ? o->lane_value : 0.0f;
}
int32_t MultiAnim_TestPassLaneBlocked(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  return MultiAnim_GetPassLaneValue(passer, receiver) > 0.0f ? 0 : 1;
}
int32_t MultiAnim_TestPassLaneClear(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t) {
  return MultiAnim_GetPassLaneValue(passer, receiver) > 0.0f ? 1 : 0;
}

float MultiAnim_GetRimDistanceSq(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 3.4028235e38f;
  const float dx = actor->physics->position[0];
  const float dz = actor->physics->position[2] - static_cast<float>(Actor_GetAttackDirection(actor->team)) * ACTOR_BASKET_Z;
  return dx * dx + dz * dz;
}
