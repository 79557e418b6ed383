/*
 * Clears the action state's history words, time and move when the options ask for it; ending a
 * step does nothing.
 */
#include "gameplay/multianim/action_block.h"

#include "gameplay/anim/state/anim_state.h"

void MultiAnim_EndActionStep(GAME_ACTOR*, int32_t) {}

void MultiAnim_ResetActionBlock(ANIM_STATE* state, uint32_t options) {
  if (!state || !(options & MULTIANIM_RESET_HISTORY)) return;
  for (int32_t& w : state->history_block) w = 0;
  state->history_time = 0.0f;
  state->history_move = 0;
}
