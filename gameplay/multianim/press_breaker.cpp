/*
 * Stores the two stick values at index kind - 1, so kind 1 is entry 0; both start at 0 and keep
 * the last value set.
 */
#include "gameplay/multianim/press_breaker.h"

namespace press_breaker_local {
int32_t active = 0;
float values[2] = {};
}  // namespace press_breaker_local

int32_t MultiAnim_IsPressBreakerOn() { return press_breaker_local::active; }

void MultiAnim_SetPressBreakerValue(int32_t kind, float value) {
  if (kind == 1 || kind == 2) press_breaker_local::values[kind - 1] = value;
}

float MultiAnim_GetPressBreakerValue(int32_t kind) {
  return kind == 1 || kind == 2 ? press_breaker_local::values[kind - 1] : 0.0f;
}
