// The arena's camera lens for the depth of field, and what it adds to the
// character shadows. Main thread.
#pragma once
#include <cstdint>

// f-number 2.8, focal value 75, focus distance 1500, depth of field off.
void Arena_InitCameraLens();
// The arena's per-replay render state back to the match's: a replay viewer
// that focused the depth of field on its own camera leaves the focus
// distance at the lens's start value again.
void Arena_ResetReplayRender();
// {focus distance D, focal value R, blur scale K} with
// K = f/(D*10 - f) * (f/N) * H/36, f the current view's focal length, N the
// f-number and H the display height. The focus distance and the switch are
// the shared ones (arena_shared_word.h).
void Arena_ComputeLensFocus(float point[3]);
float Arena_GetFNumber();
float Arena_GetDofFocalValue();
// No arena sets an alternate lighting yet: 0, factor 1, nothing drawn.
int32_t Arena_IsAOAlternateLighting();
float Arena_GetAOLightFactor();
void Arena_DrawIntoAOTarget();
