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
}  // namespace module_init_local

const MENU_DEFINITION* Main_GetRootMenu() { return &module_init_local::kRootMenu; }

void Main_InitModule() {
  Gfx_InitFramePacer();
  Main_StartPlatform();
  Main_RegisterDisplayHandlers();
  Main_ClearResourceSyncTable();
  if (!Main_GetMainProcess())
    Main_SetMainProcess(VelkoMenu_CreateProcess(MAIN_PROCESS_KIND_HASH, &module_init_local::kRootMenu));
  Main_SetLastFrameTick(Util_ReadTimer());
}
