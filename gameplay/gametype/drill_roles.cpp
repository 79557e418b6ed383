#include "gameplay/gametype/drill_roles.h"

GAME_ACTOR* GameType_GetDrillActor(const TEAM_GAME_RECORD*) { return nullptr; }
