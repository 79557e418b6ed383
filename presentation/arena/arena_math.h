// Small numeric services of the arena code that the league's rules share.
#pragma once
#include <cstdint>

// The floor of x as an integer; past the int range the nearest end, and 0
// for a value that is not a number.
int32_t Arena_FloorToInt(float x);
