// KNOCKOUT in a started match through the drill-option block: the line
// and its shuffle, close baskets, the chaser's knock-out, both shooter
// flags with two left, the places, the drill player out and the end of
// the game.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/knockout_challenge.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "tests/support/match_fixture.h"

namespace knockout_challenge_test {
namespace {

struct PUSH {
  GAME_ACTOR* actor;
  int32_t first, second;
};
std::vector<PUSH> pushes;

class KNOCKOUT : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    pushes.clear();
    KNOCKOUT_SERVICES s{};
    s.Behavior_PushKnockoutShooter = [](GAME_ACTOR* a, GAME_BALL*, int32_t f, int32_t g) {
      pushes.push_back(PUSH{a, f, g});
    };
    GameType_SetKnockoutServices(&s);
    StartLiveGame(21);
    GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
    EXPECT_EQ(GameType_StartChallenge(CHALLENGE_KIND_KNOCKOUT, 1), 1);
    EXPECT_EQ(GameType_StartChallengeDrill(CHALLENGE_KIND_KNOCKOUT), 1);
    GameType_SetDrillStage(6);
    before_ = Util_GetGameRandomGenerator();
    CourtEval_ResetDrillMatchups();
    GameType_GetChallengeHookState()->clock_running = 1;
    trainee_ = GameType_GetChallengeRoleActor(CHALLENGE_KIND_KNOCKOUT, 0);
  }
  void TearDown() override {
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
    GameType_SetKnockoutServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  static GAME_ACTOR* Front() {
    GAME_ACTOR* line[KNOCKOUT_PLAYERS] = {};
    return GameType_GetKnockoutLine(line) > 0 ? line[0] : nullptr;
  }
  static void Shoot(GAME_ACTOR* a, bool long_shot) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->flags = long_shot ? KNOCKOUT_LONG_SHOT : 0u;
    GameType_OnKnockoutShotReleased(a, ball, 0.5f, 0.5f);
  }
  static void Basket(GAME_ACTOR* a, bool long_shot) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->shooter = a;
    ball->flags = BALL_FLAG_RIM | (long_shot ? KNOCKOUT_LONG_SHOT : 0u);
    Rules_OnBallThroughHoop(ball, 0);
  }
  // Both shooters out of the line; the first shooter.
  static GAME_ACTOR* Pair() {
    if (!GameType_GetKnockoutFirstShooter()) Shoot(Front(), true);
    if (!GameType_GetKnockoutChaser()) Shoot(Front(), true);
    return GameType_GetKnockoutFirstShooter();
  }
  // Exchanges until `left` remain: the chaser knocks out the first shooter
  // unless that is the trainee, who then scores first.
  void PlayDownTo(int32_t left) {
    for (int32_t guard = 0; guard < 40 && GameType_GetKnockoutPlayersLeft() > left; ++guard) {
      GAME_ACTOR* first = Pair();
      Basket(first == trainee_ ? first : GameType_GetKnockoutChaser(), true);
    }
  }
  RANDOM_GENERATOR before_{};
  GAME_ACTOR* trainee_ = nullptr;
};

TEST_F(KNOCKOUT, TheLineShufflesWithFiveDrawsAndOnlyLongBasketsCount) {
  RANDOM_GENERATOR g = before_;
  for (int32_t i = 0; i < 5; ++i) g.Next();
  EXPECT_EQ(std::memcmp(&g, &Util_GetGameRandomGenerator(), sizeof g), 0);
  GAME_ACTOR* line[KNOCKOUT_PLAYERS] = {};
  ASSERT_EQ(GameType_GetKnockoutLine(line), 5);
  EXPECT_EQ(GameType_GetKnockoutLinePlace(line[3]), 3);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, line[0]);
  // A shot from too close leaves the line too, but its basket counts for nothing.
  GAME_ACTOR* a = line[0];
  Shoot(a, false);
  EXPECT_EQ(GameType_GetKnockoutFirstShooter(), a);
  EXPECT_EQ(GameType_GetKnockoutLinePlace(a), 4);  // out of the line: its length
  Basket(a, false);
  EXPECT_EQ(GameType_GetKnockoutFirstShooter(), a);
  EXPECT_EQ(GameType_GetKnockoutPlayersLeft(), 5);
}

TEST_F(KNOCKOUT, TheChasersBasketKnocksOutAtOnce) {
  GAME_ACTOR* line[KNOCKOUT_PLAYERS] = {};
  GameType_GetKnockoutLine(line);
  Shoot(line[0], true);
  Shoot(line[1], true);
  EXPECT_EQ(GameType_GetKnockoutChaser(), line[1]);
  Basket(line[1], true);
  EXPECT_EQ(GameType_GetKnockoutPlayersLeft(), 4);
  EXPECT_EQ(GameType_GetKnockoutFirstShooter(), nullptr);
  // The first shooter's basket a moment later changes nothing.
  Basket(line[0], true);
  EXPECT_EQ(GameType_GetKnockoutPlayersLeft(), 4);
  GAME_ACTOR* order[KNOCKOUT_PLAYERS] = {};
  EXPECT_EQ(GameType_GetKnockoutOrder(order), 4);
  EXPECT_EQ(order[4], line[0]);  // the knocked-out player comes last
  EXPECT_EQ(Front(), line[2]);
}

TEST_F(KNOCKOUT, WithTwoLeftBothShootersRunWithTheSecondFlag) {
  PlayDownTo(2);
  pushes.clear();
  Pair();
  ASSERT_EQ(pushes.size(), 3u);  // the front's renewal, the next shooter, its renewal
  for (const PUSH& p : pushes) EXPECT_EQ(p.second, 1);
}

TEST_F(KNOCKOUT, TheTraineeKnockedOutWithThreeLeftTakesPlaceFour) {
  PlayDownTo(4);
  // The trainee becomes the first shooter, then the chaser scores.
  for (int32_t guard = 0; guard < 20 && Pair() != trainee_; ++guard) Basket(GameType_GetKnockoutFirstShooter(), true);
  ASSERT_EQ(GameType_GetKnockoutFirstShooter(), trainee_);
  ChallengeRecord* r = GameType_GetDrillRecord();
  const int32_t before = (*r)[CHALLENGE_WORD_SCORE];
  EXPECT_EQ(GameType_IsKnockoutOver(), 0);
  EXPECT_EQ(GameType_IsChallengePlayerOut(), 0) << "four left, the trainee among them";
  Basket(GameType_GetKnockoutChaser(), true);
  EXPECT_EQ(GameType_GetKnockoutPlayersLeft(), 3);
  EXPECT_EQ(GameType_IsChallengePlayerOut(), 1) << "the drill player is out";
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE] - before, 100);
  // The game ends at the next test though three remain.
  EXPECT_EQ(GameType_IsKnockoutOver(), 1);
}

TEST_F(KNOCKOUT, TheLastOneStandingWinsPlaceOneOnceTheShotHasLanded) {
  PlayDownTo(2);
  ChallengeRecord* r = GameType_GetDrillRecord();
  if (Pair() == trainee_) {
    Basket(trainee_, true);
    Pair();
  }
  ASSERT_EQ(GameType_GetKnockoutChaser(), trainee_);
  ChallengeRecord expected = *r;
  GameType_ScoreChallengeEvent(&expected, 1, 0x20);  // the knock-out's base flag
  GameType_AwardKnockoutPlace(&expected, 1);
  Basket(trainee_, true);
  EXPECT_EQ(GameType_GetKnockoutPlayersLeft(), 1);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], expected[CHALLENGE_WORD_SCORE]);
  EXPECT_EQ((*r)[17], 1);  // the place is given once
  Ball_GetCurrentBall()->state = 3;  // a shot still in the air
  EXPECT_EQ(GameType_IsKnockoutOver(), 0);
  Ball_GetCurrentBall()->state = 1;
  EXPECT_EQ(GameType_IsKnockoutOver(), 1);
}

}  // namespace
}  // namespace knockout_challenge_test
