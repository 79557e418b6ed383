// The reel maker's menus: the entry menu (its enter, exit and activation
// open and close the session) and the editing screen (exit, activation,
// the frame step, the post-draw's preview, back, and the grid or slider
// steps of the arrows). Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct MENU_PROCESS;

struct REEL_MENU_SERVICES {
  // The pressing controller's held-input word, its device kind (3 the
  // keyboard and mouse); an empty entry: none.
  int32_t (*Online_GetHeldInputWord)(int32_t controller) = nullptr;
};
void Replay_SetReelMenuServices(const REEL_MENU_SERVICES* services);
const REEL_MENU_SERVICES& Replay_GetReelMenuServices();

const MENU_DEFINITION* Replay_GetReelMakerEntryMenu();
const MENU_DEFINITION* Replay_GetReelMakerEditingMenu();
// The reel maker's menus as one table for the registry of menus by name.
const MENU_DEFINITION* const* Replay_GetReelMakerMenus(int32_t* count);
// Back on the opening picker: while no replay is chosen the entry menu
// beneath, which shows nothing of its own, goes with it (its exit closes the
// session); once one is chosen only the picker pops.
void Replay_LeaveReplayPicker(MENU_PROCESS* menu);
// The exit handler of the roster screens' two dialogs: the process's
// recorded selection pairs emptied (a locked path is kept).
void Replay_MenuClearPairs(MENU_PROCESS* menu);
// The per-frame handler of the second of those dialogs: its pairs emptied
// and, unless a transition is pending, its select sent and the instance's
// word cleared.
void Replay_MenuAutoSelect(MENU_PROCESS* menu);
// The definition of a reel-maker menu by its name hash, or null.
const MENU_DEFINITION* Replay_FindReelMakerMenu(uint32_t name);
