// The arena's camera lens for the depth of field, and what it adds to the
// character shadows. Main thread.
#pragma once
#include <cstdint>

// f-number 2.8, half range 75, focus distance 1500, depth of field off.
void Arena_InitCameraLens();
// {focus distance D, in-focus half range R, blur scale K} with
// K = f*f/(2.8*(D*10 - f)) * H/36, f the current view's focal length and H
// the display height.
void Arena_ComputeLensFocus(float point[3]);
float Arena_GetFNumber();
// No arena sets an alternate lighting yet: 0, factor 1, nothing drawn.
int32_t Arena_IsAOAlternateLighting();
float Arena_GetAOLightFactor();
void Arena_DrawIntoAOTarget();
