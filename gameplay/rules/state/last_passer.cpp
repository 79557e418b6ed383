#include "gameplay/rules/state/last_passer.h"

namespace last_passer_local {
GAME_ACTOR* last_passer = nullptr;
}

void Rules_SetLastPasser(GAME_ACTOR* passer) { last_passer_local::last_passer = passer; }
GAME_ACTOR* Rules_GetLastPasser() { return last_passer_local::last_passer; }
