// Module initialisation, at the least that keeps the main loop honest: the
// frame pacer's defaults, the platform's start, the display handlers, the
// resource-sync table, the main menu process with an empty root menu and
// the frame clock. The full list of modules comes with the module
// initialisation proper; it joins the same step table.
#pragma once
#include <cstdint>

#include "shell/main/steps.h"

struct MENU_DEFINITION;

void Main_InitModule();
const MENU_DEFINITION* Main_GetRootMenu();

struct MAIN_MODULE_INIT {
  int32_t ended;
};
constexpr int32_t MAIN_MODULE_INIT_STEP_COUNT = 6;
MAIN_STEP_LIST<MAIN_MODULE_INIT> Main_GetModuleInitSteps();
// Hears the name of every module initialisation step; null turns it off.
void Main_SetModuleInitTrace(void (*trace)(const char* call));
