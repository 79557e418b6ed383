#include "frontend/menus/front_end_menu.h"

#include "frontend/packages/frontend_packages.h"
#include "ui/menu/menu_process.h"

namespace front_end_menu_local {

int32_t startup_run = 0;

void OnUpdate(MENU_PROCESS* process) {
  if (startup_run) return;
  startup_run = 1;
  FrontEnd_RunStartupLoads(process);
}

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_UPDATE, MENU_CALLS<&OnUpdate>}, {0, nullptr}};
constexpr MENU_DEFINITION kMenu = {0, 0, 0, FRONTEND_MENU_NAME_HASH, 0, kEvents};

}  // namespace front_end_menu_local

const MENU_DEFINITION* FrontEnd_GetFrontEndMenu() { return &front_end_menu_local::kMenu; }
int32_t FrontEnd_HasStartupRun() { return front_end_menu_local::startup_run; }
