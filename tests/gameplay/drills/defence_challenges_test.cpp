// The defence challenges in a started match: STEAL's catch by the lane
// angle and its time-out, CHALLENGE_SHOT's contest and miss through the
// rules, DENY_POSITION's distance grades and denial bonus.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/defence_challenges.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/gameplay/drills/challenge_match_fixture.h"
#include "tests/support/match_fixture.h"

namespace defence_challenges_test {
namespace {

class DEFENCE_CHALLENGES : public challenge_match_fixture::CHALLENGE_MATCH_TEST {
 protected:
  // A SINGLE challenge of the kind in play with its hooks installed (on
  // the block when its option exists there) and its attempt started.
  ChallengeRecord* Play(int32_t kind) {
    StartSingle(kind, 9);
    trainee_ = GameType_GetChallengeRoleActor(kind, 0);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    if (trainee_) trainee_->controller->user_slot = 0;
    Rules_GetState()->offence = Away();
    Rules_GetState()->defence = Home();
    return GameType_GetDrillRecord();
  }
  static ChallengeHookState& H() { return *GameType_GetChallengeHookState(); }
  // Everyone far off but the named players.
  static void Clear() {
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) Place(a, 5000.0f + 100.0f * i, 0.0f);
  }
  GAME_ACTOR* trainee_ = nullptr;
};

TEST_F(DEFENCE_CHALLENGES, AStealCatchScoresOnlyCloseToThePassingLane) {
  struct CASE {
    float distance, degrees;
    int32_t points;
  };
  // 9102 units are 50 degrees.
  const CASE cases[] = {{200.0f, 45.0f, 50}, {200.0f, 55.0f, 0}, {250.0f, 10.0f, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.degrees);
    ChallengeRecord* r = Play(CHALLENGE_KIND_STEAL);
    GameType_StartStealAttempt();
    H().clock_running = 1;
    H().attempt_over = 0;
    GAME_ACTOR* passer = GameType_GetChallengeRoleActor(CHALLENGE_KIND_STEAL, 2);
    GAME_ACTOR* receiver = GameType_GetChallengeRoleActor(CHALLENGE_KIND_STEAL, 9);
    ASSERT_NE(passer, nullptr);
    ASSERT_NE(receiver, nullptr);
    Clear();
    Place(receiver, 0.0f, 0.0f);
    Place(passer, 0.0f, 600.0f);
    const float a = c.degrees * 3.14159265f / 180.0f;
    Place(trainee_, c.distance * std::sin(a), c.distance * std::cos(a));
    GameType_OnStealPass(passer, receiver);
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->last_holder = passer;
    const int32_t before = (*r)[CHALLENGE_WORD_SCORE];
    GameType_OnStealBallGiven(ball, receiver);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE] - before, c.points);
    EXPECT_EQ(H().attempt_over, 1);
    GameType_EndChallengeDrill();
    GameType_ResetChallengeSession();
  }
}

TEST_F(DEFENCE_CHALLENGES, PassersHoldingTheBallForTheWholeClockGiveSeventyFive) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_STEAL);
  GameType_StartStealAttempt();
  ASSERT_EQ(Ball_GetCurrentBall()->holder, GameType_GetChallengeRoleActor(CHALLENGE_KIND_STEAL, 2));
  GameType_UpdateStealFrame(1.0f / 60.0f);  // the clock is released
  ASSERT_EQ(H().clock_running, 1);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 0);
  H().clock.value = -0.01f;
  GameType_UpdateStealFrame(1.0f / 60.0f);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 75);
  EXPECT_EQ(H().attempt_over, 1);
}

TEST_F(DEFENCE_CHALLENGES, AContestAtPointSevenEarnsItsGradeAndAMissAddsTwentyFive) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_CHALLENGE_SHOT);
  ASSERT_NE(CourtEval_GetDrillHooks(), nullptr);
  CourtEval_ResetDrillMatchups();
  GameType_UpdateChallengeFrame(1.0f / 60.0f);
  H().attempt_over = 0;
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* shooter = ball->holder;
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(shooter->team, trainee_->team);
  Place(shooter, 0.0f, 700.0f);
  Place(trainee_, 0.0f, 600.0f);
  GameType_OnChallengeShotReleased(shooter, ball, 0.5f, 0.7f);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 125);
  Ball_ReleaseFromHolder(ball, 3);
  ball->shooter = shooter;
  ball->flags = 0;
  Rules_OnShotEnded(ball, 0);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 150);
}

TEST_F(DEFENCE_CHALLENGES, DenialPaysTwentyASecondAndTheBestGradesEvent) {
  struct CASE {
    float closest;    // the opponent's distance from the target
    float clock;      // the clock's value when he is there
    int32_t points;
  };
  // 150 cm is grade 2 (below 182.88): 200 + 100. Reaching the target after
  // 3.6 s: 3 whole seconds, 60, and the attempt ends at once.
  const CASE cases[] = {{150.0f, 0.0f, 300}, {100.0f, 0.0f, 275}, {300.0f, 0.0f, 350}, {10.0f, 6.4f, 60}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.points);
    ChallengeRecord* r = Play(CHALLENGE_KIND_DENY_POSITION);
    CourtEval_ResetDrillMatchups();
    float target[4];
    ASSERT_EQ(GameType_GetChallengeTargetPoint(r, target), 1);
    GAME_ACTOR* opponent = GameType_GetChallengeRoleActor(CHALLENGE_KIND_DENY_POSITION, 2);
    ASSERT_NE(opponent, nullptr);
    Place(opponent, target[0] + 1000.0f, target[2]);
    GameType_UpdateDenyPositionFrame(1.0f / 60.0f);
    ASSERT_EQ(H().clock_running, 1);
    Place(opponent, target[0] + c.closest, target[2]);
    H().clock.value = c.clock > 0.0f ? c.clock : 5.0f;
    GameType_UpdateDenyPositionFrame(1.0f / 60.0f);
    if (c.clock <= 0.0f) {
      EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 0);
      Place(opponent, target[0] + 1000.0f, target[2]);
      H().clock.value = 0.0f;
      GameType_UpdateDenyPositionFrame(1.0f / 60.0f);
    }
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], c.points);
    EXPECT_EQ(H().attempt_over, 1);
    EXPECT_EQ(H().clock_running, 0);
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
}

}  // namespace
}  // namespace defence_challenges_test
