#include "league/records/ratings/composite_ratings.h"

#include <cstddef>

#include "league/records/field_access.h"
#include "league/records/ratings/league_rating_stats.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_adjust.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"

const SKILL_ROW SKILL_ROWS[SKILL_ROW_COUNT] = {
    {3, {{1, 0.3f}, {0, 0.3f}, {9, 0.4f}}, {24, 49, 52, 56, 59, 63, 66, 71, 76, 80, 83, 87, 92}},
    {2, {{2, 0.55f}, {3, 0.45f}}, {24, 52, 55, 58, 61, 64, 67, 70, 73, 76, 80, 84, 90}},
    {3, {{32, 0.25f}, {20, 0.15f}, {31, 0.6f}}, {24, 47, 52, 56, 59, 62, 66, 70, 74, 77, 80, 85, 92}},
    {2, {{17, 0.75f}, {18, 0.25f}}, {24, 39, 43, 47, 51, 57, 62, 68, 72, 76, 80, 85, 92}},
    {2, {{29, 0.5f}, {28, 0.5f}}, {24, 34, 39, 44, 49, 54, 58, 63, 68, 73, 79, 85, 93}},
    {5,
     {{19, 0.1f}, {14, 0.25f}, {32, 0.15f}, {12, 0.15f}, {13, 0.35f}},
     {24, 39, 45, 49, 55, 59, 63, 68, 73, 77, 81, 86, 92}},
    {2, {{25, 0.5f}, {26, 0.5f}}, {24, 35, 43, 48, 55, 61, 65, 70, 74, 78, 83, 88, 94}},
    {5,
     {{22, 0.2f}, {27, 0.2f}, {24, 0.25f}, {11, 0.1f}, {RATING_INDEX_OVERALL, 0.25f}},
     {24, 48, 54, 60, 65, 69, 72, 75, 79, 83, 87, 91, 94}},
};

namespace composite_ratings_local {

COMPOSITE_RATING_SERVICES services = {};

constexpr int32_t kSetA[] = {0, 1, 2, 3, 4, 9, 12, 13, 14, 21, 29, 30, 32, 40, 41, 42, 45, 50, 51, 52, 53, 54, 55, 56};
constexpr int32_t kSetB[] = {17, 18, 28, 31};

constexpr float kHeightLow[5] = {177.8f, 182.88f, 198.12f, 203.2f, 205.74f};
constexpr float kHeightHigh[5] = {198.12f, 203.2f, 208.28f, 210.82f, 213.36f};
constexpr float kWeightLow[5] = {165.0f, 180.0f, 205.0f, 215.0f, 220.0f};
constexpr float kWeightHigh[5] = {210.0f, 220.0f, 230.0f, 240.0f, 250.0f};
constexpr float kHeightShare[5] = {0.8f, 0.8f, 0.75f, 0.75f, 0.7f};

constexpr float kGuardShare[5] = {1.0f, 0.9f, 0.5f, 0.1f, 0.0f};
constexpr float kBigShare[5] = {0.0f, 0.1f, 0.5f, 0.9f, 1.0f};

constexpr float kScore5Composite[5] = {0.25f, 0.25f, 0.25f, 0.05f, 0.0f};
constexpr float kScore5LevelBlend[5] = {0.0f, 0.0f, 0.0f, 0.2f, 0.3f};
constexpr float kScore5Rating14[5] = {0.25f, 0.25f, 0.25f, 0.25f, 0.2f};

float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// Onto 0..1 within a range; an empty range answers 1 from lo upwards.
float Normalise(float v, LEAGUE_RATING_RANGE r) {
  if (r.hi == r.lo) return v >= r.lo ? 1.0f : 0.0f;
  return Clamp((v - r.lo) / (r.hi - r.lo), 0.0f, 1.0f);
}

// n(i): the field with its shoe bonus within the league's range at pos.
float FieldTerm(const PLAYERDATA* player, int32_t index, int32_t pos) {
  return Normalise(static_cast<float>(RosterRecord_GetFieldByIndex(player, index)),
                   RosterRecord_GetLeagueFieldRange(index, pos));
}

float ScoreOfBlock(float raw, int32_t block, int32_t pos) {
  return Normalise(raw, RosterRecord_GetLeagueScoreRange(block, pos));
}

template <int32_t N>
float Masked(const PLAYERDATA* player, int32_t adjusted, const int32_t (&set)[N]) {
  const int32_t pos = RosterRecord_GetTablePosition(player);
  const TEAMDATA* team = player->team.get();
  float sw = 0.0f, slo = 0.0f, shi = 0.0f, sv = 0.0f;
  for (int32_t i : set) {
    const float w = RATING_POSITION_WEIGHTS.weights[i][pos];
    if (!(w > 0.0f)) continue;
    const LEAGUE_RATING_RANGE r = RosterRecord_GetLeagueFieldRange(i, pos);
    const int32_t f =
        adjusted ? RosterRecord_GetAdjustedFieldByIndex(player, i, team) : RosterRecord_GetBaseFieldByIndex(player, i);
    sw += w;
    slo += w * r.lo;
    shi += w * r.hi;
    sv += RosterRecord_GetWeightedFieldValue(i, static_cast<float>(f), pos);
  }
  const float m = 1.0f / sw;
  const float mean = m * sv, low = m * slo, high = m * shi;
  if (high == low) return mean >= low ? 0.99f : 0.25f;
  const float x = ((mean - low) * 59.0f / (high - low) + 40.0f) * 0.01f;
  return Clamp(x, 0.25f, 0.99f);
}

int32_t IsRow(int32_t row) { return row >= 0 && row < SKILL_ROW_COUNT; }

}  // namespace composite_ratings_local

void RosterRecord_SetCompositeRatingServices(const COMPOSITE_RATING_SERVICES* services) {
  composite_ratings_local::services = services ? *services : COMPOSITE_RATING_SERVICES{};
}
const COMPOSITE_RATING_SERVICES& RosterRecord_GetCompositeRatingServices() { return composite_ratings_local::services; }

int32_t RosterRecord_GetTablePosition(const PLAYERDATA* player) {
  const int32_t p = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  return p < RATING_POSITION_COUNT ? p : RATING_POSITION_COUNT - 1;
}

// ------------------------------------------------- masked overalls

float RosterRecord_ComputeMaskedOverall(const PLAYERDATA* player, int32_t adjusted) {
  return composite_ratings_local::Masked(player, adjusted, composite_ratings_local::kSetA);
}
float RosterRecord_GetMaskedOverall(const PLAYERDATA* player) { return RosterRecord_ComputeMaskedOverall(player, 0); }
float RosterRecord_GetAdjustedMaskedOverall(const PLAYERDATA* player) {
  return RosterRecord_ComputeMaskedOverall(player, 1);
}
float RosterRecord_ComputeMaskedOverallB(const PLAYERDATA* player, int32_t adjusted) {
  return composite_ratings_local::Masked(player, adjusted, composite_ratings_local::kSetB);
}
float RosterRecord_GetMaskedOverallB(const PLAYERDATA* player) { return RosterRecord_ComputeMaskedOverallB(player, 0); }
float RosterRecord_GetAdjustedMaskedOverallB(const PLAYERDATA* player) {
  return RosterRecord_ComputeMaskedOverallB(player, 1);
}

// ------------------------------------------------- height composite

float RosterRecord_GetHeightComposite(const PLAYERDATA* player, int32_t adjusted) {
  const RATING_POSITION_TABLE& t = RATING_POSITION_WEIGHTS;
  const int32_t p = RosterRecord_GetTablePosition(player);
  const TEAMDATA* team = player->team.get();
  auto F = [&](int32_t i) {
    return static_cast<float>(adjusted ? RosterRecord_GetAdjustedFieldByIndex(player, i, team)
                                       : RosterRecord_GetBaseFieldByIndex(player, i));
  };
  const float w24 = t.weights[24][p], w25 = t.weights[25][p], w26 = t.weights[26][p], wh = t.height_weight[p];
  const float height_in = player->height_cm * 0.39370078f;
  const float a = w25 * F(25) + w26 * F(26) + 0.2f * w24 * F(24) + 0.4f * wh * height_in;
  const float d = w25 + w26 + 0.2f * w24 + 0.4f * wh;
  const float low = t.score_range[p][0];
  const float s = 59.0f / (t.score_range[p][1] - low);
  const float x = ((a / d) * s + (40.0f - low * s)) * 0.01f;
  return composite_ratings_local::Clamp(x, 0.25f, 0.99f);
}
float RosterRecord_GetBaseHeightComposite(const PLAYERDATA* player) { return RosterRecord_GetHeightComposite(player, 0); }

int32_t RosterRecord_GetTeamAdjustedOverallRating(const PLAYERDATA* player) {
  return RosterRecord_GetAdjustedOverallRating(player);
}

// ------------------------------------------------- composite ratings

namespace composite_ratings_local {

// Sum of weight x rating in the listed order, truncated.
struct RATING_WEIGHT {
  int32_t index;
  float weight;
};
template <size_t N>
int32_t WeightedRatingSum(const PLAYERDATA* player, const RATING_WEIGHT (&weights)[N]) {
  float s = 0.0f;
  for (const RATING_WEIGHT& w : weights) s += w.weight * static_cast<float>(RosterRecord_GetRating(player, w.index));
  return static_cast<int32_t>(s);
}

}  // namespace composite_ratings_local

int32_t RosterRecord_GetCompositeRating(const PLAYERDATA* player) {
  static constexpr composite_ratings_local::RATING_WEIGHT kWeights[] = {{12, 0.3f}, {13, 0.3f},  {52, 0.1f},  {54, 0.05f}, {50, 0.05f},
                                               {51, 0.05f}, {53, 0.05f}, {55, 0.05f}, {56, 0.05f}};
  return composite_ratings_local::WeightedRatingSum(player, kWeights);
}

int32_t RosterRecord_GetLevelCompositeRating(const PLAYERDATA* player) {
  static constexpr composite_ratings_local::RATING_WEIGHT kWeights[] = {{41, 0.15f}, {40, 0.15f}, {42, 0.2f}, {45, 0.2f},
                                               {43, 0.1f},  {44, 0.1f},  {46, 0.1f}};
  return composite_ratings_local::WeightedRatingSum(player, kWeights);
}

// ------------------------------------------------- skill scores

float RosterRecord_GetSkillScore(const PLAYERDATA* player, int32_t row) {
  if (!composite_ratings_local::IsRow(row)) return 0.0f;
  const TEAMDATA* team = player->team.get();
  const SKILL_ROW& r = SKILL_ROWS[row];
  float s = 0.0f;
  for (int32_t k = 0; k < r.term_count; ++k) {
    const SKILL_TERM& term = r.terms[k];
    if (term.index == RATING_INDEX_OVERALL) continue;
    s += static_cast<float>(RosterRecord_GetAdjustedFieldByIndex(player, term.index, team)) * term.weight;
  }
  if (row == 7) {
    const int32_t a = RosterRecord_GetAdjustedFieldByIndex(player, 21, team);
    const int32_t b = RosterRecord_GetAdjustedFieldByIndex(player, 34, team);
    s += 0.25f * static_cast<float>(a > b ? a : b);
  }
  return s;
}

int32_t RosterRecord_GetSkillLevelOfScore(int32_t row, float score) {
  if (!composite_ratings_local::IsRow(row)) return 0;
  for (int32_t n = SKILL_LEVEL_COUNT - 1; n >= 0; --n)
    if (score >= SKILL_ROWS[row].thresholds[n]) return n;
  return 0;
}

int32_t RosterRecord_GetSkillLevel(const PLAYERDATA* player, int32_t row) {
  return RosterRecord_GetSkillLevelOfScore(row, RosterRecord_GetSkillScore(player, row));
}

float RosterRecord_GetTableSkillScore(const PLAYERDATA* player, int32_t row) {
  const COMPOSITE_RATING_SERVICES& s = composite_ratings_local::services;
  if (!composite_ratings_local::IsRow(row)) return 0.0f;
  if (!s.is_value_table_active || !s.get_player_field_value || !s.is_value_table_active()) return 0.0f;
  const TEAMDATA* team = player->team.get();
  auto Adjusted = [&](int32_t index) {
    const int32_t v = static_cast<int32_t>(s.get_player_field_value(player, index));
    return RosterRecord_AdjustRatingByIndex(player, index, team, v);
  };
  const SKILL_ROW& r = SKILL_ROWS[row];
  float sum = 0.0f;
  for (int32_t k = 0; k < r.term_count; ++k) {
    const SKILL_TERM& term = r.terms[k];
    if (term.index == RATING_INDEX_OVERALL) {
      const int32_t a = Adjusted(34);
      const int32_t b = Adjusted(21);
      sum += static_cast<float>(a > b ? a : b) * term.weight;
    } else {
      sum += static_cast<float>(Adjusted(term.index)) * term.weight;
    }
  }
  return sum;
}

int32_t RosterRecord_GetTableSkillLevel(const PLAYERDATA* player, int32_t row) {
  return RosterRecord_GetSkillLevelOfScore(row, RosterRecord_GetTableSkillScore(player, row));
}

// ------------------------------------------------- normalised scores

float RosterRecord_GetNormalizedScore1(const PLAYERDATA* player) {
  using namespace composite_ratings_local;
  const int32_t p = RosterRecord_GetTablePosition(player);
  const float raw = 0.34f * FieldTerm(player, 21, p) + 0.33f * FieldTerm(player, 32, p) + 0.33f * FieldTerm(player, 22, p);
  return ScoreOfBlock(raw, LEAGUE_SCORE_1, p);
}

float RosterRecord_GetNormalizedScore4(const PLAYERDATA* player) {
  using namespace composite_ratings_local;
  const int32_t p = RosterRecord_GetTablePosition(player);
  const float raw = 0.35f * FieldTerm(player, 21, p) + 0.35f * FieldTerm(player, 24, p) + 0.3f * FieldTerm(player, 31, p);
  return ScoreOfBlock(raw, LEAGUE_SCORE_4, p);
}

float RosterRecord_GetNormalizedScore5(const PLAYERDATA* player) {
  using namespace composite_ratings_local;
  const int32_t p = RosterRecord_GetTablePosition(player);
  const float raw = kScore5Composite[p] * static_cast<float>(RosterRecord_GetCompositeRating(player)) +
                    kScore5LevelBlend[p] * static_cast<float>(RosterRecord_GetLevelCompositeRating(player)) +
                    kScore5Rating14[p] * FieldTerm(player, 14, p) + 0.25f * FieldTerm(player, 29, p) +
                    0.25f * FieldTerm(player, 4, p);
  return ScoreOfBlock(raw, LEAGUE_SCORE_5, p);
}

float RosterRecord_GetNormalizedScore6(const PLAYERDATA* player) {
  using namespace composite_ratings_local;
  const int32_t p = RosterRecord_GetTablePosition(player);
  const float raw = 0.5f * FieldTerm(player, 58, p) + 0.5f * FieldTerm(player, 111, p);
  return ScoreOfBlock(raw, LEAGUE_SCORE_6, p);
}

float RosterRecord_GetNormalizedScore7(const PLAYERDATA* player) {
  using namespace composite_ratings_local;
  const int32_t p = RosterRecord_GetTablePosition(player);
  const float raw = 0.5f * FieldTerm(player, 61, p) + 0.5f * FieldTerm(player, 10, p);
  return ScoreOfBlock(raw, LEAGUE_SCORE_7, p);
}

float RosterRecord_GetSizeComposite(const PLAYERDATA* player) {
  using namespace composite_ratings_local;
  const int32_t p = RosterRecord_GetTablePosition(player);
  const float h = Clamp((player->height_cm - kHeightLow[p]) / (kHeightHigh[p] - kHeightLow[p]), 0.0f, 1.0f);
  const float w = Clamp((player->weight_lb - kWeightLow[p]) / (kWeightHigh[p] - kWeightLow[p]), 0.0f, 1.0f);
  const float raw = (1.0f - kHeightShare[p]) * w + kHeightShare[p] * h;
  return ScoreOfBlock(raw, LEAGUE_SCORE_SIZE, p);
}

float RosterRecord_GetMaskedBlend(const PLAYERDATA* player, float share) {
  using namespace composite_ratings_local;
  const int32_t p = RosterRecord_GetTablePosition(player);
  const float a = ScoreOfBlock(RosterRecord_GetMaskedOverall(player), LEAGUE_SCORE_MASKED_A, p);
  const float b = ScoreOfBlock(RosterRecord_GetMaskedOverallB(player), LEAGUE_SCORE_MASKED_B, p);
  const float t = Clamp(share * 0.5f + 0.25f, 0.25f, 0.75f);
  return (1.0f - t) * a + t * b;
}

// ------------------------------------------------- coach value

float RosterRecord_GetCoachPlayerValue(const TEAMDATA* team, const PLAYERDATA* player) {
  using namespace composite_ratings_local;
  const COACHDATA* coach = team ? team->staff[0].get() : nullptr;
  if (!coach) return Clamp(static_cast<float>(RosterRecord_GetCachedOverall(player)) / 99.0f, 0.0f, 1.0f);
  // Preference bytes 108..112 of the staff record.
  auto C = [coach](int32_t byte) { return static_cast<float>(coach->tendencies[byte - 92]); };
  const int32_t p = RosterRecord_GetTablePosition(player);
  const float d = Clamp(C(108) * 0.01f * 0.6f + 0.2f, 0.2f, 0.8f);
  const float u1 = (1.0f - d) * RosterRecord_GetSizeComposite(player) + d * RosterRecord_GetNormalizedScore1(player);
  const float h = Clamp(C(109) * 0.01f * 0.5f + 0.25f, 0.25f, 0.75f);
  const float u2 = (1.0f - h) * RosterRecord_GetNormalizedScore4(player) + h * RosterRecord_GetNormalizedScore5(player);
  const float u3 = RosterRecord_GetMaskedBlend(player, C(110) * 0.01f);
  const float r = Clamp(C(111) * 0.01f * 0.2f + 0.4f, 0.4f, 0.6f);
  const float u4 = (1.0f - r) * kGuardShare[p] + r * kBigShare[p];
  const float a = Clamp(C(112) * 0.01f * 0.5f + 0.25f, 0.25f, 0.75f);
  const float u5 = (1.0f - a) * RosterRecord_GetNormalizedScore6(player) + a * RosterRecord_GetNormalizedScore7(player);
  return Clamp((u1 + u2 + u3 + u4 + u5) * 0.2f * 0.65f + 0.35f, 0.35f, 1.0f);
}
