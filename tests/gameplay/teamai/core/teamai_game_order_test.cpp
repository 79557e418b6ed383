#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/teamai/passes/team_ai_pass.h"
#include "gameplay/teamai/core/teamai_game_order.h"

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

}  // namespace teamai_game_order_test
