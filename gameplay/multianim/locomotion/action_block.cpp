#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/multianim/locomotion/action_block.h"

#include "gameplay/anim/state/anim_state.h"

LOCOMOTION_BLOCK* MultiAnim_LocomotionBlock(ANIM_STATE* state) { return Anim_StateParams<LOCOMOTION_BLOCK>(state); }
const LOCOMOTION_BLOCK* MultiAnim_LocomotionBlock(const ANIM_STATE* state) {
  return Anim_StateParams<LOCOMOTION_BLOCK>(state);
}
LOCOMOTION_SNAPSHOT* MultiAnim_LocomotionSnapshot(ANIM_STATE* state) {
  static_assert(sizeof(LOCOMOTION_SNAPSHOT) <= sizeof(ANIM_STATE::history_block), "the snapshot fits");
  return state ? reinterpret_cast<LOCOMOTION_SNAPSHOT*>(state->history_block) : nullptr;
}

void MultiAnim_EndActionStep(GAME_ACTOR*, int32_t) {}

void MultiAnim_ResetActionBlock(ANIM_STATE* state, uint32_t options) {
  if (!state || !(options & MULTIANIM_RESET_HISTORY)) return;
  for (int32_t& w : state->history_block) w = 0;
  state->history_time = 0.0f;
  state->history_move = 0;
}

void Anim_SaveLocomotionSnapshot(ANIM_STATE* state) {
  if (!state || state->desc != &ANIM_STATE_ACTION) return;
  const LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(state);
  LOCOMOTION_SNAPSHOT* snap = MultiAnim_LocomotionSnapshot(state);
  snap->active = b->active;
  snap->pending_move = b->pending_move;
  snap->overlay = b->overlay;
}
