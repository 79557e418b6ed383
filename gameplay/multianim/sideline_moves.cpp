/*
 * Refuses moves and state switches with 0 whatever the arguments, and passes the target pick to
 * the installed function with its arguments unchanged, or returns null while none is set.
 */
#include "gameplay/multianim/sideline_moves.h"

namespace sideline_moves_local {
MULTIANIM_TARGET_PICK pick = nullptr;
}

int32_t MultiAnim_StartReactionMove(GAME_ACTOR*, int32_t, int32_t) { return 0; }
int32_t MultiAnim_SwitchAnimState(GAME_ACTOR*, const MULTIANIM_SETTLE_PARAMS*) { return 0; }
int32_t MultiAnim_IsInSettleState(const GAME_ACTOR*) { return 0; }

void MultiAnim_SetTargetPick(MULTIANIM_TARGET_PICK pick) { sideline_moves_local::pick = pick; }

GAME_ACTOR* MultiAnim_PickTargetByMode(GAME_ACTOR* holder, int32_t mode, int32_t a, int32_t b) {
  return sideline_moves_local::pick ? sideline_moves_local::pick(holder, mode, a, b) : nullptr;
}
