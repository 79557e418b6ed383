// The rebounding challenges in a started match: GRAB_REBOUND's grades by
// rebounder, stage and the ball's floor bounces, and its foul;
// TWO_MAN_REBOUND_POST's phases, the steal that counts only in the post
// play, the baskets of both attackers and the clock that waits for the
// ball to come back.
#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_rows.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/rebound_challenges.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "tests/gameplay/drills/challenge_match_fixture.h"
#include "tests/support/match_fixture.h"

namespace rebound_challenges_test {
namespace {

class REBOUND_CHALLENGES : public challenge_match_fixture::CHALLENGE_MATCH_TEST {
 protected:
  ChallengeRecord* Play(int32_t kind) {
    StartSingle(kind, 29);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    trainee_ = GameType_GetChallengeRoleActor(kind, 0);
    if (trainee_) trainee_->controller->user_slot = 0;
    return GameType_GetDrillRecord();
  }
  static void InPlay() {
    ChallengeHookState& h = *GameType_GetChallengeHookState();
    h.clock_running = 1;
    h.attempt_over = 0;
  }
  GAME_ACTOR* trainee_ = nullptr;
};

TEST_F(REBOUND_CHALLENGES, GrabReboundGradesByRebounderAndStage) {
  struct CASE {
    int32_t role;  // 0 the trainee, 2 the team-mate, 7 the opponent
    int32_t stage;
    int32_t bounces;  // the ball's floor bounces since the shot: its third touch word
    int32_t delta;
  };
  const CASE cases[] = {{2, 0, 0, -25}, {7, 0, 0, -25}, {7, 1, 0, -10}, {0, 0, 0, 100},
                        {0, 1, 0, 125}, {0, 0, 1, 50},  {0, 1, 2, 100}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.role * 100 + c.stage * 10 + c.bounces);
    ChallengeRecord* r = Play(CHALLENGE_KIND_GRAB_REBOUND);
    GameType_InstallChallengeBehaviors();
    Ball_GetCurrentBall()->floor_bounces = c.bounces;
    CourtEval_ResetDrillMatchups();
    InPlay();
    (*r)[CHALLENGE_WORD_SCORE] = 200;
    (*r)[8] = c.stage == 1 ? GameType_GetChallengeAttemptList(CHALLENGE_KIND_GRAB_REBOUND)[0] : 0;
    ASSERT_EQ(GameType_GetChallengeCurrentStage(r), c.stage);
    GameType_OnGrabRebound(GameType_GetChallengeRoleActor(CHALLENGE_KIND_GRAB_REBOUND, c.role));
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE] - 200, c.delta);
    EXPECT_EQ(GameType_GetChallengeHookState()->attempt_over, 1);
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
  // A foul costs 50 and ends the attempt.
  ChallengeRecord* r = Play(CHALLENGE_KIND_GRAB_REBOUND);
  InPlay();
  (*r)[CHALLENGE_WORD_SCORE] = 200;
  const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks();
  ASSERT_NE(hooks, nullptr);
  hooks->foul(trainee_, nullptr);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 150);
  EXPECT_EQ(GameType_GetChallengeHookState()->attempt_over, 1);
}

TEST_F(REBOUND_CHALLENGES, TwoManPhasesStealsBasketsAndTheWaitingClock) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_TWO_MAN_REBOUND_POST);
  GameType_InstallChallengeBehaviors();
  GameType_StartTwoManAttempt();
  InPlay();
  ChallengeHookState& h = *GameType_GetChallengeHookState();
  ASSERT_EQ(h.clock_started, 1);
  const float full = h.clock.value;
  // A steal before the post play scores nothing.
  GameType_OnTwoManSteal(trainee_, nullptr);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 0);
  GameType_OnTwoManRebound(trainee_);
  EXPECT_EQ(GameType_GetTwoManPhase(), 1);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 50);  // the rebound bonus
  // The trainee asks for his outlet pass while he holds the ball; the ball
  // goes out to a wing and his pass is done: the clock stands still.
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  Behavior_RunStack(trainee_);
  EXPECT_EQ(GameType_HasChallengePassPending(trainee_), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), GameType_GetChallengeRoleActor(CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 3));
  Behavior_RunStack(trainee_);
  EXPECT_EQ(GameType_HasChallengePassPending(trainee_), 0);
  for (int32_t f = 0; f < 30; ++f) {
    GameTimer_StepRoot(1.0f / 60.0f);
    GameType_UpdateTwoManFrame(1.0f / 60.0f);
  }
  EXPECT_FLOAT_EQ(h.clock.value, full);
  // Back in the trainee's hands: the post play and its clock start.
  Ball_AttachToActor(Ball_GetCurrentBall(), trainee_);
  GameType_UpdateTwoManFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_GetTwoManPhase(), 2);
  for (int32_t f = 0; f < 30; ++f) GameTimer_StepRoot(1.0f / 60.0f);
  EXPECT_LT(h.clock.value, full);
  // The trainee's basket as the attacker: 150; the post player's: 0.
  GameType_OnTwoManMadeBasket(Ball_GetCurrentBall(), trainee_);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 200);
  h.attempt_over = 0;
  GameType_OnTwoManMadeBasket(Ball_GetCurrentBall(), GameType_GetChallengeRoleActor(CHALLENGE_KIND_TWO_MAN_REBOUND_POST, 2));
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 200);
  h.attempt_over = 0;
  GameType_OnTwoManSteal(trainee_, nullptr);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 300);
}

}  // namespace
}  // namespace rebound_challenges_test
