// State shared between the arena and other subsystems: the depth-of-field
// switch the camera sets and the renderer reads (the league's dialogs, the
// script stage and the lens reset clear it; the HUD and the control
// machine read it); the depth-of-field focus distance in centimetres (1500
// at start, set by the camera); the camera cut time the crowd renderer
// uses, in milliseconds. Main thread.
#pragma once
#include <cstdint>

int32_t Arena_IsDofEnabled();
void Arena_SetDofEnabled(int32_t value);
float Arena_GetDofFocusDistance();
void Arena_SetDofFocusDistance(float distance);
int32_t Arena_GetCrowdCameraCutTime();
void Arena_SetCrowdCameraCutTime(int32_t milliseconds);
