#include "audio/events/featured_stats.h"

#include "audio/system/audio_services.h"
#include "engine/util/sort.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_value.h"

namespace stat_leaders_local {

constexpr int32_t kStatIdCount = 224;
constexpr int32_t kLastScope = 38;

struct STATE {
  int32_t sorted;
  int32_t ids[AUDIO_STAT_LEADER_COUNT];
  int32_t count;
  int32_t order_flag;
  int32_t scope;
  const void* player;
  const void* team;
};
STATE state = {};

// The stats-table value: the stat's column among the 40, in the scope's
// place among the nine stored scopes (an unlisted scope counts as the
// first), as an integer.
int32_t Value(int32_t stat_id) {
  const int32_t column = Stats_FindCategoryOfStat(stat_id);
  const int32_t position = Stats_FindScopeChoice(state.scope);
  float v = 0.0f;
  if (state.player)
    v = Stats_GetPlayerCategoryValue(static_cast<const PLAYERDATA*>(state.player), column, position);
  else if (state.team)
    v = Stats_GetTeamCategoryValue(static_cast<const TEAMDATA*>(state.team), column, position);
  return static_cast<int32_t>(v);
}

// 1 when the earlier entry's value is smaller, -1 when larger.
int Compare(const void* earlier, const void* later) {
  const int32_t a = Value(*static_cast<const int32_t*>(earlier));
  const int32_t b = Value(*static_cast<const int32_t*>(later));
  return a < b ? 1 : (a > b ? -1 : 0);
}

}  // namespace stat_leaders_local

namespace LEADL = stat_leaders_local;

int32_t Audio_BeginStatLeaders(int32_t order_flag, int32_t scope, int32_t subject_id) {
  if (order_flag < 0 || order_flag > 1 || scope < 0 || scope > LEADL::kLastScope) return 0;
  const AUDIO_SERVICES& s = Audio_GetServices();
  LEADL::state = {};
  LEADL::state.order_flag = order_flag;
  LEADL::state.scope = scope;
  // A subject is a player (kinds 0 and 1) or a team (kind 2).
  const int32_t kind = s.Overlay_GetSubjectKind ? s.Overlay_GetSubjectKind(subject_id) : -1;
  if (kind == 0 || kind == 1)
    LEADL::state.player = s.Overlay_GetSubjectObject ? s.Overlay_GetSubjectObject(subject_id) : nullptr;
  else if (kind == 2)
    LEADL::state.team = s.Overlay_GetSubjectValue ? s.Overlay_GetSubjectValue(subject_id) : nullptr;
  return 1;
}

void Audio_AddStatLeader(int32_t stat_id) {
  LEADL::STATE& l = LEADL::state;
  if (stat_id < 0 || stat_id >= LEADL::kStatIdCount || l.count >= AUDIO_STAT_LEADER_COUNT) return;
  l.ids[l.count++] = stat_id;
}

void Audio_SortStatLeaders() {
  LEADL::STATE& l = LEADL::state;
  if (!l.player && !l.team) return;
  // Order 0 swaps while the comparator is above 0 (largest first), order 1
  // while it is below 0 (smallest first).
  Util_ShellSort(l.ids, l.count, static_cast<int>(sizeof(int32_t)), &LEADL::Compare, l.order_flag);
  l.sorted = 1;
}

int32_t Audio_GetStatLeader(int32_t index) {
  const LEADL::STATE& l = LEADL::state;
  if (!l.sorted || index < 0 || index >= AUDIO_STAT_LEADER_COUNT) return 0;
  return l.ids[index];
}
