// The featured stat list the rule databases build for commentary: begun
// for a subject (kind 0 a player, 1 a team) and a scope, filled with up to
// five stat ids below 224, then sorted by the subject's league rank in each
// stat and marked ready. Until it is ready every entry reads 0. The rank
// comes from the statistics engine through the table below; without one
// the entries keep the order they were added in. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_FEATURED_STAT_COUNT = 5;

struct AUDIO_FEATURED_STAT_SERVICES {
  // The subject's league rank in the stat (lower ranks first); the scope
  // is the list's.
  int32_t (*player_rank)(const void* player, int32_t stat_id, int32_t scope);
  int32_t (*team_rank)(const void* team, int32_t stat_id, int32_t scope);
};
void Audio_SetFeaturedStatServices(const AUDIO_FEATURED_STAT_SERVICES* services);
const AUDIO_FEATURED_STAT_SERVICES& Audio_GetFeaturedStatServices();

// 0 for a kind above 1 or a scope outside 0..38 (the list is left alone).
int32_t Audio_BeginFeaturedStats(int32_t kind, int32_t scope, const void* player, const void* team);
void Audio_AddFeaturedStat(int32_t stat_id);
void Audio_SortFeaturedStats();
// Entry k, or 0 while the list is not ready, k is outside 0..4 or unfilled.
int32_t Audio_GetFeaturedStat(int32_t k);
