// Court evaluation's side check of a stoppage as the actor core asks for
// it before the bench scene and the team play records exist: no bench is
// shown, so a side check plans no dead-ball change. Main thread only.
#pragma once

struct TEAM_GAME_RECORD;

void CourtEval_RunSideCheck(TEAM_GAME_RECORD* team);
