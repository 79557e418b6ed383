// The player models' draw mode word: 0 normal; the camera sets 1 while it
// is attached to a game object and puts the saved mode back afterwards.
// Main thread only.
#pragma once
#include <cstdint>

int32_t PlayerModel_GetDrawMode();
void PlayerModel_SetDrawMode(int32_t mode);
