// The configured texture-size limits, kept in the texture device state:
// the largest texture edge the video settings allow.
#pragma once
#include <cstdint>

// Sets both limits (0: none).
void Gfx_SetMaxTextureSize(int32_t size);
void Gfx_SetMaxTextureWidth(int32_t width);
void Gfx_SetMaxTextureHeight(int32_t height);
// which 0 or 1: the configured width and height limits; 0 while none is set.
int32_t Gfx_GetMaxTextureSize(int32_t which);
// The configured width limit within the device's (what the options screen
// shows as the current choice).
int32_t Gfx_GetMaxTextureWidth();
