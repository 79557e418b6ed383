/*
 * These tests check how the DVD menu ranks its stat leaders and starts its highlight reel. The
 * ranking fills an array with the row numbers of the highest values, and ties go to the lower row.
 * The reel is one shared object, so its test first dirties it and stops it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "frontend/pages/dvd_menu.h"
#include "presentation/replay/highlight_reel.h"

namespace dvd_menu_test {

TEST(StatLeaders, RankingMatchesAStableSortOfTheValues) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(20240611);
  // Few distinct values, so ties are common; some negative.
  std::uniform_int_distribution<int> pick(-3, 4);
  for (int round = 0; round < 2000; ++round) {
    float values[FRONTEND_STAT_LEADER_ROWS];
    // Gives eight possible values from -1.5 to 2.0 in steps of 0.5, which floats hold exactly, so
    // ties are true ties.
    for (float& v : values) v = static_cast<float>(pick(random)) * 0.5f;
    int32_t order[FRONTEND_STAT_LEADER_ROWS];
    std::iota(order, order + FRONTEND_STAT_LEADER_ROWS, 0);
    std::stable_sort(order, order + FRONTEND_STAT_LEADER_ROWS,
                     [&](int32_t a, int32_t b) { return values[a] > values[b]; });
    int32_t places[FRONTEND_STAT_LEADER_PLACES];
    FrontEndPage_RankStatLeaders(values, places);
    for (int32_t j = 0; j < FRONTEND_STAT_LEADER_PLACES; ++j)
      ASSERT_EQ(places[j], order[j]) << "round " << round << " place " << j;
  }
}

TEST(StatLeaders, EqualValuesKeepTableOrder) {
  // Row 4 ties with rows 1 to 3 but comes last, so it gets no place.
  const float values[FRONTEND_STAT_LEADER_ROWS] = {1, 2, 2, 2, 2};
  int32_t places[FRONTEND_STAT_LEADER_PLACES];
  FrontEndPage_RankStatLeaders(values, places);
  EXPECT_EQ(places[0], 1);
  EXPECT_EQ(places[1], 2);
  EXPECT_EQ(places[2], 3);
}

// No game has been played: the DVD menu has no player, and a place outside
// 0..2 is 0 either way.
TEST(StatLeaders, NoPlayerOrAPlaceBeyondTheThirdGivesRowZero) {
  for (int32_t place : {-1, 0, 1, 2, 3, 100}) EXPECT_EQ(FrontEndPage_GetStatLeader(place), 0) << place;
}

TEST(DvdMenuReel, AReelWithoutClipsInstallsNoCallback) {
  HIGHLIGHT_REEL_DVD_MENU* reel = Replay_GetDvdMenuReel();
  reel->clip_count = 5;  // left from an earlier menu
  // Cleared first, so a callback found afterwards could come only from the start call.
  reel->callback = nullptr;
  FrontEndPage_StartDvdMenuReel(nullptr);
  EXPECT_EQ(reel->clip_count, 0) << "the reel gathered its clips afresh";
  EXPECT_EQ(reel->callback, nullptr);
  reel->Stop();
}

}  // namespace dvd_menu_test
