// The uniform draw from a cluster statistics entry: seven channels, each a
// spread and a mean in hundredths. Main thread only (the game generator).
#pragma once
#include <cstdint>

struct RULES_CLUSTER_STATS {
  uint16_t spreads[7];
  uint16_t means[7];
};
static_assert(sizeof(RULES_CLUSTER_STATS) == 28);

// (2r - 1) x spread + mean, in units, clamped to [low, high]; a channel out
// of 0..6 reads low.
float Rules_DrawFromClusterStats(const RULES_CLUSTER_STATS* entry, int32_t channel, float low, float high);
