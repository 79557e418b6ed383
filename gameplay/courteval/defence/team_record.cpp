/*
 * Gives the floor markers a team's control record, and counts play as stopped when the record has
 * no team behind it.
 */
#include "gameplay/courteval/defence/team_record.h"

#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/rules/state/rules_state.h"

TEAM_CONTROL_RECORD* CourtEval_GetTeamRecord(const TEAM_GAME_RECORD* team) { return CourtEval_GetTeamControl(team); }

int32_t CourtEval_IsPlayStopped(const TEAM_CONTROL_RECORD* record) {
  if (!record || !CourtEval_GetControlTeam(record)) return 1;
  return Rules_IsLivePlayPhase() ? 0 : 1;
}
