// The default-animation reset the ball code applies to an actor after a
// player swap. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Mode 0 after a swap: the actor returns to its default animation.
void Ball_ResetActorAnim(GAME_ACTOR* actor, int32_t mode);
