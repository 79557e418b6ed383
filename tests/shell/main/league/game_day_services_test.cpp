#include <gtest/gtest.h>

#include "league/game_mode/season/game_day.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "modes/franchise/franchise_ratings.h"
#include "shell/main/league/game_day_services.h"
#include "tests/league/roster_fixture.h"

namespace game_day_services_test {

class GameDayServices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule = roster_fixture::InstallFreshSchedule(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
  }
  void TearDown() override {
    GameMode_SetGameDayServices(nullptr);
    Franchise_SetUserTeam(nullptr);
    GameMode_ClearLeagueHeader();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
  }
  SCHEDULE* schedule = nullptr;
};

// A user's franchise game makes his team the engine's user team; the menus
// have no dialog yet, so the day stops rather than choosing for the user.
TEST_F(GameDayServices, UserGameReachesTheEngineAndTheEmptyMenus) {
  Main_InstallGameDayServices();
  GameMode_SetLeagueMode(1);
  for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
  TEAMDATA* user = RosterData_GetTeam(3);
  GameMode_SetUserTeamFlag(user, 1);
  SCHEDULE_GAME* game = RosterData_InsertGame(schedule, RosterData_MakeDate(2012, 0, 10, 19, 0));
  RosterData_SetGameTeam0(game, RosterData_GetTeam(4));
  RosterData_SetGameTeam1(game, user);
  EXPECT_EQ(GameMode_ChooseGameAction(game, nullptr), GAMEMODE_CHOICE_STOP);
  EXPECT_EQ(Franchise_GetUserTeam(), user);
  EXPECT_EQ(GameMode_SimulateGame(game, nullptr), 0) << "no simulator in the program";
  GameMode_SetUserTeamFlag(user, 0);
}

}  // namespace game_day_services_test
