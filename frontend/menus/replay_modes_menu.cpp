/*
 * Keeps one cursor and one state word per row, and gives the framework a fixed event table that
 * works on them. Entering resets the cursor and refreshes the states; each update refreshes them
 * again, and the moves and the confirm act on the states of the last refresh. The refresh also
 * moves the cursor off a row that has become hidden. Cursor and states are globals, so every
 * process showing this menu shares them.
 */
#include "frontend/menus/replay_modes_menu.h"

#include "frontend/menus/main_menu.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"

namespace replay_modes_menu_local {

int32_t g_row = FRONTEND_REPLAY_MODES_REEL_MAKER;
uint32_t g_state[FRONTEND_REPLAY_MODES_ROWS] = {};

using STATE_FN = uint32_t (*)(MENU_PROCESS*, uint32_t);
constexpr STATE_FN kStates[FRONTEND_REPLAY_MODES_ROWS] = {&FrontEnd_RowAlwaysEnabled, &FrontEnd_RowAlwaysEnabled,
                                                          &FrontEnd_HideOnStackedMenu};

// Bit 0 is disabled and bit 1 hidden here, the reverse of the pause rows' bits, so state words of
// the two lists can't be mixed.
bool Usable(int32_t row) { return !(g_state[row] & (FRONTEND_ROW_DISABLED | FRONTEND_ROW_HIDDEN)); }

void Enter(MENU_PROCESS* process) {
  g_row = FRONTEND_REPLAY_MODES_REEL_MAKER;
  FrontEnd_RefreshMenuRows(process);
}
// The cursor moves to the next shown row, wrapping.
void Move(int32_t step) {
  for (int32_t n = 0; n < FRONTEND_REPLAY_MODES_ROWS; ++n) {
    // Adding the row count keeps the dividend from going negative for step -1: from row 0, (0 - 1
    // + 3) % 3 is 2, and with row 2 hidden the next turn gives 1. With every row hidden, three
    // steps end on the starting row.
    g_row = (g_row + step + FRONTEND_REPLAY_MODES_ROWS) % FRONTEND_REPLAY_MODES_ROWS;
    if (!(g_state[g_row] & FRONTEND_ROW_HIDDEN)) return;
  }
}
void Up() { Move(-1); }
void Down() { Move(1); }
void Confirm(MENU_PROCESS* process) {
  if (!Usable(g_row)) return;
  // This row must leave before the lookup below: FRONTEND_REPLAY_MODES_TARGETS has two entries,
  // and index 2 would read past them.
  if (g_row == FRONTEND_REPLAY_MODES_MAIN_MENU) {
    FrontEnd_ReturnToQuickGameScreen(process);
    return;
  }
  // The rows' menus are pushed by name: a name no area registered pushes
  // nothing.
  VelkoMenu_PushMenuByName(process, FRONTEND_REPLAY_MODES_TARGETS[g_row]);
}

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Enter>},
                                  {MENU_EVENT_UPDATE, MENU_CALLS<&FrontEnd_RefreshMenuRows>},
                                  {MENU_EVENT_UP, MENU_CALLS<&Up>},
                                  {MENU_EVENT_DOWN, MENU_CALLS<&Down>},
                                  {MENU_EVENT_CONFIRM, MENU_CALLS<&Confirm>},
                                  {0, nullptr}};
const MENU_DEFINITION kMenu = {.name_hash = FRONTEND_REPLAY_MODES_MENU_HASH,
                               .events = kEvents,
                               .hook = &VelkoMenu_StandardScreenHook,
                               .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

}  // namespace replay_modes_menu_local

namespace RMML = replay_modes_menu_local;

const MENU_DEFINITION* FrontEnd_GetReplayModesMenu() { return &RMML::kMenu; }

void FrontEnd_OpenReplayModesMenu(MENU_PROCESS* process) {
  if (!process || VelkoMenu_GetCurrentMenu(process) == &RMML::kMenu) return;
  VelkoMenu_PushMenu(process, &RMML::kMenu);
}

void FrontEnd_RefreshMenuRows(MENU_PROCESS* process) {
  // A callback gets the row's previous state and returns the whole new one, so bits it doesn't
  // touch last from frame to frame.
  for (int32_t i = 0; i < FRONTEND_REPLAY_MODES_ROWS; ++i) RMML::g_state[i] = RMML::kStates[i](process, RMML::g_state[i]);
  if (RMML::g_state[RMML::g_row] & FRONTEND_ROW_HIDDEN) RMML::Move(1);
}

uint32_t FrontEnd_RowAlwaysEnabled(MENU_PROCESS*, uint32_t state) { return state & ~FRONTEND_ROW_DISABLED; }

uint32_t FrontEnd_HideOnStackedMenu(MENU_PROCESS* process, uint32_t state) {
  // A null process counts as not stacked, which shows the row.
  const bool stacked = process && VelkoMenu_IsMenuOnStack(process, FrontEnd_GetMainMenu());
  return stacked ? state | FRONTEND_ROW_HIDDEN : state & ~FRONTEND_ROW_HIDDEN;
}

void FrontEnd_ReturnToQuickGameScreen(MENU_PROCESS* process) {
  if (!process) return;
  if (VelkoMenu_IsMenuOnStack(process, FrontEnd_GetMainMenu())) {
    VelkoMenu_PopToMenu(process, FrontEnd_GetMainMenu());
    return;
  }
  VelkoMenu_SwitchMenu(process, FrontEnd_GetMainMenu());
}

int32_t FrontEnd_GetReplayModesRow() { return RMML::g_row; }

uint32_t FrontEnd_GetReplayModesRowState(int32_t row) {
  // The 0 for a row out of range reads the same as a shown, enabled row.
  return row >= 0 && row < FRONTEND_REPLAY_MODES_ROWS ? RMML::g_state[row] : 0;
}
