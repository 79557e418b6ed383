// The game-settings request a front-end menu item carries: the navigation
// bar shows an item locked while its request is not available, and choosing
// the item hands its request on. Request 0 is always available; request 1
// stores a word while no request is pending. Main thread only.
#pragma once
#include <cstdint>

int32_t GameMode_IsRequestAvailable(int32_t request);
void GameMode_ApplyMenuRequest(int32_t request, int32_t value);
// A pending request keeps the stored word as it is.
void GameMode_SetMenuRequestPending(int32_t pending);
void GameMode_ResetMenuRequest();
