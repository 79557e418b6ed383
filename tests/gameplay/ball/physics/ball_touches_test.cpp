#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_touches.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/rim_geometry.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace ball_touches_test {

using match_fixture::GAME_START_TEST;
using match_fixture::MATCH_TEST;

struct CALLS {
  int32_t goaltending = 0, blocks = 0, touches = 0, shot_releases = 0, slaps = 0, reactions = 0;
  int32_t fouls = 0, steal_actions = 0, interceptions = 0;
  int32_t block_kind = -1;
  uint32_t sound = 0;
  GAME_ACTOR* intercepted = nullptr;
  int32_t draw = 0;  // what the referee-call draw answers
};
CALLS g;

BALL_FRAME_SEAMS Counting() {
  BALL_FRAME_SEAMS s{};
  s.Rules_CallGoaltending = [](GAME_ACTOR*, GAME_BALL*) { ++g.goaltending; };
  s.Rules_RecordBlockTouch = [](GAME_BALL*, GAME_ACTOR*, const float*, int32_t kind) {
    ++g.blocks;
    g.block_kind = kind;
  };
  s.Rules_OnPlayerTouchesBall = [](GAME_ACTOR*, GAME_BALL*) { ++g.touches; };
  s.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t kind, float) { return kind == 4 ? g.draw : 0; };
  s.Rules_CallShootingFoul = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { ++g.fouls; };
  s.CourtEval_OnShotReleased = [](GAME_BALL*, GAME_ACTOR*) { ++g.shot_releases; };
  s.CourtEval_OnBallTouchedByActor = [](GAME_ACTOR*, GAME_ACTOR*, GAME_BALL*) { ++g.slaps; };
  s.Ball_PlayTouchedReaction = [](GAME_ACTOR*) { ++g.reactions; };
  s.Ball_StartStealAction = [](GAME_ACTOR*, GAME_ACTOR*) { ++g.steal_actions; };
  s.Audio_PlayActorSound = [](uint32_t hash, GAME_ACTOR*) { g.sound = hash; };
  s.MultiAnim_StartMove6F = [](GAME_ACTOR* d) {
    ++g.interceptions;
    g.intercepted = d;
    return 1;
  };
  return s;
}

void Face(GAME_ACTOR* a, int32_t angle) {
  a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
  a->anim_state->own_facing = angle;
}

void SetFlight(GAME_BALL* b, const float p[3], const float v[3]) {
  BALL_KINEMATIC_STATE* k = b->kinematic;
  for (int32_t i = 0; i < 3; ++i) k->position[i] = p[i], k->velocity[i] = v[i];
  Ball_SyncFromCentimetres(k);
  Ball_SyncPositionFromCentimetres(k);
  Ball_MirrorIntoRecord(b);
}

class BALL_TOUCHES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    g = CALLS{};
    const BALL_FRAME_SEAMS s = Counting();
    Ball_SetFrameSeams(&s);
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Ball_SetUpPhysics();
    StageHomePass();
  }
  void TearDown() override {
    Ball_SetFrameSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  // The home side attacks z +1274.445; an away defender touches.
  GAME_ACTOR* Defender() { return Slot(Away(), 1); }
  GAME_ACTOR* Holder() { return Slot(Home(), 1); }
  GAME_BALL* Shot(const float p[3], const float v[3]) {
    GAME_BALL* b = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(b, 3);
    SetFlight(b, p, v);
    return b;
  }
};

// Goaltending is called for a defender's touch of a shot in flight unless
// the ball falls inside the cylinder over the attacked basket at rim
// height, or is out of play.
TEST_F(BALL_TOUCHES_TEST, GoaltendingSparesOnlyAFallingBallInTheCylinder) {
  struct CASE {
    const char* what;
    float x, y, dz;
    int32_t falling;
    uint32_t flags;
    int32_t called;
  } cases[] = {
      {"falling inside at rim height", 5.0f, 300.0f, -5.0f, 1, 0, 0},
      {"rising inside", 5.0f, 300.0f, -5.0f, 0, 0, 1},
      {"falling just outside the radius", 11.3f, 300.0f, 0.0f, 1, 0, 1},
      {"falling above the cylinder", 0.0f, 314.0f, 0.0f, 1, 0, 1},
      {"falling below the rim", 0.0f, 289.0f, 0.0f, 1, 0, 1},
      {"out of play", 20.0f, 330.0f, 0.0f, 1, BALL_FLAG_OUT_OF_PLAY, 0},
  };
  for (const CASE& c : cases) {
    g.goaltending = 0;
    const float p[3] = {c.x, c.y, RIM_CENTRE_Z + c.dz}, v[3] = {0.0f, -100.0f, 0.0f};
    GAME_BALL* b = Shot(p, v);
    b->flags = c.flags;
    Ball_OnPlayerTouch(Defender(), b, 1, c.falling, 1, 0, 0, v);
    EXPECT_EQ(g.goaltending, c.called) << c.what;
    EXPECT_EQ(b->shooter, Defender()) << c.what;
    EXPECT_EQ(b->last_toucher, Defender()) << c.what;
    EXPECT_EQ(b->state, 3) << c.what;
  }
}

// A touch of a held ball makes it a shot from the holder and records a
// block; a touch of a free ball makes it loose; a thrown pass (state 5)
// records no block; a shot keeps its state and records the block.
TEST_F(BALL_TOUCHES_TEST, ATouchTurnsAHeldBallIntoAShotAndAFreeOneLoose) {
  GAME_BALL* b = Ball_GetCurrentBall();
  const float v[4] = {0.0f, 100.0f, 0.0f, 0.0f};
  Ball_OnPlayerTouch(Defender(), b, 1, 0, 0, 0, 1, v);
  EXPECT_EQ(b->holder, nullptr);
  EXPECT_EQ(b->state, 3);
  EXPECT_EQ(b->basket_shooter, Holder());
  EXPECT_EQ(g.blocks, 1);
  EXPECT_EQ(g.block_kind, 1);
  EXPECT_EQ(g.shot_releases, 1);

  b->rebound_kind = 1;
  b->catch_height_time = 3.0f;
  Ball_OnPlayerTouch(Defender(), b, 1, 0, 0, 0, 0, v);  // the shot itself
  EXPECT_EQ(b->state, 3);
  EXPECT_EQ(g.blocks, 2);
  EXPECT_EQ(g.block_kind, 0);
  EXPECT_EQ(b->pick_up_time, FLT_MAX) << "a touched shot has no pick-up time";
  EXPECT_EQ(b->rebound_kind, 0) << "its rebound is predicted again";
  EXPECT_EQ(b->catch_height_time, FLT_MAX);

  b->state = 5;
  Ball_OnPlayerTouch(Defender(), b, 1, 0, 0, 1, 0, v);
  EXPECT_EQ(b->state, 7);
  EXPECT_EQ(g.blocks, 2);
  EXPECT_EQ(g.touches, 3);
}

// A random deflection keeps 85 % of the velocity and spin (80 % after a
// bank shot), pops the ball up 76.2 cm/s and jitters x by 30.48 (60.96).
TEST_F(BALL_TOUCHES_TEST, ARandomDeflectionKeepsEightyFiveOrEightyPercent) {
  for (const bool bank : {false, true}) {
    const float p[3] = {0.0f, 200.0f, 600.0f}, v[3] = {100.0f, -200.0f, 400.0f};
    GAME_BALL* b = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(b, 7);
    SetFlight(b, p, v);
    b->kinematic->spin[0] = 1000.0f;
    b->flags = bank ? BALL_FLAG_BANK_SHOT : 0u;
    b->decided_made = 1;
    Ball_DeflectRandomly(Defender(), b);
    const float f = bank ? 0.8f : 0.85f, jitter = bank ? 60.96f : 30.48f;
    const BALL_KINEMATIC_STATE* k = b->kinematic;
    EXPECT_NEAR(std::fabs(k->velocity[0] - 100.0f * f), jitter, 1e-3f) << bank;
    EXPECT_NEAR(k->velocity[1], -200.0f * f + 76.2f, 1e-3f) << bank;
    EXPECT_NEAR(k->velocity[2], 400.0f * f, 1e-3f) << bank;
    EXPECT_NEAR(k->spin[0], 1000.0f * f, 1e-2f) << bank;
    EXPECT_NEAR(k->velocity_m[2], 4.0f * f, 1e-5f) << "derived fields refreshed";
    EXPECT_NEAR(b->velocity[2], 400.0f * f, 1e-3f) << "the record mirrors it";
    EXPECT_EQ(b->decided_made, 0);
    EXPECT_EQ(b->state, 7);
  }
}

// The directed deflection takes the deflection launch's velocity (the
// default speed along the deflector's facing turned 10..30 degrees, falling
// 304.8 cm/s) into the kinematic state and the record, and clears the
// decided outcome.
TEST_F(BALL_TOUCHES_TEST, ADirectedDeflectionTakesTheLaunchVelocity) {
  GAME_BALL* b = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(b, 7);
  const float p[3] = {0.0f, 150.0f, 300.0f}, v[3] = {0.0f, 0.0f, 0.0f};
  SetFlight(b, p, v);
  b->decided_made = 1;
  Face(Defender(), 0);
  EXPECT_EQ(Ball_DeflectToward(Defender(), b, 0u, 500.0f), 1);
  const BALL_KINEMATIC_STATE* k = b->kinematic;
  EXPECT_NEAR(std::hypot(k->velocity[0], k->velocity[2]), 500.0f, 1e-2f);
  EXPECT_FLOAT_EQ(k->velocity[1], -304.8f);
  const float turn = std::fabs(std::atan2(k->velocity[0], k->velocity[2])) * 57.29578f;
  EXPECT_GE(turn, 10.0f - 1e-2f);
  EXPECT_LE(turn, 30.0f + 1e-2f);
  EXPECT_FLOAT_EQ(b->velocity[1], -304.8f);
  EXPECT_EQ(b->decided_made, 0);
  EXPECT_EQ(b->shooter, Defender());
  EXPECT_EQ(b->state, 7);
}

// The steal: only the marking defender (a help defender's takes the
// reach-in pair with the holder, tested with the pairs), in live play,
// outside the local variant; a shooting holder draws the shooting foul instead of the touched
// reaction; the ball ends with the defender either way.
TEST_F(BALL_TOUCHES_TEST, TheMarkingDefenderStealsTheHeldBall) {
  GAME_ACTOR* d = Defender();
  GAME_BALL* b = Ball_GetCurrentBall();
  d->assignment = nullptr;
  EXPECT_EQ(Ball_StealFromHolder(d, Holder()), 0) << "not his man";
  d->assignment = Holder();
  GameType_SetState(7);
  EXPECT_EQ(Ball_StealFromHolder(d, Holder()), 0) << "not in live play";
  EXPECT_EQ(Ball_StealFromShooter(d, Holder()), 0);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(b->holder, Holder());

  EXPECT_EQ(Ball_StealFromHolder(d, Holder()), 1);
  EXPECT_EQ(b->holder, d);
  EXPECT_EQ(b->state, 1);
  EXPECT_EQ(g.reactions, 1);
  EXPECT_EQ(g.fouls, 0);
  EXPECT_EQ(g.slaps, 1);
  EXPECT_EQ(Ball_StealFromHolder(d, Holder()), 0) << "he no longer holds it";

  GameType_SetState(2);
  GAME_ACTOR* h = Slot(Home(), 2);
  Ball_AttachToActor(b, h);
  d->assignment = h;
  EXPECT_EQ(Ball_StealFromShooter(d, h), 1);
  EXPECT_EQ(g.steal_actions, 1);
  EXPECT_EQ(g.sound, BALL_STEAL_SOUND);
}

// Setting the ball count to 1 leaves exactly the first record in play and
// clears the others; every actor follows the new head.
TEST_F(BALL_TOUCHES_TEST, BallCountOneKeepsTheFirstRecordOnly) {
  Ball_AllocateBalls(12);
  Ball_SetUpPhysics();
  GAME_BALL* first = Ball_GetFirstBall();
  while (first->next) first = first->next;
  GAME_BALL* last = Ball_GetFirstBall();
  Ball_AttachToActor(last, Holder());
  last->state = 3;
  Ball_SetBallCount(13);  // more than allocated: refused
  EXPECT_EQ(Ball_GetBallCount(), 12);
  Ball_SetBallCount(1);
  EXPECT_EQ(Ball_GetBallCount(), 1);
  EXPECT_EQ(Ball_GetFirstBall(), first);
  EXPECT_EQ(Ball_GetCurrentBall(), first);
  EXPECT_EQ(first->next, nullptr);
  EXPECT_EQ(last->holder, nullptr);
  EXPECT_EQ(last->state, 0);
  EXPECT_EQ(last->kinematic, nullptr);
  EXPECT_EQ(Actor_IsHoldingBall(Holder()), 0);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) ASSERT_EQ(a->tracked_ball, first);
  Ball_SetBallCount(5);  // only shrinks
  EXPECT_EQ(Ball_GetBallCount(), 1);
}

// The release of all balls frees the held ones and leaves the first static
// record current, never null nor a freed record.
TEST_F(BALL_TOUCHES_TEST, ReleasingAllBallsLeavesTheFirstRecordCurrent) {
  Ball_AllocateBalls(12);
  GAME_BALL* first = Ball_GetFirstBall();
  while (first->next) first = first->next;
  Ball_AttachToActor(first, Holder());
  GAME_ACTOR* other = Slot(Home(), 2);
  Ball_AttachToActor(Ball_GetFirstBall(), other);  // a record past the tenth, freed below
  Ball_ReleaseAll();
  EXPECT_EQ(first->holder, nullptr);
  EXPECT_EQ(first->state, 8);
  EXPECT_EQ(Actor_IsHoldingBall(Holder()), 0);
  EXPECT_EQ(Actor_IsHoldingBall(other), 0) << "no attachment left to a freed ball";
  GAME_BALL* current = Ball_GetCurrentBall();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->index, 0);
  EXPECT_EQ(Ball_GetFirstBall(), current);
  EXPECT_EQ(Ball_GetBallCount(), 1);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) ASSERT_EQ(a->tracked_ball, current);
}

// Handing the current ball to an actor without one: the holder lets go
// (state 8), the actor's hand flags clear and the record names him; an
// actor who holds a ball gets nothing.
TEST_F(BALL_TOUCHES_TEST, AGiveToAnActorWithoutBallSkipsOneWhoHoldsOne) {
  GAME_ACTOR* receiver = nullptr;
  Ball_GiveToActorWithoutBall(&receiver, Holder());
  EXPECT_EQ(receiver, nullptr);
  GAME_ACTOR* to = Slot(Home(), 2);
  to->anim_state->flag_word1 = 0x800003e0u | 0x4u;
  Ball_GiveToActorWithoutBall(&receiver, to);
  EXPECT_EQ(receiver, to);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, to);
  EXPECT_EQ(Ball_GetCurrentBall()->last_holder, Holder());
  EXPECT_EQ(to->anim_state->flag_word1, 0x4u);
}

// Placing the current ball loose: the holder lets go (state 7) and the
// kinematic state takes the point, its velocity untouched.
TEST_F(BALL_TOUCHES_TEST, PlacingTheBallLooseMovesItsKinematicStateToo) {
  GAME_BALL* b = Ball_GetCurrentBall();
  b->kinematic->velocity[0] = 50.0f;
  const float point[4] = {100.0f, 50.0f, -200.0f, 0.0f};
  Ball_PlaceLooseAt(point);
  EXPECT_EQ(b->holder, nullptr);
  EXPECT_EQ(b->state, 7);
  EXPECT_EQ(b->position[3], 1.0f);
  EXPECT_FLOAT_EQ(b->kinematic->position[2], -200.0f);
  EXPECT_FLOAT_EQ(b->kinematic->position_m[0], 1.0f);
  EXPECT_FLOAT_EQ(b->model_position[1], 0.5f);
  EXPECT_FLOAT_EQ(b->kinematic->velocity[0], 50.0f);
}

// A low lob pass: the defender facing it inside the corridor, 0.2..0.5 s
// away along the flight, starts his interception; one too close to the
// receiver, facing away or busy does not.
TEST_F(BALL_TOUCHES_TEST, ADefenderInTheLobCorridorStepsIn) {
  GAME_BALL* b = Ball_GetCurrentBall();
  GAME_ACTOR* receiver = Slot(Home(), 2);
  Place(receiver, 0.0f, 1000.0f);
  Ball_ReleaseFromHolder(b, 5);
  b->receiver = receiver;
  const float p[3] = {0.0f, 200.0f, 300.0f}, v[3] = {0.0f, 150.0f, 700.0f};
  SetFlight(b, p, v);
  b->catch_time = GameTimer_GetRootSeconds() + 1.0f;
  GAME_ACTOR* d = Defender();
  struct CASE {
    const char* what;
    float x, z;
    int32_t facing;
    int32_t started;
  } cases[] = {
      {"in the corridor, 0.36 s away", 20.0f, 550.0f, 32768, 1},
      {"facing away", 20.0f, 550.0f, 0, 0},
      {"too soon (0.1 s)", 0.0f, 370.0f, 32768, 0},
      {"beside the corridor", 150.0f, 550.0f, 32768, 0},
      {"next to the receiver", 0.0f, 950.0f, 32768, 0},
  };
  for (const CASE& c : cases) {
    g.interceptions = 0;
    Place(d, c.x, c.z);
    Face(d, c.facing);
    EXPECT_EQ(Ball_TryInterceptLobPass(), c.started) << c.what;
    EXPECT_EQ(g.interceptions, c.started) << c.what;
  }
  // One already reaching, or locked in his state, is busy.
  Place(d, 20.0f, 550.0f);
  Face(d, 32768);
  const ANIM_STATE_DESC* was = d->anim_state->desc;
  d->anim_state->desc = &BALL_SLAP_REACH_STATE;
  EXPECT_EQ(Ball_TryInterceptLobPass(), 0) << "reaching";
  d->anim_state->desc = was;
  d->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_TryInterceptLobPass(), 0) << "locked";
  d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  b->state = 3;
  EXPECT_EQ(Ball_TryInterceptLobPass(), 0) << "only a thrown pass";
}

class BALL_TOUCHES_MATCH : public GAME_START_TEST {};

// In a match the holder's marking defender steals the ball and a shot is
// deflected at random; the frames after both run on and two seeded runs
// give the same ball.
TEST_F(BALL_TOUCHES_MATCH, ADeflectionAndAStealInAMatchFrame) {
  auto run = [&](std::vector<float>* trace) {
    StartLiveGame(11);
    g = CALLS{};
    const BALL_FRAME_SEAMS s = Counting();
    Ball_SetFrameSeams(&s);
    GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* holder = Slot(Home(), 1);
    GAME_ACTOR* defender = Slot(Away(), 1);
    Ball_AttachToActor(ball, holder);
    defender->assignment = holder;
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(ball->holder, holder);
    EXPECT_EQ(Ball_StealFromHolder(defender, holder), 1);
    EXPECT_EQ(ball->holder, defender);
    for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_EQ(ball->holder, defender);

    Ball_ReleaseFromHolder(ball, 3);
    const float p[4] = {0.0f, 260.0f, 900.0f, 1.0f};
    const float v[4] = {0.0f, 300.0f, 200.0f, 0.0f};
    SetFlight(ball, p, v);
    Ball_DeflectRandomly(holder, ball);
    EXPECT_EQ(ball->shooter, holder);
    EXPECT_EQ(g.blocks, 1);
    for (int32_t f = 0; f < 60; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      if (trace) trace->insert(trace->end(), ball->position, ball->position + 3);
    }
    EXPECT_LT(ball->position[1], 260.0f) << "the deflected ball came down";
    Ball_SetFrameSeams(nullptr);
  };
  std::vector<float> a, b;
  run(&a);
  TearDown();
  SetUp();
  run(&b);
  EXPECT_EQ(a, b);
}

}  // namespace ball_touches_test
