/*
 * Resets a play state to its start values and places every slot on the record's scaled start spot.
 */
#include "gameplay/ball/plays/play_state.h"

PLAY_STATE* Ball_InitPlayState(PLAY_STATE* state, const PLAY_RECORD* record, float x_scale, float z_scale) {
  if (!state) return nullptr;
  *state = PLAY_STATE{};
  state->ball_slot = record ? Ball_PlayHandlerSlot(record) : PLAY_NO_SLOT;
  state->x_scale = x_scale;
  state->z_scale = z_scale;
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
    PLAY_SLOT& s = state->slots[i];
    s.screener_slot = PLAY_NO_SLOT;
    // Set before the record test, so a spot without a record is still the point (0, 0, 0, 1).
    s.target[3] = 1.0f;
    if (!record) continue;
    s.target[0] = static_cast<float>(record->spots[i][0]) * x_scale;
    s.target[2] = static_cast<float>(record->spots[i][1]) * z_scale;
  }
  state->targets_valid = 1;
  return state;
}
