#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "league/game_mode/settings/franchise_options.h"
#include "league/records/player_data.h"
#include "modes/franchise/franchise_post_game.h"

namespace franchise_post_game_test {

constexpr RECORD_FIELD kFatigue = {184, 17, 7, 0};

TEST(FranchisePostGame, FatigueGrowsByTheShareOfTheGame) {
  struct CASE {
    int32_t option, before;
    float share;
    int32_t after;
  };
  const CASE cases[] = {
      {1, 10, 0.5f, 33},      // 22.8 rounds to 23
      {1, 0, 0.75f, 34},      // 34.2
      {1, 90, 1.0f, 100},     // clamped
      {1, 50, -2.0f, 0},      // clamped at 0
      {1, 20, NAN, 20},       // not a number: nothing
      {1, 20, 1e30f, 100},    // a huge share stays in range
      {0, 10, 0.5f, 10},      // option off
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.share);
    GameMode_SetFranchiseOption(7, c.option);
    PLAYERDATA player;
    std::memset(&player, 0, sizeof(player));
    RosterRecord_StoreField(&player, kFatigue, c.before);
    Franchise_AddPlayerFatigue(&player, c.share);
    EXPECT_EQ(RosterRecord_ReadField(&player, kFatigue), c.after);
  }
  GameMode_SetFranchiseOption(7, 1);
  Franchise_AddPlayerFatigue(nullptr, 1.0f);
}

}  // namespace franchise_post_game_test
