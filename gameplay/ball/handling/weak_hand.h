// A ball-handling rating lowered while the ball is in the player's weaker
// hand alone: the ball-hand bits of his state's first flag word (bit 0 the
// right hand, bit 1 the left) against his roster handedness.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The rating, or with the ball in the weak hand only
// 25 + (rating - 25) x (rating 64 - 25) / 74 (whole numbers), kept between
// the rating and 25.
int32_t Ball_ApplyWeakHand(const GAME_ACTOR* player, int32_t rating);
