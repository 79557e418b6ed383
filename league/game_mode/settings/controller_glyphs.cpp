/*
 * Walks the engine ports and keeps the highest glyph kind found, so a keyboard (1) together with
 * an XInput pad (3) gives 3 in either port order, and unknown kinds never raise the result.
 */
#include "league/game_mode/settings/controller_glyphs.h"

#include "engine/input/controller.h"

int32_t GameMode_GetGlyphKindOfDevice(int32_t device_kind) {
  switch (device_kind) {
    case CONTROLLER_KIND_KEYBOARD_MOUSE: return 1;
    case CONTROLLER_KIND_DINPUT: return 2;
    case CONTROLLER_KIND_XINPUT_GAMEPAD: return 3;
    default: return 0;
  }
}

int32_t GameMode_GetControllerGlyphKind() {
  int32_t kind = 0;
  for (int32_t port = 0; port < CONTROLLER_ENGINE_PORT_COUNT; ++port) {
    if (!Controller_IsPortConnected(port)) continue;
    const int32_t k = GameMode_GetGlyphKindOfDevice(Controller_GetDeviceKind(port));
    if (k > kind) kind = k;
  }
  return kind;
}
