#include "league/records/hot_zones.h"

#include "league/records/player_data.h"

namespace hot_zones_local {
template <int32_t Z>
int32_t Level(const PLAYERDATA* p) {
  return p ? RosterRecord_ReadField(p, PLAYERDATA_HOT_ZONE_FIELDS[Z]) : PLAYERDATA_ZONE_AVERAGE;
}
}  // namespace hot_zones_local

namespace HZL = hot_zones_local;

const PLAYERDATA_ZONE_VALUE PLAYERDATA_ZONE_VALUES[PLAYERDATA_HOT_ZONES] = {
    HZL::Level<0>, HZL::Level<1>, HZL::Level<2>,  HZL::Level<3>,  HZL::Level<4>,  HZL::Level<5>,  HZL::Level<6>,
    HZL::Level<7>, HZL::Level<8>, HZL::Level<9>, HZL::Level<10>, HZL::Level<11>, HZL::Level<12>, HZL::Level<13>};

void PlayerData_SetHotZoneLevel(PLAYERDATA* player, int32_t zone, int32_t level) {
  if (!player || zone < 1 || zone > PLAYERDATA_HOT_ZONES) return;
  RosterRecord_StoreField(player, PLAYERDATA_HOT_ZONE_FIELDS[zone - 1], level);
}
