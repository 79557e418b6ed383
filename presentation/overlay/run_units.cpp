/*
 * Compares the time with one to four period lengths in turn, so the upper bounds are inclusive.
 */
#include "presentation/overlay/run_units.h"

#include "gameplay/rules/flow/match_clock.h"

int32_t Overlay_QuantizeRunLength(float t) {
  const float u = Rules_GetPeriodLength();
  // Written as negated comparisons so that a NaN time or length also gives 0.
  if (!(t > 0.0f) || !(u > 0.0f)) return 0;
  for (int32_t k = 1; k <= 4; ++k)
    if (t <= static_cast<float>(k) * u) return k;
  return 5;
}
