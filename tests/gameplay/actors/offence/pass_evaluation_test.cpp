#include "gameplay/actors/offence/pass_evaluation.h"

#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace pass_evaluation_test {

int32_t g_fit = 1;

int32_t StayBusy(GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }
const BEHAVIOR_DESC kBusyRow = {StayBusy, nullptr, BEHAVIOR_ROW_BUSY, &kBusyRow};

// The home holder's pass to his slot-2 team-mate (StageHomePass), every
// pass fitting unless a case says not.
class PASS_EVALUATION_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    g_fit = 1;
    MULTIANIM_PASS_CHECKS checks{};
    checks.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR*) { return g_fit; };
    MultiAnim_SetPassChecks(&checks);
    StageHomePass();
    holder_ = Slot(Home(), 1);
    receiver_ = Slot(Home(), 2);
  }
  void TearDown() override {
    MultiAnim_SetPassChecks(nullptr);
    Rules_ResetState();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    MATCH_TEST::TearDown();
  }
  int32_t Evaluate(GAME_ACTOR* receiver, float threshold = 0.75f, int32_t lane = 1, float* out = nullptr,
                   float spot_x = 420.0f, float spot_z = 880.0f) {
    const float spot[4] = {spot_x, 0.0f, spot_z, 1.0f};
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
    Ball_AttachToActor(Ball_GetCurrentBall(), c.ball_holder);
    EXPECT_EQ(Evaluate(c.receiver), ACTOR_PASS_NONE) << c.what;
  }
}

TEST_F(PASS_EVALUATION_TEST, TheScoreAgainstTheThresholdTheLaneTheReceiveTestAndABusyHolder) {
  float out[4] = {};
  EXPECT_EQ(Evaluate(receiver_, 0.75f, 1, out), ACTOR_PASS_NOW) << "open, score 1";
  EXPECT_FLOAT_EQ(out[0], 400.0f) << "the pass goes to his target";
  EXPECT_FLOAT_EQ(out[2], 900.0f);
  EXPECT_EQ(Evaluate(receiver_, 1.0f), ACTOR_PASS_NOW) << "a threshold equal to the score passes";
  EXPECT_EQ(Evaluate(receiver_, 1.01f), ACTOR_PASS_OPEN_BELOW);
  Place(Slot(Away(), 2), 200.0f, 600.0f);  // in the lane: scored below 0
  EXPECT_EQ(Evaluate(receiver_, 0.0f), ACTOR_PASS_OPEN_BELOW);
  Place(Slot(Away(), 2), -550.0f, -1000.0f);

  // The lane: the scored pass's target (his position while he stands)
  // within 100 of his spot (300 in game state 8) and not more than 50 behind
  // it along his run; only with the lane flag.
  struct Lane {
    const char* what;
    int32_t state;
    float spot_z;
    float run_z;  // his velocity along z
    int32_t lane;
    int32_t answer;
  };
  const Lane lanes[] = {
      {"150 from his spot", GAME_STATE_LIVE, 1050.0f, 0.0f, 1, ACTOR_PASS_COVERED},
      {"150 from his spot at a throw-in", GAME_STATE_DEAD_BALL, 1050.0f, 0.0f, 1, ACTOR_PASS_NOW},
      {"350 from his spot at a throw-in", GAME_STATE_DEAD_BALL, 1250.0f, 0.0f, 1, ACTOR_PASS_COVERED},
      {"150 from his spot, no lane check", GAME_STATE_LIVE, 1050.0f, 0.0f, 0, ACTOR_PASS_NOW},
      {"65 short of his spot, standing", GAME_STATE_LIVE, 965.0f, 0.0f, 1, ACTOR_PASS_NOW},
      // Running at 400 cm/s the pass leads him to z 1264.92.
      {"the lead pass 65 short of his spot", GAME_STATE_LIVE, 1330.0f, 400.0f, 1, ACTOR_PASS_COVERED},
      {"the lead pass 15 past his spot", GAME_STATE_LIVE, 1250.0f, 400.0f, 1, ACTOR_PASS_NOW},
  };
  for (const Lane& c : lanes) {
    GameType_SetState(c.state);
    receiver_->physics->velocity[2] = c.run_z;
    EXPECT_EQ(Evaluate(receiver_, 0.75f, c.lane, nullptr, 400.0f, c.spot_z), c.answer) << c.what;
  }
  receiver_->physics->velocity[2] = 0.0f;
  GameType_SetState(GAME_STATE_LIVE);

  // A big man far from the rim fails his receive test.
  GAME_ACTOR* big = Slot(Home(), 5);
  ASSERT_LT(Player_GetRating(Player_GetActorGameState(big), 8), 85.0f) << "the fixture's slot-5 player";
  Place(big, 300.0f, -1000.0f);
  EXPECT_EQ(Evaluate(big, 0.75f, 0), ACTOR_PASS_COVERED);
  Place(big, 300.0f, 600.0f);
  EXPECT_EQ(Evaluate(big, 0.75f, 0), ACTOR_PASS_NOW) << "near the rim he may receive";

  // A busy row anywhere on the holder's stack answers before the receiver.
  Place(big, 300.0f, -1000.0f);
  Behavior_Push(holder_, &kBusyRow);
  EXPECT_EQ(Evaluate(big), ACTOR_PASS_OPEN_BELOW);
  Behavior_ClearStack(holder_);
}

}  // namespace pass_evaluation_test
