#include <gtest/gtest.h>

#include "league/game_mode/season/league_events.h"
#include "modes/franchise/franchise_events.h"

namespace franchise_events_test {

// Every handler number the league's table reaches is in the franchise
// table, and each answers done without queuing anything.
TEST(FranchiseEvents, HandlerTableCoversEveryFranchiseType) {
  const int32_t numbers[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24,
                             25, 27, 28, 29, 30, 31, 33, 34, 35, 36, 37, 49, 50, 58, 59, 60, 61, 62, 63, 93};
  int32_t filled = 0;
  for (const LEAGUE_EVENT_HANDLER h : FRANCHISE_LEAGUE_EVENT_HANDLERS) filled += h != nullptr;
  EXPECT_EQ(filled, static_cast<int32_t>(sizeof(numbers) / sizeof(numbers[0])));
  GameMode_ClearLeagueEvents();
  for (const int32_t n : numbers) {
    ASSERT_NE(FRANCHISE_LEAGUE_EVENT_HANDLERS[n], nullptr) << n;
    EXPECT_EQ(FRANCHISE_LEAGUE_EVENT_HANDLERS[n](1u << 16, 0, nullptr), 1) << n;
  }
  EXPECT_EQ(FRANCHISE_LEAGUE_EVENT_HANDLERS[1], Franchise_OnLeagueEvent1);
  EXPECT_EQ(FRANCHISE_LEAGUE_EVENT_HANDLERS[62], Franchise_OnLeagueEvent62);
  EXPECT_EQ(FRANCHISE_LEAGUE_EVENT_HANDLERS[93], Franchise_OnLeagueEvent93);
  EXPECT_EQ(GameMode_GetLeagueEventCount(), 0);
}

TEST(FranchiseEvents, AdvanceMarksAndCancelFlagKeepTheirState) {
  Franchise_ClearAdvanceMarks();
  Franchise_SetAdvanceMarks(4);
  Franchise_SetAdvanceMarks(30);
  for (int32_t mark = 0; mark < 3; ++mark) {
    EXPECT_EQ(Franchise_GetAdvanceMark(4, mark), 1);
    EXPECT_EQ(Franchise_GetAdvanceMark(3, mark), 0);
  }
  Franchise_SetCancelFlag(1);
  EXPECT_EQ(Franchise_IsCancelRequested(), 1);
  Franchise_SetCancelFlag(0);
  EXPECT_EQ(Franchise_IsCancelRequested(), 0);
  Franchise_ClearAdvanceMarks();
}

}  // namespace franchise_events_test
