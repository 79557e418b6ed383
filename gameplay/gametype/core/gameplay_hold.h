// Whether gameplay is held: the overlay shows a held state (1 or 2) or the
// script layer holds it. Both live above gameplay and come through
// GAMETYPE_HOLD_SERVICES; a null entry holds nothing. Callers skip their
// action while it holds. Main thread only.
#pragma once
#include <cstdint>

struct GAMETYPE_HOLD_SERVICES {
  int32_t (*overlay_state)();
  int32_t (*script_hold)();
};
// The table is copied; null restores the world without holds.
void GameType_SetHoldServices(const GAMETYPE_HOLD_SERVICES* services);
const GAMETYPE_HOLD_SERVICES& GameType_GetHoldServices();

int32_t GameType_IsGameplayHeld();
