// The activity class 0..5 of an actor, the row of the injury chance curves,
// from its animation-state category. The rules classify no state category
// yet, so every actor is in class 0. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Player_GetActivityClass(const GAME_ACTOR* actor);
