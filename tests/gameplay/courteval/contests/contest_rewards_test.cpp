#include "gameplay/courteval/contests/contest_rewards.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/math/random.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/match_fixture.h"

namespace contest_rewards_test {
namespace {

std::map<int32_t, int32_t> g_held;  // award item -> count
uint32_t g_word = 0;
int32_t g_level = 0;
std::vector<std::pair<int32_t, int32_t>> g_stored;
std::vector<int32_t> g_granted;
COURTEVAL_AWARD_RECORD g_award{};

class CONTEST_REWARD_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_held.clear();
    g_stored.clear();
    g_granted.clear();
    g_word = 0;
    g_level = 0;
    g_award = COURTEVAL_AWARD_RECORD{};
    COURTEVAL_REWARD_SERVICES s{};
    s.GameMode_GetPlayerRecordWord = [](const PLAYERDATA*) { return g_word; };
    s.GameMode_GetAwardItemCount = [](const PLAYERDATA*, int32_t item) { return g_held.count(item) ? g_held[item] : 0; };
    s.GameType_GetAwardLevel = [] { return g_level; };
    s.GameMode_GetAwardRecord = [] { return &g_award; };
    s.GameMode_StoreAward = [](int32_t level, int32_t value) { g_stored.emplace_back(level, value); };
    s.GameMode_GrantItem = [](const PLAYERDATA*, int32_t item) { g_granted.push_back(item); };
    CourtEval_SetRewardServices(&s);
    Util_GetGameRandomGenerator().Seed(3);
  }
  void TearDown() override {
    CourtEval_SetRewardServices(nullptr);
    CourtEval_SetRewardTables(nullptr);
    MATCH_TEST::TearDown();
  }
};

TEST_F(CONTEST_REWARD_TEST, WithoutTablesNothingUnlocksOrIsPicked) {
  const PLAYERDATA* p = Actor_GetPlayerRow(Slot(Home(), 1));
  EXPECT_EQ(CourtEval_IsUnlockedA(0, p), 0);
  EXPECT_EQ(CourtEval_CountUnlockedB(p), 0);
  int32_t item = -1;
  EXPECT_EQ(CourtEval_PickRewardItem(&item, &g_award, p), 0);
  COURTEVAL_GROUP_RECORD groups{};
  EXPECT_EQ(CourtEval_BuildGroups(&groups), 0);
  EXPECT_EQ(CourtEval_PickMatchingRow(Home()), -1);
  g_level = 3;
  CourtEval_GrantReward();
  EXPECT_EQ(g_stored, (std::vector<std::pair<int32_t, int32_t>>{{3, 400}}));
  EXPECT_TRUE(g_granted.empty());
}

TEST_F(CONTEST_REWARD_TEST, UnlockByRatingThresholdAndRecordBits) {
  const PLAYERDATA* p = Actor_GetPlayerRow(Slot(Home(), 1));
  const float rating = static_cast<float>(RosterRecord_GetRating(p, COURTEVAL_UNLOCK_RATING_A));
  const COURTEVAL_UNLOCK_ITEM a[] = {{0, rating, 0x100u}, {0, rating + 1.0f, 0x100u}, {0, 0.0f, 0x400u}};
  COURTEVAL_REWARD_TABLES t{};
  t.unlocks[0] = a;
  t.unlock_counts[0] = 3;
  CourtEval_SetRewardTables(&t);
  g_word = 0x100u | 0x1u;
  EXPECT_EQ(CourtEval_IsUnlockedA(0, p), 1);
  EXPECT_EQ(CourtEval_IsUnlockedA(1, p), 0) << "below the threshold";
  EXPECT_EQ(CourtEval_IsUnlockedA(2, p), 0) << "the mask meets no bit 8..10";
  EXPECT_EQ(CourtEval_IsUnlockedA(3, p), 0);
  EXPECT_EQ(CourtEval_CountUnlockedA(p), 1);
  g_word = 0x500u;
  EXPECT_EQ(CourtEval_CountUnlockedA(p), 2);
  EXPECT_EQ(CourtEval_CountUnlockedB(p), 0);
}

TEST_F(CONTEST_REWARD_TEST, RewardPickTakesOnlyOpenItems) {
  const COURTEVAL_AWARD_ITEM awards[] = {{4, 1}, {4, 2}, {7, 1}, {2, 1}};
  COURTEVAL_REWARD_TABLES t{};
  t.awards = awards;
  t.award_count = 4;
  CourtEval_SetRewardTables(&t);
  const PLAYERDATA* p = Actor_GetPlayerRow(Slot(Home(), 1));
  g_held[0] = 1;  // item 0 is at its limit
  g_held[2] = 1;
  g_held[3] = 1;
  std::set<int32_t> picked;
  for (int32_t n = 0; n < 50; ++n) {
    int32_t item = -1;
    ASSERT_EQ(CourtEval_PickRewardItem(&item, &g_award, p), 1);
    picked.insert(item);
  }
  EXPECT_EQ(picked, std::set<int32_t>{1});
  // Only categories 2 and 7 open: without the flag category 2 takes a
  // double share (2/n = the whole draw); with it category 2 weighs nothing
  // and a draw past 7's share falls back from 9 to 7.
  g_held.clear();
  g_held[0] = g_held[1] = 5;
  for (int32_t flag : {0, 1}) {
    g_award.flag = flag;
    picked.clear();
    for (int32_t n = 0; n < 100; ++n) {
      int32_t item = -1;
      ASSERT_EQ(CourtEval_PickRewardItem(&item, &g_award, p), 1);
      picked.insert(item);
    }
    EXPECT_EQ(picked, std::set<int32_t>{flag ? 2 : 3}) << flag;
  }
  g_level = 3;
  CourtEval_GrantReward();
  EXPECT_EQ(g_granted, std::vector<int32_t>{2});
  EXPECT_EQ(g_stored, (std::vector<std::pair<int32_t, int32_t>>{{3, 400}}));
}

TEST_F(CONTEST_REWARD_TEST, GroupsFromTheHomePlayersAndTheMatchingRow) {
  const PLAYERDATA* first = Actor_GetPlayerRow(Home()->first_player);
  const COURTEVAL_GROUP_ROW rows[] = {{6, 2, {}}, {5, 1, {}}, {2, 1, {first->unique_id}}, {2, 1, {0xFFFF}}};
  COURTEVAL_REWARD_TABLES t{};
  t.groups = rows;
  t.group_count = 4;
  CourtEval_SetRewardTables(&t);
  COURTEVAL_GROUP_RECORD g{};
  ASSERT_EQ(CourtEval_BuildGroups(&g), 2);
  EXPECT_EQ(g.groups[0].kind, 5);
  EXPECT_EQ(g.groups[0].row, 1);
  EXPECT_EQ(g.groups[0].player_count, 1);
  EXPECT_EQ(g.groups[1].kind, 6);
  EXPECT_EQ(g.groups[1].player_count, 2);
  EXPECT_NE(g.groups[1].players[0], g.groups[0].players[0]);
  GameType_SetRuleWord(4, 3);
  EXPECT_EQ(CourtEval_BuildGroupsBySize(&g), 1);
  EXPECT_EQ(g.groups[0].row, 2);
  EXPECT_EQ(CourtEval_GetGroupRow(3), &rows[3]);
  EXPECT_EQ(CourtEval_GetGroupRow(4), nullptr);
  // No row names three of the home players: no match.
  EXPECT_EQ(CourtEval_PickMatchingRow(Home()), -1);
}

}  // namespace
}  // namespace contest_rewards_test
