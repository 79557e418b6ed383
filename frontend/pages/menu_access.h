// The front-end page tests behind the shell's two menu guards. No page
// restricts a menu before the front-end pages exist.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

struct MENU_PROCESS;
struct MENU_DEFINITION;

int32_t FrontEndPage_CheckMenuState(MENU_PROCESS* process, const MENU_DEFINITION* menu);
int32_t FrontEndPage_CheckMenuAccess(MENU_PROCESS* process, const MENU_DEFINITION* menu);

// The front-end pages' start-up calls, before the pages exist. The loading
// screen's reset marks it active and takes its reference on the game mode's
// second shared resource cache, which it holds from then on; the title
// page, help text, loading director and menus have no data to queue or set
// up yet, and the loading screens' start only marks them started. The
// credits handler is registered under its type and binds nothing yet.
void FrontEnd_InitTitlePage();
void FrontEnd_InitHelpText();
void FrontEnd_InitLoadingDirector();
void FrontEnd_InitMenus();
void FrontEndPage_ResetLoadingScreen(int32_t flag);
int32_t FrontEndPage_IsLoadingScreenActive();
void FrontEndPage_StartLoadingScreens();
int32_t FrontEndPage_AreLoadingScreensStarted();

