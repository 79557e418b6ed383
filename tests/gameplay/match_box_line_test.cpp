/*
 * Checks the box lines kept per match record: a test attaches a line to a record, adds counters
 * and points by period, and reads them back by period or as the total. The lines outlive a single
 * test, so the fixture resets them both before and after each one.
 */
#include <gtest/gtest.h>

#include "gameplay/players/match_box_line.h"
#include "gameplay/players/slider_side.h"

namespace match_box_line_test {

class MatchBoxLine : public ::testing::Test {
 protected:
  void SetUp() override { Player_ResetMatchBoxLines(); }
  void TearDown() override { Player_ResetMatchBoxLines(); }
  // One element more than the pool has lines, so the last address is the record that finds the
  // pool full. Only the addresses matter here; the values stay 0.
  int records[MATCH_BOX_POOL + 1] = {};
};

// An add lands in its period and in the total; counters wrap at 16 bits
// and the plus-minus reads signed.
TEST_F(MatchBoxLine, AddsGoToThePeriodAndTheTotal) {
  MATCH_BOX_LINE* line = Player_AttachMatchBoxLine(&records[0]);
  ASSERT_NE(line, nullptr);
  Player_AddBoxCounter(line, 1, 264, 3);
  Player_AddBoxCounter(line, 4, 264, 2);
  Player_AddBoxCounter(line, 5, 264, 9);  // the total is no period
  // 65537 is 65536 + 1, so 16 bits keep 1, which is what the total must show.
  Player_AddBoxCounter(line, 0, 7, 65537);
  Player_AddBoxCounter(line, 2, MATCH_BOX_PLUS_MINUS, -4);
  Player_AddBoxPoints(line, 3, 6);
  EXPECT_EQ(Player_GetBoxCounter(line, 1, 264), 3);
  EXPECT_EQ(Player_GetBoxCounter(line, 4, 264), 2);
  // 3 + 2 = 5: the 9 added at index 5 must not show up here.
  EXPECT_EQ(Player_GetBoxCounter(line, MATCH_BOX_TOTAL, 264), 5);
  EXPECT_EQ(Player_GetBoxCounter(line, MATCH_BOX_TOTAL, 7), 1);
  EXPECT_EQ(Player_GetBoxCounter(line, MATCH_BOX_TOTAL, MATCH_BOX_PLUS_MINUS), -4);
  EXPECT_EQ(Player_GetBoxPoints(line, 3), 6);
  EXPECT_EQ(Player_GetBoxPoints(line, MATCH_BOX_TOTAL), 6);
  EXPECT_EQ(Player_GetBoxCounter(line, MATCH_BOX_TOTAL, MATCH_BOX_COUNTERS), 0);
  EXPECT_EQ(Player_GetBoxCounter(line, 6, 264), 0);
  EXPECT_EQ(Player_GetTeamGameRecord(1)->box_line, Player_GetTeamBoxLine(1));
}

// One line per record from a fixed pool, all taken back at game start.
TEST_F(MatchBoxLine, ThePoolHasOneLinePerMatchRecord) {
  for (int32_t i = 0; i < MATCH_BOX_POOL; ++i) ASSERT_NE(Player_AttachMatchBoxLine(&records[i]), nullptr) << i;
  EXPECT_EQ(Player_AttachMatchBoxLine(&records[MATCH_BOX_POOL]), nullptr);
  EXPECT_EQ(Player_GetMatchBoxLine(&records[MATCH_BOX_POOL]), nullptr);
  Player_AddBoxCounter(Player_GetMatchBoxLine(&records[3]), 0, 2, 1);
  EXPECT_EQ(Player_AttachMatchBoxLine(&records[3]), Player_GetMatchBoxLine(&records[3]));
  EXPECT_EQ(Player_GetBoxCounter(Player_GetMatchBoxLine(&records[3]), 0, 2), 1) << "attaching again keeps the line";
  Player_ResetMatchBoxLines();
  EXPECT_EQ(Player_GetMatchBoxLine(&records[3]), nullptr);
  // The record refused while the pool was full gets a line after the reset, and that line starts
  // from zero.
  EXPECT_EQ(Player_GetBoxCounter(Player_AttachMatchBoxLine(&records[MATCH_BOX_POOL]), 0, 2), 0);
}

}  // namespace match_box_line_test
