#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/career/career_caps.h"
#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "shell/main/career/career_money_services.h"

namespace career_money_services_test {

TEST(CareerMoneyServices, MomentStateTravelsInTheBlockAndCapsAdvanceTheStage) {
  Main_InstallCareerMoneyServices();
  CAREER_MOMENT_STATE* moments = GameMode_GetCareerMomentState();
  std::memset(moments, 0, sizeof *moments);
  moments->recent_count = 2;
  moments->recent[1] = {19, 1};
  std::vector<uint8_t> block(static_cast<size_t>(GameMode_GetCareerSaveSize()));
  GameMode_WriteCareerSave(block.data());
  CAREER_MOMENT_STATE saved;
  std::memcpy(&saved, block.data() + CAREER_SECTION_OFFSETS[CAREER_SECTION_MOMENTS], sizeof saved);
  EXPECT_EQ(saved.recent_count, 2);
  EXPECT_EQ(saved.recent[1].kind, 19);

  std::memset(moments, 0, sizeof *moments);
  ASSERT_EQ(GameMode_ReadCareerSave(block.data()), 1);
  EXPECT_EQ(moments->recent_count, 2);
  EXPECT_EQ(moments->recent[1].result, 1);

  // Copying the caps hands on to the career scenes' stage advance.
  GameMode_SetLeagueMode(3);
  GameMode_SetCareerStage(1);
  GameMode_CopyRatingCaps(nullptr);
  EXPECT_EQ(GameMode_GetCareerStage(), 2);

  GameMode_SetLeagueMode(0);
  GameMode_SetCareerStage(0);
  GameMode_SetCareerCapsServices(nullptr);
  GameMode_SetCareerSaveSection(CAREER_SECTION_MOMENTS, nullptr);
  std::memset(moments, 0, sizeof *moments);
}

}  // namespace career_money_services_test
