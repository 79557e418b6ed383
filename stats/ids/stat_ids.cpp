#include "stats/ids/stat_ids.h"

#include <array>
#include <cmath>
#include <limits>

namespace stat_ids_local {

STATS_ALIAS_SERVICES services = {};

struct RANGE {
  int16_t first, last;
  uint8_t type;
};

// Types other than count; every id not listed is a count.
constexpr RANGE kTypedRanges[] = {
    {56, 58, 1},    {135, 135, 1},  {137, 138, 1},  {143, 144, 1},  {153, 154, 1},  {167, 169, 1},
    {196, 197, 1},  {113, 134, 2},  {136, 136, 2},  {139, 142, 2},  {146, 146, 2},  {156, 166, 2},
    {175, 175, 2},  {109, 112, 3},  {145, 145, 3},  {148, 152, 3},  {155, 155, 3},  {170, 173, 3},
    {183, 185, 3},  {192, 194, 3},
};

constexpr std::array<uint8_t, STATS_ID_COUNT> BuildValueTypes() {
  std::array<uint8_t, STATS_ID_COUNT> types{};
  for (const RANGE& r : kTypedRanges)
    for (int32_t id = r.first; id <= r.last; ++id) types[static_cast<size_t>(id)] = r.type;
  return types;
}

constexpr double kPackClamp = 524287.0;

int32_t RoundHalfAway(double v) { return Stats_SaturateToInt(v < 0.0 ? v - 0.5 : v + 0.5); }

}  // namespace stat_ids_local

const std::array<uint8_t, STATS_ID_COUNT> StatValueType = stat_ids_local::BuildValueTypes();

const STATS_LEADER_CATEGORY Stats_LeaderCategories[STATS_LEADER_CATEGORY_COUNT] = {
    {74, 0},  {75, 0},  {197, 1}, {114, 0}, {121, 0}, {118, 1}, {117, 0}, {122, 0}, {123, 0}, {112, 0},
    {110, 0}, {109, 0}, {116, 1}, {183, 1}, {38, 0},  {1, 0},   {2, 0},   {158, 0}, {4, 0},   {7, 0},
    {161, 0}, {160, 0}, {120, 0}, {119, 0}, {184, 0}, {195, 0}, {13, 0},  {108, 0}, {15, 0},  {16, 0},
    {17, 1},  {18, 0},  {19, 1},  {55, 0},  {76, 1},  {192, 0}, {193, 0}, {194, 0}, {188, 0}, {164, 1},
};

const int32_t Stats_ScopeChoices[STATS_SCOPE_CHOICE_COUNT] = {20, 21, 24, 33, 35, 36, 37, 12, 14};

void Stats_SetAliasServices(const STATS_ALIAS_SERVICES* services) {
  stat_ids_local::services = services ? *services : STATS_ALIAS_SERVICES{};
}
const STATS_ALIAS_SERVICES& Stats_GetAliasServices() { return stat_ids_local::services; }

int32_t Stats_ResolveAliasId(int32_t stat_id) {
  const STATS_ALIAS_SERVICES& s = stat_ids_local::services;
  if (stat_id == STATS_SCRIPT_ALIAS_ID) {
    const int32_t target = s.script_stat ? s.script_stat() : 0;
    return target >= 0 && target < STATS_ID_COUNT ? target : 0;
  }
  if (stat_id >= STATS_FIRST_FEATURED_ALIAS_ID && stat_id < STATS_FIRST_FEATURED_ALIAS_ID + STATS_FEATURED_COUNT) {
    const int32_t target = s.featured_stat ? s.featured_stat(stat_id - STATS_FIRST_FEATURED_ALIAS_ID) : 0;
    return target >= 0 && target < STATS_ID_COUNT ? target : 0;
  }
  return stat_id;
}

int32_t Stats_GetValueType(int32_t stat_id) {
  const int32_t id = Stats_ResolveAlias(stat_id);
  if (id < 0 || id >= STATS_ID_COUNT) return STATS_VALUE_COUNT;
  return StatValueType[id];
}

int32_t Stats_PackRankValue(int32_t stat_id, float value) {
  namespace L = stat_ids_local;
  const double v = value;
  switch (Stats_GetValueType(stat_id)) {
    case STATS_VALUE_TWO_DECIMALS:
      return L::RoundHalfAway((v > L::kPackClamp ? L::kPackClamp : v) * 100.0);
    case STATS_VALUE_THREE_DECIMALS:
      return L::RoundHalfAway((v > L::kPackClamp ? L::kPackClamp : v) * 1000.0);
    case STATS_VALUE_FRACTION:
      return L::RoundHalfAway(v * 16384.0);
    default:
      return Stats_SaturateToInt(v);
  }
}

int32_t Stats_SaturateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
