// The made-up player AI the program installs for computer ball holders, in
// a staged live-play frame of a match.
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/options/default_decisions.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/players/order/team_game_record.h"
#include "tests/support/match_fixture.h"

namespace default_decisions_test {

class DefaultDecisions : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    StageHomePass();
    match_fixture::SetClock(1, 600.0f);
    Behavior_SetDecisions(Behavior_GetDefaultDecisions());
    holder_ = Slot(Home(), 1);
  }
  void TearDown() override {
    Behavior_SetDecisions(nullptr);
    Behavior_SetHolderDecisions(nullptr);
    MultiAnim_SetPassChecks(&saved_checks_);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* holder_ = nullptr;
  MULTIANIM_PASS_CHECKS saved_checks_ = MultiAnim_GetPassChecks();
};

// A computer holder reads the floor (class 0) until 4 s are left on the
// shot clock, then shoots (2); a user's holder and a player without the
// ball get no class (5). Without the table every holder has none.
TEST_F(DefaultDecisions, TheHolderReadsTheFloorUntilTheShotClockRunsDown) {
  EXPECT_EQ(Behavior_ClassifyHolder(holder_), 0);
  EXPECT_EQ(Behavior_IsInReadyState(holder_), 1);
  EXPECT_EQ(Behavior_ClassifyHolder(Slot(Home(), 2)), BEHAVIOR_HOLDER_NONE) << "no ball";
  match_fixture::SetTimeLeft(3.5f);
  ASSERT_LE(Actor_GetClockTimeLeft(), BEHAVIOR_DEFAULT_SHOOT_CLOCK);
  EXPECT_EQ(Behavior_ClassifyHolder(holder_), 2);
  holder_->controller->user_slot = 0;
  EXPECT_EQ(Behavior_ClassifyHolder(holder_), BEHAVIOR_HOLDER_NONE) << "a user decides himself";
  EXPECT_EQ(Behavior_DecidePass(holder_, -100.0f, 0.0f, 0.0f), 0);
  holder_->controller->user_slot = -1;
  Behavior_SetDecisions(nullptr);
  EXPECT_EQ(Behavior_ClassifyHolder(holder_), BEHAVIOR_HOLDER_NONE);
}

// The pass decision requests a pass to a team-mate whose pass scores at
// least the asked openness and who stands within the asked band; none
// when nobody does.
TEST_F(DefaultDecisions, ThePassGoesToAMateOpenEnoughWithinTheBand) {
  EXPECT_EQ(Behavior_DecidePass(holder_, 100.0f, 0.0f, 0.0f), 0) << "nobody is that open";
  EXPECT_EQ(holder_->controller->requested_move, 0);
  EXPECT_EQ(Behavior_DecidePass(holder_, -100.0f, 5000.0f, 6000.0f), 0) << "nobody stands that far";
  ASSERT_EQ(Behavior_DecidePass(holder_, -100.0f, 0.0f, 0.0f), 1);
  EXPECT_NE(holder_->controller->requested_move, 0);
  const int32_t slot = holder_->controller->move_arg;
  EXPECT_GE(slot, 2);
  EXPECT_LE(slot, 5);
}

// The half-court read: a holder with no open shot of his own, who has held
// the ball for 1.5 s, passes to the team-mate open for the shot within his
// range; not before, not when the holder is open himself, not to a
// covered mate, not for a user, and not without the table.
TEST_F(DefaultDecisions, TheHalfCourtReadPassesToTheMateOpenForTheShot) {
  Behavior_SetHolderDecisions(Behavior_GetDefaultHolderDecisions());
  // The program's lane check: the pass evaluation's lane value.
  saved_checks_ = MultiAnim_GetPassChecks();
  MULTIANIM_PASS_CHECKS checks = saved_checks_;
  checks.is_lane_blocked = &MultiAnim_TestPassLaneBlocked;
  MultiAnim_SetPassChecks(&checks);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  GAME_ACTOR* mate = Slot(Home(), 2);
  Place(holder_, 0.0f, d * 300.0f);  // beyond his rated range
  Place(mate, 400.0f, d * 900.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const auto decide = [&](float held) {
    holder_->controller->requested_move = 0;
    holder_->controller->move_arg = 0;
    ball->state_time = 100.0f - held;
    return Behavior_DecideHalfCourt(holder_);
  };
  EXPECT_EQ(decide(1.0f), 0) << "still sizing the floor up";
  EXPECT_EQ(holder_->controller->requested_move, 0);
  ASSERT_EQ(decide(2.0f), 1);
  EXPECT_NE(holder_->controller->requested_move, 0);
  EXPECT_EQ(holder_->controller->move_arg, 2);

  holder_->controller->user_slot = 0;
  EXPECT_EQ(decide(2.0f), 0) << "a user decides himself";
  holder_->controller->user_slot = -1;

  // A defender on the mate's shot: no team-mate is open for it.
  GAME_ACTOR* guard = Away()->first_player;
  Place(guard, 400.0f, d * 960.0f);
  Anim_TurnActorTo(guard, d > 0.0f ? 0x8000 : 0);
  EXPECT_EQ(decide(2.0f), 0) << "the mate is covered";
  Place(guard, -600.0f, -1000.0f);

  // Open within his own range the holder shoots rather than pass.
  Place(holder_, -300.0f, d * 900.0f);
  EXPECT_EQ(decide(2.0f), 0) << "his own shot is open";
  Place(holder_, 0.0f, d * 300.0f);

  Behavior_SetHolderDecisions(nullptr);
  EXPECT_EQ(decide(2.0f), 0) << "without the table no read is made";
}

// The read's pass goes to the most open shooter, not to the most open
// pass: with a defender under the basket, nearer one team-mate's shot than
// the other's and off the passes, the one more open for his shot gets the
// ball though both have a better shot than the holder and are as open for
// the pass; with both wide open the first of them.
TEST_F(DefaultDecisions, TheHalfCourtReadPassesToTheMostOpenShooter) {
  Behavior_SetHolderDecisions(Behavior_GetDefaultHolderDecisions());
  saved_checks_ = MultiAnim_GetPassChecks();
  MULTIANIM_PASS_CHECKS checks = saved_checks_;
  checks.is_lane_blocked = &MultiAnim_TestPassLaneBlocked;
  MultiAnim_SetPassChecks(&checks);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  int32_t i = 0;
  for (GAME_ACTOR* q = Away()->first_player; q; q = Actor_GetNextTeammate(q), ++i)
    Place(q, -600.0f + 150.0f * static_cast<float>(i), -d * 1000.0f);
  GAME_ACTOR* covered = Slot(Home(), 2);
  GAME_ACTOR* open = Slot(Home(), 3);
  Place(holder_, 0.0f, d * 300.0f);  // beyond his rated range
  Place(covered, 400.0f, d * 900.0f);
  Place(open, -550.0f, d * 800.0f);
  Ball_GetCurrentBall()->state_time = 98.0f;
  const auto read = [&] {
    holder_->controller->requested_move = 0;
    holder_->controller->move_arg = 0;
    return Behavior_DecideHalfCourt(holder_);
  };
  ASSERT_EQ(read(), 1);
  EXPECT_EQ(holder_->controller->move_arg, Actor_GetCourtSlot(covered)) << "both open: the first";

  GAME_ACTOR* guard = Away()->first_player;
  Place(guard, 0.0f, d * 1250.0f);
  guard->physics->position[1] = 100.0f;  // upright: the shot's clearance counts him
  BEHAVIOR_SHOT_CONTEXT clock{};
  Behavior_InitShotContext(&clock, holder_);
  const float partly = Behavior_ScoreShotOpenness(covered, holder_, &clock);
  ASSERT_GT(partly, 0.0f) << "still a better shot than the holder's";
  ASSERT_LT(partly, Behavior_ScoreShotOpenness(open, holder_, &clock));
  ASSERT_GE(CourtEval_ScorePassTarget(nullptr, holder_, covered, 0x20100u),
            CourtEval_ScorePassTarget(nullptr, holder_, open, 0x20100u))
      << "the pass to the covered one is no worse";
  ASSERT_FALSE(MultiAnim_IsPassLaneBlocked(holder_, covered));
  ASSERT_EQ(read(), 1);
  EXPECT_EQ(holder_->controller->move_arg, Actor_GetCourtSlot(open));
}

// The drive through an open lane: a computer holder short of the basket
// with nobody in his lane drives (the drive row on top); a defender in his
// lane, a defender in his way farther on (for the break, flag 1, only), a
// holder beyond the drive's reach (flag 0), inside his finish range or on
// the end line, and a user's holder do not. The half-court read starts the same drive.
TEST_F(DefaultDecisions, AnOpenLaneStartsADriveAndADefenderInItDoesNot) {
  Behavior_SetHolderDecisions(Behavior_GetDefaultHolderDecisions());
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  int32_t i = 0;
  for (GAME_ACTOR* q = Away()->first_player; q; q = Actor_GetNextTeammate(q), ++i)
    Place(q, -600.0f + 150.0f * static_cast<float>(i), -d * 1000.0f);
  GAME_ACTOR* guard = Away()->first_player;
  const auto drives = [&](float z, int32_t flag) {
    Behavior_ClearStack(holder_);
    Place(holder_, 0.0f, d * z);
    Anim_TurnActorTo(holder_, d > 0.0f ? 0 : 0x8000);
    const int32_t started = Behavior_TestDriveLane(holder_, flag);
    EXPECT_EQ(started, Behavior_IsTopRow(holder_, &BEHAVIOR_HANDLER_SET_PLAY)) << z << " " << flag;
    return started;
  };
  EXPECT_EQ(drives(700.0f, 0), 1) << "an open lane";
  EXPECT_EQ(drives(700.0f, 1), 1) << "an open break";
  EXPECT_EQ(drives(100.0f, 0), 0) << "beyond the drive's reach";
  EXPECT_EQ(drives(100.0f, 1), 1) << "a break all the way";
  EXPECT_EQ(drives(1274.445f - 60.0f, 0), 0) << "inside his finish range he finishes";
  Behavior_ClearStack(holder_);
  Place(holder_, -900.0f, d * 1250.0f);  // in the corner on the end line
  EXPECT_EQ(Behavior_TestDriveLane(holder_, 1), 0) << "no lane leads in from the end line";
  EXPECT_FALSE(Behavior_IsTopRow(holder_, &BEHAVIOR_HANDLER_SET_PLAY));

  Place(guard, 0.0f, d * 820.0f);  // in his lane, between him and the basket
  Anim_TurnActorTo(guard, d > 0.0f ? 0x8000 : 0);
  EXPECT_EQ(drives(700.0f, 0), 0) << "a defender in the lane";
  EXPECT_EQ(drives(700.0f, 1), 0);

  // Ahead off his line, beyond his lane, the next 365.76 and the rim.
  Place(guard, 360.0f, d * 980.0f);
  EXPECT_EQ(drives(700.0f, 0), 1) << "the way is clear for the drive's next steps";
  EXPECT_EQ(drives(700.0f, 1), 0) << "a break needs the whole way clear";
  Place(guard, -600.0f, -d * 1000.0f);

  holder_->controller->user_slot = 0;
  EXPECT_EQ(drives(700.0f, 0), 0) << "a user drives himself";
  holder_->controller->user_slot = -1;

  // The half-court read drives through the open lane.
  Behavior_ClearStack(holder_);
  Place(holder_, 0.0f, d * 700.0f);
  EXPECT_EQ(Behavior_DecideHalfCourt(holder_), 1);
  EXPECT_TRUE(Behavior_IsTopRow(holder_, &BEHAVIOR_HANDLER_SET_PLAY));
  Behavior_ClearStack(holder_);
  Behavior_SetHolderDecisions(nullptr);
  EXPECT_EQ(drives(700.0f, 0), 0) << "without the table no drive";
}

}  // namespace default_decisions_test
