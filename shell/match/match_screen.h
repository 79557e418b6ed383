// A match as a screen of the menu framework: MATCH_SCREEN's enter event
// prepares and starts the match, its update event runs the match frame and
// then the pause, restart and leave handling, its draw event draws the
// match, and its exit event ends the match and releases its content.
//
// Starting never loads packages: the loading screen ran the game loader
// before the screen was entered. The start (37 steps) and the end (17
// steps) are fixed orders written out once, in the two step tables below;
// a step trace hears each step's name and Match_SetTrace each call made.
//
// The match state is 5 while the match plays; any other value asks the
// update event to stop the playing frame (4: full restart; 3: over; 2:
// leave keeping the set-up; 1, 0: leave). The active-match word brackets
// every start and end. Main thread only.
#pragma once
#include <cstdint>

#include "shell/main/run/steps.h"

struct MENU_PROCESS;
struct MENU_DEFINITION;
struct MATCH_BACKDROP_SCENE;

extern const MENU_DEFINITION MATCH_SCREEN;  // name hash 0xb4d37b22
constexpr uint32_t MATCH_SCREEN_HASH = 0xb4d37b22;

void Main_OnMatchScreenEnter(MENU_PROCESS* process);
void Main_OnMatchScreenExit(MENU_PROCESS* process);
void Main_OnMatchScreenActivate();
void Main_OnMatchScreenDeactivate();
void Main_OnMatchScreenUpdate(MENU_PROCESS* process);

int32_t Main_PrepareMatch(MENU_PROCESS* process);
// 1 when every name of the match's fixed lists (start, end, clean-up, frame
// and draw) is bound or listed as waiting (match_services.h); else 0, each
// other name noted as unknown. The start runs it first.
int32_t Main_CheckMatchCallLists();
void Main_StartMatch(int32_t with_models);
void Main_EndMatch();
void Main_CleanUpAfterMatch(MENU_PROCESS* process);
// The end-of-match exit back to the menus: the match screen, when it is
// the process's current menu, is popped (its exit event ends the match).
void Main_LeaveMatch(MENU_PROCESS* process);
int32_t Main_RestartMatch(MENU_PROCESS* process);
void Main_RestartMatchInPlace(int32_t ignored);
void Main_ChooseNextMenu(MENU_PROCESS* process);
void Main_HandleMatchPause(MENU_PROCESS* process);
void Main_HoldMatch();
void Main_ReleaseMatchHold();
int32_t Main_IsMatchHeld();
int32_t Main_GetMatchState();
void Main_SetMatchState(int32_t state);
int32_t Main_GetActiveMatch();
// 0 from a match's end until the next match starts: the session's records
// then belong to no match.
int32_t Main_AreMatchRecordsCurrent();
// The session as the process starts it, no match ended yet (tests that run
// after a match in one process).
void Main_ResetMatchSession();
int32_t Main_IsStartingMatch();
int32_t Main_IsMatchRunning();
void Main_SetMatchMenuTarget(const MENU_DEFINITION* menu, int32_t value);
const MENU_DEFINITION* Main_TakeMatchMenuTarget();
int32_t Main_IsRestartInPlace();
int32_t Main_GetMatchValueOrDefault();
int32_t Main_IsGameMediaPresent();
int32_t Main_IsGameMediaMissingInMatch(int32_t ignored);
float Main_GetDemonstrationClock();

// The replay capture store's budget from the largest free block: half of
// what lies above 0x20000 plus 0x20000, at most 0x420000; a block under
// 0x20000 gives what it has, never a wrapped size.
uint32_t Main_GetReplayBudget(uint32_t largest_free);
void Main_StartReplayCapture();
// While a saved document plays the match set-up creates no replay recorder:
// the viewing puts the document into the recorder's slot.
void Main_SetDocumentPlayback(int32_t on);
int32_t Main_IsDocumentPlayback();

// The backdrop scene bound by the start (null: none) and its parts.
struct MATCH_BACKDROP {
  MATCH_BACKDROP_SCENE* scene;
  int32_t part;
  int32_t last_part;
  float duration;
};
MATCH_BACKDROP& Main_GetMatchBackdrop();

// The loading-overlay hook mark and its frame counter.
struct MATCH_OVERLAY_HOOK {
  int32_t registered;
  int32_t frames;
};
MATCH_OVERLAY_HOOK& Main_GetLoadingOverlayHook();

struct MATCH_START {
  int32_t with_models;
  int32_t crowd;
  int32_t ended;
};
struct MATCH_END {
  int32_t ended;
};
constexpr int32_t MATCH_START_STEP_COUNT = 37;
constexpr int32_t MATCH_END_STEP_COUNT = 17;
MAIN_STEP_LIST<MATCH_START> Main_GetMatchStartSteps();
MAIN_STEP_LIST<MATCH_END> Main_GetMatchEndSteps();
// The step trace of the start and end orders; null turns it off.
void Main_SetMatchStepTrace(void (*trace)(const char* step));
