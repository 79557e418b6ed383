// The defensive stick assist: its gates and its three modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/stick_assist.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/user_setup.h"
#include "engine/input/user_input.h"
#include "tests/support/match_fixture.h"
#include "tests/support/test_controller_ports.h"

namespace stick_assist_test {

using match_fixture::MATCH_TEST;

// The computer's stick the test asks for, written by the top row.
float g_magnitude = 0.0f;
int32_t g_angle = 0;
uint32_t g_buttons = 0;
int32_t g_runs = 0;
int32_t WriteStick(GAME_ACTOR* a, void*) {
  ++g_runs;
  a->controller->stick_magnitude = g_magnitude;
  a->controller->stick_angle = g_angle;
  a->controller->buttons = g_buttons;
  return BEHAVIOR_STAY;
}
const BEHAVIOR_DESC kComputer = {&WriteStick, nullptr, 0, &kComputer};

int32_t Signed(int32_t d) { return static_cast<int16_t>(static_cast<uint16_t>(d & 0xFFFF)); }

class ASSIST_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(50.0f);
    // The tests hand players to user 0; the actors outlive the test, so
    // their user slots come back at the tear-down.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) saved_slots.push_back({a, a->controller->user_slot});
    defender = Slot(Away(), 1);
    man = Slot(Home(), 1);
    defender->controller->user_slot = 0;
    defender->anim_state->desc = &ANIM_STATE_LOCOMOTION;
    defender->anim_state->speed = 0.5f;
    Behavior_ClearStack(defender);
    Behavior_Push(defender, &kComputer);
    // The man off the ball, far from the basket: no pressure stance.
    Place(defender, 0.0f, -300.0f);
    Place(man, 0.0f, -200.0f);
    Ball_GetCurrentBall()->state = 0;
    saved_assist = GameMode_GetUserAssist(0);
    g_runs = 0;
    g_buttons = 0;
  }
  void TearDown() override {
    for (auto& [a, slot] : saved_slots) a->controller->user_slot = slot;
    GameMode_SetUserAssist(0, saved_assist);
    GameTimer_SetRootSeconds(0.0f);
    CourtEval_ResetDefenderSlots();
    MATCH_TEST::TearDown();
  }
  // The human's stick in, the computer's written by its row; the stick out.
  void Assist(float hm, int32_t ha, float am, int32_t aa, uint32_t buttons = 0) {
    g_magnitude = am;
    g_angle = aa;
    defender->controller->stick_magnitude = hm;
    defender->controller->stick_angle = ha;
    defender->controller->buttons = buttons;
    Actor_AssistHumanStick(defender);
  }
  // The pressure stance against the man in live play with the ball in a pass.
  void PressTheMan() {
    GameType_SetState(GAME_STATE_LIVE);
    Place(defender, 0.0f, 900.0f);
    Place(man, 0.0f, 1000.0f);
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(defender)] = man;
    defender->behavior_stack->matchup_actor = man;
    Ball_GetCurrentBall()->state = 5;
    Ball_GetCurrentBall()->position[0] = 300.0f;
    Ball_GetCurrentBall()->position[2] = 900.0f;
  }
  float M() const { return defender->controller->stick_magnitude; }
  int32_t A() const { return defender->controller->stick_angle; }
  GAME_ACTOR* defender = nullptr;
  GAME_ACTOR* man = nullptr;
  float saved_assist = 0.0f;
  std::vector<std::pair<GAME_ACTOR*, int32_t>> saved_slots;
};

TEST_F(ASSIST_TEST, AttackersDefendersOutOfLocomotionAndButtonTwoAreNeverChanged) {
  GameMode_SetUserAssist(0, 1.0f);
  Assist(1.0f, 0, 1.0f, 0x3000, 1u << 2);
  EXPECT_FLOAT_EQ(M(), 1.0f);
  EXPECT_EQ(A(), 0);
  defender->anim_state->desc = &ANIM_STATE_START_PLACE;
  Assist(1.0f, 0, 1.0f, 0x3000);
  EXPECT_EQ(A(), 0);
  defender->anim_state->desc = &ANIM_STATE_LOCOMOTION;
  GAME_ACTOR* attacker = Slot(Home(), 2);
  attacker->controller->user_slot = 0;
  attacker->anim_state->desc = &ANIM_STATE_LOCOMOTION;
  Behavior_Push(attacker, &kComputer);
  attacker->controller->stick_magnitude = 1.0f;
  attacker->controller->stick_angle = 0;
  Actor_AssistHumanStick(attacker);
  EXPECT_EQ(attacker->controller->stick_angle, 0);
  EXPECT_EQ(g_runs, 0) << "no stack ran";
  // The defender's assist runs his stack once.
  Assist(1.0f, 0, 1.0f, 0x3000);
  EXPECT_EQ(g_runs, 1);
  EXPECT_NE(A(), 0);
}

// Plain mode: at most half the strength in angle and the strength in
// magnitude; a stick below 0.85 is left alone and the stack not run.
TEST_F(ASSIST_TEST, PlainModePullsAFullStickByAtMostHalfTheStrength) {
  for (float s : {0.0f, 0.5f, 1.0f}) {
    GameMode_SetUserAssist(0, s);
    g_runs = 0;
    Assist(0.84f, 0, 1.0f, 0x1000);
    EXPECT_FLOAT_EQ(M(), 0.84f);
    EXPECT_EQ(A(), 0);
    EXPECT_EQ(g_runs, 0);
    // Same direction: the angle by the vector blend, the magnitude by s.
    Assist(0.9f, 0, 0.5f, 0x1000, 1u << 3);
    EXPECT_NEAR(M(), (1.0f - s) * 0.9f + s * 0.5f, 1e-5f) << s;
    const double wa = 0.5 * s;
    const double x = wa * 0.5 * std::sin(0x1000 * 2.0 * M_PI / 65536.0);
    const double z = (1.0 - wa) * 0.9 + wa * 0.5 * std::cos(0x1000 * 2.0 * M_PI / 65536.0);
    EXPECT_NEAR(A(), std::atan2(x, z) * 65536.0 / (2.0 * M_PI), 2.0) << s;
    EXPECT_LE(A(), 0x800) << "at most half the way";
    EXPECT_EQ(defender->controller->buttons, 1u << 3) << "the human's buttons stay";
    // A quarter turn away changes nothing; a weak computer stick only
    // the magnitude.
    Assist(0.9f, 0, 1.0f, 0x4000);
    EXPECT_FLOAT_EQ(M(), 0.9f);
    EXPECT_EQ(A(), 0);
    Assist(0.9f, 0, 0.3f, 0x4000);
    EXPECT_NEAR(M(), (1.0f - 0.2375f * s) * 0.9f + 0.2375f * s * 0.3f, 1e-5f);
    EXPECT_EQ(A(), 0);
  }
}

// Chase mode: a turn to the negative side is followed fully, to the
// positive side by the falloff weight. The chase steers at full stick to
// the ball, lying at rest at the computer's angle.
TEST_F(ASSIST_TEST, ChaseModeFollowsOneWayFullyAndTheOtherByTheFalloff) {
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
    if (a != defender && a->physics) Place(a, -2000.0f - 50.0f * static_cast<float>(i), 3000.0f);
  GameMode_SetUserAssist(0, 0.0f);
  Behavior_ClearStack(defender);
  auto* chase = Behavior_GetParams<BEHAVIOR_CHASE_PARAMS>(Behavior_Push(defender, &BEHAVIOR_CHASE_LOOSE_BALL));
  chase->ball = Ball_GetCurrentBall();
  EXPECT_NE(Behavior_GetChaseTarget(defender), 0);
  constexpr int32_t k60 = 10923;
  struct CASE {
    int32_t computer;
    float human;
    int32_t want;
  };
  const int32_t partly = static_cast<int32_t>(static_cast<float>(k60) * (2.0f - k60 / 8192.0f));
  for (const CASE& c : {CASE{-k60, 0.6f, -k60}, CASE{k60, 0.6f, partly}, CASE{k60, 0.3f, k60},
                        CASE{0x4000, 0.6f, 0}}) {
    const float* p = defender->physics->position;
    const double r = c.computer * 2.0 * M_PI / 65536.0;
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->position[0] = p[0] + 500.0f * static_cast<float>(std::sin(r));
    ball->position[1] = 0.0f;
    ball->position[2] = p[2] + 500.0f * static_cast<float>(std::cos(r));
    defender->controller->stick_magnitude = c.human;
    defender->controller->stick_angle = 0;
    defender->controller->buttons = 1u << 4;
    Actor_AssistHumanStick(defender);
    EXPECT_NEAR(Signed(A()), c.want, 2) << c.computer << " " << c.human;
    EXPECT_FLOAT_EQ(M(), c.want == 0 ? c.human : 1.0f) << "the larger magnitude";
  }
}

TEST_F(ASSIST_TEST, BallManModeBoundsAndTheStandingMan) {
  PressTheMan();
  // Strength 0: the human's stick, though the stack ran.
  GameMode_SetUserAssist(0, 0.0f);
  Assist(0.5f, 0, 1.0f, 0x2000);
  EXPECT_EQ(g_runs, 1);
  EXPECT_FLOAT_EQ(M(), 0.5f);
  EXPECT_EQ(A(), 0);
  EXPECT_FLOAT_EQ(defender->behavior_stack->saved_control->stick_magnitude, 1.0f) << "A is saved";
  GameMode_SetUserAssist(0, 1.0f);
  // The computer's stick pointing away lowers the magnitude within bounds.
  struct CASE {
    float human;
    float lo, hi;
  };
  for (const CASE& c : {CASE{1.0f, 0.4f, 1.0f}, CASE{0.6f, 0.0f, 0.9f}, CASE{0.3f, 0.0f, 0.625f}}) {
    for (int32_t computer : {0x8000, 0x6000, 0x0000, 0x1000}) {
      for (float am : {0.0f, 0.5f, 1.0f}) {
        Assist(c.human, 0, am, computer);
        EXPECT_GE(M(), c.lo - 1e-6f) << c.human << " " << computer << " " << am;
        EXPECT_LE(M(), c.hi + 1e-6f) << c.human << " " << computer << " " << am;
        // No turn beyond three eighths of a turn: the falloff is 0 there.
        EXPECT_LE(std::abs(Signed(A())), 0x2000) << computer;
      }
    }
  }
  // The man stands, the defender is near his guard point and the human's
  // stick rests: no correction.
  man->anim_state->stand_still_time = 1.0f;
  Place(defender, 0.0f, 900.0f);
  Place(man, 0.0f, 1000.0f);
  Assist(0.1f, 0, 1.0f, 0x2000);
  EXPECT_FLOAT_EQ(M(), 0.1f);
  EXPECT_EQ(A(), 0);
}

// The man holds the ball and the user presses: the pressure stance slows a
// stick against a planted man by 0.899, and that stays with strength 0.
TEST_F(ASSIST_TEST, ThePressureStanceSlowsAHumanAgainstAPlantedManEvenWithStrengthZero) {
  static const KZUSER_INPUT_SERVICES pad = test_controller_ports::User0HeldPad();
  Controller_SetUserInputServices(&pad);
  Controller_StartMatchInput();
  test_controller_ports::user0_held = 0xFFFFu;
  Controller_UpdateUserInput(0.1f);
  Controller_UpdateUserInput(0.1f);
  ASSERT_EQ(Controller_IsActionHeld(0, 0), 1);
  PressTheMan();
  Ball_SetHolder(Ball_GetCurrentBall(), man);
  Ball_GetCurrentBall()->state = 1;
  man->anim_state->stand_still_time = 1.0f;  // planted outside locomotion
  GameMode_SetUserAssist(0, 0.0f);
  Assist(0.5f, 0, 1.0f, 0x2000);
  EXPECT_FLOAT_EQ(M(), 0.5f * BEHAVIOR_ASSIST_SLOW_DOWN);
  EXPECT_EQ(A(), 0);
  // A man on the move: no slow-down.
  man->anim_state->stand_still_time = 0.0f;
  man->anim_state->speed = 0.5f;
  man->anim_state->desc = &ANIM_STATE_LOCOMOTION;
  Assist(0.5f, 0, 1.0f, 0x2000);
  EXPECT_FLOAT_EQ(M(), 0.5f);
  // Nothing left held for the next test.
  test_controller_ports::user0_held = 0;
  Controller_UpdateUserInput(0.1f);
  Controller_StartMatchInput();
  Controller_SetUserInputServices(nullptr);
}

}  // namespace stick_assist_test
