#include "league/records/player_flags.h"

#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_queries.h"

namespace player_flags_local {

inline constexpr RECORD_FIELD kUniformShoeColour2 = {52, 27, 3, 0};
inline constexpr RECORD_FIELD kCustomColours = {152, 29, 1, 0};

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// One shoe colour that a selector of the shoe word picks: its selectors
// for home and road and its two custom colours.
struct SHOE_COLOUR {
  RECORD_FIELD home_selector, road_selector;
  uint16_t home_custom, road_custom;  // byte offsets in the row
};
constexpr SHOE_COLOUR kColour1 = {{152, 17, 3, 0}, {152, 23, 3, 0}, 128, 140};
constexpr SHOE_COLOUR kColour3 = {{152, 20, 3, 0}, {152, 26, 3, 0}, 132, 144};
constexpr uint16_t kColour2Home = 136, kColour2Road = 148;

uint32_t Word(const void* record, uint16_t offset) {
  return static_cast<uint32_t>(RosterRecord_ReadField(record, RECORD_FIELD{offset, 0, 32, 0}));
}

int32_t IsRoad(const UNIFORMDATA* uniform) { return RosterRecord_ReadField(uniform, UNIFORMDATA_SIDE); }

uint32_t SelectedShoeColour(const PLAYERDATA* player, const UNIFORMDATA* uniform, const SHOE_COLOUR& c) {
  if (!uniform) return Word(player, c.home_custom);
  const int32_t road = IsRoad(uniform);
  if (RosterRecord_ReadField(player, kCustomColours)) return Word(player, road ? c.road_custom : c.home_custom);
  switch (RosterRecord_ReadField(player, road ? c.road_selector : c.home_selector)) {
    case 1:
      return RosterRecord_GetUniformColourB(uniform);
    case 2:
      return kOpaqueBlack;
    case 3:
      return kOpaqueWhite;
    default:
      return RosterRecord_GetUniformColourA(uniform);
  }
}

}  // namespace player_flags_local

void RosterRecord_SetPlayerFlag(PLAYERDATA* player, int32_t bit, int32_t on) {
  if (!player) return;
  const uint32_t mask = 1u << (static_cast<uint32_t>(bit) & 31u);
  uint32_t set = static_cast<uint32_t>(RosterRecord_ReadField(player, PLAYERDATA_FLAG_SET));
  set = on ? set | mask : set & ~mask;
  RosterRecord_StorePlayerField(player, PLAYERDATA_FLAG_SET, static_cast<int32_t>(set));
}

void RosterRecord_SetPlayerPairState(PLAYERDATA* player, int32_t bit, int32_t state) {
  if (!player) return;
  const uint32_t mask = 1u << (static_cast<uint32_t>(bit) & 31u);
  uint32_t a = static_cast<uint32_t>(RosterRecord_ReadField(player, PLAYERDATA_PAIR_SET_A));
  a = state > 0 ? a | mask : a & ~mask;
  RosterRecord_StorePlayerField(player, PLAYERDATA_PAIR_SET_A, static_cast<int32_t>(a));
  uint32_t b = static_cast<uint32_t>(RosterRecord_ReadField(player, PLAYERDATA_PAIR_SET_B));
  b = state == 2 ? b | mask : b & ~mask;
  RosterRecord_StorePlayerField(player, PLAYERDATA_PAIR_SET_B, static_cast<int32_t>(b));
}

void RosterRecord_ClearPlayerPairStates(PLAYERDATA* player) {
  if (!player) return;
  RosterRecord_StorePlayerField(player, PLAYERDATA_PAIR_SET_A, 0);
  RosterRecord_StorePlayerField(player, PLAYERDATA_PAIR_SET_B, 0);
}

// Colours A and B are the uniform's parts 15 and 16.
uint32_t RosterRecord_GetUniformColourA(const UNIFORMDATA* uniform) { return RosterRecord_GetUniformPartColor(uniform, 15); }
uint32_t RosterRecord_GetUniformColourB(const UNIFORMDATA* uniform) { return RosterRecord_GetUniformPartColor(uniform, 16); }

int32_t RosterRecord_GetShoeKind(const PLAYERDATA* player) {
  return player ? static_cast<int32_t>(player->word152 >> 12 & 7u) : 0;
}

int32_t RosterRecord_GetAccessoryCode(const PLAYERDATA* player) {
  return player ? static_cast<int32_t>(player->appearance[1] >> 8 & 3u) : 0;
}

int32_t RosterRecord_GetHeadId(const PLAYERDATA* player) { return player ? player->value58 : 0; }

uint32_t RosterRecord_GetShoeColour1(const PLAYERDATA* player, const UNIFORMDATA* uniform) {
  return player ? player_flags_local::SelectedShoeColour(player, uniform, player_flags_local::kColour1) : 0;
}

uint32_t RosterRecord_GetShoeColour3(const PLAYERDATA* player, const UNIFORMDATA* uniform) {
  return player ? player_flags_local::SelectedShoeColour(player, uniform, player_flags_local::kColour3) : 0;
}

uint32_t RosterRecord_GetShoeColour2(const PLAYERDATA* player, const UNIFORMDATA* uniform) {
  using namespace player_flags_local;
  if (!player) return 0;
  if (!uniform || RosterRecord_ReadField(player, kCustomColours))
    return Word(player, uniform && IsRoad(uniform) ? kColour2Road : kColour2Home);
  return RosterRecord_GetUniformColor(uniform, RosterRecord_ReadField(uniform, kUniformShoeColour2));
}

void RosterRecord_NormalizeAttributeGroups(PLAYERDATA* player) {
  // A refused store would leave a group of zeros summing to 0 below; as
  // every store would be refused, nothing is done.
  if (!player || !RosterRecord_IsWritable(player)) return;
  for (const auto& group : ATTRIBUTE_GROUPS) {
    const int32_t first = group[0] - RATING_INDEX_FIRST_ATTRIBUTE, count = group[1];
    int32_t s = 0;
    for (int32_t k = 0; k < count; ++k) s += player->attributes[first + k];
    if (s == 0) {
      for (int32_t k = 0; k < count; ++k) RosterRecord_SetAttribute(player, first + k, 1);
      s = 0;
      for (int32_t k = 0; k < count; ++k) s += player->attributes[first + k];
    }
    int32_t smallest = first, largest = first, f = 0;
    int32_t low = 256, high = -1;
    for (int32_t k = 0; k < count; ++k) {
      const int32_t v = player->attributes[first + k];
      // The later of equal values wins both choices.
      if (v <= low) {
        low = v;
        smallest = first + k;
      }
      if (v >= high) {
        high = v;
        largest = first + k;
      }
      const float share = 100.0f * static_cast<float>(v) / static_cast<float>(s);
      const int32_t rounded = static_cast<int32_t>(share + 0.5f);
      RosterRecord_SetAttribute(player, first + k, rounded);
      f += rounded;
    }
    if (f < 100) RosterRecord_SetAttribute(player, smallest, player->attributes[smallest] + (100 - f));
    if (f > 100) RosterRecord_SetAttribute(player, largest, player->attributes[largest] - (f - 100));
  }
}
