// The rows of steer_core_rows.h and defence_core_rows.h one update at a
// time: the timed rows, the inbound pass and its follow, the lane drive,
// the dead-ball facings and drop, and the ends of the ball rows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/launchers/situation_launchers.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/gameplay/behavior/run_top.h"
#include "tests/support/match_fixture.h"

namespace core_rows_test {

using run_top::RunTop;
constexpr float kFrame = 1.0f / 60.0f;

class CORE_ROWS : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    StageHomePass();
    a_ = Slot(Home(), 3);
    Place(a_, 200.0f, 500.0f);
    Behavior_ClearStack(a_);
  }
  // The top's update run once per frame of the gameplay timer; the result
  // of the last run.
  int32_t Frames(GAME_ACTOR* a, int32_t n) {
    int32_t r = BEHAVIOR_STAY;
    for (int32_t i = 0; i < n && Behavior_GetTop(a); ++i) {
      GameTimer_StepRoot(kFrame);
      r = RunTop(a);
      if (r & BEHAVIOR_POP) Behavior_PopToLevel(a, a->behavior_stack->count - 1);
    }
    return r;
  }
  static int32_t AngleTo(const GAME_ACTOR* a, const float p[4]) {
    return static_cast<int32_t>(Util_Atan2Angle16(p[0] - a->physics->position[0], p[2] - a->physics->position[2])) &
           0xFFFF;
  }
  GAME_ACTOR* a_ = nullptr;
};

// The timed rows end on their own clocks: the wait around a shot at its
// end time (1.5 s), the slow walk after 2 s at stick 0.8, the referee's
// restart positioning 30 s after its push.
TEST_F(CORE_ROWS, TimedRowsEndOnTheirClocks) {
  struct CASE {
    const char* name;
    const BEHAVIOR_DESC* row;
    std::function<void(GAME_ACTOR*)> push;
    float seconds;
    float stick;  // while it runs; negative: not read
  };
  const CASE cases[] = {
      {"wait around a shot", &Behavior_WaitNoExit, [](GAME_ACTOR* a) { Behavior_PushWaitNoExit(a, 1); }, 1.5f, 0.0f},
      {"slow walk", &Behavior_SlowWalkTwoSeconds, [](GAME_ACTOR* a) { Behavior_Push(a, &Behavior_SlowWalkTwoSeconds); },
       2.0f, 0.8f},
      {"restart positioning", &Behavior_ContestWithEvent, [](GAME_ACTOR* a) { Behavior_PushContestPosition(a); },
       30.0f, -1.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    Behavior_ClearStack(a_);
    c.push(a_);
    ASSERT_TRUE(Behavior_IsTopRow(a_, c.row));
    const int32_t before = static_cast<int32_t>(c.seconds / kFrame) - 3;
    Frames(a_, before);
    EXPECT_TRUE(Behavior_IsTopRow(a_, c.row));
    if (c.stick >= 0.0f) EXPECT_FLOAT_EQ(a_->controller->stick_magnitude, c.stick);
    Frames(a_, 6);
    EXPECT_FALSE(Behavior_IsTopRow(a_, c.row));
  }
}

// The inbounder holds the ball 0.35 s before he asks for the inbound pass
// (move 123); once the ball has left him the inbound follow replaces the
// row. The walk to the inbound spot marks itself busy on the way and idle
// at the spot, where it faces the court.
TEST_F(CORE_ROWS, TheInboundPassWaitsItsTimeThenFollowsTheBall) {
  Ball_SetHolder(Ball_GetCurrentBall(), a_);
  Behavior_Push(a_, &Behavior_TimedMove123);
  Frames(a_, 20);
  EXPECT_NE(a_->controller->requested_move, 123);
  Frames(a_, 2);
  EXPECT_EQ(a_->controller->requested_move, 123);
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 8);
  Frames(a_, 1);
  EXPECT_TRUE(Behavior_IsTopRow(a_, &Behavior_InboundChase));
  EXPECT_EQ(Behavior_FindEntry(a_, &Behavior_TimedMove123), nullptr);

  Behavior_ClearStack(a_);
  BEHAVIOR_ENTRY* e = Behavior_PushWalkToInboundSpot(a_);
  ASSERT_NE(e, nullptr);
  Frames(a_, 1);
  EXPECT_EQ(Behavior_GetWord(e->params, 5), 1) << "walking";
  EXPECT_GT(a_->controller->stick_magnitude, 0.0f);
  Place(a_, Behavior_GetWordFloat(e->params, 0) + 10.0f, Behavior_GetWordFloat(e->params, 2));
  Frames(a_, 1);
  EXPECT_EQ(Behavior_GetWord(e->params, 5), 0) << "idle at the spot";
  EXPECT_EQ(a_->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(a_->controller->stick_angle, Behavior_GetWord(e->params, 4) & 0xFFFF);
}

// The lane drive heads for the attacked basket and, once in the lane,
// pops itself and every entry above it.
TEST_F(CORE_ROWS, TheLaneDrivePopsToItsOwnLevel) {
  Behavior_Push(a_, &Behavior_DeadBallIdle);
  ASSERT_EQ(Behavior_PushLaneApproachPopSelf(a_, nullptr, 0), 1);
  BEHAVIOR_ENTRY* lane = Behavior_GetTop(a_);
  float basket[4];
  Behavior_GetOwnBasket(a_, basket);
  Frames(a_, 1);
  EXPECT_EQ(a_->controller->stick_angle, AngleTo(a_, basket));
  Behavior_Push(a_, &Behavior_PlayWait);  // something pushed on top of it
  Place(a_, 0.0f, basket[2] * 0.85f);
  lane->row->update(a_, lane->params);
  EXPECT_EQ(a_->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(a_, &Behavior_DeadBallIdle));
}

// The dead-ball facings stand still facing the man or the attacked basket;
// the drop lets the held ball go loose and pops.
TEST_F(CORE_ROWS, DeadBallFacingsStandAndTheDropLetsTheBallGo) {
  GAME_ACTOR* man = Slot(Away(), 3);
  CourtEval_GetTeamControl(Home())->assigned_opponents[3] = man;
  ASSERT_EQ(Actor_GetOpponent(a_), man);
  Place(man, -300.0f, 900.0f);
  float basket[4];
  Player_GetTeamAttackBasket(basket, a_);
  struct CASE {
    std::function<BEHAVIOR_ENTRY*(GAME_ACTOR*)> push;
    const float* toward;
  };
  for (const CASE& c : {CASE{Behavior_PushDeadBallFaceOpponent, man->physics->position},
                        CASE{Behavior_PushDeadBallFaceBasket, basket}}) {
    Behavior_ClearStack(a_);
    a_->controller->stick_magnitude = 1.0f;
    ASSERT_NE(c.push(a_), nullptr);
    EXPECT_EQ(Frames(a_, 1), BEHAVIOR_STAY);
    EXPECT_EQ(a_->controller->stick_magnitude, 0.0f);
    EXPECT_EQ(a_->controller->stick_angle, AngleTo(a_, c.toward));
  }
  Behavior_ClearStack(a_);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, a_);
  Behavior_PushDeadBallDropBall(a_);
  EXPECT_EQ(Frames(a_, 1), BEHAVIOR_POP);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_FALSE(Actor_IsHoldingBall(a_));
}

// The ball rows end with the ball in hand: the pass meeting when he or an
// opponent holds it (a team-mate's ball keeps him at his outlet spot), the
// referee's race once anyone holds it (his stack's flag 0 marks the race).
TEST_F(CORE_ROWS, BallRowsEndOnceTheBallIsHeld) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  BEHAVIOR_ENTRY* e = Behavior_PushMeetPredictedBall(a_);
  ASSERT_NE(e, nullptr);
  const float spot[4] = {Behavior_GetWordFloat(e->params, 0), 0.0f, Behavior_GetWordFloat(e->params, 2), 1.0f};
  Ball_SetHolder(ball, Slot(Home(), 1));
  EXPECT_EQ(Frames(a_, 1), BEHAVIOR_STAY);
  EXPECT_EQ(a_->controller->stick_angle, AngleTo(a_, spot));
  Ball_SetHolder(ball, Slot(Away(), 1));
  EXPECT_EQ(Frames(a_, 1), BEHAVIOR_POP_AND_RUN);

  GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(r, nullptr);
  Behavior_ClearStack(r);
  Ball_ReleaseFromHolder(ball, 7);
  Behavior_Push(r, &Behavior_RaceForBall);
  EXPECT_EQ(Frames(r, 1), BEHAVIOR_STAY);
  EXPECT_NE(r->behavior_stack->flags & BEHAVIOR_STACK_FLAG0, 0u);
  Ball_SetHolder(ball, Slot(Home(), 1));
  EXPECT_EQ(Frames(r, 1), BEHAVIOR_POP_AND_RUN);
  EXPECT_EQ(r->behavior_stack->flags & BEHAVIOR_STACK_FLAG0, 0u) << "the exit ends the race";
}

// Near his assignment a player rests; farther than 914.4 he heads back.
TEST_F(CORE_ROWS, StayNearAssignmentHeadsBackBeyondItsReach) {
  GAME_ACTOR* man = Slot(Away(), 3);
  a_->assignment = man;
  ASSERT_NE(Behavior_PushStayNearAssignment(a_), nullptr);
  for (const float gap : {600.0f, 1200.0f}) {
    Place(man, 200.0f + gap, 500.0f);
    Frames(a_, 1);
    if (gap < 914.4f) {
      EXPECT_EQ(a_->controller->stick_magnitude, 0.0f) << gap;
    } else {
      EXPECT_GT(a_->controller->stick_magnitude, 0.5f) << gap;
      EXPECT_NEAR(static_cast<int16_t>(a_->controller->stick_angle - AngleTo(a_, man->physics->position)), 0, 3000)
          << gap;
    }
  }
  a_->assignment = nullptr;
}

}  // namespace core_rows_test
