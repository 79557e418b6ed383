// A change of sides in a default match: when the match resumes after the
// users swap sides, the team a user now controls is marked as the users'
// team and the team he left loses the mark.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/shell/match/default_match.h"

namespace user_change_match_test {

using default_match::DEFAULT_MATCH;

class USER_CHANGE_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    side = GameMode_GetUserSide(0);
    menu_side = GameMode_GetUserMenuSide(0);
  }
  void TearDown() override {
    GameMode_SetUserSide(0, side);
    GameMode_SetUserMenuSide(0, menu_side);
    GAME_START_TEST::TearDown();
  }
  int32_t side = 0, menu_side = 0;
};

TEST_F(USER_CHANGE_MATCH, AfterASwapOfSidesTheTeamWithTheUserIsMarked) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(7);
  GameMode_SetUserSide(0, 1);
  TeamAI_ResumeMatch();
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  ASSERT_NE(Home()->control, nullptr);
  ASSERT_NE(Away()->control, nullptr);
  EXPECT_EQ(Home()->control->flags & 3u, 1u);
  EXPECT_EQ(Away()->control->flags & 3u, 0u);

  TeamAI_SwapUserSides();
  TeamAI_ResumeMatch();
  EXPECT_EQ(Home()->control->flags & 3u, 0u);
  EXPECT_EQ(Away()->control->flags & 3u, 1u);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
}

}  // namespace user_change_match_test
