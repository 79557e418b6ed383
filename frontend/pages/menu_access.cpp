#include "frontend/pages/menu_access.h"

#include "engine/memory/main_heap.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/state/shared_cache.h"

namespace menu_access_local {
// The loading screens' cache is sized for the boot scene, not by play type.
constexpr uint32_t kLoadingScreenBudget = 0x780000;
int32_t loading_screen_active = 0;
int32_t loading_screens_started = 0;
}  // namespace menu_access_local

int32_t FrontEndPage_CheckMenuState(MENU_PROCESS*, const MENU_DEFINITION*) { return 1; }
int32_t FrontEndPage_CheckMenuAccess(MENU_PROCESS*, const MENU_DEFINITION*) { return 1; }

void FrontEnd_InitTitlePage() {}
void FrontEnd_InitHelpText() {}
void FrontEnd_InitLoadingDirector() {}
void FrontEnd_InitMenus() {}

void FrontEndPage_ResetLoadingScreen(int32_t flag) {
  menu_access_local::loading_screen_active = 1;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  GameMode_StartResourceCache(GameMode_GetSharedCache(GAMEMODE_CACHE_FRONT_END), heap, heap,
                              menu_access_local::kLoadingScreenBudget, 0);
  if (flag) FrontEndPage_StartLoadingScreens();
}

int32_t FrontEndPage_IsLoadingScreenActive() { return menu_access_local::loading_screen_active; }
void FrontEndPage_StartLoadingScreens() { menu_access_local::loading_screens_started = 1; }
int32_t FrontEndPage_AreLoadingScreensStarted() { return menu_access_local::loading_screens_started; }
