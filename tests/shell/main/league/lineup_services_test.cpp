#include <gtest/gtest.h>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "modes/franchise/franchise_ratings.h"
#include "shell/main/league/lineup_services.h"

namespace lineup_services_test {

// A franchise league's starter value reaches the franchise engine's role
// factor: role 4 (1.5) lifts a cached 60 by 15 per cent.
TEST(LineupServices, StarterValueReachesTheRoleFactor) {
  Main_InstallLineupServices();
  EXPECT_EQ(RosterRecord_GetLineupServices().get_role_factor, Franchise_GetRoleWeight);
  EXPECT_EQ(RosterRecord_GetLineupServices().get_career_expected_minutes, GameMode_GetExpectedMinutes);
  EXPECT_EQ(RosterRecord_GetLineupServices().is_career_player_sitting_out, GameMode_GetSittingOutInjured);
  PLAYERDATA player = {};
  RosterRecord_StoreField(&player, PLAYERDATA_OVERALL, 60);
  RosterRecord_StoreField(&player, PLAYERDATA_TEAM_ROLE, 4);
  const int32_t option = GameMode_GetFranchiseOption5();
  GameMode_SetFranchiseOption(5, 1);
  GameMode_SetLeagueMode(1);
  EXPECT_FLOAT_EQ(RosterRecord_GetStarterValue(&player), 60.0f * 1.15f);
  GameMode_SetLeagueMode(0);
  GameMode_SetFranchiseOption(5, option);
  RosterRecord_SetLineupServices(nullptr);
}

}  // namespace lineup_services_test
