// The in-game menus joined to the program: the camera settings menu and the
// featured-game launcher go into the menus pushed by name (the pause list's
// row opens the camera menu by its name), with the match, the online input
// table, the sounds and the switch to the match.
#include <iterator>

#include "frontend/packages/frontend_packages.h"
#include "online/input/controller_slots.h"
#include "presentation/overlay/menus/camera_menu.h"
#include "presentation/overlay/menus/shot_chart.h"
#include "shell/main/run/main_run.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_screen.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"

void Main_InstallOverlayMenusWiring() {
  CAMERA_MENU_SERVICES& camera = Overlay_GetCameraMenuServices();
  camera.Main_GetActiveMatch = &Main_GetActiveMatch;
  camera.online_active = &Online_IsGameInProgress;
  camera.Online_IsControllerSlotFree = &Online_IsLocalController;
  camera.play_sound = &VelkoMenu_PlaySoundByHash;
  SHOT_CHART_SERVICES& chart = Overlay_GetShotChartServices();
  chart.play_sound = &VelkoMenu_PlaySoundByHash;
  chart.leave_menu = [] {
    if (MENU_PROCESS* process = Main_GetMainProcess()) VelkoMenu_PopMenu(process);
  };
  // The match loads and its screen follows, as the game set-up's does.
  chart.start_match = [](MENU_PROCESS* process) {
    if (FrontEnd_BeginMatchLoad()) FrontEnd_PushMatchScreen(process);
  };
  static const MENU_DEFINITION* const menus[] = {Overlay_GetCameraMenu(), Overlay_GetFeaturedGameMenu()};
  VelkoMenu_RegisterMenus(menus, static_cast<int32_t>(std::size(menus)));
}
