// The two texture-size limits of the display device state: the largest
// texture edge the device accepts, as the configuration hands it over.
#pragma once
#include <cstdint>

// Sets both limits.
void Gfx_SetMaxTextureSize(int32_t size);
// which 0 or 1: the two limits; 0 before any was set.
int32_t Gfx_GetMaxTextureSize(int32_t which);
