// Award slots, playoff seeds and ranked lists of the schedule block: weeks
// of the season, month slots, seeds handed to the playoff bracket, the
// order of equal scores, a full list and the rank bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "league/game_mode/season/brackets.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule_block.h"
#include "league/season/awards.h"
#include "tests/league/roster_fixture.h"

namespace awards_test {

class Awards : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    memory = Window_AllocPages(sizeof(SCHEDULE), 1);
    std::memset(memory, 0, sizeof(SCHEDULE));
    s = static_cast<SCHEDULE*>(memory);
    RosterData_ClearRankings(s);
  }
  void TearDown() override {
    Window_FreePages(memory, sizeof(SCHEDULE));
    RosterData_ClearWriteLocks();
  }
  // Players of teams of one conference (group 0: conference 1).
  static std::vector<PLAYERDATA*> PlayersOfConference(int32_t conference) {
    std::vector<PLAYERDATA*> out;
    for (int32_t t = 0; t < RosterData_GetTeamCount(); ++t) {
      TEAMDATA* team = RosterData_GetTeam(t);
      if (RosterRecord_ReadField(team, TEAMDATA_GROUP) != 0 || RosterRecord_GetTeamConference(team) != conference)
        continue;
      for (int32_t i = 0; i < team->player_count; ++i) out.push_back(team->players[i].get());
    }
    return out;
  }
  void* memory;
  SCHEDULE* s;
};

TEST_F(Awards, WeeksCountFromTheMondayBeforeTheSeason) {
  // 30 September 2013 was a Monday.
  ASSERT_EQ(RosterData_GetDayOfWeek(RosterData_MakeDate(2013, 8, 30, 0, 0)), 1);
  const LEAGUE_DATE october2 = RosterData_MakeDate(2013, 9, 2, 19, 30);
  EXPECT_EQ(RosterData_GetWeekOfSeason(october2), 0);
  EXPECT_EQ(RosterData_GetWeekOfSeason(RosterData_AddDays(october2, 7 * 31)), 31);
  EXPECT_EQ(RosterData_GetWeekOfSeason(RosterData_AddDays(october2, 7 * 32)), -1);
  EXPECT_EQ(RosterData_GetWeekOfSeason(RosterData_MakeDate(2014, 2, 10, 0, 0)), 23) << "161 days on";
  EXPECT_EQ(RosterData_GetWeekOfSeason(RosterData_MakeDate(2013, 9, 7, 0, 0)), 1);
  EXPECT_EQ(RosterData_GetWeekOfSeason(0), -1);
  // 2012: 30 September is a Sunday, the season starts on the 24th.
  EXPECT_EQ(RosterData_GetWeekOfSeason(RosterData_MakeDate(2012, 9, 1, 0, 0)), 1);

  PLAYERDATA* player = RosterData_GetPlayer(3);
  RosterData_SetWeeklyAward(s, player, 1, october2);
  EXPECT_EQ(RosterData_GetWeeklyAward(s, 1, october2), player);
  EXPECT_EQ(RosterData_GetWeeklyAward(s, 0, october2), nullptr);
  EXPECT_EQ(s->weekly_award[1][0], player->unique_id);
  RosterData_SetWeeklyAward(s, player, 1, RosterData_AddDays(october2, 7 * 40));
  EXPECT_EQ(RosterData_GetWeeklyAward(s, 1, RosterData_AddDays(october2, 7 * 40)), nullptr);
}

TEST_F(Awards, MonthSlotsRunOctoberToJuly) {
  const int32_t slots[12] = {3, 4, 5, 6, 7, 8, 9, -1, -1, 0, 1, 2};
  for (int32_t m = 0; m < 12; ++m) EXPECT_EQ(RosterData_GetAwardMonthSlot(m), slots[m]) << m;
  PLAYERDATA* player = RosterData_GetPlayer(5);
  const SCHEDULE before = *s;
  RosterData_SetMonthlyAwardA(s, player, 0, 7);
  RosterData_SetMonthlyAwardC(s, player, 1, 8);
  EXPECT_EQ(std::memcmp(&before, s, sizeof before), 0) << "August and September are never stored";
  EXPECT_EQ(RosterData_GetMonthlyAwardA(s, 0, 7), nullptr);
  RosterData_SetMonthlyAwardA(s, player, 0, 6);
  EXPECT_EQ(s->monthly_award_a[0][9], player->unique_id);
  EXPECT_EQ(RosterData_GetMonthlyAwardA(s, 0, 6), player);
  EXPECT_EQ(RosterData_GetMonthlyAwardC(s, 0, 6), nullptr);
  COACHDATA* staff = RosterData_GetStaff(2);
  RosterData_SetMonthlyStaffAward(s, staff, 1, 10);
  EXPECT_EQ(RosterData_GetMonthlyStaffAward(s, 1, 10), staff);
}

TEST_F(Awards, SeedsGoToThePlayoffBracket) {
  TEAMDATA* a = RosterData_GetTeam(3);
  TEAMDATA* b = RosterData_GetTeam(4);
  EXPECT_EQ(RosterData_SetPlayoffSeed(s, 0, 8, a), 0);
  EXPECT_EQ(RosterData_SetPlayoffSeed(s, 0, 2, a), 1);
  EXPECT_EQ(RosterData_SetPlayoffSeed(s, 1, 7, b), 1);
  EXPECT_EQ(s->playoff_seeds[0][2], a->team_id + 1u);
  RosterData_ApplyPlayoffSeeds(s);
  EXPECT_EQ(GameMode_GetSeedTeam(0, 1, 2), a);  // list 0 fills half 1
  EXPECT_EQ(GameMode_GetSeedTeam(0, 0, 7), b);
  EXPECT_EQ(GameMode_GetSeedTeam(0, 1, 0), nullptr);
  RosterData_ClearPlayoffSeeds(s);
  EXPECT_EQ(s->playoff_seeds[0][2], 0u);
}

TEST_F(Awards, EqualScoresKeepTheirOrder) {
  const std::vector<PLAYERDATA*> players = PlayersOfConference(1);
  ASSERT_GE(players.size(), 3u);
  RosterData_AddRankCandidate(s, players[0], 2, 80);
  RosterData_AddRankCandidate(s, players[1], 2, 90);
  RosterData_AddRankCandidate(s, players[2], 2, 90);
  EXPECT_EQ(RosterData_GetRankedPlayer(s, 0, 2, 1), players[1]);
  EXPECT_EQ(RosterData_GetRankedPlayer(s, 0, 2, 2), players[2]);
  EXPECT_EQ(RosterData_GetRankedPlayer(s, 0, 2, 3), players[0]);
  EXPECT_EQ(RosterData_GetRankedPlayer(s, 0, 0, 1), players[1]) << "the overall list of the group";
  EXPECT_EQ(RosterData_CountRankedPlayers(s, 0, 2), 3);
  EXPECT_EQ(RosterData_CountRankedPlayers(s, 1, 2), 0);
  EXPECT_EQ(RosterData_GetPlayerRank(s, players[0], 2), 3);
  EXPECT_EQ(RosterData_GetPlayerRank(s, players[0], 1), -1);
  EXPECT_EQ(RosterData_GetRankedPlayer(s, 0, 2, 0), nullptr);
  EXPECT_EQ(RosterData_GetRankedPlayer(s, 0, 2, 33), nullptr);
  EXPECT_EQ(RosterData_GetCandidateScore(s, players[2]), 90u);

  // A new candidate invalidates the lists: the next query rebuilds.
  RosterData_AddRankCandidate(s, players[3], 2, 95);
  EXPECT_EQ(RosterData_GetRankedPlayer(s, 0, 2, 1), players[3]);
}

TEST_F(Awards, AFullListTakesNoEqualScoreAndTheCandidatePoolHolds450) {
  const std::vector<PLAYERDATA*> players = PlayersOfConference(0);
  ASSERT_GE(players.size(), 33u);
  for (int32_t i = 0; i < 32; ++i) RosterData_AddRankCandidate(s, players[i], 3, 100);
  RosterData_AddRankCandidate(s, players[32], 3, 100);
  EXPECT_EQ(RosterData_CountRankedPlayers(s, 1, 3), 32);
  EXPECT_EQ(RosterData_GetPlayerRank(s, players[32], 3), -1);
  EXPECT_EQ(RosterData_GetPlayerRank(s, players[31], 3), 32);

  for (int32_t i = s->candidate_count; i < 450; ++i) EXPECT_EQ(RosterData_AddRankCandidate(s, nullptr, 0, 1), 1);
  EXPECT_EQ(RosterData_AddRankCandidate(s, players[0], 0, 1000), 0);
  EXPECT_EQ(s->candidate_count, 450);
}

}  // namespace awards_test
