// The shooting side's rebound rows and the practice rebounders' steps, on
// the players of a started match.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/defence/rebound_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/reactions/reaction_states.h"
#include "tests/support/match_fixture.h"

namespace rebound_rows_test {

using match_fixture::MATCH_TEST;

constexpr uint32_t kBoxOutButton = 0x10u;

class REBOUND_ROWS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // home attacks +z, the basket at z 1274.445
    saved_generator_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(5);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(20.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    // Home spread around its front court, away far off out of the way.
    const float at[5][2] = {{0, 500}, {-400, 800}, {400, 800}, {-600, 1100}, {600, 1100}};
    for (int32_t s = 1; s <= 5; ++s) {
      Place(H(s), at[s - 1][0], at[s - 1][1]);
      Place(A(s), -700.0f, -1300.0f + 50.0f * s);
    }
    // Rebound delays well past the shot's start: only a falling ball sends them.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      Behavior_ClearStack(a);
      a->behavior_stack->rebound_delay = 2.0f;
    }
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    Util_GetGameRandomGenerator() = saved_generator_;
    MATCH_TEST::TearDown();
  }
  static GAME_ACTOR* H(int32_t slot) { return Slot(Home(), slot); }
  static GAME_ACTOR* A(int32_t slot) { return Slot(Away(), slot); }
  static GAME_BALL* B() { return Ball_GetCurrentBall(); }
  // A free ball in the state at the point (height y, still), entered at 19.5 s.
  static void Ball(int32_t state, float x, float y, float z, float vy = 0.0f) {
    Ball_ReleaseFromHolder(B(), state);
    B()->landing_time = 0.0f;  // no landing point kept: the query predicts the ball
    B()->position[0] = x;
    B()->position[1] = y;
    B()->position[2] = z;
    B()->velocity[0] = B()->velocity[2] = 0.0f;
    B()->velocity[1] = vy;
    B()->state_time = 19.5f;
  }
  static int32_t HeadingTo(const GAME_ACTOR* a, float x, float z) {
    return static_cast<int32_t>(Util_Atan2Angle16(x - a->physics->position[0], z - a->physics->position[2])) & 0xFFFF;
  }
  // The stick points within about 11 degrees of the heading to the point
  // (the steering bends around players in the way).
  static void ExpectHeadingTo(const GAME_ACTOR* a, float x, float z, const char* what) {
    const int32_t gap =
        std::abs(static_cast<int16_t>(static_cast<uint16_t>(a->controller->stick_angle - HeadingTo(a, x, z))));
    EXPECT_LT(gap, 2000) << what;
    EXPECT_GT(a->controller->stick_magnitude, 0.0f) << what;
  }
  static int32_t Run(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    return e->row->update(a, e->params);
  }
  RANDOM_GENERATOR saved_generator_{};
};

TEST_F(REBOUND_ROWS_TEST, WhileTheShotIsUpEachRowHeadsForItsOwnSpot) {
  Ball(3, 0.0f, 500.0f, 900.0f);
  Behavior_PushReboundRun(H(2), 1);
  Behavior_PushReboundRun(H(3), 0);
  Behavior_PushDefaultRebound(H(4));
  Behavior_GetParams<BEHAVIOR_SAFETY_PARAMS>(Behavior_Push(H(1), &Behavior_Safety))->position = 2;
  // The crasher near the glass, close enough to be steered straight at his spot.
  Place(H(2), -100.0f, 1000.0f);
  for (int32_t s = 1; s <= 4; ++s) EXPECT_EQ(Run(H(s)), BEHAVIOR_STAY) << s;
  // The crasher to the glass, 152.4 off the basket on his side of it.
  const float k = BEHAVIOR_CRASH_SPOT / std::hypot(-100.0f, 1000.0f - 1274.445f);
  ExpectHeadingTo(H(2), -100.0f * k, 1274.445f + (1000.0f - 1274.445f) * k, "crash");
  // The one getting back to the other end, 548.64 in front of that basket.
  ExpectHeadingTo(H(3), 365.76f, -(1274.445f - BEHAVIOR_GET_BACK_DEPTH), "get back");
  // The undecided one, 624.8 off the basket, closes to his ring's edge.
  const float r = 487.68f / std::hypot(-600.0f, 1100.0f - 1274.445f);
  ExpectHeadingTo(H(4), -600.0f * r, 1274.445f + (1100.0f - 1274.445f) * r, "undecided");
  // The deepest safety near the centre line, between the ball and his basket.
  ExpectHeadingTo(H(1), 0.0f, 1274.445f - BEHAVIOR_SAFETY_DEPTH[2], "safety");
}

TEST_F(REBOUND_ROWS_TEST, TheTwoCrashersNearestTheLandingPointGoForTheBall) {
  // Coming down near the basket: slots 2 and 3 are nearer it than slot 1.
  Ball(3, 0.0f, 250.0f, 1100.0f, -100.0f);
  for (int32_t s : {1, 2, 3}) Behavior_PushReboundRun(H(s), 1);
  for (int32_t s : {1, 2, 3}) Run(H(s));
  auto going = [](GAME_ACTOR* a) { return Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(Behavior_GetTop(a))->going; };
  EXPECT_EQ(going(H(2)), 1);
  EXPECT_EQ(going(H(3)), 1);
  EXPECT_EQ(going(H(1)), 0) << "a third crasher holds his spot";
  ExpectHeadingTo(H(2), 0.0f, 1100.0f, "to the landing point");
  // High up, nobody goes until his rebound delay after the shot has passed.
  Ball(3, 0.0f, 600.0f, 1100.0f, 100.0f);
  Behavior_ClearStack(H(2));
  Behavior_PushReboundRun(H(2), 1);
  Run(H(2));
  EXPECT_EQ(going(H(2)), 0);
  H(2)->behavior_stack->rebound_delay = 0.4f;  // the shot went up at 19.5 s
  Run(H(2));
  EXPECT_EQ(going(H(2)), 1);
}

TEST_F(REBOUND_ROWS_TEST, TheRowsEndWithTheReboundAndWaitOutAReaction) {
  struct CASE {
    const char* name;
    int32_t ball_state;
    bool held;
    int32_t game_state;
    int32_t result;
  } cases[] = {
      {"shot up", 3, false, GAME_STATE_LIVE, BEHAVIOR_STAY},
      {"loose", 7, false, GAME_STATE_LIVE, BEHAVIOR_STAY},
      {"someone holds it", 1, true, GAME_STATE_LIVE, BEHAVIOR_POP_AND_RUN},
      {"a pass", 5, false, GAME_STATE_LIVE, BEHAVIOR_POP_AND_RUN},
      {"dead", 9, false, GAME_STATE_LIVE, BEHAVIOR_POP_AND_RUN},
      {"play stopped", 3, false, 8, BEHAVIOR_POP_AND_RUN},
  };
  for (const CASE& c : cases) {
    GameType_SetState(c.game_state);
    Ball(c.ball_state, 0.0f, 300.0f, 900.0f);
    if (c.held) Ball_SetHolder(B(), A(1));
    Behavior_ClearStack(H(2));
    Behavior_PushReboundRun(H(2), 1);
    EXPECT_EQ(Run(H(2)), c.result) << c.name;
    Ball_SetHolder(B(), nullptr);
  }
  // A player in a basket's reaction stands in it: the row waits for its end.
  GameType_SetState(GAME_STATE_LIVE);
  Ball(9, 0.0f, 200.0f, 1274.0f);
  Behavior_ClearStack(H(2));
  Behavior_PushReboundRun(H(2), 1);
  const ANIM_STATE_DESC* before = H(2)->anim_state->desc;
  H(2)->anim_state->desc = &REACTION_STATE;
  H(2)->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Run(H(2)), BEHAVIOR_STAY);
  EXPECT_EQ(H(2)->controller->stick_magnitude, 0.0f);
  H(2)->anim_state->desc = before;
  EXPECT_EQ(Run(H(2)), BEHAVIOR_POP_AND_RUN) << "the dead ball ends it once the reaction is over";
}

TEST_F(REBOUND_ROWS_TEST, TheBoxOutStepHoldsOffTheManNearestTheBasket) {
  // Away rebounds home's shot: home's slot 5, 201 off the basket, is nearest it.
  Place(H(5), 100.0f, 1100.0f);
  Place(A(1), 200.0f, 700.0f);
  Ball(3, 0.0f, 500.0f, 900.0f);
  A(1)->controller->buttons = 0;
  Behavior_RunBoxOutStep(A(1));
  // In front of him toward the basket, his body widths off him.
  const float* g = H(5)->physics->position;
  const float dx = -g[0], dz = 1274.445f - g[2];
  EXPECT_NE(A(1)->controller->buttons & kBoxOutButton, 0u);
  const int32_t to_man = HeadingTo(A(1), g[0], g[2]);
  const int32_t gap = std::abs(static_cast<int16_t>(static_cast<uint16_t>(A(1)->controller->stick_angle - to_man)));
  EXPECT_LT(gap, 8192) << "toward his man's basket side, " << dx << ", " << dz;
  // Nobody within 304.8 of the basket: the ball's landing point instead.
  Place(H(5), 600.0f, 1100.0f);
  Behavior_RunBoxOutStep(A(1));
  EXPECT_EQ(A(1)->controller->buttons & kBoxOutButton, 0u);
  ExpectHeadingTo(A(1), 0.0f, 900.0f, "no man: to the landing point");
}

TEST_F(REBOUND_ROWS_TEST, TheReboundPositionStepGoesToTheLandingPoint) {
  Ball(4, -300.0f, 280.0f, 1000.0f, -200.0f);
  Behavior_RunReboundPositionStep(H(1));
  ExpectHeadingTo(H(1), -300.0f, 1000.0f, "to the landing point");
  // A ball that barely moves is met 76.2 short of it: standing that near, he stays.
  Place(H(1), -300.0f, 1050.0f);
  H(1)->controller->stick_magnitude = 1.0f;
  Behavior_RunReboundPositionStep(H(1));
  EXPECT_EQ(H(1)->controller->stick_magnitude, 0.0f);
}

}  // namespace rebound_rows_test
