/*
 * Answers questions about the venue by forwarding to the light rig, the light show and the texture
 * device, or with a fixed 0; the scene-only flag is the one piece of state held here, stored as 0
 * or 1.
 */
#include "presentation/arena/venue/venue_services.h"

#include "presentation/arena/venue/light_show.h"
#include "render/resource/texture_device.h"
#include "ui/scene/arena_spot.h"

namespace venue_services_local {
int32_t scene_only = 0;
}  // namespace venue_services_local

int32_t Arena_GetVenueLightingMode() { return GameText_HasArenaLightRig() ? 1 : 0; }
int32_t Arena_GetVenueLightSetup() { return 0; }
int32_t Arena_GetVenueLightFlash() { return 0; }
void Arena_SetSceneOnlyMode(int32_t on) { venue_services_local::scene_only = on ? 1 : 0; }
int32_t Arena_IsSceneOnlyMode() { return venue_services_local::scene_only; }

void Arena_BindVenueLightTextures() { Arena_SetLightShowConstants(); }

GFX_TEXTURE* Arena_GetFallbackTexture(int32_t index) {
  return index == 0 ? Gfx_GetFallbackTexture0() : index == 1 ? Gfx_GetFallbackTexture1() : nullptr;
}
