#include "league/records/hot_zones.h"

namespace hot_zones_local {
int32_t Average(const PLAYERDATA*) { return PLAYERDATA_ZONE_AVERAGE; }
}  // namespace hot_zones_local

const PLAYERDATA_ZONE_VALUE PLAYERDATA_ZONE_VALUES[PLAYERDATA_HOT_ZONES] = {
    hot_zones_local::Average, hot_zones_local::Average, hot_zones_local::Average, hot_zones_local::Average,
    hot_zones_local::Average, hot_zones_local::Average, hot_zones_local::Average, hot_zones_local::Average,
    hot_zones_local::Average, hot_zones_local::Average, hot_zones_local::Average, hot_zones_local::Average,
    hot_zones_local::Average, hot_zones_local::Average};
