#include <gtest/gtest.h>

#include "league/game_mode/game_mode_season.h"

namespace game_mode_season_test {

TEST(GameModeSeason, NoLivingSeasonRuns) {
  EXPECT_EQ(GameMode_IsLivingSeasonGame(), 0);
  EXPECT_EQ(GameMode_IsLiveFeedIdle(), 1);
  EXPECT_EQ(GameMode_GetLivingSeasonSchedule(), nullptr);
}

}  // namespace game_mode_season_test
