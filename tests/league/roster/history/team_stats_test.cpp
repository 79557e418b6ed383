#include <gtest/gtest.h>

#include <cstring>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "tests/league/roster_fixture.h"

namespace team_stats_test {

using roster_fixture::ROSTER_TEST;

class TeamStats : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    GameMode_SetLeagueMode(0);
    GameMode_SetSeasonPhase(0);
    RosterData_SetTeamStatTrackingSuspended(0);
    LoadDefault();
  }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    GameMode_SetLeagueMode(0);
    GameMode_SetSeasonPhase(0);
  }
};

TEST_F(TeamStats, RowsReadTheirKindsAndDerivedKinds) {
  TEAMSTATDATA row = {};
  RosterData_SetTeamStatRow00(&row, 30);
  RosterData_SetTeamStatRow01(&row, 12 + 256);  // the low byte
  RosterData_SetTeamStatRow10(&row, 40);         // kind 5
  RosterData_SetTeamStatRow14(&row, 55);         // kind 7
  RosterData_SetTeamStatRow12(&row, 9);          // kind 6
  RosterData_SetTeamStatRow16(&row, 4);          // kind 8
  RosterData_SetTeamStatRow02(&row, 1234);       // kind 19
  RosterData_SetTeamStatRow36(&row, 77);         // kind 15
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, 1), 12);
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, 22), 42);
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, 20), -15);
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, 21), 5);
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, 19), 1234);
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, 15), 77);
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, 23), 0);
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, 24), 0);
  EXPECT_EQ(RosterData_ReadTeamStatRow(&row, -1), 0);
  EXPECT_EQ(row.mark & 1, 1);
  RosterData_SetTeamStatTrackingSuspended(1);
  RosterData_SetTeamStatRowMark(&row, 0);
  EXPECT_EQ(row.mark, 0);
  RosterData_SetTeamStatTrackingSuspended(0);
}

TEST_F(TeamStats, FirstSetTakesTheHighestFreeRowAndClearsIt) {
  TEAMDATA* team = RosterData_GetTeam(3);
  for (int32_t slot = 0; slot < 4; ++slot) EXPECT_EQ(RosterData_GetTeamSeasonStat(team, slot, 0), 0);
  EXPECT_EQ(RosterData_GetTeamSeasonStatAt(team, 0, -1, 0), -1);
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_TEAM_STATS);
  ASSERT_EQ(GameMode_GetFreeTeamStatCount(), rows);
  std::memset(RosterData_GetTeamStatRecord(rows - 1), 0xEE, sizeof(TEAMSTATDATA));
  EXPECT_EQ(RosterData_SetTeamCurrentStat(team, 4, 99), 1);
  EXPECT_EQ(team->stat_slots[0], rows - 1);
  EXPECT_EQ(RosterData_GetTeamCurrentStat(team, 4), 99);
  EXPECT_EQ(RosterData_GetTeamCurrentStat(team, 0), 0) << "the row was cleared";
  RosterData_AddTeamCurrentStat(team, 4, 2);
  EXPECT_EQ(RosterData_GetTeamSeasonStatAt(team, 4, 0, 0), 101);
  EXPECT_EQ(GameMode_GetFreeTeamStatLowWater(), rows - 1);
  EXPECT_EQ(RosterData_SetTeamSeasonStat(team, 20, 1, 0, 0), 0);
  EXPECT_EQ(RosterData_SetTeamSeasonStat(team, 0, 1, -1, 0), 0);
  EXPECT_EQ(RosterData_SetTeamSeasonStat(team, 0, 1, 2, 0), 0) << "slot 4 does not exist";
}

TEST_F(TeamStats, RolloverMovesTheCurrentSeasonBack) {
  TEAMDATA* team = RosterData_GetTeam(0);
  RosterData_SetTeamSeasonStat(team, 0, 50, 1, 0);
  const int16_t old_previous = team->stat_slots[2];
  RosterData_SetTeamCurrentStat(team, 0, 30);
  RosterData_SetTeamSeasonStat(team, 1, 7, 0, 1);
  const int32_t count = GameMode_GetFreeTeamStatCount();
  RosterData_RollTeamStatSeasons();
  EXPECT_EQ(RosterData_GetTeamCurrentStat(team, 0), 0);
  EXPECT_EQ(RosterData_GetTeamSeasonStatAt(team, 0, 1, 0), 30);
  EXPECT_EQ(RosterData_GetTeamSeasonStatAt(team, 1, 1, 1), 7);
  EXPECT_EQ(team->stat_slots[0], -1);
  EXPECT_EQ(team->stat_slots[1], -1);
  EXPECT_EQ(GameMode_GetFreeTeamStatCount(), count + 1);
  EXPECT_EQ(GameMode_GetFreeTeamStatEntry(count), old_previous);
}

TEST_F(TeamStats, DivisionSixReadsTheRegularPartInThePlayoffs) {
  TEAMDATA* team = RosterData_GetTeam(1);
  RosterRecord_StoreField(team, TEAMDATA_DIVISION, 6);
  RosterData_SetTeamCurrentStat(team, 2, 11);
  GameMode_SetLeagueMode(2);
  ASSERT_EQ(GameMode_IsPlayoffs(), 1);
  RosterData_SetTeamCurrentStat(team, 2, 22);
  EXPECT_EQ(RosterData_GetTeamSeasonStatAt(team, 2, 0, 1), 22) << "the write goes to the playoff part";
  EXPECT_EQ(RosterData_GetTeamCurrentStat(team, 2), 11) << "the read stays on the regular part";
  RosterRecord_StoreField(team, TEAMDATA_DIVISION, 5);
  EXPECT_EQ(RosterData_GetTeamCurrentStat(team, 2), 22);
}

TEST_F(TeamStats, AnEmptyListStoresNothingAndAnswersZero) {
  GameMode_SetFreeTeamStatCount(0);
  TEAMDATA* team = RosterData_GetTeam(2);
  EXPECT_EQ(RosterData_AllocTeamStatRow(), -1);
  EXPECT_EQ(RosterData_SetTeamCurrentStat(team, 0, 5), 0);
  EXPECT_EQ(team->stat_slots[0], -1);
}

TEST_F(TeamStats, TheWriteLockSkipsRowsListAndSlots) {
  TEAMDATA* team = RosterData_GetTeam(4);
  RosterData_SetTeamCurrentStat(team, 3, 5);
  const int32_t count = GameMode_GetFreeTeamStatCount();
  RosterData_PushWriteLock(1);
  RosterData_SetTeamCurrentStat(team, 3, 6);
  EXPECT_EQ(RosterData_GetTeamCurrentStat(team, 3), 5);
  RosterData_ReleaseTeamStatSlot(team, 0);
  EXPECT_EQ(GameMode_GetFreeTeamStatCount(), count);
  EXPECT_GE(team->stat_slots[0], 0);
  EXPECT_EQ(RosterData_AllocTeamStatRow(), -1);
  RosterData_PopWriteLock();
}

TEST_F(TeamStats, CopyStoresEveryFieldAndTheMark) {
  TEAMSTATDATA source = {};
  for (int32_t kind = 0; kind < TEAMSTAT_STORED_KINDS; ++kind) RosterData_SetTeamStatKind(&source, kind, 3 * kind + 1);
  TEAMSTATDATA destination = {};
  EXPECT_EQ(RosterData_CopyTeamStatRow(&destination, &source, nullptr, nullptr), 0);
  int map_token = 0;
  EXPECT_EQ(RosterData_CopyTeamStatRow(&destination, &source, reinterpret_cast<const ROSTER_INDEX_MAP*>(&map_token),
                                       nullptr),
            1);
  EXPECT_EQ(std::memcmp(&destination, &source, sizeof source), 0);
}

// A table of 260 rows: rows 250 and up never enter the list, and a full
// list takes no more; the rows stay with nobody until the next rebuild.
TEST_F(TeamStats, PushesIntoAFullListOrOfHighRowsAreDropped) {
  ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
  shape.team_stats = 260;
  ROSTER_WRITER w(ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
  ASSERT_EQ(RosterWriter_WriteLeague(&w, 3, shape), 1);
  ASSERT_EQ(Load(w.Blob(), 1), 1) << RosterData_GetLastError();
  EXPECT_EQ(GameMode_GetFreeTeamStatCount(), 250);
  TEAMDATA* team = RosterData_GetTeam(0);
  team->stat_slots[0] = 255;
  RosterData_ReleaseTeamStatSlot(team, 0);
  EXPECT_EQ(team->stat_slots[0], -1);
  EXPECT_EQ(GameMode_GetFreeTeamStatCount(), 250);
  team->stat_slots[1] = 10;
  RosterData_ReleaseTeamStatSlot(team, 1);
  EXPECT_EQ(GameMode_GetFreeTeamStatCount(), 250) << "full";
  EXPECT_EQ(team->stat_slots[1], -1);
  team->stat_slots[2] = 3;
  RosterData_RebuildTeamStatFreeList();
  EXPECT_EQ(GameMode_GetFreeTeamStatCount(), 249);
  EXPECT_EQ(GameMode_GetFreeTeamStatEntry(3), 4);
  EXPECT_EQ(GameMode_GetFreeTeamStatEntry(249), -1);
  EXPECT_EQ(GameMode_GetFreeTeamStatEntry(250), -1) << "outside the list";
}

}  // namespace team_stats_test
