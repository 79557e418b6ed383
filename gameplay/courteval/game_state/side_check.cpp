#include "gameplay/courteval/game_state/side_check.h"

void CourtEval_RunSideCheck(TEAM_GAME_RECORD*) {}
