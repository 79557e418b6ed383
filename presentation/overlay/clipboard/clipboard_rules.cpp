/*
 * Joins the clipboard and the rules by filling the empty entries of the function tables through
 * which they call each other. Calls from the clipboard land in small adapters that first check
 * that a timeout runs or that a player was given. In the other direction, a called timeout opens
 * the clipboard for the calling team's side, and a side's player choice is turned into a menu for
 * one controller. The tables must be filled before either side calls through them.
 */
#include "presentation/overlay/clipboard/clipboard_rules.h"

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/inbound_plan.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/player_form.h"
#include "league/game_mode/state/league_header.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/play_calls.h"
#include "presentation/overlay/clipboard/quick_menus.h"

namespace CBR {

constexpr int32_t kTimeoutState = 17;
constexpr int32_t kCareerLeagueMode = 3;

// Both tests are needed: the game must be in the timeout state and a team must hold the timeout.
// Outside that, the three adapters below change nothing, and the time left reads 0.
bool TimeoutRuns() {
  return GameType_GetCurrentStateId() == kTimeoutState && Rules_GetGameFlow()->timeout_team != nullptr;
}
void StartTimeout(int32_t kind) {
  if (!TimeoutRuns()) return;
  RULES_GAME_FLOW* f = Rules_GetGameFlow();
  f->timeout_kind = kind;
  // Any kind other than the short one gets the full length.
  f->timeout_length = kind == RULES_TIMEOUT_SHORT_KIND ? RULES_TIMEOUT_SHORT : RULES_TIMEOUT_FULL;
  Rules_GetState()->stoppage_value = f->timeout_length;
}
float TimeLeft() { return TimeoutRuns() ? Rules_GetStoppageValue() : 0.0f; }
void EndTimeout() {
  if (TimeoutRuns()) Rules_ClearStoppageValue();
}
void CallPlay(TEAM_GAME_RECORD* team, uint32_t play, int32_t slot) { Rules_ApplyClipboardCommand(team, play, slot); }
void CallDefensivePlay(TEAM_GAME_RECORD* team, uint32_t play) { Rules_CallDefensivePlay(team, play); }
void ChoosePlayer(GAME_ACTOR* actor) {
  if (actor) Rules_SetChosenPlayer(actor->team, actor);
}

}  // namespace CBR

int32_t Overlay_IsTimeoutMenuGame() {
  if (GameMode_GetLeagueMode() == CBR::kCareerLeagueMode || GameType_TestRuleBit(5, 3)) return 0;
  const OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  // A table without this entry counts as having a controller in use, so only an entry that returns
  // nonzero rules the menu out.
  if (s.Main_IsNoControllerActive && s.Main_IsNoControllerActive()) return 0;
  // A clipboard that cannot open leaves the counts to the rules: otherwise
  // nobody would charge the timeout.
  return Overlay_IsClipboardReady();
}

void Overlay_OpenClipboardForTimeout(TEAM_GAME_RECORD* team) {
  if (!Overlay_IsTimeoutMenuGame()) return;
  // A record that belongs to neither side gives -1, and nothing opens.
  const int32_t side = team == Player_GetTeamGameRecord(0) ? 0 : team == Player_GetTeamGameRecord(1) ? 1 : -1;
  if (side >= 0) Overlay_OpenClipboard(side, Rules_GetGameFlow()->timeout_kind, 0, 0);
}

// Entries that are already set stay as they are, so a caller can put in its own function
// beforehand, and filling twice changes nothing.
void Overlay_FillClipboardRulesCalls(OVERLAY_CLIPBOARD_SERVICES* s) {
  if (!s) return;
  if (!s->Rules_StartTimeout) s->Rules_StartTimeout = &CBR::StartTimeout;
  if (!s->Rules_GetTimeoutTimeLeft) s->Rules_GetTimeoutTimeLeft = &CBR::TimeLeft;
  if (!s->Rules_EndTimeout) s->Rules_EndTimeout = &CBR::EndTimeout;
  if (!s->Rules_CallPlay) s->Rules_CallPlay = &CBR::CallPlay;
  if (!s->Rules_SetInboundPlan) s->Rules_SetInboundPlan = &Rules_SetInboundPlan;
  if (!s->Rules_ResetCalledPlay) s->Rules_ResetCalledPlay = &Rules_ResetCalledPlay;
  if (!s->Rules_CallDefensivePlay) s->Rules_CallDefensivePlay = &CBR::CallDefensivePlay;
  if (!s->Rules_SetChosenPlayer) s->Rules_SetChosenPlayer = &CBR::ChoosePlayer;
  if (!s->Rules_GetPlayerPictureIndex) s->Rules_GetPlayerPictureIndex = &Rules_GetPlayerPictureIndex;
}

// The lowest controller number on the side wins, and a side without a controller gets no menu.
void Overlay_OpenPlayerChoiceForSide(int32_t side) {
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c)
    if (Overlay_GetControllerSide(c) == side) {
      Overlay_OpenQuickMenu(QUICK_MENU_PLAYER_CHOICE, c);
      return;
    }
}

void Overlay_FillRulesClipboardCalls(RULES_CLIPBOARD_SERVICES* r) {
  if (!r) return;
  if (!r->end_focused_play) r->end_focused_play = &Overlay_EndFocusedPlay;
  if (!r->may_side_pick) r->may_side_pick = &Overlay_MaySidePick;
  if (!r->open_player_choice) r->open_player_choice = &Overlay_OpenPlayerChoiceForSide;
}
