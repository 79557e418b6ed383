#include "stats/player_value/player_value.h"

#include "league/roster/player_stats.h"
#include "league/season/season_lines.h"

namespace player_value_local {

constexpr int32_t kMinutesTotal = 174;

// Seasons back of a season scope, -1 for any other scope.
int32_t SeasonsBack(int32_t scope) {
  if (scope == 19 || scope == 23) return 0;
  if (scope == 21) return 1;
  return -1;
}

float Stored(const PLAYERDATA* player, int32_t stat_id, int32_t back) {
  const int32_t kind = RosterData_GetPlayerSeasonKindOfStat(stat_id);
  return kind < 0 ? 0.0f : static_cast<float>(RosterData_GetPlayerSeasonStatAt(player, kind, back));
}

}  // namespace player_value_local

float Stats_GetPlayerValue(const PLAYERDATA* player, int32_t stat_id, int32_t scope, int32_t) {
  namespace L = player_value_local;
  const int32_t back = L::SeasonsBack(scope);
  if (!player || back < 0) return 0.0f;
  if (stat_id == L::kMinutesTotal) return L::Stored(player, 72, back) + L::Stored(player, 73, back);
  return L::Stored(player, stat_id, back);
}
