#include "gameplay/courteval/next_state.h"

int32_t CourtEval_ChooseNextControlState(const COURTEVAL_TEAM_CONTROL*, const float*) { return 0; }
