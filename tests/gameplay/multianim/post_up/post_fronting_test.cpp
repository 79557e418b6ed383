#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/post_up/post_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/game_type_fixture.h"

namespace post_fronting_test {

namespace {

// A normal game installed for the test; the play settings and the ball's
// state are given back as they were.
class POST_FRONTING : public ::testing::Test {
 protected:
  POST_FRONTING() : play_type_(GameMode_GetPlayType()), variant_(GameMode_GetPlayVariant()) {}
  void SetUp() override {
    game_type_fixture::Install();
    if (Ball_GetCurrentBall() == nullptr) Ball_AllocateBalls(1);
    ball_state_ = Ball_GetCurrentBall()->state;
    Arrange();
  }
  void TearDown() override {
    GameMode_SetPlayType(play_type_);
    GameMode_SetPlayVariant(variant_);
    Ball_GetCurrentBall()->state = ball_state_;
    Rules_ResetState();
    game_type_fixture::Remove();
  }
  // Live play, five a side, a held ball, the normal game.
  static void Arrange() {
    Rules_ResetState();
    GameType_SetRuleWord(4, 5);
    GameType_SetState(GAME_STATE_LIVE);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    Ball_GetCurrentBall()->state = 1;
  }
  int32_t play_type_, variant_, ball_state_ = 0;
};

struct CASE {
  const char* name;
  void (*set)();
  int32_t allowed;
};

}  // namespace

// Fronting the post needs live play (or a pressed inbound), two players a
// side and a ball that is neither shot nor knocked away; the local variant
// and play type 7 never allow it.
TEST_F(POST_FRONTING, IsAllowedOnlyInLivePlayOrAPressedInboundWithTheBallInPlay) {
  const CASE cases[] = {
      {"live play with a held ball", [] {}, 1},
      {"a pass in flight", [] { Ball_GetCurrentBall()->state = 5; }, 1},
      {"a shot in flight", [] { Ball_GetCurrentBall()->state = 3; }, 0},
      {"a ball knocked away", [] { Ball_GetCurrentBall()->state = 4; }, 0},
      {"one player a side", [] { GameType_SetRuleWord(4, 1); }, 0},
      {"two players a side", [] { GameType_SetRuleWord(4, 2); }, 1},
      {"a plain throw-in",
       [] {
         GameType_SetState(GAME_STATE_DEAD_BALL);
         Rules_GetState()->inbound_kind = 2;
       },
       0},
      {"a pressed inbound",
       [] {
         GameType_SetState(GAME_STATE_DEAD_BALL);
         Rules_GetState()->inbound_kind = 3;
       },
       1},
      {"a stoppage", [] { GameType_SetState(18); }, 0},
      {"play type 7", [] { GameMode_SetPlayType(7); }, 0},
      {"the local variant",
       [] {
         GameMode_SetPlayType(4);
         GameMode_SetPlayVariant(2);
       },
       0},
      {"play type 4 in another variant", [] { GameMode_SetPlayType(4); }, 1},
  };
  for (const CASE& c : cases) {
    Arrange();
    c.set();
    EXPECT_EQ(MultiAnim_IsPostFrontingAllowed(), c.allowed) << c.name;
  }
}

}  // namespace post_fronting_test
