#include <gtest/gtest.h>

#include "gameplay/coach/rating_presets.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/ratings/rating_scheme.h"

#include <vector>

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

// The special teams' pick for a position: nearest primary position, then
// the higher overall; exclusions skipped; the first candidate when nobody
// remains.
TEST(SelectionRow, ThePickForAPositionAndARowAverage) {
  struct ROW {
    int32_t position;
    uint8_t rating;
  } rows[] = {{0, 120}, {2, 150}, {3, 90}, {3, 180}, {4, 210}};
  std::vector<PLAYERDATA> players(5);
  std::vector<PLAYERDATA*> list;
  for (size_t i = 0; i < players.size(); ++i) {
    for (uint8_t& r : players[i].ratings) r = rows[i].rating;
    RosterRecord_StoreField(&players[i], PLAYERDATA_POSITION, rows[i].position);
    list.push_back(&players[i]);
  }
  ASSERT_GT(RosterRecord_GetOverallRating(&players[3]), RosterRecord_GetOverallRating(&players[2]));
  const int32_t n = static_cast<int32_t>(list.size());
  struct CASE {
    int32_t position;
    std::vector<int32_t> excluded_a, excluded_b;
    int32_t pick;
  } cases[] = {
      {3, {}, {}, 3},        // two at distance 0: the higher overall
      {3, {3}, {}, 2},       {3, {3, 2}, {}, 4},  // then distance 1: position 4 over 2
      {1, {}, {}, 1},        // distance 1 from 0 and 2: the higher overall (position 2's)
      {0, {0}, {1, 2, 3, 4}, 0},  // nobody remains: the first candidate
  };
  for (const CASE& c : cases) {
    std::vector<PLAYERDATA*> a, b;
    for (int32_t i : c.excluded_a) a.push_back(list[static_cast<size_t>(i)]);
    for (int32_t i : c.excluded_b) b.push_back(list[static_cast<size_t>(i)]);
    EXPECT_EQ(GameType_PickForPosition(list.data(), n, a.data(), static_cast<int32_t>(a.size()), c.position, b.data(),
                                       static_cast<int32_t>(b.size())),
              list[static_cast<size_t>(c.pick)])
        << c.position;
  }
  EXPECT_EQ(GameType_PickForPosition(nullptr, 0, nullptr, 0, 0, nullptr, 0), nullptr);

  const int32_t row[] = {0, 1, 2, -1};
  PLAYERDATA p{};
  RosterRecord_SetFieldByIndex(&p, 0, 60);
  RosterRecord_SetFieldByIndex(&p, 1, 75);
  RosterRecord_SetFieldByIndex(&p, 2, 90);
  const float expected = static_cast<float>(RosterRecord_GetFieldByIndex(&p, 0) + RosterRecord_GetFieldByIndex(&p, 1) +
                                            RosterRecord_GetFieldByIndex(&p, 2)) /
                         3.0f;
  EXPECT_FLOAT_EQ(GameType_GetRowAverageRating(&p, row), expected);
  const int32_t empty[] = {-1};
  EXPECT_EQ(GameType_GetRowAverageRating(&p, empty), 0.0f);
}


}  // namespace rating_presets_test
