// The arena's intro mode as the broadcast sets it: a stored word, put back
// by the reset as each match's presentation begins. The light level itself
// is the venue's (presentation/arena/venue/arena_scene.h). Main thread only.
#pragma once
#include <cstdint>

struct ARENA_LIGHT_LEVEL {
  int32_t intro_mode = 0;
};

void Arena_SetIntroMode(int32_t mode);
const ARENA_LIGHT_LEVEL& Arena_GetLightLevelState();
void Arena_ResetLightLevel();
