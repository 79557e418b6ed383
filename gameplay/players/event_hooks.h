// Game happenings raised on one actor as a small event number (0..24).
// The reactions that answer them (bench moods, the walk to the scorer's
// table) do not exist yet: an event is taken and changes nothing.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void Player_DispatchEventHook(GAME_ACTOR* actor, int32_t event, int32_t argument);
