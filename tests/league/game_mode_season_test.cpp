#include <gtest/gtest.h>

#include "league/game_mode/game_mode_season.h"

namespace game_mode_season_test {

TEST(GameModeSeason, BracketKeepsTheSeedsItIsGiven) {
  TEAMDATA* list0[GAMEMODE_PLAYOFF_SEEDS] = {};
  TEAMDATA* list1[GAMEMODE_PLAYOFF_SEEDS] = {};
  int marks[16] = {};
  for (int32_t n = 0; n < GAMEMODE_PLAYOFF_SEEDS; ++n) {
    list0[n] = reinterpret_cast<TEAMDATA*>(&marks[n]);
    list1[n] = reinterpret_cast<TEAMDATA*>(&marks[8 + n]);
  }
  GameMode_SetupPlayoffBracket(nullptr, 0, list1, list0);
  EXPECT_EQ(GameMode_GetPlayoffSeed(0, 3), list0[3]);
  EXPECT_EQ(GameMode_GetPlayoffSeed(1, 7), list1[7]);
  EXPECT_EQ(GameMode_GetPlayoffSeed(1, 8), nullptr);
  EXPECT_EQ(GameMode_GetPlayoffSeed(2, 0), nullptr);
  GameMode_SetupPlayoffBracket(nullptr, 0, nullptr, list0);
  EXPECT_EQ(GameMode_GetPlayoffSeed(1, 0), nullptr);
  EXPECT_EQ(GameMode_GetPlayoffSeed(0, 0), list0[0]);
  GameMode_ResetPlayoffBracket();
  EXPECT_EQ(GameMode_GetPlayoffSeed(0, 0), nullptr);
  EXPECT_EQ(GameMode_IsLiveFeedIdle(), 1);
  EXPECT_EQ(GameMode_GetLivingSeasonSchedule(), nullptr);
}

}  // namespace game_mode_season_test
