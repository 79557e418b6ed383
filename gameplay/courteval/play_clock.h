// Each side's play-clock block of court evaluation: the game time its
// current play started (3.4028235e38 before any). Kept for real; the
// evaluation that reads it comes with court evaluation. Main thread only.
#pragma once

struct TEAM_GAME_RECORD;

void CourtEval_StartPlayClock(const TEAM_GAME_RECORD* team);
// 3.4028235e38 for a null team or before a start.
float CourtEval_GetPlayClockStart(const TEAM_GAME_RECORD* team);
void CourtEval_ResetPlayClocks();
