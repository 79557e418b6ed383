#include "gameplay/anim/state/anim_state_row.h"

#include "gameplay/anim/state/game_timer.h"

uint32_t Anim_GetStateRowFlags(const GAME_ACTOR*) { return 0; }
int32_t Anim_GetMovementMode(const GAME_ACTOR*) { return 0; }
float Anim_GetStateRunTime(const GAME_ACTOR*) { return GameTimer_GetRootSeconds(); }
