#include "gameplay/gametype/core/gameplay_hold.h"

namespace gameplay_hold_local {
GAMETYPE_HOLD_SERVICES g_services{};
}

void GameType_SetHoldServices(const GAMETYPE_HOLD_SERVICES* services) {
  gameplay_hold_local::g_services = services ? *services : GAMETYPE_HOLD_SERVICES{};
}
const GAMETYPE_HOLD_SERVICES& GameType_GetHoldServices() { return gameplay_hold_local::g_services; }

int32_t GameType_IsGameplayHeld() {
  const GAMETYPE_HOLD_SERVICES& s = gameplay_hold_local::g_services;
  if (s.overlay_state) {
    const int32_t state = s.overlay_state();
    if (state == 1 || state == 2) return 1;
  }
  return s.script_hold && s.script_hold() ? 1 : 0;
}
