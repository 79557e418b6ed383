// The game type's idle animation of an actor, asked for when a scripted
// moment hands a player back to the game type. No game type has idle
// animations yet: none is ever found, so a ball holder gives up his ball
// (state 8) on the second try and nothing starts. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Non-zero when an idle started (the animation lock is then cleared);
// refused while the actor is locked unless forced.
int32_t GameType_StartActorIdle(GAME_ACTOR* actor, int32_t forced);
