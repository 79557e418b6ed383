#include "gameplay/behavior/launchers/pending_module_routines.h"
#include "gameplay/rules/state/rules_state.h"
void Behavior_SetPlaySlotState(GAME_ACTOR*, int32_t) {}
void Behavior_GetTeamLeadSpot(const GAME_ACTOR*, float out[4]) { out[0] = out[1] = out[2] = 0.0f; out[3] = 1.0f; }
TEAM_GAME_RECORD* Rules_GetRestartTeam() { return Rules_GetState()->offence; }
