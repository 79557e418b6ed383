#include "league/game_mode/game_mode_frame.h"

namespace game_mode_frame_local {
int32_t high_frame_rate = 0;
int32_t frame_rate = 30;
LEAGUE_DATA_MANAGER managers[2] = {};
}  // namespace game_mode_frame_local

void GameMode_RefreshFrameRate() {
  game_mode_frame_local::frame_rate = game_mode_frame_local::high_frame_rate ? 60 : 30;
}

int32_t GameMode_GetFrameRate() { return game_mode_frame_local::frame_rate; }
void GameMode_SetHighFrameRate(int32_t on) { game_mode_frame_local::high_frame_rate = on ? 1 : 0; }

LEAGUE_DATA_MANAGER* GameMode_GetDataManager(int32_t index) {
  return index == 0 || index == 1 ? &game_mode_frame_local::managers[index] : nullptr;
}

void GameMode_UpdateDataManager(LEAGUE_DATA_MANAGER* manager) {
  if (!manager || !manager->active) return;
  ++manager->updates;
  manager->pending = 0;
}
