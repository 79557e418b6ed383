#include <gtest/gtest.h>

#include "gameplay/players/slider_side.h"
#include "league/game_mode/user_setup.h"

namespace slider_side_test {

TEST(SliderSide, TheOnlyUserTeamPlaysSideZero) {
  struct CASE {
    int32_t user_sides[2];  // sides of users 3 and 7 (0 none, 1 home, 2 away)
    int32_t home, away;
  };
  const CASE cases[] = {
      {{0, 0}, 0, 1}, {{1, 0}, 0, 1}, {{0, 2}, 1, 0}, {{2, 0}, 1, 0}, {{1, 2}, 0, 1}, {{2, 2}, 1, 0},
  };
  USER_SETUP saved[GAMEMODE_USER_SETUPS];
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) saved[u] = *GameMode_GetUserSetup(u);
  for (const CASE& c : cases) {
    GameMode_ResetUserSetups();
    GameMode_GetUserSetup(3)->side = c.user_sides[0];
    GameMode_GetUserSetup(7)->side = c.user_sides[1];
    EXPECT_EQ(Player_GetSliderSide(Player_GetTeamGameRecord(0)), c.home) << c.user_sides[0] << c.user_sides[1];
    EXPECT_EQ(Player_GetSliderSide(Player_GetTeamGameRecord(1)), c.away) << c.user_sides[0] << c.user_sides[1];
  }
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) *GameMode_GetUserSetup(u) = saved[u];
  EXPECT_EQ(Player_GetTeamGameRecord(2), nullptr);
  EXPECT_EQ(Player_GetSliderSide(nullptr), 0);
}

}  // namespace slider_side_test
