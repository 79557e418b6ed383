/*
 * Answers the sideline queries with fixed "nothing" results, except for the team-mate pick, which
 * goes to an installed function.
 */
#include "gameplay/multianim/services/sideline_moves.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

namespace sideline_moves_local {
MULTIANIM_TARGET_PICK pick = nullptr;
}

int32_t MultiAnim_StartReactionMove(GAME_ACTOR*, int32_t, int32_t) { return 0; }
const ANIM_STATE_DESC* MultiAnim_GetSettleState() { return nullptr; }
int32_t MultiAnim_IsInSettleState(const GAME_ACTOR* actor) {
  const ANIM_STATE_DESC* settle = MultiAnim_GetSettleState();
  // The test of settle comes first so that an actor whose desc is null can't match a null settle
  // state.
  return settle && actor && actor->anim_state && actor->anim_state->desc == settle ? 1 : 0;
}

void MultiAnim_SetTargetPick(MULTIANIM_TARGET_PICK pick) { sideline_moves_local::pick = pick; }

GAME_ACTOR* MultiAnim_PickTargetByMode(GAME_ACTOR* holder, int32_t mode, int32_t a, int32_t b) {
  return sideline_moves_local::pick ? sideline_moves_local::pick(holder, mode, a, b) : nullptr;
}
