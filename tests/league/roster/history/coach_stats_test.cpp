#include <gtest/gtest.h>

#include "league/game_mode/state/league_state.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/coach_stats.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace coach_stats_test {

using roster_fixture::ROSTER_TEST;

class CoachStats : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
  }
  void TearDown() override { RosterData_ClearWriteLocks(); }
};

TEST_F(CoachStats, SeasonAndCareerReadsByKind) {
  COACHDATA* staff = RosterData_GetStaff(0);
  COACHSTATDATA* a = RosterData_GetCoachStatRecord(10);
  COACHSTATDATA* b = RosterData_GetCoachStatRecord(11);
  RosterData_SetCoachStat00(a, 30);
  RosterData_SetCoachStat02(a, 12);
  RosterData_SetCoachStat08(a, 77);
  RosterData_SetCoachStat00(b, 5);
  RosterData_SetCoachStat12(b, -1);
  RosterData_SetCoachStatSlot(staff, 0, 10);
  RosterData_SetCoachStatSlot(staff, 38, 11);
  RosterData_SetCoachStatSlot(staff, 39, 12);  // not read
  EXPECT_EQ(RosterData_GetCoachSeasonStat(staff, 0, 1), 12);
  EXPECT_EQ(RosterData_GetCoachSeasonStat(staff, 0, 4), 1) << "a flag reads 1";
  EXPECT_EQ(RosterData_GetCoachSeasonStat(staff, 38, 5), 1);
  EXPECT_EQ(RosterData_GetCoachSeasonStat(staff, 0, 6), 0);
  EXPECT_EQ(RosterData_GetCoachSeasonStat(staff, 39, 0), 0);
  EXPECT_EQ(RosterData_GetCoachSeasonStat(staff, 1, 0), 0);
  EXPECT_EQ(RosterData_GetCoachCareerStat(staff, 0), 35);
  EXPECT_EQ(RosterData_GetCoachCareerStat(staff, 9), 35) << "kinds above 5 sum +0";
  EXPECT_EQ(RosterData_GetCoachCareerStat(staff, 4), 1);
  EXPECT_EQ(a->modified, 1u);
  staff->stat_slots[1] = 400;  // not below the row count
  EXPECT_EQ(RosterData_GetCoachCareerStat(staff, 0), 35);
}

TEST_F(CoachStats, StoresAreRefusedUnderTheWriteLock) {
  COACHSTATDATA* a = RosterData_GetCoachStatRecord(3);
  RosterData_PushWriteLock(1);
  RosterData_SetCoachStat04(a, 9);
  EXPECT_EQ(a->counts[2], 0);
  EXPECT_EQ(a->modified, 0u);
  RosterData_PopWriteLock();
  COACHSTATDATA copy = {};
  int map_token = 0;
  RosterData_SetCoachStat06(a, 4);
  EXPECT_EQ(RosterData_CopyCoachStatRecord(&copy, a, nullptr, nullptr), 0);
  EXPECT_EQ(RosterData_CopyCoachStatRecord(&copy, a, reinterpret_cast<const ROSTER_INDEX_MAP*>(&map_token), nullptr), 1);
  EXPECT_EQ(copy.counts[3], 4);
  EXPECT_EQ(copy.modified, 1u);
}

TEST_F(CoachStats, RebuildDropsTheSlotsOfMembersWithAStatus) {
  COACHDATA* keeps = RosterData_GetStaff(1);
  COACHDATA* drops = RosterData_GetStaff(2);
  RosterRecord_StoreField(keeps, COACHDATA_STATUS, 0);
  keeps->stat_slots[0] = 5;
  keeps->stat_slots[20] = 399;
  drops->stat_slots[0] = 6;
  drops->stat_slots[38] = 7;
  drops->stat_slots[39] = 8;
  RosterRecord_StoreField(drops, COACHDATA_STATUS, 2);
  RosterData_RebuildCoachStatFreeList();
  EXPECT_EQ(drops->stat_slots[0], -1);
  EXPECT_EQ(drops->stat_slots[38], -1);
  EXPECT_EQ(drops->stat_slots[39], 8) << "slot 39 is not one of the 39";
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_STAFF_STATS);
  EXPECT_EQ(GameMode_GetFreeCoachStatInitial(), rows);
  EXPECT_EQ(GameMode_GetFreeCoachStatCount(), rows - 2);
  EXPECT_EQ(GameMode_GetFreeCoachStatEntry(5), 6) << "the dropped member's rows are free";
  EXPECT_EQ(GameMode_GetFreeCoachStatEntry(rows - 3), 398);
}

// More than 400 rows: only the first 400 can be free.
TEST_F(CoachStats, OnlyTheFirst400RowsEnterTheList) {
  ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
  shape.staff_stats = 450;
  ROSTER_WRITER w(ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
  ASSERT_EQ(RosterWriter_WriteLeague(&w, 3, shape), 1);
  ASSERT_EQ(Load(w.Blob(), 1), 1) << RosterData_GetLastError();
  EXPECT_EQ(GameMode_GetFreeCoachStatCount(), 400);
  EXPECT_EQ(GameMode_GetFreeCoachStatEntry(399), 399);
  EXPECT_EQ(GameMode_GetFreeCoachStatEntry(400), 0xFFFF);
}

}  // namespace coach_stats_test
