/*
 * Checks three small arena queries against the roster fixture: where a player stands in a team's
 * lineup grid, what a player is worth in the lineup, and when a local option is cleared. Set-up
 * empties the starters and the depth chart of team 0, so a search can find only the slots that a
 * test fills itself. The league mode, option 5 and the network flag outlive a test, so the
 * tear-down sets them again after each one.
 */
#include "presentation/arena/arena_lineup_queries.h"

#include <gtest/gtest.h>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace arena_lineup_queries_test {

class ArenaLineupQueries : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    team = RosterData_GetTeam(0);
    ASSERT_NE(team, nullptr);
    for (auto& p : team->starters) p = nullptr;
    for (auto& p : team->depth_chart) p = nullptr;
    option5 = GameMode_GetFranchiseOption5();
  }
  void TearDown() override {
    GameMode_SetLeagueMode(0);
    GameMode_SetFranchiseOption(5, option5);
    GameMode_SetNetworkGame(0);
    RosterData_ClearSchedule(nullptr);
  }
  TEAMDATA* team = nullptr;
  int32_t option5 = 0;
};

TEST_F(ArenaLineupQueries, TheGridIsSearchedColumnByColumnOverItsSevenRows) {
  PLAYERDATA* p = RosterData_GetPlayer(0);
  PLAYERDATA* other = RosterData_GetPlayer(1);
  // Row 0 of column 3 (a starter) and row 6 of column 0 (the last level):
  // column 0 is searched whole first.
  team->starters[3] = p;
  // Index 25 is level 5 of the depth chart counted from 0; with the starters as row 0 of the grid
  // that is row 6.
  team->depth_chart[5 * 5 + 0] = p;
  // Another player at the top of column 0 must not end the search of that column.
  team->starters[0] = other;
  ARENA_LINEUP_GRID_ANSWER a = Arena_IsInLineupGrid(team, p);
  EXPECT_EQ(a.found, 1);
  EXPECT_EQ(a.column, 0);
  team->depth_chart[5 * 5 + 0] = nullptr;
  a = Arena_IsInLineupGrid(team, p);
  EXPECT_EQ(a.found, 1);
  EXPECT_EQ(a.column, 3);
  team->starters[3] = nullptr;
  a = Arena_IsInLineupGrid(team, p);
  EXPECT_EQ(a.found, 0);
  // A miss reports column 5, one past the last column, so found has to be read before column is
  // used.
  EXPECT_EQ(a.column, 5);
  EXPECT_EQ(Arena_IsInLineupGrid(nullptr, p).found, 0);
}

TEST_F(ArenaLineupQueries, TheLineupValueAndItsRoleMultiplierOnlyInFranchiseAndCareerLeaguesWithOption5) {
  PLAYERDATA* p = RosterData_GetPlayer(0);
  RosterRecord_StoreField(p, PLAYERDATA_OVERALL, 80);
  // A role weight of 1.5 multiplies by 1.15.
  ROSTERRECORD_LINEUP_SERVICES services = {};
  services.get_role_factor = [](const PLAYERDATA*) { return 1.5f; };
  RosterRecord_SetLineupServices(&services);
  struct CASE {
    int32_t injury, league_mode, option5;
    float factor;
  };
  const CASE cases[] = {{0, 0, 1, 1.0f},  {0, 1, 1, 1.15f}, {0, 2, 1, 1.0f}, {0, 3, 1, 1.15f},
                        {0, 4, 1, 1.0f},  {0, 1, 0, 1.0f},  {0, 3, 0, 1.0f}, {1, 0, 1, 1.0f},
                        {1, 1, 1, 1.15f}, {1, 3, 0, 1.0f}};
  for (const CASE& c : cases) {
    RosterRecord_StoreField(p, PLAYERDATA_INJURY_TYPE, c.injury);
    GameMode_SetLeagueMode(c.league_mode);
    GameMode_SetFranchiseOption(5, c.option5);
    // The injury changes only the base, never the factor: an uninjured player in league mode 1
    // with option 5 on is worth 80 * 1.15 = 92.
    const float base = c.injury ? RosterRecord_GetOverallFraction(p) : 80.0f;
    EXPECT_FLOAT_EQ(Arena_GetLineupValue(p), base * c.factor)
        << "injury " << c.injury << " league mode " << c.league_mode << " option 5 " << c.option5;
  }
  RosterRecord_StoreField(p, PLAYERDATA_INJURY_TYPE, 0);
  RosterRecord_SetLineupServices(nullptr);
}

TEST_F(ArenaLineupQueries, LocalValueCIsClearedOnlyOutsideANetworkGame) {
  GameMode_SetLocalOptionC(4);
  // The argument comes straight back, whether or not the option was cleared.
  EXPECT_EQ(Arena_ClearLocalValueC(17), 17);
  EXPECT_EQ(GameMode_GetLocalOptionC(), 0);
  GameMode_SetLocalOptionC(4);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(Arena_ClearLocalValueC(-3), -3);
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GameMode_GetLocalOptionC(), 4);
  GameMode_SetLocalOptionC(0);
}

}  // namespace arena_lineup_queries_test
