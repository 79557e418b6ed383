// What the court and basket code asks of the venue beside the scene: the
// venue lighting mode, set-up and flash as the arena light rig gives them
// (off and 0 while no rig is loaded), the scene-only mode the arena's scenes
// set, and the arena's two fallback textures (the device's white defaults).
// The venue scene's shader vector is Arena_GetLightVector and its height
// value Arena_GetStandHeight (arena_scene.h). Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

// 1 while the venue's light rig is loaded, else 0.
int32_t Arena_GetVenueLightingMode();
// The rig holds one set-up: 0, and 0 while none is loaded.
int32_t Arena_GetVenueLightSetup();
// The rig keeps no flash flag: 0.
int32_t Arena_GetVenueLightFlash();
void Arena_SetSceneOnlyMode(int32_t on);
int32_t Arena_IsSceneOnlyMode();
// The venue's light textures and constants on the current command
// writer: the light show's projector textures (samplers 13 to 15) and its
// projector, point-light and ambient registers, which every venue-lit draw
// (crowd, vendors, baskets) reads as the arena's own draws do.
void Arena_BindVenueLightTextures();
// Index 0 or 1; null for any other.
GFX_TEXTURE* Arena_GetFallbackTexture(int32_t index);
