#include <gtest/gtest.h>

#include "gameplay/players/court/player_queries.h"
#include "league/records/teams/team_data.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/schedule/schedule.h"
#include "stats/value/stat_live.h"
#include "stats/value/stat_value.h"
#include "tests/support/match_fixture.h"

namespace stat_live_test {

// A started match the schedule reports as running, with the in-match team
// copies as its home and away teams.
class LiveStats : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return &Rows()[0]; };
    s.get_away_game_team = [] { return &Rows()[1]; };
    RosterData_SetScheduleServices(&s);
    Start();
    player_ = Player_GetMatchPlayerOf(Slot(Home(), 1));
    ASSERT_NE(player_, nullptr);
  }
  void TearDown() override {
    RosterData_SetScheduleServices(&saved_);
    MATCH_TEST::TearDown();
  }
  static void SetPeriod(int32_t period) { Rules_GetState()->period = period; }
  // Stand-ins for the in-match team copies: only their identity is read.
  static TEAMDATA* Rows() {
    static TEAMDATA rows[2] = {};
    return rows;
  }
  SCHEDULE_SERVICES saved_ = {};
  PLAYERDATA* player_ = nullptr;
};

TEST_F(LiveStats, AMadeBasketMovesTheMatchThePeriodAndTheSeason) {
  SetPeriod(2);
  const float before19 = Stats_GetPlayerValue(player_, 55, 19, 0);
  Player_AddBoxPoints(Player_GetGameStats(player_), 2, 2);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 0, 0), 2.0f);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 5, 0), 2.0f);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 19, 0), before19 + 2.0f);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 24, 0), Stats_GetPlayerValue(player_, 55, 25, 0) + 2.0f);
  // A playoff game leaves the live match out of the season and the career.
  SCHEDULE_GAME playoff_game = {};
  RosterData_SetGameKind(&playoff_game, 3);
  RosterData_SetCurrentGame(&playoff_game);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 19, 0), before19);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 24, 0), Stats_GetPlayerValue(player_, 55, 25, 0));
  RosterData_SetCurrentGame(nullptr);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 1, 0), 0.0f);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 7, 0), 2.0f);
  // Stats the player line never has, and no match, read 0.
  EXPECT_EQ(Stats_GetPlayerValue(player_, 20, 0, 0), 0.0f);
  SCHEDULE_SERVICES off = RosterData_GetScheduleServices();
  off.get_active_match = [] { return 0; };
  RosterData_SetScheduleServices(&off);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 0, 0), 0.0f);
}

TEST_F(LiveStats, PeriodsHalvesAndOvertime) {
  BoxScoreBlock* box = Player_GetGameStats(player_);
  for (int32_t period = 1; period <= 6; ++period) Player_AddBoxPoints(box, period, period);  // 1..4, then 5 + 6 in overtime
  struct CASE {
    int32_t current, scope;
    float value;
  };
  for (const CASE& c : {CASE{1, 6, 0.0f}, CASE{1, 10, 0.0f}, CASE{2, 9, 3.0f}, CASE{3, 9, 7.0f}, CASE{3, 10, 3.0f},
                        CASE{3, 6, 2.0f}, CASE{6, 5, 11.0f}, CASE{6, 6, 11.0f}, CASE{6, 10, 3.0f}, CASE{5, 11, 11.0f},
                        CASE{4, 8, 7.0f}, CASE{4, 0, 21.0f}, CASE{4, 12, 0.0f}}) {
    SetPeriod(c.current);
    EXPECT_EQ(Stats_GetLivePlayerValue(player_, 55, c.scope), c.value) << "period " << c.current << " scope " << c.scope;
  }
  // A period below 0 has no row of the block.
  EXPECT_EQ(Stats_GetLivePeriodPlayerValue(player_, 1, -1), 0.0f);
  EXPECT_EQ(Stats_GetLivePeriodTeamValue(nullptr, 1, -1), 0.0f);
}

TEST_F(LiveStats, MinutesTeamsAndTheOtherSide) {
  SetPeriod(1);
  struct CASE {
    float seconds, minutes, entered;
  };
  for (const CASE& c : {CASE{0.0f, 0.0f, 0.0f}, CASE{1.0f, 0.0f, 1.0f}, CASE{61.0f, 1.0f, 1.0f}, CASE{62.5f, 2.0f, 1.0f}}) {
    Player_GetGameState(player_)->rules_record.court_timer.value = c.seconds;
    EXPECT_EQ(Stats_GetPlayerValue(player_, 72, 0, 0), c.minutes) << c.seconds;
    EXPECT_EQ(Stats_GetPlayerValue(player_, 70, 0, 0), c.entered) << c.seconds;
    EXPECT_EQ(Stats_GetPlayerValue(player_, 54, 0, 0), static_cast<float>(static_cast<int32_t>(c.seconds)));
  }
  TEAMDATA* home = &Rows()[0];
  TEAMDATA* away = &Rows()[1];
  ASSERT_NE(Away()->box_score, nullptr);
  Player_CountGroupStat6(Away()->box_score, 1);  // block word 7
  Away()->box_score->period_groups[1][5] = 3;  // block word 6, the turnovers
  Away()->box_score->period_groups[0][5] = 3;
  EXPECT_EQ(Stats_GetTeamValue(away, 19, 0, 0), 3.0f);
  EXPECT_EQ(Stats_GetTeamValue(home, 20, 0, 0), 3.0f);
  EXPECT_EQ(Stats_GetTeamValue(home, 20, 1, 0), 3.0f);
  EXPECT_EQ(Stats_GetTeamValue(away, 20, 0, 0), 0.0f);
  EXPECT_EQ(Stats_GetTeamValue(home, 70, 0, 0), 1.0f);
  EXPECT_EQ(Stats_GetTeamValue(away, 21, 1, 0), 1.0f);  // block word 7
  Player_AddBoxPoints(Home()->box_score, 5, 1);
  EXPECT_EQ(Stats_GetTeamValue(home, 55, 0, 0), 5.0f);
  EXPECT_EQ(Stats_GetTeamValue(away, 55, 0, 0), 0.0f);
}

TEST(StatFastPath, OnlyTheSplitScopesAndTheStatsTheyHold) {
  float out = -1.0f;
  EXPECT_EQ(Stats_GetFastPathPlayerValue(&out, nullptr, 55, 27, 0), 0);
  EXPECT_EQ(Stats_GetFastPathPlayerValue(&out, nullptr, 55, 32, 0), 0);
  EXPECT_EQ(Stats_GetFastPathPlayerValue(&out, nullptr, 5, 28, 0), 0);
  EXPECT_EQ(out, -1.0f);
  EXPECT_EQ(Stats_GetFastPathPlayerValue(&out, nullptr, 55, 28, 0), 1);
  EXPECT_EQ(Stats_GetFastPathTeamValue(&out, nullptr, 76, 31, 0), 1);
  EXPECT_EQ(Stats_GetFastPathTeamValue(&out, nullptr, 71, 31, 0), 0);
  EXPECT_EQ(out, 0.0f);
}

}  // namespace stat_live_test
