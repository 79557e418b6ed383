/*
 * Checks that points scored against a pressing team are tallied under that team's side, in a total
 * and a quick count, by the time since its press ended.
 */
#include "gameplay/rules/stats/press_points.h"

#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/team_game_record.h"

namespace press_points_test {

TEST(PressPoints, AGoalCountsForThePressUntilFiveSecondsAfterItEnded) {
  TEAM_GAME_RECORD home{}, away{};
  home.side_index = 0;
  away.side_index = 1;
  home.opponent = &away;
  away.opponent = &home;
  GameTimer_InitRoot();
  Rules_ResetPointsAfterPress();
  struct CASE {
    float end, now;
    int32_t counts, quick;
  };
  // Both limits are exclusive: with an end at 10, a goal at 14.9 counts but one at 15.0 does not,
  // and 11.9 is quick but 12.0 is not. An end time far in the future gives a negative age, so it
  // passes both.
  const CASE cases[] = {
      {10.0f, 14.9f, 1, 0}, {10.0f, 15.0f, 0, 0}, {10.0f, 11.9f, 1, 1},
      {10.0f, 12.0f, 1, 0}, {3.4028235e38f, 50.0f, 1, 1},  // a running press
  };
  for (const CASE& c : cases) {
    Rules_ResetPointsAfterPress();
    CourtEval_SetPressEndTime(1, c.end);
    GameTimer_SetRootSeconds(c.now);
    Rules_CountPointsAfterPress(&home, 2);
    EXPECT_EQ(Rules_GetPointsAfterPress(1, 0), 2 * c.counts) << c.end << " " << c.now;
    EXPECT_EQ(Rules_GetPointsAfterPress(1, 1), 2 * c.quick) << c.end << " " << c.now;
    EXPECT_EQ(Rules_GetPointsAfterPress(0, 0), 0);
  }
  // After a restart no press counts.
  Rules_ResetPointsAfterPress();
  // The last case left side 1's press running, so without this home's 3 points would count.
  Rules_ResetPressEndTimes();
  GameTimer_SetRootSeconds(1.0f);
  Rules_CountPointsAfterPress(&home, 3);
  Rules_CountPointsAfterPress(&away, 3);
  EXPECT_EQ(Rules_GetPointsAfterPress(0, 0) + Rules_GetPointsAfterPress(1, 0), 0);
  Rules_CountPointsAfterPress(nullptr, 3);
  EXPECT_EQ(Rules_GetPointsAfterPress(2, 0), 0);
  CourtEval_ResetTeamControls();
  Rules_ResetPointsAfterPress();
  GameTimer_InitRoot();
}

}  // namespace press_points_test
