#include <gtest/gtest.h>

#include <functional>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/launchers/situation_launchers.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/behavior/options/clock_decisions.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_order.h"
#include "tests/gameplay/behavior/run_top.h"
#include "tests/support/court_turn.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace offence_core_rows_test {

using match_fixture::MATCH_TEST;
using run_top::RunTop;

// Live play at 100 s, home attacking, its slot-1 player holding the ball at
// (0, 300); the slot-2 player at (400, 900) runs the rows.
class OffenceCoreRows : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    court_turn::SendHomeTowardPlusZ();  // the staged points are written for home attacking +z
    Util_GetGameRandomGenerator().Seed(7);
    StageHomePass();
    runner = Slot(Home(), 2);
    Behavior_ClearStack(runner);
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* runner = nullptr;
};

// Each point row runs toward the point its launcher wrote (requesting move
// 54 where its words say so) and pops once there.
TEST_F(OffenceCoreRows, EachPointRowRunsToItsPointAndPopsThere) {
  static constexpr float kPoint[4] = {-200.0f, 0.0f, 700.0f, 1.0f};
  struct CASE {
    const char* what;
    const BEHAVIOR_DESC* row;
    std::function<void(GAME_ACTOR*)> push;
    bool move54;
  };
  const CASE cases[] = {
      {"open spot", &Behavior_OpenSpotMove54, [](GAME_ACTOR* a) { Behavior_PushOpenSpotMove54(a); }, true},
      {"cut", &Behavior_SteerMove54, [](GAME_ACTOR* a) { Behavior_PushSteerMove54(a, kPoint, 0, 0, 0, 0); }, true},
      {"own-half walk", &Behavior_HoldUntilStateAllows,
       [](GAME_ACTOR* a) { Behavior_PushHoldUntilStateAllows(a, kPoint, 0, 0, 0); }, true},
      {"jog near a mate", &Behavior_JogNearTeammate, [](GAME_ACTOR* a) { Behavior_PushJogNearTeammate(a); }, false},
      {"press-break position", &Behavior_PlayOptionPositioning,
       [](GAME_ACTOR* a) { Behavior_PushPlayOptionPositioning(a, kPoint); }, false},
      {"walk to a point", &Behavior_MoveToPointThenAct,
       [](GAME_ACTOR* a) { Behavior_PushMoveToPointThenAct(a, kPoint, 0.6f, 0, 0, 0); }, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Place(runner, 400.0f, 900.0f);
    Behavior_ClearStack(runner);
    c.push(runner);
    ASSERT_TRUE(Behavior_IsTopRow(runner, c.row));
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(runner);
    float p[4] = {Behavior_GetWordFloat(e->params, 0), 0.0f, Behavior_GetWordFloat(e->params, 2), 1.0f};
    runner->controller->requested_move = 0;
    EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
    EXPECT_GT(runner->controller->stick_magnitude, 0.0f);
    EXPECT_EQ(runner->controller->requested_move, c.move54 ? 54 : 0);
    Place(runner, p[0], p[2]);
    EXPECT_EQ(RunTop(runner), BEHAVIOR_POP);
  }
}

// The own-half walk stands while the runner's move is locked, and gives way
// once its spot or the ball lies across the half line.
TEST_F(OffenceCoreRows, TheOwnHalfWalkWaitsOnALockedMoveAndEndsAcrossTheHalfLine) {
  const float spot[4] = {-200.0f, 0.0f, 700.0f, 1.0f};
  ASSERT_EQ(Behavior_PushHoldUntilStateAllows(runner, spot, 0, 0, 0), 1);
  ASSERT_TRUE(Behavior_IsTopRow(runner, &Behavior_HoldUntilStateAllows));
  runner->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  runner->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
  EXPECT_EQ(runner->controller->stick_magnitude, 0.0f);
  runner->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
  EXPECT_GT(runner->controller->stick_magnitude, 0.0f);
  Place(runner, 400.0f, -100.0f);
  EXPECT_EQ(RunTop(runner), BEHAVIOR_POP) << "the runner crossed the half line";
  Place(runner, 400.0f, 900.0f);
  Ball_GetCurrentBall()->position[2] = -50.0f;
  EXPECT_EQ(RunTop(runner), BEHAVIOR_POP) << "the ball crossed the half line";
}

TEST_F(OffenceCoreRows, TheRunsAndSpotsEndWhenTheRunnerGetsTheBall) {
  const std::function<void(GAME_ACTOR*)> pushes[] = {
      [](GAME_ACTOR* a) { Behavior_PushOpenSpotMove54(a); },
      [](GAME_ACTOR* a) { Behavior_PushSupportTeamHolder(a); },
      [](GAME_ACTOR* a) { Behavior_PushOffBallSpacing(a); },
      [](GAME_ACTOR* a) { Behavior_PushSpotNextToMate(a, Slot(Home(), 1)); },
  };
  for (const auto& push : pushes) {
    Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 1));
    Behavior_ClearStack(runner);
    push(runner);
    const BEHAVIOR_DESC* row = Behavior_GetTop(runner)->row;
    EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY) << "on his way while the mate holds the ball";
    Ball_AttachToActor(Ball_GetCurrentBall(), runner);
    EXPECT_EQ(RunTop(runner), BEHAVIOR_POP) << "the ball's row takes over";
    EXPECT_TRUE(Behavior_IsTopRow(runner, row));
  }
}

TEST_F(OffenceCoreRows, TheSpotRowsStandAtTheirSpot) {
  Behavior_PushSupportTeamHolder(runner);
  const BEHAVIOR_ENTRY* e = Behavior_GetTop(runner);
  Place(runner, Behavior_GetWordFloat(e->params, 0), Behavior_GetWordFloat(e->params, 2));
  runner->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
  EXPECT_EQ(runner->controller->stick_magnitude, 0.0f);
}

TEST_F(OffenceCoreRows, TheFrontcourtStepOnlyStepsFromTheWrongHalf) {
  const float dir = static_cast<float>(Behavior_GetTeamDirection(runner));
  Place(runner, 100.0f, dir * 300.0f);
  Behavior_PushStepToFrontcourt(runner);
  EXPECT_EQ(RunTop(runner), BEHAVIOR_POP) << "already in the frontcourt";

  Behavior_ClearStack(runner);
  Place(runner, 100.0f, -dir * 200.0f);
  Behavior_PushStepToFrontcourt(runner);
  EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
  EXPECT_GT(runner->controller->stick_magnitude, 0.0f);
  Place(runner, 100.0f, dir * 20.0f);  // across the line, not yet 152.4 in
  EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
  Place(runner, 100.0f, dir * 152.4f);
  EXPECT_EQ(RunTop(runner), BEHAVIOR_POP);
}

TEST_F(OffenceCoreRows, TheWaitForAHandlerEndsOnceTheBallHasAnOnCourtHolder) {
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
  Behavior_PushWaitForBallHandler(runner, 0);
  runner->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
  EXPECT_EQ(runner->controller->stick_magnitude, 0.0f);
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 3));
  EXPECT_EQ(RunTop(runner), BEHAVIOR_POP);
}

TEST_F(OffenceCoreRows, TheFollowOfTheNearestMateLastsFiveSeconds) {
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Home(), s), -500.0f + 200.0f * static_cast<float>(s), 300.0f);
  Place(runner, 700.0f, -1200.0f);  // far from everyone
  Behavior_PushFollowNearestMate(runner);
  ASSERT_TRUE(Behavior_IsTopRow(runner, &Behavior_FollowNearestMate));
  EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
  EXPECT_GT(runner->controller->stick_magnitude, 0.0f);
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 4.9f);
  EXPECT_EQ(RunTop(runner), BEHAVIOR_STAY);
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 0.1f);
  EXPECT_EQ(RunTop(runner), BEHAVIOR_POP);
}

// ------------------------------------------------------------ in a match

// With the default clip set loaded, so that the players' locomotion moves
// them.
class OffenceCoreInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
};

// A cut pushed on an off-ball player in the program's frame carries him to
// its point and leaves his offence default on top again.
TEST_F(OffenceCoreInAMatch, ACutRunsToItsPointInTheFrameAndGivesWayToTheDefault) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  GAME_ACTOR* cutter = Slot(o, 3);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  const float point[4] = {0.0f, 0.0f, dir * 900.0f, 1.0f};
  ASSERT_EQ(Behavior_PushSteerMove54(cutter, point, 0, 0, 0, 0), 1);
  bool arrived = false;
  for (int32_t f = 0; f < 60 * 6 && !arrived; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    arrived = !Behavior_FindEntry(cutter, &Behavior_SteerMove54);
  }
  EXPECT_TRUE(arrived);
  const float dx = cutter->physics->position[0] - point[0], dz = cutter->physics->position[2] - point[2];
  EXPECT_LT(dx * dx + dz * dz, 100.0f * 100.0f);
  EXPECT_TRUE(Behavior_IsTopRow(cutter, &Behavior_SpotThenMove54));
}

// A player standing in the lane whose spot is out on the wing of his half
// walks there in the frame instead of waiting in the lane.
TEST_F(OffenceCoreInAMatch, TheOwnHalfWalkTakesAPlayerOutOfTheLaneInTheFrame) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  GAME_ACTOR* p = Slot(o, 4);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  Place(p, 0.0f, dir * 1050.0f);
  ASSERT_TRUE(Rules_IsPointInLane(p->physics->position, 0.0f));
  const GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_GT(dir * ball->position[2], 0.0f) << "the ball in the same half";
  const float spot[4] = {600.0f, 0.0f, dir * 800.0f, 1.0f};
  ASSERT_EQ(Behavior_PushHoldUntilStateAllows(p, spot, 0, 0, 0), 1);
  ASSERT_TRUE(Behavior_IsTopRow(p, &Behavior_HoldUntilStateAllows));
  bool arrived = false;
  for (int32_t f = 0; f < 60 * 4 && !arrived; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    arrived = !Behavior_FindEntry(p, &Behavior_HoldUntilStateAllows);
  }
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(Rules_IsPointInLane(p->physics->position, 0.0f));
}

// An off-ball player on the offence default with no play spot does not wait
// in the lane: he leaves it and stands outside.
TEST_F(OffenceCoreInAMatch, TheOffenceDefaultLeavesTheLaneWithoutAPlaySpot) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  GAME_ACTOR* p = Slot(o, 4);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  Behavior_ClearStack(p);
  Behavior_PushOffenceDefault(p);
  Place(p, 60.0f, dir * 1150.0f);
  float spot[4];
  ASSERT_EQ(Behavior_GetPlaySpot(spot, p), 0) << "no play names his spot";
  ASSERT_TRUE(Rules_IsPointInLane(p->physics->position, 0.0f));
  bool out = false;
  for (int32_t f = 0; f < 60 * 2 && !out; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    out = !Rules_IsPointInLane(p->physics->position, 0.0f);
  }
  EXPECT_TRUE(out);
  EXPECT_TRUE(Behavior_FindEntry(p, &Behavior_SpotThenMove54)) << "the default stays under the lane exit";
}

// The half court before its play is called names nobody's spot: a holder
// on the offence default left in his backcourt brings the ball up in the
// frame instead of standing on a spot that is his own position (the
// backcourt count would take the ball). A running play gives its players
// their spots.
TEST_F(OffenceCoreInAMatch, TheHalfCourtBeforeItsPlayGivesNoSpotAndTheHolderComesUp) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  GAME_ACTOR* h = Slot(o, 1);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  SetPlayState* run = Ball_GetSetPlayState();
  float spot[4];
  o->control->phase = 3;
  EXPECT_EQ(Behavior_GetPlaySpot(spot, h), 0);
  run->block.targets_valid = 1;
  run->players[0] = h;
  EXPECT_EQ(Behavior_GetPlaySpot(spot, h), 1) << "his spot in the running play";
  run->block.targets_valid = 0;
  run->players[0] = nullptr;
  o->control->phase = 6;
  Place(h, 100.0f, -dir * 500.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  Behavior_ClearStack(h);
  Behavior_PushOffenceDefault(h);
  bool up = false;
  for (int32_t f = 0; f < 60 * 6 && !up; ++f) {
    o->control->phase = 3;  // no play is called: the half court waits for it
    Player_StepGameFrame(1.0f / 60.0f);
    up = Ball_GetCurrentBall()->holder == h && h->physics->position[2] * dir > 0.0f;
  }
  EXPECT_TRUE(up) << "over the half line with the ball";
}

}  // namespace offence_core_rows_test
