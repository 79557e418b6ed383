// Module initialisation: the game's modules in their fixed order, the
// packages every screen needs, the roster with its fall-back to the shipped
// file, the main menu process and the boot-up sequence over loading frames.
// It runs once, after the engine has started and before the main loop; each
// module's start may use the ones before it (the handlers before a package
// with their data, the devices before any path, the menu process before the
// boot sequence), and last the start-up controller prompt. Its 37 steps
// are one constant table; a trace hears each step's name as it is reached.
//
// A package that fails to load is the loading service's business and
// initialisation goes on. Without an installed roster the failure is logged
// once through the network library's log and the shipped "roster.iff" is
// loaded through "NO_SYNC_SERVICE:".
//
// The loading-frame pump runs update passes (and loading frames while the
// loading service works or the boot sequence runs) until the loading
// service is idle and, when asked to wait for the boot sequence, that
// sequence has ended or a user pressed a button while it could be skipped.
// A quit request ends it at once: the request thread stops on a quit, so
// the loads would never finish.
//
// The boot-up screen and the front end's packages come in through tables of
// calls (MAIN_BOOTUP_CALLS, MAIN_FRONTEND_PACKAGE_CALLS); without them there
// is no boot-up screen (finished, skippable) and no front-end package.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/static_context.h"
#include "shell/main/run/steps.h"

class KZHEAPINTERFACE;
struct MENU_DEFINITION;
struct MENU_PROCESS;

// The boot-up screen's calls as module initialisation and the pump make
// them. Every entry is set; the default is a world without a boot-up
// screen: nothing to start, show, update, draw, leave or unload, finished
// and skippable, and the main process's root is an empty menu.
struct MAIN_BOOTUP_CALLS {
  const MENU_DEFINITION* root_menu;                                        // the boot-up menu
  void (*start)(KZHEAPINTERFACE* boot_heap, KZHEAPINTERFACE* second_heap);  // Main_StartBootUp
  void (*show)();                                                           // Main_ShowBootUpScreen
  void (*update)(float seconds);                                            // Main_UpdateBootUp
  void (*draw)();                                                           // Main_DrawBootUp
  int (*is_skippable)();                                                    // Main_IsBootUpSkippable
  int (*is_finished)();                                                     // Main_IsBootUpFinished
  void (*leave)(MENU_PROCESS* process);                                     // Main_LeaveBootUpScreen
  void (*unload)();                                                         // Main_UnloadBootUp
};
// Null restores the default.
void Main_SetBootUpCalls(const MAIN_BOOTUP_CALLS* calls);
const MAIN_BOOTUP_CALLS& Main_GetBootUpCalls();
const MENU_DEFINITION* Main_GetRootMenu();

// The front end's package calls (Main_LoadFrontEndPackages,
// Main_EnterFrontEnd); the default loads and enters nothing.
struct MAIN_FRONTEND_PACKAGE_CALLS {
  void (*load)();
  void (*enter)(int32_t first_time);
};
void Main_SetFrontEndPackageCalls(const MAIN_FRONTEND_PACKAGE_CALLS* calls);
const MAIN_FRONTEND_PACKAGE_CALLS* Main_GetFrontEndPackageCalls();

// The packages module initialisation loads. The roster rows load into the
// local roster context; "VelkoGlobal.iff" has the UI runtime's context set
// as its parent.
enum MAIN_PACKAGE_ID : int32_t {
  MAIN_PACKAGE_PLAYDATA = 0,
  MAIN_PACKAGE_GLOBAL = 1,
  MAIN_PACKAGE_VELKOGLOBAL = 2,
  MAIN_PACKAGE_ROSTER = 3,
  MAIN_PACKAGE_SHIPPED_ROSTER = 4,
  MAIN_PACKAGE_COUNT = 5,
};
enum MAIN_PACKAGE_PARENT : int32_t {
  MAIN_PACKAGE_NO_PARENT = 0,
  MAIN_PACKAGE_UI_CONTEXT_SET = 1,
  MAIN_PACKAGE_INTO_ROSTER_CONTEXT = 2,
};
struct MAIN_PACKAGE {
  uint32_t context_hash;
  const char16_t* path;
  int32_t parent;
  uint32_t file_hash;  // of the allocation tag
  uint32_t line;
};
// How a package's load went: posted to the loading service (0 when
// refused), done when its callback came, success as the callback said.
struct MAIN_PACKAGE_RESULT {
  int32_t posted;
  int32_t done;
  int32_t success;
};
const MAIN_PACKAGE* Main_GetPackageTable();
MAIN_PACKAGE_RESULT Main_GetPackageResult(int32_t id);

// The data set's table files (the project's own, beside the program on
// "DVD:"): read with the shared packages, once the game's devices are
// mounted. A missing or damaged file leaves its table as it was.
struct MAIN_DATA_FILE {
  const char* name;
  int32_t (*load)();         // 1 loaded
  const char* (*reason)();   // why the last load refused the file
};
constexpr int32_t MAIN_DATA_FILE_COUNT = 7;
const MAIN_DATA_FILE* Main_GetDataFileTable();
// What the file's load answered; 0 before it ran. A refused file is
// reported (Main_Report) with its reader's reason, kept here ("" when it
// loaded or has not been read).
int32_t Main_GetDataFileResult(int32_t id);
const char* Main_GetDataFileError(int32_t id);

// What the steps hand on to each other: the roster's context, which holds
// "roster.iff" while its data installs and is unloaded at the end. It lives
// in static storage, so a load that a quit request leaves pending never
// points at a context that is gone.
struct MAIN_MODULE_INIT {
  KZSTATICCONTEXT* roster_context;
  int32_t ended;
};
constexpr int32_t MAIN_MODULE_INIT_STEP_COUNT = 37;
MAIN_STEP_LIST<MAIN_MODULE_INIT> Main_GetModuleInitSteps();
// Hears the name of every module initialisation step; null turns it off.
void Main_SetModuleInitTrace(void (*trace)(const char* call));

void Main_InitModule();
void Main_InitUiRuntime();
void Main_InitGameModules();
void Main_RegisterResourceHandlers();

// The two groups of resource-handler registrations, in their order (the
// first is module initialisation's ninth step). Each links its handler at
// the front of the registry's list, so a later one is found first; the
// clip handlers alone are appended at its back.
struct MAIN_NAMED_CALL {
  const char* name;
  void (*call)();
};
constexpr int32_t MAIN_FIRST_HANDLER_GROUP_COUNT = 24;
constexpr int32_t MAIN_SECOND_HANDLER_GROUP_COUNT = 21;
const MAIN_NAMED_CALL* Main_GetFirstHandlerGroup();
const MAIN_NAMED_CALL* Main_GetSecondHandlerGroup();

// The loading-frame pump; waits for the boot sequence when the flag is set.
constexpr uint32_t MAIN_BOOTUP_SKIP_MASK = 0x1000000Du;
constexpr int32_t MAIN_CONTROLLER_SLOTS = 10;
void Main_PumpLoadingFrames(int32_t wait_for_boot);
// A one-shot callback the pump asks before each frame: while it answers 0
// the frame is held back; the first nonzero answer clears it.
void Main_SetLoadingFrameCallback(int (*callback)());

struct MAIN_LOADING_FRAME {
  int32_t wait_for_boot;
  uint64_t* last_tick;  // the previous pass's tick
  float seconds;
  int32_t idle;
  int32_t returned;  // the pump is done
  int32_t ended;     // this pass is over
};
constexpr int32_t MAIN_LOADING_FRAME_STEP_COUNT = 20;
MAIN_STEP_LIST<MAIN_LOADING_FRAME> Main_GetLoadingFrameSteps();
// Hears every step of every pass; null turns it off.
void Main_SetLoadingFrameTrace(void (*trace)(const char* call));
// Passes run since the process started.
uint32_t Main_GetLoadingFramePassCount();
// Where the pump reads a slot's pressed-this-frame buttons; null restores
// the online layer's.
void Main_SetLoadingFrameInput(uint32_t (*pressed)(int32_t slot, int32_t frame));
