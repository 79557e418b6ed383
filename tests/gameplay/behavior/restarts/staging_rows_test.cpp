#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/gameplay/behavior/run_top.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace staging_rows_test {

using match_fixture::MATCH_TEST;

class STAGING_ROWS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_SetRootSeconds(80.0f);
  }
  void TearDown() override {
    GameType_SetStoppageFocus(nullptr);
    Behavior_ResetRestartModules();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

TEST_F(STAGING_ROWS_TEST, AWalkerWithAStanceInForceRequestsItsStanceMoveAndStays) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 500.0f, 500.0f);
  const float point[4] = {-300.0f, 0.0f, 0.0f, 1.0f};
  struct CASE {
    const BEHAVIOR_DESC* row;
    int32_t move;
  };
  for (const CASE c : {CASE{&BEHAVIOR_WALK_TO_CENTRE, 157}, CASE{&Behavior_StrollToPoint, 150}}) {
    Behavior_ClearStack(a);
    if (c.row == &Behavior_StrollToPoint)
      Behavior_PushWalkToPoint(a, point);
    else
      Behavior_PushWalkToCentre(a);
    for (const int32_t stance : {0, 7, 3}) {
      a->anim_state->stance_in_force = stance;
      a->controller->requested_move = 0;
      a->controller->stick_magnitude = 0.0f;
      EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_STAY);
      if (stance == 3) {
        EXPECT_EQ(a->controller->requested_move, c.move);
        EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
      } else {
        EXPECT_EQ(a->controller->requested_move, 0);
        EXPECT_GT(a->controller->stick_magnitude, 0.0f) << "it walks";
      }
    }
  }
  a->anim_state->stance_in_force = 0;
}

TEST_F(STAGING_ROWS_TEST, TheLineSpotWalkIsSlowInTheFirstSecondsOfLivePlay) {
  GAME_ACTOR* a = Slot(Away(), 2);
  Place(a, 0.0f, 0.0f);
  const float spot[4] = {0.0f, 0.0f, 1000.0f, 1.0f};
  Behavior_ClearStack(a);
  Behavior_PushWalkToLineSpot(a, spot);
  struct CASE {
    int32_t state;
    float since;
    float speed;
  };
  for (const CASE c : {CASE{8, 4.9f, 0.625f}, CASE{8, 5.1f, 0.9f}, CASE{10, 1.9f, 0.625f}, CASE{10, 2.1f, 0.9f}}) {
    // Live play started c.since seconds ago.
    GameType_SetState(8);
    GameTimer_SetRootSeconds(80.0f - c.since);
    GameType_SetState(10);
    GameTimer_SetRootSeconds(80.0f);
    if (c.state != 10) GameType_SetState(c.state);
    EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_STAY);
    EXPECT_FLOAT_EQ(a->controller->stick_magnitude, c.speed) << c.state << " " << c.since;
  }
}

TEST_F(STAGING_ROWS_TEST, AStandWalkerWithoutAStandPositionOrSpotGoesToTheFallbackBesideTheCourt) {
  GAME_ACTOR* coach = Actor_GetKindHead(ACTOR_KIND_REFEREE);  // a kind without a stand position
  ASSERT_NE(coach, nullptr);
  coach->anim_state->sideline_spot[3] = 0.0f;
  Place(coach, 0.0f, 0.0f);
  Behavior_ClearStack(coach);
  BEHAVIOR_ENTRY* e = Behavior_PushGoToStandSpot(coach, nullptr, SIDELINE_CODE_AT_SPOT, 1.0f);
  run_top::RunTop(coach);
  const BEHAVIOR_SIDELINE_WALK_PARAMS* w = Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(e);
  EXPECT_FLOAT_EQ(w->point[0], BEHAVIOR_STAND_POSITION_FALLBACK_X);
  EXPECT_FLOAT_EQ(w->point[2], 0.0f);
}

TEST_F(STAGING_ROWS_TEST, TheStoppageRowsEndWithoutAFocusOrOutsideStateSixteen) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* focus = Slot(Away(), 4);
  Place(focus, 0.0f, 0.0f);
  Place(a, 1000.0f, 0.0f);
  GameType_SetState(16);
  for (const BEHAVIOR_DESC* row : {&BEHAVIOR_STOPPAGE_GATHER, &BEHAVIOR_STOPPAGE_KEEP_AWAY}) {
    Behavior_ClearStack(a);
    Behavior_PushStoppageRow(a, row, 0.0f);
    GameType_SetStoppageFocus(nullptr);
    EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_POP);
    GameType_SetStoppageFocus(focus);
    a->controller->stick_magnitude = 0.0f;
    EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_STAY);
    // Far from the focus the gatherer walks in; the keep-away stops and watches.
    if (row == &BEHAVIOR_STOPPAGE_GATHER)
      EXPECT_GT(a->controller->stick_magnitude, 0.0f);
    else
      EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(a)->params, 0), 1);
  }
  GameType_SetState(10);
  EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_POP);
}

TEST_F(STAGING_ROWS_TEST, APathWalkerSlowsOutsideTheCourtAreaExceptInTheScriptedState) {
  BEHAVIOR_STAGING_SERVICES services{};
  services.Arena_GetPathPointCount = [](const GAME_ACTOR*) { return 2; };
  services.Arena_GetPathPoint = [](const GAME_ACTOR*, int32_t index, float out[4]) {
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = index == 0 ? 0.0f : 500.0f;
    out[3] = 1.0f;
    return 1;
  };
  Behavior_SetStagingServices(&services);
  GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR);
  ASSERT_NE(a, nullptr);
  struct CASE {
    float x, z;
    int32_t state;
    float speed;
  };
  const CASE cases[] = {{1000.0f, 0.0f, 10, 0.49f}, {0.0f, 1600.0f, 10, 0.49f}, {900.0f, 1500.0f, 10, 1.0f},
                        {1000.0f, 0.0f, 17, 0.3f}};
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    Place(a, c.x, c.z);
    Behavior_ClearStack(a);
    BEHAVIOR_ENTRY* e = Behavior_Push(a, &BEHAVIOR_WALK_PATH);
    Behavior_SetWordFloat(e->params, 7, 0.3f);
    EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_STAY);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 7), c.speed) << c.x << " " << c.z << " " << c.state;
  }
  // Past the last point the walk ends; an arena without paths ends it at once.
  BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
  Behavior_SetWord(e->params, 0, 2);
  EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_POP_AND_RUN);
  Behavior_SetStagingServices(nullptr);
  Behavior_SetWord(e->params, 0, 0);
  EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_POP_AND_RUN);
}

// The stroll walks at 0.6, but near its point no faster than the steer
// slows the walker (at a fixed 0.6 a dribbling carrier circled a set-play
// point ~36 cm off for good).
TEST_F(STAGING_ROWS_TEST, TheStrollSlowsNearItsPointAsTheSteerDoes) {
  GAME_ACTOR* a = Slot(Home(), 1);
  a->anim_state->stance_in_force = 0;
  const float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (const float d : {500.0f, 50.0f}) {
    Place(a, d, 0.0f);
    Behavior_ClearStack(a);
    Behavior_PushWalkToPoint(a, point);
    EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_STAY);
    const float stroll = a->controller->stick_magnitude;
    Rules_SteerActorTo(a, point, 1.0f, 15.24f);
    const float steer = a->controller->stick_magnitude;
    EXPECT_FLOAT_EQ(stroll, std::fmin(0.6f, steer)) << d;
    if (d < 91.44f) EXPECT_LT(stroll, 0.6f) << "slowed near the point";
  }
}

// In a live match a dribbling holder strolling to a point gets there and
// the stroll ends, the ball still his.
class STROLL_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;  // so that locomotion moves him
};
TEST_F(STROLL_MATCH, ACarrierStrollingToAPointArrivesAndTheStrollEnds) {
  const struct {
    float x, z;       // the point from him (z toward the attacked basket)
    int32_t facing;   // 16-bit, from the attack direction
  } cases[] = {{250.0f, 200.0f, 0}, {40.0f, 40.0f, 0x8000}, {-120.0f, 30.0f, 0x4000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " " << c.facing);
    StartLiveGame(3);
    GAME_ACTOR* h = Slot(Home(), 1);
    ASSERT_NE(h, nullptr);
    const float dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    Place(h, 0.0f, dir * 300.0f);
    h->physics->facing = (static_cast<int32_t>(Util_Atan2Angle16(0.0f, dir)) + c.facing) & 0xffff;
    Ball_SetHolder(Ball_GetCurrentBall(), h);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != h) Place(a, -650.0f + 20.0f * static_cast<float>(i), -dir * 1200.0f);
    const float point[4] = {c.x, 0.0f, dir * (300.0f + c.z), 1.0f};
    Behavior_ClearStack(h);
    ASSERT_NE(Behavior_PushWalkToPoint(h, point), nullptr);
    bool arrived = false;
    float nearest = 1e9f;
    for (int32_t f = 0; f < 600 && !arrived; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      const float* p = h->physics->position;
      nearest = std::fmin(nearest, std::hypot(p[0] - point[0], p[2] - point[2]));
      arrived = !Behavior_IsTopRow(h, &Behavior_StrollToPoint);
    }
    EXPECT_TRUE(arrived) << "nearest " << nearest << " cm";
    EXPECT_EQ(Ball_GetCurrentBall()->holder, h) << "he kept the ball";
  }
}

}  // namespace staging_rows_test
