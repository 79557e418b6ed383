#include <gtest/gtest.h>

#include "league/roster/head_data.h"
#include "league/roster/roster_data.h"

namespace head_data_test {

namespace {

struct HeadByteCase {
  void (*set)(HEADDATA*, int32_t);
  int32_t offset;
  int32_t value;
  uint8_t stored;
};

class HeadDataTest : public ::testing::Test {
 protected:
  void SetUp() override { RosterData_SetHeadTrackingSuspended(0); }
  void TearDown() override { RosterData_SetHeadTrackingSuspended(0); }
};

}  // namespace

TEST_F(HeadDataTest, SettersStoreTheLowByteAndMarkTheRecord) {
  const HeadByteCase cases[] = {
      {RosterData_SetHeadByte0, 0, 300, 44}, {RosterData_SetHeadByte1, 1, 300, 44},
      {RosterData_SetHeadByte0, 0, 255, 255}, {RosterData_SetHeadByte1, 1, 256, 0},
      {RosterData_SetHeadByte0, 0, -1, 255},  {RosterData_SetHeadByte1, 1, -200, 56},
  };
  for (const HeadByteCase& c : cases) {
    HEADDATA record = {};
    record.morph[1 - c.offset] = 9;
    c.set(&record, c.value);
    EXPECT_EQ(record.morph[c.offset], c.stored) << "byte " << c.offset << " value " << c.value;
    EXPECT_EQ(record.morph[1 - c.offset], 9) << "the other byte is left alone";
    EXPECT_EQ(record.modified, 1u);
  }
}

TEST_F(HeadDataTest, SuspendedTrackingWritesTheByteAndMarksNothing) {
  HEADDATA record = {};
  RosterData_SetHeadTrackingSuspended(1);
  RosterData_SetHeadByte0(&record, 17);
  RosterData_StoreHeadByte(&record, 97, 5);
  EXPECT_EQ(record.morph[0], 17);
  EXPECT_EQ(record.morph[97], 5);
  EXPECT_EQ(record.modified, 0u);

  RosterData_SetHeadTrackingSuspended(0);
  RosterData_SetHeadByte1(&record, 2);
  EXPECT_EQ(record.modified, 1u) << "tracking is back on after the screen's exit";
}

// No roster is installed, so every head record is a copy outside it: the
// record is marked, the roster is not reached.
TEST_F(HeadDataTest, ACopyOutsideTheRosterGetsItsMarkOnly) {
  HEADDATA copies[2] = {};
  EXPECT_EQ(RosterData_ContainsAddress(&copies[1]), 0);
  RosterData_SetHeadByte1(&copies[1], 1);
  EXPECT_EQ(copies[1].modified, 1u);
  EXPECT_EQ(copies[0].modified, 0u);
}

TEST_F(HeadDataTest, TheByteStoreRefusesWhatIsNotAMorphByte) {
  HEADDATA record = {};
  RosterData_StoreHeadByte(&record, 98, 7);
  RosterData_StoreHeadByte(&record, -1, 7);
  EXPECT_EQ(record.unused[0], 0);
  EXPECT_EQ(record.modified, 0u);
  RosterData_StoreHeadByte(nullptr, 0, 7);
  RosterData_SetHeadByte0(nullptr, 7);
}

}  // namespace head_data_test
