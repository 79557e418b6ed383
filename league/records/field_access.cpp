#include "league/records/field_access.h"

#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_adjust.h"

namespace field_access_local {

int32_t IsStored(int32_t index) { return index >= 0 && index < RATING_INDEX_OVERALL; }

// What a setter answers without storing: the index for the two computed
// fields (as it always has), 0 for an invalid index.
int32_t Unstored(int32_t index) { return RosterRecord_IsFieldIndex(index) ? index : 0; }

// The largest stored form of an index: a level holds two bits.
int32_t RawCeiling(int32_t index) {
  return index >= RATING_INDEX_FIRST_LEVEL && index < RATING_INDEX_FIRST_ATTRIBUTE ? 3 : 255;
}

}  // namespace field_access_local

// ------------------------------------------------- getters

int32_t RosterRecord_GetFieldByIndex(const PLAYERDATA* player, int32_t index) {
  if (!player || !RosterRecord_IsFieldIndex(index)) return 0;
  if (index < RATING_COUNT) return RosterRecord_GetRating(player, index);
  if (index < RATING_INDEX_OVERALL) return RosterRecord_GetAttribute(player, index - RATING_INDEX_FIRST_ATTRIBUTE);
  if (index == RATING_INDEX_OVERALL) return RosterRecord_GetOverallRating(player);
  return RosterRecord_PhysicalCompositeAsRating(RosterRecord_GetHeightComposite(player, 0));
}

int32_t RosterRecord_GetBaseFieldByIndex(const PLAYERDATA* player, int32_t index) {
  if (!player || !RosterRecord_IsFieldIndex(index)) return 0;
  if (index < RATING_COUNT) return RosterRecord_GetBaseRating(player, index);
  if (index < RATING_INDEX_OVERALL) return RosterRecord_GetAttribute(player, index - RATING_INDEX_FIRST_ATTRIBUTE);
  return RosterRecord_GetFieldByIndex(player, index);
}

int32_t RosterRecord_GetRawFieldByIndex(const PLAYERDATA* player, int32_t index) {
  if (!player || !RosterRecord_IsFieldIndex(index)) return 0;
  if (index < RATING_BYTE_COUNT) return player->ratings[index];
  if (index < RATING_COUNT) return RosterRecord_ReadField(player, RosterRecord_GetLevelField(index));
  return RosterRecord_GetBaseFieldByIndex(player, index);
}

int32_t RosterRecord_GetAdjustedFieldByIndex(const PLAYERDATA* player, int32_t index, const TEAMDATA* team) {
  if (!player || !RosterRecord_IsFieldIndex(index)) return 0;
  if (index < RATING_COUNT)
    return RosterRecord_AdjustRating(player, index, team, nullptr, RosterRecord_ComputeRating(player, index));
  if (index < RATING_INDEX_OVERALL) return RosterRecord_GetAttribute(player, index - RATING_INDEX_FIRST_ATTRIBUTE);
  if (index == RATING_INDEX_OVERALL) return RosterRecord_GetAdjustedOverallRating(player);
  return RosterRecord_PhysicalCompositeAsRating(RosterRecord_GetHeightComposite(player, 1));
}

int32_t RosterRecord_GetAdjustedFieldOrZero(const PLAYERDATA* player, int32_t index) {
  return player ? RosterRecord_GetAdjustedFieldByIndex(player, index, nullptr) : 0;
}

// ------------------------------------------------- setters

int32_t RosterRecord_SetFieldByIndex(PLAYERDATA* player, int32_t index, int32_t value) {
  if (!player || !field_access_local::IsStored(index)) return field_access_local::Unstored(index);
  if (index < RATING_BYTE_COUNT) return RosterRecord_SetRating(player, index, value);
  if (index < RATING_COUNT) return RosterRecord_SetRatingLevel(player, index, value);
  return RosterRecord_SetAttribute(player, index - RATING_INDEX_FIRST_ATTRIBUTE, value);
}

int32_t RosterRecord_SetRawFieldByIndex(PLAYERDATA* player, int32_t index, int32_t raw) {
  if (!player || !field_access_local::IsStored(index)) return field_access_local::Unstored(index);
  if (raw < 0) raw = 0;
  if (index < RATING_BYTE_COUNT) {
    RosterRecord_SetPlayerRatingByte(player, index, raw);
    return 1;
  }
  if (index < RATING_COUNT) {
    RosterRecord_SetPlayerRatingLevelRaw(player, index, raw);
    return 1;
  }
  return RosterRecord_SetAttribute(player, index - RATING_INDEX_FIRST_ATTRIBUTE, raw);
}

int32_t RosterRecord_AddToFieldByIndex(PLAYERDATA* player, int32_t index, int32_t delta, int32_t cap) {
  if (!player || !field_access_local::IsStored(index)) return 0;
  int32_t v = RosterRecord_GetBaseFieldByIndex(player, index) + delta;
  if (v < 25) v = 25;
  if (v >= cap) v = cap;
  return RosterRecord_SetFieldByIndex(player, index, v);
}

void RosterRecord_ApplyTeamModifiers(PLAYERDATA* player) {
  if (!player || GameMode_IsCareerPlayer(player)) return;
  auto* modifier = RosterRecord_GetServices().get_team_field_modifier;
  if (!modifier) return;
  // Every modifier is asked before the first write, so none of them sees a
  // field that an earlier one has already moved.
  int32_t m[RATING_INDEX_COUNT];
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) m[i] = modifier(player, i, nullptr, 1);
  for (int32_t i = 0; i < RATING_INDEX_OVERALL; ++i) {
    if (!m[i]) continue;
    int64_t r = static_cast<int64_t>(RosterRecord_GetRawFieldByIndex(player, i)) + m[i];
    const int32_t ceiling = field_access_local::RawCeiling(i);
    if (r > ceiling) r = ceiling;
    if (r < 0) r = 0;
    RosterRecord_SetRawFieldByIndex(player, i, static_cast<int32_t>(r));
  }
}
