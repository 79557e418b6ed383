#include "presentation/overlay/clipboard/coachs_clipboard.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/clipboard_scene.h"
#include "presentation/overlay/clipboard/clipboard_text.h"
#include "presentation/overlay/clipboard/coach_settings_panels.h"
#include "presentation/overlay/clipboard/matchups_inbounding.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/telemetry.h"
#include "ui/menu/ui_system.h"

namespace CCB {

constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kSceneLeagueMode = 4;
constexpr int32_t kRowlessPanel = 0;

struct MODULE {
  CoachsClipboardPanel* slots[CLIPBOARD_PANEL_SLOTS];
  int32_t initialised;
  int32_t panels_ready;
  int32_t panels_assigned;
  int32_t focused;
  PLAYERDATA* focused_player;
  int32_t presentation;
  int32_t saved_hold;
  TEAM_GAME_RECORD* timeout_team;
  int32_t state;
  int32_t choice;
  float state_time;
  float idle[CLIPBOARD_CONTROLLERS];
  float assign_timer;
  int32_t single_side;
  int32_t user_side;
  int32_t current_slot[2];
};
MODULE m;

// The four match-presentation words.
struct WORDS {
  int32_t first;
  int32_t enabled;
  float value;
  int32_t count;
} words;

OVERLAY_CLIPBOARD_SERVICES services;
const OVERLAY_CLIPBOARD_SERVICES& S() { return services; }

template <typename R, typename... A>
R Ask(R (*f)(A...), R fallback, A... a) {
  return f ? f(a...) : fallback;
}
int32_t Yes(int32_t (*f)()) { return f && f() ? 1 : 0; }

// The static panels, one storage each, built in place at every start.
struct PANEL_ROW {
  uint32_t own_hash;
  uint32_t kind_hash;
  int32_t rows;
};
constexpr PANEL_ROW kPanels[CLIPBOARD_PANEL_SLOTS] = {
    {947889006u, 947889006u, kRowlessPanel},  {0x4E21C0D7u, 947889006u, kRowlessPanel},
    {0x1B7E6A52u, 0x1B7E6A52u, 5},            {0x9C03F27Au, 0x1B7E6A52u, 5},
    {0x62F1D90Bu, 0x62F1D90Bu, kRowlessPanel}, {0xD7A4C313u, 0x62F1D90Bu, kRowlessPanel},
    {0x3A95B8E4u, 0x3A95B8E4u, 6},            {0xA6E0147Cu, 0x3A95B8E4u, 6},
    {0x71C2AF38u, 0x71C2AF38u, 6},            {0xE85D0B91u, 0x71C2AF38u, 6},
    {0x2FD4966Au, 0x2FD4966Au, 5},            {0xB3186E25u, 0x2FD4966Au, 5},
    {0x5C0E7B49u, 0x5C0E7B49u, 5},            {0x5C0E7B49u, 0x5C0E7B49u, 5},
};
alignas(CoachsClipboardPanel_HeatCheck) unsigned char heat[2][sizeof(CoachsClipboardPanel_HeatCheck)];
alignas(CoachsClipboardPanel_Matchups) unsigned char matchups[2][sizeof(CoachsClipboardPanel_Matchups)];
alignas(CoachsClipboardPanel_PlayCall) unsigned char play_call[2][sizeof(CoachsClipboardPanel_PlayCall)];
alignas(CoachsClipboardPanel_CoachSettings) unsigned char settings[2][sizeof(CoachsClipboardPanel_CoachSettings)];
alignas(CoachsClipboardPanel_CoachOptions) unsigned char options[2][sizeof(CoachsClipboardPanel_CoachOptions)];
alignas(CoachsClipboardPanel_Substitutions) unsigned char substitutions[2][sizeof(CoachsClipboardPanel_Substitutions)];
alignas(CoachsClipboardPanel_Inbounding) unsigned char inbounding[2][sizeof(CoachsClipboardPanel_Inbounding)];

CoachsClipboardPanel* Build(int32_t slot) {
  const PANEL_ROW& r = kPanels[slot];
  const int32_t side = slot & 1;
  switch (slot >> 1) {
    case 0: return new (heat[side]) CoachsClipboardPanel_HeatCheck(r.own_hash, r.kind_hash);
    case 1: return new (matchups[side]) CoachsClipboardPanel_Matchups(r.own_hash, r.kind_hash, r.rows);
    case 2: return new (play_call[side]) CoachsClipboardPanel_PlayCall(r.own_hash, r.kind_hash);
    case 3: return new (settings[side]) CoachsClipboardPanel_CoachSettings(r.own_hash, r.kind_hash, r.rows);
    case 4: return new (options[side]) CoachsClipboardPanel_CoachOptions(r.own_hash, r.kind_hash, r.rows);
    case 5: return new (substitutions[side]) CoachsClipboardPanel_Substitutions(r.own_hash, r.kind_hash, r.rows);
    default: return new (inbounding[side]) CoachsClipboardPanel_Inbounding(r.own_hash, r.kind_hash);
  }
}

bool ValidController(int32_t c) { return c >= 0 && c < CLIPBOARD_CONTROLLERS; }

void SendScene(uint32_t event) { Overlay_SendClipboardSceneEvent(CLIPBOARD_SCENE, event); }

}  // namespace CCB

// The clipboard scene element on layer 1, shown for as long as it lives.
void Overlay_EnsureClipboardElement() {
  OVERLAY_MANAGER* manager = Overlay_GetManager();
  if (Overlay_FindElement(manager, CLIPBOARD_SCENE, nullptr)) return;
  OVERLAY_ELEMENT* e = Overlay_Show(manager, CLIPBOARD_SCENE, 1);
  if (!e) return;
  e->flags &= ~0x7u;
  e->display_time_left = FLT_MAX;
}

namespace CCB {

int32_t FullLeft(const TEAM_GAME_RECORD* team) {
  return team && team->court_side ? team->court_side->timeouts[0] : 0;
}
int32_t ShortLeft(const TEAM_GAME_RECORD* team) {
  return team && team->court_side ? team->court_side->timeouts[1] : 0;
}
int32_t SideOfTeam(const TEAM_GAME_RECORD* team) {
  if (!team) return CLIPBOARD_SIDE_NONE;
  if (team == Player_GetTeamGameRecord(0)) return 0;
  if (team == Player_GetTeamGameRecord(1)) return 1;
  return CLIPBOARD_SIDE_NONE;
}

void SetState(int32_t state) {
  m.state = state;
  m.state_time = 0.0f;
}

// The main-game bug's timeout panel closes once the rules' timeout runs.
void StartRulesTimeoutAndShow(int32_t kind) {
  if (S().Rules_StartTimeout) S().Rules_StartTimeout(kind);
  Overlay_ShowClipboardScene();
  if (S().Overlay_HideScorebugTimeoutPanel) S().Overlay_HideScorebugTimeoutPanel();
}

CoachsClipboardPanel* OwnedPanel(int32_t c) {
  int32_t slot = 0;
  return Overlay_FindPanelOfController(&slot, c) ? m.slots[slot] : nullptr;
}

// Runs the owned panel's operation and clears the idle timer.
void OnOwned(int32_t c, int32_t (CoachsClipboardPanel::*op)(int32_t)) {
  if (CoachsClipboardPanel* p = OwnedPanel(c)) (p->*op)(c);
  Overlay_ClearClipboardIdle(c);
}

bool TeamHasBall(int32_t c) {
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(Overlay_GetControllerSide(c));
  return team && team == Rules_GetState()->offence;
}

// The direction inputs of state 0: the open menu closes (dismissed), or a
// menu of the kind opens when the side has none.
void LiveDirection(int32_t c, int32_t kind) {
  if (Overlay_IsQuickMenuOpen(c)) {
    Overlay_CloseQuickMenu(c, 1);
  } else if (Overlay_MayOpenQuickMenu(c)) {
    Overlay_OpenQuickMenu(kind, c);
  }
  Overlay_ClearClipboardIdle(c);
}

// A menu entry in state 0; `always` clears the idle timer whether or not
// the entry was handled.
void LiveEntry(int32_t c, int32_t entry, bool always) {
  if (!Overlay_IsQuickMenuOpen(c)) return;
  const int32_t handled = Overlay_SelectQuickMenuEntry(c, entry);
  if (always || handled) Overlay_ClearClipboardIdle(c);
}

bool Valid(int32_t c) { return ValidController(c) && m.initialised; }

}  // namespace CCB

using CCB::m;

OVERLAY_CLIPBOARD_SERVICES& Overlay_GetClipboardServices() { return CCB::services; }

// ---- lifecycle
void Overlay_StartCoachsClipboard() {
  std::memset(static_cast<void*>(&m), 0, sizeof(m));
  const int32_t play_type = GameMode_GetPlayType();
  if (GameMode_GetLeagueMode() == 0 && (play_type == 4 || play_type == 6)) return;
  for (int32_t slot = 0; slot < CLIPBOARD_PANEL_SLOTS; ++slot) {
    m.slots[slot] = CCB::Build(slot);
    m.slots[slot]->Init();
  }
  Overlay_StartQuickMenus();
  if (GameMode_GetLeagueMode() != CCB::kSceneLeagueMode) Overlay_EnsureClipboardElement();
  Overlay_StartSubstitutionBoard();
  Overlay_StartPlayerPicker();
  Overlay_AddClipboardSceneHandlers();
  m.initialised = 1;
}

void Overlay_StopCoachsClipboard() {
  Overlay_RemoveClipboardSceneHandlers();
  if (m.initialised) {
    Overlay_StopSubstitutionBoard();
    Overlay_StopQuickMenus();
    Overlay_StopPlayerPicker();
    for (CoachsClipboardPanel*& p : m.slots) {
      if (!p) continue;
      p->Shutdown();
      p->~CoachsClipboardPanel();
      p = nullptr;
    }
  }
  std::memset(static_cast<void*>(&m), 0, sizeof(m));
}

void Overlay_StartClipboardModule() {
  if (CCB::Yes(CCB::S().Replay_IsCaptureViewed)) return;
  Overlay_StartCoachsClipboard();
  Overlay_LinkClipboardTextHandler();
}
void Overlay_StopClipboardModule() {
  Overlay_UnlinkClipboardTextHandler();
  Overlay_StopCoachsClipboard();
}

void Overlay_ResetCoachsClipboard() {
  CCB::words = {};
  if (!CCB::Yes(CCB::S().Overlay_IsPresentationBlocked)) {
    CCB::words.enabled = 1;
    CCB::words.count = 3;
    CCB::words.value = 0.0f;
  }
}
void Overlay_EndCoachsClipboard() { CCB::words = {}; }

// ---- opening and closing
void Overlay_OpenClipboard(int32_t side, int32_t kind, int32_t defer, int32_t presentation) {
  Overlay_ReleaseClipboardControllers();
  if (side < 0 || side > 1 || !m.initialised) return;
  if (CCB::S().GameMode_GetMenuHoldWord && CCB::S().GameMode_GetMenuHoldWord() != 0) return;
  m.presentation = presentation;
  m.timeout_team = Player_GetTeamGameRecord(side);
  if (kind != CLIPBOARD_TIMEOUT_SHORT && kind != CLIPBOARD_TIMEOUT_FULL) {
    CCB::SetState(CLIPBOARD_CHOOSING);
    Overlay_ChooseDefaultTimeout();
    return;
  }
  CCB::SetState(CLIPBOARD_OPEN);
  m.choice = kind;
  if (!presentation && m.timeout_team && m.timeout_team->court_side) {
    int32_t& full = m.timeout_team->court_side->timeouts[0];
    int32_t& short_left = m.timeout_team->court_side->timeouts[1];
    if (full > 0 && kind == CLIPBOARD_TIMEOUT_FULL) full = full - 1 < 0 ? 0 : full - 1;
    else if (short_left > 0 && kind == CLIPBOARD_TIMEOUT_SHORT) short_left = short_left - 1 < 0 ? 0 : short_left - 1;
  }
  for (int32_t side = 0; side < 2; ++side)
    Overlay_SnapshotCoachSettings(static_cast<CoachsClipboardPanel_CoachSettings*>(m.slots[6 + side]), side);
  if (!defer && !presentation) {
    if (Overlay_HasGameTypeRule6Bit3()) {
      CCB::SetState(CLIPBOARD_OPENING);
      return;
    }
    CCB::StartRulesTimeoutAndShow(kind);
  }
  if (defer && !presentation) CCB::SetState(CLIPBOARD_OPENING);
  if (presentation) {
    if (CCB::S().Overlay_ShowScorebug) CCB::S().Overlay_ShowScorebug();
    CCB::SetState(CLIPBOARD_OPENING);
  }
}

void Overlay_ChooseDefaultTimeout() {
  if (CCB::FullLeft(m.timeout_team) >= 1) {
    m.choice = CLIPBOARD_TIMEOUT_FULL;
  } else if (CCB::ShortLeft(m.timeout_team) < 1) {
    m.choice = CLIPBOARD_TIMEOUT_NONE;
    Overlay_CloseClipboard();
  } else {
    m.choice = CLIPBOARD_TIMEOUT_SHORT;
  }
}

void Overlay_ToggleTimeoutChoice(int32_t c) {
  if (m.state != CLIPBOARD_CHOOSING || !m.timeout_team) return;
  if (Overlay_GetControllerSide(c) != CCB::SideOfTeam(m.timeout_team)) return;
  if (m.choice == CLIPBOARD_TIMEOUT_FULL && CCB::ShortLeft(m.timeout_team) > 0) m.choice = CLIPBOARD_TIMEOUT_SHORT;
  else if (m.choice == CLIPBOARD_TIMEOUT_SHORT && CCB::FullLeft(m.timeout_team) > 0) m.choice = CLIPBOARD_TIMEOUT_FULL;
}

void Overlay_ShowClipboardScene() {
  Overlay_EnsureClipboardElement();
  if (CCB::S().Overlay_GetScorebugHold) m.saved_hold = CCB::S().Overlay_GetScorebugHold();
  if (CCB::S().Overlay_SetScorebugHold) CCB::S().Overlay_SetScorebugHold(1);
  if (CCB::S().Overlay_UpdateScorebug) CCB::S().Overlay_UpdateScorebug(0.0f);
}

void Overlay_CloseClipboard() {
  if (CCB::S().Rules_EndTimeout) CCB::S().Rules_EndTimeout();
  const CoachsClipboardPanel_Inbounding* plan = Overlay_GetSideInboundingPanel(CCB::SideOfTeam(m.timeout_team));
  if (m.initialised && plan && !Overlay_IsInboundPlanIncomplete() && CCB::S().Rules_SetInboundPlan)
    CCB::S().Rules_SetInboundPlan(plan->picks[1] + 1, plan->picks[0] + 1, plan->picks[2]);
  for (int32_t slot = 12; slot <= 13; ++slot)
    Overlay_ResetInboundPicks(static_cast<CoachsClipboardPanel_Inbounding*>(m.slots[slot]));
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c)
    for (int32_t slot = 10; slot <= 11; ++slot)
      if (m.slots[slot] && m.slots[slot]->IsEngaged() && m.slots[slot]->IsOwnedBy(c)) {
        Overlay_ApplyControllerSubstitutions(c);
        break;
      }
  if (Overlay_IsTelemetryRecording() && m.panels_assigned == 1) {
    uint8_t* record = Overlay_GetTelemetryRecord(TELEMETRY_PLAY_CALL);
    if (record) {
      record[3] = static_cast<uint8_t>(record[3] + 1);
      record[7] = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(record[7]) +
                                                            std::floor(m.state_time) + 0.5f));
    }
  }
  Overlay_ReleaseClipboardControllers();
  CCB::SendScene(CLIPBOARD_EVENT_HIDE);
  if (CCB::S().Overlay_SetScorebugHold) CCB::S().Overlay_SetScorebugHold(m.saved_hold);
  m.panels_assigned = 0;
  CCB::SetState(CLIPBOARD_LIVE);
}

void Overlay_UpdateClipboard(float dt) {
  if (!m.initialised) return;
  if (GameMode_GetLeagueMode() != CCB::kSceneLeagueMode) Overlay_EnsureClipboardElement();
  Overlay_UpdateQuickMenus(dt);
  for (CoachsClipboardPanel* p : m.slots)
    if (p) p->Update(dt);
  if (!m.panels_ready) {
    int32_t ready = 1;
    for (const CoachsClipboardPanel* p : m.slots)
      if (p && !p->ready) ready = 0;
    m.panels_ready = ready;
  }
  Overlay_UpdateBlink(dt);
  switch (m.state) {
    case CLIPBOARD_LIVE: {
      const float limit = Overlay_GetQuickMenuIdleLimit();
      for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c) {
        if (!Overlay_IsQuickMenuOpen(c)) continue;
        m.idle[c] += dt;
        if (m.idle[c] >= limit) Overlay_CloseQuickMenu(c, 1);
      }
      break;
    }
    case CLIPBOARD_CHOOSING:
      if (m.state_time > CLIPBOARD_AUTO_CHOICE_SECONDS) {
        const int32_t full = CCB::FullLeft(m.timeout_team);
        const int32_t short_left = CCB::ShortLeft(m.timeout_team);
        const int32_t side = CCB::SideOfTeam(m.timeout_team);
        if (full > short_left ? full > 0 : short_left > 0)
          Overlay_OpenClipboard(side, full > short_left ? CLIPBOARD_TIMEOUT_FULL : CLIPBOARD_TIMEOUT_SHORT, 0, 0);
        else
          Overlay_CloseClipboard();
      }
      break;
    case CLIPBOARD_OPEN:
      if (CCB::Ask(CCB::S().Rules_GetTimeoutTimeLeft, 0.0f) <= 0.0f) {
        Overlay_CloseClipboard();
      } else if (!m.panels_assigned) {
        m.assign_timer += dt;
        if (m.assign_timer >= CLIPBOARD_ASSIGN_SECONDS) {
          Overlay_AssignClipboardPanels();
          m.panels_assigned = 1;
        }
      }
      break;
    case CLIPBOARD_OPENING:
      if (m.state_time >= CLIPBOARD_OPENING_SECONDS) {
        if (!m.presentation && CCB::S().Rules_StartTimeout) CCB::S().Rules_StartTimeout(m.choice);
        Overlay_ShowClipboardScene();
        if (CCB::S().Overlay_HideScorebugTimeoutPanel) CCB::S().Overlay_HideScorebugTimeoutPanel();
        CCB::SetState(CLIPBOARD_OPEN);
        return;
      }
      break;
    default: break;
  }
  m.state_time += dt;
}

void Overlay_WaitForClipboardPanels() {
  if (!m.initialised || GameMode_GetLeagueMode() == CCB::kCareerLeagueMode) return;
  const float dt = CCB::S().Main_GetFrameTime ? CCB::S().Main_GetFrameTime() : 0.0f;
  // Every panel is ready after its first update, so one round is enough;
  // the bound keeps a table without panels from waiting.
  for (int32_t round = 0; round < 2 && !m.panels_ready; ++round) {
    for (CoachsClipboardPanel* p : m.slots)
      if (p) p->Update(dt);
    if (CCB::S().Main_RunUiFrame) CCB::S().Main_RunUiFrame(dt);
    int32_t ready = 1;
    for (const CoachsClipboardPanel* p : m.slots)
      if (p && !p->ready) ready = 0;
    m.panels_ready = ready;
  }
}

void Overlay_AssignClipboardPanels() {
  int32_t home = -1, away = -1, home_users = 0, away_users = 0;
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c) {
    const int32_t side = Overlay_GetControllerSide(c);
    if (side == 0) home = c, ++home_users;
    if (side == 1) away = c, ++away_users;
  }
  const int32_t chosen[2] = {home, away};
  for (int32_t side = 0; side < 2; ++side) {
    if (chosen[side] < 0 || !m.slots[10 + side]) continue;
    m.slots[10 + side]->Engage(chosen[side]);
    m.current_slot[side] = 10 + side;
    Overlay_SetBoardViewMode(1, side);
  }
  if (home_users && away_users) {
    m.single_side = 0;
    m.user_side = CLIPBOARD_SIDE_NONE;
  } else {
    m.single_side = 1;
    m.user_side = home_users ? 0 : 1;
  }
  CCB::SendScene(CLIPBOARD_EVENT_SHOW);
  CCB::SendScene(CLIPBOARD_EVENT_REFRESH);
}

// ---- paging
int32_t Overlay_StepPanelRing(int32_t slot, int32_t n) {
  const int32_t step = n < 0 ? -2 : 2;
  for (int32_t i = 0; i < (n < 0 ? -n : n); ++i) {
    do {
      slot = ((slot + step) % CLIPBOARD_PANEL_SLOTS + CLIPBOARD_PANEL_SLOTS) % CLIPBOARD_PANEL_SLOTS;
    } while (slot == 4 || slot == 5);
  }
  return slot;
}
int32_t Overlay_PanelRingBack(int32_t slot, int32_t n) { return Overlay_StepPanelRing(slot, -n); }
int32_t Overlay_PanelRingForward(int32_t slot, int32_t n) { return Overlay_StepPanelRing(slot, n); }

namespace CCB {
void Page(int32_t slot, int32_t c, int32_t n) {
  if (slot < 0 || slot >= CLIPBOARD_PANEL_SLOTS || !ValidController(c)) return;
  const int32_t next = Overlay_StepPanelRing(slot, n);
  if (m.slots[slot]) m.slots[slot]->Release(c);
  if (m.slots[next]) m.slots[next]->Engage(c);
  const int32_t side = Overlay_GetControllerSide(c);
  if (side < 2) m.current_slot[side] = next;
  SendScene(CLIPBOARD_EVENT_REFRESH);
}
}  // namespace CCB
void Overlay_PreviousClipboardPanel(int32_t slot, int32_t c) { CCB::Page(slot, c, -1); }
void Overlay_NextClipboardPanel(int32_t slot, int32_t c) { CCB::Page(slot, c, 1); }

void Overlay_ClipboardBack(int32_t c) {
  if (CoachsClipboardPanel* p = CCB::OwnedPanel(c)) {
    p->Back(c);
    if ((m.state == CLIPBOARD_CHOOSING || m.state == CLIPBOARD_OPEN) && !Overlay_IsClipboardBusy())
      Overlay_CloseClipboard();
    Overlay_ClearClipboardIdle(c);
  } else {
    const int32_t side = Overlay_GetControllerSide(c);
    CoachsClipboardPanel* subs = m.slots[10 + (side != 0 ? 1 : 0)];
    const int32_t other = side == 0 ? 1 : 0;
    if (Overlay_IsSideEngaged(side)) {
      if (subs && subs->IsEngaged()) Overlay_JoinSubstitutionBoard(c);
    } else if (Overlay_IsSideEngaged(other)) {
      if (subs) subs->Engage(c);
    } else {
      Overlay_CloseClipboard();
    }
  }
  CCB::SendScene(CLIPBOARD_EVENT_REFRESH);
}

// ---- input entry points
#define CCB_GUARD(c) \
  if (!CCB::Valid(c)) return

void Overlay_OnClipboardInput400(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE) CCB::LiveDirection(c, QUICK_MENU_CAMERA);
  else if (m.state == CLIPBOARD_CHOOSING) Overlay_ToggleTimeoutChoice(c);
  else if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::RowBack);
}
void Overlay_OnClipboardInput800(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE) CCB::LiveDirection(c, QUICK_MENU_SUBSTITUTION);
  else if (m.state == CLIPBOARD_CHOOSING) Overlay_ToggleTimeoutChoice(c);
  else if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::RowForward);
}
void Overlay_OnClipboardInput2000(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE)
    CCB::LiveDirection(c, CCB::TeamHasBall(c) ? QUICK_MENU_OFFENSIVE_STRATEGY : QUICK_MENU_DEFENSIVE_STRATEGY);
  else if (m.state == CLIPBOARD_CHOOSING) Overlay_ToggleTimeoutChoice(c);
  else if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::ColumnBack);
}
void Overlay_OnClipboardInput1000(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE)
    CCB::LiveDirection(c, CCB::TeamHasBall(c) ? QUICK_MENU_PLAYS : QUICK_MENU_DEFENSIVE_SETS);
  else if (m.state == CLIPBOARD_CHOOSING) Overlay_ToggleTimeoutChoice(c);
  else if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::ColumnForward);
}
void Overlay_OnClipboardInput40000(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_CHOOSING) Overlay_ToggleTimeoutChoice(c);
  else if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::RowBackAlt);
}
void Overlay_OnClipboardInput80000(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_CHOOSING) Overlay_ToggleTimeoutChoice(c);
  else if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::RowForwardAlt);
}
void Overlay_OnClipboardInput10000(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::ColumnBackAlt);
}
void Overlay_OnClipboardInput20000(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::ColumnForwardAlt);
}
void Overlay_OnClipboardInput400000(int32_t c) {
  CCB_GUARD(c);
  CCB::OnOwned(c, &CoachsClipboardPanel::Input400000);
}
void Overlay_OnClipboardInput800000(int32_t c) {
  CCB_GUARD(c);
  CCB::OnOwned(c, &CoachsClipboardPanel::Input800000);
}
void Overlay_OnClipboardInput100000(int32_t c) {
  CCB_GUARD(c);
  CCB::OnOwned(c, &CoachsClipboardPanel::Input100000);
}
void Overlay_OnClipboardInput200000(int32_t c) {
  CCB_GUARD(c);
  CCB::OnOwned(c, &CoachsClipboardPanel::Input200000);
}
void Overlay_OnClipboardInput4(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE) {
    CCB::LiveEntry(c, 0, true);
  } else if (m.state == CLIPBOARD_CHOOSING) {
    const int32_t side = CCB::SideOfTeam(m.timeout_team);
    if (side == CLIPBOARD_SIDE_NONE || Overlay_GetControllerSide(c) != side) return;
    if (m.choice == CLIPBOARD_TIMEOUT_NONE) Overlay_CloseClipboard();
    else Overlay_OpenClipboard(side, m.choice, 0, 0);
  } else if (m.state == CLIPBOARD_OPEN) {
    CCB::OnOwned(c, &CoachsClipboardPanel::Accept);
  }
}
void Overlay_OnClipboardInput8(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE) CCB::LiveEntry(c, 1, false);
  else if (m.state == CLIPBOARD_OPEN) Overlay_ClipboardBack(c);
}
void Overlay_OnClipboardInput20(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE) CCB::LiveEntry(c, 2, false);
}
void Overlay_OnClipboardInput10(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE) CCB::LiveEntry(c, 3, false);
}
void Overlay_OnClipboardInput40(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE) CCB::LiveEntry(c, 4, false);
  else if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::OptionBack);
}
void Overlay_OnClipboardInput80(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_LIVE) CCB::LiveEntry(c, 5, false);
  else if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::OptionForward);
}
namespace CCB {
void PageInput(int32_t c, int32_t entry, int32_t (CoachsClipboardPanel::*op)(int32_t), int32_t direction) {
  if (m.state == CLIPBOARD_LIVE) {
    LiveEntry(c, entry, false);
  } else if (m.state == CLIPBOARD_CHOOSING || m.state == CLIPBOARD_OPENING) {
    OnOwned(c, op);
  } else if (m.state == CLIPBOARD_OPEN) {
    int32_t slot = 0;
    if (Overlay_FindPanelOfController(&slot, c)) {
      (m.slots[slot]->*op)(c);
      if (!Overlay_HasGameTypeRule6Bit3()) Page(slot, c, direction);
    }
    Overlay_ClearClipboardIdle(c);
  }
}
}  // namespace CCB
void Overlay_OnClipboardInput100(int32_t c) {
  CCB_GUARD(c);
  CCB::PageInput(c, 6, &CoachsClipboardPanel::PagePrevious, -1);
}
void Overlay_OnClipboardInput200(int32_t c) {
  CCB_GUARD(c);
  CCB::PageInput(c, 7, &CoachsClipboardPanel::PageNext, 1);
}
void Overlay_OnClipboardRelease2000(int32_t c) {
  CCB_GUARD(c);
  CCB::OnOwned(c, &CoachsClipboardPanel::ColumnBackReleased);
}
void Overlay_OnClipboardRelease1000(int32_t c) {
  CCB_GUARD(c);
  CCB::OnOwned(c, &CoachsClipboardPanel::ColumnForwardReleased);
}
void Overlay_OnClipboardRelease10000(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::ColumnBackAltReleased);
}
void Overlay_OnClipboardRelease20000(int32_t c) {
  CCB_GUARD(c);
  if (m.state == CLIPBOARD_OPEN) CCB::OnOwned(c, &CoachsClipboardPanel::ColumnForwardAltReleased);
}
#undef CCB_GUARD

namespace CCB {
struct INPUT_ROW {
  uint32_t bit;
  void (*entry)(int32_t controller);
};
constexpr INPUT_ROW kAlways[] = {
    {0x400u, &Overlay_OnClipboardInput400},
    {0x800u, &Overlay_OnClipboardInput800},
    {0x2000u, &Overlay_OnClipboardInput2000},
    {0x1000u, &Overlay_OnClipboardInput1000},
};
constexpr INPUT_ROW kEngagedPressed[] = {
    {0x40000u, &Overlay_OnClipboardInput40000},   {0x80000u, &Overlay_OnClipboardInput80000},
    {0x10000u, &Overlay_OnClipboardInput10000},   {0x20000u, &Overlay_OnClipboardInput20000},
    {0x400000u, &Overlay_OnClipboardInput400000}, {0x800000u, &Overlay_OnClipboardInput800000},
    {0x100000u, &Overlay_OnClipboardInput100000}, {0x200000u, &Overlay_OnClipboardInput200000},
    {0x4u, &Overlay_OnClipboardInput4},           {0x20u, &Overlay_OnClipboardInput20},
    {0x8u, &Overlay_OnClipboardInput8},           {0x10u, &Overlay_OnClipboardInput10},
    {0x100u, &Overlay_OnClipboardInput100},       {0x200u, &Overlay_OnClipboardInput200},
    {0x40u, &Overlay_OnClipboardInput40},         {0x80u, &Overlay_OnClipboardInput80},
};
constexpr INPUT_ROW kEngagedReleased[] = {
    {0x2000u, &Overlay_OnClipboardRelease2000},
    {0x1000u, &Overlay_OnClipboardRelease1000},
    {0x10000u, &Overlay_OnClipboardRelease10000},
    {0x20000u, &Overlay_OnClipboardRelease20000},
};
void Route(int32_t c, uint32_t word, const INPUT_ROW* rows, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if ((word & rows[i].bit) && Overlay_CanUseClipboard(c)) rows[i].entry(c);
}
}  // namespace CCB

void Overlay_ClipboardInputFrame(float dt) {
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c) {
    const uint32_t pressed = CCB::Ask(CCB::S().Online_GetInputPressed, 0u, c);
    const uint32_t released = CCB::Ask(CCB::S().Online_GetInputReleased, 0u, c);
    CCB::Route(c, pressed, CCB::kAlways, std::size(CCB::kAlways));
    if (!Overlay_IsSideEngaged(Overlay_GetControllerSide(c)) && m.state != CLIPBOARD_CHOOSING &&
        m.state != CLIPBOARD_OPEN)
      continue;
    CCB::Route(c, pressed, CCB::kEngagedPressed, std::size(CCB::kEngagedPressed));
    CCB::Route(c, released, CCB::kEngagedReleased, std::size(CCB::kEngagedReleased));
  }
  Overlay_UpdateClipboard(dt);
}

// ---- release operations
void Overlay_ReleaseClipboardControllers() {
  if (m.state == CLIPBOARD_LIVE) {
    Overlay_CloseSideMenus(0, 0);
    Overlay_CloseSideMenus(1, 0);
    return;
  }
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c)
    for (CoachsClipboardPanel* p : m.slots)
      if (p && p->IsEngaged() && p->IsOwnedBy(c)) p->Release(c);
}

void Overlay_ReleaseClipboardSide(int32_t side) {
  if (m.state == CLIPBOARD_LIVE) {
    Overlay_CloseSideMenus(side, 0);
    return;
  }
  for (CoachsClipboardPanel* p : m.slots)
    if (p && p->IsEngaged() && p->owner >= 0 && Overlay_GetControllerSide(p->owner) == side) p->Release(p->owner);
}

void Overlay_ClearClipboardSelections() { Overlay_ReleaseClipboardControllers(); }
void Overlay_ClearClipboardSideSelections(int32_t side) {
  if (side >= 0 && side <= 1) Overlay_ReleaseClipboardSide(side);
}
void Overlay_RefreshClipboardPanels() {
  if (m.initialised) CCB::SendScene(CLIPBOARD_EVENT_REFRESH);
}

// ---- the gate
int32_t Overlay_CanUseClipboard(int32_t c) {
  const OVERLAY_CLIPBOARD_SERVICES& s = CCB::S();
  if (!CCB::ValidController(c)) return 0;
  // 1
  if (!m.initialised || CCB::Yes(s.Arena_IsAttractDemoRunning) || CCB::Yes(s.Main_IsNoControllerActive)) return 0;
  // 2
  const int32_t play_type = GameMode_GetPlayType();
  const int32_t kind = s.GameType_GetKind ? s.GameType_GetKind() : -1;
  if (play_type == 6 && kind >= 0 && (kind == 2 || kind == 7)) return 0;
  // 3
  if (s.Overlay_IsJoinPromptUp && s.Overlay_IsJoinPromptUp(c)) return 0;
  // 4
  const int32_t side = Overlay_GetControllerSide(c);
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(side);
  for (int32_t slot = 0; team && slot <= 5; ++slot) {
    const GAME_ACTOR* a = Player_FindBySlot(team, slot);
    if (a && a->controller && (a->controller->buttons & 0x40u)) return 0;
  }
  // 5
  if (play_type == 3 && GameMode_GetPlayTypeOption() == 1) return 0;
  if (CCB::Yes(s.CourtEval_IsDrillOptionOn) && !CourtEval_IsDrillFlagSet(0x100u)) return 0;
  // 6
  if (GameType_GetRuleWord(4) < 2 || (GameType_GetRuleWord(2) & (1u << 10)) || GameMode_IsLocalVariant2() ||
      Player_IsPlayType4Variant1())
    return 0;
  // 7
  const int32_t k = GameType_GetCurrentStateId();
  if (k == 12) return Overlay_IsClipboardFlowStateActive(18);
  // 8
  if (CCB::Yes(s.Rules_IsInboundPassFlagSet)) return 0;
  if (const GAME_ACTOR* own = Overlay_FindControllerActor(c))
    if (s.Anim_IsActorBusy && s.Anim_IsActorBusy(own, 0)) return 0;
  if (play_type == 3 && CCB::Yes(s.MultiAnim_IsInProgress)) return 0;
  if (CCB::Yes(s.Replay_IsReelPlaying)) return 0;
  // 9
  if (CCB::Yes(s.Camera_IsDirectorActionRunning) && m.state != CLIPBOARD_CHOOSING && m.state != CLIPBOARD_OPEN &&
      !Overlay_IsPickerActive() && k != 8 && k != 10)
    return 0;
  if (CCB::Yes(s.Overlay_IsSubstitutionPanelUp)) return 0;
  if (GameMode_GetLeagueMode() == CCB::kCareerLeagueMode && CCB::Yes(s.Overlay_IsSuperSimPromptShown) &&
      CCB::Yes(s.Overlay_GetSuperSimRequest))
    return 0;
  // 10
  const int32_t e = k == 8 || k == 14 || k == 17 || k == 18 ? 1 : k == 16 ? Overlay_IsPickerActive() : 0;
  if (!team) return 0;
  if (team != Rules_GetState()->offence) return e == 1 || k == 10 ? 1 : 0;
  return k == 14 || (k == 10 && Rules_GetBallState() == 1) || e == 1 ? 1 : 0;
}

// ---- queries
int32_t Overlay_IsClipboardReady() { return m.initialised && m.panels_ready ? 1 : 0; }
int32_t Overlay_IsClipboardAllowedHere() {
  if (GameMode_GetLeagueMode() == CCB::kCareerLeagueMode || Overlay_HasGameTypeRule6Bit3() ||
      CCB::Yes(CCB::S().Main_IsNoControllerActive))
    return 0;
  return 1;
}
int32_t Overlay_IsChoosingTimeout() { return m.state == CLIPBOARD_CHOOSING ? 1 : 0; }
int32_t Overlay_IsClipboardOpen() { return m.state == CLIPBOARD_CHOOSING || m.state == CLIPBOARD_OPEN ? 1 : 0; }
int32_t Overlay_IsClipboardShown() { return Overlay_IsClipboardOpen(); }
int32_t Overlay_HasClipboardSelection() {
  for (const CoachsClipboardPanel* p : m.slots)
    if (p && p->IsEngaged()) return 1;
  return 0;
}
int32_t Overlay_GetClipboardState() { return m.state; }
int32_t Overlay_GetTimeoutChoice() { return m.choice; }
TEAM_GAME_RECORD* Overlay_GetTimeoutTeam() { return m.timeout_team; }
int32_t Overlay_IsClipboardBusy() { return Overlay_HasClipboardSelection() || Overlay_IsAnyQuickMenuOpen() ? 1 : 0; }

int32_t Overlay_IsSideEngaged(int32_t side) {
  if (m.state == CLIPBOARD_LIVE) {
    for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c)
      if (Overlay_IsQuickMenuOpen(c) && Overlay_GetControllerSide(c) == side) return 1;
  }
  for (const CoachsClipboardPanel* p : m.slots)
    if (p && p->IsEngaged() && p->owner >= 0 && Overlay_GetControllerSide(p->owner) == side) return 1;
  return 0;
}
int32_t Overlay_IsPanelSlotEngaged(int32_t slot) {
  if (slot < 0 || slot >= CLIPBOARD_PANEL_SLOTS || !m.slots[slot]) return 0;
  return m.slots[slot]->IsEngaged();
}
int32_t Overlay_DoesControllerOwnPanel(int32_t side, int32_t c) {
  if (Overlay_GetControllerSide(c) != side) return 0;
  int32_t slot = 0;
  return Overlay_FindPanelOfController(&slot, c);
}
int32_t Overlay_FindPanelOfController(int32_t* slot, int32_t c) {
  if (!CCB::ValidController(c)) return 0;
  for (int32_t i = CLIPBOARD_PANEL_SLOTS - 1; i >= 0; --i) {
    const CoachsClipboardPanel* p = m.slots[i];
    if (p && p->IsEngaged() && p->IsOwnedBy(c)) {
      if (slot) *slot = i;
      return 1;
    }
  }
  return 0;
}
int32_t Overlay_FindPanelOfSide(int32_t side, int32_t* slot) {
  for (int32_t i = 0; i < CLIPBOARD_PANEL_SLOTS; ++i) {
    const CoachsClipboardPanel* p = m.slots[i];
    if (p && p->IsEngaged() && p->owner >= 0 && Overlay_GetControllerSide(p->owner) == side) {
      if (slot) *slot = i;
      return 1;
    }
  }
  return 0;
}
int32_t Overlay_GetCurrentPanelSlot(int32_t* slot, int32_t side) {
  if (side < 0 || side > 1 || (m.state != CLIPBOARD_CHOOSING && m.state != CLIPBOARD_OPEN)) return 0;
  if (slot) *slot = m.current_slot[side];
  return 1;
}
int32_t Overlay_GetClipboardUserSide() { return m.single_side ? m.user_side : CLIPBOARD_SIDE_NONE; }
int32_t Overlay_IsSingleSideClipboard() { return m.single_side; }
CoachsClipboardPanel* Overlay_GetClipboardPanel(int32_t slot) {
  return slot >= 0 && slot < CLIPBOARD_PANEL_SLOTS ? m.slots[slot] : nullptr;
}
float Overlay_GetClipboardStateTime() { return m.state_time; }
float Overlay_GetClipboardIdleTimer(int32_t c) { return CCB::ValidController(c) ? m.idle[c] : 0.0f; }
int32_t Overlay_HasGameTypeRule6Bit3() { return GameType_TestRuleBit(6, 3); }
int32_t Overlay_IsCoachingRestricted() {
  return CCB::Yes(CCB::S().Overlay_IsPresentationBlocked) && Overlay_HasGameTypeRule6Bit3() ? 1 : 0;
}
void Overlay_ClearClipboardIdle(int32_t c) {
  if (CCB::ValidController(c) && !Overlay_IsCoachingRestricted()) m.idle[c] = 0.0f;
}
int32_t Overlay_HasUserOnSide(int32_t side) {
  const OVERLAY_CLIPBOARD_SERVICES& s = CCB::S();
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c)
    if (s.Online_IsControllerSlotFree && s.Online_IsControllerSlotFree(c) && Overlay_GetControllerSide(c) == side)
      return 1;
  return 0;
}
TEAM_GAME_RECORD* Overlay_GetSideTeam(int32_t side) {
  return side == 0 || side == 1 ? Player_GetTeamGameRecord(side) : nullptr;
}
GAME_ACTOR* Overlay_FindControllerActor(int32_t c) {
  TEAM_GAME_RECORD* team = Overlay_GetSideTeam(Overlay_GetControllerSide(c));
  for (int32_t slot = 0; team && slot <= 5; ++slot) {
    GAME_ACTOR* a = Player_FindBySlot(team, slot);
    if (a && a->controller && a->controller->user_slot == c) return a;
  }
  return nullptr;
}
void Overlay_SendClipboardSceneEvent(uint32_t element, uint32_t event) {
  if (CCB::S().VelkoMenu_UpdateSceneElements) {
    CCB::S().VelkoMenu_UpdateSceneElements(element, event);
  } else if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) {
    VelkoMenu_UpdateSceneElements(ui, element, event);
  }
}
int32_t Overlay_IsClipboardFlowStateActive(int32_t state) {
  if (CCB::S().Overlay_IsFlowStateActive) return CCB::S().Overlay_IsFlowStateActive(state) ? 1 : 0;
  return Presentation_IsFlowStateActive(state) ? 1 : 0;
}
int32_t Overlay_IsFocusedPlayOn() { return m.focused; }
PLAYERDATA* Overlay_GetFocusedPlayer() { return m.focused_player; }
void Overlay_SetFocusedPlay(int32_t on, PLAYERDATA* player) {
  m.focused = on;
  m.focused_player = player;
}
