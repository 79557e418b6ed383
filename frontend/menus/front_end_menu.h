// The title page in its least form, standing for the full title page with
// its attract loop until that screen is built: the front end's first menu,
// to which the boot-up screen hands the main process over. On its first
// update it runs what the start-up screen asks of the save manager (the
// user's save data and profiles; once in the process's life). It draws
// the title prompt and the current user's name; a confirm or a pointer
// click from a controller without a user signs it in first (the on-screen
// keyboard names the slot of its user index over the title; backing out
// stays on the title), then makes that controller the home side's and
// travels into the main menu's cascade. The process's controller mask stays as it is (all ones).
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;

constexpr uint32_t FRONTEND_MENU_NAME_HASH = 0x123D83CDu;

const MENU_DEFINITION* FrontEnd_GetFrontEndMenu();
// True once the start-up has run.
int32_t FrontEnd_HasStartupRun();
// The controller that left the title page last (-1 before any did).
int32_t FrontEnd_GetTitleController();
