#include <gtest/gtest.h>

#include "league/game_mode/season/player_efficiency.h"
#include "league/game_mode/season/season_awards.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/league_history.h"
#include "league/roster/roster_lookup.h"
#include "league/season/awards.h"
#include "shell/main/league/award_services.h"
#include "tests/league/roster_fixture.h"

namespace award_services_test {
namespace {

class AwardServices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = StartModeOneLeague({8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    Main_InstallAwardServices();
  }
  void TearDown() override {
    GameMode_SetAwardServices(nullptr);
    GameMode_SetLeagueMode(0);
  }
  SCHEDULE* schedule = nullptr;
};

}  // namespace

// The weekly and monthly winners land in the schedule's award slots, the
// conference-0 flag choosing group 1.
TEST_F(AwardServices, PeriodicWinnersFillTheAwardSlotsOfTheirConferenceGroup) {
  const GAMEMODE_AWARD_SERVICES& s = GameMode_GetAwardServices();
  PLAYERDATA* a = RosterData_GetPlayer(3);
  PLAYERDATA* b = RosterData_GetPlayer(7);
  PLAYERDATA* c = RosterData_GetPlayer(11);
  ASSERT_TRUE(a && b && c);
  const uint32_t date = RosterData_MakeDate(2011, 10, 20, 0, 0);
  s.record_weekly_award(a, 1, date);
  s.record_monthly_award(b, 0, 10);
  s.record_monthly_rookie_award(c, 1, 10);
  EXPECT_EQ(RosterData_GetWeeklyAward(schedule, 1, date), a);
  EXPECT_EQ(RosterData_GetWeeklyAward(schedule, 0, date), nullptr);
  EXPECT_EQ(RosterData_GetMonthlyAwardA(schedule, 0, 10), b);
  EXPECT_EQ(RosterData_GetMonthlyAwardC(schedule, 1, 10), c);
  EXPECT_EQ(RosterData_GetMonthlyAwardC(schedule, 0, 10), nullptr);
}

// The coach of the year goes into the league history as a person entry
// under his own names, and the finished pass makes the summary count it.
TEST_F(AwardServices, CoachOfTheYearIsAHistoryEntryTheSummaryCounts) {
  const int32_t before = RosterData_GetHistoryEntryCount(19);
  COACHDATA* staff = nullptr;
  TEAMDATA* team = nullptr;
  GameMode_RankCoaches(&staff, &team);
  ASSERT_TRUE(staff && team);
  GameMode_RecordCoachOfTheYear(1);
  EXPECT_EQ(RosterData_GetHistoryEntryCount(19), before + 1);
  const LEAGUEHISTORYDATA* entry = nullptr;
  for (const LEAGUEHISTORYDATA* e = RosterData_NextLeagueHistoryEntry(19, 0); e;
       e = RosterData_NextLeagueHistoryEntry(19, 1))
    entry = e;
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->person_text1.get(), staff->first_name.get());
  EXPECT_EQ(entry->person_text2.get(), staff->last_name.get());
}

// A player's award is a player entry: the history counts it against him.
TEST_F(AwardServices, PlayerAwardIsCountedAgainstTheWinner) {
  PLAYERDATA* p = RosterData_GetPlayer(5);
  ASSERT_NE(p, nullptr);
  const int32_t id = p->unique_id;
  const int32_t before = RosterData_CountLeagueHistoryOfPlayer(id, 7);
  const GAMEMODE_AWARD_SERVICES& s = GameMode_GetAwardServices();
  s.record_award(7, 2011, p->team.get(), nullptr, 27.5f, 0.0f, p);
  s.finish_award_pass();
  EXPECT_EQ(RosterData_CountLeagueHistoryOfPlayer(id, 7), before + 1);
}

}  // namespace award_services_test
