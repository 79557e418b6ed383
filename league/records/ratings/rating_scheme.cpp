#include "league/records/ratings/rating_scheme.h"

#include "league/game_mode/settings/franchise_options.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_adjust.h"
#include "league/records/record_guard.h"
#include "league/roster/roster_data.h"

namespace rating_scheme_local {

ROSTERRECORD_SERVICES services = {};
int32_t ratings_changed = 1;

constexpr int32_t kLevelValues[4] = {40, 60, 80, 95};

constexpr uint8_t kCategories[RATING_INDEX_COUNT] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 4, 4, 2, 2, 1,  // 0..19
    2, 3, 3, 4, 3, 1, 2, 3, 4, 4, 4, 2, 3, 0, 3,                 // 20..34
    5, 5, 5, 5, 5, 8, 8, 8, 8, 8, 8, 8, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7,  // 35..56
};

int32_t Clamp25To99(int32_t v) { return v < 25 ? 25 : (v > 99 ? 99 : v); }

uint8_t* Bytes(PLAYERDATA* p) { return reinterpret_cast<uint8_t*>(p); }

// The rating and level setters' closing steps: the cache goes stale and
// the league statistics must rebuild, whether or not the store happened.
void AfterRatingWrite(PLAYERDATA* player) {
  if (RosterRecord_IsWritable(player)) {
    RosterRecord_StoreField(player, PLAYERDATA_OVERALL_VALID, 0);
    RosterRecord_MarkPlayerModified(player);
  }
  ratings_changed = 1;
}

int32_t IsLocked(const PLAYERDATA* player) { return RosterData_ContainsAddress(player) && RosterData_IsWriteLocked(); }

}  // namespace rating_scheme_local

void RosterRecord_SetServices(const ROSTERRECORD_SERVICES* services) {
  rating_scheme_local::services = services ? *services : ROSTERRECORD_SERVICES{};
}
const ROSTERRECORD_SERVICES& RosterRecord_GetServices() { return rating_scheme_local::services; }
int32_t RosterRecord_IsMatchRunning() {
  auto* get = rating_scheme_local::services.get_active_match;
  return get && get() ? 1 : 0;
}

int32_t RosterRecord_GetLevelValue(int32_t level) {
  return level >= 0 && level < 4 ? rating_scheme_local::kLevelValues[level] : 40;
}
int32_t RosterRecord_GetLevelOfValue(int32_t value) { return value <= 40 ? 0 : value <= 60 ? 1 : value <= 80 ? 2 : 3; }

RECORD_FIELD RosterRecord_GetLevelField(int32_t index) {
  if (index < 51) return RECORD_FIELD{364, static_cast<uint8_t>(2 * (index - 35)), 2, 0};
  return RECORD_FIELD{368, static_cast<uint8_t>(2 * (index - 51)), 2, 0};
}

int32_t RosterRecord_GetBaseRating(const PLAYERDATA* player, int32_t index) {
  if (index < RATING_BYTE_COUNT) return RosterRecord_DecodeRatingByte(player->ratings[index]);
  const uint32_t word = index < 51 ? player->levels364 : player->levels368;
  const uint32_t shift = 2 * (index < 51 ? index - 35 : index - 51);
  return rating_scheme_local::kLevelValues[(word >> shift) & 3u];
}

int32_t RosterRecord_GetShoeBonus(const PLAYERDATA* player, int32_t index) {
  auto* lookup = rating_scheme_local::services.get_shoe_rating_bonus;
  if (!lookup) return 0;
  return lookup(RosterRecord_ReadField(player, PLAYERDATA_SHOE_KIND), RosterRecord_ReadField(player, PLAYERDATA_SHOE_ID),
                index);
}

int32_t RosterRecord_ComputeRating(const PLAYERDATA* player, int32_t index) {
  using rating_scheme_local::Clamp25To99;
  const int32_t bonus = RosterRecord_GetShoeBonus(player, index);
  return Clamp25To99(bonus + Clamp25To99(RosterRecord_GetBaseRating(player, index)));
}

int32_t RosterRecord_GetAttribute(const PLAYERDATA* player, int32_t n) {
  return RosterRecord_DecodeAttribute(player->attributes[n]);
}

int32_t RosterRecord_GetRatingCategory(int32_t index) {
  return index >= 0 && index < RATING_INDEX_COUNT ? rating_scheme_local::kCategories[index] : 0;
}

float RosterRecord_GetRating33Fraction(const PLAYERDATA* player) {
  float f = static_cast<float>(RosterRecord_ComputeRating(player, 33)) * 0.01010101f;
  return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// ------------------------------------------------- setters

int32_t RosterRecord_SetRating(PLAYERDATA* player, int32_t index, int32_t value) {
  using namespace rating_scheme_local;
  if (!IsLocked(player)) {
    Bytes(player)[328 + index] = RosterRecord_EncodeRatingByte(value);
    RosterRecord_MarkPlayerModified(player);
  }
  AfterRatingWrite(player);
  return 1;
}

int32_t RosterRecord_SetRatingLevel(PLAYERDATA* player, int32_t index, int32_t value) {
  RosterRecord_SetPlayerRatingLevelRaw(player, index, RosterRecord_GetLevelOfValue(value));
  rating_scheme_local::AfterRatingWrite(player);
  return 1;
}

int32_t RosterRecord_SetAttribute(PLAYERDATA* player, int32_t n, int32_t value) {
  if (rating_scheme_local::IsLocked(player)) return RosterData_IsWriteLocked();
  // A plain byte store: the word-wide field store would read past the row
  // for the last attributes.
  rating_scheme_local::Bytes(player)[372 + n] = static_cast<uint8_t>(value);
  RosterRecord_MarkPlayerModified(player);
  return 1;
}

void RosterRecord_SetPlayerRatingByte(PLAYERDATA* player, int32_t index, int32_t raw) {
  RosterRecord_StorePlayerField(player, RECORD_FIELD{static_cast<uint16_t>(328 + index), 0, 8, 0}, raw);
}

void RosterRecord_SetPlayerRatingLevelRaw(PLAYERDATA* player, int32_t index, int32_t level) {
  RosterRecord_StorePlayerField(player, RosterRecord_GetLevelField(index), level);
}

void RosterRecord_SetRatingsChanged(int32_t value) { rating_scheme_local::ratings_changed = value; }
int32_t RosterRecord_GetRatingsChanged() { return rating_scheme_local::ratings_changed; }
