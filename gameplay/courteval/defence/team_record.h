// A team's evaluation record, as the court's floor markers ask for it: the
// team's control record, and whether its play stands stopped (no live
// play phase: a dead ball before its throw-in, a free throw, a period's
// end). Pure reads. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_CONTROL_RECORD;
struct TEAM_GAME_RECORD;

// Null for a null team.
TEAM_CONTROL_RECORD* CourtEval_GetTeamRecord(const TEAM_GAME_RECORD* team);
// 1 for a null record, a record of no team, or outside a live play phase.
int32_t CourtEval_IsPlayStopped(const TEAM_CONTROL_RECORD* record);
