/*
 * Keeps one capture record and answers portrait requests from it. A start sets the running flag,
 * an end clears it and stores its mode, and the flag decides whether a player gets a texture.
 */
#include "presentation/overlay/portrait_capture.h"

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"

namespace portrait_capture_local {
OVERLAY_PORTRAIT_CAPTURE capture;
}  // namespace portrait_capture_local

void Overlay_StartPortraitCapture(int32_t count) {
  portrait_capture_local::capture.running = 1;
  portrait_capture_local::capture.count = count;
}

void Overlay_EndPortraitCapture(int32_t mode) {
  portrait_capture_local::capture.running = 0;
  portrait_capture_local::capture.last_end_mode = mode;
}

const OVERLAY_PORTRAIT_CAPTURE& Overlay_GetPortraitCapture() { return portrait_capture_local::capture; }

int32_t Overlay_IsPortraitCapturePending() { return portrait_capture_local::capture.running; }

void Overlay_FinishPortraitCapture() {
  // Handing the stored mode back leaves it unchanged; with no capture running this does nothing.
  if (portrait_capture_local::capture.running) Overlay_EndPortraitCapture(portrait_capture_local::capture.last_end_mode);
}

GFX_TEXTURE* Overlay_GetPlayerPortrait(const PLAYERDATA* player, int32_t) {
  // The player is only tested for null, so while a capture runs each one gets the same default
  // texture.
  if (!player || !portrait_capture_local::capture.running) return nullptr;
  constexpr uint32_t kTextureType = 0x5C369069u;
  return static_cast<GFX_TEXTURE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, OVERLAY_DEFAULT_PORTRAIT, kTextureType, 0, nullptr, 0));
}

int32_t Overlay_HasPlayerPortrait(const PLAYERDATA*) { return 0; }

GFX_TEXTURE* Overlay_GetCoachPortrait(const COACHDATA*) { return nullptr; }
