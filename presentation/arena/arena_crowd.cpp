/*
 * Passes gameplay's crowd events on to the script and cue sounds and holds one cue value between
 * calls; posted reactions are dropped.
 */
#include "presentation/arena/arena_crowd.h"

#include "presentation/arena/audio/crowd_cues.h"
#include "presentation/arena/audio/crowd_sound.h"

void Arena_PlayAwayReaction() { Arena_ScriptAwww(0); }
void Arena_PostReaction(int32_t, const float*, int32_t, GAME_ACTOR*) {}

namespace arena_crowd_cue_local {
int32_t cue_value = 0;
}  // namespace arena_crowd_cue_local

void Crowd_SetCueValue(int32_t value) { arena_crowd_cue_local::cue_value = value; }
int32_t Crowd_GetCueValue() { return arena_crowd_cue_local::cue_value; }
void Crowd_StartCue(int32_t, int32_t cue, const float*, int32_t) {
  // Only the index is used, and one outside 0 to CROWD_CUE_COUNT - 1 starts nothing.
  if (cue >= 0 && cue < CROWD_CUE_COUNT) Arena_GetCrowdCues()->StartDefault(cue, 0);
}
