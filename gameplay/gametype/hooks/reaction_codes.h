// The game type's reaction codes: a code names the reaction state an actor's
// reaction record is put into when a court-side or bench clip starts. Code
// 1..10 is state 34 + code, code 11 state 11; code 0 and any other code
// leave the record as it is. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void GameType_SetReactionStateByCode(GAME_ACTOR* actor, int32_t code);
