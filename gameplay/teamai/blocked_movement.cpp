#include "gameplay/teamai/blocked_movement.h"

void TeamAI_OnBlockedMovement(GAME_ACTOR*, int32_t, float) {}
