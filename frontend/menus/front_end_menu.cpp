#include "frontend/menus/front_end_menu.h"

#include "ui/menu/menu_process.h"

namespace front_end_menu_local {
constexpr MENU_DEFINITION kMenu = {0, 0, 0, FRONTEND_MENU_NAME_HASH, 0, nullptr};
}  // namespace front_end_menu_local

const MENU_DEFINITION* FrontEnd_GetFrontEndMenu() { return &front_end_menu_local::kMenu; }
