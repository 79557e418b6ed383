#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/rules/history/cluster_stats.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_fields.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/ball/core/game_ball.h"
#include "engine/input/actor_controller.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "tests/support/match_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace tendency_stats_test {

std::unique_ptr<TEAM_HISTORY_RECORD> EmptyHistory() {
  auto h = std::make_unique<TEAM_HISTORY_RECORD>();
  std::memset(h.get(), 0, sizeof *h);
  return h;
}
// A used action record: kind, seconds, parameter, slot code and flags.
void PutAction(TEAM_HISTORY_RECORD* h, int32_t bank, int32_t entry, int32_t k, int32_t kind, int32_t seconds,
               int32_t parameter, int32_t code, uint16_t flags) {
  uint8_t* a = h->banks[bank].entries[entry] + RULES_ACTIONS_AT + k * RULES_ACTION_BYTES;
  a[0] = static_cast<uint8_t>(kind);
  a[1] = static_cast<uint8_t>(seconds);
  a[2] = static_cast<uint8_t>(parameter << 3);
  a[3] = static_cast<uint8_t>(code);
  std::memcpy(a + 6, &flags, 2);
}

TEST(TENDENCY_STATS, ScreenUseSharesCountScreensBySlotCode) {
  auto h = EmptyHistory();
  RULES_TEAM_TENDENCIES t{};
  t.quick_screen_share[2] = 0.7f;
  Rules_ComputeScreenUseShares(&t, h.get());
  for (int32_t c = 0; c < RULES_PLAYER_CODES; ++c) {
    EXPECT_EQ(t.quick_screen_share[c], 0.0f);
    EXPECT_EQ(t.late_screen_share[c], 0.0f);
  }
  PutAction(h.get(), 0, 0, 0, 3, 10, 3, 2, 16);
  PutAction(h.get(), 2, 5, 3, 3, 10, 3, 2, 256);
  PutAction(h.get(), 1, 7, 1, 3, 10, 3, 2, 0);
  PutAction(h.get(), 1, 7, 2, 2, 10, 2, 2, 16);  // a pass: not a screen
  Rules_ComputeScreenUseShares(&t, h.get());
  EXPECT_FLOAT_EQ(t.quick_screen_share[2], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(t.late_screen_share[2], 1.0f / 3.0f);
}

TEST(TENDENCY_STATS, AnEmptyBucketTakesTheNearestNonEmptyOne) {
  RULES_TEAM_TENDENCIES t{};
  t.action_counts[0][2][3][4] = 5.0f;
  t.action_counts[0][2][3][1] = 9.0f;  // odd values do not count toward the sum
  t.action_counts[1][0][0][0] = 2.0f;
  t.action_counts[1][2][0][0] = 3.0f;
  Rules_FillEmptyBuckets(&t);
  EXPECT_EQ(std::memcmp(t.action_counts[0][0], t.action_counts[0][2], sizeof t.action_counts[0][0]), 0);
  EXPECT_EQ(std::memcmp(t.action_counts[0][1], t.action_counts[0][2], sizeof t.action_counts[0][0]), 0);
  // Bank 1's bucket 1 sits between 2 and 3: the larger, bucket 2.
  EXPECT_FLOAT_EQ(t.action_counts[1][1][0][0], 3.0f);
  // A bank with no data at all stays empty.
  for (const auto& bucket : t.action_counts[2])
    for (const auto& row : bucket)
      for (float v : row) EXPECT_EQ(v, 0.0f);
}

// The copy of one bucket: equal sums either side give the later bucket; a
// bank with nothing, or a bank or bucket outside the record, copies none.
TEST(TENDENCY_STATS, TheNearestBucketCopyPrefersTheLaterOnATie) {
  RULES_TEAM_TENDENCIES t{};
  t.action_counts[2][0][1][2] = 4.0f;
  t.action_counts[2][2][5][6] = 4.0f;
  EXPECT_EQ(Rules_CopyNearestBucket(&t, 2, 1), 1);
  EXPECT_FLOAT_EQ(t.action_counts[2][1][5][6], 4.0f);
  EXPECT_EQ(t.action_counts[2][1][1][2], 0.0f);
  // A sum below 1 truncates to 0: such a bucket is passed over.
  t.action_counts[1][1][0][0] = 0.5f;
  t.action_counts[1][2][0][8] = 1.0f;
  EXPECT_EQ(Rules_CopyNearestBucket(&t, 1, 0), 1);
  EXPECT_FLOAT_EQ(t.action_counts[1][0][0][8], 1.0f);
  EXPECT_EQ(t.action_counts[1][0][0][0], 0.0f);
  RULES_TEAM_TENDENCIES empty{};
  EXPECT_EQ(Rules_CopyNearestBucket(&empty, 0, 1), 0);
  EXPECT_EQ(Rules_CopyNearestBucket(&t, 3, 0), 0);
  EXPECT_EQ(Rules_CopyNearestBucket(&t, 0, 3), 0);
  EXPECT_EQ(Rules_CopyNearestBucket(nullptr, 0, 0), 0);
}

TEST(TENDENCY_STATS, TheWeightedPickReturnsMinusOneWhenTheDrawOutlastsTheEntries) {
  const float none[3] = {0.0f, 0.0f, 0.0f};
  const float all[2] = {0.0f, 1.0f};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    EXPECT_EQ(Rules_PickWeightedEntry(3, none, 1), -1);
    EXPECT_EQ(Rules_PickWeightedEntry(2, all, 1), 1);
  }
  EXPECT_EQ(Rules_PickWeightedEntry(0, all, 1), -1);
  // Entries two floats apart: {probability, value}.
  const float pairs[4] = {1.0f, 7.0f, 0.0f, 9.0f};
  EXPECT_EQ(Rules_PickWeightedEntry(2, pairs, 2), 0);
}

TEST(TENDENCY_STATS, MeanAndSpreadRaiseTheirCountsAndWriteThemBack) {
  int32_t counts[7] = {0, 4, 1, 2, 0, 0, 0};
  const float sums[7] = {0.5f, 8.0f, 3.0f, 2.0f, 0, 0, 0};
  const float squares[7] = {0.25f, 20.0f, 9.0f, 2.5f, 0, 0, 0};
  RULES_CLUSTER_STATS out{};
  Rules_ComputeMeanAndSpread(counts, sums, squares, &out);
  // Count 0: the mean over 1, the spread over n = 2, and 2 written back.
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(out.means[0], 50);
  EXPECT_EQ(out.spreads[0], static_cast<uint16_t>(std::sqrt((0.25f - 0.125f) / 1.0f) * 100.0f));
  // Four samples with mean 2 and square sum 20: spread sqrt(4 / 3).
  EXPECT_EQ(counts[1], 4);
  EXPECT_EQ(out.means[1], 200);
  EXPECT_EQ(out.spreads[1], static_cast<uint16_t>(std::sqrt(4.0f / 3.0f) * 100.0f));
  EXPECT_EQ(counts[2], 2);
  EXPECT_EQ(out.means[2], 300);
}

TEST(TENDENCY_STATS, BucketNibblesAndSlotSharesOverTheMemory) {
  uint8_t items[4][12] = {};
  auto item = [&](int32_t k, uint8_t spot, uint32_t bucket, uint32_t value) {
    items[k][0] = spot;
    const uint32_t w = bucket << 12 | value << 8;
    std::memcpy(items[k] + 4, &w, 4);
  };
  item(0, 3, 1, 4);
  item(1, 5, 1, 8);
  item(2, 0, 1, 15);  // no spot: unused
  item(3, 1, 2, 2);
  RULES_TEAM_TENDENCIES t{};
  Rules_AverageBucketNibble(&t, &items[0][0], 4);
  EXPECT_FLOAT_EQ(t.bucket_nibbles[0], 0.0f);
  EXPECT_FLOAT_EQ(t.bucket_nibbles[1], 6.0f);
  EXPECT_FLOAT_EQ(t.bucket_nibbles[2], 2.0f);
  auto h = EmptyHistory();
  RULES_SLOT_SHARE shares[3][5];
  Rules_ComputeSlotShares(shares, h.get());
  EXPECT_EQ(shares[0][0].share, 0.0f);
  EXPECT_EQ(shares[0][0].slot, 0);
  // Flag 2 (bit 1): slot 3 twice, slot 1 once.
  uint8_t* e = h->banks[0].entries[0];
  e[0] = 2, e[17] = 3;
  e = h->banks[1].entries[4];
  e[0] = 2, e[17] = 3;
  e = h->banks[2].entries[79];
  e[0] = 3, e[16] = 4, e[17] = 1;
  Rules_ComputeSlotShares(shares, h.get());
  EXPECT_EQ(shares[1][0].slot, 3);
  EXPECT_FLOAT_EQ(shares[1][0].share, 2.0f / 3.0f);
  EXPECT_EQ(shares[1][1].slot, 1);
  EXPECT_EQ(shares[0][0].slot, 4);
  EXPECT_FLOAT_EQ(shares[0][0].share, 1.0f);
  EXPECT_EQ(shares[2][0].share, 0.0f);
}

// The action words' byte lanes: the lane means skip 255 and count only
// entries with an action; the values sum the lanes of the flagged entries.
TEST(TENDENCY_STATS, TheActionWordLanesAverageTheirValuesAndTheFlaggedEntriesSumThem) {
  auto h = EmptyHistory();
  RULES_TEAM_TENDENCIES t{};
  t.lane_means[0] = t.lane_shares[0] = 9.0f;
  Rules_AverageActionLanes(&t, h.get());
  for (int32_t lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(t.lane_means[lane], 0.0f);
    EXPECT_EQ(t.lane_shares[lane], 0.0f);
  }
  EXPECT_EQ(Rules_AverageActionValues(h.get()), 0.0f);
  // Three entries, their words 1 to 3 unset (255 in every lane).
  uint8_t* a = h->banks[0].entries[0];
  uint8_t* b = h->banks[2].entries[79];
  uint8_t* c = h->banks[1].entries[3];
  for (uint8_t* e : {a, b, c}) std::memset(e + 4, 255, 12);
  a[RULES_ACTIONS_AT] = 2;                           // an action: used
  b[RULES_ACTIONS_AT + 3 * RULES_ACTION_BYTES] = 4;  // its fourth action
  // c records no action: not used, though its lanes hold values.
  a[4] = 10, a[8] = 20, a[5] = 6;  // word 1 lane 0, word 2 lane 0, word 1 lane 1
  b[12] = 30, b[14] = 40;          // word 3 lanes 0 and 2
  c[4] = 200;
  Rules_AverageActionLanes(&t, h.get());
  EXPECT_FLOAT_EQ(t.lane_means[0], 20.0f);
  EXPECT_FLOAT_EQ(t.lane_shares[0], 3.0f / 6.0f);
  EXPECT_FLOAT_EQ(t.lane_means[1], 6.0f);
  EXPECT_FLOAT_EQ(t.lane_shares[1], 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(t.lane_means[2], 40.0f);
  // Flagged entries: a (flag 1) and c (flag 4); b carries no flag.
  a[0] |= 1;
  c[0] |= 4;
  EXPECT_FLOAT_EQ(Rules_AverageActionValues(h.get()), (10.0f + 20.0f + 6.0f + 200.0f) / 2.0f);
}

// Each provider lists only what concerns the slot code and stops at the
// maximum.
TEST(TENDENCY_STATS, SpotProvidersListTheSlotCodesSpotsUpToTheMaximum) {
  auto h = EmptyHistory();
  auto ring_entry = [](uint8_t* e, int8_t x, int8_t depth, uint32_t seconds, int32_t code) {
    e[0] = static_cast<uint8_t>(x), e[1] = static_cast<uint8_t>(depth);
    const uint32_t w = (seconds << 14) | (static_cast<uint32_t>(code) & 0xfu);
    std::memcpy(e + 4, &w, 4);
  };
  ring_entry(h->pass_ring[0], 5, 20, 3, 2);
  ring_entry(h->pass_ring[1], 6, 21, 0, 2);    // no seconds: unused
  ring_entry(h->pass_ring[2], 7, 22, 4, -1);   // a negative code read signed
  ring_entry(h->pass_ring[44], 8, 23, 9, 2);
  ring_entry(h->screen_ring[3], -9, 30, 1, 2);
  PutAction(h.get(), 0, 0, 0, 1, 10, 4, 2, 0);
  PutAction(h.get(), 2, 79, 3, 1, 10, 4, 2, 0);
  PutAction(h.get(), 1, 5, 1, 1, 10, 3, 2, 0);  // parameter 3: not listed
  h->banks[2].entries[79][RULES_ACTIONS_AT + 3 * RULES_ACTION_BYTES + 8] = 11;
  uint8_t out[8][3] = {};
  struct CASE {
    RULES_SPOT_PROVIDER provider;
    int32_t code, maximum, count;
    int8_t first_x;
  } cases[] = {
      {Rules_ListPassRingSpots, 2, 8, 2, 5},  {Rules_ListPassRingSpots, 2, 1, 1, 5},
      {Rules_ListPassRingSpots, -1, 8, 1, 7}, {Rules_ListScreenRingSpots, 2, 8, 1, -9},
      {Rules_ListBankActionSpots, 2, 8, 2, 0}, {Rules_ListBankActionSpots, 3, 8, 0, 0},
  };
  for (const CASE& c : cases) {
    std::memset(out, 0x7f, sizeof out);
    EXPECT_EQ(c.provider(h.get(), c.code, out, c.maximum), c.count) << c.code;
    if (c.count) EXPECT_EQ(static_cast<int8_t>(out[0][0]), c.first_x);
    EXPECT_EQ(out[c.count][0], 0x7f) << "nothing past the count";
  }
  // Remembered spots: used ones only, with their code byte.
  h->shot_spots[4][0] = 3, h->shot_spots[4][1] = 25, h->shot_spots[4][7] = 0x45;
  const uint16_t used = 5u << 10;
  std::memcpy(h->shot_spots[4] + 4, &used, 2);
  h->shot_spots[5][0] = 9;  // not used
  ASSERT_EQ(Rules_ListRememberedSpots(h.get(), 0, out, 8), 1);
  EXPECT_EQ(out[0][0], 3);
  EXPECT_EQ(out[0][2], 0x45);
  // The tally ring: the second spot only with its flag and value.
  uint8_t* t = h->tally_ring[0];
  t[0] = 1, t[2] = 2;
  uint32_t w = (1u << 16);
  std::memcpy(t + 4, &w, 4);
  EXPECT_EQ(Rules_ListTallySpots(h.get(), 0, out, 8), 1);
  w |= 3u << 19;
  std::memcpy(t + 4, &w, 4);
  EXPECT_EQ(Rules_ListTallySpots(h.get(), 0, out, 8), 2);
  EXPECT_EQ(out[1][0], 2);
  // The fixed list.
  RULES_TEAM_SPOT spots[5] = {};
  ASSERT_EQ(Rules_ListFixedTeamSpots(spots, 9), 5);
  EXPECT_EQ(spots[2].spot[0], -16);
  EXPECT_EQ(spots[4].spot[1], 37);
  EXPECT_EQ(spots[3].index, 3);
}

TEST(TENDENCY_STATS, SmallRuleTests) {
  game_type_fixture::NORMAL_GAME game_type;
  struct {
    int32_t rating;
    int32_t mask;
    int32_t low_mask;
  } masks[] = {{85, 14, 14}, {84, 6, 14}, {70, 6, 14}, {65, 6, 6}, {50, 2, 6}, {40, 2, 2}, {30, 1, 2}, {29, 1, 1}};
  for (const auto& m : masks) {
    GameType_SetRuleWord(2, 0);
    EXPECT_EQ(Rules_GetRatingMoveMask(m.rating), m.mask) << m.rating;
    GameType_SetRuleWord(2, 1 << 18);
    EXPECT_EQ(Rules_GetRatingMoveMask(m.rating), m.low_mask) << m.rating;
  }
  GameType_SetRuleWord(2, 0);
  uint8_t group[6] = {254, 10, 3, 0, 1, 255};
  Rules_CountByteCounter(0, group);
  const uint8_t halved[6] = {127, 5, 1, 0, 0, 127};
  EXPECT_EQ(std::memcmp(group, halved, 6), 0);
  Rules_CountByteCounter(6, group);  // outside the group: nothing
  EXPECT_EQ(std::memcmp(group, halved, 6), 0);
}

// Each comparison category reads its own combination of the player's row,
// one value from each table; category 13 takes s(20 + k) for the lowest
// set bit k of the mask. A slot or category outside gives 0 and 0.
TEST(TENDENCY_STATS, TheBoxStatisticsOfTheComparisonTables) {
  static RULES_COMPARISON_TABLE first{}, second{};
  for (int32_t v = 0; v < RULES_COMPARISON_VALUES; ++v) {
    first[3][v] = static_cast<int16_t>(v + 1);  // s_v = v + 1
    second[3][v] = static_cast<int16_t>(100 * (v + 1));
  }
  const RULES_COMPARISON_TABLE* tables[2] = {&first, &second};
  const struct {
    int32_t category;
    uint32_t mask;
    int32_t a;
  } cases[] = {
      {0, 0, 1 + 4 + 9 + 4 + 5 + 6 + 8 + 9 - 10 + 11 - 12 + 13 - 14},
      {1, 0, 1 + 4 + 9}, {4, 0, 4 + 5}, {8, 0, 9}, {9, 0, 15}, {11, 0, 10}, {13, 0x0, 0},
      {13, 0x1, 21}, {13, 0x28, 24}, {13, 0x400, 0}, {14, 0, 20}, {18, 0, 31}, {19, 0, 14},
      {22, 0, 32}, {24, 0, 36}, {25, 0, 0}, {-1, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t a = -7, b = -7;
    Rules_GetPlayerBoxStat(c.category, c.mask, 3, tables, &a, &b);
    EXPECT_EQ(a, c.a) << c.category << " " << c.mask;
    EXPECT_EQ(b, 100 * c.a) << c.category << " " << c.mask;
  }
  int32_t a = -7, b = -7;
  Rules_GetPlayerBoxStat(2, 0, RULES_COMPARISON_PLAYERS, tables, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

// The orderings: by the overall rating; with the position bonus a player
// without a position sorts above a better one with a position; the key
// predicate puts larger keys first.
TEST(TENDENCY_STATS, PlayerOrderingsForSortedLists) {
  PLAYERDATA strong{}, weak{};
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) {
    RosterRecord_SetFieldByIndex(&strong, i, 95);
    RosterRecord_SetFieldByIndex(&weak, i, 30);
  }
  RosterRecord_StoreField(&strong, PLAYERDATA_POSITION, 0);
  RosterRecord_StoreField(&weak, PLAYERDATA_POSITION, 0);
  ASSERT_GT(RosterRecord_GetOverallRating(&strong), RosterRecord_GetOverallRating(&weak));
  EXPECT_EQ(Rules_CompareByOverall(&strong, &weak), 1);
  EXPECT_EQ(Rules_CompareByOverall(&weak, &strong), -1);
  EXPECT_EQ(Rules_CompareByOverall(&weak, &weak), 0);
  EXPECT_EQ(Rules_CompareByOverallBonus(&strong, &weak), 1) << "neither has a position";
  RosterRecord_StoreField(&strong, PLAYERDATA_POSITION, 2);
  EXPECT_EQ(Rules_CompareByOverallBonus(&strong, &weak), -1) << "the position costs him 200 against the other";
  EXPECT_EQ(Rules_CompareByOverall(&strong, &weak), 1) << "the plain order ignores it";
  const float keys[3] = {2.5f, 1.0f, 2.5f};
  EXPECT_EQ(Rules_CompareByKey(&keys[0], &keys[1]), 1);
  EXPECT_EQ(Rules_CompareByKey(&keys[1], &keys[0]), 0);
  EXPECT_EQ(Rules_CompareByKey(&keys[0], &keys[2]), 0) << "equal keys are not larger";
}

// The position order: codes 3 and 4 after every other code, by overall
// rating among themselves; every other pair compares equal.
TEST(TENDENCY_STATS, PositionOrderPutsCodesThreeAndFourLast) {
  PLAYERDATA strong{}, weak{};
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) {
    RosterRecord_SetFieldByIndex(&strong, i, 95);
    RosterRecord_SetFieldByIndex(&weak, i, 30);
  }
  struct CASE {
    int32_t a_code, b_code;  // a is the strong player
    int32_t order;
  };
  const CASE cases[] = {
      {1, 2, 0}, {0, 5, 0},   // neither is 3 or 4
      {3, 1, 1}, {1, 4, -1},  // one is: he comes after, whatever the ratings
      {0, 3, -1},             // the weaker one still comes after
      {3, 4, 1}, {4, 4, 1},   // both: by the rating
  };
  for (const CASE& k : cases) {
    RosterRecord_StoreField(&strong, PLAYERDATA_POSITION, k.a_code);
    RosterRecord_StoreField(&weak, PLAYERDATA_POSITION, k.b_code);
    EXPECT_EQ(Rules_CompareByPosition(&strong, &weak), k.order) << k.a_code << " " << k.b_code;
    EXPECT_EQ(Rules_CompareByPosition(&weak, &strong), -k.order) << k.a_code << " " << k.b_code;
  }
  EXPECT_EQ(Rules_CompareByPosition(&strong, &strong), 0);
}

class TENDENCY_STATS_MATCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_ResetTeamHistories();
  }
  void TearDown() override {
    Rules_ResetTeamHistories();
    MATCH_TEST::TearDown();
  }
};

TEST_F(TENDENCY_STATS_MATCH, TheSideOfTheCourtIsZeroUpToTwoFiftyFour) {
  GAME_ACTOR* a = Slot(Home(), 1);
  struct {
    float x;
    int32_t side;
  } cases[] = {{254.0f, 0}, {254.1f, 1}, {-254.0f, 0}, {-254.1f, -1}, {0.0f, 0}};
  for (const auto& c : cases) {
    Place(a, c.x, 0.0f);
    EXPECT_EQ(Rules_GetSideOfCourt(a), c.side) << c.x;
  }
}

TEST_F(TENDENCY_STATS_MATCH, RatingClassCountersHalveAndCountOncePerGame) {
  auto h = EmptyHistory();
  *Rules_GetHistoryLink(Home()) = {h.get(), RULES_LINK_RECORDED};
  GAME_ACTOR* a = Slot(Home(), 1);
  const int32_t rc = Rules_GetRatingClass(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(a)));
  Rules_ResetGameCounterFlags();
  Rules_CountRatingClassEvent(a, 3, 0);
  Rules_CountRatingClassEvent(a, 3, -1);
  uint8_t* g = h->event_groups[rc];
  EXPECT_EQ(g[3], 2);
  EXPECT_EQ(g[8], 1);
  EXPECT_EQ(g[9], 1);
  g[8] = 253;
  Rules_CountRatingClassEvent(a, 3, 0);
  EXPECT_EQ(g[8], 127);
  EXPECT_EQ(g[3], 1);
  // Kinds 1 and 4 only; kind 1 also counts the total.
  EXPECT_EQ(Rules_CountRatingClassKind(a, 2), 0);
  uint8_t* k = h->kind_groups[rc];
  k[1] = 254;
  k[0] = 9;
  EXPECT_EQ(Rules_CountRatingClassKind(a, 1), 1);
  EXPECT_EQ(k[1], 127);
  EXPECT_EQ(k[0], 4);
  EXPECT_EQ(k[8], 1);
  // Without a recording history nothing counts.
  Rules_GetHistoryLink(Home())->kind = RULES_LINK_ASSIGNED;
  EXPECT_EQ(Rules_CountRatingClassKind(a, 1), 0);
  EXPECT_EQ(k[8], 1);
}

TEST_F(TENDENCY_STATS_MATCH, TheFirstTouchTrackerCountsItsHeadsKindOncePerPossession) {
  auto h = EmptyHistory();
  *Rules_GetHistoryLink(Home()) = {h.get(), RULES_LINK_RECORDED};
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  GameTimer_SetRootSeconds(50.0f);
  RULES_FIRST_TOUCH_TRACKER* t = Rules_GetFirstTouchTracker();
  EXPECT_EQ(t->head, nullptr);  // a game starts with it cleared
  const uint8_t* c = h->first_touch_counters;
  struct CASE {
    uint32_t action_word;
    float stamps[2];
    int32_t stored;
    int32_t counted_kind;  // -1: nothing counted
  };
  const CASE cases[] = {
      {0x02000000u, {49.0f, 0.0f}, 0, 2},   // first stamp under 2 s old
      {0x40000000u, {49.0f, 48.5f}, 0, 5},  // the second wins
      {0x02000000u, {47.0f, 40.0f}, 0, -1}, // both stamps too old: no kind
      {0x00ffffffu, {49.0f, 0.0f}, 0, -1},  // no tracked action bit
      {0x04000000u, {0.0f, 0.0f}, 3, 3},    // a stored kind is taken as it is
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.action_word);
    uint8_t before[6];
    std::memcpy(before, c, 6);
    *t = RULES_FIRST_TOUCH_TRACKER{a, 0, k.action_word, k.stored, {k.stamps[0], k.stamps[1]}};
    Rules_CountFirstTouchKind(other);  // not the head
    EXPECT_EQ(std::memcmp(before, c, 6), 0);
    Rules_CountFirstTouchKind(a);
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(c[i], before[i] + (i == k.counted_kind ? 1 : 0)) << i;
    if (k.counted_kind >= 0) {
      EXPECT_EQ(t->kind, k.counted_kind);
      Rules_CountFirstTouchKind(a);  // once a possession
      EXPECT_EQ(c[k.counted_kind], before[k.counted_kind] + 1);
    }
  }
  // A new possession counts again.
  Rules_StartPossessionRecord(Home());
  EXPECT_EQ(t->counted, 0);
  Rules_CountFirstTouchKind(a);
  EXPECT_EQ(c[3], 2);
  // Not for a team that does not record.
  Rules_GetHistoryLink(Home())->kind = RULES_LINK_ASSIGNED;
  t->counted = 0;
  Rules_CountFirstTouchKind(a);
  EXPECT_EQ(c[3], 2);
  Rules_ClearSmallRuleRecords();
  EXPECT_EQ(t->head, nullptr);
}

TEST_F(TENDENCY_STATS_MATCH, TheSmallRuleRecordsMarkTimeAndClear) {
  // The marker flag and the flagged-player mark of a side.
  GameTimer_SetRootSeconds(20.0f);
  GAME_ACTOR* a = Slot(Home(), 3);
  a->controller->assist_flags |= RULES_MARKER_FLAG | 0x1u;
  Rules_TrackFlaggedPlayers(Home());
  Rules_TrackFlaggedPlayers(Away());
  EXPECT_EQ(Rules_GetFlaggedMark(0)->marked, 1);
  EXPECT_FLOAT_EQ(Rules_GetFlaggedMark(0)->start_time, 20.0f);
  EXPECT_EQ(Rules_GetFlaggedMark(1)->marked, 0);
  GameTimer_SetRootSeconds(21.5f);
  Rules_TrackFlaggedPlayers(Home());
  EXPECT_FLOAT_EQ(Rules_GetFlaggedMark(0)->start_time, 20.0f);  // the mark goes on
  EXPECT_FLOAT_EQ(Rules_GetFlaggedMark(0)->confirm_time, 21.5f);
  EXPECT_EQ(Rules_ClearMarkerFlag(a), a->controller);
  EXPECT_EQ(a->controller->assist_flags & (RULES_MARKER_FLAG | 0x1u), 0x1u);
  Rules_TrackFlaggedPlayers(Home());
  EXPECT_EQ(Rules_GetFlaggedMark(0)->marked, 0);
  EXPECT_EQ(Rules_ClearMarkerFlag(nullptr), nullptr);
  EXPECT_EQ(Rules_GetFlaggedMark(2), nullptr);

  // The hold bit, on court and on the bench, of one team only.
  GAME_ACTOR* bench = Home()->first_bench;
  GAME_ACTOR* away = Slot(Away(), 1);
  ASSERT_NE(bench, nullptr);
  for (GAME_ACTOR* p : {a, bench, away}) p->flags |= RULES_TEAM_HOLD_BIT | ACTOR_FLAG_SKIP;
  Rules_ClearTeamHoldBits(Home());
  EXPECT_EQ(a->flags & (RULES_TEAM_HOLD_BIT | ACTOR_FLAG_SKIP), ACTOR_FLAG_SKIP);
  EXPECT_EQ(bench->flags & RULES_TEAM_HOLD_BIT, 0u);
  EXPECT_NE(away->flags & RULES_TEAM_HOLD_BIT, 0u);
  for (GAME_ACTOR* p : {a, bench, away}) p->flags &= ~(RULES_TEAM_HOLD_BIT | ACTOR_FLAG_SKIP);

  // The possession check counts past its limit and clears both words.
  RULES_POSSESSION_CHECK check{0, 2, 9};
  RULES_TEAM_CHECK team{7};
  EXPECT_EQ(Rules_CountPossessionCheck(&check, &team), 0);
  EXPECT_EQ(check.check_word, 0);
  EXPECT_EQ(team.pending_word, 0);
  EXPECT_EQ(Rules_CountPossessionCheck(&check, nullptr), 0);
  EXPECT_EQ(Rules_CountPossessionCheck(&check, &team), 1);
  EXPECT_EQ(check.count, 3);

  // The comparison block takes the team's ids and clears their rows.
  auto block = std::make_unique<RULES_COMPARISON_BLOCK>();
  std::memset(block.get(), 0x5a, sizeof *block);
  Rules_ClearComparisonTable(Home(), block.get());
  EXPECT_EQ(block->count, 12);  // five on court and seven on the bench
  EXPECT_EQ(block->player_ids[0], Actor_GetPlayerRow(Home()->first_player)->unique_id);
  EXPECT_EQ(block->player_ids[5], Actor_GetPlayerRow(bench)->unique_id);
  for (int32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(block->tables[0][i][35], 0) << i;
    EXPECT_EQ(block->tables[1][i][0], 0) << i;
    EXPECT_EQ(block->further[i][19], 0) << i;
  }
  EXPECT_EQ(block->tables[0][12][0], 0x5a5a);  // rows past the team's are left
  Rules_ClearComparisonTable(nullptr, block.get());
  EXPECT_EQ(block->count, 0);
}

TEST_F(TENDENCY_STATS_MATCH, TheHoldTimerRunsWhileAPlayerHoldsTheBall) {
  RULES_HOLD_TIMER timer{1, {3, 4}, 1.5f, 0};
  Rules_StepHoldTimer(6, &timer);  // the restart word clears it and takes the value
  EXPECT_EQ(timer.state, 6);
  EXPECT_FLOAT_EQ(timer.timer, 0.0f);
  EXPECT_EQ(timer.counters[0] + timer.counters[1], 0);
  timer.restart_word = 0;
  timer.counters[0] = 5;
  GameTimer_StepRoot(0.5f);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Rules_StepHoldTimer(6, &timer);  // nobody holds the ball
  EXPECT_FLOAT_EQ(timer.timer, 0.0f);
  LineUpForHolder(600.0f);
  for (int32_t i = 0; i < 3; ++i) Rules_StepHoldTimer(6, &timer);
  EXPECT_FLOAT_EQ(timer.timer, 1.5f);
  EXPECT_EQ(timer.state, 6);
  EXPECT_EQ(timer.counters[0], 5);
  Rules_StepHoldTimer(6, &timer);
  EXPECT_EQ(timer.state, RULES_HOLD_TIMER_DONE);
  EXPECT_EQ(timer.counters[0], 0);
}

TEST_F(TENDENCY_STATS_MATCH, TheSpotCodeDrawFollowsTheSlotCodesShares) {
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(Home());
  GAME_ACTOR* a = Slot(Home(), 1);
  EXPECT_EQ(Rules_PickSpotCode(a, 1), 0);
  t->spot_shares[0][1][17] = 1.0f;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    EXPECT_EQ(Rules_PickSpotCode(a, 1), 17);
  }
  EXPECT_EQ(Rules_PickSpotCode(a, 5), 0);  // no such family
}

// Each player's row is his slot code's row of the bank and bucket: five
// {value, kind} pairs and the last value.
TEST_F(TENDENCY_STATS_MATCH, TheSlotPassTableCopiesEachPlayersSlotCodeRow) {
  RULES_TEAM_TENDENCIES t{};
  GAME_ACTOR* second = Actor_GetNextTeammate(Home()->first_player);
  Rules_SetPlayerCode(second, 3);
  float* row = t.action_counts[1][2][3];
  for (int32_t v = 0; v < RULES_ACTION_VALUES; ++v) row[v] = static_cast<float>(v + 1);
  RULES_SLOT_PASS_ROW rows[5] = {};
  ASSERT_EQ(Rules_CopySlotPassTable(2, Home(), &t, 1, rows, 5), 5);
  EXPECT_EQ(rows[0].player, Home()->first_player);
  EXPECT_EQ(rows[0].pairs[0].probability, 0.0f);  // code 0's row is empty
  EXPECT_EQ(rows[1].player, second);
  EXPECT_EQ(rows[1].pairs[2].probability, 5.0f);
  EXPECT_EQ(rows[1].pairs[2].kind, 6);
  EXPECT_EQ(rows[1].last, 11.0f);
  EXPECT_EQ(Rules_CopySlotPassTable(2, Home(), &t, 1, rows, 2), 2);
  EXPECT_EQ(Rules_CopySlotPassTable(3, Home(), &t, 1, rows, 5), 0);  // no bucket 3
}

// On: the bit cleared and a hold of up to 4.5 s from now, one draw taken;
// off: the bit set and a second more, no draw; other flag bits untouched.
TEST(TendencyStats, TheRandomHoldDrawsOnceWhenOnAndAddsASecondWhenOff) {
  Util_GetGameRandomGenerator().Seed(77);
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
  uint32_t flags = 0x201u;
  float hold = 9.0f;
  Rules_SetRandomHold(&flags, &hold, 1);
  EXPECT_EQ(flags, 0x1u);
  EXPECT_EQ(hold, GameTimer_GetRootSeconds() + 4.5f * r);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), copy.Next()) << "exactly one draw";
  copy = Util_GetGameRandomGenerator();
  Rules_SetRandomHold(&flags, &hold, 0);
  EXPECT_EQ(flags, 0x201u);
  EXPECT_EQ(hold, GameTimer_GetRootSeconds() + 4.5f * r + 1.0f);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), copy.Next()) << "no draw";
  Rules_SetRandomHold(nullptr, &hold, 1);
  Rules_SetRandomHold(&flags, nullptr, 0);
  EXPECT_EQ(flags, 0x201u);
}

// The code replaces the word's low half only; bits 12 and 13 together
// cancel, either alone stays.
TEST(TendencyStats, AContestCodeFillsTheLowHalfWithoutBothOfBits12And13) {
  struct CASE {
    uint32_t word, code, stored;
  };
  for (const CASE& c : {CASE{0xabcd0000u, 0x0102u, 0xabcd0102u}, CASE{0xabcd1234u, 0x3042u, 0xabcd0042u},
                        CASE{0x00001234u, 0x1042u, 0x00001042u}, CASE{0x00000000u, 0x2000u, 0x00002000u},
                        CASE{0x12340000u, 0xfff3f001u, 0x1234c001u}}) {
    uint32_t word = c.word;
    Rules_StoreContestCode(&word, c.code);
    EXPECT_EQ(word, c.stored) << std::hex << c.word << " " << c.code;
  }
  Rules_StoreContestCode(nullptr, 1u);
}

}  // namespace tendency_stats_test
