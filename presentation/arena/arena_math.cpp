/*
 * Floors a float to an integer, clamping first because an out-of-range cast is undefined; -1.5
 * gives -2.
 */
#include "presentation/arena/arena_math.h"

#include <cmath>

int32_t Arena_FloorToInt(float x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0f) return INT32_MAX;
  if (x < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(std::floor(x));
}
