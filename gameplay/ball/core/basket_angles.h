// The ball code's angle off the basket line: the unsigned angle (16-bit
// units, 0..0x8000) at a point between the attacked basket and another
// point. Main thread only.
#pragma once
#include <cstdint>

// At `at`, between the direction to the attacked basket and the direction
// to `from`.
int32_t Ball_GetAngleOffBasketLine(const float from[4], const float at[4]);
