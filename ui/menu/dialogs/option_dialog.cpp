/*
 * Answers 0 to every call and opens nothing, whatever options it is given.
 */
#include "ui/menu/dialogs/option_dialog.h"

int32_t VelkoMenu_OpenOptionDialog(MENU_PROCESS*, uint32_t, const MENU_BUTTON*, PLAYERDATA*, TEAMDATA*) { return 0; }
