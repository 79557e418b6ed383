// The league header as the shell installs it: the end of a recorded match
// marks the league in season only while local option A is on.
#include <gtest/gtest.h>

#include <cstdint>

#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "shell/main/roster_services.h"
#include "shell/match/match_screen.h"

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
