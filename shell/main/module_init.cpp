/*
 * Keeps module start-up as a table of named steps, so one list can be both run here and handed out
 * to callers. Main_InitModule passes that table, a fresh state block and the current trace hook to
 * Main_RunSteps.
 */
#include "shell/main/module_init.h"

#include "engine/time/timer.h"
#include "render/display/display.h"
#include "shell/display/display_setup.h"
#include "shell/main/frame.h"
#include "shell/main/main_run.h"
#include "shell/platform_update/platform_update.h"
#include "ui/menu/menu_process.h"

namespace module_init_local {

// No screen yet: a root menu that answers no event.
constexpr MENU_DEFINITION kRootMenu = {0, 0, 0, 0, 0, nullptr};

void (*trace)(const char*) = nullptr;

// Answers 1 only while no main process is set, which guards the creation step against replacing an
// existing one.
int NoMainProcess(const MAIN_MODULE_INIT&) { return Main_GetMainProcess() == nullptr; }

constexpr MAIN_STEP<MAIN_MODULE_INIT> STEPS[] = {
    {"Gfx_InitFramePacer", nullptr, [](MAIN_MODULE_INIT&) { Gfx_InitFramePacer(); }},
    {"Main_StartPlatform", nullptr, [](MAIN_MODULE_INIT&) { Main_StartPlatform(); }},
    {"Main_RegisterDisplayHandlers", nullptr, [](MAIN_MODULE_INIT&) { Main_RegisterDisplayHandlers(); }},
    {"Main_ClearResourceSyncTable", nullptr, [](MAIN_MODULE_INIT&) { Main_ClearResourceSyncTable(); }},
    {"VelkoMenu_CreateProcess", &NoMainProcess,
     [](MAIN_MODULE_INIT&) { Main_SetMainProcess(VelkoMenu_CreateProcess(MAIN_PROCESS_KIND_HASH, &kRootMenu)); }},
    {"Main_SetLastFrameTick", nullptr, [](MAIN_MODULE_INIT&) { Main_SetLastFrameTick(Util_ReadTimer()); }},
};
// The count is also the length handed out with the table, so adding a seventh step without raising
// it stops the build.
static_assert(sizeof STEPS / sizeof STEPS[0] == MAIN_MODULE_INIT_STEP_COUNT, "every module step once");

}  // namespace module_init_local

const MENU_DEFINITION* Main_GetRootMenu() { return &module_init_local::kRootMenu; }

MAIN_STEP_LIST<MAIN_MODULE_INIT> Main_GetModuleInitSteps() {
  return {module_init_local::STEPS, MAIN_MODULE_INIT_STEP_COUNT};
}

// The parameter hides the variable of the same name, hence the qualified assignment.
void Main_SetModuleInitTrace(void (*trace)(const char* call)) { module_init_local::trace = trace; }

void Main_InitModule() {
  MAIN_MODULE_INIT init = {};
  Main_RunSteps(Main_GetModuleInitSteps(), init, module_init_local::trace);
}
