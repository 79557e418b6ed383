// The league rating statistics over the default league: ranges at install,
// empty positions, lazy averages, ranking order and its failure path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "engine/memory/heap.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/ratings/league_rating_stats.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace league_rating_stats_test {

class FAILING_HEAP : public KZHEAPINTERFACE {
 public:
  void* Alloc(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {
    ++asked;
    return nullptr;
  }
  void Free(void*, uint32_t, uint32_t) override {}
  int32_t asked = 0;
};

class LEAGUE_STATS : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    RosterRecord_SetRankingHeap(nullptr);
    LoadDefault();
  }
  void TearDown() override { RosterRecord_SetRankingHeap(nullptr); }
  static LEAGUE_RATING_STATS& S() { return *RosterRecord_GetLeagueRatingStats(); }
  static void SetPosition(PLAYERDATA* p, uint32_t pos) { p->word52 = (p->word52 & ~(7u << 8)) | pos << 8; }
  template <typename VISIT>
  static void ForRangeTeamPlayers(VISIT visit) {
    for (int32_t t = 0; t < 30; ++t)
      if (TEAMDATA* team = RosterData_GetTeam(t))
        for (int32_t k = 0; k < std::min<int32_t>(team->player_count, 20); ++k)
          if (PLAYERDATA* p = team->players[k].get()) visit(p, k);
  }
  // Every ranked player: the league teams' lists, then the free agents.
  static std::vector<PLAYERDATA*> Ranked() {
    std::vector<PLAYERDATA*> out;
    for (int32_t slot = 0; slot < GameMode_GetLeagueSize(); ++slot)
      if (TEAMDATA* team = GameMode_GetTeamBySlot(slot))
        for (int32_t k = 0; k < std::min<int32_t>(team->player_count, 20); ++k)
          if (PLAYERDATA* p = team->players[k].get()) out.push_back(p);
    for (int32_t i = 0; i < RosterData_GetPlayerListCount(); ++i)
      if (PLAYERDATA* p = RosterData_GetPlayerListEntry(i)) out.push_back(p);
    return out;
  }
};

TEST_F(LEAGUE_STATS, InstallComputesRangesAndReindexes) {
  for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) ASSERT_EQ(RosterData_GetPlayer(i)->player_slot, i);
  EXPECT_EQ(RosterRecord_ReindexPlayers(), RosterData_GetPlayerCount());
  ForRangeTeamPlayers([](PLAYERDATA* p, int32_t) {
    const int32_t pos = RosterRecord_GetTablePosition(p);
    for (int32_t i : {0, 21, 40, 60, 149, 150}) {
      const float v = static_cast<float>(RosterRecord_GetFieldByIndex(p, i));
      ASSERT_LE(S().fields[i][pos].lo, v);
      ASSERT_GE(S().fields[i][pos].hi, v);
    }
    ASSERT_LE(S().scores[LEAGUE_SCORE_MASKED_A][pos].lo, RosterRecord_GetMaskedOverall(p));
    ASSERT_GE(S().scores[LEAGUE_SCORE_MASKED_B][pos].hi, RosterRecord_GetMaskedOverallB(p));
  });
}

TEST_F(LEAGUE_STATS, AnEmptyPositionKeepsItsInitialRangesAndALonePlayerFillsHis) {
  PLAYERDATA* lone = nullptr;
  ForRangeTeamPlayers([&](PLAYERDATA* p, int32_t) {
    if (RosterRecord_GetTablePosition(p) == 4) SetPosition(p, 3);
    if (RosterRecord_GetTablePosition(p) == 1) {
      if (lone) SetPosition(p, 2); else lone = p;
    }
  });
  ASSERT_NE(lone, nullptr);
  RosterRecord_ComputeLeagueRanges();
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) {
    EXPECT_EQ(S().fields[i][4].lo, 100.0f);
    EXPECT_EQ(S().fields[i][4].hi, 0.0f);
    const float v = static_cast<float>(RosterRecord_GetFieldByIndex(lone, i));
    EXPECT_EQ(S().fields[i][1].lo, v) << i;
    EXPECT_EQ(S().fields[i][1].hi, v) << i;
  }
  for (int32_t k = 0; k < LEAGUE_SCORE_BLOCK_COUNT; ++k) {
    EXPECT_EQ(S().scores[k][4].lo, 1.0f);
    EXPECT_EQ(S().scores[k][4].hi, 0.0f);
  }
  // Every term of the lone player sits at its empty range's bound.
  EXPECT_EQ(RosterRecord_GetNormalizedScore6(lone), 1.0f);
  EXPECT_EQ(RosterRecord_GetNormalizedScore1(lone), 1.0f);
  EXPECT_EQ(RosterRecord_GetMaskedBlend(lone, 0.5f), 1.0f);
}

TEST_F(LEAGUE_STATS, APositionWithoutStartersKeepsAveragesOfZero) {
  for (int32_t slot = 0; slot < GameMode_GetLeagueSize(); ++slot)
    if (TEAMDATA* team = GameMode_GetTeamBySlot(slot))
      for (int32_t k = 0; k < 5 && k < team->player_count; ++k)
        if (PLAYERDATA* p = team->players[k].get(); p && RosterRecord_GetTablePosition(p) == 4) SetPosition(p, 3);
  RosterRecord_RankLeaguePlayers(1);
  for (int32_t i = 0; i < RATING_INDEX_COUNT; ++i) ASSERT_EQ(S().field_averages[i][4], 0.0f) << i;
  for (int32_t r = 0; r < SKILL_ROW_COUNT; ++r) ASSERT_EQ(S().skill_averages[r][4], 0.0f) << r;
  EXPECT_GT(RosterRecord_GetLeagueFieldAverage(0, 3), 25.0f);
  EXPECT_GT(RosterRecord_GetLeagueSkillAverage(0, 3), 0);
}

TEST_F(LEAGUE_STATS, OneRatingChangeRecomputesOnceAndClearsTheFlag) {
  RosterRecord_RankLeaguePlayers(1);
  ASSERT_EQ(RosterRecord_GetRatingsChanged(), 0);
  PLAYERDATA* starter = GameMode_GetTeamBySlot(0)->players[0].get();
  const int32_t pos = RosterRecord_GetTablePosition(starter);
  const float before = RosterRecord_GetLeagueFieldAverage(14, pos);
  const int32_t old = RosterRecord_GetBaseRating(starter, 14);
  const int32_t changed = old > 60 ? 25 : 99;

  starter->ratings[14] = RosterRecord_EncodeRatingByte(changed);  // behind the setters' back
  EXPECT_EQ(RosterRecord_GetLeagueFieldAverage(14, pos), before);
  starter->ratings[14] = RosterRecord_EncodeRatingByte(old);

  RosterRecord_SetRating(starter, 14, changed);
  ASSERT_EQ(RosterRecord_GetRatingsChanged(), 1);
  const float after = RosterRecord_GetLeagueFieldAverage(14, pos);
  EXPECT_NE(after, before);
  EXPECT_EQ(RosterRecord_GetRatingsChanged(), 0);
  starter->ratings[14] = RosterRecord_EncodeRatingByte(old);
  EXPECT_EQ(RosterRecord_GetLeagueFieldAverage(14, pos), after);  // no second recompute
  RosterRecord_RankLeaguePlayers(1);
  EXPECT_EQ(RosterRecord_GetLeagueFieldAverage(14, pos), before);
}

TEST_F(LEAGUE_STATS, RanksFollowTheOverallAndEqualOnesAreConsecutive) {
  std::vector<PLAYERDATA*> ranked = Ranked();
  ASSERT_GT(ranked.size(), 100u);
  for (PLAYERDATA* p : ranked) ASSERT_LT(RosterRecord_GetOverallRating(p), 99) << "the fixture needs 99 free";
  // Two players made alike at the top: ranks 1 and 2, in either order.
  PLAYERDATA* a = ranked[3];
  PLAYERDATA* b = ranked[ranked.size() - 1];
  for (PLAYERDATA* p : {a, b}) {
    for (int i = 0; i < RATING_BYTE_COUNT; ++i) p->ratings[i] = 222;
    p->levels364 = 0xFFFFFFFFu;
    p->levels368 = 0xFFFu;
    p->height_cm = 200.0f;
    SetPosition(p, 2);
  }
  for (PLAYERDATA* p : ranked) p->word208 &= 0x7FFFFFFFu;
  RosterRecord_RankLeaguePlayers(1);
  EXPECT_EQ(std::min(RosterRecord_GetLeagueRank(a), RosterRecord_GetLeagueRank(b)), 1);
  EXPECT_EQ(std::max(RosterRecord_GetLeagueRank(a), RosterRecord_GetLeagueRank(b)), 2);

  std::sort(ranked.begin(), ranked.end(),
            [](PLAYERDATA* x, PLAYERDATA* y) { return RosterRecord_GetLeagueRank(x) < RosterRecord_GetLeagueRank(y); });
  std::map<int32_t, int32_t> at_position;
  for (size_t j = 0; j < ranked.size(); ++j) {
    PLAYERDATA* p = ranked[j];
    ASSERT_EQ(RosterRecord_GetLeagueRank(p), static_cast<int32_t>(j + 1));
    if (j > 0) {
      ASSERT_LE(RosterRecord_GetOverallRating(p), RosterRecord_GetOverallRating(ranked[j - 1]));
    }
    ASSERT_EQ(RosterRecord_GetPositionRank(p), ++at_position[RosterRecord_GetTablePosition(p)]);
    ASSERT_EQ(p->word208 >> 31, 0u) << "rank writes leave no mark";
  }
}

TEST_F(LEAGUE_STATS, AFailedRankingArrayKeepsTheRanksAndTheFlag) {
  const std::vector<PLAYERDATA*> ranked = Ranked();
  for (PLAYERDATA* p : ranked) p->value268 = 0;
  FAILING_HEAP heap;
  RosterRecord_SetRankingHeap(&heap);
  RosterRecord_SetRatingsChanged(1);
  RosterRecord_RankLeaguePlayers(0);
  EXPECT_EQ(heap.asked, 1);
  EXPECT_EQ(RosterRecord_GetRatingsChanged(), 1);
  for (PLAYERDATA* p : ranked) ASSERT_EQ(RosterRecord_GetLeagueRank(p), 0);
  EXPECT_GT(S().field_averages[0][0], 0.0f);  // the averages do not need the array
  RosterRecord_GetLeagueSkillAverage(0, 0);
  EXPECT_EQ(heap.asked, 2);  // the next query tries again

  RosterRecord_SetRankingHeap(nullptr);
  RosterRecord_GetLeagueFieldAverage(0, 0);
  EXPECT_EQ(RosterRecord_GetRatingsChanged(), 0);
  for (PLAYERDATA* p : ranked) ASSERT_GT(RosterRecord_GetLeagueRank(p), 0);
}

TEST_F(LEAGUE_STATS, TeamListsWalkAtMostTwentyPlayers) {
  TEAMDATA* team = RosterData_GetTeam(0);
  ASSERT_GE(team->player_count, 5);
  team->player_count = 255;
  RosterRecord_ComputeLeagueRanges();
  RosterRecord_RankLeaguePlayers(1);
  for (int32_t k = 0; k < 20; ++k) {
    PLAYERDATA* p = team->players[k].get();
    if (p) {
      EXPECT_GT(RosterRecord_GetLeagueRank(p), 0);
    }
  }
  EXPECT_EQ(RosterRecord_GetLeagueFieldAverage(-1, 0), 0.0f);
  EXPECT_EQ(RosterRecord_GetLeagueSkillAverage(8, 0), 0);
  EXPECT_EQ(RosterRecord_GetLeagueFieldRange(151, 0).hi, 0.0f);
}

}  // namespace league_rating_stats_test
