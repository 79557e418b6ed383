#include "gameplay/teamai/core/blocked_movement.h"

void TeamAI_OnBlockedMovement(GAME_ACTOR*, int32_t, float) {}
