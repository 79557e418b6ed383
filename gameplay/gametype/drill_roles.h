// The game type's drill roles and its value query as the team coordination
// reads them. No drill assigns role actors yet and no game type answers
// the query: there is no drill-role actor and the query gives 0 with the
// five values 0.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

GAME_ACTOR* GameType_GetDrillActor(const TEAM_GAME_RECORD* team);
int32_t GameType_QueryValue(int32_t a, int32_t b, int32_t out[5]);
