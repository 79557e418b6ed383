// The per-frame update of the free-throw meter state (category 0x1b). The
// multi-actor free-throw code (the slide onto the spot, the meter owner
// and the release through the meter's verdict) has nothing yet: the
// shooter stays in the meter state until its clip ends, and its finish
// moves him on. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 0: the state stays.
int32_t MultiAnim_UpdateFreeThrowState(GAME_ACTOR* actor);
