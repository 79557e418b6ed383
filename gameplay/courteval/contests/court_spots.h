// The court spots of the on-court players' slots in the dunk contest as the
// stand positions ask for them before the game types' contest flow exists: no
// slot has a spot. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 with the spot (x, y, z, 1) and heading of the actor's slot; 0 and
// nothing written without one.
int32_t CourtEval_GetCourtSpot(const GAME_ACTOR* actor, float out_spot[4], int32_t* out_heading);
