#include "frontend/pages/menu_access.h"

int32_t FrontEndPage_CheckMenuState(MENU_PROCESS*, const MENU_DEFINITION*) { return 1; }
int32_t FrontEndPage_CheckMenuAccess(MENU_PROCESS*, const MENU_DEFINITION*) { return 1; }
