#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"

#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/warm_up_shots.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/restart_hold_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tools/collision/shape_set_writer.h"
#include "tests/gameplay/behavior/run_top.h"
#include "tests/support/collision_fixture.h"
#include "tests/support/match_fixture.h"

namespace restart_hold_rows_test {

using match_fixture::MATCH_TEST;

class STOPPAGE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Util_GetGameRandomGenerator().Seed(11);
    GameTimer_SetRootSeconds(50.0f);
    level_ = GameMode_GetScaleLevel();
  }
  void TearDown() override {
    Ball_GetWarmUpShotTable()[2] = saved_row_;
    GameMode_SetScaleLevel(0, 0, level_);
    TeamAI_ResetRestartHolds();
    Behavior_ResetRestartModules();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static BEHAVIOR_ENTRY* Push(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
    Behavior_ClearStack(a);
    return Behavior_Push(a, row);
  }
  int32_t level_ = 0;
  BALL_WARM_UP_SHOT_ROW saved_row_ = Ball_GetWarmUpShotTable()[2];
};

TEST_F(STOPPAGE_TEST, AHumanJumperGetsHisOwnControlBelowThreeAttemptsAndTheTimedJumpFromTheThird) {
  GAME_ACTOR* j = Slot(Home(), 5);
  j->controller->user_slot = 0;
  j->controller->assist_flags = 0;
  for (int32_t attempts : {0, 2}) {
    Behavior_GetRestartRecord()->jump_ball_attempts = attempts;
    BEHAVIOR_ENTRY* e = Push(j, &Behavior_TimedMove121);
    Behavior_SetWordFloat(e->params, 13, -1.0f);
    j->controller->mode = 0;
    EXPECT_EQ(run_top::RunTop(j), BEHAVIOR_POP) << attempts;
    EXPECT_EQ(j->controller->mode, 4) << attempts;
  }
  Behavior_GetRestartRecord()->jump_ball_attempts = 3;
  BEHAVIOR_ENTRY* e = Push(j, &Behavior_TimedMove121);
  Behavior_SetWordFloat(e->params, 13, -1.0f);
  j->controller->mode = 0;
  EXPECT_EQ(run_top::RunTop(j), BEHAVIOR_STAY) << "the third attempt runs the timed jump for him too";
  EXPECT_NE(j->anim_state->flag_word1 & BEHAVIOR_JUMP_HOLD_MARK, 0u);
  EXPECT_EQ(j->controller->mode, 0);
}

TEST_F(STOPPAGE_TEST, TheTipJumpComesWithinTheLevelsDelayAfterTheBallIsInReach) {
  // A two-hand row: off the floor at 0, 30 cm up to its top at 0.3 s, the
  // ball 200 cm over the root when it is let go at the top.
  BALL_WARM_UP_SHOT_ROW& row = Ball_GetWarmUpShotTable()[2];
  row.hand_kind = 2;
  row.off_time = 0.0f, row.contact_time = row.top_time = 0.3f, row.on_time = 0.6f;
  row.off_height = 100.0f, row.top_height = 130.0f;
  row.ball_offset[1] = 200.0f;
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* j = Slot(Away(), 5);
  struct CASE {
    int32_t level;
    float lo, hi;
  };
  for (const CASE c : {CASE{4, 0.0f, 0.08f}, CASE{0, 0.1f, 0.2f}}) {
    GameMode_SetScaleLevel(0, 0, c.level);
    for (int32_t trial = 0; trial < 20; ++trial) {
      Behavior_GetRestartRecord()->jump_ball_attempts = 3;
      BEHAVIOR_ENTRY* e = Push(j, &Behavior_TimedMove121);
      Behavior_SetWordFloat(e->params, 13, -1.0f);
      ball->position[1] = 2000.0f;  // out of reach: no time drawn
      ASSERT_EQ(run_top::RunTop(j), BEHAVIOR_STAY);
      ASSERT_LT(Behavior_GetWordFloat(e->params, 13), 0.0f);
      ball->position[1] = 300.0f;
      const float reach_time = GameTimer_GetRootSeconds();
      ASSERT_EQ(run_top::RunTop(j), BEHAVIOR_STAY);
      const float delay = Behavior_GetWordFloat(e->params, 13) - reach_time;
      EXPECT_GE(delay, c.lo - 1e-5f) << c.level;
      EXPECT_LE(delay, c.hi + 1e-5f) << c.level;
      // It jumps on the first frame after its time, once: the count resets.
      GameTimer_SetRootSeconds(reach_time + delay + 0.01f);
      EXPECT_EQ(run_top::RunTop(j), BEHAVIOR_POP);
      EXPECT_EQ(j->controller->requested_move, 121);
      EXPECT_EQ(Behavior_GetRestartRecord()->jump_ball_attempts, 0);
      GameTimer_SetRootSeconds(reach_time);
    }
  }
}

TEST_F(STOPPAGE_TEST, TheJumpBallHoldPopsOnTheFirstFrameOutsideStateSevenAndTurnsIntoTheTipJump) {
  GAME_ACTOR* a = Slot(Home(), 5);
  GAME_ACTOR* b = Slot(Away(), 5);
  GameType_SetState(7);
  Push(a, &Behavior_HoldWithStateFlag);
  EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_STAY);
  EXPECT_NE(a->anim_state->flag_word1 & BEHAVIOR_JUMP_HOLD_MARK, 0u);
  // Once someone has the tip jump the hold becomes one.
  Push(b, &Behavior_TimedMove121);
  run_top::RunTop(a);
  EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_TimedMove121);
  Push(a, &Behavior_HoldWithStateFlag);
  Push(b, &Behavior_HoldWithStateFlag);
  GameType_SetState(8);
  EXPECT_EQ(run_top::RunTop(a), BEHAVIOR_POP);
}

TEST_F(STOPPAGE_TEST, OnlyTheFirstOfThreeTrioHoldersStartsTheTrio) {
  BEHAVIOR_TRIO_REQUEST* trio = Behavior_GetTrioRequest();
  trio->spot[0] = 100.0f;
  trio->actors[0] = Slot(Home(), 1);
  trio->actors[1] = Slot(Home(), 2);
  trio->actors[2] = Slot(Home(), 3);
  for (int32_t s = 1; s <= 3; ++s) {
    BEHAVIOR_ENTRY* e = Push(Slot(Home(), s), &Behavior_TimedGroupMoment);
    Behavior_SetWordFloat(e->params, 5, 52.0f + 0.1f * static_cast<float>(s));
  }
  GameTimer_SetRootSeconds(52.15f);
  run_top::RunTop(Slot(Home(), 1));
  EXPECT_EQ(trio->started, 1);
  const int32_t obstacle = Behavior_GetGroupMoment()->obstacle;
  EXPECT_EQ(Behavior_GetGroupMoment()->running, 1);
  EXPECT_GE(obstacle, 0);
  GameTimer_SetRootSeconds(53.0f);
  run_top::RunTop(Slot(Home(), 2));
  run_top::RunTop(Slot(Home(), 3));
  for (int32_t s = 1; s <= 3; ++s) EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(Slot(Home(), s))->params, 11), 1);
  EXPECT_EQ(Behavior_GetGroupMoment()->obstacle, obstacle) << "one obstacle for one trio";
  Behavior_EndGroupMoment();
}

TEST_F(STOPPAGE_TEST, TheRestartGoesAheadFifteenSecondsAfterTheWaitStartedAndAHoldRestartsIt) {
  GAME_ACTOR* ref = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  Rules_GetState()->restart_actor = Slot(Home(), 1);
  BEHAVIOR_ENTRY* line = Push(Slot(Home(), 1), &Behavior_LineSetup);
  BEHAVIOR_ENTRY* mine = Push(ref, &Behavior_ContestWithEvent);
  Behavior_SetWordFloat(mine->params, 5, FLT_MAX);
  EXPECT_EQ(Behavior_IsRestartReady(ref, mine->params), 0) << "the line set-up is not in place";
  Behavior_SetWord(line->params, 7, 1);
  // The other referees are far from their read spots: no restart yet.
  Place(ref, 0.0f, 0.0f);
  for (GAME_ACTOR* f = Actor_GetNextOfKind(ref); f; f = Actor_GetNextOfKind(f)) {
    Behavior_SetWordFloat(Push(f, &Behavior_ReadBallHolder)->params, 0, 5000.0f);
    Place(f, 0.0f, 0.0f);
  }
  const float start = GameTimer_GetRootSeconds();
  EXPECT_EQ(Behavior_IsRestartReady(ref, mine->params), 0);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(mine->params, 5), start);
  GameTimer_SetRootSeconds(start + 15.0f);
  EXPECT_EQ(Behavior_IsRestartReady(ref, mine->params), 0) << "at 15 s the tests still decide";
  TeamAI_SetHoldWord(1, 1);
  GameTimer_SetRootSeconds(start + 15.5f);
  EXPECT_EQ(Behavior_IsRestartReady(ref, mine->params), 0);
  EXPECT_EQ(Behavior_GetWordFloat(mine->params, 5), FLT_MAX);
  TeamAI_SetHoldWord(1, 0);
  GameTimer_SetRootSeconds(start + 16.0f);
  Behavior_IsRestartReady(ref, mine->params);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(mine->params, 5), start + 16.0f) << "the hold restarted the wait";
  GameTimer_SetRootSeconds(start + 31.5f);
  EXPECT_EQ(Behavior_IsRestartReady(ref, mine->params), 1);
}

TEST_F(STOPPAGE_TEST, TheDeadBallTurnActsPast6372Units) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Away(), 1);
  Place(a, 0.0f, 0.0f);
  Place(other, 0.0f, 500.0f);  // heading 0 from the actor
  for (const int32_t gap : {6372, 6373}) {
    float s = 0.0f, c = 0.0f;
    Util_AngleSinCos(gap, &s, &c);
    const float point[4] = {1000.0f * s, 0.0f, 1000.0f * c, 1.0f};
    int32_t phase = 1;
    float timer = 0.0f;
    a->controller->requested_move = 0;
    const int32_t acted = Behavior_DeadBallTurnMove94(a, point, other, &phase, &timer);
    EXPECT_EQ(acted, gap == 6373 ? 1 : 0) << gap;
    EXPECT_EQ(phase, gap == 6373 ? 2 : 1) << gap;
    if (acted) {
      EXPECT_EQ(a->controller->requested_move, 94);
      EXPECT_FLOAT_EQ(timer, 3.0f);
    }
  }
}

TEST_F(STOPPAGE_TEST, RefereesCloserThan1432CountAtTheTighterLimit) {
  GAME_ACTOR* g = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  GAME_ACTOR* f = Actor_GetNextOfKind(g);
  for (GAME_ACTOR* r = Actor_GetNextOfKind(f); r; r = Actor_GetNextOfKind(r)) Behavior_ClearStack(r);
  struct CASE {
    float distance_to_caller, off_spot;
    int32_t in_place;
  };
  // f stands off its read spot along the spot's axis by off_spot.
  const CASE cases[] = {{1000.0f, 457.0f, 1}, {1000.0f, 458.0f, 0}, {1432.56f, 1000.0f, 1}, {1432.56f, 1067.0f, 0}};
  for (const CASE& c : cases) {
    Place(g, 0.0f, 0.0f);
    Place(f, c.distance_to_caller, 0.0f);
    BEHAVIOR_ENTRY* e = Push(f, &Behavior_ReadBallHolder);
    Behavior_SetWordFloat(e->params, 0, c.distance_to_caller - c.off_spot);
    EXPECT_EQ(Behavior_AreRefereesInPlace(g), c.in_place) << c.distance_to_caller << " " << c.off_spot;
  }
}

// The venue's class-5 shapes move a spot off them; other kinds and the
// floor's box obstacles do not, and a later shape sees the moved point.
TEST_F(STOPPAGE_TEST, ASpotMovesOffTheVenuesClassFiveShapesOnly) {
  using collision_fixture::P;
  Actor_StartCollisionWorld();  // the four floor boxes are active
  SHAPE_SET_DESCRIPTION d;
  d.shapes = {ShapeSetWriter_Box(5, P(-500, 0, -100), P(-400, 90, 100)),
              ShapeSetWriter_Box(5, P(400, 0, -100), P(500, 90, 100)),
              ShapeSetWriter_Box(5, P(-100, 0, 1400), P(100, 90, 1600)),
              ShapeSetWriter_Box(4, P(-100, 0, -700), P(100, 90, -500)),
              ShapeSetWriter_Box(5, P(300, 0, 300), P(360, 90, 400)),
              ShapeSetWriter_Box(5, P(220, 0, 300), P(300, 90, 400)),
              ShapeSetWriter_Box(5, P(-50, 0, -1000), P(50, 90, -900))};
  collision_fixture::WINDOW_SET set(d);
  KZMATRIX owner{};
  ASSERT_EQ(Actor_RegisterShapeSet(set.Set(), &owner), 0);
  GAME_ACTOR* a = Slot(Home(), 1);
  const float r = Actor_GetCollisionRadius(a);
  ASSERT_GT(r, 0.0f);
  const COLLISION_BOX_OBSTACLE* floor_box = Actor_GetBoxObstacle(0);
  ASSERT_TRUE(floor_box && floor_box->active);
  struct CASE {
    const char* what;
    float x, z, want_x, want_z;
  };
  const float fx = (floor_box->min.x + floor_box->max.x) / 2.0f, fz = (floor_box->min.z + floor_box->max.z) / 2.0f;
  const CASE cases[] = {
      {"x > 0 goes to the min x edge", 450.0f, 0.0f, 400.0f - r, 0.0f},
      {"x < 0 goes to the max x edge", -450.0f, 50.0f, -400.0f + r, 50.0f},
      {"only within reach of the box", 500.0f + r + 1.0f, 0.0f, 500.0f + r + 1.0f, 0.0f},
      {"beyond the baseline z moves", 20.0f, 1500.0f, 20.0f, 1400.0f - r},
      {"x = 0 inside the court stays", 0.0f, -950.0f, 0.0f, -950.0f},
      {"a kind-4 shape moves nothing", 50.0f, -600.0f, 50.0f, -600.0f},
      {"a floor box moves nothing", fx, fz, fx, fz},
      // Off the first to 300 - r, which the second (220..300) then holds.
      {"each sees the moved point", 330.0f, 350.0f, 220.0f - r, 350.0f},
  };
  for (const CASE& c : cases) {
    float p[4] = {c.x, 0.0f, c.z, 1.0f};
    Behavior_MoveSpotOffObstacles(a, p);
    EXPECT_FLOAT_EQ(p[0], c.want_x) << c.what;
    EXPECT_FLOAT_EQ(p[2], c.want_z) << c.what;
  }
  float p[4] = {450.0f, 0.0f, 0.0f, 1.0f};
  Behavior_MoveSpotOffObstacles(nullptr, p);  // no actor: nothing
  EXPECT_EQ(p[0], 450.0f);
  Actor_UnregisterShapeSet(set.Set(), &owner);
  Actor_ClearCollisionWorld();
}

TEST_F(STOPPAGE_TEST, TheDeadBallLookEndsWithoutABallOrAnOpponentAndWaitsWithoutAScreen) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  Push(holder, &Behavior_DeadBallLook);
  holder->controller->stick_magnitude = 0.5f;
  EXPECT_EQ(run_top::RunTop(holder), BEHAVIOR_POP) << "no ball";
  EXPECT_EQ(holder->controller->stick_magnitude, 0.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Push(holder, &Behavior_DeadBallLook);
  EXPECT_EQ(run_top::RunTop(holder), BEHAVIOR_POP) << "nobody marks him";
  // His marker (the opponent whose matchup he is) is found; no team-mate
  // sets a screen, so the holder waits with a still stick.
  Slot(Away(), 1)->behavior_stack->matchup_actor = holder;
  EXPECT_EQ(run_top::RunTop(holder), BEHAVIOR_STAY);
  EXPECT_EQ(holder->controller->stick_magnitude, 0.0f);
}

}  // namespace restart_hold_rows_test
