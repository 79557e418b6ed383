#include <gtest/gtest.h>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/box_lines.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"
#include "stats/availability/stat_availability.h"
#include "stats/value/stat_formulas.h"
#include "stats/value/stat_value.h"
#include "tests/league/roster_fixture.h"

namespace stat_value_test {

class StatContexts : public ::testing::Test {
 protected:
  void TearDown() override {
    Stats_SetGameContext(nullptr, nullptr, nullptr);
    Stats_SetPlayerLineContext(nullptr);
    Stats_SetTeamLineContext(nullptr);
    Stats_SetPlayerRecordContext(nullptr);
    Stats_SetTeamRecordContext(nullptr);
  }
};

TEST_F(StatContexts, NullRecordsReadTheContextScopesOnly) {
  SEASON_PLAYER_LINE player_line = {};
  SEASON_TEAM_LINE team_line = {};
  RosterData_SetStoredStatA(&player_line, 55, 31.0f);
  RosterData_SetStoredStatA(&player_line, 72, 30.0f);
  RosterData_SetStoredStatA(&player_line, 73, 4.0f);
  RosterData_SetStoredStatB(&team_line, 55, 99.0f);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 55, 16, 0), 0.0f);  // no line yet
  Stats_SetPlayerLineContext(&player_line);
  Stats_SetTeamLineContext(&team_line);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 55, 16, 0), 31.0f);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 55, 0, 0), 0.0f);
  EXPECT_EQ(Stats_GetTeamValue(nullptr, 55, 16, 0), 99.0f);
  // A derived stat reads its inputs from the same line.
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 174, 16, 0), 34.0f);

  // A null team in scope 15 reads 0 even with a game; a null player is let
  // through and reads the game's kept line.
  BOX_LINE box = {};
  RosterData_SetBoxLineStat(&box, 174, 20.0f);
  RosterData_SetBoxLineStat(&box, 3, 6.0f);
  int game = 0;
  Stats_SetGameContext(&game, nullptr, &box);
  EXPECT_EQ(Stats_GetTeamValue(nullptr, 55, 15, 0), 0.0f);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 55, 15, 0), 12.0f);
  EXPECT_EQ(Stats_EvaluatePlayerFormula(174, 15, nullptr, 0), 20.0f);
  EXPECT_EQ(Stats_EvaluateTeamFormula(174, 15, nullptr, 0), 0.0f);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 0, 15, 0), 0.0f);
}

TEST_F(StatContexts, IdsWithoutAValueAndTheFormulaBounds) {
  SPLIT_PLAYER_LINE record = {};
  RosterData_SetStoredStatC(&record, 18, 7.0f);
  Stats_SetPlayerRecordContext(&record);
  struct CASE {
    int32_t id, scope;
    float value;
  };
  for (const CASE& c : {CASE{18, 17, 7.0f}, CASE{107, 17, 0.0f}, CASE{212, 17, 0.0f}, CASE{213, 17, 0.0f},
                        CASE{214, 17, 0.0f}, CASE{-3, 17, 0.0f}, CASE{18, 18, 0.0f}})
    EXPECT_EQ(Stats_GetPlayerValue(nullptr, c.id, c.scope, 0), c.value) << c.id << " in " << c.scope;
  // The dispatchers answer 0 outside the derived ids they serve.
  for (int32_t id : {107, 204, 212, 300, -1}) {
    EXPECT_EQ(Stats_EvaluatePlayerFormula(id, 16, nullptr, 0), 0.0f) << id;
    EXPECT_EQ(Stats_EvaluateTeamFormula(id, 16, nullptr, 0), 0.0f) << id;
  }
  for (int32_t id : {137, 138, 144, 185, 198, 203}) EXPECT_EQ(Stats_FormulaTable[id - 108].team, nullptr) << id;
  for (int32_t id : {183, 184, 186, 197}) EXPECT_EQ(Stats_FormulaTable[id - 108].player, nullptr) << id;
  EXPECT_EQ(Stats_IsDerived(107), 1);
  EXPECT_EQ(Stats_IsDerived(204), 0);
}

class SeasonValues : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
  }
};

TEST_F(SeasonValues, StoredSeasonFieldsByScopeAndZeroForTheRest) {
  TEAMDATA* team = RosterData_GetTeam(0);
  PLAYERDATA* player = team->players[0].get();
  ASSERT_NE(player, nullptr);
  RosterData_SetPlayerSeasonStat(player, team, 2, 30);   // stat 72, regular minutes
  RosterData_SetPlayerSeasonStat(player, team, 3, 5);    // stat 73, overtime minutes
  RosterData_SetPlayerSeasonStat(player, team, 17, 21);  // stat 55, points
  RosterData_SetTeamSeasonStat(team, 19, 400, 0, 0);     // the team's minutes, this season
  RosterData_SetTeamSeasonStat(team, 19, 390, 1, 0);     // last season
  struct CASE {
    int32_t stat, scope;
    float player, team;
  };
  for (const CASE& c : {CASE{174, 19, 35.0f, 400.0f}, CASE{174, 20, 35.0f, 400.0f}, CASE{174, 23, 35.0f, 400.0f},
                        CASE{174, 21, 0.0f, 390.0f}, CASE{55, 19, 21.0f, 0.0f}, CASE{72, 19, 30.0f, 400.0f},
                        CASE{174, 24, 35.0f, 0.0f}, CASE{174, 25, 35.0f, 0.0f}, CASE{174, 0, 0.0f, 0.0f}, CASE{5, 19, 0.0f, 0.0f}}) {
    EXPECT_EQ(Stats_GetPlayerValue(player, c.stat, c.scope, 0), c.player) << c.stat << " in scope " << c.scope;
    EXPECT_EQ(Stats_GetTeamValue(team, c.stat, c.scope, 0), c.team) << c.stat << " in scope " << c.scope;
  }
  EXPECT_EQ(Stats_GetPlayerCategoryValue(player, 33, 0), 21.0f);  // points in this season's record
  EXPECT_EQ(Stats_GetTeamValueAsInt(team, 174, 21), 390);
}

}  // namespace stat_value_test
