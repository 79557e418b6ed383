// The front end's packages and its entry and exit. The menus outside a
// match need packages of their own (the UI framework's front-end scenes and
// their downloadable additions, front-end texts, credits, synchronised
// front-end data and three sizes of team logos); they occupy memory a match
// needs, so they are loaded when the front end is entered and unloaded
// before a match or another full-screen mode starts.
//
// Loading only queues: screens that need a package wait for it through the
// loading service. Entering binds the front end's listeners, text handler
// and services around the packages and loads the logos; leaving undoes it
// in reverse and unloads the logos. Entering twice or leaving twice has no
// further effect. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"


// The front-end list.
constexpr uint32_t FRONTEND_SYNC_CONTEXT = 0x48181338u;
constexpr uint32_t FRONTEND_CREDITS_CONTEXT = 0x7E522F64u;
constexpr uint32_t FRONTEND_VELKO_CONTEXT = 0x484B453Cu;
constexpr uint32_t FRONTEND_VELKO_DLC_CONTEXT = 0xD186A289u;
constexpr uint32_t FRONTEND_LOC_CONTEXT = 0x5FB84185u;
constexpr uint32_t FRONTEND_DLC_CONTEXT = 0xDDCCC37Bu;
// The "UPDATE:" device, by its prefix hash.
constexpr uint32_t FRONTEND_UPDATE_DEVICE_HASH = 0x4E6334D6u;
// The logo list.
constexpr uint32_t FRONTEND_LOGOS_LARGE_CONTEXT = 0x6800C2FFu;
constexpr uint32_t FRONTEND_LOGOS_MEDIUM_CONTEXT = 0xFC86B181u;
constexpr uint32_t FRONTEND_LOGOS_SMALL_CONTEXT = 0x8615D6F2u;
// The namespace of the front end's text handler.
constexpr uint32_t FRONTEND_HELPTEXT_NAMESPACE = 0xE5BACC5Cu;

class KZRESOURCECONTEXT;
struct MENU_PROCESS;

// What the front end needs of the shell's save manager and match start,
// handed down at start-up; a null entry is skipped.
struct FRONTEND_SHELL_SERVICES {
  void (*set_save_manager_front_end)(int32_t value);
  // The start-up screen's loads of the user's save data and profiles; 1
  // when they ran.
  int32_t (*run_startup_loads)(MENU_PROCESS* owner);
  // The game set-up's match start: the game loader begun for the match set
  // up, whether it has finished (every item in and no package still
  // loading), and the match screen pushed on the process.
  void (*begin_match_load)();
  int32_t (*is_match_loaded)();
  void (*push_match_screen)(MENU_PROCESS* process);
};
void Main_SetFrontEndShellServices(const FRONTEND_SHELL_SERVICES* services);
const FRONTEND_SHELL_SERVICES* Main_GetFrontEndShellServices();
// The save manager's start-up loads for the owner's screens (0 without
// them), then the quick-resume state's own load.
int32_t FrontEnd_RunStartupLoads(MENU_PROCESS* owner);
// The match start through the shell: 0 (nothing begun) without it; the
// loader counts as finished without it.
int32_t FrontEnd_BeginMatchLoad();
int32_t FrontEnd_IsMatchLoaded();
void FrontEnd_PushMatchScreen(MENU_PROCESS* process);

// Creates the recently-used list, queues the four front-end packages in
// order, then the localised ones, and arms the screen-transition capture.
void Main_LoadFrontEndPackages();
// "feloc.iff" only when the file exists, then "velko_kav_dlc.iff".
void Main_LoadFrontEndLocPackages();
void Main_UnloadFrontEndPackages(int32_t transition);
// resume 1 after start-up, 0 after a match.
void Main_EnterFrontEnd(int32_t resume);
void Main_LeaveFrontEnd();
int32_t Main_IsInFrontEnd();
void Main_LoadLogoPackages();
// The front end's UI scenes in "VelkoFrontend.iff": the title tree, shown
// once the package has loaded, and the menu tree; both leave the display
// before the package unloads. 1 when the title tree was found.
constexpr uint32_t FRONTEND_TITLE_TREE = Util_HashNameConst("TITLE");
constexpr uint32_t FRONTEND_MENU_TREE = Util_HashNameConst("MENU");
constexpr uint32_t FRONTEND_ROSTER_TREE = Util_HashNameConst("ROSTER");
int32_t FrontEnd_ShowTitleTree();
// 1 when the named tree is loaded.
int32_t FrontEnd_HasUiTree(uint32_t name);
void FrontEnd_HideUiTrees();
void Main_UnloadLogoPackages();

// The static context of a package of either list, by its context hash
// (null for other hashes).
KZRESOURCECONTEXT* Main_GetFrontEndContext(uint32_t name_hash);
