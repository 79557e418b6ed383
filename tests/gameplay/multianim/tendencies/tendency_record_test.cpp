#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/multianim/tendencies/tendency_record.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/cluster_stats.h"
#include "league/records/ratings/overall_rating.h"
#include "tests/support/match_fixture.h"
#include "tools/tendency/tendency_record_writer.h"

namespace tendency_record_test {
namespace {

TEAM_TENDENCY_RECORD Read(const TENDENCY_RECORD_DESC& desc) {
  const std::vector<uint8_t> bytes = TendencyRecordWriter_Build(desc);
  TEAM_TENDENCY_RECORD r;
  EXPECT_EQ(MultiAnim_ReadTendencyRecord(bytes.data(), bytes.size(), &r), 1);
  return r;
}

TEST(TendencyRecord, WriterRecordRoundTripsAndOtherSizesAreRefused) {
  TENDENCY_RECORD_DESC d;
  d.kind = 2;
  d.total_seconds = 120.0f;
  d.category_counts[3] = 7;
  d.possessions.push_back({1, 4, {{2, 1, 0, -5, 12}}});
  d.shots.push_back({45, 18, 1, 2, 3});
  d.five_bytes[4] = 9;
  d.plays[1][2][0] = 0x1234;
  d.plays[1][2][1] = 3;
  d.team_ids[0] = 17;
  const std::vector<uint8_t> bytes = TendencyRecordWriter_Build(d);
  ASSERT_EQ(bytes.size(), 0x7bb4u);
  TEAM_TENDENCY_RECORD r;
  ASSERT_EQ(MultiAnim_ReadTendencyRecord(bytes.data(), bytes.size(), &r), 1);
  EXPECT_EQ(std::memcmp(&r, bytes.data(), bytes.size()), 0);
  EXPECT_EQ(r.kind, 2);
  EXPECT_EQ(r.category_counts[3], 7u);
  EXPECT_EQ(MultiAnim_GetPossessionLogCount(&r, 1), 1u);
  EXPECT_EQ(r.logs[1].entries[0][16], 4);
  EXPECT_EQ(r.plays[1][2].play_handle, 0x1234u);
  EXPECT_EQ(r.team_ids[0][0], 17);
  EXPECT_EQ(r.team_ids[1][0], -1);

  TEAM_TENDENCY_RECORD untouched = r;
  EXPECT_EQ(MultiAnim_ReadTendencyRecord(bytes.data(), bytes.size() - 1, &untouched), 0);
  EXPECT_STRNE(MultiAnim_GetTendencyRecordError(), "");
  EXPECT_EQ(std::memcmp(&untouched, &r, sizeof r), 0);
}

TEST(TendencyRecord, StoredCountsAreClampedWhenRead) {
  TEAM_TENDENCY_RECORD r = Read({});
  r.logs[2].count = 0xffffffffu;
  EXPECT_EQ(MultiAnim_GetPossessionLogCount(&r, 2), 80u);
  EXPECT_EQ(MultiAnim_GetPossessionLog(&r, 3), nullptr);
  EXPECT_EQ(MultiAnim_GetScoutedTeam(&r, 10), nullptr);
  EXPECT_EQ(MultiAnim_GetScoutedTeam(&r, 0), nullptr);  // id -1
  EXPECT_EQ(MultiAnim_GetFavouritePlayShare(&r, 10), 0.0f);
  EXPECT_EQ(MultiAnim_GetCountShare(&r, 5), 0.0f);
}

TEST(TendencyHistogram, A255CountHalvesItsSlotBeforeTheMean) {
  TENDENCY_HISTOGRAM h = {};
  uint8_t* slot = h.counts + 3 * 8;
  slot[0] = 100;
  slot[2] = 254;
  slot[7] = 31;
  h.mean_feet[3] = 20;
  // n = 127 after halving: (10 + 20 * 127) / 128 = 19.
  EXPECT_EQ(MultiAnim_RecordTendencySample(&h, 3, 2, 10.0f * 30.48f + 1.0f), 19);
  EXPECT_EQ(slot[0], 50);
  EXPECT_EQ(slot[2], 127);
  EXPECT_EQ(slot[7], 15);
  // Distances cap at 50 ft; a fresh bin's mean halves toward the sample.
  TENDENCY_HISTOGRAM fresh = {};
  EXPECT_EQ(MultiAnim_RecordTendencySample(&fresh, 0, 1, 10000.0f), 25);
}

TEST(TendencyHistogram, AllZeroSlotsNeverPickAndPicksFollowTheRules) {
  Util_GetGameRandomGenerator().Seed(7);
  TENDENCY_HISTOGRAM h = {};
  h.counts[8 * 1 + 6] = 40;
  h.mean_feet[1] = 12;
  uint8_t only5and6[8] = {0, 0, 0, 0, 0, 9, 9, 0};
  uint8_t six[6] = {0, 5, 5, 0, 0, 5};
  for (int32_t i = 0; i < 50; ++i) {
    int32_t bin = -1, count = -1;
    float distance = 0.0f;
    EXPECT_EQ(MultiAnim_PickTendencyBin8(&h, 0, &distance, &bin, &count), 0);
    ASSERT_EQ(MultiAnim_PickTendencyBin8(&h, 1, &distance, &bin, &count), 1);
    EXPECT_EQ(bin, 6);
    EXPECT_EQ(count, 40);
    EXPECT_FLOAT_EQ(distance, 12 * 30.48f);
    EXPECT_EQ(MultiAnim_PickBin6Of8(only5and6, &bin), 0);  // bins 5 and 6 count as 0
    EXPECT_EQ(MultiAnim_PickBin6ForActor(nullptr, six, &bin), 1);
  }
}

TEST(TendencyHistogram, FeetBands) {
  const struct {
    float feet;
    int32_t band;
  } cases[] = {{0.0f, 0}, {8.0f, 0}, {8.5f, 1}, {16.0f, 1}, {16.5f, 2}, {40.0f, 2}};
  for (const auto& c : cases) EXPECT_EQ(MultiAnim_GetFeetBand(c.feet), c.band) << c.feet;
}

TEST(ClusterStats, DrawsStayWithinTheClampAndTheSpread) {
  Util_GetGameRandomGenerator().Seed(3);
  RULES_CLUSTER_STATS e = {};
  e.spreads[2] = 300;  // 3
  e.means[2] = 1000;   // 10
  bool below = false, above = false;
  for (int32_t i = 0; i < 400; ++i) {
    const float wide = Rules_DrawFromClusterStats(&e, 2, 0.0f, 100.0f);
    EXPECT_GE(wide, 7.0f);
    EXPECT_LE(wide, 13.0f);
    const float narrow = Rules_DrawFromClusterStats(&e, 2, 9.0f, 11.0f);
    EXPECT_GE(narrow, 9.0f);
    EXPECT_LE(narrow, 11.0f);
    below |= wide < 10.0f;
    above |= wide > 10.0f;
  }
  EXPECT_TRUE(below && above);
  EXPECT_EQ(Rules_DrawFromClusterStats(&e, 7, 1.0f, 2.0f), 1.0f);
}

TEST(ScoutingStatistics, ShotRangeScore) {
  const struct {
    int32_t a, b;  // two shots' 6-bit values
    float score;
  } cases[] = {{8, 8, 0.0f}, {5, 5, 0.0f}, {11, 12, 0.25f}, {15, 15, 0.5f}, {20, 20, 1.0f}, {30, 40, 1.0f},
               {17, 18, 0.75f}};
  for (const auto& c : cases) {
    TENDENCY_RECORD_DESC d;
    d.shots = {{0, c.a, 0, 0, 1}, {0, c.b, 0, 0, 1}};
    const TEAM_TENDENCY_RECORD r = Read(d);
    EXPECT_FLOAT_EQ(MultiAnim_GetShotRangeScore(&r), c.score) << c.a << "," << c.b;
  }
}

TEST(ScoutingStatistics, ShotQualityThresholds) {
  // Ten valid type-0 shots: `flagged` of them carry 0x80, the rest shoot
  // `percent`.
  const struct {
    int32_t percent, flagged;
    float score;
  } cases[] = {{60, 0, 1.0f},  {59, 4, 0.7f},  {40, 3, 0.5f}, {39, 2, 0.4f},
               {30, 1, 0.35f}, {29, 1, 0.3f},  {20, 0, 0.2f}, {19, 0, 0.0f}};
  for (const auto& c : cases) {
    TENDENCY_RECORD_DESC d;
    for (int32_t i = 0; i < 10; ++i) d.shots.push_back({c.percent, 20, i < c.flagged ? 1 : 0, 0, 0});
    d.shots.push_back({99, 20, 0, 3, 0});  // another type: not counted
    const TEAM_TENDENCY_RECORD r = Read(d);
    EXPECT_FLOAT_EQ(MultiAnim_GetShotQualityScore(&r), c.score) << c.percent << "/" << c.flagged;
  }
}

TEST(ScoutingStatistics, RatiosOverTheirDenominators) {
  TENDENCY_RECORD_DESC d;
  d.possession_counts[0] = 6;
  d.possession_counts[1] = 4;
  d.five_bytes[0] = 2;
  d.five_bytes[3] = 8;
  d.four_bytes[1] = 5;
  d.total_seconds = 120.0f;
  d.category_counts[0] = 30;
  d.triples[0][0] = 4;
  d.triples[5][0] = 6;
  d.triples[5][1] = 2;
  d.triples[5][2] = 3;
  d.plays[0][1][1] = 3;
  d.plays[0][4][1] = 1;
  d.shots = {{0, 20, 0, 0, 2}, {0, 20, 0, 5, 2}, {0, 20, 0, 1, 4}, {0, 20, 0, 3, 2}, {0, 0, 0, 0, 2}};
  d.possessions = {{0, 1, {{1, 0, 0, 0, 0}}}, {1, 2, {{1, 0, 0, 0, 0}}}, {2, 4, {{1, 0, 0, 0, 0}}}};
  const TEAM_TENDENCY_RECORD r = Read(d);
  EXPECT_FLOAT_EQ(MultiAnim_GetFiveWayShare(&r, 0), 0.25f);
  EXPECT_FLOAT_EQ(MultiAnim_GetFiveWayRate(&r), 1.0f);
  EXPECT_FLOAT_EQ(MultiAnim_GetFourWayShare(&r, 1), 1.0f);
  EXPECT_FLOAT_EQ(MultiAnim_GetFourWayRate(&r), 0.5f);
  EXPECT_FLOAT_EQ(MultiAnim_GetCountPerSecond(&r), 0.25f);
  EXPECT_FLOAT_EQ(MultiAnim_GetRatePerMinute(&r), 5.0f);
  float a = -1.0f, b = -1.0f;
  MultiAnim_GetTripleShares(&r, &a, &b);
  EXPECT_FLOAT_EQ(a, 0.3f);
  EXPECT_FLOAT_EQ(b, 0.2f);
  EXPECT_FLOAT_EQ(MultiAnim_GetFavouritePlayShare(&r, 1), 0.75f);
  EXPECT_EQ(MultiAnim_GetFavouritePlay(&r, 1), nullptr);  // handle 0
  EXPECT_EQ(MultiAnim_CountShotsOfCategory(&r, 2), 2);
  EXPECT_EQ(MultiAnim_CountCategorisedShots(&r), 3);
  EXPECT_FLOAT_EQ(MultiAnim_GetResultShare(&r), 2.0f / 3.0f);
  // Without possessions the denominator counts as 1.
  const TEAM_TENDENCY_RECORD empty = Read({});
  EXPECT_EQ(MultiAnim_GetFiveWayShare(&empty, 0), 0.0f);
  EXPECT_EQ(MultiAnim_GetCountPerSecond(&empty), 0.0f);
  EXPECT_EQ(MultiAnim_GetResultShare(&empty), 0.0f);
  EXPECT_EQ(MultiAnim_GetMissShare(&empty), 0.0f);
}

TEST(ScoutingStatistics, PairSharesOfARatingRecord) {
  const int32_t rating[7] = {10, 1, 2, 3, 4, 5, 6};
  float a = 0.0f, b = 0.0f;
  MultiAnim_GetPairShares(rating, 2, &a, &b);
  EXPECT_FLOAT_EQ(a, 0.3f);
  EXPECT_FLOAT_EQ(b, 0.4f);
  MultiAnim_GetPairShares(rating, 0, &a, &b);
  EXPECT_FLOAT_EQ(a, 0.6f);
}

// Two clusters 10 ft apart on x; a sub-entry belongs to the nearer.
int32_t TwoClusters(const TEAM_GAME_RECORD*, int8_t out[16][2]) {
  out[0][0] = 0;
  out[0][1] = 20;
  out[1][0] = 10;
  out[1][1] = 20;
  return 2;
}

TEST(ScoutingBlock, FlagSharesAndNearestOwnSpot) {
  TENDENCY_RECORD_DESC d;
  d.possessions = {{0, 0, {{3, 1, 0, 1, 20}, {3, 0, 1, 9, 20}}}, {1, 0, {{3, 0, 0, 0, 20}}}, {2, 0, {{4, 1, 1, 9, 20}}}};
  const TEAM_TENDENCY_RECORD r = Read(d);
  EXPECT_FLOAT_EQ(MultiAnim_GetCategoryFlagShare(3, &r), 0.5f);   // one flagged sub-entry over two entries
  EXPECT_FLOAT_EQ(MultiAnim_GetOverallFlagShare(&r), 2.0f / 3.0f);
  MULTIANIM_SEAMS seams = {};
  seams.Ball_GetOwnSpotClusters = TwoClusters;
  MultiAnim_SetSeams(&seams);
  const int8_t tie[2] = {5, 20};
  float distance = 0.0f;
  EXPECT_EQ(MultiAnim_FindNearestOwnSpot(nullptr, tie, &distance), 0);
  EXPECT_FLOAT_EQ(distance, 5 * 30.48f);
  EXPECT_FLOAT_EQ(MultiAnim_GetSpotFlagShare(nullptr, 3, &r, 1), 1.0f);  // bit 9 of the sub-entry near x 10
  EXPECT_FLOAT_EQ(MultiAnim_GetSpotFlagShare(nullptr, 3, &r, 0), 0.0f);
  MultiAnim_SetSeams(nullptr);
  EXPECT_EQ(MultiAnim_FindNearestOwnSpot(nullptr, tie, nullptr), 0);
}

class TendencyMatch : public match_fixture::MATCH_TEST {
 protected:
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) MultiAnim_SetTendencyRecord(Player_GetTeamGameRecord(s), nullptr);
    MultiAnim_SetSeams(nullptr);
    match_fixture::MATCH_TEST::TearDown();
  }
};

int32_t fills = 0;
void CountFill(TEAM_GAME_RECORD*, const TEAM_TENDENCY_RECORD*, SCOUTING_BLOCK* block) {
  ++fills;
  block->move_weights[0][0] = 1.0f;
}

TEST_F(TendencyMatch, RecordingTeamCountsShotsByBandAndBuildsItsBlock) {
  Start();
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  TENDENCY_RECORD_DESC d;
  d.total_seconds = 100.0f;
  d.category_counts[2] = 25;
  TEAM_TENDENCY_RECORD record = Read(d);
  MultiAnim_SetTendencyRecord(home, &record);
  EXPECT_EQ(MultiAnim_IsRecordingTeam(home), 1);
  EXPECT_EQ(MultiAnim_IsRecordingTeam(away), 0);

  GAME_ACTOR* shooter = home->first_player;
  // The band of the small league's shooter: his overall rating's.
  const int32_t rating = RosterRecord_GetOverallRating(Actor_GetPlayerRow(shooter));
  const int32_t band = rating >= 90 ? 0 : (rating >= 80 ? 1 : (rating >= 70 ? 2 : 3));
  ASSERT_EQ(MultiAnim_GetShotBand(shooter), band);
  uint32_t* pair = MultiAnim_CountShotByRatingBand(shooter, 1);
  ASSERT_EQ(pair, record.band_counters[band]);
  EXPECT_EQ(pair[0], 1u);
  EXPECT_EQ(pair[1], 1u);
  pair[0] = 0x7ffffffd;
  pair[1] = 11;
  MultiAnim_CountShotByRatingBand(shooter, 0);
  EXPECT_EQ(pair[0], 0x7ffffffeu / 2);
  EXPECT_EQ(pair[1], 5u);
  EXPECT_EQ(MultiAnim_CountShotByRatingBand(away->first_player, 1), nullptr);

  MULTIANIM_SEAMS seams = {};
  seams.Rules_FillScoutingTotals = CountFill;
  seams.Rules_FillScoutingPlays = CountFill;
  MultiAnim_SetSeams(&seams);
  fills = 0;
  SCOUTING_BLOCK* home_block = MultiAnim_GetScoutingBlock(home);
  SCOUTING_BLOCK* away_block = MultiAnim_GetScoutingBlock(away);
  ASSERT_NE(home_block, away_block);
  MultiAnim_BuildScoutingBlock(home, MultiAnim_GetTendencyRecord(home), home_block);
  MultiAnim_BuildScoutingBlock(away, MultiAnim_GetTendencyRecord(away), away_block);
  EXPECT_EQ(fills, 2);
  EXPECT_FLOAT_EQ(home_block->category_ratios[2], 0.25f);
  EXPECT_EQ(home_block->marker, -1);
  // No record: an all-zero block but for the marker.
  SCOUTING_BLOCK expected{};
  expected.marker = -1;
  EXPECT_EQ(std::memcmp(away_block, &expected, sizeof expected), 0);
}

}  // namespace
}  // namespace tendency_record_test
