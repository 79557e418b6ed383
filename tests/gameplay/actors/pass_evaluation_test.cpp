/*
 * Checks the verdict of Actor_EvaluatePassTo from a fixed court layout: no pass, covered, open but
 * below the threshold, or pass now. Two stubs stand in for the pass-fit check and the lane test.
 * They answer from file globals that a test sets before it calls Evaluate, and the lane stub also
 * records the radius and width it was given. The verdicts are tested in an order, so several cases
 * leave a later condition failing to show that an earlier one answered.
 */
#include "gameplay/actors/pass_evaluation.h"

#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/pass_checks.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/match_fixture.h"

namespace pass_evaluation_test {

int32_t g_fit = 1;
int32_t g_blocked = 0;
float g_radius = 0.0f;
float g_width = 0.0f;

int32_t StayBusy(GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }
const BEHAVIOR_DESC kBusyRow = {StayBusy, nullptr, BEHAVIOR_ROW_BUSY, &kBusyRow};

// A home holder at (0, 300) with the ball, his slot-2 team-mate at (400,
// 900) and the defence far down the other end.
class PASS_EVALUATION_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    // The globals outlive a test, so a value left by the previous one is reset before the stubs
    // are installed.
    g_fit = 1;
    g_blocked = 0;
    g_radius = g_width = 0.0f;
    MULTIANIM_PASS_CHECKS checks{};
    checks.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR*) { return g_fit; };
    MultiAnim_SetPassChecks(&checks);
    Actor_SetPassLaneTest([](GAME_ACTOR*, GAME_ACTOR*, const float*, float radius, float width) {
      g_radius = radius;
      g_width = width;
      return g_blocked;
    });
    GameType_SetState(GAMETYPE_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    holder_ = Slot(Home(), 1);
    receiver_ = Slot(Home(), 2);
    Place(holder_, 0.0f, 300.0f);
    Place(receiver_, 400.0f, 900.0f);
    int32_t i = 0;
    // Defenders stand 50 apart from x = -600, so the second in the list is at -550.
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d), ++i)
      Place(d, -600.0f + 50.0f * static_cast<float>(i), -1000.0f);
    Ball_AttachToActor(Ball_GetCurrentBall(), holder_);
  }
  void TearDown() override {
    MultiAnim_SetPassChecks(nullptr);
    Actor_SetPassLaneTest(nullptr);
    Rules_ResetState();
    MATCH_TEST::TearDown();
  }
  int32_t Evaluate(GAME_ACTOR* receiver, float threshold = 0.75f, int32_t lane = 1, float* out = nullptr) {
    // The spot is deliberately not the receiver's own position of (400, 900), so the output shows
    // which of the two was used.
    const float spot[4] = {420.0f, 0.0f, 880.0f, 1.0f};
    float point[4] = {};
    return Actor_EvaluatePassTo(holder_, receiver, spot, out ? out : point, threshold, lane);
  }
  GAME_ACTOR* holder_ = nullptr;
  GAME_ACTOR* receiver_ = nullptr;
};

TEST_F(PASS_EVALUATION_TEST, NoPassIsPossibleWithoutTheBallAFittingPassOrATeamMate) {
  struct Case {
    const char* what;
    GAME_ACTOR* receiver;
    int32_t fit;
    GAME_ACTOR* ball_holder;
  };
  const Case cases[] = {
      {"himself", holder_, 1, holder_},
      {"an opponent", Slot(Away(), 2), 1, holder_},
      {"no receiver", nullptr, 1, holder_},
      {"no pass fits the two", receiver_, 0, holder_},
      {"the team-mate has the ball", receiver_, 1, receiver_},
  };
  for (const Case& c : cases) {
    g_fit = c.fit;
    // The last row moves the ball to the receiver while holder_ remains the passer, so the ball is
    // attached anew for each row.
    Ball_AttachToActor(Ball_GetCurrentBall(), c.ball_holder);
    EXPECT_EQ(Evaluate(c.receiver), ACTOR_PASS_NONE) << c.what;
  }
}

TEST_F(PASS_EVALUATION_TEST, ABusyHolderACoveredReceiverAndTheScoreAgainstTheThreshold) {
  float out[4] = {};
  EXPECT_EQ(Evaluate(receiver_, 0.75f, 1, out), ACTOR_PASS_NOW) << "open, score 1";
  EXPECT_FLOAT_EQ(out[0], 400.0f) << "the pass goes to his target";
  EXPECT_FLOAT_EQ(out[2], 900.0f);
  // Thresholds of 1.0 and 1.01 bracket the score of 1 and pin the comparison as score >=
  // threshold.
  EXPECT_EQ(Evaluate(receiver_, 1.0f), ACTOR_PASS_NOW) << "a threshold equal to the score passes";
  EXPECT_EQ(Evaluate(receiver_, 1.01f), ACTOR_PASS_OPEN_BELOW);
  // (200, 600) is the exact midpoint between holder and receiver. The lane stub still reports no
  // block, so the score alone lowers the verdict.
  Place(Slot(Away(), 2), 200.0f, 600.0f);  // in the lane: scored below 0
  EXPECT_EQ(Evaluate(receiver_, 0.0f), ACTOR_PASS_OPEN_BELOW);
  Place(Slot(Away(), 2), -550.0f, -1000.0f);

  // The lane test, with its radius by the game state, only with the flag.
  g_blocked = 1;
  EXPECT_EQ(Evaluate(receiver_), ACTOR_PASS_COVERED);
  EXPECT_FLOAT_EQ(g_radius, 100.0f);
  EXPECT_FLOAT_EQ(g_width, 50.0f);
  GameType_SetState(GAMETYPE_STATE_THROW_IN);
  EXPECT_EQ(Evaluate(receiver_), ACTOR_PASS_COVERED);
  EXPECT_FLOAT_EQ(g_radius, 300.0f);
  GameType_SetState(GAMETYPE_STATE_LIVE);
  // The stub still reports a block here, so passing shows that its answer has no effect without
  // the flag.
  EXPECT_EQ(Evaluate(receiver_, 0.75f, 0), ACTOR_PASS_NOW) << "no lane check";

  // A big man far from the rim fails his receive test.
  GAME_ACTOR* big = Slot(Home(), 5);
  ASSERT_LT(Player_GetRating(Player_GetActorGameState(big), 8), 85.0f) << "the fixture's slot-5 player";
  Place(big, 300.0f, -1000.0f);
  // With the lane unblocked, a covered verdict can come only from the receive test.
  g_blocked = 0;
  EXPECT_EQ(Evaluate(big), ACTOR_PASS_COVERED);
  Place(big, 300.0f, 600.0f);
  EXPECT_NE(Evaluate(big), ACTOR_PASS_COVERED) << "near the rim he may receive";

  // A busy row anywhere on the holder's stack answers before the receiver.
  g_blocked = 1;
  Behavior_Push(holder_, &kBusyRow);
  // A blocked lane would give covered, so this verdict proves the busy row was looked at first.
  EXPECT_EQ(Evaluate(receiver_), ACTOR_PASS_OPEN_BELOW);
  Behavior_ClearStack(holder_);
}

}  // namespace pass_evaluation_test
