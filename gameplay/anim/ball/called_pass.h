// The pass a user called for a team-mate, started by the off-ball call. No
// pass animations exist before animation content (the default clip set)
// brings them: nothing starts. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void Anim_StartCalledPass(GAME_ACTOR* caller, GAME_ACTOR* target, int32_t flag);
