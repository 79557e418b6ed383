#include "gameplay/courteval/free_throw_possession.h"

void CourtEval_StartFreeThrowPossession() {}
