// A dialog with a title and a list of options, each a text (name hash) and
// the result code it answers, the list ended by {0, 0}; its argument block
// holds a player and a team. There is no dialog on screen yet: nothing
// opens and the answer is 0, the "do nothing" of every list that asks it,
// so nothing is ever chosen for the user. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_BUTTON;
struct PLAYERDATA;
struct TEAMDATA;

int32_t VelkoMenu_OpenOptionDialog(MENU_PROCESS* process, uint32_t title, const MENU_BUTTON* options,
                                   PLAYERDATA* player, TEAMDATA* team);
