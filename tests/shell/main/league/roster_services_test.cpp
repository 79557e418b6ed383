// The league header as the shell installs it: the end of a recorded match
// marks the league in season only while local option A is on.
#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/rules/stats/stat_hooks.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/rating_scheme.h"
#include "league/records/team_queries.h"
#include "league/roster/record_book.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_operation_services.h"
#include "league/schedule/schedule.h"
#include "league/season/stats_link.h"
#include "league/game_mode/state/league_header.h"
#include "shell/main/league/roster_services.h"
#include "shell/match/match_screen.h"
#include "stats/context/stat_context.h"
#include "stats/ids/stat_ids.h"
#include "stats/ranking/stat_ranking.h"
#include "stats/trackers/stat_trackers.h"
#include "stats/window/window_stats.h"

namespace roster_services_test {
namespace {

int32_t marks = 0, records = 0;

class ROSTER_SERVICES : public ::testing::Test {
 protected:
  void SetUp() override {
    marks = records = 0;
    state_ = Main_GetMatchState();
    Main_InstallRosterServices();
    LEAGUE_HEADER_STEPS steps = {};
    steps.mark_league_in_season = [] { ++marks; };
    steps.record_finished_match = [] { ++records; };
    GameMode_SetLeagueHeaderSteps(&steps);
  }
  void TearDown() override {
    GameMode_SetLocalOptionA(0);
    GameMode_SetLeagueHeaderSteps(nullptr);
    GameMode_SetLeagueHeaderServices(nullptr);
    Main_SetMatchState(state_);
    // The roster, record and statistics tables the install filled: a later
    // match in this process must rate and record its players as before.
    RosterData_SetServices(nullptr);
    RosterRecord_SetServices(nullptr);
    RosterData_SetOperationServices(nullptr);
    RosterRecord_SetMatchServices(nullptr);
    RosterData_SetRecordBookServices(nullptr);
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetSeasonStatsContexts(nullptr);
    Stats_SetAliasServices(nullptr);
    Stats_SetContextServices(nullptr);
    Stats_SetPresentationServices(nullptr);
    Stats_SetHistoryServices(nullptr);
    Stats_SetTrackerServices(nullptr);
    Rules_SetStatHooks(nullptr);
  }
  int32_t state_ = 0;
};

}  // namespace

TEST_F(ROSTER_SERVICES, ARecordedMatchMarksTheLeagueInSeasonOnlyWithLocalOptionA) {
  Main_SetMatchState(3);
  GameMode_SetLocalOptionA(0);
  GameMode_OnMatchEnded();
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(records, 1);
  GameMode_SetLocalOptionA(1);
  ASSERT_EQ(GameMode_GetLocalOptionA(), 1);
  GameMode_OnMatchEnded();
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(records, 2);
  Main_SetMatchState(2);  // nothing to record
  GameMode_OnMatchEnded();
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(records, 2);
}

}  // namespace roster_services_test
