#include "gameplay/rules/flow/pending_hook.h"

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"

namespace pending_hook_local {
// A press skips the wait once the call has been seen for a moment.
constexpr float kForceAfter = 2.5f;
RulesRestartTest test = nullptr;
RulesRestartAction action = nullptr;
RULES_RESTART_RECORD record{};
}  // namespace pending_hook_local

namespace PHL = pending_hook_local;

int32_t Rules_IsPendingHookArmed() { return Rules_GetState()->pending_condition && PHL::test ? 1 : 0; }

int32_t Player_ScheduleRestartCallback(RulesRestartTest test, RulesRestartAction action,
                                       const RULES_RESTART_RECORD* record, float value) {
  if (Rules_IsPendingHookArmed() || !test) return 0;
  const float now = GameTimer_GetRootSeconds();
  PHL::test = test;
  PHL::action = action;
  PHL::record = record ? *record : RULES_RESTART_RECORD{nullptr, nullptr, now, now};
  RULES_STATE* r = Rules_GetState();
  r->pending_condition = 1;
  r->pending_value = value;
  return 1;
}

int32_t Rules_ScheduleRestartIn(RulesRestartTest test, RulesRestartAction action, float delay) {
  const float now = GameTimer_GetRootSeconds();
  const RULES_RESTART_RECORD record{nullptr, nullptr, now, now + delay};
  return Player_ScheduleRestartCallback(test, action, &record, 0.0f);
}

void Rules_RunPendingHook() {
  if (!Rules_IsPendingHookArmed()) return;
  if (PHL::test() && PHL::action) PHL::action();
}

void Rules_ClearPendingHook() {
  RULES_STATE* r = Rules_GetState();
  r->pending_condition = 0;
  r->pending_value = 0.0f;
  PHL::test = nullptr;
  PHL::action = nullptr;
  PHL::record = RULES_RESTART_RECORD{};
}

RulesRestartTest Rules_GetPendingTest() { return Rules_IsPendingHookArmed() ? PHL::test : nullptr; }
RulesRestartAction Rules_GetPendingAction() { return Rules_IsPendingHookArmed() ? PHL::action : nullptr; }
const RULES_RESTART_RECORD* Rules_GetPendingRecord() { return &PHL::record; }
GAME_ACTOR* Rules_GetPendingActor() { return PHL::record.player; }
GAME_ACTOR* Rules_GetPendingSecond() { return PHL::record.second_player; }

int32_t Rules_IsRestartForced() {
  if (GameType_IsGameplayHeld()) return 0;
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  if (!sv->Rules_IsConfirmPressed || !sv->Rules_IsConfirmPressed()) return 0;
  return GameTimer_GetRootSeconds() >= PHL::record.start_time + PHL::kForceAfter ? 1 : 0;
}

int32_t Rules_IsRestartDue() {
  if (!Rules_IsCourtSettled()) return 0;
  return GameTimer_GetRootSeconds() >= PHL::record.due_time || Rules_IsRestartForced() ? 1 : 0;
}
int32_t Rules_IsRestartReady() {
  if (GameType_IsGameplayHeld() || !Rules_IsCourtSettled()) return 0;
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  return s.Presentation_HoldsStart && s.Presentation_HoldsStart() ? 0 : 1;
}
