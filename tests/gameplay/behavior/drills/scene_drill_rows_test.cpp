#include "gameplay/behavior/drills/scene_drill_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/drills/contest_rows.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_record.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/scenes/scene_tables.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace scene_drill_rows_test {

using match_fixture::MATCH_TEST;

float U(RANDOM_GENERATOR& g) { return Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())); }

// The arena path: points (0, z) for z = 0, 300, 600 ... of the given count.
int32_t g_path_points = 0;

class SCENE_DRILL_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_generator_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(223);
    BEHAVIOR_COURT_QUERY_SERVICES cs{};
    cs.Arena_GetPathPoint = [](const GAME_ACTOR*, int32_t i, float out[4]) {
      if (i < 0 || i >= g_path_points) return 0;
      out[0] = 0.0f;
      out[1] = 0.0f;
      out[2] = 300.0f * static_cast<float>(i);
      out[3] = 1.0f;
      return 1;
    };
    Behavior_SetCourtQueryServices(&cs);
    Start();
    GameTimer_SetRootSeconds(40.0f);
  }
  void TearDown() override {
    Behavior_SetCourtQueryServices(nullptr);
    GameType_SetDrillRunning(0);
    GameType_SetDrillKind(0);
    g_path_points = 0;
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
    Util_GetGameRandomGenerator() = saved_generator_;
  }
  static int32_t Run(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    return top->row->update(a, top->params);
  }
  static void Give(GAME_ACTOR* a) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->holder = a;
    ball->state = 1;
  }
  RANDOM_GENERATOR saved_generator_{};
};

TEST_F(SCENE_DRILL_TEST, ADrillPassTimerWaitsOneToTwoAndAHalfSecondsBetweenPasses) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  GAME_ACTOR* marker = Slot(Away(), 2);
  Give(holder);
  Place(holder, 0.0f, 0.0f);
  Place(mate, 0.0f, 500.0f);
  Place(marker, 0.0f, 400.0f);
  CourtEval_TakeAssignment(mate, marker);
  ASSERT_EQ(Player_FindMatchedOpponent(mate), marker);
  Behavior_ClearStack(holder);
  BEHAVIOR_ENTRY* e = Behavior_PushDrillPassTimer(holder, mate, 40.5f);
  auto* p = Behavior_GetParams<BEHAVIOR_PASS_TIMER_PARAMS>(e);
  GameType_SetDrillRunning(1);
  float last = 40.5f;
  int32_t passes = 0;
  for (int32_t f = 0; f < 600; ++f) {  // ten seconds at 60 frames a second
    GameTimer_SetRootSeconds(40.0f + f / 60.0f);
    holder->controller->requested_move = 0;
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    const bool due = GameTimer_GetRootSeconds() > p->pass_time;
    EXPECT_EQ(Run(holder), BEHAVIOR_STAY);
    if (!due) {
      EXPECT_EQ(holder->controller->requested_move, 0);
      continue;
    }
    ++passes;
    const float wait = p->pass_time - GameTimer_GetRootSeconds();
    EXPECT_FLOAT_EQ(p->pass_time, GameTimer_GetRootSeconds() + 1.0f + 1.5f * U(model));
    EXPECT_GE(wait, 1.0f);
    EXPECT_LE(wait, 2.5f);
    // The mate is farther from the holder than his marker: the lob (3).
    EXPECT_EQ(holder->controller->requested_move, 3);
    EXPECT_EQ(holder->controller->move_arg, Actor_GetCourtSlot(mate));
    last = p->pass_time;
  }
  EXPECT_GE(passes, 4);
  EXPECT_LE(passes, 10);
  (void)last;
  // The marker farther than the mate: the plain pass (1). Drill kind 7
  // holds it back while its time is ahead.
  Place(marker, 0.0f, 900.0f);
  p->pass_time = 1.0f;
  Run(holder);
  EXPECT_EQ(holder->controller->requested_move, 1);
  GameType_SetDrillKind(BEHAVIOR_DRILL_HOLD_BACK_KIND);
  p->pass_time = 1.0f;
  p->hold_back_time = 1000.0f;
  holder->controller->requested_move = 0;
  Run(holder);
  EXPECT_EQ(holder->controller->requested_move, 0);
  // Another actor than the holder only waits; with word 12 one without the
  // ball ends it.
  Behavior_ClearStack(mate);
  Behavior_PushDrillPassTimer(mate, holder, 1.0f);
  EXPECT_EQ(Run(mate), BEHAVIOR_STAY);
  Behavior_GetParams<BEHAVIOR_PASS_TIMER_PARAMS>(Behavior_GetTop(mate))->needs_ball = 1;
  EXPECT_EQ(Run(mate), BEHAVIOR_POP);
}

TEST_F(SCENE_DRILL_TEST, FollowingAPathEndsWith3WithoutItsPointAndCountsDownOnArrival) {
  GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER);
  a->anim_state->sideline_state = 0;
  Behavior_ClearStack(a);
  Behavior_PushFollowPath(a, 2, 1);
  EXPECT_EQ(Run(a), BEHAVIOR_POP_AND_RUN) << "the venue has no path";
  g_path_points = 3;
  Behavior_ClearStack(a);
  Behavior_PushFollowPath(a, 2, 1);
  auto* p = Behavior_GetParams<BEHAVIOR_FOLLOW_PATH_PARAMS>(Behavior_GetTop(a));
  Place(a, 2000.0f, 600.0f);  // far outside the court: sprinting to point 2
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  EXPECT_NE(a->controller->buttons & 1u, 0u);
  EXPECT_GT(a->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(p->index, 2);
  Place(a, 200.0f, 600.0f);  // inside 304.8 (no point 3 after the last)
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  EXPECT_EQ(a->controller->buttons & 1u, 0u);
  EXPECT_EQ(p->index, 1);
  Place(a, 0.0f, 300.0f);
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  Place(a, 0.0f, 0.0f);
  EXPECT_EQ(Run(a), BEHAVIOR_POP_AND_RUN);
  // Seated: stand up first.
  Behavior_PushFollowPath(a, 0, 0);
  a->anim_state->sideline_state = 1;
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  EXPECT_EQ(a->controller->requested_move, 150);
}

TEST_F(SCENE_DRILL_TEST, APassOnHappensOncePerBallAndAFreeBallIsChased) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* to = Slot(Home(), 3);
  Ball_AllocateBalls(1);  // one ball in the list, the current one
  Give(a);
  Behavior_ClearStack(a);
  BEHAVIOR_ENTRY* e = Behavior_Push(a, &BEHAVIOR_DRILL_BALL_PASS_ON);
  Behavior_GetParams<BEHAVIOR_PASS_ON_PARAMS>(e)->receiver = to;
  a->controller->requested_move = 0;
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  EXPECT_EQ(a->controller->requested_move, 1);
  EXPECT_EQ(a->controller->move_arg, Actor_GetCourtSlot(to));
  a->controller->requested_move = 0;
  Run(a);
  EXPECT_EQ(a->controller->requested_move, 0) << "once per ball";
  Ball_GetCurrentBall()->holder = to;
  EXPECT_EQ(Run(a), BEHAVIOR_POP) << "another holds it";
}

TEST_F(SCENE_DRILL_TEST, SceneSlotsWaitOnEveryBenchActorWithoutASlot) {
  for (GAME_ACTOR* b = Away()->first_bench; b; b = Actor_GetNextTeammate(b)) Behavior_Push(b, &BEHAVIOR_STEER_TO_POINT);
  Behavior_SetUpSceneSlots(1, Away(), 4, 5, 0, 6);
  int32_t n = 0;
  for (GAME_ACTOR* b = Away()->first_bench; b; b = Actor_GetNextTeammate(b), ++n) {
    ASSERT_EQ(b->behavior_stack->count, 1);
    ASSERT_EQ(Behavior_GetTop(b)->row, &BEHAVIOR_SCENE_SLOT);
    const auto* p = Behavior_GetParams<BEHAVIOR_SCENE_SLOT_PARAMS>(Behavior_GetTop(b));
    EXPECT_EQ(p->b, 4);
    EXPECT_EQ(p->c, 5);
    EXPECT_EQ(p->d, 6);
    b->anim_state->sideline_state = 0;
    EXPECT_EQ(Run(b), BEHAVIOR_STAY) << "no slot is built";
  }
  EXPECT_EQ(n, counts_.away_bench);
  // The keep flag leaves the stacks alone; a done word of 2 ends the wait.
  GAME_ACTOR* b = Away()->first_bench;
  Behavior_Push(b, &BEHAVIOR_STEER_TO_POINT);
  Behavior_SetUpSceneSlots(1, Away(), 0, 0, 1, 0);
  EXPECT_EQ(b->behavior_stack->count, 2);
  Behavior_PopOne(b);
  Behavior_GetParams<BEHAVIOR_SCENE_SLOT_PARAMS>(Behavior_GetTop(b))->slot[23] = 2;
  EXPECT_EQ(Run(b), BEHAVIOR_POP);
  // Both scene starts keep every stack (keep 1).
  Behavior_StartSceneForBothTeams();
  Behavior_StartSceneForBothTeamsAlt();
  EXPECT_EQ(b->behavior_stack->count, 1);
}

int32_t g_start_ok = 1;
int32_t g_actions = 0;

TEST_F(SCENE_DRILL_TEST, AGatherStartsOnceOnEveryMemberAndEndsWhenTooSpread) {
  MULTIANIM_GATHER_GROUP g{};
  g.member_count = 2;
  g.members[0] = Slot(Home(), 1);
  g.members[1] = Slot(Home(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    g.points[i][0] = 100.0f * i;
    g.points[i][2] = 50.0f;
    g.points[i][3] = 1.0f;
    g.point_flags[i] = 7 + i;
    Behavior_ClearStack(g.members[i]);
  }
  g.turn = 1;
  g.start_test = [](const MULTIANIM_GATHER_GROUP*) { return g_start_ok; };
  g.start_action = [](MULTIANIM_GATHER_GROUP*) { ++g_actions; };
  MultiAnim_SetGatherGroup(&g);
  g_start_ok = 0;
  Behavior_StartGroupGather(g.members[0], 5);
  EXPECT_EQ(g.running, 0) << "the start test refuses";
  EXPECT_EQ(g.members[0]->behavior_stack->count, 0);
  g_start_ok = 1;
  Behavior_StartGroupGather(g.members[0], 5);
  Behavior_StartGroupGather(g.members[1], 5);  // running: not again
  EXPECT_EQ(g.running, 1);
  for (int32_t i = 0; i < 2; ++i) {
    ASSERT_EQ(g.members[i]->behavior_stack->count, 1);
    const auto* p = Behavior_GetParams<BEHAVIOR_GATHER_PARAMS>(Behavior_GetTop(g.members[i]));
    EXPECT_EQ(p->member, i);
    EXPECT_EQ(p->point_flag, 7 + i);
    EXPECT_EQ(p->value, 5);
    EXPECT_EQ(p->word7, -1);
    EXPECT_EQ(p->word11, 2);
    EXPECT_FLOAT_EQ(p->point[0], 100.0f * i);
  }
  // Before the time limit each member walks to his point; the spread the
  // placement cost gives (no candidate: the maximum) never lets the action
  // start, and two seconds on the gather ends.
  GAME_ACTOR* a = g.members[1];
  Place(a, 400.0f, 400.0f);
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  EXPECT_GT(a->controller->stick_magnitude, 0.0f);
  EXPECT_LE(a->controller->stick_magnitude, 0.8f + 1e-6f);
  EXPECT_EQ(g_actions, 0);
  GameTimer_SetRootSeconds(42.5f);
  EXPECT_EQ(Run(a), BEHAVIOR_POP);
  // A member with a ball leaves at once.
  Give(g.members[0]);
  EXPECT_EQ(Run(g.members[0]), BEHAVIOR_POP);
  MultiAnim_SetGatherGroup(nullptr);
  EXPECT_EQ(Run(a), BEHAVIOR_POP) << "no group";
}

// ------------------------------------------------- holder hooks and drill spots

int32_t g_standing = 0;

// The hooks act for the current holder only; the start drives from near
// the basket and starts the handler's action from farther or when flagged,
// never over a post-up or a drive; the wait acts each time its time passes
// unless the holder stands, then waits 1 to 2.5 s again.
TEST_F(SCENE_DRILL_TEST, TheHolderHooksStartTheActionOrTheDrive) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Ball_GetCurrentBall()->state = 1;
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(holder->team));
  const float toward = basket[2] > 0.0f ? -1.0f : 1.0f;
  struct CASE {
    GAME_ACTOR* actor;
    float distance;
    const BEHAVIOR_DESC* below;  // already on the stack
    const BEHAVIOR_DESC* top;    // after the run; null: the hook itself
  };
  for (const CASE& c : {CASE{other, 500.0f, nullptr, nullptr}, CASE{holder, 500.0f, nullptr, &BEHAVIOR_HANDLER_ACTION},
                        CASE{holder, 200.0f, nullptr, &BEHAVIOR_HANDLER_SET_PLAY},
                        CASE{holder, 200.0f, &BEHAVIOR_POST_UP, nullptr}}) {
    Behavior_ClearStack(c.actor);
    if (c.below) Behavior_Push(c.actor, c.below);
    Behavior_Push(c.actor, &BEHAVIOR_DRILL_HANDLER_START);
    Place(c.actor, basket[0], basket[2] + toward * c.distance);
    EXPECT_EQ(Run(c.actor), BEHAVIOR_STAY);
    EXPECT_EQ(Behavior_GetTop(c.actor)->row, c.top ? c.top : &BEHAVIOR_DRILL_HANDLER_START) << c.distance;
  }
  // The start flag: the action even near the basket.
  Behavior_ClearStack(holder);
  Behavior_Push(holder, &BEHAVIOR_DRILL_HANDLER_START);
  holder->anim_state->flag_word1 |= BEHAVIOR_DRILL_START_FLAG;
  Run(holder);
  EXPECT_EQ(Behavior_GetTop(holder)->row, &BEHAVIOR_HANDLER_ACTION);
  holder->anim_state->flag_word1 &= ~BEHAVIOR_DRILL_START_FLAG;

  BEHAVIOR_DRILL_SERVICES services{};
  services.Behavior_IsDrillHolderStanding = [](GAME_ACTOR*) { return g_standing; };
  services.Ball_GetHoldingRow = []() { return &BEHAVIOR_STEER_TO_POINT; };
  Behavior_SetDrillServices(&services);
  Behavior_ClearStack(holder);
  auto* p = Behavior_GetParams<BEHAVIOR_HANDLER_WAIT_PARAMS>(Behavior_PushDrillHandlerWait(holder, 41.0f));
  EXPECT_EQ(Run(holder), BEHAVIOR_STAY);
  EXPECT_EQ(holder->behavior_stack->count, 1) << "its time has not come";
  GameTimer_SetRootSeconds(41.5f);
  g_standing = 1;
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  Run(holder);
  EXPECT_EQ(holder->behavior_stack->count, 1) << "a standing holder is left alone";
  EXPECT_FLOAT_EQ(p->next_time, 41.5f + 1.0f + 1.5f * U(model));
  GameTimer_SetRootSeconds(44.1f);
  g_standing = 0;
  Run(holder);
  EXPECT_EQ(Behavior_GetTop(holder)->row, &BEHAVIOR_STEER_TO_POINT);
  EXPECT_NE(Behavior_FindEntry(holder, &BEHAVIOR_HANDLER_ACTION), nullptr);
  EXPECT_GE(p->next_time, 45.1f);
  EXPECT_LE(p->next_time, 46.6f);
  Behavior_SetDrillServices(nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Ball_GetCurrentBall()->state = 0;
}

TEST_F(SCENE_DRILL_TEST, TheTableSpotWalkAndTheReboundSpotGoWhereTheDrillSays) {
  // The home side attacks +z here or the away side does.
  TEAM_GAME_RECORD* team = Actor_GetAttackDirection(Home()) > 0 ? Home() : Away();
  ASSERT_GT(Actor_GetAttackDirection(team), 0);
  GAME_ACTOR* a = Slot(team, 2);
  Behavior_ClearStack(a);
  const float table[2][4] = {{}, {0.0f, 0.0f, 300.0f, 1.0f}};
  GAMETYPE_DRILL_RECORD record{GAMETYPE_NO_DRILL_STEP, 0, nullptr, -1, 0, nullptr, 0, 0, 0, nullptr, 0.0f, {}, 2, table};
  GameType_SetDrillStepRecord(&record);
  Behavior_Push(a, &BEHAVIOR_DRILL_GO_TO_TABLE_SPOT);
  Place(a, 0.0f, -300.0f);
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  EXPECT_NEAR(a->controller->stick_magnitude, BEHAVIOR_TABLE_SPOT_SPEED, 1e-4f);
  Place(a, 0.0f, 500.0f);  // past it by more than 91.44: full speed round it
  Run(a);
  EXPECT_NEAR(a->controller->stick_magnitude, 1.0f, 1e-4f);
  GameType_SetDrillStepRecord(nullptr);

  // The rebound spot with the ball, by the distance from the basket.
  float basket[4];
  Actor_GetBasketPoint(basket, 1);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  Ball_GetCurrentBall()->state = 1;
  struct CASE {
    float x, z;
    bool action;  // the handler's action starts (else he steers)
  };
  for (const CASE& c : {CASE{0.0f, basket[2] - 800.0f, false}, CASE{0.0f, basket[2] - 530.0f, true},
                        CASE{0.0f, basket[2] - 300.0f, false}, CASE{200.0f, basket[2] + 50.0f, false}}) {
    Behavior_ClearStack(a);
    Behavior_Push(a, &BEHAVIOR_DRILL_REBOUND_SPOT);
    Place(a, c.x, c.z);
    a->controller->buttons = 0x5u;
    a->controller->stick_magnitude = 0.0f;
    EXPECT_EQ(Run(a), BEHAVIOR_STAY);
    EXPECT_EQ(a->controller->buttons & 0x5u, 0u);
    EXPECT_EQ(Behavior_GetTop(a)->row == &BEHAVIOR_HANDLER_ACTION, c.action) << c.z;
    if (!c.action) EXPECT_GT(a->controller->stick_magnitude, 0.0f) << c.z;
  }
  // Without the ball: under the basket with word 1 while another holds it,
  // else standing; a free ball is chased.
  GAME_ACTOR* other = Slot(team, 3);
  Ball_SetHolder(Ball_GetCurrentBall(), other);
  for (int32_t under : {1, 0}) {
    Behavior_ClearStack(a);
    Behavior_GetParams<BEHAVIOR_REBOUND_SPOT_PARAMS>(Behavior_Push(a, &BEHAVIOR_DRILL_REBOUND_SPOT))->go_under = under;
    Place(a, 300.0f, 0.0f);
    a->controller->stick_magnitude = 0.5f;
    Run(a);
    EXPECT_EQ(a->controller->stick_magnitude > 0.0f, under == 1) << under;
  }
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Ball_GetCurrentBall()->state = 7;
  Run(a);
  EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_CHASE_LOOSE_BALL);
  Ball_GetCurrentBall()->state = 0;
}

// ------------------------------------------------- in a started match's frames

class HOOKS_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
  }
};

// Frame by frame: the holder's wait starts his action once its time comes
// and the contest help of the other side stays on the handler.
TEST_F(HOOKS_FRAME_TEST, TheWaitStartsTheHoldersActionAndTheHelpStaysOnTheHandler) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* help = Slot(Away(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Ball_GetCurrentBall()->state = 1;
  Rules_GetState()->offence = Home();
  // The contest names no defending side: live play's per-frame defence
  // reset puts every player of the rules' defence back on his man, which
  // would sweep the contest's help off.
  Rules_GetState()->defence = nullptr;
  Behavior_ClearStack(holder);
  Behavior_PushDrillHandlerWait(holder, GameTimer_GetRootSeconds() + 0.25f);
  Behavior_ClearStack(help);
  Behavior_Push(help, &BEHAVIOR_CONTEST_HELP);
  int32_t started_at = -1;
  for (int32_t f = 0; f < 30; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_TRUE(Behavior_IsTopRow(help, &BEHAVIOR_CONTEST_HELP)) << f;
    if (started_at < 0 && Behavior_FindEntry(holder, &BEHAVIOR_HANDLER_ACTION)) started_at = f;
  }
  EXPECT_GE(started_at, 13) << "not before its 0.25 s";
  EXPECT_LE(started_at, 16);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Ball_GetCurrentBall()->state = 0;
}

}  // namespace scene_drill_rows_test
