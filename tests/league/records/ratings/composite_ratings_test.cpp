// The masked overalls, height composite, skill scores and levels, table
// skill scores, normalised and size scores, the masked blend and the
// coach's value of a player, on players outside the roster with league
// ranges set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "engine/memory/main_heap.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/league_rating_stats.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"

namespace composite_ratings_test {

class COMPOSITES : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterRecord_SetServices(nullptr);
    RosterRecord_SetCompositeRatingServices(nullptr);
    RosterRecord_SetPlayerMarkSuppressed(0);
    saved = *RosterRecord_GetLeagueRatingStats();
    std::memset(&p, 0, sizeof p);
  }
  void TearDown() override {
    *RosterRecord_GetLeagueRatingStats() = saved;
    RosterRecord_SetCompositeRatingServices(nullptr);
  }
  static LEAGUE_RATING_STATS& S() { return *RosterRecord_GetLeagueRatingStats(); }
  static void SetAllFieldRanges(float lo, float hi) {
    for (auto& row : S().fields)
      for (auto& r : row) r = {lo, hi};
  }
  static void SetAllScoreRanges(float lo, float hi) {
    for (auto& row : S().scores)
      for (auto& r : row) r = {lo, hi};
  }
  void SetPosition(uint32_t pos) { p.word52 = (p.word52 & ~(7u << 8)) | pos << 8; }
  void SetAllRatings(int32_t v) {
    for (int i = 0; i < RATING_BYTE_COUNT; ++i) RosterRecord_SetRating(&p, i, v);
  }
  LEAGUE_RATING_STATS saved;
  PLAYERDATA p;
};

TEST_F(COMPOSITES, SetBAtPositionZeroWeighsOnlyItsFourRatings) {
  SetAllFieldRanges(25.0f, 99.0f);
  SetAllRatings(25);
  ASSERT_FLOAT_EQ(RosterRecord_GetMaskedOverallB(&p), 0.4f);
  const struct {
    int index;
    float weight;
  } set_b[] = {{17, 0.5f}, {18, 0.5f}, {28, 8.0f}, {31, 7.0f}};
  for (int i = 0; i < RATING_BYTE_COUNT; ++i) {
    RosterRecord_SetRating(&p, i, 99);
    float expected = 0.4f;
    for (const auto& b : set_b)
      if (b.index == i) expected = (b.weight / 16.0f * 59.0f + 40.0f) * 0.01f;
    EXPECT_NEAR(RosterRecord_GetMaskedOverallB(&p), expected, 1e-6f) << i;
    RosterRecord_SetRating(&p, i, 25);
  }
}

TEST_F(COMPOSITES, MaskedOverallsClampAndTreatAnEmptyWeightedRangeAsAStep) {
  SetAllFieldRanges(50.0f, 60.0f);
  SetAllRatings(99);
  EXPECT_FLOAT_EQ(RosterRecord_GetMaskedOverall(&p), 0.99f);
  SetAllRatings(25);
  EXPECT_FLOAT_EQ(RosterRecord_GetMaskedOverallB(&p), 0.25f);
  SetAllFieldRanges(60.0f, 60.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetMaskedOverallB(&p), 0.25f);  // mean 25 below the range
  for (int i : {17, 18, 28, 31}) RosterRecord_SetRating(&p, i, 60);
  EXPECT_FLOAT_EQ(RosterRecord_GetMaskedOverallB(&p), 0.99f);  // at it
}

// The composite formulas written out again: the masked overall over a set of
// indices and the height composite, on decoded base values.
float ModelMasked(const PLAYERDATA& p, const std::vector<int>& set, int pos) {
  static const int kLevel[4] = {40, 60, 80, 95};
  const LEAGUE_RATING_STATS& s = *RosterRecord_GetLeagueRatingStats();
  float sw = 0, slo = 0, shi = 0, sv = 0;
  for (int i : set) {
    const float w = RATING_POSITION_WEIGHTS.weights[i][pos];
    if (!(w > 0)) continue;
    float v;
    if (i < 35) {
      v = static_cast<float>(std::min(99, 25 + (p.ratings[i] + 1) / 3));
    } else {
      const int c = kLevel[i < 51 ? (p.levels364 >> (2 * (i - 35))) & 3 : (p.levels368 >> (2 * (i - 51))) & 3];
      v = c <= 40 ? 25.0f : c <= 60 ? 50.0f : c <= 80 ? 75.0f : 99.0f;
    }
    sw += w;
    slo += w * s.fields[i][pos].lo;
    shi += w * s.fields[i][pos].hi;
    sv += w * v;
  }
  const float m = 1 / sw;
  const float x = ((m * sv - m * slo) * 59 / (m * shi - m * slo) + 40) * 0.01f;
  return std::clamp(x, 0.25f, 0.99f);
}

float ModelHeight(const PLAYERDATA& p, int pos) {
  const RATING_POSITION_TABLE& t = RATING_POSITION_WEIGHTS;
  auto F = [&](int i) { return static_cast<float>(std::min(99, 25 + (p.ratings[i] + 1) / 3)); };
  const float w24 = t.weights[24][pos], w25 = t.weights[25][pos], w26 = t.weights[26][pos];
  const float wh = t.height_weight[pos];
  const float a = w25 * F(25) + w26 * F(26) + 0.2f * w24 * F(24) + 0.4f * wh * (p.height_cm * 0.39370078f);
  const float d = w25 + w26 + 0.2f * w24 + 0.4f * wh;
  const float lo = t.score_range[pos][0], s = 59 / (t.score_range[pos][1] - lo);
  return std::clamp(((a / d) * s + (40 - lo * s)) * 0.01f, 0.25f, 0.99f);
}

TEST_F(COMPOSITES, MaskedOverallsAndHeightCompositeMatchAFloatModel) {
  const std::vector<int> set_a = {0, 1, 2, 3, 4, 9, 12, 13, 14, 21, 29, 30, 32, 40, 41, 42, 45, 50, 51, 52, 53, 54, 55, 56};
  const std::vector<int> set_b = {17, 18, 28, 31};
  std::mt19937 rng(33);
  for (int round = 0; round < 300; ++round) {
    for (auto& row : S().fields)
      for (auto& r : row) {
        const float lo = 25.0f + static_cast<float>(rng() % 40);
        r = {lo, lo + 1.0f + static_cast<float>(rng() % 40)};
      }
    for (auto& b : p.ratings) b = static_cast<uint8_t>(rng());
    p.levels364 = static_cast<uint32_t>(rng());
    p.levels368 = static_cast<uint32_t>(rng());
    p.height_cm = 170.0f + static_cast<float>(rng() % 6000) / 100.0f;
    for (uint32_t pos = 0; pos < 5; ++pos) {
      SetPosition(pos);
      ASSERT_EQ(RosterRecord_GetMaskedOverall(&p), ModelMasked(p, set_a, pos)) << round;
      ASSERT_EQ(RosterRecord_GetMaskedOverallB(&p), ModelMasked(p, set_b, pos)) << round;
      ASSERT_EQ(RosterRecord_GetBaseHeightComposite(&p), ModelHeight(p, pos)) << round;
    }
  }
}

TEST_F(COMPOSITES, StoredPositionsFiveToSevenReadAsFour) {
  SetAllFieldRanges(30.0f, 90.0f);
  for (int i = 0; i < RATING_BYTE_COUNT; ++i) RosterRecord_SetRating(&p, i, 40 + i);
  p.height_cm = 205.0f;
  p.weight_lb = 230.0f;
  SetPosition(4);
  const float a = RosterRecord_GetMaskedOverall(&p), b = RosterRecord_GetMaskedOverallB(&p);
  const float h = RosterRecord_GetBaseHeightComposite(&p), size = RosterRecord_GetSizeComposite(&p);
  for (uint32_t pos : {5u, 6u, 7u}) {
    SetPosition(pos);
    EXPECT_EQ(RosterRecord_GetTablePosition(&p), 4);
    EXPECT_EQ(RosterRecord_GetMaskedOverall(&p), a);
    EXPECT_EQ(RosterRecord_GetMaskedOverallB(&p), b);
    EXPECT_EQ(RosterRecord_GetBaseHeightComposite(&p), h);
    EXPECT_EQ(RosterRecord_GetSizeComposite(&p), size);
  }
}

TEST_F(COMPOSITES, SkillLevelsStepAtTheirThresholds) {
  const struct {
    int row;
    float score;
    int level;
  } cases[] = {{0, 91.9f, 11}, {0, 92.0f, 12}, {0, 23.0f, 0}, {0, 24.0f, 0}, {0, 49.0f, 1},
               {7, 93.99f, 11}, {7, 94.0f, 12}, {4, 200.0f, 12}, {8, 99.0f, 0}, {-1, 99.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(RosterRecord_GetSkillLevelOfScore(c.row, c.score), c.level) << c.row << " " << c.score;
}

TEST_F(COMPOSITES, SkillRowSevenAddsAQuarterOfTheLargerOf21And34) {
  SetAllRatings(25);
  const float base = (0.2f + 0.2f + 0.25f + 0.1f) * 25.0f;
  for (const auto& [r21, r34] : {std::pair{70, 80}, std::pair{80, 70}}) {
    RosterRecord_SetRating(&p, 21, r21);
    RosterRecord_SetRating(&p, 34, r34);
    EXPECT_FLOAT_EQ(RosterRecord_GetSkillScore(&p, 7), base + 20.0f);
  }
  RosterRecord_SetRating(&p, 2, 80);
  RosterRecord_SetRating(&p, 3, 60);
  EXPECT_FLOAT_EQ(RosterRecord_GetSkillScore(&p, 1), 0.55f * 80 + 0.45f * 60);
  EXPECT_EQ(RosterRecord_GetSkillLevel(&p, 1), 7);  // 71 reaches 70
  EXPECT_EQ(RosterRecord_GetSkillScore(&p, 8), 0.0f);
}

struct VALUE_TABLE {
  static int32_t Active() { return active; }
  static float Field(const PLAYERDATA*, int32_t index) { return index == 21 ? 90.7f : 60.9f; }
  static inline int32_t active = 0;
};

TEST_F(COMPOSITES, TableSkillScoresNeedTheValueTable) {
  SetAllRatings(99);
  EXPECT_EQ(RosterRecord_GetTableSkillScore(&p, 1), 0.0f);
  EXPECT_EQ(RosterRecord_GetTableSkillLevel(&p, 1), 0);
  const COMPOSITE_RATING_SERVICES s = {VALUE_TABLE::Active, VALUE_TABLE::Field};
  RosterRecord_SetCompositeRatingServices(&s);
  VALUE_TABLE::active = 0;
  EXPECT_EQ(RosterRecord_GetTableSkillScore(&p, 1), 0.0f);
  VALUE_TABLE::active = 1;
  // Stored floats truncate (60.9 -> 60) before the adjustment.
  EXPECT_FLOAT_EQ(RosterRecord_GetTableSkillScore(&p, 1), 0.55f * 60 + 0.45f * 60);
  EXPECT_EQ(RosterRecord_GetTableSkillLevel(&p, 1), 3);
  EXPECT_FLOAT_EQ(RosterRecord_GetTableSkillScore(&p, 7), 0.75f * 60 + 0.25f * 90);
}

TEST_F(COMPOSITES, EmptyRangesNormaliseFromTheirLowUpwardsToOne) {
  SetPosition(2);
  SetAllScoreRanges(0.0f, 1.0f);
  S().fields[58][2] = {50.0f, 50.0f};
  S().fields[111][2] = {50.0f, 50.0f};
  const struct {
    int a58, a111;
    LEAGUE_RATING_RANGE block6;
    float score;
  } cases[] = {{50, 50, {0, 1}, 1.0f},     {90, 50, {0, 1}, 1.0f}, {49, 50, {0, 1}, 0.5f},
               {49, 49, {0, 1}, 0.0f},     {49, 50, {0.5f, 0.5f}, 1.0f}, {49, 49, {0.5f, 0.5f}, 0.0f},
               {50, 50, {0.5f, 0.75f}, 1.0f}, {49, 50, {0.25f, 0.75f}, 0.5f}};
  for (const auto& c : cases) {
    p.attributes[1] = static_cast<uint8_t>(c.a58);
    p.attributes[54] = static_cast<uint8_t>(c.a111);
    S().scores[LEAGUE_SCORE_6][2] = c.block6;
    EXPECT_FLOAT_EQ(RosterRecord_GetNormalizedScore6(&p), c.score) << c.a58 << " " << c.a111;
  }
}

TEST_F(COMPOSITES, SizeScoreBlendsHeightAndWeightWithinThePositionBounds) {
  SetAllScoreRanges(0.0f, 1.0f);
  SetPosition(0);
  const struct {
    float height, weight, score;
  } cases[] = {{177.8f, 165.0f, 0.0f}, {198.12f, 210.0f, 1.0f}, {150.0f, 300.0f, 0.2f},
               {250.0f, 100.0f, 0.8f}, {187.96f, 187.5f, 0.5f}};
  for (const auto& c : cases) {
    p.height_cm = c.height;
    p.weight_lb = c.weight;
    EXPECT_NEAR(RosterRecord_GetSizeComposite(&p), c.score, 1e-5f) << c.height;
  }
  S().scores[LEAGUE_SCORE_SIZE][0] = {0.5f, 0.5f};
  p.height_cm = 150.0f;
  EXPECT_EQ(RosterRecord_GetSizeComposite(&p), 0.0f);  // 0.2 below the empty range
}

TEST_F(COMPOSITES, MaskedBlendSharesAreClamped) {
  SetAllFieldRanges(25.0f, 99.0f);
  SetAllRatings(60);
  // Block 8 empty at 0: A normalises to 1; block 9 empty at 1: B to 0.
  S().scores[LEAGUE_SCORE_MASKED_A][0] = {0.0f, 0.0f};
  S().scores[LEAGUE_SCORE_MASKED_B][0] = {1.0f, 1.0f};
  const struct {
    float share, blend;
  } cases[] = {{0.0f, 0.75f}, {1.0f, 0.25f}, {0.5f, 0.5f}, {2.0f, 0.25f}, {-1.0f, 0.75f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(RosterRecord_GetMaskedBlend(&p, c.share), c.blend) << c.share;
}

TEST_F(COMPOSITES, CoachValueWithoutStaffIsTheCachedOverall) {
  TEAMDATA team;
  std::memset(&team, 0, sizeof team);
  const struct {
    int cached;
    float value;
  } cases[] = {{99, 1.0f}, {0, 0.0f}, {66, 66.0f / 99.0f}, {200, 1.0f}};
  for (const auto& c : cases) {
    RosterRecord_StoreField(&p, PLAYERDATA_OVERALL, c.cached);
    EXPECT_FLOAT_EQ(RosterRecord_GetCoachPlayerValue(&team, &p), c.value) << c.cached;
    EXPECT_FLOAT_EQ(RosterRecord_GetCoachPlayerValue(nullptr, &p), c.value) << c.cached;
  }
}

TEST_F(COMPOSITES, CoachValueMixesTheFiveScoresByTheCoachsPreferences) {
  // Every range empty at 0: every score and masked overall normalises to
  // 1, leaving only the position term u4 to the coach's preference 111.
  SetAllFieldRanges(0.0f, 0.0f);
  SetAllScoreRanges(0.0f, 0.0f);
  SetAllRatings(70);
  p.height_cm = 200.0f;
  p.weight_lb = 220.0f;
  // A staff reference must point into the address window.
  auto* coach = static_cast<COACHDATA*>(Util_AllocMemory(sizeof(COACHDATA), 16, 0, __LINE__));
  ASSERT_NE(coach, nullptr);
  std::memset(coach, 0, sizeof *coach);
  TEAMDATA team;
  std::memset(&team, 0, sizeof team);
  team.staff[0] = coach;
  const struct {
    uint32_t pos;
    uint8_t c111;
    float value;
  } cases[] = {{0, 0, 4.6f * 0.13f + 0.35f},   {4, 0, 4.4f * 0.13f + 0.35f}, {0, 100, 4.4f * 0.13f + 0.35f},
               {2, 100, 4.5f * 0.13f + 0.35f}, {4, 255, 4.6f * 0.13f + 0.35f}};
  for (const auto& c : cases) {
    SetPosition(c.pos);
    coach->tendencies[111 - 92] = c.c111;
    EXPECT_NEAR(RosterRecord_GetCoachPlayerValue(&team, &p), c.value, 1e-5f) << c.pos << " " << int(c.c111);
  }
  Main_GetMainHeap()->Free(coach, 0, __LINE__);
}

}  // namespace composite_ratings_test
