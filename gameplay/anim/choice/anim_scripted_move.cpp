#include "gameplay/anim/choice/anim_scripted_move.h"

int32_t Anim_TryScriptedMove(GAME_ACTOR*, const void*, int32_t, int32_t) { return 0; }

int32_t Anim_RequestWalkIn(GAME_ACTOR*, const void*, int32_t, int32_t) { return 0; }
