// The game-mode state as the main loop drives it: the frame-rate word and
// the two league data managers with their request queues (empty until the
// league code fills them).
#pragma once
#include <cstdint>

struct LEAGUE_DATA_MANAGER {
  int32_t active;
  int32_t pending;   // queued requests
  uint32_t updates;  // frames in which the manager was asked to work
};

// 30, or 60 when the game-mode setting asks for it.
void GameMode_RefreshFrameRate();
int32_t GameMode_GetFrameRate();
void GameMode_SetHighFrameRate(int32_t on);
LEAGUE_DATA_MANAGER* GameMode_GetDataManager(int32_t index);  // 0 or 1
void GameMode_UpdateDataManager(LEAGUE_DATA_MANAGER* manager);
