#include "gameplay/behavior/drills/drill_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/drills/drill_guard_rows.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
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
    GameType_SetDrillStepRecord(nullptr);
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
  GAMETYPE_DRILL_RECORD record{3, 4, steps, -1, 0, nullptr, 0, 0, 0, nullptr, 0.0f, {}, 0, nullptr};
  GameType_SetDrillStepRecord(&record);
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
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 0, nullptr, 0, 1, spots, 0, 0, 0, nullptr, 0.0f, {}, 0, nullptr};
  Behavior_Push(walker_, &BEHAVIOR_DRILL_TO_DRILL_SPOT);
  EXPECT_EQ(Run(), BEHAVIOR_POP) << "no spot";
  Behavior_Push(walker_, &BEHAVIOR_DRILL_TO_DRILL_SPOT);
  GameType_SetDrillStepRecord(&record);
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
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 0, nullptr, 0, 1, spots, 0, 0, 0, nullptr, 0.0f, {}, 0, nullptr};
  GameType_SetDrillStepRecord(&record);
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
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 0, nullptr, 0, 1, spots, 0, 0, 0, nullptr, 0.0f, {}, 0, nullptr};
  GameType_SetDrillStepRecord(&record);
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

// ------------------------------------------------- stations, collection, deny, attack

// Three balls in the list; the walker holds none.
class DRILL_BALLS_TEST : public DRILL_ROWS_TEST {
 protected:
  void SetUp() override {
    DRILL_ROWS_TEST::SetUp();
    kept_balls_ = Ball_GetBallCount();
    Ball_AllocateBalls(3);
    int32_t i = 0;
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next, ++i) {
      balls_[i] = b;
      b->state = 7;
      b->position[0] = -600.0f + 300.0f * i;
      b->position[2] = 600.0f;
    }
  }
  void TearDown() override {
    if (matchup_) *matchup_ = kept_matchup_;
    Ball_AllocateBalls(kept_balls_);
    Behavior_SetDrillServices(nullptr);
    DRILL_ROWS_TEST::TearDown();
  }
  // The chase on top and the ball it runs after.
  const GAME_BALL* Chased() {
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(walker_);
    if (!top || top->row != &BEHAVIOR_CHASE_LOOSE_BALL) return nullptr;
    return static_cast<const BEHAVIOR_CHASE_PARAMS*>(static_cast<const void*>(top->params))->ball;
  }
  const float* GoToTarget(int32_t below_top) {
    const BEHAVIOR_STACK* s = walker_->behavior_stack;
    const BEHAVIOR_ENTRY& e = s->entries[s->count - 1 - below_top];
    EXPECT_EQ(e.row, &BEHAVIOR_DRILL_GO_TO);
    return static_cast<const BEHAVIOR_DRILL_GO_TO_PARAMS*>(static_cast<const void*>(e.params))->target;
  }
  // The walker guards the opponent until the test ends.
  GAME_ACTOR* Guard(GAME_ACTOR* opponent) {
    matchup_ = &CourtEval_GetTeamControl(Home())->assigned_opponents[Actor_GetCourtSlot(walker_)];
    kept_matchup_ = *matchup_;
    *matchup_ = opponent;
    return opponent;
  }
  int32_t kept_balls_ = 1;
  GAME_BALL* balls_[3] = {};
  GAME_ACTOR** matchup_ = nullptr;
  GAME_ACTOR* kept_matchup_ = nullptr;
};

TEST_F(DRILL_BALLS_TEST, AStationChasesAnAllowedBallThenRunsItsStep) {
  GAMETYPE_DRILL_STEP steps[1] = {{2, 0, 1, {200.0f, 0.0f, 800.0f, 1.0f}}};
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 1, steps, -1, 0, nullptr, 0, 0, 0, nullptr, 0.0f, {}, 0, nullptr};
  GameType_SetDrillStepRecord(&record);
  Behavior_PushDrillStation(walker_);
  EXPECT_EQ(Run(), BEHAVIOR_POP) << "no valid step";
  record.step = 0;
  Behavior_PushDrillStation(walker_);
  EXPECT_EQ(Run(), BEHAVIOR_STAY) << "no ball allowed";
  const int32_t side = walker_->team->side_index;
  record.allowed_balls[side][Actor_GetCourtSlot(walker_) - 1] = 1u << balls_[2]->index;
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(Chased(), balls_[2]) << "the first allowed ball of the list";
  Behavior_PopOne(walker_);

  // Kind 2: a move of the nine drawn at once, asked for 0.2 s later with the
  // stick at rest; meanwhile the holder steers to the step point.
  Ball_SetHolder(balls_[0], walker_);
  Place(walker_, 0.0f, 0.0f);
  walker_->controller->requested_move = 0;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(walker_->controller->requested_move, 0);
  EXPECT_GT(walker_->controller->stick_magnitude, 0.0f);
  GameTimer_SetRootSeconds(10.25f);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  const int32_t move = walker_->controller->requested_move;
  EXPECT_NE(std::find(std::begin(BEHAVIOR_STATION_MOVES), std::end(BEHAVIOR_STATION_MOVES), move),
            std::end(BEHAVIOR_STATION_MOVES)) << move;
  EXPECT_FLOAT_EQ(walker_->controller->stick_magnitude, 0.0f);
  walker_->controller->requested_move = 0;
  GameTimer_SetRootSeconds(12.9f);
  Run();
  EXPECT_EQ(walker_->controller->requested_move, 0) << "the next draw 3 s after the last";

  // Kinds 0 and 1: the cone route of the variant, each step following the
  // drill step; the sub-kind signs x, mirrored for kind 1.
  struct CASE {
    int32_t kind, sub_kind, variant;
    int32_t steps;      // -1: the station ends
    float first_dx, first_dz;
  };
  for (const CASE& c : {CASE{0, 1, 1, 1, 106.68f, 152.4f}, CASE{0, 2, 1, 1, -106.68f, 152.4f},
                        CASE{1, 2, 1, 1, 106.68f, 152.4f}, CASE{0, 1, 2, 2, 106.68f, 152.4f},
                        CASE{0, 1, 3, 2, -106.68f, 190.5f}, CASE{0, 1, 4, -1, 0.0f, 0.0f}}) {
    steps[0] = {c.kind, c.sub_kind, c.variant, {200.0f, 0.0f, 800.0f, 1.0f}};
    Behavior_ClearStack(walker_);
    Behavior_PushDrillStation(walker_);
    const int32_t result = Run();
    if (c.steps < 0) {
      EXPECT_EQ(result, BEHAVIOR_POP) << c.variant;
      continue;
    }
    EXPECT_EQ(result, BEHAVIOR_RUN_AGAIN);
    ASSERT_EQ(walker_->behavior_stack->count, 1 + c.steps) << c.kind << c.sub_kind << c.variant;
    const float* first = GoToTarget(0);
    EXPECT_NEAR(first[0], 200.0f + c.first_dx, 1e-3f) << c.kind << c.sub_kind << c.variant;
    EXPECT_NEAR(first[2], 800.0f + c.first_dz, 1e-3f);
    const BEHAVIOR_DRILL_GO_TO_PARAMS* w =
        Behavior_GetParams<BEHAVIOR_DRILL_GO_TO_PARAMS>(Behavior_GetTop(walker_));
    EXPECT_EQ(w->step, 0);
    EXPECT_FLOAT_EQ(w->tolerance, BEHAVIOR_ROUTE_TOLERANCE);
    EXPECT_FLOAT_EQ(w->interval, BEHAVIOR_ROUTE_INTERVAL);
  }
  Ball_SetHolder(balls_[0], nullptr);
}

TEST_F(DRILL_BALLS_TEST, AnObstacleStationGoesBeyondRoundsItAndReturns) {
  GAMETYPE_DRILL_STEP steps[1] = {{3, 0, 0, {0.0f, 0.0f, 300.0f, 1.0f}}};
  GAMETYPE_DRILL_OBSTACLE obstacles[2] = {{{0.0f, 0.0f, -700.0f, 1.0f}, 0}, {{0.0f, 0.0f, 900.0f, 1.0f}, 0}};
  GAMETYPE_DRILL_RECORD record{0, 1, steps, -1, 0, nullptr, 0, 0, 2, obstacles, 20.0f, {}, 0, nullptr};
  GameType_SetDrillStepRecord(&record);
  Ball_SetHolder(balls_[0], walker_);
  // Far from the obstacle on the step point's side: a step 228.6 cm beyond it.
  Place(walker_, 0.0f, 0.0f);
  Behavior_PushDrillStation(walker_);
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  EXPECT_NEAR(GoToTarget(0)[2], 900.0f + BEHAVIOR_OBSTACLE_BEYOND, 1e-3f);
  Behavior_PopOne(walker_);
  // Near it before its time: an obstacle move asked for on the next frame.
  Place(walker_, 50.0f, 700.0f);
  walker_->controller->requested_move = 0;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(walker_->controller->requested_move, 0);
  GameTimer_SetRootSeconds(10.02f);
  Run();
  const int32_t move = walker_->controller->requested_move;
  EXPECT_TRUE(move == 73 || move == 80 || move == 81 || move == 78) << move;
  // Its time come: beside it on the actor's side, then 106.68 back.
  GameTimer_SetRootSeconds(20.0f);
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  EXPECT_NEAR(GoToTarget(0)[0], BEHAVIOR_OBSTACLE_SIDE, 1e-3f);
  EXPECT_NEAR(GoToTarget(0)[2], 900.0f, 1e-3f);
  EXPECT_NEAR(std::hypot(GoToTarget(1)[0] - GoToTarget(0)[0], GoToTarget(1)[2] - GoToTarget(0)[2]), BEHAVIOR_ROUTE_X,
              1e-2f);
  EXPECT_LT(GoToTarget(1)[2], 900.0f) << "toward the step point";
  // Cleared: a step 365.76 cm from the step point toward the actor.
  Behavior_ClearStack(walker_);
  obstacles[1].cleared = 1;
  Place(walker_, 0.0f, 1000.0f);
  Behavior_PushDrillStation(walker_);
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  EXPECT_NEAR(GoToTarget(0)[2], 300.0f + BEHAVIOR_STATION_RETURN, 1e-2f);
  Ball_SetHolder(balls_[0], nullptr);
}

TEST_F(DRILL_BALLS_TEST, CollectionAndPassStationsChaseTheRightBallAndPassToTheSpot) {
  Place(walker_, 300.0f, 600.0f);  // at ball 2
  balls_[2]->state = 1;            // held: not collected
  Behavior_PushDrillCollect(walker_);
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(Chased(), balls_[1]) << "the nearest not held nor shot";
  Behavior_ClearStack(walker_);
  balls_[2]->state = 7;

  // With a ball and the drill's spot: the walk there (106.68) on top.
  const float spots[1][4] = {{-400.0f, 0.0f, 200.0f, 1.0f}};
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 0, nullptr, 0, 1, spots, 0, 0, 0, nullptr, 0.0f, {}, 0, nullptr};
  GameType_SetDrillStepRecord(&record);
  Ball_SetHolder(balls_[0], walker_);
  Behavior_PushDrillCollect(walker_);
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  EXPECT_FLOAT_EQ(GoToTarget(0)[0], -400.0f);
  EXPECT_FLOAT_EQ(Behavior_GetParams<BEHAVIOR_DRILL_GO_TO_PARAMS>(Behavior_GetTop(walker_))->tolerance, 106.68f);

  // The pass station: move 0 and a walk to the spot without slow-down, or
  // move 1 with the ball's slot kept when the drill names no spot.
  Behavior_ClearStack(walker_);
  Behavior_Push(walker_, &BEHAVIOR_DRILL_PASS_STATION);
  walker_->controller->requested_move = 7;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(walker_->controller->requested_move, 0);
  const BEHAVIOR_DRILL_GO_TO_PARAMS* w = Behavior_GetParams<BEHAVIOR_DRILL_GO_TO_PARAMS>(Behavior_GetTop(walker_));
  EXPECT_EQ(w->flags, BEHAVIOR_DRILL_NO_SLOWDOWN);
  EXPECT_FLOAT_EQ(w->tolerance, 91.44f);
  Behavior_ClearStack(walker_);
  record.spot = -1;
  Behavior_Push(walker_, &BEHAVIOR_DRILL_PASS_STATION);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(walker_->controller->requested_move, 1);
  EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(walker_)->params, 0), balls_[0]->index);
  Ball_SetHolder(balls_[0], nullptr);

  // Without a ball: the nearest free ball released over 1 s ago and not
  // reserved; none such and a shot in the air: the drill rebound.
  for (GAME_BALL* b : balls_) b->state_time = 5.0f;
  balls_[2]->flags |= BEHAVIOR_BALL_RESERVED;
  balls_[1]->state_time = 9.5f;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(Chased(), balls_[0]);
  Behavior_PopOne(walker_);
  balls_[0]->state = 5;
  balls_[1]->state = 3;
  Ball_GetCurrentBall()->flags &= ~BEHAVIOR_BALL_RESERVED;
  Ball_GetCurrentBall()->state = 3;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(Behavior_GetTop(walker_)->row, &BEHAVIOR_DRILL_REBOUND);
}

TEST_F(DRILL_BALLS_TEST, TheDenyFollowsTheBallState) {
  GAME_ACTOR* opponent = Guard(Slot(Away(), 2));
  Place(opponent, 0.0f, 0.0f);
  Place(walker_, 100.0f, 300.0f);
  const int32_t kept_state = GameType_GetCurrentStateId();
  GameType_SetState(10);  // the close on a driver starts in live play
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[0] = 0.0f;
  ball->position[2] = 600.0f;
  struct CASE {
    int32_t state;
    int32_t result;
    const BEHAVIOR_DESC* top;
  };
  for (const CASE& c : {CASE{3, BEHAVIOR_RUN_AGAIN, &BEHAVIOR_DRILL_REBOUND},
                        CASE{8, BEHAVIOR_STAY, &BEHAVIOR_CHASE_LOOSE_BALL},
                        CASE{5, BEHAVIOR_STAY, &BEHAVIOR_CLOSE_ON_DRIVER},
                        CASE{1, BEHAVIOR_STAY, &BEHAVIOR_DRILL_DENY}}) {
    Behavior_ClearStack(walker_);
    Behavior_PushDrillDeny(walker_);
    ball->state = c.state;
    EXPECT_EQ(Run(), c.result) << c.state;
    EXPECT_EQ(Behavior_GetTop(walker_)->row, c.top) << c.state;
    if (c.state == 5) {  // the ball-opponent segment's point nearest the guard
      EXPECT_FLOAT_EQ(Behavior_GetWordFloat(Behavior_GetTop(walker_)->params, 2), 300.0f);
      EXPECT_EQ(Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(Behavior_GetTop(walker_)->params, 4))),
                opponent);
    }
  }
  // A held ball: 91.44 from the opponent toward it; within 121.92 of him the
  // ball's line to that spot.
  const COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(walker_));
  ASSERT_NE(slot, nullptr);
  EXPECT_FLOAT_EQ(slot->spot[0], 0.0f);
  EXPECT_FLOAT_EQ(slot->spot[2], BEHAVIOR_DENY_SPOT);
  Place(walker_, 50.0f, 100.0f);
  Run();
  EXPECT_FLOAT_EQ(slot->spot[2], 100.0f);
  Ball_SetHolder(ball, walker_);
  EXPECT_EQ(Run(), BEHAVIOR_POP);
  Ball_SetHolder(ball, nullptr);
  ball->state = 0;
  GameType_SetState(kept_state);
}

int32_t g_drill_move = 0;
int32_t g_contact = 0;
int32_t g_restarts = 0;
int32_t g_event = -1;

TEST_F(DRILL_BALLS_TEST, TheAttackOnTheBasketTakesItsMovesAndRestartsWhenStopped) {
  BEHAVIOR_DRILL_SERVICES services{};
  services.Rules_StartDrillMove = [](GAME_ACTOR*, int32_t which) { return which == g_drill_move ? 1 : 0; };
  services.Rules_PassesDrillContact = [](GAME_ACTOR*, GAME_ACTOR*) { return g_contact; };
  services.Ball_RestartDrill = [](int32_t value, float time) {
    EXPECT_EQ(value, 4);
    EXPECT_FLOAT_EQ(time, 30.0f);
    ++g_restarts;
  };
  services.GameType_GetDrillFollowUp = [](GAME_ACTOR*) { return &BEHAVIOR_DRILL_IDLE; };
  services.GameType_RaiseDrillEvent = [](int32_t event, int32_t) { g_event = event; };
  Behavior_SetDrillServices(&services);
  BEHAVIOR_ATTACK_BASKET_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_ATTACK_BASKET_PARAMS>(Behavior_Push(walker_, &BEHAVIOR_DRILL_ATTACK_BASKET));
  EXPECT_EQ(Run(), BEHAVIOR_POP) << "no ball";
  p = Behavior_GetParams<BEHAVIOR_ATTACK_BASKET_PARAMS>(Behavior_Push(walker_, &BEHAVIOR_DRILL_ATTACK_BASKET));
  p->first_move = 1;
  p->second_moves = 2;
  p->reset_distance = 600.0f;
  p->restart_value = 4;
  p->start_time = 10.0f;
  p->drill_time = 30.0f;
  Ball_SetHolder(balls_[0], walker_);
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(walker_->team));
  Place(walker_, 0.0f, basket[2] * 0.5f);
  g_drill_move = 1;
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(p->first_move, 0);
  g_drill_move = 2;
  EXPECT_EQ(Run(), BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(p->second_moves, 1);
  g_drill_move = 0;
  walker_->controller->buttons = 0x228u;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(walker_->controller->buttons, 0x2u) << "0x8, 0x20, 0x200 up, 0x2 down";
  EXPECT_GT(walker_->controller->stick_magnitude, 0.0f);
  // A defender's contact stops it: follow-up, restart, and whoever is nearer
  // the basket than the reset spot moved out to it.
  GAME_ACTOR* near = Slot(Away(), 3);
  Place(near, basket[0], basket[2] - basket[2] / std::fabs(basket[2]) * 200.0f);
  g_contact = 1;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(Behavior_GetTop(walker_)->row, &BEHAVIOR_DRILL_IDLE);
  EXPECT_EQ(walker_->behavior_stack->count, 1);
  EXPECT_EQ(g_restarts, 1);
  EXPECT_EQ(g_event, -1);
  EXPECT_NEAR(std::hypot(near->physics->position[0] - basket[0], near->physics->position[2] - basket[2]), 600.0f, 0.01f);
  // With 5 s or less of the drill left: drill event 7, no restart.
  Behavior_ClearStack(walker_);
  p = Behavior_GetParams<BEHAVIOR_ATTACK_BASKET_PARAMS>(Behavior_Push(walker_, &BEHAVIOR_DRILL_ATTACK_BASKET));
  p->start_time = 0.0f;
  p->drill_time = 15.0f;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(g_event, BEHAVIOR_DRILL_EVENT_TIME_UP);
  EXPECT_EQ(g_restarts, 1);
  g_contact = 0;
  Ball_SetHolder(balls_[0], nullptr);
}

// Through the match's frames: a deny guard shadows the opponent while the
// ball is held, frame after frame, and stays on his stack.
TEST_F(DRILL_BALLS_TEST, InAMatchTheDenyKeepsBetweenBallAndOpponent) {
  GAME_ACTOR* opponent = Guard(Slot(Away(), 2));
  Place(opponent, 0.0f, 0.0f);
  Place(walker_, 300.0f, -300.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, Slot(Away(), 1));
  ball->state = 1;
  Behavior_PushDrillDeny(walker_);
  for (int32_t f = 0; f < 30; ++f) {
    GameTimer_SetRootSeconds(10.0f + f / 60.0f);
    Behavior_RunStack(walker_);
    ASSERT_EQ(Behavior_GetTop(walker_)->row, &BEHAVIOR_DRILL_DENY) << f;
  }
  EXPECT_GT(walker_->controller->stick_magnitude, 0.0f);
  Ball_SetHolder(ball, nullptr);
  ball->state = 0;
}

// ------------------------------------------------- in a started match's frames

class DRILL_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
  }
  void TearDown() override {
    GameType_SetDrillStepRecord(nullptr);
    GAME_START_TEST::TearDown();
  }
};

// A station holder steers to his step point and, frame by frame, asks for
// one of the station's moves 0.2 s after each draw, one draw every 3 s.
TEST_F(DRILL_FRAME_TEST, AStationHolderStepsToHisPointAndAsksForAStationMoveEveryThreeSeconds) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAMETYPE_DRILL_STEP steps[1] = {{2, 0, 0, {300.0f, 0.0f, 500.0f, 1.0f}}};
  GAMETYPE_DRILL_RECORD record{0, 1, steps, -1, 0, nullptr, 0, 0, 0, nullptr, 0.0f, {}, 0, nullptr};
  GameType_SetDrillStepRecord(&record);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  Ball_GetCurrentBall()->state = 1;
  Behavior_ClearStack(a);
  Behavior_PushDrillStation(a);
  int32_t asked = 0;
  float steered = 0.0f;
  for (int32_t f = 0; f < 210; ++f) {  // 3.5 s
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_TRUE(Behavior_IsTopRow(a, &BEHAVIOR_DRILL_STATION)) << f;
    ASSERT_NE(a->behavior_stack->saved_control, nullptr);
    const BEHAVIOR_SAVED_CONTROL& saved = *a->behavior_stack->saved_control;
    if (std::find(std::begin(BEHAVIOR_STATION_MOVES), std::end(BEHAVIOR_STATION_MOVES), saved.requested_move) !=
        std::end(BEHAVIOR_STATION_MOVES))
      ++asked;
    steered = std::fmax(steered, saved.stick_magnitude);
  }
  EXPECT_EQ(asked, 2) << "drawn at once and 3 s later, each asked for 0.2 s on";
  EXPECT_GT(steered, 0.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

}  // namespace drill_rows_test
