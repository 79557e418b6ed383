#include <gtest/gtest.h>

#include "league/game_mode/franchise_options.h"
#include "league/game_mode/injuries.h"
#include "league/game_mode/injury_types.h"
#include "league/game_mode/league_events.h"
#include "league/game_mode/league_header.h"
#include "league/records/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "shell/main/injury_services.h"
#include "tests/league/roster_fixture.h"

namespace injury_services_test {

constexpr SCHEDULE_CAPACITIES kSmall = {8, 4, 4, 1, 1};
int32_t connection = 0;

class InjuryServices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    static const bool started = [] {
      RosterData_InitScheduleModule();
      return true;
    }();
    (void)started;
    LoadDefault();
    RosterData_ClearSchedule(nullptr);
    schedule = RosterData_AllocSchedule(nullptr, kSmall);
    ASSERT_NE(schedule, nullptr);
    RosterData_SetSchedule(schedule);
  }
  void TearDown() override {
    GameMode_SetOnlineFranchise(nullptr);
    GameMode_SetInjuryServices(nullptr);
    GameMode_SetLeagueMode(0);
    RosterData_FreeSchedule(schedule);
  }
  SCHEDULE* schedule = nullptr;
};

TEST_F(InjuryServices, ReturnDateCountsDaysOrOnlineGames) {
  const LEAGUE_DATE today = RosterData_MakeDate(2011, 10, 1, 0, 0);
  TEAMDATA* team = RosterData_GetTeam(2);
  LEAGUE_DATE games[3];
  for (int32_t i = 0; i < 3; ++i) {
    SCHEDULE_GAME* game = RosterData_InsertGame(schedule, RosterData_AddDays(today, 2 + 3 * i));
    RosterData_SetGameTeam0(game, i == 1 ? RosterData_GetTeam(5) : team);
    RosterData_SetGameTeam1(game, i == 1 ? RosterData_GetTeam(6) : RosterData_GetTeam(7));
    games[i] = RosterData_GetGameDate(game);
  }
  EXPECT_EQ(Main_GetInjuryReturnDate(today, 10, team), RosterData_AddDays(today, 10));
  GameMode_SetOnlineFranchise(&connection);
  EXPECT_EQ(Main_GetInjuryReturnDate(today, 1, team), games[0]);
  EXPECT_EQ(Main_GetInjuryReturnDate(today, 2, team), games[2]) << "only the team's games count";
  EXPECT_EQ(Main_GetInjuryReturnDate(today, 3, team), 0u) << "fewer games left";
}

// The installed dialog opens nothing and answers 0; the arena picks a
// pickable type.
TEST_F(InjuryServices, InstalledServicesAnswerAsTheEmptyWorld) {
  Main_InstallInjuryServices();
  const GAMEMODE_INJURY_SERVICES& s = GameMode_GetInjuryServices();
  ASSERT_NE(s.pick_random_injury_type, nullptr);
  const int32_t type = s.pick_random_injury_type();
  EXPECT_TRUE(GameMode_GetInjuryTypeRow(type)->pickable && GameMode_GetInjuryTypeRow(type)->pick_weight > 0);
  GameMode_SetLeagueMode(1);
  TEAMDATA* team = RosterData_GetTeam(3);
  GameMode_SetTeamSlot(3, team);
  PLAYERDATA* player = team->players[0].get();
  GameMode_SetPlayerInjury(player, 5, 20, 0);
  EXPECT_EQ(GameMode_ShowInjuryDialog(player, team, nullptr, 1), 0);
  EXPECT_EQ(GameMode_IsCalendarStopRequested(), 0) << "nothing chosen for the user";
}

}  // namespace injury_services_test
