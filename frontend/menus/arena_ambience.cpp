/*
 * Stores one flag and turns any nonzero setting into 1.
 */
#include "frontend/menus/arena_ambience.h"

namespace arena_ambience_local {
int32_t flag = 1;
}

int32_t FrontEnd_GetArenaAmbienceFlag() { return arena_ambience_local::flag; }
void FrontEnd_SetArenaAmbienceFlag(int32_t on) { arena_ambience_local::flag = on ? 1 : 0; }
