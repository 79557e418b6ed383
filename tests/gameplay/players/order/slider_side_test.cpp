#include <gtest/gtest.h>

#include "gameplay/players/order/slider_side.h"
#include "tests/support/match_fixture.h"

namespace slider_side_test {

class SliderSide : public match_fixture::MATCH_TEST {};

// The user bit of each side's possession record decides; two computer
// teams (and two user teams) keep home 0 and away 1.
TEST_F(SliderSide, TheOnlyUserTeamPlaysSideZero) {
  Start();
  struct CASE {
    uint32_t home_flags, away_flags;
    int32_t home, away;
  };
  const CASE cases[] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 1}, {2, 4, 0, 1}};
  for (const CASE& c : cases) {
    Home()->control->flags = c.home_flags;
    Away()->control->flags = c.away_flags;
    EXPECT_EQ(Player_GetSliderSide(Home()), c.home) << c.home_flags << " " << c.away_flags;
    EXPECT_EQ(Player_GetSliderSide(Away()), c.away) << c.home_flags << " " << c.away_flags;
  }
  EXPECT_EQ(Player_GetTeamGameRecord(2), nullptr);
  EXPECT_EQ(Player_GetSliderSide(nullptr), 0);
}

}  // namespace slider_side_test
