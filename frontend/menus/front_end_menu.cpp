#include "frontend/menus/front_end_menu.h"

#include "frontend/menus/front_end_texts.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/screen_draw.h"
#include "frontend/packages/frontend_packages.h"
#include "engine/loading/loading_thread.h"
#include "league/game_mode/settings/game_settings.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/user_slots.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"

namespace front_end_menu_local {

int32_t startup_run = 0;
int32_t title_controller = -1;

void OnUpdate(MENU_PROCESS* process) {
  if (startup_run) return;
  startup_run = 1;
  FrontEnd_RunStartupLoads(process);
}

const MENU_DEFINITION* Menu();

// The prompt in the lower part of the canvas, the current user's name above
// it; without the title's scene, once nothing is loading, a notice of it
// while the title is the top menu (the main menu's cascade opens over it).
void OnDraw(MENU_PROCESS* process) {
  if (VelkoMenu_GetCurrentMenu(process) == Menu() && !FrontEnd_HasUiTree(FRONTEND_TITLE_TREE) &&
      Loading_GetService().IsIdle())
    VelkoMenu_DrawNoSceneNotice("TITLE");
  if (const USER_SLOT* user = GameMode_GetCurrentUser())
    FrontEnd_DrawScreenString(VelkoMenu_GetDefaultText(user), 0.0f, 100.0f, MENU_TEXT_ALIGN_CENTRE,
                              FRONTEND_LABEL_COLOUR);
  FrontEnd_DrawScreenText(FRONTEND_TEXT_TITLE_PROMPT, 0.0f, 140.0f, MENU_TEXT_ALIGN_CENTRE, FRONTEND_LABEL_COLOUR);
}

// A controller without a user signs in first: the slot of its user index,
// named on the keyboard over the title. 0 when the user backed out.
int32_t SignIn(MENU_PROCESS* process, int32_t controller) {
  if (controller < 0 || VelkoMenu_GetUserSlotForController(controller)) return 1;
  const int32_t user = VelkoMenu_GetControllerUser(controller);
  if (user < 0 || user >= USER_SLOT_PLAYING) return 1;
  return VelkoMenu_CreateUserSlot(user, process, 0, 1);
}

// Confirm (a pad's A is button 2) or a click: the controller that raised it
// signs in, takes the home side and the main menu's cascade opens over the
// title.
void OnAccept(MENU_PROCESS* process) {
  const int32_t controller = VelkoMenu_GetEventController(process);
  if (!SignIn(process, controller)) return;
  title_controller = controller;
  VelkoMenu_BeginTransition(process, FrontEnd_GetMainMenu(), nullptr);
}

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_UPDATE, MENU_CALLS<&OnUpdate>},
                                  {MENU_EVENT_DRAW, MENU_CALLS<&OnDraw>},
                                  {MENU_EVENT_CONFIRM, MENU_CALLS<&OnAccept>},
                                  {MENU_EVENT_BUTTON_2, MENU_CALLS<&OnAccept>},
                                  {MENU_EVENT_POINTER_SELECT, MENU_CALLS<&OnAccept>},
                                  {0, nullptr}};
constexpr MENU_DEFINITION kMenu = {.name_hash = FRONTEND_MENU_NAME_HASH,
                                   .events = kEvents,
                                   .hook = &VelkoMenu_StandardScreenHook,
                                   .flags = MENU_FLAG_BACK_SELECTS | MENU_FLAG_CONFIRM};

const MENU_DEFINITION* Menu() { return &kMenu; }

}  // namespace front_end_menu_local

const MENU_DEFINITION* FrontEnd_GetFrontEndMenu() { return &front_end_menu_local::kMenu; }
int32_t FrontEnd_HasStartupRun() { return front_end_menu_local::startup_run; }
int32_t FrontEnd_GetTitleController() { return front_end_menu_local::title_controller; }
