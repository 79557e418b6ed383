// The save manager's league rows hand every kind to the league save image,
// and the reader refuses a payload shorter than the kind's image.
#include <gtest/gtest.h>

#include <vector>

#include "league/game_mode/state/league_save.h"
#include "shell/save/league_rows.h"
#include "shell/save/save_load.h"
#include "shell/save/save_services.h"

namespace league_rows_test {

TEST(LeagueRows, KindsGoToTheLeagueSaveImage) {
  SAVE_SERVICES s{};
  Main_FillLeagueSaveRows(&s);
  ASSERT_NE(s.league_save_size, nullptr);
  EXPECT_EQ(s.league_save_size(8), 0u);
  EXPECT_EQ(s.league_save_size(4), GameMode_GetSaveSize(4));

  SAVE_LOAD_SERVICES loads{};
  Main_FillLeagueLoadRows(&loads);
  ASSERT_NE(loads.read_league_save, nullptr);
  std::vector<uint8_t> image(GameMode_GetSaveSize(4));
  ASSERT_GT(image.size(), 1u);
  EXPECT_EQ(loads.read_league_save(4, image.data(), static_cast<uint32_t>(image.size() - 1)), 0) << "short";
  EXPECT_EQ(loads.read_league_save(9, image.data(), static_cast<uint32_t>(image.size())), 0) << "no such kind";
  EXPECT_EQ(loads.read_league_save(8, image.data(), 0), 1) << "kind 8 is empty";
}

}  // namespace league_rows_test
