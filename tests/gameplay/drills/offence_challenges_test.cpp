// The passing and one-on-one offence challenges in a started match through
// the drill-option block: pass grades by the defender's distance, the
// trainee's receiver, ATTACK_BASKET's pull-up and dunk, POST_OFFENSE's
// three seconds once the post move begins.
#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/drills/offence_challenges.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace offence_challenges_test {
namespace {

int32_t shot_type = -1;
int32_t can_receive = 1;
int32_t post_move = 0;

class OFFENCE_CHALLENGES : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    shot_type = -1;
    can_receive = 1;
    post_move = 0;
    CHALLENGE_HOOK_SERVICES h{};
    h.Replay_GetShotInitiatedType = [](const GAME_ACTOR*) { return shot_type; };
    GameType_SetChallengeHookServices(&h);
    OFFENCE_CHALLENGE_SERVICES o{};
    o.MultiAnim_CanReceivePass = [](const GAME_ACTOR*, const GAME_ACTOR*) { return can_receive; };
    o.Anim_HasBegunPostMove = [](const GAME_ACTOR*) { return post_move; };
    GameType_SetOffenceChallengeServices(&o);
  }
  void TearDown() override {
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
    GameType_SetChallengeHookServices(nullptr);
    GameType_SetOffenceChallengeServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  ChallengeRecord* Play(int32_t kind) {
    StartLiveGame(19);
    GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
    EXPECT_EQ(GameType_StartChallenge(kind, 1), 1);
    EXPECT_EQ(GameType_StartChallengeDrill(kind), 1);
    GameType_SetDrillStage(6);
    trainee_ = GameType_GetChallengeRoleActor(kind, 0);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    CourtEval_ResetDrillMatchups();
    GameType_GetChallengeHookState()->clock_running = 1;
    return GameType_GetDrillRecord();
  }
  static void Clear() {
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) Place(a, 5000.0f + 100.0f * i, 0.0f);
  }
  GAME_ACTOR* trainee_ = nullptr;
};

TEST_F(OFFENCE_CHALLENGES, APassIsGradedByTheNearestDefendersDistance) {
  struct CASE {
    float distance;
    int32_t points;
  };
  const CASE cases[] = {{150.0f, 25}, {200.0f, 100}, {80.0f, 10}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.distance);
    ChallengeRecord* r = Play(CHALLENGE_KIND_PASSING);
    GAME_ACTOR* partner = GameType_GetChallengeRoleActor(CHALLENGE_KIND_PASSING, 9);
    GAME_ACTOR* defender = GameType_GetChallengeRoleActor(CHALLENGE_KIND_PASSING, 7);
    ASSERT_NE(partner, nullptr);
    ASSERT_NE(defender, nullptr);
    Clear();
    Place(partner, 0.0f, 500.0f);
    Place(defender, 0.0f, 500.0f + c.distance);
    GameType_OnPassingBallGiven(Ball_GetCurrentBall(), partner);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], c.points);
    EXPECT_EQ(GameType_GetChallengeHookState()->attempt_over, 1);
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
}

TEST_F(OFFENCE_CHALLENGES, EveryTraineePassGoesToThePartnerOrNone) {
  Play(CHALLENGE_KIND_PASSING);
  GAME_ACTOR* partner = GameType_GetChallengeRoleActor(CHALLENGE_KIND_PASSING, 9);
  GAME_ACTOR* other = Slot(Home(), 3) == partner ? Slot(Home(), 4) : Slot(Home(), 3);
  const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks();
  ASSERT_NE(hooks, nullptr);
  ASSERT_NE(hooks->animation_pair, nullptr);
  EXPECT_EQ(hooks->animation_pair(trainee_, other), partner);
  EXPECT_EQ(hooks->animation_pair(other, trainee_), trainee_);  // another passer keeps his receiver
  can_receive = 0;
  EXPECT_EQ(hooks->animation_pair(trainee_, other), nullptr);
}

TEST_F(OFFENCE_CHALLENGES, AFarPullUpScoresNothingAndADunkPaysAtReleaseAndBasket) {
  struct CASE {
    int32_t type;
    float distance;
    int32_t at_release, at_basket;
  };
  // Type 1 a pull-up jump shot from 4 m; type 3 a dunk.
  const CASE cases[] = {{1, 400.0f, 0, 0}, {3, 100.0f, 100, 200}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.type);
    ChallengeRecord* r = Play(CHALLENGE_KIND_ATTACK_BASKET);
    const float d = static_cast<float>(Rules_GetOffenceDirection());
    Place(trainee_, 0.0f, d * (DRILL_BASKET_Z - c.distance));
    shot_type = c.type;
    GAME_BALL* ball = Ball_GetCurrentBall();
    GameType_OnAttackBasketShotReleased(trainee_, ball, 0.5f, 0.5f);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], c.at_release);
    EXPECT_EQ((*r)[8], 0);  // the requested finish is cleared at the shot
    ball->shooter = trainee_;
    ball->flags = BALL_FLAG_RIM;
    Rules_OnBallThroughHoop(ball, 0);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], c.at_basket);
    EXPECT_GE((*r)[8], 2);  // a new finish is requested
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
}

TEST_F(OFFENCE_CHALLENGES, OnceThePostMoveBeginsAtMostThreeSecondsRemain) {
  Play(CHALLENGE_KIND_POST_OFFENSE);
  ChallengeHookState& h = *GameType_GetChallengeHookState();
  ASSERT_EQ(h.clock_started, 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  EXPECT_EQ(ball->holder, GameType_GetChallengeRoleActor(CHALLENGE_KIND_POST_OFFENSE, 1));
  Ball_AttachToActor(ball, trainee_);
  h.clock.value = 6.0f;
  GameType_UpdatePostOffenseFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(h.clock.value, 6.0f);
  post_move = 1;
  GameType_UpdatePostOffenseFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(h.clock.value, 3.0f);
  h.clock.value = 2.0f;
  GameType_UpdatePostOffenseFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(h.clock.value, 2.0f);
  // While another player holds the ball the clock stands still.
  Ball_AttachToActor(ball, GameType_GetChallengeRoleActor(CHALLENGE_KIND_POST_OFFENSE, 1));
  GameType_UpdatePostOffenseFrame(1.0f / 60.0f);
  EXPECT_TRUE(h.clock.timerFlags & GAMETIMER_HELD);
}

}  // namespace
}  // namespace offence_challenges_test
