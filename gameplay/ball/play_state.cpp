#include "gameplay/ball/play_state.h"

#include "gameplay/ball/play_table.h"

PLAY_STATE* Ball_InitPlayState(PLAY_STATE* state, const BALL_PLAY_ROW* row, float x_scale, float z_scale) {
  if (!state) return nullptr;
  *state = PLAY_STATE{};
  state->ball_slot = row ? static_cast<int32_t>((row->role_word >> 6) & 7u) : PLAY_NO_SLOT;
  state->x_scale = x_scale;
  state->z_scale = z_scale;
  for (int32_t i = 0; i < PLAY_SLOTS; ++i) {
    float* t = state->slots[i].target;
    t[3] = 1.0f;
    if (!row) continue;
    // Start spot i: signed 16-bit x in the low half of its word, z above.
    const uint32_t spot = row->words[1 + i];
    t[0] = static_cast<float>(static_cast<int16_t>(spot & 0xFFFFu)) * x_scale;
    t[2] = static_cast<float>(static_cast<int16_t>(spot >> 16)) * z_scale;
  }
  return state;
}
