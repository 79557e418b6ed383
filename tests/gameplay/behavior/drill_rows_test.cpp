#include "gameplay/behavior/drill_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/behavior/drill_guard_rows.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spots.h"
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
    EXPECT_EQ(context->pickup_level, 3) << "guard context level 3";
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

}  // namespace drill_rows_test
