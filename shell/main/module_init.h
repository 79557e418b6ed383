// Module initialisation, at the least that keeps the main loop honest: the
// main menu process with an empty root menu, the platform's start, the
// display handlers, the frame pacer's defaults, the resource-sync table
// and the frame clock. The full list of modules
// comes with the module initialisation proper.
#pragma once

struct MENU_DEFINITION;

void Main_InitModule();
const MENU_DEFINITION* Main_GetRootMenu();
