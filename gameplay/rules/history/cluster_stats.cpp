/*
 * Draws a random value around a channel's mean; a null entry or bad channel uses up no draw.
 */
#include "gameplay/rules/history/cluster_stats.h"

#include <algorithm>

#include "engine/math/random.h"

float Rules_DrawFromClusterStats(const RULES_CLUSTER_STATS* entry, int32_t channel, float low, float high) {
  if (!entry || channel < 0 || channel >= 7) return low;
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  // Spread 200, mean 500 and r 0.75 give 1 + 5 = 6.
  const float value = (2.0f * r - 1.0f) * entry->spreads[channel] * 0.01f + entry->means[channel] * 0.01f;
  return std::min(std::max(value, low), high);
}
