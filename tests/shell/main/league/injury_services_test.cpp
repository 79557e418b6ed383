#include <gtest/gtest.h>

#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "shell/main/league/injury_services.h"
#include "tests/league/roster_fixture.h"

namespace injury_services_test {

constexpr SCHEDULE_CAPACITIES kSmall = {8, 4, 4, 1, 1};

class InjuryServices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule = roster_fixture::InstallFreshSchedule(kSmall);
    ASSERT_NE(schedule, nullptr);
  }
  void TearDown() override {
    GameMode_SetInjuryServices(nullptr);
    GameMode_SetLeagueMode(0);
    RosterData_FreeSchedule(schedule);
  }
  SCHEDULE* schedule = nullptr;
};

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
