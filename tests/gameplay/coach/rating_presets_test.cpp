#include <gtest/gtest.h>

#include "gameplay/coach/rating_presets.h"

namespace rating_presets_test {

TEST(RatingPresets, RowsEndWithMinusOneAndAccessorsReadThem) {
  struct CASE {
    int32_t row, a, has_b, b, has_c, c;
  } cases[] = {{0, 21, 0, 0, 0, 0}, {1, 21, 1, 12, 0, 0}, {5, 2, 1, 3, 1, 30}, {20, 34, 1, 17, 1, 18},
               {21, -1, 0, 0, 0, 0}, {-4, -1, 0, 0, 0, 0}};
  for (const CASE& c : cases) {
    EXPECT_EQ(GameType_GetRatingPresetA(c.row), c.a) << c.row;
    EXPECT_EQ(GameType_GetRatingPresetHasB(c.row), c.has_b) << c.row;
    EXPECT_EQ(GameType_GetRatingPresetB(c.row), c.b) << c.row;
    EXPECT_EQ(GameType_GetRatingPresetHasC(c.row), c.has_c) << c.row;
    EXPECT_EQ(GameType_GetRatingPresetC(c.row), c.c) << c.row;
  }
}

TEST(SelectionRow, TheUsersSlotCountsFirstListEntriesBeforeFlagFour) {
  const SELECTION_ENTRY with_user[] = {{0, 0, 1}, {1, 1, 0}, {2, 2, 1}, {3, 3, 1 | 4}, {-1, 0, 0}};
  EXPECT_EQ(GameType_GetUserSlotInRow(with_user), 2);
  const SELECTION_ENTRY without[] = {{0, 0, 1}, {1, 1, 1}, {-1, 0, 0}};
  EXPECT_EQ(GameType_GetUserSlotInRow(without), 0);
  // A row without its end is read for 20 entries at most.
  SELECTION_ENTRY endless[30] = {};
  for (SELECTION_ENTRY& e : endless) e = {0, 0, 1};
  endless[25].flags = 4;
  EXPECT_EQ(GameType_GetUserSlotInRow(endless), 0);
  endless[19].flags = 4;
  EXPECT_EQ(GameType_GetUserSlotInRow(endless), 19);
  EXPECT_EQ(GameType_GetUserSlotInRow(nullptr), 0);
  EXPECT_EQ(GameType_GetSelectionTime(0), 0);
  EXPECT_EQ(GameType_GetSelectionTime(2), 400);
  EXPECT_EQ(GameType_GetSelectionTime(3), 400);
  EXPECT_EQ(GameType_GetSelectionTime(1), 200);
}

}  // namespace rating_presets_test
