// The routines the launchers call whose owners are not written yet: the
// play-slot state of the court queries (no reader keeps it), the team's
// lead position for a slot (no formation spots exist: the centre) and the
// rules' restart team (no restart is staged: the offence).
#pragma once
#include <cstdint>
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
void Behavior_SetPlaySlotState(GAME_ACTOR* actor, int32_t state);
void Behavior_GetTeamLeadSpot(const GAME_ACTOR* actor, float out[4]);
TEAM_GAME_RECORD* Rules_GetRestartTeam();
