#include "gameplay/courteval/side_check.h"

void CourtEval_RunSideCheck(TEAM_GAME_RECORD*) {}
