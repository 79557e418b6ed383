/*
 * Keeps one cue in a file-level slot that each post overwrites, so a reader sees the newest cue
 * and learns from the count whether others came between.
 */
#include "gameplay/courteval/actor_cues.h"

namespace actor_cues_local {
COURTEVAL_ACTOR_CUE last = {};
int32_t count = 0;
}  // namespace actor_cues_local

void CourtEval_PostActorCue(int32_t value, GAME_ACTOR* actor, int32_t kind) {
  actor_cues_local::last = {value, actor, kind};
  ++actor_cues_local::count;
}

COURTEVAL_ACTOR_CUE CourtEval_GetLastActorCue() { return actor_cues_local::last; }
int32_t CourtEval_GetActorCueCount() { return actor_cues_local::count; }
void CourtEval_ResetActorCues() {
  actor_cues_local::last = {};
  actor_cues_local::count = 0;
}
