#include "gameplay/rules/state/activity_class.h"

int32_t Player_GetActivityClass(const GAME_ACTOR*) { return 0; }
