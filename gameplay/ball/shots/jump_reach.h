// The reach test of a jump ball: whether the actor's two-hand jump reaches
// the current ball (the jump table's test, warm_up_shots.h). Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Ball_IsBallInJumpReach(const GAME_ACTOR* actor);
