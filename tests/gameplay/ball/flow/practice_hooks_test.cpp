// The practice play type's option hooks in a started match, run by the
// frame's practice hook: the free shoot-around's set-up and its timed
// hold, the court cleared of inactive players, and their balls dropped.
#include "gameplay/ball/flow/practice_hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace practice_hooks_test {

class PRACTICE_HOOKS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    RULES_PRACTICE_SERVICES s{};
    s.Ball_PracticeFreeShoot = &Ball_PracticeFreeShoot;
    s.Ball_PracticeClearCourt = &Ball_PracticeClearCourt;
    s.Ball_PracticeDropBalls = &Ball_PracticeDropBalls;
    Rules_SetPracticeServices(&s);
  }
  void TearDown() override {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      a->flags &= ~ACTOR_FLAG_SKIP;
      if (a->controller) a->controller->user_slot = -1;
    }
    Rules_SetPracticeServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    GAME_START_TEST::TearDown();
  }
  void Practice(int32_t option) {
    GameMode_SetPlayType(3);
    GameMode_SetPlayTypeOption(option);
  }
  static void Frame() { Player_StepGameFrame(1.0f / 60.0f); }
  // One place of the side left vacant: the frame parks a player (the
  // side's last), out of play.
  static GAME_ACTOR* Inactivate(TEAM_GAME_RECORD* team) {
    if (team == Home()) GameMode_SetHomeVacantPlaces(1);
    else GameMode_SetAwayVacantPlaces(1);
    Frame();
    GAME_ACTOR* out = nullptr;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->team == team && (a->flags & ACTOR_FLAG_SKIP)) out = a;
    return out;
  }
};

TEST_F(PRACTICE_HOOKS, TheShootAroundGivesTheUserTheBallAndTimesItsHold) {
  Practice(0);
  StartLiveGame(2);
  EXPECT_EQ(Ball_GetPracticeState()->hold, 1) << "the game start set the balls up";
  // A user of the defence without a ball gets it, and his side attacks.
  GAME_ACTOR* user = Slot(Away(), 2);
  user->controller->user_slot = 0;
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Ball_SetUpPracticeBalls();
  EXPECT_EQ(Ball_GetCurrentBall()->holder, user);
  EXPECT_EQ(Ball_GetCurrentBall()->index, 0) << "the first free ball";
  EXPECT_EQ(Rules_GetState()->offence, Away());
  // The other balls lie racked on the side line, 152.4 cm apart.
  const float d = static_cast<float>(Actor_GetAttackDirection(Away()));
  int32_t racked = 0;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (b->holder) continue;
    ++racked;
    EXPECT_FLOAT_EQ(b->position[0], BALL_PRACTICE_RACK_X);
    EXPECT_FLOAT_EQ(b->position[2], d * (BALL_PRACTICE_RACK_Z + BALL_PRACTICE_RACK_STEP * static_cast<float>(b->index - 1)));
  }
  EXPECT_EQ(racked, Ball_GetBallCount() - 1);

  // Held under flag 0x40: freed of it 3 s after it was first seen, not
  // while 0x20 keeps it. The user's input rewrites his flags each frame,
  // so the frame's practice hook runs alone here.
  for (const uint32_t keep : {0u, BALL_PRACTICE_KEEP_FLAG}) {
    SCOPED_TRACE(keep);
    user->controller->assist_flags |= BALL_PRACTICE_HOLD_FLAG | keep;
    const float start = GameTimer_GetRootSeconds();
    Rules_RunPracticeHook(0);
    GameTimer_SetRootSeconds(start + 2.9f);
    Rules_RunPracticeHook(0);
    EXPECT_NE(user->controller->assist_flags & BALL_PRACTICE_HOLD_FLAG, 0u);
    GameTimer_SetRootSeconds(start + 3.1f);
    Rules_RunPracticeHook(0);
    EXPECT_EQ((user->controller->assist_flags & BALL_PRACTICE_HOLD_FLAG) == 0, keep == 0);
    user->controller->assist_flags &= ~(BALL_PRACTICE_HOLD_FLAG | keep);
    Rules_RunPracticeHook(0);
    EXPECT_EQ(Ball_GetPracticeState()->timers[0], BALL_PRACTICE_TIMER_IDLE);
  }
  EXPECT_NE(user->ai_record->ai_flags & BALL_PRACTICE_AI_FLAG, 0u);
  // A holder out of play lets the ball go (state 8); his side has one
  // player less in play.
  GAME_ACTOR* out = Inactivate(Away());
  ASSERT_NE(out, nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), out);
  Frame();
  EXPECT_EQ(Ball_GetCurrentBall()->holder, nullptr);
  EXPECT_EQ(Ball_GetCurrentBall()->state, 8);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 1);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 0);
}

TEST_F(PRACTICE_HOOKS, InactivePlayersLeaveTheCourtAndDropTheirBalls) {
  StartLiveGame(3);
  GAME_ACTOR* out = Inactivate(Home());
  ASSERT_NE(out, nullptr);
  Place(out, 200.0f, 300.0f);  // parked, yet on the court
  Ball_SetHolder(Ball_GetCurrentBall(), out);
  Practice(3);
  Frame();
  EXPECT_EQ(Ball_GetCurrentBall()->holder, nullptr);
  EXPECT_EQ(Ball_GetCurrentBall()->state, 7);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 1);
  EXPECT_FLOAT_EQ(out->physics->position[0], 200.0f) << "option 3 moves nobody";

  Practice(1);
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  Frame();
  EXPECT_FLOAT_EQ(out->physics->position[0], BALL_PRACTICE_AWAY);
  EXPECT_FLOAT_EQ(out->physics->position[2], d * BALL_PRACTICE_AWAY);
  EXPECT_LT(std::fabs(Slot(Home(), 1)->physics->position[0]), 1000.0f) << "an active player stays";
}


std::vector<std::pair<const GAME_ACTOR*, int32_t>>& Gated() {
  static std::vector<std::pair<const GAME_ACTOR*, int32_t>> heard;
  return heard;
}

// The gate runs the actor's hook 5 in practice options 1, 2 and 4 whatever
// he holds; otherwise only with a counting ball (flag 0x200) or a ball held
// in a state of category 10 or 11.
TEST_F(PRACTICE_HOOKS, TheActorGateRunsHookFiveInItsOptionsOrWithACountingBall) {
  StartLiveGame(2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball->holder;
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* other = Slot(holder->team == Home() ? Away() : Home(), 2);
  Player_SetEventHookTrace([](const GAME_ACTOR* a, int32_t event, int32_t) { Gated().push_back({a, event}); });
  const uint32_t saved = ball->flags;
  const struct {
    int32_t type, option;
    uint32_t counting;
    int32_t holder_heard, other_heard;
  } cases[] = {
      {3, 1, 0, 1, 1}, {3, 2, 0, 1, 1}, {3, 4, 0, 1, 1}, {3, 0, 0, 0, 0},
      {3, 3, 0x200u, 1, 0}, {0, 0, 0x200u, 1, 0}, {0, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    ball->flags = (saved & ~0x200u) | c.counting;
    for (GAME_ACTOR* a : {holder, other}) {
      Gated().clear();
      Ball_PracticeActorGate(a, 7);
      const int32_t want = a == holder ? c.holder_heard : c.other_heard;
      ASSERT_EQ(static_cast<int32_t>(Gated().size()), want) << c.type << " " << c.option << " " << (a == holder);
      if (want) EXPECT_EQ(Gated()[0].second, 5);
    }
  }
  ball->flags = saved;
  Player_SetEventHookTrace(nullptr);
}

}  // namespace practice_hooks_test
