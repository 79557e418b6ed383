/*
 * Answers 0 for any actor and leaves both outputs unwritten.
 */
#include "gameplay/courteval/contests/court_spots.h"

int32_t CourtEval_GetCourtSpot(const GAME_ACTOR*, float*, int32_t*) { return 0; }
