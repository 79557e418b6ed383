#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/default_decisions.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "tests/support/court_turn.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace transition_rows_test {

using match_fixture::MATCH_TEST;

constexpr float kPi = 3.14159265f;

// The stick's planar direction (x, z) for its 16-bit angle.
void StickDirection(const GAME_ACTOR* a, float* x, float* z) {
  const float r = static_cast<float>(a->controller->stick_angle & 0xFFFF) * (2.0f * kPi / 65536.0f);
  *x = std::sin(r);
  *z = std::cos(r);
}

// Live play at 100 s, home attacking +z with the ball; the away side far
// off in its own half.
class TRANSITION_ROWS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    court_turn::SendHomeTowardPlusZ();  // the lane points are written for home attacking +z
    StageHomePass();
    Actor_ResetTransitionCoordinator();
    Home()->control->phase = 2;
  }
  void TearDown() override {
    Actor_ResetTransitionCoordinator();
    TeamAI_ResetSteals();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static BEHAVIOR_LANE_PARAMS* PushLane(GAME_ACTOR* a, int32_t kind) {
    Behavior_ClearStack(a);
    auto* l = Behavior_GetParams<BEHAVIOR_LANE_PARAMS>(Behavior_Push(a, &Behavior_RunLane));
    l->kind = kind;
    l->progress = 0;
    return l;
  }
  static void Hold(GAME_ACTOR* a) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_AttachToActor(ball, a);
    ball->position[0] = a->physics->position[0];
    ball->position[2] = a->physics->position[2];
  }
};

// A lane runner without the ball heads up his lane, the outside lanes kept
// in from the sideline; a waypoint already behind him counts as run; he
// gives way when the break is over.
TEST_F(TRANSITION_ROWS_TEST, ALaneRunnerRunsUpHisLaneAndGivesWayWhenTheBreakIsOver) {
  GAME_ACTOR* r = Slot(Home(), 2);
  struct CASE {
    int32_t kind;
    float x;  // the side his stick leans to
  } cases[] = {{TRANSITION_LANE_LEFT, -1.0f}, {TRANSITION_LANE_RIGHT, 1.0f}, {TRANSITION_LANE_MIDDLE, 0.0f}};
  for (const CASE& c : cases) {
    Place(r, 0.0f, 0.0f);
    BEHAVIOR_LANE_PARAMS* l = PushLane(r, c.kind);
    EXPECT_EQ(Behavior_RunLane.update(r, l), BEHAVIOR_STAY) << c.kind;
    float x, z;
    StickDirection(r, &x, &z);
    EXPECT_GT(r->controller->stick_magnitude, 0.0f) << c.kind;
    EXPECT_GT(z, 0.5f) << "up the floor " << c.kind;
    if (c.x != 0.0f) EXPECT_GT(x * c.x, 0.2f) << "toward his lane " << c.kind;
  }
  // Past the first two waypoints along the attack: the third is next.
  BEHAVIOR_LANE_PARAMS* l = PushLane(r, TRANSITION_LANE_LEFT);
  Place(r, -500.0f, 900.0f);
  Hold(Slot(Home(), 1));
  Ball_GetCurrentBall()->position[2] = 800.0f;
  Behavior_RunLane.update(r, l);
  EXPECT_EQ(l->progress, 2);

  struct OVER {
    const char* what;
    void (*make)(TRANSITION_ROWS_TEST*);
  } overs[] = {
      {"the half court", [](TRANSITION_ROWS_TEST*) { Home()->control->phase = 3; }},
      {"the other side holds the ball", [](TRANSITION_ROWS_TEST*) { Hold(Slot(Away(), 1)); }},
      {"a dead ball", [](TRANSITION_ROWS_TEST*) { GameType_SetState(GAME_STATE_DEAD_BALL); }},
      {"the side is no longer on offence", [](TRANSITION_ROWS_TEST*) { Rules_GetState()->offence = Away(); }},
  };
  for (const OVER& o : overs) {
    StageHomePass();
    Home()->control->phase = 2;
    o.make(this);
    EXPECT_EQ(Behavior_RunLane.update(r, PushLane(r, TRANSITION_LANE_MIDDLE)), BEHAVIOR_POP) << o.what;
    EXPECT_EQ(Behavior_ComeBackForOutlet.update(r, Behavior_GetTop(r)->params), BEHAVIOR_POP) << o.what;
    EXPECT_EQ(Behavior_RunRebounder.update(r, Behavior_GetTop(r)->params), BEHAVIOR_POP) << o.what;
    EXPECT_EQ(Behavior_RunTrailer.update(r, Behavior_GetTop(r)->params), BEHAVIOR_POP_AND_RUN) << o.what;
  }
}

// The lane is run no further than the lead ahead of the ball: far behind,
// the runner waits rather than race out of passing reach.
TEST_F(TRANSITION_ROWS_TEST, ALaneRunnerStaysWithinReachOfTheBall) {
  GAME_ACTOR* r = Slot(Home(), 2);
  Place(Slot(Home(), 1), 0.0f, -900.0f);
  Hold(Slot(Home(), 1));
  Place(r, 60.0f, -100.0f);  // 800 ahead of the ball, on the middle lane
  BEHAVIOR_LANE_PARAMS* l = PushLane(r, TRANSITION_LANE_MIDDLE);
  Behavior_RunLane.update(r, l);
  EXPECT_EQ(r->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(l->progress, 0) << "the lane is not given up";
  Ball_GetCurrentBall()->position[2] = 200.0f;  // the ball comes up
  Behavior_RunLane.update(r, l);
  EXPECT_GT(r->controller->stick_magnitude, 0.0f);
}

// A pass thrown to a runner brings him to where it is to be caught, not to
// the ball behind him; over the half line he meets it no nearer the line
// than 150. A runner with the ball near the sideline turns in rather than
// carry it out.
TEST_F(TRANSITION_ROWS_TEST, ARunnerMeetsHisPassAndTurnsInWithTheBall) {
  GAME_ACTOR* r = Slot(Home(), 2);
  BEHAVIOR_LANE_PARAMS* l = PushLane(r, TRANSITION_LANE_LEFT);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 5);
  ball->state = 5;
  ball->receiver = r;
  ball->position[0] = -200.0f;
  ball->position[2] = -900.0f;
  struct CASE {
    float runner_z, catch_x, catch_z, to_x, to_z;
  };
  for (const CASE c : {CASE{200.0f, -200.0f, 100.0f, -200.0f, 150.0f}, CASE{400.0f, -600.0f, 600.0f, -600.0f, 600.0f},
                       CASE{-300.0f, -200.0f, -500.0f, -200.0f, -500.0f}}) {
    SCOPED_TRACE(c.runner_z);
    Place(r, -600.0f, c.runner_z);
    ball->catch_point[0] = c.catch_x;
    ball->catch_point[2] = c.catch_z;
    Behavior_RunLane.update(r, l);
    const float dx = c.to_x - r->physics->position[0], dz = c.to_z - r->physics->position[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    float x, z;
    StickDirection(r, &x, &z);
    EXPECT_NEAR(x, dx / d, 0.01f);
    EXPECT_NEAR(z, dz / d, 0.01f);
  }
  float x, z;

  Place(r, -700.0f, 200.0f);
  Hold(r);
  l->progress = 0;
  Behavior_RunLane.update(r, l);
  StickDirection(r, &x, &z);
  EXPECT_GT(x, 0.0f) << "in from the left sideline";
  EXPECT_GT(z, 0.0f);
}

// The outlet comes back to his spot and waits there; he gives way with the
// ball or once his slot's lock is lifted. The rebounder trails the ball.
TEST_F(TRANSITION_ROWS_TEST, TheOutletComesBackAndTheRebounderTrails) {
  GAME_ACTOR* o = Slot(Home(), 1);
  GAME_ACTOR* reb = Slot(Home(), 4);
  Place(o, 300.0f, 200.0f);
  Place(reb, 0.0f, -1100.0f);
  Hold(reb);
  Actor_GetTransitionCoordinator()->slots[1].lock = TRANSITION_SLOT_OUTLET;
  Behavior_ClearStack(o);
  auto* p = Behavior_GetParams<BEHAVIOR_OUTLET_PARAMS>(Behavior_Push(o, &Behavior_ComeBackForOutlet));
  p->target_x = 300.0f;
  p->target_z = -701.04f;
  EXPECT_EQ(Behavior_ComeBackForOutlet.update(o, p), BEHAVIOR_STAY);
  float x, z;
  StickDirection(o, &x, &z);
  EXPECT_LT(z, -0.9f) << "back toward the ball";
  Place(o, 300.0f, -701.04f);
  EXPECT_EQ(Behavior_ComeBackForOutlet.update(o, p), BEHAVIOR_STAY);
  EXPECT_EQ(o->controller->stick_magnitude, 0.0f) << "waits at the spot";
  Actor_GetTransitionCoordinator()->slots[1].lock = TRANSITION_SLOT_NONE;
  EXPECT_EQ(Behavior_ComeBackForOutlet.update(o, p), BEHAVIOR_POP);
  Actor_GetTransitionCoordinator()->slots[1].lock = TRANSITION_SLOT_OUTLET;
  Hold(o);
  EXPECT_EQ(Behavior_ComeBackForOutlet.update(o, p), BEHAVIOR_POP) << "with the ball his lane decides";

  // The rebounder without the ball: behind the ball, up the floor.
  Place(o, 0.0f, 400.0f);
  Hold(o);
  Behavior_ClearStack(reb);
  Behavior_Push(reb, &Behavior_RunRebounder);
  EXPECT_EQ(Behavior_RunRebounder.update(reb, Behavior_GetTop(reb)->params), BEHAVIOR_STAY);
  StickDirection(reb, &x, &z);
  EXPECT_GT(z, 0.9f);
  Place(reb, -183.0f, 100.0f);  // 300 behind the ball: no further back over the half line
  Behavior_RunRebounder.update(reb, Behavior_GetTop(reb)->params);
  EXPECT_EQ(reb->controller->stick_magnitude, 0.0f);
}

// The trailer's target: while a team-mate holds the ball, his waiting spot
// behind it (over the half line once the ball is over it, no deeper than
// the top of the key) and the wait; the wait step walks him there and he
// stops on it. Without a team-mate on the ball he runs on and asks again.
TEST_F(TRANSITION_ROWS_TEST, TheTrailerWaitsBehindTheBallOverTheHalfLine) {
  GAME_ACTOR* t = Slot(Home(), 4);
  GAME_ACTOR* h = Slot(Home(), 1);
  Behavior_ClearStack(t);
  auto* p = Behavior_GetParams<BEHAVIOR_TRAILER_PARAMS>(Behavior_Push(t, &Behavior_RunTrailer));
  p->target[0] = -183.0f;
  struct CASE {
    float ball_z, spot_z;
  };
  for (const CASE c : {CASE{-900.0f, -200.0f}, CASE{-100.0f, -200.0f}, CASE{50.0f, 100.0f}, CASE{700.0f, 350.0f},
                       CASE{1100.0f, 550.0f}}) {
    SCOPED_TRACE(c.ball_z);
    Place(h, 0.0f, c.ball_z);
    Hold(h);
    p->mode = BEHAVIOR_TRAILER_RUN;
    Behavior_QueryTrailerTarget(t, p);
    EXPECT_EQ(p->mode, BEHAVIOR_TRAILER_WAIT);
    EXPECT_FLOAT_EQ(p->spot[0], -183.0f);
    EXPECT_FLOAT_EQ(p->spot[2], c.spot_z);
  }
  // Walked there by the wait step, stopped on the spot.
  Place(t, -183.0f, -600.0f);
  Behavior_TrailerWaitStep(t, p);
  float x, z;
  StickDirection(t, &x, &z);
  EXPECT_GT(z, 0.99f);
  EXPECT_GT(t->controller->stick_magnitude, 0.0f);
  Place(t, -183.0f, 550.0f);
  Behavior_TrailerWaitStep(t, p);
  EXPECT_EQ(t->controller->stick_magnitude, 0.0f);
  // The ball in his own hands: he trails nobody and runs; the wait step of
  // a trailer who has just caught it does the same, and does not steer.
  Hold(t);
  Behavior_QueryTrailerTarget(t, p);
  EXPECT_EQ(p->mode, BEHAVIOR_TRAILER_RUN);
  p->mode = BEHAVIOR_TRAILER_WAIT;
  t->controller->stick_magnitude = 0.0f;
  Behavior_TrailerWaitStep(t, p);
  EXPECT_EQ(p->mode, BEHAVIOR_TRAILER_RUN);
  EXPECT_EQ(t->controller->stick_magnitude, 0.0f);
  // A pass in the air: he runs on and asks again in half a second.
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 5);
  p->mode = BEHAVIOR_TRAILER_RUN;
  Behavior_QueryTrailerTarget(t, p);
  EXPECT_EQ(p->mode, BEHAVIOR_TRAILER_RUN);
  EXPECT_FLOAT_EQ(p->move_on_time, GameTimer_GetRootSeconds() + 0.5f);
  // His target spot moves up with his advance, never back.
  p->target[2] = -105.0f;
  p->advanced_z = 300.0f;
  Behavior_RecomputeTrailerSpot(t, p);
  EXPECT_FLOAT_EQ(p->target[2], 300.0f);
  p->advanced_z = 0.0f;
  Behavior_RecomputeTrailerSpot(t, p);
  EXPECT_FLOAT_EQ(p->target[2], 300.0f);
}

// A defensive rebound in live play starts the rebounder's side's break and
// ends the shooters' early offence; outside live play it starts nothing. A
// posted steal starts the stealer's side's break.
TEST_F(TRANSITION_ROWS_TEST, ReboundsAndStealsStartTheBreak) {
  GAME_ACTOR* reb = Slot(Away(), 4);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Actor_OnDefensiveRebound(reb);
  EXPECT_EQ(Actor_GetTransitionCoordinator()->run_state, TRANSITION_IDLE);

  GameType_SetState(GAME_STATE_LIVE);
  Away()->control->phase = 0;
  Away()->control->flags = 0;
  Actor_GetTransitionCoordinator()->run_state = TRANSITION_RUNNING;  // the shooters' break
  Actor_OnDefensiveRebound(reb);
  EXPECT_EQ(Home()->control->phase, 0) << "the shooters' early offence is over";
  EXPECT_EQ(Actor_GetTransitionCoordinator()->run_state, TRANSITION_RUNNING);
  EXPECT_EQ(Actor_GetTransitionCoordinator()->slots[1].lock, TRANSITION_SLOT_OUTLET) << "a fresh break";
  EXPECT_TRUE(Away()->control->flags & TEAM_COACH_FLAG_TURNOVER_START);
  EXPECT_NE(Behavior_FindEntry(reb, &Behavior_RunRebounder), nullptr);
  for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p))
    if (p != reb)
      EXPECT_TRUE(Behavior_FindEntry(p, &Behavior_RunLane) || Behavior_FindEntry(p, &Behavior_RunTrailer))
          << Actor_GetCourtSlot(p);

  Actor_ResetTransitionCoordinator();
  Away()->control->flags = 0;
  // A steal posted by an earlier test on the same ball and team would read
  // as this one caught again.
  TeamAI_ResetSteals();
  GAME_ACTOR* thief = Slot(Away(), 2);
  Ball_GetCurrentBall()->last_holder = Slot(Home(), 1);
  ASSERT_EQ(TeamAI_PostSteal(thief, Ball_GetCurrentBall()), 1);
  EXPECT_EQ(Actor_GetTransitionCoordinator()->run_state, TRANSITION_RUNNING);
  EXPECT_TRUE(Away()->control->flags & TEAM_COACH_FLAG_TURNOVER_START);
}

// A catch during the backcourt advance by its fourth spot holder ends the
// advance (the ball's last holder is the passer); other phases ignore it.
// The break ends with its phase at a dead ball and with its game.
TEST_F(TRANSITION_ROWS_TEST, TheAdvanceCatchAndTheBreaksEnd) {
  GAME_ACTOR* catcher = Slot(Home(), 2);
  Actor_GetAdvanceSpotHolders()[3] = catcher;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->last_holder = Slot(Home(), 1);
  Home()->control->phase = 3;
  Ball_UpdateTeamOnCatch(ball, catcher);
  EXPECT_EQ(Home()->control->phase, 3);
  Home()->control->phase = 1;
  Ball_UpdateTeamOnCatch(ball, catcher);
  EXPECT_EQ(Home()->control->phase, 2);
  EXPECT_EQ(Actor_GetTransitionCoordinator()->run_state, TRANSITION_RUNNING);
  Actor_GetAdvanceSpotHolders()[3] = nullptr;

  Actor_EndEarlyOffencePhases();
  EXPECT_EQ(Home()->control->phase, 0);
  EXPECT_EQ(Actor_GetTransitionCoordinator()->run_state, TRANSITION_IDLE);
  Actor_GetTransitionCoordinator()->run_state = TRANSITION_RUNNING;
  Behavior_ResetRestartModules();
  EXPECT_EQ(Actor_GetTransitionCoordinator()->run_state, TRANSITION_IDLE) << "no break outlives its game";
}

// Play that goes live from a throw-in in the own backcourt with no play
// called enters the backcourt advance; from the frontcourt, or after any
// other restart, it does not. A half-court play is called only once the
// holder is near the half line.
TEST_F(TRANSITION_ROWS_TEST, ABackcourtThrowInAdvancesAndThePlayWaitsForTheHalfLine) {
  struct CASE {
    const char* what;
    int32_t before;
    float spot_z;
    int32_t phase;
  } cases[] = {{"backcourt throw-in", GAME_STATE_DEAD_BALL, -1500.0f, 1},
               {"frontcourt throw-in", GAME_STATE_DEAD_BALL, 1000.0f, 0},
               {"after a tip-off", 7, -1500.0f, 0}};
  for (const CASE& c : cases) {
    Home()->control->phase = 0;
    Rules_GetState()->inbound_spot[2] = c.spot_z;
    GameType_SetState(c.before);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Behavior_EnterLivePlay();
    EXPECT_EQ(Home()->control->phase, c.phase) << c.what;
  }

  TeamCoachRecord* r = Home()->control;
  r->phase = TEAM_COACH_PHASE_SET_PLAY;
  r->play_step = 0;
  r->play = 0;
  Place(Slot(Home(), 1), 0.0f, -500.0f);
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(r->play_step, 0) << "no play while the ball is deep in the backcourt";
  Place(Slot(Home(), 1), 0.0f, 300.0f);
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(r->play_step, 1) << "called over the half line";
  EXPECT_NE(r->play, 0u);
}

// A carrier facing away from where his row sends him turns where he stands
// first (over the half line he would circle back over it, under his own
// basket over his end line); facing it he runs.
TEST_F(TRANSITION_ROWS_TEST, ACarrierOverTheHalfLineTurnsBeforeHeRuns) {
  GAME_ACTOR* r = Slot(Home(), 2);
  BEHAVIOR_LANE_PARAMS* l = PushLane(r, TRANSITION_LANE_MIDDLE);
  struct CASE {
    float z;
    int32_t facing;  // 0 toward the attacked basket, 32768 back toward the passer
    bool turns;
  };
  for (const CASE c : {CASE{100.0f, 32768, true}, CASE{100.0f, 2000, false}, CASE{-300.0f, 32768, true}}) {
    SCOPED_TRACE(testing::Message() << c.z << " " << c.facing);
    Place(r, 0.0f, c.z);
    r->physics->facing = c.facing;
    Hold(r);
    r->controller->buttons = 0;
    Behavior_RunLane.update(r, l);
    EXPECT_EQ((r->controller->buttons & 0x20u) != 0, c.turns);
    float x, z;
    StickDirection(r, &x, &z);
    EXPECT_GT(z, 0.9f) << "the stick up the floor either way";
  }
}

// The made-up player AI will not pass back over the half line.
TEST_F(TRANSITION_ROWS_TEST, NoPassGoesBackOverTheHalfLine) {
  const BEHAVIOR_HOLDER_DECISIONS* d = Behavior_GetDefaultHolderDecisions();
  GAME_ACTOR* mate = Slot(Home(), 3);
  struct CASE {
    float holder_z, mate_x, mate_z;
    int32_t excluded;
  } cases[] = {{300, 0, -100, 1}, {300, 0, 500, 0}, {-300, 0, -600, 0}};
  for (const CASE& c : cases) {
    Place(Slot(Home(), 1), 0.0f, c.holder_z);
    Hold(Slot(Home(), 1));
    Place(mate, c.mate_x, c.mate_z);
    EXPECT_EQ(d->is_excluded_receiver(mate), c.excluded) << c.holder_z << " " << c.mate_x << " " << c.mate_z;
  }
}

// A holder locked in his animation state may not start a pass (the pass
// would wait in the state and leave from wherever it ends); free movement
// lets him, and so does an unlocked state.
TEST_F(TRANSITION_ROWS_TEST, AHolderLockedInHisStateMayNotStartAPass) {
  static const ANIM_STATE_DESC kFree = {0x0f000000u, nullptr, nullptr, nullptr, nullptr};
  static const ANIM_STATE_DESC kCatch = {0x11000000u, nullptr, nullptr, nullptr, nullptr};
  static const ANIM_STATE_DESC kPass = {0x1f000000u, nullptr, nullptr, nullptr, nullptr};
  const BEHAVIOR_HOLDER_DECISIONS* d = Behavior_GetDefaultHolderDecisions();
  GAME_ACTOR* h = Slot(Home(), 1);
  ANIM_STATE* s = h->anim_state;
  struct CASE {
    const char* what;
    const ANIM_STATE_DESC* desc;
    bool locked;
    int32_t may;
  } cases[] = {{"free movement", &kFree, false, 1},     {"free movement, locked", &kFree, true, 1},
               {"a pass under way, unlocked", &kPass, false, 1}, {"a pass under way", &kPass, true, 0},
               {"a catch not yet made", &kCatch, true, 0}};
  const ANIM_STATE_DESC* own = s->desc;
  const uint32_t flags = s->state_flags;
  Place(h, 0.0f, 300.0f);
  Hold(h);
  for (const CASE& c : cases) {
    s->desc = c.desc;
    s->state_flags = c.locked ? (flags | 1u) : (flags & ~1u);
    s->catch_word = 0;
    EXPECT_EQ(d->can_pass_now(h), c.may) << c.what;
  }
  s->desc = &kFree;
  s->state_flags = flags & ~1u;
  Hold(Slot(Home(), 2));
  EXPECT_EQ(d->can_pass_now(h), 0) << "without the ball";
  s->desc = own;
  s->state_flags = flags;
}

// Once the ball is over the half line a team-mate back in the backcourt is
// worth no pass to the ball handler's best-target choice, however open: he
// has neither pass quality nor pass value.
TEST_F(TRANSITION_ROWS_TEST, AMateBackOverTheHalfLineHasNoPassValue) {
  Behavior_SetHolderDecisions(Behavior_GetDefaultHolderDecisions());
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 3);
  const auto value = [&](float holder_z, float mate_z) {
    Place(h, 0.0f, holder_z);
    Place(mate, 250.0f, mate_z);
    Hold(h);
    Behavior_PreparePassContext(h);
    return Behavior_GetMatePassQuality(mate);
  };
  // Each pass back over the line, then the same pass moved down the floor
  // until the holder too is in the backcourt: only the line takes its value.
  struct CASE {
    float holder_z, mate_z;
  } back[] = {{300, -100}, {50, -400}, {200, -250}};
  for (const CASE& c : back) {
    EXPECT_EQ(value(c.holder_z, c.mate_z), 0.0f) << c.holder_z << " " << c.mate_z;
    EXPECT_EQ(Behavior_GetMatePassValue(mate), 0.0f) << c.holder_z << " " << c.mate_z;
    const float down = c.holder_z + 100.0f;
    EXPECT_GT(value(c.holder_z - down, c.mate_z - down), 0.0f) << "moved down " << c.holder_z << " " << c.mate_z;
  }
  EXPECT_GT(value(-300.0f, -600.0f), 0.0f) << "back within the backcourt";
  EXPECT_GT(value(300.0f, 600.0f), 0.0f) << "ahead within the front court";
  Behavior_SetHolderDecisions(nullptr);
}

// ------------------------------------------------- in the program's frame

// With the default clips, so that the players run.
class TRANSITION_IN_A_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Rules_SetScoringServices(nullptr);
    Actor_ResetTransitionCoordinator();
    match_fixture::GAME_START_TEST::TearDown();
  }
  default_clips_fixture::LOADED_CLIPS clips;
};

// A defensive rebound in the frame: the rebounder's side enters its early
// offence, its runners go up the floor ahead of the ball, and without an
// early shot the break ends in the half court with its rows gone.
TEST_F(TRANSITION_IN_A_MATCH, ADefensiveReboundRunsTheBreakIntoTheHalfCourt) {
  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  scoring.Actor_OnDefensiveRebound = &Actor_OnDefensiveRebound;
  Rules_SetScoringServices(&scoring);
  TEAM_GAME_RECORD* shooters = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  // The other side takes the ball under the shooters' basket.
  TEAM_GAME_RECORD* o = shooters->opponent;
  RULES_STATE* rules = Rules_GetState();
  rules->offence = o;
  rules->defence = shooters;
  shooters->control->phase = 6;
  o->control->phase = 0;
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  GAME_ACTOR* reb = Slot(o, 5);
  Place(reb, 0.0f, -dir * 1100.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), reb);
  Actor_OnDefensiveRebound(reb);
  float start[6] = {};
  for (int32_t s = 1; s <= 5; ++s) start[s] = Slot(o, s)->physics->position[2] * dir;

  bool early = false, half_court = false;
  int32_t frames = 0;
  float outlet_back = start[1];  // the outlet's nearest approach to the ball's end
  for (; frames < 60 * 12 && !half_court && GameType_GetCurrentStateId() == GAME_STATE_LIVE; ++frames) {
    Player_StepGameFrame(1.0f / 60.0f);
    early = early || o->control->phase == 2;
    half_court = early && o->control->phase >= 3;
    outlet_back = std::min(outlet_back, Slot(o, 1)->physics->position[2] * dir);
  }
  EXPECT_TRUE(early) << "the early offence was entered";
  ASSERT_TRUE(half_court) << "the break ended in the half court after " << frames << " frames";
  // The rows give way at their next run (a player in a locked move runs
  // his stack again once it ends).
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  int32_t ran = 0;
  for (int32_t s = 1; s <= 5; ++s) {
    GAME_ACTOR* p = Slot(o, s);
    if (p->physics->position[2] * dir - start[s] > 300.0f) ++ran;
    const BEHAVIOR_DESC* top = Behavior_GetTop(p) ? Behavior_GetTop(p)->row : nullptr;
    EXPECT_TRUE(top != &Behavior_RunLane && top != &Behavior_ComeBackForOutlet && top != &Behavior_RunRebounder)
        << "the break's rows have given way " << s;
  }
  EXPECT_GE(ran, 3) << "the runners and the rebounder went up the floor";
  EXPECT_LT(outlet_back, start[1] - 10.0f) << "the outlet came back toward the ball during the break";
}

// A trailer who gets the ball deep in his backcourt during the break: he
// runs it up over the half line himself, well inside the 8 s count.
TEST_F(TRANSITION_IN_A_MATCH, ATrailerWithTheBallDeepInHisBackcourtBringsItOver) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  GAME_ACTOR* t = Slot(o, 2);
  Place(t, 300.0f, -dir * 1000.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, t);
  o->control->phase = 2;
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  c->run_state = TRANSITION_HOLDING;
  c->hold_until = GameTimer_GetRootSeconds() + 60.0f;  // the break lasts the test
  c->slots[2].lane_kind = TRANSITION_LANE_FIRST_TRAILER;
  Behavior_ClearStack(t);
  auto* p = Behavior_GetParams<BEHAVIOR_TRAILER_PARAMS>(Behavior_Push(t, &Behavior_RunTrailer));
  p->target[0] = -183.0f;
  p->target[2] = -105.0f;
  p->target[3] = 1.0f;
  float best = -1000.0f;
  for (int32_t f = 0; f < 60 * 7 && ball->holder == t; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    best = std::max(best, t->physics->position[2] * dir);
  }
  EXPECT_GT(best, 0.0f) << "over the half line with the ball";
  EXPECT_EQ(ball->holder, t) << "he kept it";
}

// A pass from deep in the backcourt to a lane runner over the half line,
// to be caught just behind the line: he meets it over the line, not at the
// ball, and with it (caught facing the passer) he turns before he runs up
// the floor, so the ball does not go round a circle back over the line.
TEST_F(TRANSITION_IN_A_MATCH, ARunnerMeetingAPassOverTheHalfLineKeepsTheBallOverIt) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  GAME_ACTOR* r = Slot(o, 3);
  Place(Slot(o, 1), 244.0f, -dir * 991.0f);
  Place(r, 100.0f, dir * 500.0f);
  o->control->phase = 2;
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  c->run_state = TRANSITION_HOLDING;
  c->hold_until = GameTimer_GetRootSeconds() + 60.0f;
  Behavior_ClearStack(r);
  auto* l = Behavior_GetParams<BEHAVIOR_LANE_PARAMS>(Behavior_Push(r, &Behavior_RunLane));
  l->kind = TRANSITION_LANE_MIDDLE;
  l->progress = 0;
  // The pass in the air, held there while he comes to it.
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 5);
  const float catch_point[4] = {100.0f, 0.0f, -dir * 50.0f, 1.0f};
  int32_t f = 0;
  for (; f < 90 && r->physics->position[2] * dir > 70.0f; ++f) {
    ball->state = 5;
    ball->receiver = r;
    std::copy(catch_point, catch_point + 4, ball->catch_point);
    ball->position[0] = 244.0f;
    ball->position[2] = -dir * 700.0f;
    Player_StepGameFrame(1.0f / 60.0f);
  }
  ASSERT_GT(r->physics->position[2] * dir, 0.0f) << "he met it over the line";
  Ball_SetHolder(ball, r);  // the catch
  float least = 1e9f;
  for (f = 0; f < 90 && ball->holder == r; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    least = std::min(least, r->physics->position[2] * dir);
  }
  EXPECT_GT(least, 0.0f) << "the ball stayed over the line";
}

}  // namespace transition_rows_test
