// The front-end page tests behind the shell's two menu guards. No page
// restricts a menu before the front-end pages exist.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_DEFINITION;

int32_t FrontEndPage_CheckMenuState(MENU_PROCESS* process, const MENU_DEFINITION* menu);
int32_t FrontEndPage_CheckMenuAccess(MENU_PROCESS* process, const MENU_DEFINITION* menu);
