#include "presentation/arena/arena_crowd.h"

int32_t Arena_GetCrowdValue() { return 0; }
void Arena_ResetCrowdReactions() {}
void Arena_PlayAwayReaction() {}
void Arena_UpdateCrowdReaction(int32_t) {}
void Arena_UpdateCrowd(float) {}
void Arena_PostReaction(int32_t, const float*, int32_t, GAME_ACTOR*) {}
