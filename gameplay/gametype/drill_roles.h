// The game type's drill roles as the team coordination reads them (its
// value query is in game_type_queries.h). No drill assigns role actors yet:
// there is no drill-role actor.
#pragma once
#include <cstdint>

#include "gameplay/gametype/game_type_queries.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

GAME_ACTOR* GameType_GetDrillActor(const TEAM_GAME_RECORD* team);
