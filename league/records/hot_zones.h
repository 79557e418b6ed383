// A player's shooting zones as cold (0), average (1) or hot (2), one value
// function per court zone 1..14. The roster keeps no zone statistics yet,
// so every zone reads average. Stateless.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t PLAYERDATA_HOT_ZONES = 14;
constexpr int32_t PLAYERDATA_ZONE_COLD = 0;
constexpr int32_t PLAYERDATA_ZONE_AVERAGE = 1;
constexpr int32_t PLAYERDATA_ZONE_HOT = 2;

using PLAYERDATA_ZONE_VALUE = int32_t (*)(const PLAYERDATA* player);
// By zone number - 1.
extern const PLAYERDATA_ZONE_VALUE PLAYERDATA_ZONE_VALUES[PLAYERDATA_HOT_ZONES];
