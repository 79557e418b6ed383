// The legends front end's two ladders: each mode's own record, the other
// modes' answers, the rung's advance past the user's own team row and the
// rows against opponent indices; the ladder battle's record refused
// without a game's players.
#include <gtest/gtest.h>

#include "frontend/pages/ladder_records.h"
#include "gameplay/gametype/street/ladder_battle.h"

namespace ladder_records_test {

// Both ladder records and the mode are shared by the whole process, so they are reset before and
// after each test.
struct LadderRecords : ::testing::Test {
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    FrontEndPage_ResetLadderA();
    FrontEndPage_ResetLadderB();
    FrontEndPage_SetDlcMode(0);
  }
};

// Mode 0 works on ladder A and mode 1 on ladder B; the getters and setters pick the record by the
// current mode. After a reset, -1 stands for no rung and no team row.
TEST_F(LadderRecords, EachLadderModeKeepsItsOwnRecordAndTheOtherModesAnswerNone) {
  EXPECT_EQ(FrontEndPage_GetLadderRung(), -1);
  EXPECT_EQ(FrontEndPage_HasLadderA(), 0);
  FrontEndPage_SetLadderTeamRow(3);
  FrontEndPage_SetLadderRung(-5);
  EXPECT_EQ(FrontEndPage_GetLadderRung(), 0) << "a negative rung is stored as 0";
  EXPECT_EQ(FrontEndPage_HasLadderA(), 1);
  FrontEndPage_SetDlcMode(1);
  EXPECT_EQ(FrontEndPage_GetLadderTeamRow(), -1) << "ladder B is its own";
  FrontEndPage_SetLadderFlag(1);
  EXPECT_EQ(FrontEndPage_GetLadder(1).flag, 1);
  EXPECT_EQ(FrontEndPage_GetLadder(0).flag, 0);
  FrontEndPage_SetDlcMode(4);
  FrontEndPage_SetLadderRung(2);
  EXPECT_EQ(FrontEndPage_GetLadderRung(), -1);
  // Outside the ladder modes the answers differ by getter: the rung reads -1 but the flag reads 1.
  EXPECT_EQ(FrontEndPage_GetLadderFlag(), 1);
  EXPECT_EQ(FrontEndPage_GetLadder(0).rung, 0) << "setters do nothing outside the ladder modes";
  FrontEndPage_SetDlcMode(9);
  EXPECT_EQ(FrontEndPage_GetDlcMode(), 4) << "a mode past 8 is refused";
  // Resetting ladder A works whatever the mode is; here it is still 4.
  FrontEndPage_ResetLadderA();
  EXPECT_EQ(FrontEndPage_HasLadderA(), 0);
}

TEST_F(LadderRecords, TheRungSkipsTheUsersOwnTeamAndRowsMapAroundIt) {
  FrontEndPage_SetLadderTeamRow(2);
  FrontEndPage_SetLadderRung(1);
  // The rung carries over from row to row, so their order matters. It starts at 1: one step lands
  // on the user's row 2 and moves on to 3, then 3 + 1 + 1 gives 5, 5 - 9 is negative and leaves 5,
  // and adding nothing keeps 5.
  struct CASE {
    int32_t step, extra, rung_after;
  } cases[] = {
      {1, 0, 3},   // 1 -> 2 is the user's row: 3
      {1, 1, 5},   // step and extra
      {-9, 0, 5},  // a negative result keeps the rung
      {0, 0, 5},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(FrontEndPage_AdvanceLadder(c.step, c.extra), 2) << "the team row comes back";
    EXPECT_EQ(FrontEndPage_GetLadderRung(), c.rung_after) << c.step << " " << c.extra;
  }
  // Numbers below the user's row 2 stay as they are, and from 2 on they shift by one: 2 becomes 3,
  // and the way back turns 3 into 2.
  EXPECT_EQ(FrontEndPage_LadderIndexFromRung(1), 1);
  EXPECT_EQ(FrontEndPage_LadderIndexFromRung(2), 3);
  EXPECT_EQ(FrontEndPage_RungFromLadderIndex(3), 2);
  EXPECT_EQ(FrontEndPage_RungFromLadderIndex(1), 1);
  EXPECT_EQ(FrontEndPage_GetLadderOpponentIndex(), 4) << "rung row 5 is opponent 4";
  FrontEndPage_SetLadderTeamRow(-1);
  EXPECT_EQ(FrontEndPage_LadderIndexFromRung(1), -1) << "no team row";
  // Rungs 1 to 12 have a text; the numbers just outside, 0 and 13, give 0.
  EXPECT_EQ(FrontEndPage_GetLadderRungText(1), 0x0814A68Au);
  EXPECT_EQ(FrontEndPage_GetLadderRungText(12), 0x49A5FAA1u);
  EXPECT_EQ(FrontEndPage_GetLadderRungText(0), 0u);
  EXPECT_EQ(FrontEndPage_GetLadderRungText(13), 0u);
}

TEST_F(LadderRecords, TheBattlesRecordNeedsBothTeamsAndASideOfTwoOrThree) {
  GAMETYPE_LADDER_RECORD record{};
  // A count other than 0 is set beforehand so that the clearing can be seen: the record is emptied
  // even when the build is refused.
  record.rung_count = 3;
  EXPECT_EQ(FrontEndPage_BuildLadderGame(&record, nullptr, nullptr, 2), 0);
  EXPECT_EQ(record.rung_count, 0) << "cleared";
  EXPECT_EQ(GameType_CheckLadderRecord(&record), 0) << "and not playable";
  EXPECT_EQ(FrontEndPage_BuildLadderGame(nullptr, nullptr, nullptr, 3), 0);
}

}  // namespace ladder_records_test
