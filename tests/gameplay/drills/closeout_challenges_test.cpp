// The closeout challenges in a started match: AROUND_THE_WORLD's pass-out
// by the spot buttons, catch, shot and block with its counter step, dead
// spots, steals and rebounds; SIGN_OUT's penalty steps and time-out.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/closeout_challenges.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/match_fixture.h"

namespace closeout_challenges_test {
namespace {

uint32_t pressed = 0;
std::vector<GAME_ACTOR*> passes;
int32_t spot_shots = 0;

class CLOSEOUT : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    pressed = 0;
    passes.clear();
    spot_shots = 0;
    CLOSEOUT_CHALLENGE_SERVICES s{};
    s.Online_GetInputPressed = [](int32_t) { return pressed; };
    s.Behavior_PushPass = [](GAME_ACTOR*, GAME_ACTOR* to) { passes.push_back(to); };
    s.Behavior_PushSpotShot = [](GAME_ACTOR*, int32_t, float) { ++spot_shots; };
    GameType_SetCloseoutChallengeServices(&s);
  }
  void TearDown() override {
    CourtEval_EndDrill();
    GameType_EndChallengeDrill();
    GameType_ResetChallengeSession();
    GameType_SetCloseoutChallengeServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  ChallengeRecord* Play(int32_t kind) {
    StartLiveGame(31);
    GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
    EXPECT_EQ(GameType_StartChallenge(kind, 1), 1);
    // Options 37 and 38 lie past the block's table: the kind's descriptor starts them.
    EXPECT_EQ(GameType_StartChallengeDrill(kind), 1);
    EXPECT_NE(CourtEval_GetDrillHooks(), nullptr);
    GameType_SetDrillStage(6);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    trainee_ = GameType_GetChallengeRoleActor(kind, 0);
    trainee_->controller->user_slot = 0;
    if (kind == CHALLENGE_KIND_AROUND_THE_WORLD) GameType_StartAroundTheWorldAttempt();
    else GameType_StartSignOutAttempt();
    InPlay();
    return GameType_GetDrillRecord();
  }
  static void InPlay() {
    GameType_GetChallengeHookState()->clock_running = 1;
    GameType_GetChallengeHookState()->attempt_over = 0;
  }
  // A match frame: the game order runs the kind's frame hook.
  static void Frame() { Player_StepGameFrame(1.0f / 60.0f); }
  GAME_ACTOR* Spot(int32_t position) { return Player_FindBySlot(trainee_->team->opponent, position + 1); }
  GAME_ACTOR* trainee_ = nullptr;
};

TEST_F(CLOSEOUT, AroundTheWorldPassesOutCatchesShootsAndTheBlockStepsTheSpot) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_AROUND_THE_WORLD);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->holder, trainee_);
  // Two buttons at once pass to the lower court position.
  pressed = 0x20 | 0x8;
  Frame();
  pressed = 0;
  ASSERT_EQ(passes.size(), 1u);
  GAME_ACTOR* receiver = Spot(1);
  EXPECT_EQ(passes[0], receiver);
  // The catch: the receiver steps in and shoots.
  Ball_AttachToActor(ball, receiver);
  Frame();
  EXPECT_EQ(GameType_GetCloseoutReceiver(), receiver);
  EXPECT_EQ(spot_shots, 1);
  EXPECT_EQ(GameType_FilterAroundTheWorldCandidate(receiver, 0), 1);
  EXPECT_EQ(GameType_FilterAroundTheWorldCandidate(Spot(0), 1), 0);
  Ball_ReleaseFromHolder(ball, 3);
  GameType_OnAroundTheWorldBlock(ball, trainee_);
  // The counter step (50) and the block (200).
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 250);
  EXPECT_EQ(GameType_GetChallengeStageCounter(r, 1), 1);
  EXPECT_EQ(GameType_IsCloseoutLampLit(1, 0), 1);
  EXPECT_EQ(GameType_IsCloseoutLampLit(1, 1), 0);
  EXPECT_EQ(GameType_GetChallengeHookState()->attempt_over, 1);
}

TEST_F(CLOSEOUT, ASpotStoppedThreeTimesIsDead) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_AROUND_THE_WORLD);
  (*r)[8 + 2] = 3;
  pressed = 0x10;
  Frame();
  EXPECT_TRUE(passes.empty());
  EXPECT_EQ(GameType_IsCloseoutButtonShown(2), 0);
  EXPECT_EQ(GameType_IsCloseoutButtonShown(1), 1);
  for (int32_t lamp = 0; lamp < 3; ++lamp) EXPECT_EQ(GameType_IsCloseoutLampLit(2, lamp), 1);
  EXPECT_EQ(GameType_GetPassButtonPosition(0x40 | 0x4), 0);
  EXPECT_EQ(GameType_GetPassButtonPosition(0x80), -1);
}

TEST_F(CLOSEOUT, AStealPaysWithoutAStepAndReboundsPayTheCounterRows) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_AROUND_THE_WORLD);
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* receiver = Spot(3);
  Ball_AttachToActor(ball, receiver);
  Frame();
  GameType_OnAroundTheWorldSteal(trainee_, nullptr);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 200);
  EXPECT_EQ(GameType_GetChallengeStageCounter(r, 3), 0);
  const int32_t rows[3] = {50, 100, 200};
  for (int32_t i = 0; i < 3; ++i) {
    InPlay();
    const int32_t before = (*r)[CHALLENGE_WORD_SCORE];
    GameType_OnAroundTheWorldRebound(trainee_);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE] - before, rows[i]);
  }
  EXPECT_EQ(GameType_GetChallengeStageCounter(r, 3), 3);
}

TEST_F(CLOSEOUT, SignOutPenaltiesGrowToTheirCapWhichEndsTheChallenge) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_SIGN_OUT);
  (*r)[CHALLENGE_WORD_SCORE] = 1000;
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Turnovers before the catch: -50, -100, -200.
  const int32_t penalties[3] = {50, 100, 200};
  for (int32_t p : penalties) {
    InPlay();
    const int32_t before = (*r)[CHALLENGE_WORD_SCORE];
    Ball_ReleaseFromHolder(ball, 7);
    GameType_UpdateSignOutFrame(1.0f / 60.0f);
    EXPECT_EQ(before - (*r)[CHALLENGE_WORD_SCORE], p);
    Ball_AttachToActor(ball, trainee_);
  }
  EXPECT_EQ(GameType_GetChallengePenaltyCount(r), 3);
  // A third penalty uses the record up: the next frame ends the challenge.
  InPlay();
  GameType_UpdateSignOutFrame(1.0f / 60.0f);
  EXPECT_EQ(GameType_GetChallengeStage(), 7);
  EXPECT_EQ((*r)[CHALLENGE_WORD_DONE], 1);
}

TEST_F(CLOSEOUT, ASignOutTimeOutInPhaseOneEarnsTheStepAnd150) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_SIGN_OUT);
  Ball_AttachToActor(Ball_GetCurrentBall(), Spot(0));
  GameType_UpdateSignOutFrame(1.0f / 60.0f);
  ASSERT_EQ(GameType_GetSignOutPhase(), 1);
  GameType_GetChallengeHookState()->timeout();
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 50 + 150);
  EXPECT_EQ(GameType_GetChallengeStageCounter(r, 0), 1);
  EXPECT_EQ(GameType_GetSignOutPhase(), 0);
}

// Before the make-up possession the trainee stands at the top and faces
// the court's centre; in it, the guard's slot decides the defence table and
// the offence faces the focus.
TEST_F(CLOSEOUT, SignOutFormationsAndHeadingsFollowThePhaseAndTheGuardsSlot) {
  Play(CHALLENGE_KIND_SIGN_OUT);
  const float top[4] = {0.0f, 0.0f, 1158.24f, 1.0f};
  const float focus[4] = {0.0f, 0.0f, 1274.445f, 1.0f};
  const DrillFormationTable* off = GameType_GetSignOutFormation(0);
  const DrillFormationTable* def = GameType_GetSignOutFormation(1);
  ASSERT_EQ(off->positions_per_set, 1);
  EXPECT_EQ(off->positions[0][2], 1158.24f);
  ASSERT_EQ(def->positions_per_set, 5);
  EXPECT_EQ(def->positions[2][2], 548.64f);
  const float centre[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(GameType_GetSignOutHeading(0, top, focus), GameType_GetHeadingTowards(top, centre));
  EXPECT_EQ(GameType_GetSignOutHeading(1, top, focus), GameType_GetHeadingTowards(top, focus));
  // The slot-3 spot player scores: the make-up possession, he guards.
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* scorer = Spot(2);
  Ball_AttachToActor(ball, scorer);
  GameType_UpdateSignOutFrame(1.0f / 60.0f);
  ASSERT_EQ(GameType_GetSignOutPhase(), 1);
  GameType_OnSignOutMadeBasket(ball, scorer);
  ASSERT_EQ(GameType_GetSignOutPhase(), 2);
  EXPECT_EQ(GameType_GetSignOutFormation(0)->positions[0][2], 548.64f);
  const DrillFormationTable* make_up = GameType_GetSignOutFormation(1);
  struct SPOT {
    int32_t i;
    float x, z;
  };
  for (const SPOT& e : {SPOT{0, 609.6f, 152.4f}, SPOT{1, 330.2f, 152.4f}, SPOT{2, 0.0f, 701.04f},
                        SPOT{3, -330.2f, 152.4f}, SPOT{4, -609.6f, 152.4f}}) {
    EXPECT_EQ(make_up->positions[e.i][0], e.x) << e.i;
    EXPECT_EQ(make_up->positions[e.i][2], e.z) << e.i;
  }
  EXPECT_EQ(GameType_GetSignOutHeading(0, top, focus), GameType_GetHeadingTowards(top, focus));
}

}  // namespace
}  // namespace closeout_challenges_test
