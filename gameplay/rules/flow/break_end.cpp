/*
 * Closes a presentation break by calling the flow services in a fixed order, with the event raised
 * last.
 */
#include "gameplay/rules/flow/break_end.h"

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/flow/rules_game_flow.h"

namespace break_end_local {
constexpr int32_t kPeriodOver = 12;
constexpr int32_t kBreakEndEvent = 170;
}  // namespace break_end_local

void Rules_OnState12() {
  if (GameType_GetCurrentStateId() != break_end_local::kPeriodOver) return;
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  if (s.Script_ResetDirectorScript) s.Script_ResetDirectorScript();
  if (s.Overlay_HideAllOverlays) s.Overlay_HideAllOverlays();
  // An empty service slot is skipped and the rest still run; a running drill holds back this step
  // alone.
  if (!GameType_IsDrillRunning() && s.Script_Step) s.Script_Step();
  if (s.Script_RaiseGameEvent) s.Script_RaiseGameEvent(break_end_local::kBreakEndEvent);
}
