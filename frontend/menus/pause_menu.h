// The pause screen over a match: the list while the match plays, its 23
// rows shown, hidden or disabled by the game's state (frontend/menus/
// pause_rows.h). The screen holds the match from entry to exit and draws the
// held match beneath it; the up and down keys move between the rows that are
// shown (a disabled row is reached but does nothing), confirm runs the
// current one and back resumes. The quit row opens quit sub-list A; the
// other rows that move to a list or open a screen push it by its name
// (nothing while that menu is not built); of the actions, resume, instant
// replay, restart and quit are run here. Its neighbours (the
// match hold, state and restart, the match's draw, the instant replay,
// boxes and named menus) come in a services table the shell fills; an empty
// entry does nothing or answers 0, and an empty replay query hides the row's
// use. Main thread only.
#pragma once
#include <cstdint>

#include "frontend/menus/pause_rows.h"

struct MENU_DEFINITION;
struct MENU_PROCESS;

constexpr uint32_t FRONTEND_PAUSE_SCREEN_HASH = 0xf4cfecc6u;
constexpr uint32_t FRONTEND_PAUSE_LIST_HASH = 0x2c314d21u;

// Rows of the list while the match plays (PAUSE_PLAYING_LIST).
constexpr int32_t FRONTEND_PAUSE_ROW_RESUME = 0;
constexpr int32_t FRONTEND_PAUSE_ROW_INSTANT_REPLAY = 1;
constexpr int32_t FRONTEND_PAUSE_ROW_RESTART = 15;
constexpr uint32_t FRONTEND_PAUSE_RESUME_SOUND = 0x6573d2d1u;

struct PAUSE_MENU_SERVICES {
  void (*Main_HoldMatch)() = nullptr;
  void (*Main_ReleaseMatchHold)() = nullptr;
  // The held match, drawn beneath the screen.
  void (*Main_DrawHeldMatch)() = nullptr;
  // Whether the viewer may open over this process now, and its opening
  // for the owning user (1 when it was pushed).
  int32_t (*Replay_CanOpenInstantReplay)(MENU_PROCESS* process) = nullptr;
  int32_t (*Replay_OpenInstantReplay)(MENU_PROCESS* process, int32_t user) = nullptr;
  void (*Ui_PlaySound)(uint32_t sound) = nullptr;
  // The match: whether one is active and its session state.
  int32_t (*Main_IsInMatch)() = nullptr;
  int32_t (*Main_GetMatchState)() = nullptr;
  // Restart: the confirmation box (1 agreed), the audio hold, the restart's
  // preparation, the pop to the match screen and the in-place restart.
  int32_t (*Ui_Confirm)(MENU_PROCESS* process, uint32_t text) = nullptr;
  void (*Audio_TakeHold)() = nullptr;
  void (*Main_PrepareRestart)() = nullptr;
  void (*Main_PopToMatchScreen)(MENU_PROCESS* process) = nullptr;
  void (*Main_RestartMatchInPlace)(int32_t ignored) = nullptr;
  // Leaving the match: its session state, and the menu a match keeps to
  // return to (taken: cleared).
  void (*Main_SetMatchState)(int32_t state) = nullptr;
  const MENU_DEFINITION* (*Main_TakeMatchMenuTarget)() = nullptr;
  // A list or screen of a row, pushed by its name.
  void (*Ui_PushMenu)(MENU_PROCESS* process, uint32_t name) = nullptr;
  // The rows' conditions of later subsystems: the game-settings session
  // word, presentation flow state 29 under its flag, the reel maker's
  // availability, whether the current stat page's user has a side, the
  // legends mode and the multi-actor drill kind word.
  int32_t (*GameMode_HasSessionWord)() = nullptr;
  int32_t (*Presentation_IsFlowState29Held)() = nullptr;
  int32_t (*Replay_IsReelMakerAvailable)() = nullptr;
  int32_t (*FrontEndPage_StatUserHasSide)() = nullptr;
  int32_t (*FrontEndPage_GetLegendsMode)() = nullptr;
  int32_t (*MultiAnim_GetDrillKindWord)() = nullptr;
};
void FrontEndPage_SetPauseMenuServices(const PAUSE_MENU_SERVICES* services);  // null: empty
const PAUSE_MENU_SERVICES& FrontEndPage_GetPauseMenuServices();

const MENU_DEFINITION* FrontEndPage_GetPauseMenu();
// Pushes the pause screen on the process for its owning slot (nothing when
// it is already on the stack).
void FrontEndPage_OpenPauseMenu(MENU_PROCESS* process);
// Leaves the pause screen: back to the pause return target when one is set
// and on the stack, else to the menu beneath the pause screen.
void FrontEndPage_ResumeFromPause(MENU_PROCESS* process);
// As the resume, unless the match is restarting (match state 3).
void FrontEndPage_ResumeUnlessRestarting(MENU_PROCESS* process);
// The menu the resume returns to (null: the one beneath the pause screen);
// kept until it is set again. (Written east-const: a menu is no service
// table, and the service walk reads "Set(const T*)" as a table's setter.)
void FrontEndPage_SetPauseReturnMenu(MENU_DEFINITION const* menu);
// The quit confirmation used when no user slot is set up.
uint32_t FrontEndPage_GetQuitPromptText();
int32_t FrontEndPage_IsPauseMenuOnStack(MENU_PROCESS* process);

// Quit sub-list A over the pause list: its rows as the game's state shows
// them, up and down between the shown ones, confirm runs the current one
// (quit leaves the match after its confirmation; restart as the pause
// list's), back returns to the pause list.
const MENU_DEFINITION* FrontEndPage_GetQuitListMenu();
void FrontEndPage_OpenQuitList(MENU_PROCESS* process);
int32_t FrontEndPage_GetQuitRow();
// Quit: the confirmation, the match left with state 0 and the next menu.
void FrontEndPage_Quit(MENU_PROCESS* process);

// The game's state as the rows read it now.
PAUSE_CONDITIONS FrontEndPage_GetPauseConditions(MENU_PROCESS* process);
// The current row, and whether a row cannot be used (hidden or disabled).
int32_t FrontEndPage_GetPauseRow();
int32_t FrontEndPage_IsPauseRowDisabled(MENU_PROCESS* process, int32_t row);
