#include "gameplay/gametype/drill_state.h"

int32_t GameType_IsActorInDrillState(const GAME_ACTOR*) { return 0; }
