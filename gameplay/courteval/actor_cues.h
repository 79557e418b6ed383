// The actor cues that animation states post for the court evaluation. No
// evaluation reads them yet: the last cue posted is kept, with a count of
// all cues since game start, for the code that will. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct COURTEVAL_ACTOR_CUE {
  int32_t value;
  GAME_ACTOR* actor;
  int32_t kind;
};

void CourtEval_PostActorCue(int32_t value, GAME_ACTOR* actor, int32_t kind);
// The last cue posted (all zero before any) and the number posted.
COURTEVAL_ACTOR_CUE CourtEval_GetLastActorCue();
int32_t CourtEval_GetActorCueCount();
void CourtEval_ResetActorCues();
