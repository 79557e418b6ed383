// The game-mode state as the main loop drives it: the frame-rate word (the
// two shared resource caches it also updates are in shared_cache.h).
#pragma once
#include <cstdint>

// 30, or 60 when the game-mode setting asks for it.
void GameMode_RefreshFrameRate();
int32_t GameMode_GetFrameRate();
void GameMode_SetHighFrameRate(int32_t on);
