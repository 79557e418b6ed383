#include <gtest/gtest.h>

#include "stats/engine/stats_engine.h"
#include "stats/player_value/player_value.h"
#include "league/records/player_data.h"
#include "league/records/team_data.h"
#include "league/roster/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/team_stats.h"
#include "tests/league/roster_fixture.h"

namespace stats_engine_test {

TEST(StatsEngine, DerivedIdsAndAnEmptyRecord) {
  struct CASE {
    int32_t id, derived;
  };
  for (const CASE& c : {CASE{0, 0}, CASE{106, 0}, CASE{107, 1}, CASE{150, 1}, CASE{203, 1}, CASE{204, 0}, CASE{-1, 0}})
    EXPECT_EQ(Stats_IsDerived(c.id), c.derived) << c.id;
  EXPECT_EQ(Stats_GetTeamValue(nullptr, 70, 23, 0), 0.0f);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 70, 0, 0), 0.0f);
}

TEST(StatsEngine, ContextsAreKeptUntilCleared) {
  int game = 0, store = 0, line = 0;
  Stats_SetBoxScoreContext(&game, &store, &line);
  Stats_SetSeasonTeamContext(&line);
  EXPECT_EQ(Stats_GetContext().box_line_store, &store);
  EXPECT_EQ(Stats_GetContext().season_team, &line);
  EXPECT_EQ(Stats_GetContext().season_player, nullptr);
  Stats_SetBoxScoreContext(nullptr, nullptr, nullptr);
  Stats_SetSeasonTeamContext(nullptr);
  EXPECT_EQ(Stats_GetContext().box_game, nullptr);
  EXPECT_EQ(Stats_GetContext().season_team, nullptr);
}


class SeasonValues : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
  }
};

// Before the engine exists the stored season statistics are the only values.
TEST_F(SeasonValues, StoredSeasonFieldsByScopeAndZeroForTheRest) {
  TEAMDATA* team = RosterData_GetTeam(0);
  PLAYERDATA* player = team->players[0].get();
  ASSERT_NE(player, nullptr);
  RosterData_SetPlayerSeasonStat(player, team, 2, 30);   // stat 72, regular minutes
  RosterData_SetPlayerSeasonStat(player, team, 3, 5);    // stat 73, overtime minutes
  RosterData_SetPlayerSeasonStat(player, team, 17, 21);  // stat 55, points
  RosterData_SetTeamSeasonStat(team, 19, 400, 0, 0);     // stat 174, this season
  RosterData_SetTeamSeasonStat(team, 19, 390, 1, 0);     // last season
  struct CASE {
    int32_t stat, scope;
    float player, team;
  };
  for (const CASE& c : {CASE{174, 19, 35.0f, 400.0f}, CASE{174, 23, 35.0f, 400.0f}, CASE{174, 21, 0.0f, 390.0f},
                        CASE{55, 19, 21.0f, 0.0f}, CASE{72, 19, 30.0f, 0.0f}, CASE{174, 24, 0.0f, 0.0f},
                        CASE{174, 0, 0.0f, 0.0f}, CASE{108, 19, 0.0f, 0.0f}}) {
    EXPECT_EQ(Stats_GetPlayerValue(player, c.stat, c.scope, 0), c.player) << c.stat << " in scope " << c.scope;
    EXPECT_EQ(Stats_GetTeamValue(team, c.stat, c.scope, 0), c.team) << c.stat << " in scope " << c.scope;
  }
}

}  // namespace stats_engine_test
