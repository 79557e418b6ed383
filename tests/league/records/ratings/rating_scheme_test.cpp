// The rating encodings, the shoe bonus, categories, the adjusted ratings,
// the setters with their overall-valid bit and ratings-changed flag, and
// the overall and composite ratings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_adjust.h"
#include "league/records/field_access.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace rating_scheme_test {

struct SHOE_WORLD {
  static int32_t Bonus(int32_t kind, int32_t id, int32_t index) { return kind == 2 && id == 7 && index == 12 ? 3 : 0; }
  static void* Match() { return running ? &running : nullptr; }
  static int32_t PlayerModifier(const PLAYERDATA*, int32_t) { return 5; }
  static int32_t TeamModifier(const PLAYERDATA*, int32_t, const TEAMDATA*, int32_t) { return 2; }
  static inline int running = 0;
};

class RATINGS : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterRecord_SetServices(nullptr);
    RosterRecord_SetPlayerMarkSuppressed(0);
    std::memset(&p, 0, sizeof p);
  }
  void TearDown() override { RosterRecord_SetServices(nullptr); }
  // Every byte rating 99, every level 95, every attribute 100.
  void MakeAllTop() {
    std::memset(p.ratings, 222, sizeof p.ratings);
    p.levels364 = 0xFFFFFFFFu;
    p.levels368 = 0xFFFu;
    std::memset(p.attributes, 100, sizeof p.attributes);
  }
  PLAYERDATA p;
};

TEST_F(RATINGS, EveryRawByteReadsItsEncodingAndValuesRoundTrip) {
  for (int raw = 0; raw < 256; ++raw) {
    p.ratings[7] = static_cast<uint8_t>(raw);
    EXPECT_EQ(RosterRecord_GetBaseRating07(&p), std::min(99, 25 + (raw + 1) / 3)) << raw;
    p.attributes[3] = static_cast<uint8_t>(raw);
    EXPECT_EQ(RosterRecord_GetAttribute03(&p), std::min(100, raw)) << raw;
  }
  for (int v = 25; v <= 99; ++v) {
    RosterRecord_SetRating34(&p, v);
    EXPECT_EQ(RosterRecord_GetBaseRating34(&p), v);
    EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 34), v);
  }
  RosterRecord_SetRating00(&p, 99);
  EXPECT_EQ(p.ratings[0], 222);
  RosterRecord_SetRating00(&p, 24);  // below the writers' range: wraps
  EXPECT_EQ(p.ratings[0], 253);
  EXPECT_EQ(RosterRecord_GetBaseRating00(&p), 99);
}

TEST_F(RATINGS, LevelsReadTheirTableAndStoreByThreshold) {
  const struct {
    int value, level, reads;
  } cases[] = {{40, 0, 40}, {41, 1, 60}, {60, 1, 60}, {61, 2, 80}, {80, 2, 80}, {81, 3, 95}, {95, 3, 95}, {99, 3, 95}};
  for (int index : {35, 50, 51, 56}) {
    for (const auto& c : cases) {
      p.levels364 = p.levels368 = 0;
      RosterRecord_SetFieldByIndex(&p, index, c.value);
      const uint32_t word = index < 51 ? p.levels364 : p.levels368;
      const int shift = 2 * (index < 51 ? index - 35 : index - 51);
      EXPECT_EQ(word, static_cast<uint32_t>(c.level) << shift) << index << " " << c.value;
      EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&p, index), c.reads);
    }
  }
  EXPECT_EQ(p.ratings[34], 0);  // the byte block is untouched
}

TEST_F(RATINGS, ShoeBonusRaisesOnlyItsIndexAndClamps) {
  ROSTERRECORD_SERVICES s = {};
  s.get_shoe_rating_bonus = SHOE_WORLD::Bonus;
  RosterRecord_SetServices(&s);
  p.word152 = (2u << 12) | 7u;
  RosterRecord_SetRating12(&p, 98);
  RosterRecord_SetRating13(&p, 60);
  EXPECT_EQ(RosterRecord_GetRating12(&p), 99);
  EXPECT_EQ(RosterRecord_GetBaseRating12(&p), 98);
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&p, 12), 98);
  EXPECT_EQ(RosterRecord_GetRating13(&p), 60);
  RosterRecord_SetRating12(&p, 25);
  EXPECT_EQ(RosterRecord_ComputeRating12(&p), 28);
  EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 12), 28);
  p.word152 = 7u;  // another kind: no bonus
  EXPECT_EQ(RosterRecord_GetRating12(&p), 25);
}

TEST_F(RATINGS, CategoriesNullPlayerAndRating33) {
  EXPECT_EQ(RosterRecord_GetRatingCategory(33), 0);
  EXPECT_EQ(RosterRecord_GetRatingCategory(40), 8);
  EXPECT_EQ(RosterRecord_GetRatingCategory(25), 1);
  EXPECT_EQ(RosterRecord_GetRatingCategory(11), 3);
  EXPECT_EQ(RosterRecord_GetRatingCategory(49), 6);
  EXPECT_EQ(RosterRecord_GetRatingCategory(56), 7);
  EXPECT_EQ(RosterRecord_GetRatingCategory(150), 0);
  for (int i = 0; i < RATING_INDEX_COUNT; ++i) {
    EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(nullptr, i), 0);
    EXPECT_EQ(RosterRecord_GetFieldByIndex(nullptr, i), 0);
  }
  RosterRecord_SetRating33(&p, 99);
  EXPECT_FLOAT_EQ(RosterRecord_GetRating33Fraction(&p), 1.0f);
  RosterRecord_SetRating33(&p, 50);
  EXPECT_FLOAT_EQ(RosterRecord_GetRating33Fraction(&p), 50 * 0.01010101f);
}

// ------------------------------------------------- adjusted ratings

TEST_F(RATINGS, AdjustmentClampsAndAppliesTheInjuryShare) {
  EXPECT_EQ(RosterRecord_AdjustRating14(&p, nullptr, nullptr, 80), 80);
  EXPECT_EQ(RosterRecord_AdjustRating14(&p, nullptr, nullptr, 110), 99);
  EXPECT_EQ(RosterRecord_AdjustRating14(&p, nullptr, nullptr, 10), 25);
  p.word52 = 15;  // severity 0.8, kind 1, weight -0.4
  EXPECT_EQ(RosterRecord_AdjustRating14(&p, nullptr, nullptr, 80), 54);
  p.word52 = 3;  // kind 2, severity 1: ratings 27..29 weigh -1
  EXPECT_EQ(RosterRecord_AdjustRating27(&p, nullptr, nullptr, 99), 25);
  EXPECT_EQ(RosterRecord_AdjustRatingByIndex(&p, 28, nullptr, 99), 25);
  EXPECT_EQ(RosterRecord_AdjustRatingByIndex(&p, 100, nullptr, 77), 77);
  EXPECT_EQ(RosterRecord_AdjustRatingByIndex(&p, 149, nullptr, 77), 0);
  EXPECT_EQ(RosterRecord_AdjustRatingByIndex(&p, 150, nullptr, 77), 0);
}

TEST_F(RATINGS, InjuryTypesOutsideTheTableReadAsUninjured) {
  for (uint32_t type : {80u, 81u, 127u, 128u, 255u}) {
    p.word52 = type;
    for (int i = 0; i < RATING_COUNT; ++i) EXPECT_EQ(RosterRecord_AdjustRatingByIndex(&p, i, nullptr, 80), 80) << type;
  }
}

TEST_F(RATINGS, FranchiseModifiersOnlyOutsideAMatch) {
  ROSTERRECORD_SERVICES s = {};
  s.get_active_match = SHOE_WORLD::Match;
  s.get_player_rating_modifier = SHOE_WORLD::PlayerModifier;
  s.get_team_field_modifier = SHOE_WORLD::TeamModifier;
  RosterRecord_SetServices(&s);
  SHOE_WORLD::running = 0;
  EXPECT_EQ(RosterRecord_AdjustRating14(&p, nullptr, nullptr, 80), 87);
  SHOE_WORLD::running = 1;
  EXPECT_EQ(RosterRecord_AdjustRating14(&p, nullptr, nullptr, 80), 80);
  p.word52 = 15;  // the injury still applies during a match
  EXPECT_EQ(RosterRecord_AdjustRating14(&p, nullptr, nullptr, 80), 54);
  SHOE_WORLD::running = 0;
}

TEST_F(RATINGS, WeightTablesHaveZeroTailRows) {
  for (int k = 0; k < 3; ++k)
    for (int r = 63; r < RATING_INJURY_WEIGHT_ROWS; ++r) EXPECT_EQ(RATING_INJURY_WEIGHTS[k][r].rating_weight, 0.0f);
  EXPECT_EQ(RATING_INJURY_ROW_OF_INDEX[35], 44);
  EXPECT_EQ(RATING_INJURY_ROW_OF_INDEX[56], 62);
}

// ------------------------------------------------- setters

TEST_F(RATINGS, SettersClearTheValidBitAndRaiseTheFlag) {
  p.word188 = 1u << 8;
  RosterRecord_SetRatingsChanged(0);
  RosterRecord_SetAttribute10(&p, 77);
  EXPECT_EQ(p.attributes[10], 77);
  EXPECT_EQ(RosterRecord_GetRatingsChanged(), 0);
  EXPECT_EQ(p.word188 >> 8 & 1, 1u);
  RosterRecord_SetRatingLevel40(&p, 61);
  EXPECT_EQ(RosterRecord_GetRatingsChanged(), 1);
  EXPECT_EQ(p.word188 >> 8 & 1, 0u);
  EXPECT_EQ(p.word208 >> 31, 1u);

  // Suppressed marks: the byte, the bit and the flag, but no mark.
  std::memset(&p, 0, sizeof p);
  p.word188 = 1u << 8;
  RosterRecord_SetRatingsChanged(0);
  RosterRecord_SetPlayerMarkSuppressed(1);
  RosterRecord_SetRating05(&p, 99);
  RosterRecord_SetPlayerMarkSuppressed(0);
  EXPECT_EQ(p.ratings[5], 222);
  EXPECT_EQ(p.word188, 0u);
  EXPECT_EQ(p.word208, 0u);
  EXPECT_EQ(RosterRecord_GetRatingsChanged(), 1);
}

TEST_F(RATINGS, AddToFieldFloorsAt25AndTheCapWins) {
  const struct {
    int index, start, delta, cap, stored;
  } cases[] = {{3, 90, 15, 99, 99}, {3, 90, -80, 99, 25}, {3, 90, 0, 20, 20},
               {60, 10, 5, 100, 25}, {60, 50, 70, 100, 100}, {40, 60, 30, 99, 95}};
  for (const auto& c : cases) {
    RosterRecord_SetFieldByIndex(&p, c.index, c.start);
    RosterRecord_AddToFieldByIndex(&p, c.index, c.delta, c.cap);
    if (c.index < 35)
      EXPECT_EQ(p.ratings[c.index], RosterRecord_EncodeRatingByte(c.stored));
    else
      EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(&p, c.index), c.stored);
  }
  const PLAYERDATA before = p;
  RosterRecord_AddToFieldByIndex(&p, 149, 5, 99);
  RosterRecord_AddToFieldByIndex(&p, 150, 5, 99);
  EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
}

TEST_F(RATINGS, RawSetterCopiesStoredForms) {
  p.word188 = 1u << 8;
  RosterRecord_SetRatingsChanged(0);
  RosterRecord_SetRawFieldByIndex(&p, 3, -7);
  EXPECT_EQ(p.ratings[3], 0);
  EXPECT_EQ(RosterRecord_GetBaseRating03(&p), 25);
  RosterRecord_SetRawFieldByIndex(&p, 3, 222);
  EXPECT_EQ(p.ratings[3], 222);
  RosterRecord_SetRawFieldByIndex(&p, 56, 6);  // the low 2 bits
  EXPECT_EQ(p.levels368, 2u << 10);
  RosterRecord_SetRawFieldByIndex(&p, 148, 300);
  EXPECT_EQ(p.attributes[91], 300 & 0xFF);
  EXPECT_EQ(p.word188 >> 8 & 1, 1u);
  EXPECT_EQ(RosterRecord_GetRatingsChanged(), 0);
  EXPECT_EQ(RosterRecord_SetRawFieldByIndex(&p, 150, 1), 150);
}

class LOCKED : public roster_fixture::ROSTER_TEST {};

TEST_F(LOCKED, ALockedRowKeepsItsBytesButTheFlagRises) {
  LoadDefault();
  PLAYERDATA* player = RosterData_GetPlayer(0);
  ASSERT_NE(player, nullptr);
  player->word208 &= 0x7FFFFFFFu;
  player->word188 |= 1u << 8;
  const PLAYERDATA before = *player;
  RosterRecord_SetRatingsChanged(0);
  RosterData_PushWriteLock(1);
  RosterRecord_SetRating04(player, 30);
  RosterRecord_SetRatingLevel36(player, 95);
  RosterRecord_SetAttribute91(player, 3);
  RosterRecord_UpdateCachedOverall(player);
  RosterData_PopWriteLock();
  EXPECT_EQ(std::memcmp(&before, player, sizeof before), 0);
  EXPECT_EQ(RosterRecord_GetRatingsChanged(), 1);
}

TEST_F(LOCKED, TheDefaultLeagueCachesEveryOverallWithoutMarks) {
  LoadDefault();
  ASSERT_GT(RosterData_GetPlayerCount(), 400);
  for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) {
    const PLAYERDATA* player = RosterData_GetPlayer(i);
    EXPECT_TRUE(RosterRecord_IsCachedOverallValid(player)) << i;
    EXPECT_EQ(RosterRecord_GetCachedOverall(player),
              RosterRecord_FractionToCachedOverall(RosterRecord_GetOverallFraction(player)));
    EXPECT_EQ(player->word208 >> 31, 0u) << i;
  }
  // Players rank: the league spreads over a range of overalls.
  int lo = 99, hi = 0;
  for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) {
    const int r = RosterRecord_GetOverallRating(RosterData_GetPlayer(i));
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_GT(hi - lo, 10);
}

// ------------------------------------------------- overall ratings

TEST_F(RATINGS, TheAllTopPlayerRates99) {
  MakeAllTop();
  p.height_cm = 190.5f;
  const float f = RosterRecord_GetPositionOverall(&p, 0, 0);
  EXPECT_NEAR(f, (40.0f + (98.28f - 54.003f) * 59.0f / 36.787f) / 100.0f, 1e-4);
  EXPECT_EQ(RosterRecord_GetOverallRating(&p), 99);
  EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 149), 99);
  std::memset(&p, 0, sizeof p);  // all 25 and level 40, no height
  EXPECT_EQ(RosterRecord_GetOverallRating(&p), 25);
}

TEST_F(RATINGS, LevelValuesQuantiseAtInclusiveBounds) {
  EXPECT_FLOAT_EQ(RosterRecord_GetWeightedFieldValue(36, 60.0f, 0), 50.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetWeightedFieldValue(36, 61.0f, 0), 75.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetWeightedFieldValue(36, 40.0f, 0), 25.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetWeightedFieldValue(36, 95.0f, 0), 99.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetWeightedFieldValue(0, 61.0f, 0), 1.5f * 61.0f);
}

TEST_F(RATINGS, CacheAndRatingScalesDiffer) {
  EXPECT_EQ(RosterRecord_FractionToCachedOverall(0.5f), 50);
  EXPECT_EQ(RosterRecord_FractionToRating(0.5f), 50);
  EXPECT_EQ(RosterRecord_FractionToCachedOverall(0.9f), 89);
  EXPECT_EQ(RosterRecord_FractionToRating(0.9f), 90);
  EXPECT_EQ(RosterRecord_FractionToCachedOverall(1.2f), 99);
  EXPECT_EQ(RosterRecord_FractionToCachedOverall(-0.2f), 0);
  EXPECT_EQ(RosterRecord_FractionToRating(0.1f), 25);
}

TEST_F(RATINGS, CacheUpdateTakesTheBestPositionOnce) {
  for (int i = 0; i < RATING_BYTE_COUNT; ++i) RosterRecord_SetRating(&p, i, 60);
  RosterRecord_SetRating14(&p, 99);  // a point guard's rating
  RosterRecord_SetRating21(&p, 99);
  p.height_cm = 200.0f;
  p.word52 = 4u << 8;  // stored as a centre
  float best = -1;
  for (int pos = 0; pos < 5; ++pos) best = std::max(best, RosterRecord_GetOverallAtPosition(&p, pos));
  ASSERT_GT(best, RosterRecord_GetOverallFraction(&p));
  p.word192 = 1u << 16;
  RosterRecord_UpdateCachedOverall(&p);
  EXPECT_EQ(p.word192, 0u);
  EXPECT_EQ(RosterRecord_GetCachedOverall(&p), RosterRecord_FractionToCachedOverall(best));
  EXPECT_TRUE(RosterRecord_IsCachedOverallValid(&p));
  RosterRecord_UpdateCachedOverall(&p);
  EXPECT_EQ(RosterRecord_GetCachedOverall(&p), RosterRecord_FractionToCachedOverall(RosterRecord_GetOverallFraction(&p)));
  EXPECT_FLOAT_EQ(RosterRecord_GetCachedOverallFraction(&p), RosterRecord_GetCachedOverall(&p) * 0.01010101f);
  RosterRecord_SetRating00(&p, 70);
  EXPECT_FALSE(RosterRecord_IsCachedOverallValid(&p));
}

TEST_F(RATINGS, ZeroWeightFieldsAndStoredPositionsOutOfRange) {
  for (int i = 0; i < RATING_BYTE_COUNT; ++i) RosterRecord_SetRating(&p, i, 70);
  p.height_cm = 201.0f;
  const float base = RosterRecord_GetOverallFraction(&p);
  for (int i : {5, 10, 15, 16, 23, 33}) RosterRecord_SetRating(&p, i, 99);
  std::memset(p.attributes, 100, sizeof p.attributes);
  EXPECT_EQ(RosterRecord_GetOverallFraction(&p), base);
  for (uint32_t pos : {5u, 6u, 7u}) {
    p.word52 = pos << 8;
    EXPECT_EQ(RosterRecord_GetPrimaryPosition(&p), 0);
    EXPECT_EQ(RosterRecord_GetOverallFraction(&p), RosterRecord_GetOverallAtPosition(&p, 0));
  }
}

// The formula written out independently: decoded bytes and levels,
// weighted in index order, the height in inches, mapped onto 40..99.
float ModelOverall(const PLAYERDATA& p, int pos) {
  const RATING_POSITION_TABLE& t = RATING_POSITION_WEIGHTS;
  static const int kLevel[4] = {40, 60, 80, 95};
  float sum = 0;
  for (int i = 0; i < 57; ++i) {
    const float w = t.weights[i][pos];
    if (!(w > 0)) continue;
    int v;
    if (i < 35) {
      v = std::min(99, 25 + (p.ratings[i] + 1) / 3);
    } else {
      const int level = i < 51 ? (p.levels364 >> (2 * (i - 35))) & 3 : (p.levels368 >> (2 * (i - 51))) & 3;
      v = kLevel[level];
      v = v <= 40 ? 25 : v <= 60 ? 50 : v <= 80 ? 75 : 99;
    }
    sum += w * static_cast<float>(v);
  }
  const float lo = t.score_range[pos][0], k = 59.0f / (t.score_range[pos][1] - lo);
  const float with_height = sum + p.height_cm * 0.39370078f * t.height_weight[pos];
  const float scaled = with_height * 0.01f * k + 40.0f;
  return (scaled - lo * k) * 0.01f;
}

TEST_F(RATINGS, PositionOverallMatchesAFloatModel) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 500; ++round) {
    for (auto& b : p.ratings) b = static_cast<uint8_t>(rng());
    p.levels364 = static_cast<uint32_t>(rng());
    p.levels368 = static_cast<uint32_t>(rng());
    p.height_cm = 170.0f + static_cast<float>(rng() % 6000) / 100.0f;
    for (int pos = 0; pos < 5; ++pos) ASSERT_EQ(RosterRecord_GetPositionOverall(&p, pos, 0), ModelOverall(p, pos));
  }
}

TEST_F(RATINGS, CompositesAndHeightComposite) {
  MakeAllTop();
  EXPECT_EQ(RosterRecord_GetCompositeRating(&p), 97);  // 0.6 x 99 + 0.4 x 95 = 97.4, truncated
  EXPECT_EQ(RosterRecord_GetLevelCompositeRating(&p), 95);
  p.height_cm = 230.0f;
  EXPECT_FLOAT_EQ(RosterRecord_GetHeightComposite(&p, 0), 0.99f);
  EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 150), 99);
  std::memset(&p, 0, sizeof p);
  EXPECT_FLOAT_EQ(RosterRecord_GetHeightComposite(&p, 0), 0.25f);
  EXPECT_EQ(RosterRecord_GetFieldByIndex(&p, 150), 25);
}

int32_t evaluated_calls = 0;
int32_t EvaluateAll60(const void*, int32_t index, const TEAMDATA*, int32_t) {
  ++evaluated_calls;
  EXPECT_LT(index, RATING_COUNT);  // only positive-weight rows are asked
  return 60;
}

TEST_F(LOCKED, EvaluatedOverallAsksTheEvaluatorPerWeightedField) {
  LoadDefault();
  EXPECT_EQ(RosterRecord_GetEvaluatedOverallRating(nullptr, nullptr, 0), 0);
  PLAYERDATA* player = RosterData_GetPlayer(0);
  const int32_t pos = RosterRecord_GetPrimaryPosition(player);
  ROSTERRECORD_SERVICES s = {};
  s.evaluate_field = EvaluateAll60;
  RosterRecord_SetServices(&s);
  const uint16_t record[2] = {0, 0};
  evaluated_calls = 0;
  const int32_t r = RosterRecord_GetEvaluatedOverallRating(record, nullptr, 0);
  RosterRecord_SetServices(nullptr);
  const RATING_POSITION_TABLE& t = RATING_POSITION_WEIGHTS;
  float sum = 0;
  int32_t weighted = 0;
  for (int i = 0; i < RATING_INDEX_COUNT; ++i)
    if (t.weights[i][pos] > 0) {
      ++weighted;
      sum += RosterRecord_GetWeightedFieldValue(i, 60.0f, pos);
    }
  EXPECT_EQ(evaluated_calls, weighted);
  float h = (player->height_cm - t.height_range[pos][0]) * t.height_weight[pos] /
            (t.height_range[pos][1] - t.height_range[pos][0]);
  h = std::clamp(h, 0.0f, t.height_weight[pos]);
  const float lo = t.score_range[pos][0];
  EXPECT_EQ(r, static_cast<int32_t>(std::round(((sum + h) * 0.01f - lo) * 59.0f / (t.score_range[pos][1] - lo) + 40.0f)));
}

}  // namespace rating_scheme_test
