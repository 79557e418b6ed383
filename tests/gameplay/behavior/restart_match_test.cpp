#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/restart_record.h"
#include "gameplay/behavior/restart_steps.h"
#include "gameplay/behavior/throw_in_rows.h"
#include "gameplay/gametype/game_state_steps.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/restart_rules.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace restart_match_test {

constexpr float kFrame = 1.0f / 60.0f;

// A match started in the game start's own order with the default clip set,
// stepped frame by frame through the gameplay step.
class RESTART_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Util_GetGameRandomGenerator().Seed(17);
    Player_StartGame(1);
  }
  void TearDown() override {
    Behavior_ResetRestartModules();
    GAME_START_TEST::TearDown();
  }
  static GAME_ACTOR* TossingReferee() {
    for (GAME_ACTOR* f = Actor_GetKindHead(ACTOR_KIND_REFEREE); f; f = Actor_GetNextOfKind(f))
      if (Actor_AsStaff(f)->kind_index == 1) return f;
    return nullptr;
  }
  static float Distance(const GAME_ACTOR* a, const float p[4]) {
    const float dx = a->physics->position[0] - p[0], dz = a->physics->position[2] - p[2];
    return std::sqrt(dx * dx + dz * dz);
  }
};

TEST_F(RESTART_MATCH_TEST, APeriodStartsWithTheTipOffAndAMadeBasketBecomesAStagedInbound) {
  GAME_ACTOR* referee = TossingReferee();
  ASSERT_NE(referee, nullptr);
  // The period starts: the tossing referee holds the ball, the jumpers hold
  // for the jump ball and everyone else stands. The set-up takes a free
  // ball; the game start left it in a referee's hands.
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
  GameType_SetState(7);
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->holder, referee);
  EXPECT_EQ(ball->state, 1);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const bool jumper = Actor_GetCourtSlot(p) == 5;
    ASSERT_NE(Behavior_GetTop(p), nullptr);
    EXPECT_EQ(Behavior_GetTop(p)->row, jumper ? &Behavior_HoldWithStateFlag : &BEHAVIOR_TIP_OFF_STAND);
    if (jumper) EXPECT_NE(p->anim_state->flag_word1 & (1u << 3), 0u) << "the jump-ball hold mark";
  }
  EXPECT_EQ(Behavior_GetRestartRecord()->tip_off_count, 1) << "one set-up for the period";
  EXPECT_EQ(GameType_GetCurrentStateId(), 7);

  // A made basket: the away side inbounds from behind its own baseline.
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Away();
  rules->defence = Home();
  GAME_ACTOR* thrower = Slot(Away(), 1);
  rules->inbounder = thrower;
  const float d = static_cast<float>(Away()->court_side->attack_direction);
  const float spot[4] = {120.0f, 0.0f, -d * 1500.0f, 1.0f};
  Rules_SetInboundSpot(Away(), spot);
  Place(thrower, 200.0f, 0.0f);
  GameType_SetState(8);
  Behavior_ClearStack(thrower);
  Behavior_PushTakeInboundSpot(thrower, spot, d > 0.0f ? 0 : 0x8000);
  const float start = Distance(thrower, spot);
  // While the thrower-in's skip mark holds, no pass may reach him.
  thrower->anim_state->busy_mark = 1;
  thrower->anim_state->busy_since = GameTimer_GetRootSeconds();
  for (int32_t f = 0; f < 120; ++f) {
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(GameType_GetCurrentStateId(), 8) << "frame " << f;
    ASSERT_EQ(Behavior_GetTop(thrower)->row, &BEHAVIOR_TAKE_INBOUND_SPOT) << "frame " << f;
  }
  // The thrower-in walks to the baseline spot; the referee's hand-over
  // waits, frame by frame.
  EXPECT_LT(Distance(thrower, spot), start - 50.0f);
  EXPECT_EQ(ball->holder, referee);
  EXPECT_EQ(Behavior_GetRestartRecord()->inbound_pass_started, 0);
  // Once a pass may reach him the referee hands him the ball.
  thrower->anim_state->busy_mark = 0;
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(ball->holder, thrower);
}

}  // namespace restart_match_test
