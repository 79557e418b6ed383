#include <gtest/gtest.h>

#include "gameplay/courteval/game_state/point_marks.h"
#include "league/records/player_data.h"

namespace point_marks_test {

TEST(PointMarks, FourPlayersATableAndAMarkReplacedInPlace) {
  static PLAYERDATA players[6];
  CourtEval_ClearPointsMarks();
  for (int32_t i = 0; i < 5; ++i) CourtEval_MarkPoints(0, &players[i], 10.0f + i);  // the fifth finds no room
  CourtEval_MarkPoints(0, &players[1], 20.0f);
  CourtEval_MarkPoints(1, &players[5], 7.0f);
  CourtEval_MarkPoints(2, &players[5], 9.0f);  // no third table
  CourtEval_MarkPoints(0, nullptr, 9.0f);
  struct Case {
    int32_t table, player;
    float mark;
  } cases[] = {{0, 0, 10.0f}, {0, 1, 20.0f}, {0, 3, 13.0f}, {0, 4, 0.0f}, {1, 5, 7.0f}, {1, 0, 0.0f}, {2, 5, 0.0f}};
  for (const Case& c : cases) EXPECT_EQ(CourtEval_GetPointsMark(c.table, &players[c.player]), c.mark) << c.table << c.player;
  CourtEval_ClearPointsMarks();
  EXPECT_EQ(CourtEval_GetPointsMark(0, &players[0]), 0.0f);
  CourtEval_MarkPoints(0, &players[4], 3.0f);
  EXPECT_EQ(CourtEval_GetPointsMark(0, &players[4]), 3.0f) << "a cleared table has room again";
  CourtEval_ClearPointsMarks();
}

}  // namespace point_marks_test
