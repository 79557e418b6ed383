#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/roster/roster_backup.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace roster_backup_test {

class RosterBackup : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    RosterData_AllocRosterBackup();
  }
  void TearDown() override { RosterData_FreeRosterBackup(); }
  // The installed roster's stored form, without the saved form's count.
  static std::vector<uint8_t> StoredInstalled() {
    const std::vector<uint8_t> saved = Saved();
    if (saved.size() < 4 + ROSTERDATA_SIZE) {
      ADD_FAILURE() << "the saved form is " << saved.size() << " bytes";
      return std::vector<uint8_t>(ROSTERDATA_SIZE);  // a blob the tests can still read
    }
    return std::vector<uint8_t>(saved.begin() + 4, saved.begin() + 4 + ROSTERDATA_SIZE);
  }
};

TEST_F(RosterBackup, APristineRosterIsTakenAndHandedOutInStoredForm) {
  const std::vector<uint8_t> pristine = StoredInstalled();
  std::vector<uint8_t> copy(ROSTERDATA_SIZE, 0xAB);
  // No backup yet: the copy takes it from the pristine roster first.
  RosterData_CopyRosterBackup(copy.data());
  EXPECT_EQ(RosterData_IsRosterBackupValid(), 1);
  EXPECT_EQ(copy, pristine);
  // Later edits of the installed roster leave the backup as it was.
  RosterRecord_StorePlayerField(RosterData_GetPlayer(3), PLAYERDATA_POSITION, 4);
  std::vector<uint8_t> again(ROSTERDATA_SIZE);
  RosterData_CopyRosterBackup(again.data());
  EXPECT_EQ(again, pristine);
  RosterData_FreeRosterBackup();
  EXPECT_EQ(RosterData_IsRosterBackupValid(), 0);
}

TEST_F(RosterBackup, AfterAnEditOnlyAForcedTakeSucceeds) {
  RosterRecord_StorePlayerField(RosterData_GetPlayer(3), PLAYERDATA_POSITION, 4);
  ASSERT_EQ(RosterData_IsPristineRoster(), 0);
  // Nothing valid to hand out: the destination is left untouched.
  std::vector<uint8_t> copy(ROSTERDATA_SIZE, 0xAB);
  RosterData_CopyRosterBackup(copy.data());
  EXPECT_EQ(copy, std::vector<uint8_t>(ROSTERDATA_SIZE, 0xAB));
  EXPECT_EQ(RosterData_TakeRosterBackup(0), 0);
  EXPECT_EQ(RosterData_IsRosterBackupValid(), 0);
  EXPECT_EQ(RosterData_TakeRosterBackup(1), 1);
  RosterData_CopyRosterBackup(copy.data());
  EXPECT_EQ(copy, StoredInstalled());
  // The installed roster still works after being undone and fixed up again.
  EXPECT_EQ(RosterRecord_ReadField(RosterData_GetPlayer(3), PLAYERDATA_POSITION), 4);
}

TEST_F(RosterBackup, LoadTakesAStoredRosterAndRefusesADamagedOne) {
  const std::vector<uint8_t> stored = StoredInstalled();
  RosterData_LoadRosterBackup(stored.data());
  EXPECT_EQ(RosterData_IsRosterBackupValid(), 1);
  std::vector<uint8_t> copy(ROSTERDATA_SIZE);
  RosterData_CopyRosterBackup(copy.data());
  EXPECT_EQ(copy, stored);
  // A table pointer far outside the blob.
  std::vector<uint8_t> damaged = stored;
  roster_fixture::Store32(&damaged, 12 * ROSTER_TABLE_TEAMS + 4, 0x7FFFFFF0u);
  RosterData_LoadRosterBackup(damaged.data());
  EXPECT_EQ(RosterData_IsRosterBackupValid(), 0);
  // Without a buffer nothing is taken.
  RosterData_FreeRosterBackup();
  EXPECT_EQ(RosterData_TakeRosterBackup(1), 0);
}

}  // namespace roster_backup_test
