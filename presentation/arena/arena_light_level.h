// The arena's presentation light level and intro mode as the broadcast
// sets them. The fade stores its target and rate; the arena's frame, which
// moves the level toward the target, is not built yet, so the level stays
// where it was set. The intro mode is a stored word. Both are put back by
// the reset as each match's presentation begins. Main thread only.
#pragma once
#include <cstdint>

struct ARENA_LIGHT_LEVEL {
  float level = 1.0f;
  float target = 1.0f;
  float rate = 0.0f;  // level per second
  int32_t intro_mode = 0;
};

// Target and rate (target - level) / seconds; a rate of 1 below 0.01 s.
void Arena_FadeLightLevel(float target, float seconds);
void Arena_SetIntroMode(int32_t mode);
float Arena_GetLightLevel();
const ARENA_LIGHT_LEVEL& Arena_GetLightLevelState();
void Arena_ResetLightLevel();
