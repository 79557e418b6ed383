/*
 * Holds one table of optional callbacks and answers for the entries that are empty, so callers of
 * these helpers need no null test of their own.
 */
#include "presentation/flow/break_services.h"

#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"

namespace break_services_local {
FLOW_BREAK_SERVICES services = {};
}  // namespace break_services_local

void Flow_SetBreakServices(const FLOW_BREAK_SERVICES* services) {
  // The table is copied, so the caller need not keep its struct alive; null clears every entry set
  // before.
  break_services_local::services = services ? *services : FLOW_BREAK_SERVICES{};
}
const FLOW_BREAK_SERVICES& Flow_GetBreakServices() { return break_services_local::services; }

int32_t Flow_IsHistoricGame() { return GameMode_GetPlayType() == HISTORIC_PLAY_TYPE ? 1 : 0; }
int32_t Flow_GetHistoricEra() {
  const FLOW_BREAK_SERVICES& s = break_services_local::services;
  return s.GameMode_GetHistoricEraValue ? s.GameMode_GetHistoricEraValue() : 0;
}

// Offline every sync point counts as reached.
int32_t Flow_IsOnlineSyncPointReached(int32_t point) {
  const FLOW_BREAK_SERVICES& s = break_services_local::services;
  // Answering 1 lets a state that waits on this point move on.
  return s.Online_IsSyncPointReached ? s.Online_IsSyncPointReached(point) : 1;
}
// Without a promo panel there is none to wait for.
int32_t Flow_IsPromoPanelIdle() {
  const FLOW_BREAK_SERVICES& s = break_services_local::services;
  return s.Overlay_IsPromoPanelIdle ? s.Overlay_IsPromoPanelIdle() : 1;
}
