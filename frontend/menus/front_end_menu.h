// The front end's first menu, to which the boot-up screen hands the main
// process over. Its screens come with the front end itself; until then it
// answers no event.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;

constexpr uint32_t FRONTEND_MENU_NAME_HASH = 0x123D83CDu;

const MENU_DEFINITION* FrontEnd_GetFrontEndMenu();
