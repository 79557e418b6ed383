// The game type's drill roles as the team coordination reads them (its
// value query is in game_type_queries.h): the drill actor of each side,
// which the drill code names while a drill runs. No drill names one yet, so
// there is none until drill code (or a test) sets it.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/game_type_queries.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The drill actor of the team's side; null outside drills.
GAME_ACTOR* GameType_GetDrillActor(const TEAM_GAME_RECORD* team);
// Side 0 home, 1 away; null clears it.
void GameType_SetDrillActor(int32_t side, GAME_ACTOR* actor);
