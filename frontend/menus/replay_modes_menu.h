// The replay modes menu in its least form: two sub-menu rows, the reel
// maker's entry menu and the screen of saved replays and pressbooks (the
// shell's media load screen, registered under its name), both always enabled,
// and an action row back to the main menu, hidden while the main menu is
// on the process's stack. Every frame the rows' state callbacks run; up
// and down move between the shown rows, confirm opens the current row's
// menu by name (a name no area registered pushes nothing) and back pops
// it.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct MENU_PROCESS;

constexpr uint32_t FRONTEND_REPLAY_MODES_MENU_HASH = 0xB84FEC11u;
constexpr int32_t FRONTEND_REPLAY_MODES_ROWS = 3;
constexpr int32_t FRONTEND_REPLAY_MODES_REEL_MAKER = 0;
constexpr int32_t FRONTEND_REPLAY_MODES_SECOND = 1;
constexpr int32_t FRONTEND_REPLAY_MODES_MAIN_MENU = 2;
constexpr uint32_t FRONTEND_REPLAY_MODES_ROW_LABELS[FRONTEND_REPLAY_MODES_ROWS] = {0x6A9A18F3u, 0x55CDE79Au,
                                                                                   0x4BF344CCu};
constexpr uint32_t FRONTEND_MEDIA_LOAD_SCREEN_HASH = 0x9F281A9Cu;
constexpr uint32_t FRONTEND_REPLAY_MODES_TARGETS[2] = {0x9AB47864u, FRONTEND_MEDIA_LOAD_SCREEN_HASH};

// Row state bits.
constexpr uint32_t FRONTEND_ROW_DISABLED = 1u;
constexpr uint32_t FRONTEND_ROW_HIDDEN = 2u;

const MENU_DEFINITION* FrontEnd_GetReplayModesMenu();
// Pushes the menu on the process (nothing when it is already on top).
void FrontEnd_OpenReplayModesMenu(MENU_PROCESS* process);
// The rows' state callbacks, run for every row.
void FrontEnd_RefreshMenuRows(MENU_PROCESS* process);
uint32_t FrontEnd_RowAlwaysEnabled(MENU_PROCESS* process, uint32_t state);
uint32_t FrontEnd_HideOnStackedMenu(MENU_PROCESS* process, uint32_t state);
// The action row: back to the main menu beneath, else the main menu in
// this menu's place.
void FrontEnd_ReturnToQuickGameScreen(MENU_PROCESS* process);
int32_t FrontEnd_GetReplayModesRow();
uint32_t FrontEnd_GetReplayModesRowState(int32_t row);
