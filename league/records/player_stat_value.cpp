#include "league/records/player_stat_value.h"

#include <cmath>
#include <limits>

namespace player_stat_value_local {
ROSTERRECORD_STAT_SERVICES services{};
}  // namespace player_stat_value_local

namespace PSV = player_stat_value_local;

void RosterRecord_SetStatServices(const ROSTERRECORD_STAT_SERVICES* services) {
  PSV::services = services ? *services : ROSTERRECORD_STAT_SERVICES{};
}

const ROSTERRECORD_STAT_SERVICES& RosterRecord_GetStatServices() { return PSV::services; }

float RosterRecord_GetPlayerStatValue(const PLAYERDATA* player, int32_t stat) {
  if (!player || !PSV::services.get_player_value) return 0.0f;
  return PSV::services.get_player_value(player, stat, ROSTERRECORD_STAT_SCOPE, 0);
}

int32_t RosterRecord_RoundStatValue(int32_t stat, float value) {
  if (PSV::services.pack_value) return PSV::services.pack_value(stat, value);
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
