#include "gameplay/ball/ball_scripts.h"

int32_t Ball_IsActorScriptActive(const GAME_ACTOR*) { return 0; }
int32_t Ball_TestActorScriptFlag2(const GAME_ACTOR*) { return 0; }
