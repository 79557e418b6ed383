// The module routines the launchers call whose own module is still on its
// way: the answers of a world without those routines. Removed when that
// module lands. The others the launchers call are the behaviour modules'
// own (included here so that the launchers keep one include).
#pragma once
#include <cstdint>

#include "gameplay/behavior/decision_rolls.h"
#include "gameplay/behavior/match_helpers.h"
#include "gameplay/behavior/module_services.h"
#include "gameplay/behavior/module_tests.h"
#include "gameplay/behavior/placement_routines.h"
#include "gameplay/behavior/stand_spots.h"

struct GAME_ACTOR;
void Behavior_SetPlaySlotState(GAME_ACTOR* actor, int32_t state);
void Behavior_GetTeamLeadSpot(const GAME_ACTOR* actor, float out[4]);
struct TEAM_GAME_RECORD;
TEAM_GAME_RECORD* Rules_GetRestartTeam();
