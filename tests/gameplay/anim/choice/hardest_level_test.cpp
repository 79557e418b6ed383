#include <gtest/gtest.h>

#include "gameplay/anim/choice/hardest_level.h"
#include "league/game_mode/settings/game_settings.h"

namespace hardest_level_test {

TEST(HardestLevel, SetByAQueryOfLevel4AndClearedByAnyOtherLevel) {
  static const GAMEMODE_SETTINGS_SERVICES services = {nullptr, Anim_ClearHardestLevelFlag, nullptr, nullptr};
  GameMode_SetSettingsServices(&services);
  const int32_t level = GameMode_GetDifficulty();
  GameMode_SetDifficulty(4);
  EXPECT_EQ(Anim_IsHardestLevel(), 0) << "only a query sets it";
  EXPECT_EQ(Anim_QueryDifficultyLevel(), 4);
  EXPECT_EQ(Anim_IsHardestLevel(), 1);
  GameMode_SetDifficulty(4);
  EXPECT_EQ(Anim_IsHardestLevel(), 1);
  GameMode_SetDifficulty(3);
  EXPECT_EQ(Anim_IsHardestLevel(), 0);
  EXPECT_EQ(Anim_QueryDifficultyLevel(), 3);
  EXPECT_EQ(Anim_IsHardestLevel(), 0);
  GameMode_SetDifficulty(level);
  GameMode_SetSettingsServices(nullptr);
}

}  // namespace hardest_level_test
