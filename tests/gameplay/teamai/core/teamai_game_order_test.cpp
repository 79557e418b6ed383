#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/teamai/passes/team_ai_pass.h"
#include "gameplay/teamai/core/teamai_game_order.h"
#include "tests/support/match_fixture.h"

namespace teamai_game_order_test {

TEST(TeamAIGameOrder, TheStateResetDropsTheLastGamesPendingAndStartedCatchJumps) {
  static const TEAMAI_PASS_RECORD pass = {TEAMAI_PASS_FLAG_JUMP};
  GAME_ACTOR actor{};
  GAME_ACTOR* jumper = &actor;
  *TeamAI_GetPendingCatchJump() = TEAMAI_CATCH_JUMP{jumper, 40, 0.25f, &pass};
  TeamAI_StartCatchJump(jumper, 3.0f, 1);

  TeamAI_ResetState();
  const TEAMAI_CATCH_JUMP* pending = TeamAI_GetPendingCatchJump();
  EXPECT_EQ(pending->jumper, nullptr) << "a jump due at an old frame count would fire in the new game";
  EXPECT_EQ(pending->due_frame, 0);
  EXPECT_EQ(pending->pass, nullptr);
  EXPECT_EQ(TeamAI_GetLastStartedJump()->jumper, nullptr);
}

class TEAMAI_GAME_START : public match_fixture::GAME_START_TEST {};

// The set-up's sides at the game's start: a home user takes the side's
// first player, an away user locked on court slot 3 that slot's player, a
// user on no side watches, and each side with a user is marked as one.
TEST_F(TEAMAI_GAME_START, TheGamesStartGivesEachSidesUserHisPlayerAndAWatcherNone) {
  GameMode_SetUserSide(0, 1);
  GameMode_SetUserSide(1, 0);
  GameMode_SetUserSide(2, 2);
  GameMode_SetUserRole(2, 3);
  StartLiveGame(7);
  EXPECT_EQ(Actor_FindPlayerOfUser(0), Slot(Home(), 1));
  EXPECT_EQ(Actor_FindPlayerOfUser(1), nullptr) << "the watcher has no player";
  EXPECT_EQ(Actor_FindPlayerOfUser(2), Slot(Away(), 3));
  int32_t humans = 0;
  for (GAME_ACTOR* p = Actor_FindFirstHumanPlayer(); p; p = Actor_FindNextHumanPlayer(p)) ++humans;
  EXPECT_EQ(humans, 2);
  EXPECT_EQ(Home()->control->flags & 1u, 1u) << "the home side has a user";
  EXPECT_EQ(Away()->control->flags & 1u, 1u);

  // The next game of a computer-only set-up binds nobody.
  for (int32_t user : {0, 2}) GameMode_SetUserSide(user, 0);
  StartLiveGame(7);
  EXPECT_EQ(Actor_FindFirstHumanPlayer(), nullptr);
  EXPECT_EQ(Home()->control->flags & 1u, 0u);
}

}  // namespace teamai_game_order_test
