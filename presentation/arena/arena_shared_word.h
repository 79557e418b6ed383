// State shared between the arena and other subsystems. A 32-bit word
// shared with the league's dialogs (a dialog clears it before it opens);
// the renderer's depth-of-field focus distance (1500 at start); the camera
// cut time the crowd renderer uses, in milliseconds. Main thread.
#pragma once
#include <cstdint>

int32_t Arena_GetSharedWord();
void Arena_SetSharedWord(int32_t value);
float Arena_GetSharedDistance();
void Arena_SetSharedDistance(float distance);
int32_t Arena_GetCrowdCameraCutTime();
void Arena_SetCrowdCameraCutTime(int32_t milliseconds);
