// The game-start contact switch: when on, a player without the ball keeps
// less of its push against an opponent. Off at game start; game code sets
// it.
#pragma once
#include <cstdint>

int32_t Player_GetContactSwitch();
void Player_SetContactSwitch(int32_t on);
