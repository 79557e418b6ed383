#include "gameplay/behavior/drill_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/behavior/ball_chase.h"
#include "gameplay/behavior/drill_guard_rows.h"
#include "gameplay/behavior/rebound_positioning.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spots.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/gametype/drill_record.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/drill_fixture.h"

namespace drill_rows_test {

using drill_fixture::DRILL_TEST;

class DRILL_ROWS_TEST : public DRILL_TEST {
 protected:
  void SetUp() override {
    DRILL_TEST::SetUp();
    walker_ = Slot(Home(), 2);
    Behavior_ClearStack(walker_);
    // Everybody else far from the walker's way.
    int32_t i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i)
      if (p != walker_) Place(p, -700.0f, -1300.0f + 100.0f * i);
  }
  void TearDown() override {
    GameType_SetDrillRecord(nullptr);
    DRILL_TEST::TearDown();
  }
  int32_t Run() {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(walker_);
    return top->row->update(walker_, top->params);
  }
  GAME_ACTOR* walker_ = nullptr;
};

// A walker that does not move for one check interval is put on its target;
// through the drill fixture's match, frame by frame.
TEST_F(DRILL_ROWS_TEST, ABlockedWalkerIsPlacedOnItsTargetAtItsStuckCheck) {
  Place(walker_, 0.0f, 0.0f);
  const float target[4] = {0.0f, 0.0f, 600.0f, 1.0f};
  Behavior_PushDrillGoTo(walker_, target, 0, -1.0f, GAMETYPE_NO_DRILL_STEP, 2.0f);
  for (int32_t f = 0; f < 60; ++f) {  // one second: held in place, no check yet
    GameTimer_SetRootSeconds(10.0f + f / 60.0f);
    EXPECT_EQ(Run(), BEHAVIOR_STAY);
    Place(walker_, 10.0f, 0.0f);  // blocked: moved less than 15.24 cm
  }
  EXPECT_FLOAT_EQ(walker_->physics->position[2], 0.0f);
  EXPECT_GT(walker_->controller->stick_magnitude, 0.0f);
  EXPECT_NE(walker_->controller->buttons & 1u, 0u) << "600 cm away: sprint";
  GameTimer_SetRootSeconds(12.1f);
  Run();
  EXPECT_FLOAT_EQ(walker_->physics->position[0], 0.0f);
  EXPECT_FLOAT_EQ(walker_->physics->position[2], 600.0f);
  EXPECT_EQ(Run(), BEHAVIOR_POP) << "there now";
  // A walker that keeps moving is never placed.
  Place(walker_, 0.0f, 0.0f);
  Behavior_PushDrillGoTo(walker_, target, 0, -1.0f, GAMETYPE_NO_DRILL_STEP, 2.0f);
  for (int32_t f = 0; f < 300; ++f) {
    GameTimer_SetRootSeconds(20.0f + f / 60.0f);
    Place(walker_, 0.0f, 1.0f * f);
    Run();
  }
  EXPECT_FLOAT_EQ(walker_->physics->position[2], 299.0f);
}

TEST_F(DRILL_ROWS_TEST, AWalkerSlowsTowardTheTargetOrKeepsTheStepsSpeed) {
  const float target[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  struct CASE {
    float distance;
    float speed;
  };
  // No step: 0.7 at 365.76 cm, 0.4 + 0.3 d / 365.76 nearer, 1.0 farther.
  for (const CASE& c : {CASE{500.0f, 1.0f}, CASE{365.0f, 0.4f + 0.3f * 365.0f / 365.76f}, CASE{100.0f, 0.4f + 0.3f * 100.0f / 365.76f}}) {
    Behavior_ClearStack(walker_);
    Place(walker_, 0.0f, c.distance);
    Behavior_PushDrillGoTo(walker_, target, 0, -1.0f, GAMETYPE_NO_DRILL_STEP, 0.0f);
    EXPECT_EQ(Run(), BEHAVIOR_STAY);
    EXPECT_NEAR(walker_->controller->stick_magnitude, c.speed, 1e-4f) << c.distance;
  }
  Place(walker_, 0.0f, 20.0f);
  EXPECT_EQ(Run(), BEHAVIOR_POP);
  EXPECT_FLOAT_EQ(walker_->controller->stick_magnitude, 0.0f) << "stops on arrival";
  // Following step 3: 0.9 near the target and after arriving; when the drill
  // moves on the walk ends.
  const GAMETYPE_DRILL_STEP steps[4] = {};
  GAMETYPE_DRILL_RECORD record{3, 4, steps, -1, 0, nullptr, 0};
  GameType_SetDrillRecord(&record);
  Place(walker_, 0.0f, 100.0f);
  Behavior_PushDrillGoTo(walker_, target, 0, 152.4f, 3, 10.0f);
  Place(walker_, 0.0f, 200.0f);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_NEAR(walker_->controller->stick_magnitude, 0.9f, 1e-4f);
  EXPECT_EQ(walker_->controller->buttons & 1u, 0u) << "no sprint while following a step";
  Place(walker_, 0.0f, 100.0f);
  EXPECT_EQ(Run(), BEHAVIOR_POP);
  EXPECT_FLOAT_EQ(walker_->controller->stick_magnitude, 0.9f);
  Behavior_PushDrillGoTo(walker_, target, 0, 10.0f, 3, 10.0f);
  record.step = 4;
  EXPECT_EQ(Run(), BEHAVIOR_POP);
  EXPECT_FLOAT_EQ(walker_->controller->stick_magnitude, 0.9f);
  // The give-up flag ends the walk 3 s after its start.
  Behavior_PushDrillGoTo(walker_, target, BEHAVIOR_DRILL_GIVE_UP, 10.0f, GAMETYPE_NO_DRILL_STEP, 0.0f);
  Place(walker_, 0.0f, 300.0f);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  GameTimer_SetRootSeconds(13.0f);
  EXPECT_EQ(Run(), BEHAVIOR_POP);
}

TEST_F(DRILL_ROWS_TEST, TheDrillSpotWalkPushesAWalkUntilNear) {
  const float spots[1][4] = {{0.0f, 0.0f, 500.0f, 1.0f}};
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 0, nullptr, 0, 1, spots, 0};
  Behavior_Push(walker_, &BEHAVIOR_DRILL_TO_DRILL_SPOT);
  EXPECT_EQ(Run(), BEHAVIOR_POP) << "no spot";
  Behavior_Push(walker_, &BEHAVIOR_DRILL_TO_DRILL_SPOT);
  GameType_SetDrillRecord(&record);
  Place(walker_, 0.0f, 0.0f);
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  ASSERT_EQ(Behavior_GetTop(walker_)->row, &BEHAVIOR_DRILL_GO_TO);
  Behavior_PopOne(walker_);
  Place(walker_, 0.0f, 450.0f);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_FLOAT_EQ(walker_->controller->stick_magnitude, 0.0f);
}

// The guard spot court evaluation gives: far outside every box.
float g_guard_x = 700.0f;
float g_guard_z = 300.0f;

TEST_F(DRILL_ROWS_TEST, TheBoxedLowGuardNeverLeavesTheLowBox) {
  COURTEVAL_SPOT_SERVICES spots{};
  spots.CourtEval_ComputeGuardSpot = [](COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT* context) {
    EXPECT_EQ(context->pickupLevel, 3) << "guard context level 3";
    spot->point[0] = g_guard_x;
    spot->point[2] = g_guard_z;
    spot->point[3] = 1.0f;
    return 1;
  };
  CourtEval_SetSpotServices(&spots);
  GAME_ACTOR* holder = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->holder = holder;
  ball->state = 1;
  const float d = static_cast<float>(Actor_GetAttackDirection(holder->team));
  struct CASE {
    float x, z;
  };
  for (int32_t boxed : {1, 0}) {
    for (const CASE& c : {CASE{700.0f, 300.0f}, CASE{-900.0f, -1500.0f}, CASE{100.0f, 1200.0f}, CASE{-50.0f, 2000.0f}}) {
      g_guard_x = c.x;
      g_guard_z = d * c.z;
      Behavior_ClearStack(walker_);
      if (boxed)
        Behavior_PushDrillGuardLowBoxed(walker_);
      else
        Behavior_PushDrillGuardLow(walker_);
      EXPECT_EQ(Run(), BEHAVIOR_STAY);
      const COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(walker_));
      ASSERT_NE(slot, nullptr);
      if (boxed) {
        EXPECT_LE(std::fabs(slot->spot[0]), BEHAVIOR_LOW_BOX_X) << c.x << " " << c.z;
        EXPECT_GE(slot->spot[2] * d, BEHAVIOR_LOW_BOX_NEAR) << c.x << " " << c.z;
        EXPECT_LE(slot->spot[2] * d, BEHAVIOR_LOW_BOX_FAR) << c.x << " " << c.z;
      }
    }
  }
  // The free twin chases a loose ball instead.
  ball->holder = nullptr;
  ball->state = 7;
  Behavior_ClearStack(walker_);
  Behavior_PushDrillGuardLow(walker_);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  CourtEval_SetSpotServices(nullptr);
  ball->state = 0;
}

float g_finish_range = 0.0f;
float g_stamp = 0.0f;
int32_t g_starting = 0;

// The one-on-one guards by ball state: the holder leaves, a shot in the
// air sends him to the rebound, a loose ball to the chase (the contest
// guard reruns, the ball guard stays), and a live ball puts him on the
// defender spot, the contest guard's on the shooter's line to the basket.
TEST_F(DRILL_ROWS_TEST, TheOneOnOneGuardsFollowTheBallState) {
  COURTEVAL_SPOT_SERVICES spots{};
  spots.CourtEval_GetDefenderSpot = [](COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR*, GAME_ACTOR*) {
    spot->point[0] = 200.0f;  // beside the opponent, off his basket line
    spot->point[2] = 100.0f;
    spot->point[3] = 1.0f;
    return 1;
  };
  CourtEval_SetSpotServices(&spots);
  GAME_ACTOR* opponent = Slot(Away(), 2);
  GAME_ACTOR*& matchup = CourtEval_GetTeamControl(Home())->assigned_opponents[Actor_GetCourtSlot(walker_)];
  GAME_ACTOR* const kept = matchup;
  matchup = opponent;
  ASSERT_EQ(Actor_GetOpponent(walker_), opponent);
  Place(opponent, 0.0f, 0.0f);
  Place(walker_, 300.0f, 300.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    const BEHAVIOR_DESC* row;
    int32_t state;
    bool holds;
    int32_t result;
    const BEHAVIOR_DESC* top;
  };
  for (const CASE& c : {CASE{&BEHAVIOR_DRILL_GUARD_CONTEST, 1, true, BEHAVIOR_POP, &BEHAVIOR_DRILL_GUARD_CONTEST},
                        CASE{&BEHAVIOR_DRILL_GUARD_BALL, 1, true, BEHAVIOR_POP, &BEHAVIOR_DRILL_GUARD_BALL},
                        CASE{&BEHAVIOR_DRILL_GUARD_CONTEST, 3, false, BEHAVIOR_RUN_AGAIN, &BEHAVIOR_DRILL_REBOUND},
                        CASE{&BEHAVIOR_DRILL_GUARD_BALL, 4, false, BEHAVIOR_RUN_AGAIN, &BEHAVIOR_DRILL_REBOUND},
                        CASE{&BEHAVIOR_DRILL_GUARD_CONTEST, 7, false, BEHAVIOR_RUN_AGAIN, &BEHAVIOR_CHASE_LOOSE_BALL},
                        CASE{&BEHAVIOR_DRILL_GUARD_BALL, 0, false, BEHAVIOR_STAY, &BEHAVIOR_CHASE_LOOSE_BALL},
                        CASE{&BEHAVIOR_DRILL_GUARD_CONTEST, 5, false, BEHAVIOR_STAY, &BEHAVIOR_DRILL_GUARD_CONTEST},
                        CASE{&BEHAVIOR_DRILL_GUARD_BALL, 9, false, BEHAVIOR_STAY, &BEHAVIOR_DRILL_GUARD_BALL}}) {
    Behavior_ClearStack(walker_);
    Behavior_Push(walker_, c.row);
    ball->state = c.state;
    ball->holder = c.holds ? walker_ : nullptr;
    EXPECT_EQ(Run(), c.result) << c.row << " " << c.state;
    EXPECT_EQ(Behavior_GetTop(walker_)->row, c.top) << c.state;
  }
  ball->holder = opponent;
  ball->state = 1;
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(opponent->team));
  const float len = std::hypot(basket[0], basket[2]);
  for (const BEHAVIOR_DESC* row : {&BEHAVIOR_DRILL_GUARD_CONTEST, &BEHAVIOR_DRILL_GUARD_BALL}) {
    Behavior_ClearStack(walker_);
    Behavior_Push(walker_, row);
    EXPECT_EQ(Run(), BEHAVIOR_STAY);
    const COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(walker_));
    ASSERT_NE(slot, nullptr);
    if (row == &BEHAVIOR_DRILL_GUARD_BALL) {
      EXPECT_FLOAT_EQ(slot->spot[0], 200.0f);
      EXPECT_FLOAT_EQ(slot->spot[2], 100.0f);
      continue;
    }
    // On the line from the opponent to his basket, at the spot's distance
    // along it (at least 60.96).
    const float along = (200.0f * basket[0] + 100.0f * basket[2]) / len;
    EXPECT_NEAR(slot->spot[0], basket[0] / len * std::fmax(along, BEHAVIOR_CONTEST_LINE_MIN), 0.01f);
    EXPECT_NEAR(slot->spot[2], basket[2] / len * std::fmax(along, BEHAVIOR_CONTEST_LINE_MIN), 0.01f);
  }
  // The opponent's shot start: the contest guard jumps; a stamp over 10 s
  // old is cleared.
  BEHAVIOR_DRILL_SERVICES services{};
  services.Rules_GetShotStartStamp = [](const GAME_ACTOR*) { return g_stamp; };
  services.Rules_ClearShotStartStamp = [](GAME_ACTOR*) { g_stamp = 0.0f; };
  services.Rules_IsShotStarting = [](const GAME_ACTOR*) { return g_starting; };
  Behavior_SetDrillServices(&services);
  Behavior_ClearStack(walker_);
  Behavior_Push(walker_, &BEHAVIOR_DRILL_GUARD_CONTEST);
  g_stamp = 1.0f;
  g_starting = 0;
  walker_->controller->requested_move = 0;
  Run();
  EXPECT_EQ(walker_->controller->requested_move, 0);
  EXPECT_FLOAT_EQ(g_stamp, 1.0f) << "9 s old at game time 10";
  GameTimer_SetRootSeconds(11.5f);
  g_starting = 1;
  Run();
  EXPECT_EQ(walker_->controller->requested_move, BEHAVIOR_CONTEST_JUMP_MOVE);
  EXPECT_FLOAT_EQ(g_stamp, 0.0f) << "10.5 s old";
  Behavior_SetDrillServices(nullptr);
  CourtEval_SetSpotServices(nullptr);
  matchup = kept;
  ball->holder = nullptr;
  ball->state = 0;
}

// The drive finishes by the drill's finish kind once inside the finish
// range less 121.92 cm of the basket; outside it it sprints to the spot.
TEST_F(DRILL_ROWS_TEST, TheDriveFinishesByTheDrillsKindInsideItsRange) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float spots[1][4] = {{200.0f, 0.0f, 900.0f, 1.0f}};
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 0, nullptr, 0, 1, spots, 0};
  GameType_SetDrillRecord(&record);
  Behavior_PushDrillDrive(walker_);
  EXPECT_EQ(Run(), BEHAVIOR_POP) << "not the holder";
  ball->holder = walker_;
  // No finish range from the animation system: even under the basket the
  // drive only steers.
  Place(walker_, 0.0f, BEHAVIOR_DRILL_BASKET_Z - 10.0f);
  walker_->controller->requested_move = 0;
  walker_->controller->buttons = 0;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(walker_->controller->requested_move, 0);
  EXPECT_NE(walker_->controller->buttons & 1u, 0u) << "sprint";
  EXPECT_GT(walker_->controller->stick_magnitude, 0.0f);

  BEHAVIOR_DRILL_SERVICES services{};
  services.Anim_GetFinishRange = [](const GAME_ACTOR*) { return g_finish_range; };
  Behavior_SetDrillServices(&services);
  g_finish_range = 400.0f;  // finishes within 278.08 cm
  struct CASE {
    int32_t kind;
    float distance;
    int32_t move;  // -2 either 22 or 23
  };
  for (const CASE& c : {CASE{3, 270.0f, 22}, CASE{4, 100.0f, 23}, CASE{6, 0.0f, 25}, CASE{2, 50.0f, -2},
                        CASE{5, 50.0f, 0}, CASE{3, 290.0f, 0}}) {
    record.finish_kind = c.kind;
    Place(walker_, 0.0f, BEHAVIOR_DRILL_BASKET_Z - c.distance);
    walker_->controller->requested_move = 0;
    walker_->controller->buttons = 0;
    EXPECT_EQ(Run(), BEHAVIOR_STAY) << c.kind << " " << c.distance;
    const int32_t move = walker_->controller->requested_move;
    if (c.move == -2)
      EXPECT_TRUE(move == 22 || move == 23) << move;
    else
      EXPECT_EQ(move, c.move) << c.kind << " " << c.distance;
    EXPECT_EQ(walker_->controller->buttons & 1u, c.distance > 278.0f ? 1u : 0u) << c.distance;
  }
  // Outside the range without a spot the drive ends.
  record.spot = -1;
  Place(walker_, 0.0f, 0.0f);
  EXPECT_EQ(Run(), BEHAVIOR_POP);
  Behavior_SetDrillServices(nullptr);
  ball->holder = nullptr;
}

// Through the match's frames: the idle holds the stick at rest while the
// drive carries the holder toward the drill's spot.
TEST_F(DRILL_ROWS_TEST, InAMatchTheIdleStandsAndTheDriveMovesToTheSpot) {
  GAME_ACTOR* idler = Slot(Home(), 3);
  Behavior_ClearStack(idler);
  Behavior_PushDrillIdle(idler);
  const float spots[1][4] = {{0.0f, 0.0f, 900.0f, 1.0f}};
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 0, nullptr, 0, 1, spots, 0};
  GameType_SetDrillRecord(&record);
  Ball_GetCurrentBall()->holder = walker_;
  Place(walker_, 0.0f, 0.0f);
  Behavior_PushDrillDrive(walker_);
  for (int32_t f = 0; f < 30; ++f) {
    GameTimer_SetRootSeconds(10.0f + f / 60.0f);
    idler->controller->stick_magnitude = 0.5f;
    Behavior_RunStack(idler);
    Behavior_RunStack(walker_);
    EXPECT_FLOAT_EQ(idler->controller->stick_magnitude, 0.0f);
    EXPECT_EQ(Behavior_GetTop(idler)->row, &BEHAVIOR_DRILL_IDLE);
    ASSERT_EQ(Behavior_GetTop(walker_)->row, &BEHAVIOR_DRILL_DRIVE_AND_FINISH);
  }
  EXPECT_GT(walker_->controller->stick_magnitude, 0.0f);
  Ball_GetCurrentBall()->holder = nullptr;
}

}  // namespace drill_rows_test
