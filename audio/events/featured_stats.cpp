#include "audio/events/featured_stats.h"

#include <algorithm>

namespace featured_stats_local {

constexpr int32_t kStatIdCount = 224;
constexpr int32_t kScopeCount = 39;

struct LIST {
  int32_t kind, scope;
  const void* player;
  const void* team;
  int32_t count;
  int32_t ready;
  int32_t ids[AUDIO_FEATURED_STAT_COUNT];
};
LIST list = {};
AUDIO_FEATURED_STAT_SERVICES services = {};

}  // namespace featured_stats_local

namespace AFS = featured_stats_local;

void Audio_SetFeaturedStatServices(const AUDIO_FEATURED_STAT_SERVICES* services) {
  AFS::services = services ? *services : AUDIO_FEATURED_STAT_SERVICES{};
}
const AUDIO_FEATURED_STAT_SERVICES& Audio_GetFeaturedStatServices() { return AFS::services; }

int32_t Audio_BeginFeaturedStats(int32_t kind, int32_t scope, const void* player, const void* team) {
  if (kind < 0 || kind > 1 || scope < 0 || scope >= AFS::kScopeCount) return 0;
  AFS::list = {};
  AFS::list.kind = kind;
  AFS::list.scope = scope;
  AFS::list.player = player;
  AFS::list.team = team;
  return 1;
}

void Audio_AddFeaturedStat(int32_t stat_id) {
  AFS::LIST& l = AFS::list;
  if (stat_id < 0 || stat_id >= AFS::kStatIdCount || l.count >= AUDIO_FEATURED_STAT_COUNT) return;
  l.ids[l.count++] = stat_id;
}

void Audio_SortFeaturedStats() {
  AFS::LIST& l = AFS::list;
  if (l.player || l.team) {
    struct RANKED {
      int32_t rank, id;
    } ranked[AUDIO_FEATURED_STAT_COUNT];
    for (int32_t i = 0; i < l.count; ++i) {
      int32_t r = 0;
      if (l.kind == 0 && l.player && AFS::services.player_rank) r = AFS::services.player_rank(l.player, l.ids[i], l.scope);
      if (l.kind == 1 && l.team && AFS::services.team_rank) r = AFS::services.team_rank(l.team, l.ids[i], l.scope);
      ranked[i] = {r, l.ids[i]};
    }
    std::stable_sort(ranked, ranked + l.count, [](const RANKED& a, const RANKED& b) { return a.rank < b.rank; });
    for (int32_t i = 0; i < l.count; ++i) l.ids[i] = ranked[i].id;
  }
  l.ready = 1;
}

int32_t Audio_GetFeaturedStat(int32_t k) {
  const AFS::LIST& l = AFS::list;
  if (!l.ready || k < 0 || k >= l.count) return 0;
  return l.ids[k];
}
