// The team AI hears of a player held up by a collision shape: the frame
// index of the contact history and how long it has been blocked. The team
// AI does nothing with it.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void TeamAI_OnBlockedMovement(GAME_ACTOR* actor, int32_t frame, float blocked_time);
