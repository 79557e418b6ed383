// The pause screen over a match in its least form: the list while the match
// plays with its first two rows, resume and instant replay. The screen holds
// the match from entry to exit and draws the held match beneath it; the up
// and down keys move between the rows that are shown, confirm runs the
// current one and back resumes. Its neighbours (the match hold, the match's
// draw, the instant replay) come in a services table the shell fills; an
// empty entry does nothing, and an empty replay query hides the row's use.
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct MENU_PROCESS;

constexpr uint32_t FRONTEND_PAUSE_SCREEN_HASH = 0xf4cfecc6u;
constexpr uint32_t FRONTEND_PAUSE_LIST_HASH = 0x2c314d21u;

// Rows of the list while the match plays, with their labels.
constexpr int32_t FRONTEND_PAUSE_ROW_RESUME = 0;
constexpr int32_t FRONTEND_PAUSE_ROW_INSTANT_REPLAY = 1;
constexpr int32_t FRONTEND_PAUSE_ROWS = 2;
constexpr uint32_t FRONTEND_PAUSE_ROW_LABELS[FRONTEND_PAUSE_ROWS] = {0x0db19685u, 0xa7d8610fu};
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
};
void FrontEndPage_SetPauseMenuServices(const PAUSE_MENU_SERVICES* services);  // null: empty
const PAUSE_MENU_SERVICES& FrontEndPage_GetPauseMenuServices();

const MENU_DEFINITION* FrontEndPage_GetPauseMenu();
// Pushes the pause screen on the process for its owning slot (nothing when
// it is already on the stack).
void FrontEndPage_OpenPauseMenu(MENU_PROCESS* process);
// Leaves the pause screen: pops back to the menu beneath it.
void FrontEndPage_ResumeFromPause(MENU_PROCESS* process);
int32_t FrontEndPage_IsPauseMenuOnStack(MENU_PROCESS* process);

// The current row, and whether a row is disabled (shown but not usable):
// instant replay while the viewer may not open.
int32_t FrontEndPage_GetPauseRow();
int32_t FrontEndPage_IsPauseRowDisabled(MENU_PROCESS* process, int32_t row);
