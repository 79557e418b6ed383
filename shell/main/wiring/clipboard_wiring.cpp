// The coach's clipboard in the program: its outside entries (users, the
// online input, the match records, the camera's stored codes), the hub's
// start and stop, and the rules' tables that name clipboard calls. The
// rules' timeout maps onto the clipboard by contract: in a game where the
// clipboard takes the timeout (Overlay_IsTimeoutMenuGame), the rules leave
// the counts to it and open it when the timeout is called; the
// clipboard's start of the timeout sets the rules' time for its kind, the
// time left is the rules' stoppage value while the timeout runs, and the
// clipboard's end clears that time so the rules end the timeout themselves.
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/practice/coach_calls.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/league_header.h"
#include "online/input/controller_slots.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/presentation_hub.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/match_records.h"

namespace clipboard_wiring_local {

constexpr int32_t kTimeoutState = 17;
constexpr int32_t kCareerLeagueMode = 3;

bool TimeoutRuns() {
  return GameType_GetCurrentStateId() == kTimeoutState && Rules_GetGameFlow()->timeout_team != nullptr;
}

// Not career, the game type's rule test 3 of word 5 clear, and a
// controller in use.
int32_t IsTimeoutMenuGame() {
  if (GameMode_GetLeagueMode() == kCareerLeagueMode || GameType_TestRuleBit(5, 3)) return 0;
  return Main_IsNoControllerActive() ? 0 : 1;
}

void StartTimeout(int32_t kind) {
  if (!TimeoutRuns()) return;
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  f->timeout_kind = kind;
  f->timeout_length = kind == RULES_TIMEOUT_SHORT_KIND ? RULES_TIMEOUT_SHORT : RULES_TIMEOUT_FULL;
  Rules_GetState()->stoppage_value = f->timeout_length;
}

void (*presentation_timeout_event)(TEAM_GAME_RECORD*, int32_t) = nullptr;

// The timeout called: the presentation hears it, then the clipboard opens
// for the calling side with the kind the rules kept.
void OnTimeoutCalled(TEAM_GAME_RECORD* team, int32_t left) {
  if (presentation_timeout_event) presentation_timeout_event(team, left);
  if (!IsTimeoutMenuGame() || !Overlay_IsClipboardReady()) return;
  const int32_t side = team == Player_GetTeamGameRecord(0) ? 0 : team == Player_GetTeamGameRecord(1) ? 1 : -1;
  if (side >= 0) Overlay_OpenClipboard(side, Rules_GetGameFlow()->timeout_kind, 0, 0);
}

}  // namespace clipboard_wiring_local

void Main_InstallClipboardWiring() {
  namespace L = clipboard_wiring_local;
  using main_wiring::Fill;
  OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  Fill(s.Online_GetInputPressed, [](int32_t c) { return Online_GetInputPressed(c, 0); });
  Fill(s.Online_GetInputReleased, [](int32_t c) { return Online_GetInputReleased(c, 0); });
  Fill(s.Online_IsControllerSlotFree, &Online_IsControllerSlotFree);
  Fill(s.Main_IsNoControllerActive, &Main_IsNoControllerActive);
  Fill(s.Rules_StartTimeout, &L::StartTimeout);
  Fill(s.Rules_GetTimeoutTimeLeft, [] { return L::TimeoutRuns() ? Rules_GetStoppageValue() : 0.0f; });
  Fill(s.Rules_EndTimeout, [] {
    if (L::TimeoutRuns()) Rules_ClearStoppageValue();
  });
  Fill(s.Rules_CallPlay, [](TEAM_GAME_RECORD* team, uint32_t play, int32_t slot) {
    Rules_ApplyClipboardCommand(team, play, slot);
  });

  OVERLAY_HUB_SERVICES& hub = Overlay_GetHubServices();
  Fill(hub.Overlay_StartCoachsClipboard, &Overlay_StartClipboardModule);
  Fill(hub.Overlay_StopCoachsClipboard, &Overlay_StopClipboardModule);

  RULES_FLOW_SERVICES flow = Rules_GetFlowServices();
  Fill(flow.Overlay_IsTimeoutMenuGame, &L::IsTimeoutMenuGame);
  if (flow.Presentation_PostTimeoutEvent != &L::OnTimeoutCalled) {
    L::presentation_timeout_event = flow.Presentation_PostTimeoutEvent;
    flow.Presentation_PostTimeoutEvent = &L::OnTimeoutCalled;
  }
  Rules_SetFlowServices(&flow);

  RULES_POSSESSION_SERVICES possession = *Rules_GetPossessionServices();
  Fill(possession.Overlay_RefreshClipboardPanels, [] {
    Overlay_CloseMenusOnPossessionChange();
    Overlay_RefreshClipboardPanels();
  });
  Rules_SetPossessionServices(&possession);

  RULES_COACH_CALL_SERVICES coach = Rules_GetCoachCallServices();
  Fill(coach.Overlay_RefreshClipboardPanels, &Overlay_RefreshClipboardPanels);
  Rules_SetCoachCallServices(&coach);
}
