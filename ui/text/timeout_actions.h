// The pause menu's timeout actions: one lets the user choose the kind (a
// dialog offering the kinds his team has left, the timeout called with the
// kind chosen), the other calls either kind. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

constexpr uint32_t GAMETEXT_TIMEOUT_DIALOG_TEXT = 0x6E42CFB0u;

// What the action asks of the front end above this area: closing the pause
// menu (null, the default: it stays).
struct GAMETEXT_PAUSE_SERVICES {
  void (*PauseMenu_Close)(MENU_PROCESS* menu);
};
void GameText_SetPauseServices(const GAMETEXT_PAUSE_SERVICES* services);
const GAMETEXT_PAUSE_SERVICES* GameText_GetPauseServices();

// For the menu's user (the controller of its current event) on side 1 or 2:
// nothing without timeouts of either kind; otherwise the dialog, and after
// the first or the second kind the pause menu closes and that timeout is
// called. The first kind's button is left out without full timeouts, the
// second's without short ones.
void GameText_CallTimeoutWithChoice(MENU_PROCESS* menu);
// The pause menu's plain timeout action: for the menu's user's team, when it
// has timeouts left and may call one now, the user's player earns event
// channel 38 (when his controller's channel index lets him earn) and a
// timeout of either kind is called. Nothing under the career option in career
// mode while the career player's match record is out (availability 2).
void GameText_CallTimeout(MENU_PROCESS* menu);
