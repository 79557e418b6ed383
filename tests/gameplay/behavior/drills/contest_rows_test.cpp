#include "gameplay/behavior/drills/contest_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace contest_rows_test {

using match_fixture::MATCH_TEST;

GAME_ACTOR* g_opponent = nullptr;
int32_t g_made = 0;
int32_t g_moves = 0;

class CONTEST_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_generator_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(8);
    Start();
    BEHAVIOR_CONTEST_SERVICES s{};
    s.Rules_GetContestOpponent = [](const GAME_ACTOR*) { return g_opponent; };
    // The spot: the opponent's position moved by the angle and distance.
    s.Behavior_MakeContestSpot = [](GAME_ACTOR*, GAME_ACTOR* o, float degrees, float feet, float out[4]) {
      ++g_made;
      const float r = degrees * 3.14159265f / 180.0f;
      out[0] = o->physics->position[0] + 30.48f * feet * std::sin(r);
      out[1] = 0.0f;
      out[2] = o->physics->position[2] + 30.48f * feet * std::cos(r);
      out[3] = 1.0f;
      return 1;
    };
    Behavior_SetContestServices(&s);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    roamer_ = Slot(Home(), 1);
    g_opponent = Slot(Away(), 1);
    g_made = g_moves = 0;
    Behavior_ClearStack(roamer_);
  }
  void TearDown() override {
    Behavior_SetContestServices(nullptr);
    g_opponent = nullptr;
    MATCH_TEST::TearDown();
    Util_GetGameRandomGenerator() = saved_generator_;
  }
  int32_t Run() {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(roamer_);
    return top->row->update(roamer_, top->params);
  }
  GAME_ACTOR* roamer_ = nullptr;
  RANDOM_GENERATOR saved_generator_{};
};

TEST_F(CONTEST_TEST, ARoamerNeverPicksTheSameSpotTwiceInARow) {
  auto* p = Behavior_GetParams<BEHAVIOR_CONTEST_PARAMS>(Behavior_Push(roamer_, &BEHAVIOR_CONTEST_ROAM));
  p->spot_index = -1;
  p->phase = 3;
  Place(g_opponent, 0.0f, 0.0f);
  int32_t previous = -1;
  int32_t seen[BEHAVIOR_CONTEST_ROAM_SPOT_COUNT] = {};
  for (int32_t i = 0; i < 200; ++i) {
    EXPECT_EQ(Run(), BEHAVIOR_STAY);
    ASSERT_GE(p->spot_index, 0);
    ASSERT_LT(p->spot_index, BEHAVIOR_CONTEST_ROAM_SPOT_COUNT);
    EXPECT_NE(p->spot_index, previous) << i;
    ++seen[p->spot_index];
    previous = p->spot_index;
    EXPECT_NE(roamer_->controller->buttons & 1u, 0u) << "sprints between spots";
    // Arrive at the spot: the next frame picks the next one.
    Place(roamer_, p->spot[0], p->spot[2]);
    EXPECT_EQ(Run(), BEHAVIOR_STAY);
    EXPECT_EQ(p->arrived, 1);
  }
  for (int32_t k = 0; k < BEHAVIOR_CONTEST_ROAM_SPOT_COUNT; ++k) EXPECT_GT(seen[k], 0) << k;
  EXPECT_EQ(p->phase, 1) << "a rested state word roams again";
  EXPECT_EQ(g_made, 200);
}

// Bit 0 of the animation flag word A holds the roamer; the presentation's
// word does not.
TEST_F(CONTEST_TEST, ARoamerWaitsWhileItsAnimationHoldsIt) {
  auto* p = Behavior_GetParams<BEHAVIOR_CONTEST_PARAMS>(Behavior_Push(roamer_, &BEHAVIOR_CONTEST_ROAM));
  p->spot_index = -1;
  roamer_->anim_state->flag_word1 |= 1u;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(g_made, 0);
  roamer_->anim_state->flag_word1 &= ~1u;
  roamer_->anim_state->flag_word |= 1u;
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(g_made, 1);
  roamer_->anim_state->flag_word &= ~1u;
}

TEST_F(CONTEST_TEST, ARoamerLeavesWithoutAnOpponentOrOnDefence) {
  Behavior_Push(roamer_, &BEHAVIOR_CONTEST_ROAM);
  g_opponent = nullptr;
  EXPECT_EQ(Run(), BEHAVIOR_POP);
  g_opponent = Slot(Away(), 1);
  Rules_GetState()->defence = Home();
  EXPECT_EQ(Run(), BEHAVIOR_POP);
}

TEST_F(CONTEST_TEST, AContestWalkEndsOnceArrived) {
  auto* p = Behavior_GetParams<BEHAVIOR_CONTEST_PARAMS>(Behavior_Push(roamer_, &BEHAVIOR_CONTEST_WALK_TO));
  p->spot[0] = 0.0f;
  p->spot[2] = 400.0f;
  p->spot[3] = 1.0f;
  Place(roamer_, 0.0f, 0.0f);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_LE(roamer_->controller->stick_magnitude, 0.4f + 1e-6f);
  Place(roamer_, 0.0f, 350.0f);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(p->arrived, 1);
  EXPECT_EQ(Run(), BEHAVIOR_POP);
}

int32_t g_spots = 0;
float g_spot_z = 500.0f;

TEST_F(CONTEST_TEST, AContestDefenderLeavesWithoutAnOpponentOrOutsideBallStates1And5) {
  COURTEVAL_SPOT_SERVICES spots{};
  spots.CourtEval_ComputeGuardSpot = [](COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT*) {
    ++g_spots;
    spot->point[0] = 0.0f;
    spot->point[2] = g_spot_z;
    spot->point[3] = 1.0f;
    return 1;
  };
  CourtEval_SetSpotServices(&spots);
  GAME_ACTOR* d = Slot(Away(), 1);
  g_opponent = Slot(Home(), 1);
  Behavior_ClearStack(d);
  Behavior_Push(d, &BEHAVIOR_CONTEST_GUARD_MAN);
  auto run = [&] {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(d);
    return top->row->update(d, top->params);
  };
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    int32_t state;
    bool opponent;
    int32_t result;
  };
  for (const CASE& c : {CASE{1, true, BEHAVIOR_STAY}, CASE{5, true, BEHAVIOR_STAY}, CASE{3, true, BEHAVIOR_POP},
                        CASE{7, true, BEHAVIOR_POP}, CASE{1, false, BEHAVIOR_POP}}) {
    ball->state = c.state;
    ball->holder = c.state == 1 ? g_opponent : nullptr;
    g_opponent = c.opponent ? Slot(Home(), 1) : nullptr;
    d->controller->requested_move = 9;
    EXPECT_EQ(run(), c.result) << c.state << " " << c.opponent;
    EXPECT_EQ(d->controller->requested_move, 0);
  }
  // Holding the ball: the guard spot against him; without it the help
  // spot, which court evaluation does not give here.
  g_opponent = Slot(Home(), 1);
  ball->state = 1;
  ball->holder = g_opponent;
  g_spots = 0;
  run();
  EXPECT_EQ(g_spots, 1);
  ball->holder = nullptr;
  ball->state = 5;
  run();
  EXPECT_EQ(g_spots, 1);
  CourtEval_SetSpotServices(nullptr);
  ball->state = 0;
}

TEST_F(CONTEST_TEST, TheHandlersGuardLeavesWithoutAHandler) {
  GAME_ACTOR* d = Slot(Away(), 2);
  Behavior_ClearStack(d);
  Behavior_Push(d, &BEHAVIOR_CONTEST_GUARD_HANDLER);
  BEHAVIOR_ENTRY* top = Behavior_GetTop(d);
  Ball_GetCurrentBall()->holder = nullptr;
  Ball_GetCurrentBall()->state = 7;
  EXPECT_EQ(top->row->update(d, top->params), BEHAVIOR_POP);
}

int32_t g_ends = 0;
uint32_t g_marks[2] = {};

// The help: for the offence, or without a handler, it ends (marking the
// missing handler when the side has no drill actor); otherwise its control
// state is reset and it guards the handler's spot.
TEST_F(CONTEST_TEST, TheHelpGuardsTheHandlerAndEndsWithoutOne) {
  BEHAVIOR_CONTEST_SERVICES s{};
  s.GameType_MarkContestResult = [](int32_t word, uint32_t bits) { g_marks[word] |= bits; };
  Behavior_SetContestServices(&s);
  COURTEVAL_SPOT_SERVICES spots{};
  spots.CourtEval_ComputeGuardSpot = [](COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT*) {
    spot->point[0] = 120.0f;
    spot->point[2] = 340.0f;
    spot->point[3] = 1.0f;
    return 1;
  };
  CourtEval_SetSpotServices(&spots);
  GAME_ACTOR* d = Slot(Away(), 3);
  GAME_BALL* ball = Ball_GetCurrentBall();
  auto run = [&] {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(d);
    return top->row->update(d, top->params);
  };
  Behavior_ClearStack(d);
  Behavior_Push(d, &BEHAVIOR_CONTEST_HELP);
  ball->holder = nullptr;
  ball->state = 7;
  EXPECT_EQ(run(), BEHAVIOR_POP);
  EXPECT_EQ(g_marks[1], BEHAVIOR_CONTEST_MARK_NO_HANDLER);
  Ball_SetHolder(ball, Slot(Home(), 1));
  ball->state = 1;
  d->controller->buttons = 0x37u;
  d->controller->requested_move = 9;
  EXPECT_EQ(run(), BEHAVIOR_STAY);
  EXPECT_EQ(d->controller->requested_move, 0);
  const COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d));
  ASSERT_NE(slot, nullptr);
  EXPECT_FLOAT_EQ(slot->spot[0], 120.0f);
  EXPECT_FLOAT_EQ(slot->spot[2], 340.0f);
  Rules_GetState()->offence = Away();
  EXPECT_EQ(run(), BEHAVIOR_POP) << "the offence does not help";
  Ball_SetHolder(ball, nullptr);
  ball->state = 0;
  CourtEval_SetSpotServices(nullptr);
  g_marks[0] = g_marks[1] = 0;
}

// The pose: a held ball is let go as the pose starts, the pose's end moves
// it on, and the row ends through the family's exit, which ends the contest
// step once.
TEST_F(CONTEST_TEST, ThePoseLetsTheBallGoAndEndsTheContestStepOnce) {
  BEHAVIOR_CONTEST_SERVICES s{};
  s.Behavior_EndContestStep = [](GAME_ACTOR*) { ++g_ends; };
  Behavior_SetContestServices(&s);
  g_ends = 0;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, roamer_);
  ball->state = 1;
  auto* p = Behavior_GetParams<BEHAVIOR_CONTEST_PARAMS>(Behavior_Push(roamer_, &BEHAVIOR_CONTEST_POSE));
  p->phase = 1;
  Behavior_RunStack(roamer_);
  EXPECT_EQ(p->phase, 2);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 7);
  for (int32_t f = 0; f < 600 && Behavior_GetTop(roamer_); ++f) {
    roamer_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Behavior_RunStack(roamer_);
    GameTimer_SetRootSeconds(10.0f + f / 60.0f);
    Anim_StepActor(roamer_);
  }
  EXPECT_EQ(Behavior_GetTop(roamer_), nullptr) << "the pose has ended";
  EXPECT_EQ(g_ends, 1);
  ball->state = 0;
}

// The contest hook: watching (1) waits for the opponent's synchronised ball
// animation; timing (2) counts its float down by the frames and asks for
// the jump once it is not above 0.
TEST_F(CONTEST_TEST, TheContestHookCountsDownToTheJump) {
  GAME_ACTOR* d = Slot(Away(), 1);
  int32_t state = 1;
  float value = 0.0f;
  Behavior_ContestHook(d, g_opponent, &state, &value);
  EXPECT_EQ(state, 1) << "no synchronised ball animation";
  state = 2;
  value = 0.04f;
  d->controller->requested_move = 0;
  for (int32_t f = 1; f <= 3; ++f) {
    GameTimer_StepRoot(1.0f / 60.0f);
    Behavior_ContestHook(d, g_opponent, &state, &value);
    EXPECT_EQ(d->controller->requested_move, f < 3 ? 0 : 112) << f;
  }
}

}  // namespace contest_rows_test
