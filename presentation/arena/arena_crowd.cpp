#include "presentation/arena/arena_crowd.h"

void Arena_ResetCrowdReactions() {}
void Arena_PlayAwayReaction() {}
void Arena_UpdateCrowdReaction(int32_t) {}
void Arena_PostReaction(int32_t, const float*, int32_t, GAME_ACTOR*) {}

namespace arena_crowd_cue_local {
int32_t cue_value = 0;
}  // namespace arena_crowd_cue_local

void Crowd_SetCueValue(int32_t value) { arena_crowd_cue_local::cue_value = value; }
int32_t Crowd_GetCueValue() { return arena_crowd_cue_local::cue_value; }
void Crowd_StartCue(int32_t, int32_t, const float*, int32_t) {}
