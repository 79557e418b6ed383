// The coach's clipboard in the program: its outside entries (the online
// input, the match records), its calls into the rules, the hub's start and
// stop, and the rules' tables that name clipboard calls: the timeout-menu
// test, the timeout call that opens the clipboard after the presentation
// heard it, the panels' refresh (a change of possession first closes the
// play and strategy menus).
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/practice/coach_calls.h"
#include "online/input/controller_slots.h"
#include "presentation/overlay/clipboard/clipboard_rules.h"
#include "presentation/overlay/clipboard/clipboard_scene.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/packages/highlight_packages.h"
#include "shell/main/wiring/gameplay_services.h"
#include "ui/menu/menu_process.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "shell/main/wiring/wiring_fill.h"
#include "shell/match/match_records.h"

namespace clipboard_wiring_local {

void (*presentation_timeout_event)(TEAM_GAME_RECORD*, int32_t) = nullptr;

void OnTimeoutCalled(TEAM_GAME_RECORD* team, int32_t left) {
  if (presentation_timeout_event) presentation_timeout_event(team, left);
  Overlay_OpenClipboardForTimeout(team);
}

}  // namespace clipboard_wiring_local

void Main_InstallClipboardWiring() {
  namespace L = clipboard_wiring_local;
  using main_wiring::Fill;
  OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  Fill(s.Online_GetInputPressed, [](int32_t c) { return Online_GetInputPressed(c, 0); });
  Fill(s.Online_GetInputReleased, [](int32_t c) { return Online_GetInputReleased(c, 0); });
  Fill(s.Online_IsControllerSlotFree, &Online_IsLocalController);
  Fill(s.Main_IsNoControllerActive, &Main_IsNoControllerActive);
  // The main process's frame time (Main_GetFrameTime would step the
  // frame's own clock).
  Fill(s.Main_GetFrameTime, [] {
    const MENU_PROCESS* process = VelkoMenu_GetMainProcess();
    return process ? process->frame_seconds : 0.0f;
  });
  Fill(s.Main_GetGamePlayerExtra, &Main_GetGamePlayerExtra);
  Fill(s.Overlay_IsPresentationBlocked, &Overlay_IsPresentationBlocked);
  Fill(s.Overlay_TintPlayerIcon, &Overlay_TintPlayerIcon);
  Overlay_FillClipboardRulesCalls(&s);
  // The main game bug's timeout panel follows the clipboard's choice.
  SCOREBUG_SERVICES bug = Overlay_GetScorebugServices();
  Fill(bug.Overlay_IsClipboardOpen, &Overlay_IsClipboardOpen);
  Fill(bug.Overlay_IsChoosingTimeout, &Overlay_IsChoosingTimeout);
  Fill(bug.Overlay_GetTimeoutChoice, &Overlay_GetTimeoutChoice);
  Overlay_SetScorebugServices(&bug);
  // The score bug the clipboard holds while it is open, and the main game
  // bug's timeout panel it closes.
  Fill(s.Overlay_GetScorebugHold, [] { return static_cast<int32_t>(Overlay_GetScorebugHold()); });
  Fill(s.Overlay_SetScorebugHold, [](int32_t hold) { Overlay_SetScorebugHold(static_cast<uint32_t>(hold)); });
  Fill(s.Overlay_UpdateScorebug, &Overlay_UpdateScorebug);
  Fill(s.Overlay_ShowScorebug, &Overlay_ShowScorebug);
  Fill(s.Overlay_HideScorebugTimeoutPanel, [] {
    if (SCOREBUG_MAIN_GAME* scorebug = Overlay_GetMainGame()) scorebug->HideTimeoutPanel();
  });

  OVERLAY_HUB_SERVICES& hub = Overlay_GetHubServices();
  Fill(hub.Overlay_StartCoachsClipboard, &Overlay_StartClipboardModule);
  Fill(hub.Overlay_StopCoachsClipboard, &Overlay_StopClipboardModule);

  RULES_FLOW_SERVICES flow = Rules_GetFlowServices();
  Fill(flow.Overlay_IsTimeoutMenuGame, &Overlay_IsTimeoutMenuGame);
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

  // A highlight's wipe only fades while a clipboard panel is open.
  PACKAGE_WIPE_SERVICES wipe = Presentation_GetPackageWipeServices();
  Fill(wipe.Overlay_HasClipboardSelection, &Overlay_HasClipboardSelection);
  Presentation_SetPackageWipeServices(&wipe);

  RULES_CLIPBOARD_SERVICES calls = Rules_GetClipboardServices();
  Overlay_FillRulesClipboardCalls(&calls);
  Rules_SetClipboardServices(&calls);

  RULES_COACH_CALL_SERVICES coach = Rules_GetCoachCallServices();
  Fill(coach.Overlay_RefreshClipboardPanels, &Overlay_RefreshClipboardPanels);
  Rules_SetCoachCallServices(&coach);
}
