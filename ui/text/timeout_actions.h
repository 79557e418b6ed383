// The pause menu's timeout action that lets the user choose the kind: a
// dialog offering the kinds his team has left, the timeout called with the
// kind chosen. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

constexpr uint32_t GAMETEXT_TIMEOUT_DIALOG_TEXT = 0x6E42CFB0u;

// What the action asks of the front end above this area: closing the pause
// menu (null, the default: it stays).
struct GAMETEXT_PAUSE_SERVICES {
  void (*close_pause_menu)(MENU_PROCESS* menu);
};
void GameText_SetPauseServices(const GAMETEXT_PAUSE_SERVICES* services);
const GAMETEXT_PAUSE_SERVICES* GameText_GetPauseServices();

// For the menu's user (the controller of its current event) on side 1 or 2:
// nothing without timeouts of either kind; otherwise the dialog, and after
// the first or the second kind the pause menu closes and that timeout is
// called. The first kind's button is left out without full timeouts, the
// second's without short ones.
void GameText_CallTimeoutWithChoice(MENU_PROCESS* menu);
