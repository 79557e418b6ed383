#include "league/records/ratings/overall_rating.h"

#include <cmath>
#include <cstring>

#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

const RATING_POSITION_TABLE RATING_POSITION_WEIGHTS = {
    {
    {1.5f, 2.0f, 4.5f, 7.5f, 7.5f},  // 0
    {2.5f, 3.5f, 4.5f, 5.0f, 5.0f},  // 1
    {5.0f, 7.0f, 7.0f, 2.25f, 1.5f},  // 2
    {5.0f, 7.0f, 4.0f, 1.5f, 1.0f},  // 3
    {2.5f, 2.5f, 2.5f, 2.5f, 2.5f},  // 4
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // 5
    {1.0f, 1.0f, 1.0f, 0.25f, 0.25f},  // 6
    {0.0f, 1.0f, 1.0f, 0.5f, 0.25f},  // 7
    {0.0f, 0.0f, 0.0f, 0.25f, 0.5f},  // 8
    {1.5f, 1.5f, 1.5f, 2.5f, 2.5f},  // 9
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // 10
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  // 11
    {3.0f, 2.75f, 2.0f, 0.5f, 0.5f},  // 12
    {3.5f, 2.75f, 2.0f, 1.0f, 1.0f},  // 13
    {7.5f, 4.5f, 3.0f, 1.5f, 1.0f},  // 14
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // 15
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // 16
    {0.5f, 1.0f, 3.0f, 7.0f, 7.0f},  // 17
    {0.5f, 0.5f, 1.5f, 4.0f, 5.0f},  // 18
    {0.5f, 0.5f, 0.5f, 2.0f, 2.0f},  // 19
    {3.0f, 3.0f, 2.5f, 2.0f, 2.0f},  // 20
    {7.0f, 6.0f, 4.5f, 3.5f, 3.5f},  // 21
    {3.0f, 3.0f, 2.5f, 1.5f, 1.5f},  // 22
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // 23
    {2.0f, 2.0f, 2.0f, 2.0f, 2.0f},  // 24
    {0.5f, 1.5f, 4.0f, 6.25f, 7.0f},  // 25
    {2.5f, 3.0f, 5.0f, 6.25f, 7.0f},  // 26
    {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},  // 27
    {8.0f, 8.0f, 8.0f, 8.0f, 8.0f},  // 28
    {8.0f, 8.0f, 8.0f, 8.0f, 8.0f},  // 29
    {3.5f, 3.5f, 3.5f, 3.5f, 3.5f},  // 30
    {7.0f, 7.0f, 6.0f, 2.5f, 2.0f},  // 31
    {7.0f, 4.0f, 3.0f, 1.5f, 0.5f},  // 32
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // 33
    {2.0f, 2.5f, 3.0f, 3.5f, 4.0f},  // 34
    {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},  // 35
    {1.0f, 1.0f, 0.55f, 0.0f, 0.0f},  // 36
    {0.2f, 0.2f, 0.2f, 0.0f, 0.0f},  // 37
    {0.25f, 0.25f, 0.2f, 0.0f, 0.0f},  // 38
    {0.5f, 0.5f, 0.0f, 0.0f, 0.0f},  // 39
    {0.05f, 0.1f, 0.5f, 1.25f, 1.25f},  // 40
    {0.05f, 0.1f, 0.5f, 1.25f, 1.25f},  // 41
    {0.05f, 0.3f, 1.0f, 1.5f, 1.5f},  // 42
    {0.05f, 0.1f, 0.25f, 0.5f, 0.5f},  // 43
    {0.05f, 0.1f, 0.25f, 0.5f, 0.5f},  // 44
    {0.0f, 0.0f, 0.25f, 1.5f, 1.5f},  // 45
    {0.05f, 0.1f, 0.25f, 0.5f, 0.5f},  // 46
    {0.25f, 0.25f, 0.2f, 0.0f, 0.0f},  // 47
    {0.25f, 0.25f, 0.2f, 0.0f, 0.0f},  // 48
    {0.25f, 0.25f, 0.2f, 0.0f, 0.0f},  // 49
    {0.5f, 0.25f, 0.05f, 0.0f, 0.0f},  // 50
    {0.5f, 0.25f, 0.05f, 0.0f, 0.0f},  // 51
    {1.0f, 1.0f, 0.1f, 0.0f, 0.0f},  // 52
    {0.5f, 0.25f, 0.05f, 0.0f, 0.0f},  // 53
    {0.5f, 0.25f, 0.1f, 0.0f, 0.0f},  // 54
    {0.5f, 0.25f, 0.05f, 0.0f, 0.0f},  // 55
    {0.5f, 0.25f, 0.05f, 0.0f, 0.0f},  // 56
        // 57..150: attributes and the computed fields weigh nothing.
    },
    {3.0f, 3.0f, 3.0f, 4.25f, 4.5f},
    {{185.42f, 190.5f}, {193.04f, 198.12f}, {200.66f, 205.74f}, {205.74f, 210.82f}, {210.82f, 215.9f}},
    {40.0f, 99.0f},
    {{54.003f, 90.79f}, {48.68f, 87.378f}, {45.87f, 84.94f}, {46.73f, 87.32f}, {49.09f, 87.78f}},
};

namespace overall_rating_local {

const RATING_POSITION_TABLE& T = RATING_POSITION_WEIGHTS;

float Quantise(int32_t index, float x) {
  if (index < RATING_INDEX_FIRST_LEVEL || index >= RATING_INDEX_FIRST_ATTRIBUTE) return x;
  const int32_t q = static_cast<int32_t>(x);
  return q <= 40 ? 25.0f : q <= 60 ? 50.0f : q <= 80 ? 75.0f : 99.0f;
}

int32_t RoundHalfAway(float x) { return static_cast<int32_t>(std::round(x)); }

}  // namespace overall_rating_local

uint32_t RosterRecord_GetPositionNameText(int32_t position) {
  static constexpr uint32_t kNames[6] = {0xB3EC2095u, 0x5348DAF6u, 0xBAABB568u, 0x75A6E02Du, 0x74E6B9DEu, 0x003CC49Bu};
  return position >= 0 && position < 6 ? kNames[position] : 0u;
}

int32_t RosterRecord_GetPrimaryPosition(const PLAYERDATA* player) {
  const int32_t p = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  return p < RATING_POSITION_COUNT ? p : 0;
}

float RosterRecord_GetWeightedFieldValue(int32_t index, float value, int32_t position) {
  return RATING_POSITION_WEIGHTS.weights[index][position] * overall_rating_local::Quantise(index, value);
}

float RosterRecord_GetPositionOverall(const PLAYERDATA* player, int32_t position, int32_t adjusted) {
  using overall_rating_local::T;
  const TEAMDATA* team = adjusted ? player->team.get() : nullptr;
  float sum = 0.0f;
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) {
    if (!(T.weights[i][position] > 0.0f)) continue;
    const int32_t v =
        adjusted ? RosterRecord_GetAdjustedFieldByIndex(player, i, team) : RosterRecord_GetBaseFieldByIndex(player, i);
    sum += RosterRecord_GetWeightedFieldValue(i, static_cast<float>(v), position);
  }
  const float low = T.score_range[position][0];
  const float k = 59.0f / (T.score_range[position][1] - low);
  return ((sum + player->height_cm * 0.39370078f * T.height_weight[position]) * 0.01f * k + 40.0f - low * k) * 0.01f;
}

float RosterRecord_GetOverallAtPosition(const PLAYERDATA* player, int32_t position) {
  return RosterRecord_GetPositionOverall(player, position, 0);
}
float RosterRecord_GetOverallFraction(const PLAYERDATA* player) {
  return RosterRecord_GetPositionOverall(player, RosterRecord_GetPrimaryPosition(player), 0);
}
float RosterRecord_GetAdjustedOverallFraction(const PLAYERDATA* player) {
  return RosterRecord_GetPositionOverall(player, RosterRecord_GetPrimaryPosition(player), 1);
}

int32_t RosterRecord_FractionToRating(float fraction) {
  // Clamped before rounding: a damaged row's fraction may be huge or no number.
  const float x = 100.0f * fraction;
  if (!(x > 25.0f)) return 25;
  if (x >= 99.0f) return 99;
  const int32_t r = overall_rating_local::RoundHalfAway(x);
  return r <= 25 ? 25 : (r >= 99 ? 99 : r);
}

int32_t RosterRecord_FractionToCachedOverall(float fraction) {
  float y = fraction * 99.0f;
  if (!(y >= 0.0f)) y = 0.0f;
  if (y > 99.0f) y = 99.0f;
  return static_cast<int32_t>(y + 0.5f);
}

int32_t RosterRecord_GetOverallRating(const PLAYERDATA* player) {
  return RosterRecord_FractionToRating(RosterRecord_GetOverallFraction(player));
}
int32_t RosterRecord_GetAdjustedOverallRating(const PLAYERDATA* player) {
  return RosterRecord_FractionToRating(RosterRecord_GetAdjustedOverallFraction(player));
}

int32_t RosterRecord_UpdateCachedOverall(PLAYERDATA* player) {
  float x;
  if (RosterRecord_ReadField(player, PLAYERDATA_BEST_POSITION_REQUEST)) {
    x = -1.0f;
    for (int32_t p = 0; p < RATING_POSITION_COUNT; ++p) {
      const float at = RosterRecord_GetOverallAtPosition(player, p);
      if (at > x) x = at;
    }
    if (RosterRecord_IsWritable(player)) {
      RosterRecord_StoreField(player, PLAYERDATA_BEST_POSITION_REQUEST, 0);
      RosterRecord_MarkPlayerModified(player);
    }
  } else {
    x = RosterRecord_GetOverallFraction(player);
  }
  const int32_t y = RosterRecord_FractionToCachedOverall(x);
  if (!RosterRecord_IsWritable(player)) return RosterData_IsWriteLocked();
  RosterRecord_StoreField(player, PLAYERDATA_OVERALL, y);
  RosterRecord_MarkPlayerModified(player);
  RosterRecord_StoreField(player, PLAYERDATA_OVERALL_VALID, 1);
  RosterRecord_MarkPlayerModified(player);
  return 1;
}

int32_t RosterRecord_GetCachedOverall(const PLAYERDATA* player) {
  return RosterRecord_ReadField(player, PLAYERDATA_OVERALL);
}
float RosterRecord_GetCachedOverallFraction(const PLAYERDATA* player) {
  const float f = static_cast<float>(RosterRecord_GetCachedOverall(player)) * 0.01010101f;
  return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}
int32_t RosterRecord_IsCachedOverallValid(const PLAYERDATA* player) {
  return RosterRecord_ReadField(player, PLAYERDATA_OVERALL_VALID);
}

int32_t RosterRecord_GetEvaluatedOverallRating(const void* record, const TEAMDATA* team, int32_t argument) {
  using overall_rating_local::T;
  if (!record) return 0;
  uint16_t index;
  std::memcpy(&index, record, 2);
  const PLAYERDATA* player = RosterData_GetPlayer(index);
  if (!player) return 0;
  const int32_t p = RosterRecord_GetPrimaryPosition(player);
  auto* evaluate = RosterRecord_GetServices().evaluate_field;
  float sum = 0.0f;
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) {
    if (!(T.weights[i][p] > 0.0f)) continue;
    const int32_t v = evaluate ? evaluate(record, i, team, argument) : RosterRecord_GetFieldByIndex(player, i);
    sum += RosterRecord_GetWeightedFieldValue(i, static_cast<float>(v), p);
  }
  const float hlo = T.height_range[p][0];
  const float hw = T.height_weight[p];
  float t = (player->height_cm - hlo) * hw / (T.height_range[p][1] - hlo);
  if (t < 0.0f) t = 0.0f;
  if (t > hw) t = hw;
  const float low = T.score_range[p][0];
  const float result = ((sum + t) * 0.01f - low) * 59.0f / (T.score_range[p][1] - low) + 40.0f;
  return overall_rating_local::RoundHalfAway(result);
}

int32_t RosterRecord_PhysicalCompositeAsRating(float composite) {
  if (!(composite >= 0.0f)) return 0;  // no number reads as below 0
  if (composite > 0.99f) composite = 0.99f;
  return static_cast<int32_t>(100.0f * composite);
}

int32_t RosterRecord_GetShotBandRating(const PLAYERDATA* player) { return player ? RosterRecord_GetOverallRating(player) : 0; }
