#include <gtest/gtest.h>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "tests/support/match_fixture.h"

namespace challenge_match_test {
namespace {

using match_fixture::GAME_START_TEST;

class CHALLENGE_MATCH : public GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
    GAME_START_TEST::TearDown();
  }
  static int32_t Signal() {
    GameType_SignalChallengeStageDone(1);
    return GameType_AdvanceChallengeStage();
  }
  static void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Player_StepGameFrame(1.0f / 60.0f);
  }
};

// The free throws go in and out through the rules' own made-basket and
// shot-end handlers, which hand them to the kind's hooks.
TEST_F(CHALLENGE_MATCH, ASingleFreeThrowChallengeRunsItsTwentyAttemptsStageByStage) {
  // A session left from before is reset by the match start.
  GameType_SetChallengeMode(CHALLENGE_MODE_TURNS);
  GameType_SetDrillRunning(1);
  StartLiveGame(3);
  EXPECT_EQ(GameType_GetChallengeMode(), CHALLENGE_MODE_SINGLE);
  EXPECT_EQ(GameType_IsDrillRunning(), 0);

  GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
  const int32_t kind = GameType_GetChallengeKindOfOption(25);
  ASSERT_EQ(GameType_StartChallenge(kind, 1), 1);
  EXPECT_EQ(GameType_GetDrillKind(), CHALLENGE_KIND_FREE_THROW);
  ASSERT_EQ(GameType_StartChallengeDrill(kind), 1);
  ASSERT_NE(CourtEval_GetDrillHooks(), nullptr);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(kind, 0);
  ASSERT_NE(trainee, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  // A free throw by the trainee: the possession's set-up, then the ball
  // through the hoop or off the rim.
  auto shoot = [&](bool made) {
    CourtEval_ResetDrillMatchups();
    EXPECT_EQ(ball->holder, trainee);
    Ball_ReleaseFromHolder(ball, 3);
    ball->shooter = trainee;
    ball->flags = BALL_FLAG_RIM;  // off the rim: no clean-basket bonus
    if (made) Rules_OnBallThroughHoop(ball, 0);
    else Rules_OnShotEnded(ball, 0);
    ball->state = 1;
  };
  // Stage 0 is free play on the default record; no line is queued.
  shoot(true);
  EXPECT_EQ((*GameType_GetChallengeDefaultRecord())[CHALLENGE_WORD_SCORE], 50);
  EXPECT_EQ(GameType_GetChallengeResultCount(GameType_GetChallengeResultList()), 0);

  // The attempt start signalled stage 0 done: the front end moves on.
  EXPECT_EQ(GameType_GetChallengeStageDone(), 1);
  while (GameType_GetChallengeStage() != 6) {
    ASSERT_EQ(Signal(), 1);
    Frames(2);
  }
  ChallengeRecord* record = GameType_GetDrillRecord();
  ASSERT_EQ(record, GameType_GetChallengeRecordAt(0));
  EXPECT_EQ((*record)[CHALLENGE_WORD_SCORE], 0);
  for (int32_t attempt = 0; attempt < 20; ++attempt) {
    EXPECT_EQ(GameType_GetChallengeAttemptsLeft(record), 20 - attempt);
    EXPECT_EQ(GameType_IsChallengeRecordDone(record), 0);
    Frames(20);
    shoot(attempt != 9);
  }
  // The frame after the last attempt finishes the record with its end
  // bonus (95 %: 200) and records the result.
  Frames(1);
  EXPECT_EQ(GameType_GetChallengeStage(), 7);
  EXPECT_EQ(GameType_IsChallengeRecordDone(record), 1);
  // 19 makes at 50, the streak rows up to 60, a miss at -25, the end bonus.
  const int32_t score = (*record)[CHALLENGE_WORD_SCORE];
  EXPECT_EQ(score, 2025);
  GameType_ScoreChallengeEvent(record, 1, 0);  // done: no more points
  EXPECT_EQ((*record)[CHALLENGE_WORD_SCORE], score);
  ChallengeResultsBlock* results = GameType_GetDrillState();
  EXPECT_EQ(GameType_GetChallengeGrade(CHALLENGE_KIND_FREE_THROW, static_cast<float>(score)), 2);
  EXPECT_EQ(GameType_GetChallengeOutcome(), 2);
  EXPECT_EQ(GameType_GetChallengeWinner(), 0);
  EXPECT_EQ(GameType_GetChallengeLoser(), -1);
  EXPECT_EQ(GameType_DidChallengeBeatMark(results), 1);
  EXPECT_EQ(results->best[CHALLENGE_KIND_FREE_THROW][1], 2025.0f);
  // Stage 7 holds the results 0.75 s; stage 10 shows the end by itself.
  Frames(30);
  EXPECT_EQ(GameType_GetChallengeStage(), 7);
  Frames(30);
  EXPECT_EQ(GameType_GetChallengeStage(), 11);
  EXPECT_EQ(GameType_GetChallengeHookState()->end_shown, 1);

  const int32_t order[] = {12, 13, 8, 15};
  for (int32_t stage : order) {
    ASSERT_EQ(Signal(), 1);
    EXPECT_EQ(GameType_GetChallengeStage(), stage);
    Frames(2);
  }
  EXPECT_EQ(Signal(), 0);
  EXPECT_EQ(GameType_GetChallengeStage(), 15);
}

}  // namespace
}  // namespace challenge_match_test
