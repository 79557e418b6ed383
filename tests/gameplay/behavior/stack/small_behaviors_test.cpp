#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace small_behaviors_test {

using match_fixture::MATCH_TEST;

std::vector<int32_t> hooked;
void Hook(ACTOR_CONTROLLER*, int32_t move) { hooked.push_back(move); }

class SMALL_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    a = Slot(Home(), 1);
    a->controller->on_move_changed = &Hook;
    hooked.clear();
    GameTimer_SetRootSeconds(100.0f);
  }
  void TearDown() override {
    a->controller->on_move_changed = nullptr;
    MATCH_TEST::TearDown();
  }
  // Runs the row's update once with the block.
  int32_t Run(const BEHAVIOR_DESC& row, void* block) { return row.update(a, block); }
  void Lock(bool on) {
    if (on) a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    else a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
  GAME_ACTOR* a = nullptr;
  int32_t w[BEHAVIOR_PARAM_WORDS] = {};
};

TEST_F(SMALL_TEST, AMoveAtAPastTimeIsSentOnceAndPopsWhenTheLockClears) {
  BEHAVIOR_MOVE_WORDS* m = reinterpret_cast<BEHAVIOR_MOVE_WORDS*>(w);
  m->time = 50.0f;
  m->move = 42;
  a->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Run(Behavior_RequestMoveAtTime, w), BEHAVIOR_STAY);
  EXPECT_EQ(hooked, std::vector<int32_t>{42});
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.0f);
  Lock(true);
  EXPECT_EQ(Run(Behavior_RequestMoveAtTime, w), BEHAVIOR_STAY);
  Lock(false);
  EXPECT_EQ(Run(Behavior_RequestMoveAtTime, w), BEHAVIOR_POP_AND_RUN);
  EXPECT_EQ(hooked.size(), 1u) << "sent once";
}

TEST_F(SMALL_TEST, Move167IsAskedForUntilItsAnimationLocks) {
  for (int32_t frame = 0; frame < 3; ++frame) EXPECT_EQ(Run(Behavior_RequestMove167, w), BEHAVIOR_STAY);
  EXPECT_EQ(hooked, (std::vector<int32_t>{167, 167, 167}));
  Lock(true);
  EXPECT_EQ(Run(Behavior_RequestMove167, w), BEHAVIOR_POP_AND_RUN);
}

TEST_F(SMALL_TEST, TheStickRamp) {
  struct CASE {
    const char* name;
    float t0, t1, m0, m1, x;
    int32_t result;
    float magnitude;
    int32_t hint;
  };
  const CASE cases[] = {
      {"halfway, at most 0.4 sets hint 3", 90.0f, 110.0f, 0.2f, 0.5f, 0.0f, BEHAVIOR_STAY, 0.35f, 3},
      {"above 0.4 leaves the hint", 95.0f, 105.0f, 0.2f, 1.0f, 0.0f, BEHAVIOR_STAY, 0.6f, 9},
      {"clamped to the range", 0.0f, 10.0f, 0.2f, 0.8f, 0.0f, BEHAVIOR_POP, 0.8f, 9},
      {"out of bounds pops at once", 90.0f, 110.0f, 1.0f, 0.0f, 800.0f, BEHAVIOR_POP, 0.5f, 9},
  };
  for (const CASE& c : cases) {
    BEHAVIOR_RAMP_WORDS r{c.t0, c.t1, c.m0, c.m1, 0x2000};
    Place(a, c.x, 0.0f);
    a->anim_state->behavior_hint = 9;
    a->controller->buttons = 0xFFu;
    EXPECT_EQ(Run(Behavior_StickRamp, &r), c.result) << c.name;
    EXPECT_NEAR(a->controller->stick_magnitude, c.magnitude, 1e-5f) << c.name;
    EXPECT_EQ(a->controller->stick_angle, 0x2000) << c.name;
    EXPECT_EQ(a->controller->buttons, 0xDEu) << c.name;
    EXPECT_EQ(a->anim_state->behavior_hint, c.hint) << c.name;
  }
}

TEST_F(SMALL_TEST, TheDeadBallPausePopsWhenItsTimeReachesOneAndAHalf) {
  BEHAVIOR_DEAD_BALL_WORDS d{};
  GameTimer_StepRoot(0.5f);
  int32_t frames = 0;
  while (Run(Behavior_DeadBallPause, &d) == BEHAVIOR_STAY && frames < 10) ++frames;
  EXPECT_EQ(frames, 2) << "0.5, 1.0 stay; 1.5 pops";
  EXPECT_FLOAT_EQ(d.timer, 1.5f);
}

TEST_F(SMALL_TEST, TheScoreReactionByTheOwnTeamsMargin) {
  struct CASE {
    GAME_ACTOR* actor;
    int32_t home_margin;
    int32_t move;
  };
  GAME_ACTOR* ref = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ref->team = Home();
  const CASE cases[] = {{a, 3, 137}, {a, 0, 143}, {a, -2, 143}, {Slot(Away(), 1), -2, 137},
                        {ref, 1, 134}, {ref, 0, 142}};
  for (const CASE& c : cases) {
    match_fixture::SetMargin(c.home_margin);
    Behavior_SetWordFloat(w, BEHAVIOR_REACT_END_WORD, 200.0f);
    EXPECT_EQ(Behavior_ReactToScore.update(c.actor, w), BEHAVIOR_STAY);
    EXPECT_EQ(c.actor->controller->requested_move, c.move) << c.home_margin << " kind " << c.actor->kind;
  }
  ref->team = nullptr;
  a->anim_state->event_mark = 1;
  Run(Behavior_ReactToScore, w);
  EXPECT_EQ(a->controller->requested_move, 151);
  a->anim_state->event_mark = 0;
  Behavior_SetWordFloat(w, BEHAVIOR_REACT_END_WORD, 99.0f);
  EXPECT_EQ(Run(Behavior_ReactToScore, w), BEHAVIOR_POP);
}

TEST_F(SMALL_TEST, HoldsAndWaits) {
  struct CASE {
    const char* name;
    const BEHAVIOR_DESC* row;
    std::function<void()> setup;
    int32_t result;
  };
  Rules_GetState()->defence = Home();
  BEHAVIOR_HOLD_STICK_WORDS* hold = reinterpret_cast<BEHAVIOR_HOLD_STICK_WORDS*>(w);
  const CASE cases[] = {
      {"defender holds the stick", &Behavior_DefenderHoldStick,
       [&] { *hold = BEHAVIOR_HOLD_STICK_WORDS{0, 0.5f, 0x300, 101.0f}; }, BEHAVIOR_STAY},
      {"defender's time is up", &Behavior_DefenderHoldStick, [&] { hold->end_time = 99.0f; }, BEHAVIOR_POP_AND_RUN},
      {"defender's team gains the ball", &Behavior_DefenderHoldStick,
       [&] {
         hold->end_time = 101.0f;
         Rules_GetState()->defence = Away();
       },
       BEHAVIOR_POP},
      {"stand still while computer-controlled", &Behavior_StandStillUntil,
       [&] { Behavior_SetWordFloat(w, 3, 101.0f); }, BEHAVIOR_STAY},
      {"stand still ends for a human", &Behavior_StandStillUntil, [&] { a->controller->user_slot = 0; },
       BEHAVIOR_POP_AND_RUN},
      {"wait until later", &Behavior_WaitUntil, [&] { Behavior_SetWordFloat(w, 6, 100.0f); }, BEHAVIOR_STAY},
      {"wait is over", &Behavior_WaitUntil, [&] { Behavior_SetWordFloat(w, 6, 99.9f); }, BEHAVIOR_POP},
      {"hint five in the jump ball", &Behavior_HintFiveUntilStateChange, [&] { GameType_SetState(7); }, BEHAVIOR_STAY},
      {"hint five ends with the state", &Behavior_HintFiveUntilStateChange, [&] { GameType_SetState(10); },
       BEHAVIOR_POP},
      {"button-1 wait in state 8", &Behavior_WaitButton1State8, [&] { GameType_SetState(8); }, BEHAVIOR_STAY},
      {"button-1 wait elsewhere", &Behavior_WaitButton1State8, [&] { GameType_SetState(10); }, BEHAVIOR_POP},
      {"jog back while the other team has the ball", &Behavior_JogBackUntilTeamBall,
       [&] { Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 2)); }, BEHAVIOR_STAY},
      {"jog back ends with the team's ball", &Behavior_JogBackUntilTeamBall,
       [&] { Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 2)); }, BEHAVIOR_POP_AND_RUN},
  };
  for (const CASE& c : cases) {
    c.setup();
    EXPECT_EQ(c.row->update(a, w), c.result) << c.name;
  }
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.41f) << "the jog back";
  EXPECT_EQ(a->controller->stick_angle, 0x8000) << "home attacks +z and jogs back to -z";
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
}

TEST_F(SMALL_TEST, StackMarksAndFrozenFacing) {
  BEHAVIOR_STACK* s = a->behavior_stack;
  s->flags = 0;
  Run(Behavior_IdleSetStackBit0, w);
  EXPECT_EQ(s->flags & 1u, 1u);
  Run(Behavior_IdleClearStackBit0B, w);
  EXPECT_EQ(s->flags & 1u, 0u);

  s->flags = BEHAVIOR_STACK_PINNED;
  Ball_GetCurrentBall()->state = 1;
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 1));
  EXPECT_EQ(Run(Behavior_PinnedUntilBallFree, w), BEHAVIOR_STAY);
  Ball_GetCurrentBall()->state = 7;
  EXPECT_EQ(Run(Behavior_PinnedUntilBallFree, w), BEHAVIOR_POP);
  EXPECT_EQ(s->flags & BEHAVIOR_STACK_PINNED, 0u);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);

  Place(a, 300.0f, 300.0f);
  Run(Behavior_FaceAwayFrozen, w);
  EXPECT_NE(a->flags & ACTOR_FLAG_SKIP, 0u) << "frozen";
  Behavior_FaceAwayFrozen.exit(a, w);
  EXPECT_EQ(a->flags & ACTOR_FLAG_SKIP, 0u);

  a->physics->hold_value = 0.0f;
  Run(Behavior_GameTypeIdle, w);
  EXPECT_FLOAT_EQ(a->physics->hold_value, BEHAVIOR_HOLD_VALUE);
}

TEST_F(SMALL_TEST, TheHoldPhasesAndTheWanderPoint) {
  int32_t phase = 1;
  float countdown = 0.0f;
  GameTimer_StepRoot(1.0f);
  const int32_t expected[][2] = {{2, 0}, {2, 0}, {2, 0}, {3, 61}, {1, 61}};
  for (const auto& e : expected) {
    Behavior_StepHoldPhases(a, &phase, &countdown, 61);
    EXPECT_EQ(phase, e[0]);
    EXPECT_EQ(a->controller->requested_move, e[1]);
  }
  struct CASE {
    int32_t dir;
    float angle, feet;
    float x, z;
  };
  for (const CASE& c : {CASE{1, 0.0f, 10.0f, 0.0f, 1274.445f - 304.8f}, CASE{-1, 90.0f, 10.0f, 304.8f, -1274.445f},
                        CASE{-1, 0.0f, 5.0f, 0.0f, -1274.445f + 152.4f}}) {
    Home()->court_side->attack_direction = c.dir;
    float out[4];
    Behavior_DeadBallWanderPoint(out, c.angle, c.feet);
    EXPECT_NEAR(out[0], c.x, 0.05f) << c.dir << " " << c.angle;
    EXPECT_NEAR(out[2], c.z, 0.05f) << c.dir << " " << c.angle;
    EXPECT_EQ(out[3], 1.0f);
  }
  Home()->court_side->attack_direction = 1;
}

TEST_F(SMALL_TEST, PosesOfAnEmptyPackageResolveToNone) {
  const BEHAVIOR_POSE_TABLES& t = Behavior_GetPoseTables();
  EXPECT_EQ(Behavior_PickPoseAnim(t.free_a, 4), nullptr);
  EXPECT_EQ(Behavior_PickPoseAnim(t.holding_a, 0), nullptr);
  BEHAVIOR_DEAD_BALL_WORDS d{};
  d.phase = 1;
  EXPECT_EQ(Run(Behavior_DeadBallPoseB, &d), BEHAVIOR_STAY);
  EXPECT_EQ(d.phase, 2) << "a pose that plays nothing still moves on";
  EXPECT_EQ(Run(Behavior_DeadBallPoseB, &d), BEHAVIOR_STAY);
  EXPECT_EQ(d.phase, 3);
  EXPECT_EQ(Run(Behavior_DeadBallPoseB, &d), BEHAVIOR_POP);
}

TEST_F(SMALL_TEST, TheStandSpotOfTheBench) {
  GAME_ACTOR* b = Actor_GetFirstBench();
  float spot[4];
  Player_GetStandTarget(b, 2, spot);
  struct CASE {
    float dx;
    int32_t fine, coarse;
  };
  for (const CASE& c : {CASE{0.0f, 1, 1}, CASE{20.0f, 0, 1}, CASE{40.0f, 0, 0}}) {
    Place(b, spot[0] + c.dx, spot[2]);
    EXPECT_EQ(Behavior_IsAtStandSpot(b, 1), c.fine) << c.dx;
    EXPECT_EQ(Behavior_IsAtStandSpot(b, 0), c.coarse) << c.dx;
  }
  EXPECT_EQ(Behavior_IsAtStandSpot(a, 0), 0) << "players have no stand spot";
}

}  // namespace small_behaviors_test
