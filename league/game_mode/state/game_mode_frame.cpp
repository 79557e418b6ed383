#include "league/game_mode/state/game_mode_frame.h"

namespace game_mode_frame_local {
int32_t high_frame_rate = 0;
int32_t frame_rate = 30;
}  // namespace game_mode_frame_local

void GameMode_RefreshFrameRate() {
  game_mode_frame_local::frame_rate = game_mode_frame_local::high_frame_rate ? 60 : 30;
}

int32_t GameMode_GetFrameRate() { return game_mode_frame_local::frame_rate; }
void GameMode_SetHighFrameRate(int32_t on) { game_mode_frame_local::high_frame_rate = on ? 1 : 0; }
