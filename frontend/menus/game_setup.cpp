#include "frontend/menus/game_setup.h"

#include "frontend/menus/front_end_menu.h"
#include "frontend/menus/front_end_texts.h"
#include "frontend/menus/screen_draw.h"
#include "render/resource/texture.h"
#include "ui/layout/layout.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/screen/menu_scene.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/gui_view.h"
#include "frontend/packages/frontend_packages.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/text_value.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/front_end/logo_slots.h"
#include "ui/text/record_parameters.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/user_slots.h"
#include "online/input/controller_slots.h"

namespace game_setup_local {

struct SETUP_CONTROLLER {
  int32_t column = FRONTEND_COLUMN_ABSENT;
  int32_t icon_slot = -1;
};

struct STATE {
  int32_t team[2] = {-1, -1};
  int32_t focus = FRONTEND_SETUP_AWAY;
  int32_t loading = 0;
  TEXT_VALUE names[2] = {};
  SETUP_CONTROLLER controllers[FRONTEND_SETUP_CONTROLLERS];
  int32_t min_home = 0, min_away = 0;
  int32_t max_home = FRONTEND_SIDE_MOST, max_away = FRONTEND_SIDE_MOST;
};
STATE state;

// ------------------------------------------------------------ the columns

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < FRONTEND_SETUP_CONTROLLERS; }

// A slot counts while its input frame is live and the online layer lets
// it take part (always, outside an online game).
bool IsPresent(int32_t slot) { return Online_IsInputHeld(slot, 0) && Online_IsControllerAllowed(slot); }

int32_t FrontEnd_CountPresentControllers() {
  int32_t n = 0;
  for (int32_t slot = 0; slot < FRONTEND_SETUP_CONTROLLERS; ++slot) n += IsPresent(slot);
  return n;
}

int32_t CountColumn(int32_t column) {
  int32_t n = 0;
  for (const SETUP_CONTROLLER& c : state.controllers) n += c.column == column;
  return n;
}

bool IconSlotUsed(int32_t icon_slot, int32_t except, int32_t column) {
  for (int32_t slot = 0; slot < FRONTEND_SETUP_CONTROLLERS; ++slot) {
    const SETUP_CONTROLLER& c = state.controllers[slot];
    if (slot != except && c.icon_slot == icon_slot && (column < 0 || c.column == column)) return true;
  }
  return false;
}

// The first of positions 0 .. last that no other entry (of the column, or
// of any column with -1) holds; -1 when all are taken.
int32_t FreeIconSlot(int32_t slot, int32_t last, int32_t column) {
  for (int32_t icon = 0; icon <= last; ++icon)
    if (!IconSlotUsed(icon, slot, column)) return icon;
  return -1;
}

// The column rebuild of a fresh visit: everyone absent, then the
// controller that opened the screen on the home side; the next update's
// joins put the other present controllers in the centre.
void FrontEnd_RebuildControllerColumns(int32_t raising) {
  for (SETUP_CONTROLLER& c : state.controllers) c = SETUP_CONTROLLER{};
  if (ValidSlot(raising)) FrontEnd_MoveController(raising, FRONTEND_COLUMN_HOME);
}

// A controller whose input stopped leaves its column; a present one not
// yet shown joins the centre.
void FrontEnd_DropControllers() {
  for (int32_t slot = 0; slot < FRONTEND_SETUP_CONTROLLERS; ++slot)
    if (state.controllers[slot].column != FRONTEND_COLUMN_ABSENT && !IsPresent(slot) && Online_IsControllerAllowed(slot))
      FrontEnd_MoveController(slot, FRONTEND_COLUMN_ABSENT);
}
void FrontEnd_JoinControllers() {
  for (int32_t slot = 0; slot < FRONTEND_SETUP_CONTROLLERS; ++slot)
    if (state.controllers[slot].column == FRONTEND_COLUMN_ABSENT && IsPresent(slot))
      FrontEnd_MoveController(slot, FRONTEND_COLUMN_CENTRE);
}

// Left: home to the centre, the centre to the away side; right the other
// way; a side takes no more than its most.
void MoveRaising(MENU_PROCESS* process, int32_t direction) {
  const int32_t slot = VelkoMenu_GetEventController(process);
  if (state.loading || !ValidSlot(slot)) return;
  const int32_t column = state.controllers[slot].column;
  int32_t to = FRONTEND_COLUMN_ABSENT;
  if (column == FRONTEND_COLUMN_CENTRE) {
    const bool away = direction < 0;
    const int32_t side = away ? FRONTEND_COLUMN_AWAY : FRONTEND_COLUMN_HOME;
    if (CountColumn(side) < (away ? state.max_away : state.max_home)) to = side;
  } else if (column == (direction < 0 ? FRONTEND_COLUMN_HOME : FRONTEND_COLUMN_AWAY)) {
    to = FRONTEND_COLUMN_CENTRE;
  }
  if (to == FRONTEND_COLUMN_ABSENT) return;
  FrontEnd_MoveController(slot, to);
  VelkoMenu_PlaySound(1);
}
void FrontEnd_MoveControllerLeft(MENU_PROCESS* process) { MoveRaising(process, -1); }
void FrontEnd_MoveControllerRight(MENU_PROCESS* process) { MoveRaising(process, 1); }

// Polls the game loader for the loading screen; when it has finished the
// screen closes and the set-up's next update pushes the match.
class MATCH_LOAD_TASK final : public DIALOG_TASK {
 public:
  void Begin(DIALOG_REQUEST*) override {}
  void End(DIALOG_REQUEST*) override {}
  int32_t Update(DIALOG_REQUEST* request, float) override {
    if (!FrontEnd_IsMatchLoaded()) return 1;
    VelkoMenu_CloseDialog(request);
    return 0;
  }
};
MATCH_LOAD_TASK load_task;
DIALOG_REQUEST loading_screen;

int32_t TeamCount() { return RosterData_GetTeamCount(); }

// The side's name and logo from its roster record; its texts name the team
// through the team slot of the side's number.
void ShowTeam(int32_t side) {
  TEAMDATA* team = FrontEnd_GetSetupTeam(side);
  GameText_SetTeamParameterData(side, team);
  TEXT_VALUE::Release(&state.names[side]);
  const char16_t* name = team ? team->name.get() : nullptr;
  if (name && !name[0]) name = team->abbreviation.get();
  TEXT_VALUE::SetText(&state.names[side], name ? name : u"", -1);
  GameText_SetSlotTeamLogo(FRONTEND_SETUP_LOGO_SLOT + side, team, 0, FRONTEND_LOGOS_MEDIUM_CONTEXT, 0);
}

void BindLayout();

KZUIELEMENT* RosterSheet() {
  return static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, FRONTEND_ROSTER_TREE, KZUIELEMENT_TYPE));
}

// The roster sheet lists the focused side's team: shown with the screen,
// its page pointed at the side and refreshed whenever a team or the focus
// changes.
void ShowRoster() {
  GameText_SetSheetSideTeam(0, FrontEnd_GetSetupTeam(FRONTEND_SETUP_HOME));
  GameText_SetSheetSideTeam(1, FrontEnd_GetSetupTeam(FRONTEND_SETUP_AWAY));
  KZUIELEMENT* tree = RosterSheet();
  if (!tree) return;
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  if (!UI_SYSTEM::IsDisplayed(s, tree)) UI_SYSTEM::AddElement(s, tree, 0);
  if (UI_SPREADSHEET_PAGE* page = VelkoMenu_GetSpreadsheetPage(VelkoMenu_GetSheetState(tree)))
    page->data_parameter = state.focus == FRONTEND_SETUP_HOME ? SHEET_PARAM_HOME : SHEET_PARAM_AWAY;
  VelkoMenu_RunElementEvent(tree, s, SHEET_EVENT_REFRESH);
}

void OnDeactivate() {
  KZUIELEMENT* tree = RosterSheet();
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  if (tree && UI_SYSTEM::IsDisplayed(s, tree)) UI_SYSTEM::RemoveElement(s, tree);
  GameText_SetSheetSideTeam(0, nullptr);
  GameText_SetSheetSideTeam(1, nullptr);
}

// The teams kept from the last visit while the roster still has them;
// else the league's first two.
void OnActivate() {
  const int32_t count = TeamCount();
  STATE& s = state;
  const bool kept =
      s.team[0] >= 0 && s.team[1] >= 0 && s.team[0] < count && s.team[1] < count && s.team[0] != s.team[1];
  if (!kept) {
    s.team[0] = count >= 2 ? 0 : -1;
    s.team[1] = count >= 2 ? 1 : -1;
  }
  ShowTeam(FRONTEND_SETUP_HOME);
  ShowTeam(FRONTEND_SETUP_AWAY);
  BindLayout();
  ShowRoster();
}

// The focused side's team steps by one, passing over the other side's.
void StepTeam(int32_t step) {
  STATE& s = state;
  const int32_t count = TeamCount();
  if (s.loading || count < 2 || s.team[s.focus] < 0) return;
  const int32_t other = s.team[1 - s.focus];
  int32_t next = s.team[s.focus];
  do next = (next + step + count) % count;
  while (next == other);
  s.team[s.focus] = next;
  VelkoMenu_PlaySound(1);
  ShowTeam(s.focus);
  ShowRoster();
}
void OnPreviousTeam() { StepTeam(-1); }
void OnNextTeam() { StepTeam(1); }
void Focus(int32_t side) {
  if (state.loading || state.focus == side) return;
  state.focus = side;
  VelkoMenu_PlaySound(1);
  ShowRoster();
}
// On the home side up and down move the roster's cursor (up past its first
// row focuses the away side).
int32_t RosterRow() {
  const UI_SPREADSHEET_PAGE* page = VelkoMenu_GetSpreadsheetPage(VelkoMenu_GetSheetState(RosterSheet()));
  return page ? page->selected_shown_row : -1;
}
void OnUp() {
  if (state.focus == FRONTEND_SETUP_HOME && RosterRow() > 0)
    VelkoMenu_RunElementEvent(RosterSheet(), VelkoMenu_GetUiSystem(), SHEET_EVENT_UP);
  else
    Focus(FRONTEND_SETUP_AWAY);
}
void OnDown() {
  if (state.focus == FRONTEND_SETUP_HOME && RosterRow() >= 0)
    VelkoMenu_RunElementEvent(RosterSheet(), VelkoMenu_GetUiSystem(), SHEET_EVENT_DOWN);
  else
    Focus(FRONTEND_SETUP_HOME);
}

// The sides from the columns: a controller on a side plays it (through
// the set-up its controller word names, when that is another), everyone
// in the centre watches.
void FrontEnd_CommitUserSides() {
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user) {
    GameMode_SetUserSide(user, 0);
    GameMode_SetUserRecord(user, nullptr);
  }
  for (int32_t slot = 0; slot < FRONTEND_SETUP_CONTROLLERS; ++slot) {
    const int32_t column = state.controllers[slot].column;
    if (!IsPresent(slot) || (column != FRONTEND_COLUMN_HOME && column != FRONTEND_COLUMN_AWAY)) continue;
    const int32_t side = column == FRONTEND_COLUMN_HOME ? 1 : 2;
    int32_t user = GameMode_GetUserController(slot);
    if (user < 0 || user >= GAMEMODE_USER_SETUPS) {
      // The match binds a user to the controller his set-up names.
      GameMode_SetUserController(slot, slot);
      user = slot;
    }
    GameMode_SetUserSide(user, side);
    if (user != slot) GameMode_SetUserSide(slot, 0);
    GameMode_SetUserRecord(slot, VelkoMenu_GetLocalUserSlot(slot));
  }
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user) {
    GameMode_SetUserMenuSide(user, GameMode_GetUserSide(user));
    GameMode_SetUserSecondRecord(user, GameMode_GetUserRecord(user));
  }
}

// Too few controllers on a side keep the screen with a message.
bool FrontEnd_CheckSideMinimums(MENU_PROCESS* process) {
  const uint32_t message = FrontEnd_CountSideControllers(0) < state.min_home   ? FRONTEND_SETUP_FEW_HOME_TEXT
                           : FrontEnd_CountSideControllers(1) < state.min_away ? FRONTEND_SETUP_FEW_AWAY_TEXT
                                                                               : 0u;
  if (!message) return true;
  VelkoMenu_MessageBox(process, message);
  return false;
}

void OnConfirm(MENU_PROCESS* process) {
  STATE& s = state;
  TEAMDATA* home = FrontEnd_GetSetupTeam(FRONTEND_SETUP_HOME);
  TEAMDATA* away = FrontEnd_GetSetupTeam(FRONTEND_SETUP_AWAY);
  if (s.loading || !home || !away || !FrontEnd_CheckSideMinimums(process)) return;
  FrontEnd_CommitUserSides();
  RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_SetVenue(home->arena.get());
  // An exhibition the league counts: the match's end records games of play
  // type 1 that have no scheduled entry into both teams' and players'
  // season lines (the headless game plays its exhibitions the same way).
  GameMode_SetPlayType(1);
  VelkoMenu_PlaySound(3);
  if (!FrontEnd_BeginMatchLoad()) return;
  s.loading = 1;
  DIALOG_TASK* tasks[] = {&load_task};
  load_task.state = 0;
  VelkoMenu_AttachDialog(&loading_screen, DIALOG_PAINTER_LOADINGSCREEN, nullptr, 0, nullptr, process, tasks, 1);
}

// A fresh visit (not the return from the match) rebuilds the columns
// around the controller that opened the screen.
void OnEnter(MENU_PROCESS* process) {
  STATE& s = state;
  s.min_home = s.min_away = 0;
  s.max_home = s.max_away = FRONTEND_SIDE_MOST;
  int32_t raising = VelkoMenu_GetEventController(process);
  if (!ValidSlot(raising)) raising = FrontEnd_GetTitleController();
  FrontEnd_RebuildControllerColumns(raising);
}

// The loading screen has closed: the match.
void OnUpdate(MENU_PROCESS* process) {
  if (!state.loading) {
    FrontEnd_DropControllers();
    FrontEnd_JoinControllers();
  }
  if (!state.loading || loading_screen.state != DIALOG_STATE_CLOSED) return;
  state.loading = 0;
  FrontEnd_PushMatchScreen(process);
}

// ------------------------------------------------------------ the layout

// What the layout's elements show: each element is a box from its lower
// left corner on the canvas (y up), drawn in the layer's view.
struct ELEMENT_ROW {
  int32_t side;  // -1: the screen's own
  int32_t part;  // a FRONTEND_SETUP_*_PART, or -1 with the text
  uint32_t text;
};

constexpr float kPanelDepth = -2.0f;
constexpr float kLogoDepth = -1.0f;

// A localised text with its glyph cells' top at the box's top.
void DrawText(uint32_t text, const float* box, int32_t alignment, uint32_t colour) {
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextFont(&r, GAMETEXT_DEFAULT_FONT);
  VelkoMenu_SetDrawTextColour(&r, colour);
  VelkoMenu_SetDrawTextAlignment(&r, alignment);
  // The cells stand the ascent below the pen, down the screen.
  const float x = alignment == MENU_TEXT_ALIGN_CENTRE ? box[0] + 0.5f * box[2] : box[0];
  VelkoMenu_SetDrawTextPosition(&r, x, box[1] + box[3] + VelkoMenu_FontAscent(GAMETEXT_DEFAULT_FONT), 0.0f);
  VelkoMenu_DrawTextByHash(&r, text);
}

void DrawElement(const MENU_DRAW_CALL* call) {
  const auto* row = static_cast<const ELEMENT_ROW*>(call->argument);
  const float* box = call->offset;
  if (!row || !box) return;
  if (row->side < 0) {
    DrawText(row->text, box, MENU_TEXT_ALIGN_CENTRE,
             row->text == FRONTEND_TEXT_SETUP_HINT ? FRONTEND_DIM_LABEL_COLOUR : FRONTEND_LABEL_COLOUR);
    return;
  }
  const bool lit = state.focus == row->side;
  const uint32_t colour = lit ? FRONTEND_LABEL_COLOUR : FRONTEND_DIM_LABEL_COLOUR;
  const bool home = row->side == FRONTEND_SETUP_HOME;
  switch (row->part) {
    case FRONTEND_SETUP_PANEL_PART:
      if (lit) GameText_FillRect(FRONTEND_HIGHLIGHT_COLOUR, box[0], box[1], kPanelDepth, box[2], box[3]);
      break;
    case FRONTEND_SETUP_LABEL_PART:
      DrawText(home ? FRONTEND_TEXT_SETUP_HOME : FRONTEND_TEXT_SETUP_AWAY, box, MENU_TEXT_ALIGN_LEFT, colour);
      break;
    case FRONTEND_SETUP_NAME_PART:
      DrawText(home ? FRONTEND_TEXT_SETUP_HOME_NAME : FRONTEND_TEXT_SETUP_AWAY_NAME, box, MENU_TEXT_ALIGN_LEFT, colour);
      break;
    case FRONTEND_SETUP_RECORD_PART:
      DrawText(home ? FRONTEND_TEXT_SETUP_HOME_RECORD : FRONTEND_TEXT_SETUP_AWAY_RECORD, box, MENU_TEXT_ALIGN_LEFT,
               colour);
      break;
    case FRONTEND_SETUP_LOGO_PART: {
      GFX_TEXTURE* logo = GameText_GetSlotTexture(FRONTEND_SETUP_LOGO_SLOT + row->side, 0);
      if (!logo || logo->width == 0 || logo->height == 0) break;
      const float centre[3] = {box[0] + 0.5f * box[2], box[1] + 0.5f * box[3], kLogoDepth};
      // Its first row on top: the canvas's y runs up.
      GameText_DrawTextureCentred(centre, logo, box[2] / static_cast<float>(logo->width),
                                  -box[3] / static_cast<float>(logo->height));
      break;
    }
    default: break;
  }
}

struct ELEMENT_TABLE {
  ELEMENT_ROW rows[2 + 2 * FRONTEND_SETUP_PARTS];
  VELKO_DRAW_BINDING draws[2 + 2 * FRONTEND_SETUP_PARTS];
  VELKO_LAYOUT_BINDINGS bindings;
  ELEMENT_TABLE() {
    int32_t n = 0;
    const auto add = [&](uint32_t element, ELEMENT_ROW row) {
      rows[n] = row;
      draws[n] = {element, &DrawElement, &rows[n]};
      ++n;
    };
    add(FRONTEND_SETUP_TITLE_ELEMENT, {-1, -1, FRONTEND_TEXT_SETUP_TITLE});
    add(FRONTEND_SETUP_HINT_ELEMENT, {-1, -1, FRONTEND_TEXT_SETUP_HINT});
    for (int32_t side : {FRONTEND_SETUP_HOME, FRONTEND_SETUP_AWAY})
      for (int32_t part = 0; part < FRONTEND_SETUP_PARTS; ++part)
        add(FRONTEND_SETUP_ELEMENTS[side][part], {side, part, 0});
    bindings = {nullptr, 0, nullptr, 0, draws, n};
  }
};
const ELEMENT_TABLE& Elements() {
  static const ELEMENT_TABLE table;
  return table;
}

// The roster sheet draws over the layout while the screen shows it.
void OnDraw() {
  if (KZUIELEMENT* tree = RosterSheet(); tree && UI_SYSTEM::IsDisplayed(VelkoMenu_GetUiSystem(), tree))
    VelkoMenu_DrawUiSystem(VelkoMenu_GetUiSystem(), tree);
}

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&OnEnter>},
                                  {MENU_EVENT_ACTIVATE, MENU_CALLS<&OnActivate>},
                                  {MENU_EVENT_DEACTIVATE, MENU_CALLS<&OnDeactivate>},
                                  {MENU_EVENT_UPDATE, MENU_CALLS<&OnUpdate>},
                                  {MENU_EVENT_DRAW, MENU_CALLS<&OnDraw>},
                                  {MENU_EVENT_CONFIRM, MENU_CALLS<&OnConfirm>},
                                  {MENU_EVENT_BUTTON_2, MENU_CALLS<&OnConfirm>},
                                  {MENU_EVENT_UP, MENU_CALLS<&OnUp>},
                                  {MENU_EVENT_DOWN, MENU_CALLS<&OnDown>},
                                  {MENU_EVENT_PAGE_NEXT, MENU_CALLS<&OnNextTeam>},
                                  {MENU_EVENT_PAGE_PREVIOUS, MENU_CALLS<&OnPreviousTeam>},
                                  {MENU_EVENT_LEFT, MENU_CALLS<&FrontEnd_MoveControllerLeft>},
                                  {MENU_EVENT_RIGHT, MENU_CALLS<&FrontEnd_MoveControllerRight>},
                                  {0, nullptr}};
const MENU_DEFINITION kMenu = {.name_hash = FRONTEND_GAME_SETUP_HASH,
                               .events = kEvents,
                               .hook = &VelkoMenu_StandardScreenHook,
                               .layout_hash = Util_HashWideString(FRONTEND_SETUP_LAYOUT_NAME, KZHASH_NO_LIMIT),
                               .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

// The layout's elements get the screen's draws (the layer draws the top
// menu's layout with the set it was bound with).
void BindLayout() {
  if (MENU_LAYOUT* layout = VelkoMenu_FindMenuLayout(&kMenu))
    VelkoMenu_BindLayoutElements(layout, &Elements().bindings, 1, 0);
}

}  // namespace game_setup_local

const MENU_DEFINITION* FrontEnd_GetGameSetupMenu() { return &game_setup_local::kMenu; }

int32_t FrontEnd_GetSetupTeamIndex(int32_t side) {
  return side == FRONTEND_SETUP_HOME || side == FRONTEND_SETUP_AWAY ? game_setup_local::state.team[side] : -1;
}

TEAMDATA* FrontEnd_GetSetupTeam(int32_t side) {
  const int32_t index = FrontEnd_GetSetupTeamIndex(side);
  return index >= 0 && index < RosterData_GetTeamCount() ? RosterData_GetTeam(index) : nullptr;
}

const TEXT_VALUE* FrontEnd_GetSetupTeamName(int32_t side) {
  return side == FRONTEND_SETUP_HOME || side == FRONTEND_SETUP_AWAY ? &game_setup_local::state.names[side] : nullptr;
}

int32_t FrontEnd_GetSetupFocus() { return game_setup_local::state.focus; }
int32_t FrontEnd_IsSetupLoading() { return game_setup_local::state.loading; }

FRONTEND_SETUP_PANEL FrontEnd_GetSetupPanel(int32_t side) {
  const float top = side == FRONTEND_SETUP_AWAY ? -140.0f : -20.0f;
  return {-120.0f, top + 40.0f, -180.0f, top + 44.0f, -224.0f, top + 8.0f, 448.0f, 72.0f};
}

int32_t FrontEnd_GetSetupColumn(int32_t slot) {
  return game_setup_local::ValidSlot(slot) ? game_setup_local::state.controllers[slot].column : FRONTEND_COLUMN_ABSENT;
}

int32_t FrontEnd_GetSetupIconSlot(int32_t slot) {
  return game_setup_local::ValidSlot(slot) ? game_setup_local::state.controllers[slot].icon_slot : -1;
}

int32_t FrontEnd_CountSideControllers(int32_t side) {
  return game_setup_local::CountColumn(side == 0 ? FRONTEND_COLUMN_HOME : FRONTEND_COLUMN_AWAY);
}

int32_t FrontEnd_MoveController(int32_t slot, int32_t column) {
  namespace L = game_setup_local;
  if (!L::ValidSlot(slot) || column < FRONTEND_COLUMN_ABSENT || column > FRONTEND_COLUMN_AWAY) return 0;
  L::SETUP_CONTROLLER* entries = L::state.controllers;
  L::SETUP_CONTROLLER& entry = entries[slot];
  const int32_t present = L::FrontEnd_CountPresentControllers();
  // Two left of three: they take positions 0 and 1 in slot order,
  // whatever their columns.
  if (entry.column != FRONTEND_COLUMN_ABSENT && column == FRONTEND_COLUMN_ABSENT && present == 2) {
    for (int32_t i = 0; i < FRONTEND_SETUP_CONTROLLERS; ++i) entries[i].icon_slot = -1;
    int32_t next = 0;
    for (int32_t i = 0; i < FRONTEND_SETUP_CONTROLLERS; ++i)
      if (L::IsPresent(i)) entries[i].icon_slot = next++;
  }
  if (present < 3) {
    entry.column = column;
    if (column == FRONTEND_COLUMN_ABSENT) {
      entry.icon_slot = -1;
      return 1;
    }
    if (entry.icon_slot >= 0) return 1;
    entry.icon_slot = L::FreeIconSlot(slot, 1, -1);
    return entry.icon_slot >= 0 ? 1 : 0;
  }
  if (column == FRONTEND_COLUMN_ABSENT || column == FRONTEND_COLUMN_CENTRE) {
    entry.column = column;
    entry.icon_slot = -1;
    return 1;
  }
  const int32_t icon = L::FreeIconSlot(slot, FRONTEND_SIDE_MOST - 1, column);
  if (icon < 0) return 0;
  entry.column = column;
  entry.icon_slot = icon;
  return 1;
}
