#include "gameplay/behavior/courtside/arena_scene_rows.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "tests/support/match_fixture.h"

namespace arena_scene_rows_test {

using match_fixture::MATCH_TEST;

int32_t g_arrivals = 0;
int32_t g_callbacks = 0;
int32_t g_actions = 0;
int32_t g_escort_done = 0;

class ARENA_ROWS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_SetRootSeconds(30.0f);
    g_arrivals = g_callbacks = g_actions = g_escort_done = 0;
    BEHAVIOR_ARENA_SERVICES s{};
    s.GameMode_GetSceneDistance = [] { return 2.0f; };  // 60.96 cm
    s.Behavior_RunArrivalStep = [](GAME_ACTOR*, TEAM_GAME_RECORD*) { ++g_arrivals; };
    s.Behavior_RunArrivalCallback = [](GAME_ACTOR*, int32_t callback, const int32_t words[4]) {
      EXPECT_EQ(words[1], 22);
      g_callbacks += callback;
      return 1;
    };
    s.MultiAnim_StartNextSceneAction = [](GAME_ACTOR*, void*) {
      ++g_actions;
      return 2.0f;
    };
    s.Behavior_IsEscortDone = [](GAME_ACTOR*, GAME_ACTOR*) { return g_escort_done; };
    Behavior_SetArenaServices(&s);
  }
  void TearDown() override {
    Behavior_SetArenaServices(nullptr);
    Actor_SetVenueServices(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static int32_t Run(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
    return top->row->update(a, top->params);
  }
  static GAME_ACTOR* FirstOfKind(int32_t kind) {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == kind && a->controller && a->behavior_stack) return a;
    return nullptr;
  }
  // One frame of the given length: the timer's step, then its time.
  static void Frame(float now, float dt = 1.0f / 60.0f) {
    GameTimer_StepRoot(dt);
    GameTimer_SetRootSeconds(now);
  }
  static GAME_ACTOR* Fresh(GAME_ACTOR* a) {
    Behavior_ClearStack(a);
    if (a->anim_state) a->anim_state->sideline_state = 0;
    return a;
  }
};

TEST_F(ARENA_ROWS_TEST, AGoToArrivesWithinTheSceneDistanceActsAndLeavesTheRadius) {
  GAME_ACTOR* b = Fresh(Away()->first_bench);
  const float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  auto* p = Behavior_GetParams<BEHAVIOR_ACTOR_GO_TO_PARAMS>(Behavior_PushActorGoTo(b, point, 0, 0.1f, 2));
  p->callback = 5;
  p->callback_words[1] = 22;
  Place(b, 0.0f, 400.0f);
  b->controller->stick_magnitude = 0.7f;
  EXPECT_EQ(Run(b), BEHAVIOR_STAY);
  EXPECT_FLOAT_EQ(b->controller->stick_magnitude, 0.0f) << "the delay first";
  for (int32_t f = 1; f <= 7; ++f) {  // 0.1 s of frames spends the delay
    Frame(30.0f + f / 60.0f);
    Run(b);
  }
  EXPECT_LE(p->delay, 0.0f);
  // Seated: he stands up first.
  b->anim_state->sideline_state = 1;
  b->controller->requested_move = 0;
  Run(b);
  EXPECT_EQ(b->controller->requested_move, BEHAVIOR_SCENE_STAND_UP_MOVE);
  b->anim_state->sideline_state = 0;
  EXPECT_EQ(Run(b), BEHAVIOR_STAY);
  EXPECT_NEAR(b->controller->stick_magnitude, BEHAVIOR_GO_TO_SPEED, 1e-4f);
  EXPECT_EQ(p->arrived, 0);
  // Within 60.96: arrived; the arrival step, then the call-back and one of
  // the two repeats' next action, the one after 2 s later.
  Place(b, 0.0f, 50.0f);
  EXPECT_EQ(Run(b), BEHAVIOR_STAY);
  EXPECT_EQ(p->arrived, 1);
  EXPECT_EQ(g_arrivals, 1);
  EXPECT_EQ(g_callbacks, 5);
  EXPECT_EQ(g_actions, 1);
  EXPECT_EQ(p->repeats, 1);
  EXPECT_FLOAT_EQ(p->next_action, GameTimer_GetRootSeconds() + 2.0f);
  Place(b, 0.0f, 200.0f);  // inside 243.84: still arrived, no new action yet
  Run(b);
  EXPECT_EQ(p->arrived, 1);
  EXPECT_EQ(g_actions, 1);
  GameTimer_SetRootSeconds(32.3f);
  Run(b);
  EXPECT_EQ(g_actions, 2);
  EXPECT_EQ(p->repeats, 0);
  GameTimer_SetRootSeconds(40.0f);
  Run(b);
  EXPECT_EQ(g_actions, 2) << "no repeat left";
  EXPECT_FLOAT_EQ(p->next_action, FLT_MAX);
  Place(b, 0.0f, 300.0f);  // out of the radius: walks again
  Run(b);
  EXPECT_EQ(p->arrived, 0);
  // With the end mark the row ends on arrival.
  p->end = 1;
  Place(b, 0.0f, 10.0f);
  EXPECT_EQ(Run(b), BEHAVIOR_POP);
}

TEST_F(ARENA_ROWS_TEST, AGoToGoesAtItsKindsSpeedAndAsksForItsKindsMoves) {
  const float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  struct CASE {
    int32_t kind;
    float x, z;
    float speed;
    int32_t move;
  };
  for (const CASE& c : {CASE{ACTOR_KIND_REFEREE, 0.0f, 300.0f, BEHAVIOR_GO_TO_REFEREE_SPEED, 0},
                        CASE{ACTOR_KIND_CHEERLEADER, 0.0f, 300.0f, BEHAVIOR_GO_TO_SPEED, BEHAVIOR_GO_TO_COURT_MOVE}}) {
    GAME_ACTOR* a = FirstOfKind(c.kind);
    ASSERT_NE(a, nullptr) << c.kind;
    Fresh(a);
    auto* p = Behavior_GetParams<BEHAVIOR_ACTOR_GO_TO_PARAMS>(Behavior_PushActorGoTo(a, point, 0, 0.0f, 0));
    Place(a, c.x, c.z);
    a->controller->requested_move = 0;
    EXPECT_EQ(Run(a), BEHAVIOR_STAY);
    EXPECT_NEAR(a->controller->stick_magnitude, c.speed, 1e-4f) << c.kind;
    EXPECT_EQ(a->controller->requested_move, c.move) << c.kind << " " << c.x;
    if (c.kind != ACTOR_KIND_CHEERLEADER) continue;
    a->controller->requested_move = 0;
    Run(a);
    EXPECT_EQ(a->controller->requested_move, 0) << "move 163 once";
    EXPECT_EQ(p->court_move, 1);
  }
}

TEST_F(ARENA_ROWS_TEST, AnEscortWalksBesideItsActorAndEndsAtHisEntry) {
  GAME_ACTOR* escort = Fresh(Home()->first_bench);
  GAME_ACTOR* him = Fresh(Away()->first_bench);
  Behavior_PushEscort(escort, him, 0.0f);
  EXPECT_EQ(Run(escort), BEHAVIOR_POP) << "he has no go-to";
  const float entry[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Behavior_PushActorGoTo(him, entry, 0, 0.0f, 0);
  Place(him, 0.0f, 1000.0f);
  Behavior_PushEscort(escort, him, 0.0f);
  Place(escort, 600.0f, 182.88f);  // far from the goal (0, 182.88): 0.75
  EXPECT_EQ(Run(escort), BEHAVIOR_STAY);
  EXPECT_NEAR(escort->controller->stick_magnitude, BEHAVIOR_ESCORT_FAR_SPEED, 1e-4f);
  Place(escort, 100.0f, 182.88f);
  Run(escort);
  EXPECT_NEAR(escort->controller->stick_magnitude, BEHAVIOR_ESCORT_NEAR_SPEED, 1e-4f);
  // At the goal: facing him at 0.1 until the check lets him go.
  Place(escort, 10.0f, 182.88f);
  escort->controller->buttons = 0x228u;
  EXPECT_EQ(Run(escort), BEHAVIOR_STAY);
  EXPECT_FLOAT_EQ(escort->controller->stick_magnitude, BEHAVIOR_ESCORT_FACING_SPEED);
  EXPECT_EQ(escort->controller->buttons, 0u);
  g_escort_done = 1;
  EXPECT_EQ(Run(escort), BEHAVIOR_POP);
  Behavior_PushEscort(escort, him, 0.0f);
  g_escort_done = 0;
  Place(him, 0.0f, 100.0f);  // he has reached his entry
  EXPECT_EQ(Run(escort), BEHAVIOR_POP);
}

TEST_F(ARENA_ROWS_TEST, KindStandSceneWalkEasedWalkSeatAndHold) {
  GAME_ACTOR* a = Fresh(Home()->first_bench);
  // The kind stand: ends without the ready word or once close enough.
  auto* k = Behavior_GetParams<BEHAVIOR_KIND_STAND_PARAMS>(Behavior_PushGoToKindStand(a, 0.0f, 50.0f));
  k->ready = 0;
  EXPECT_EQ(Run(a), BEHAVIOR_POP);
  k = Behavior_GetParams<BEHAVIOR_KIND_STAND_PARAMS>(Behavior_PushGoToKindStand(a, 0.0f, 50.0f));
  Place(a, 0.0f, 500.0f);  // his team's base point stands in (no stand markers)
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  EXPECT_NEAR(a->controller->stick_magnitude, BEHAVIOR_GO_TO_SPEED, 1e-4f);
  k->distance = 1.0e5f;
  EXPECT_EQ(Run(a), BEHAVIOR_POP);

  // The scene walk stands and ends once its 0.5 s have run; a held ball is
  // let go (state 8).
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, a);
  Scene_PushSceneWalk(a);
  int32_t frames = 0;
  for (; frames < 60 && Behavior_IsTopRow(a, &BEHAVIOR_SCENE_WALK); ++frames) {
    Frame(30.0f + frames / 60.0f);
    a->controller->stick_magnitude = 0.5f;
    if (Run(a) == BEHAVIOR_POP) Behavior_PopOne(a);
    EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.0f);
  }
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 8);
  EXPECT_GE(frames, 25);
  EXPECT_LE(frames, 35);

  // The eased walk: a third of the gap to 0.635 a second.
  a->controller->stick_magnitude = 0.0f;
  const float far[4] = {0.0f, 0.0f, 1000.0f, 1.0f};
  auto* e = Behavior_GetParams<BEHAVIOR_WALK_EASED_PARAMS>(Behavior_PushWalkEased(a, far));
  Place(a, 0.0f, 0.0f);
  for (int32_t f = 0; f < 60; ++f) {
    Frame(31.0f + f / 60.0f);
    Run(a);
  }
  EXPECT_GT(e->magnitude, 0.15f);
  EXPECT_LT(e->magnitude, 0.25f);
  for (int32_t f = 60; f < 900; ++f) {
    Frame(31.0f + f / 60.0f);
    Run(a);
    ASSERT_LE(e->magnitude, BEHAVIOR_EASED_SPEED) << "never past the target";
  }
  EXPECT_NEAR(e->magnitude, BEHAVIOR_EASED_SPEED, 0.01f);

  // The bench seat: none without the venue's marker; 0.41 for a bench actor.
  Behavior_ClearStack(a);
  Behavior_PushGoToBenchSeat(a, 1);
  a->controller->stick_magnitude = 0.5f;
  Run(a);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.0f);
  ACTOR_VENUE_SERVICES venue{};
  venue.bench_marker_count = [](int32_t) { return 3; };
  venue.bench_marker = [](int32_t, int32_t n, float out[3]) {
    out[0] = 800.0f;
    out[1] = 0.0f;
    out[2] = 100.0f * static_cast<float>(n);
  };
  Actor_SetVenueServices(&venue);
  Run(a);
  EXPECT_NEAR(a->controller->stick_magnitude, BEHAVIOR_SEAT_PLAYER_SPEED, 1e-4f);

  // The hold: needs a ball; move 17 once its time has come.
  GameTimer_SetRootSeconds(35.0f);
  Behavior_ClearStack(a);
  Behavior_PushHoldThenMove(a, 40.0f);
  EXPECT_EQ(Run(a), BEHAVIOR_POP) << "no ball";
  Ball_SetHolder(ball, a);
  Behavior_PushHoldThenMove(a, 40.0f);
  a->controller->requested_move = 0;
  EXPECT_EQ(Run(a), BEHAVIOR_STAY);
  EXPECT_NE(a->anim_state->flag_word1 & BEHAVIOR_HOLD_ANIM_FLAG, 0u);
  EXPECT_EQ(a->controller->requested_move, 0);
  GameTimer_SetRootSeconds(40.0f);
  EXPECT_EQ(Run(a), BEHAVIOR_STAY) << "waits for the move's state";
  EXPECT_EQ(a->controller->requested_move, BEHAVIOR_HOLD_MOVE);
  a->anim_state->flag_word1 &= ~BEHAVIOR_HOLD_ANIM_FLAG;
  Ball_SetHolder(ball, nullptr);
  ball->state = 0;
}

// ------------------------------------------------- in a match frame

class ARENA_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Player_StartGame(1);
    GameType_SetState(GAME_STATE_LIVE);
    BEHAVIOR_ARENA_SERVICES s{};
    s.GameMode_GetSceneDistance = [] { return 3.0f; };
    Behavior_SetArenaServices(&s);
  }
  void TearDown() override {
    Behavior_SetArenaServices(nullptr);
    GAME_START_TEST::TearDown();
  }
};

// Frame by frame, a cheerleader walks to her point and stays there, and
// every bench actor's scene walk stands him for half a second and ends.
TEST_F(ARENA_FRAME_TEST, ACheerleaderWalksToHerPointAndTheBenchSceneWalksEnd) {
  GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER);
  ASSERT_NE(c, nullptr);
  Behavior_ClearStack(c);
  c->anim_state->sideline_state = 0;
  const float* at = c->physics->position;
  const float point[4] = {at[0], 0.0f, at[2] + 40.0f, 1.0f};
  Behavior_PushActorGoTo(c, point, 0, 0.0f, 0);
  int32_t walks = 0;
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    Behavior_ClearStack(b);
    Scene_PushSceneWalk(b);
    ++walks;
  }
  ASSERT_GT(walks, 0);
  for (int32_t f = 0; f < 45; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_TRUE(Behavior_IsTopRow(c, &BEHAVIOR_ACTOR_GO_TO)) << f;
  }
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b))
    EXPECT_FALSE(Behavior_IsTopRow(b, &BEHAVIOR_SCENE_WALK));
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_ACTOR_GO_TO_PARAMS>(Behavior_GetTop(c))->arrived, 1)
      << "40 cm away inside the 91.44 cm scene distance";
}

}  // namespace arena_scene_rows_test
