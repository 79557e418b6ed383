#include "gameplay/anim/state/state_event_ops.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

namespace state_event_ops_local {
ANIM_STATE_EVENT_OPS g_ops{};
}
namespace SEOL = state_event_ops_local;

void Anim_SetStateEventOps(const ANIM_STATE_EVENT_OPS* ops) { SEOL::g_ops = ops ? *ops : ANIM_STATE_EVENT_OPS{}; }
const ANIM_STATE_EVENT_OPS& Anim_GetStateEventOps() { return SEOL::g_ops; }

int32_t Anim_IsEventOperationState(const GAME_ACTOR* actor) {
  const ANIM_STATE_DESC* d = SEOL::g_ops.operation_state ? SEOL::g_ops.operation_state() : nullptr;
  return d && actor && actor->anim_state && actor->anim_state->desc == d ? 1 : 0;
}

void Anim_RunStateReleaseOperation(GAME_ACTOR* actor) {
  if (SEOL::g_ops.release_operation) SEOL::g_ops.release_operation(actor);
}

void Anim_RunStateCatchOperation(GAME_ACTOR* actor) {
  if (SEOL::g_ops.catch_operation) SEOL::g_ops.catch_operation(actor);
}

void Anim_RunStateEventOperation(GAME_ACTOR* actor, const ANIM_EVENT* event) {
  if (SEOL::g_ops.event_operation) SEOL::g_ops.event_operation(actor, event);
}

void Anim_ReleaseFollowUp(GAME_ACTOR* actor, const ANIM_EVENT* event, float release_time) {
  if (SEOL::g_ops.release_follow_up) SEOL::g_ops.release_follow_up(actor, event, release_time);
}

const ANIM_STATE_DESC* Anim_GetRecoveryState() {
  return SEOL::g_ops.recovery_state ? SEOL::g_ops.recovery_state() : nullptr;
}

int32_t Anim_IsHoldMarkState(const ANIM_STATE_DESC* desc) {
  return desc && SEOL::g_ops.hold_mark_state && SEOL::g_ops.hold_mark_state() == desc ? 1 : 0;
}

void Anim_SetStateMark(GAME_ACTOR* actor, int32_t mark, float value) {
  if (SEOL::g_ops.set_mark) SEOL::g_ops.set_mark(actor, mark, value);
}
