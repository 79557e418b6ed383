// The front end's first menu, to which the boot-up screen hands the main
// process over. Its screens come with the front end itself: the title page
// and the start-up screen behind it are not built, so on its first update
// the menu runs what the start-up screen asks of the save manager (the
// user's save data and profiles) and answers no other event. The start-up
// runs once in the process's life.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;

constexpr uint32_t FRONTEND_MENU_NAME_HASH = 0x123D83CDu;

const MENU_DEFINITION* FrontEnd_GetFrontEndMenu();
// True once the start-up has run.
int32_t FrontEnd_HasStartupRun();
