// What the display device reports about itself, and the texture-size limits
// of the device state. Before a device reports anything there is no device
// information: the shader test then answers 1, as the configuration expects.
#pragma once
#include <cstdint>

// The device's pixel shader version (major * 0x100 + minor), as the
// adapter reports it when the device is created.
void Gfx_SetDevicePixelShaderVersion(uint32_t version);
// Forgets the device information (the device went away).
void Gfx_ClearDeviceInformation();
// 1 when the pixel shader version is 3.0 or higher, or when no device
// information exists yet.
int Gfx_SupportsShaderModel3();

// Sets both texture-size limits of the device state.
void Gfx_SetMaxTextureSize(int32_t size);
// which 0 or 1: the two limits; 0 before any was set.
int32_t Gfx_GetMaxTextureSize(int32_t which);
