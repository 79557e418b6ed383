#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "league/game_mode/settings/user_setup.h"

namespace actor_rumble_test {

struct CALL {
  int32_t port;
  uint16_t a, b;
  bool operator==(const CALL& o) const { return port == o.port && a == o.a && b == o.b; }
};
std::vector<CALL> calls;
uint32_t slots_in_use = 0;  // bit per user slot

// Two player actors with controllers; users get vibration on. Every frame
// steps the timer root and runs the update.
struct RumbleTest : ::testing::Test {
  GAME_ACTOR* first = nullptr;   // pool entry 0 (the list's last)
  GAME_ACTOR* second = nullptr;  // pool entry 1 (the list's head)
  int32_t saved_vibration[RUMBLE_USER_COUNT] = {};
  ACTOR_RUMBLE_SERVICES services = {
      [](int32_t user) { return (slots_in_use >> user) & 1u ? 1 : 0; },
      [](int32_t port, uint16_t a, uint16_t b) { calls.push_back({port, a, b}); },
  };

  void SetUp() override {
    for (int32_t u = 0; u < RUMBLE_USER_COUNT; ++u) {
      saved_vibration[u] = GameMode_GetUserVibration(u);
      GameMode_SetUserVibration(u, 1);
    }
    Actor_ClearActorList();
    Player_AllocatePlayerActors(2, 0);
    Actor_ClearControllers();
    Actor_AttachControllers(0);
    Anim_InitGameplay();
    GameTimer_InitRoot();
    second = Actor_GetFirstPlayer();
    first = Actor_GetNextOfKind(second);
    slots_in_use = 0xffu;  // slots 0..7 hold controllers, as offline
    Actor_SetRumbleServices(&services);
    MultiAnim_SetLocomotionSets(nullptr);  // the game start installed the shipped sets
    Actor_ResetRumble();
    calls.clear();
  }
  void TearDown() override {
    Actor_ResetRumble();
    Actor_SetRumbleServices(nullptr);
    Actor_ReleasePlayerActors();
    Actor_ClearActorList();
    for (int32_t u = 0; u < RUMBLE_USER_COUNT; ++u) GameMode_SetUserVibration(u, saved_vibration[u]);
  }
  static void Frame(float dt) {
    GameTimer_StepRoot(dt);
    Actor_UpdateRumble();
  }
  // Runs of equal (A, B) speeds sent to one port over frames of dt.
  struct RUN {
    uint16_t a, b;
    int32_t frames;
  };
  static std::vector<RUN> Runs(int32_t port) {
    std::vector<RUN> runs;
    for (const CALL& c : calls) {
      if (c.port != port) continue;
      if (!runs.empty() && runs.back().a == c.a && runs.back().b == c.b)
        ++runs.back().frames;
      else
        runs.push_back({c.a, c.b, 1});
    }
    return runs;
  }
};

TEST_F(RumbleTest, Row0ForATenthOfASecond_AWaitsThenRunsItsMinimum_BRunsAtOnce) {
  first->controller->user_slot = 2;
  Actor_StartRumble(first, 0, 0.1f);
  const USER_RUMBLE* r = Actor_GetUserRumble(2);
  EXPECT_FLOAT_EQ(r->motors[0].timeLeft, 0.25f) << "max(0.15, 0.1 - 0.1) + 0.1";
  EXPECT_FLOAT_EQ(r->motors[0].delayLeft, 0.1f);
  EXPECT_FLOAT_EQ(r->motors[1].timeLeft, 0.15f);
  EXPECT_EQ(r->motors[0].priority, 4);

  for (int32_t i = 0; i < 40; ++i) Frame(0.01f);
  // 40 frames of 10 ms: B for 0.15 s at once, A silent for 0.1 s, then on
  // for 0.15 s; each edge may fall one frame either way.
  const std::vector<RUN> runs = Runs(2);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].a, 0);
  EXPECT_EQ(runs[0].b, 0xffff);
  EXPECT_NEAR(runs[0].frames, 10, 1);
  EXPECT_EQ(runs[1].a, 0xffff);
  EXPECT_EQ(runs[1].b, 0xffff);
  EXPECT_NEAR(runs[0].frames + runs[1].frames, 15, 1) << "B runs 0.15 s";
  EXPECT_EQ(runs[2].a, 0xffff);
  EXPECT_EQ(runs[2].b, 0);
  EXPECT_NEAR(runs[1].frames + runs[2].frames, 15, 1) << "A runs 0.15 s after its delay";
  EXPECT_EQ(runs[3].a, 0);
  EXPECT_EQ(runs[3].b, 0);
  EXPECT_EQ(r->motors[0].priority, 0) << "a stopped motor is idle";
  EXPECT_EQ(r->motors[1].strength, 0);
}

TEST_F(RumbleTest, ALowerPriorityWaitsForARunningEffectAndAnEqualOneReplacesIt) {
  first->controller->user_slot = 0;
  const USER_RUMBLE* r = Actor_GetUserRumble(0);
  Actor_StartRumble(first, 0, -1.0f);  // priority 4
  Actor_StartRumble(first, 7, 1.0f);   // priority 3: ignored
  EXPECT_EQ(r->motors[0].strength, 0xffff);
  EXPECT_FLOAT_EQ(r->motors[1].timeLeft, 0.15f);
  EXPECT_EQ(r->motors[0].priority, 4);

  Actor_StartRumble(first, 3, 0.5f);  // priority 4 replaces priority 4
  EXPECT_EQ(r->motors[0].strength, 0xf000);
  EXPECT_FLOAT_EQ(r->motors[0].timeLeft, 0.5f) << "max(0.2, 0.5 - 0.08) + 0.08";
  EXPECT_FLOAT_EQ(r->motors[0].delayLeft, 0.08f);
  EXPECT_FLOAT_EQ(r->motors[1].timeLeft, 0.5f);

  for (int32_t i = 0; i < 60; ++i) Frame(0.01f);  // both motors run out
  Actor_StartRumble(first, 10, -1.0f);              // priority 2 reaches idle motors
  EXPECT_EQ(r->motors[0].priority, 2);
  EXPECT_FLOAT_EQ(r->motors[0].timeLeft, 0.085f);
  EXPECT_FLOAT_EQ(r->motors[1].timeLeft, 0.02f);

  // The explicit requests follow the same rule; the one-motor request only
  // replaces priority 1 or an idle motor.
  Actor_SetRumbleMotor(first->controller, 0x1234, 2.0f, 0);
  EXPECT_EQ(r->motors[0].strength, 0x6000);
  Actor_SetRumble(first->controller, 1, 0.3f, 0x1111, 0x2222);
  EXPECT_EQ(r->motors[0].strength, 0x6000);
  Actor_SetRumble(first->controller, 2, 0.3f, 0x1111, 0x2222);
  EXPECT_EQ(r->motors[1].strength, 0x2222);
  EXPECT_EQ(r->motors[1].delayLeft, 0.0f);
  for (int32_t i = 0; i < 31; ++i) Frame(0.01f);
  Actor_SetRumbleMotor(first->controller, 0x1234, 2.0f, 1);
  EXPECT_EQ(r->motors[1].priority, 1);
  EXPECT_EQ(r->motors[1].strength, 0x1234);
  Actor_SetRumbleMotor(first->controller, 0x4321, 1.0f, 1);
  EXPECT_EQ(r->motors[1].strength, 0x4321) << "priority 1 replaces priority 1";
  Actor_SetRumbleMotor(first->controller, 0x4321, 1.0f, 2);  // no motor 2
  Actor_StartRumble(first, 12, 1.0f);                         // no row 12
  Actor_StartRumble(first, -1, 1.0f);
  EXPECT_EQ(r->motors[0].priority, 0);
}

TEST_F(RumbleTest, AFrameShorterThanTenMillisecondsCountsASixtieth) {
  first->controller->user_slot = 1;
  const USER_RUMBLE* r = Actor_GetUserRumble(1);
  Actor_StartRumble(first, 10, -1.0f);
  Frame(0.005f);
  EXPECT_FLOAT_EQ(r->motors[0].timeLeft, 0.085f - 1.0f / 60.0f);
  Frame(0.01f);
  EXPECT_FLOAT_EQ(r->motors[0].timeLeft, 0.085f - 1.0f / 60.0f - 0.01f) << "10 ms counts as itself";
  Frame(0.0f);  // a paused frame also counts a sixtieth
  EXPECT_FLOAT_EQ(r->motors[0].timeLeft, 0.085f - 2.0f / 60.0f - 0.01f);
}

TEST_F(RumbleTest, TheControllerCallsFollowTheUsersOfThePlayers) {
  first->controller->user_slot = 3;
  second->controller->user_slot = 3;  // one user on two players: counted down twice
  Actor_StartRumble(first, 10, -1.0f);
  Frame(0.01f);
  const std::vector<CALL> twice = {{3, 0x6000, 0x2000}, {3, 0x6000, 0}};
  EXPECT_EQ(calls, twice) << "B's 0.02 s are gone after the second update of the frame";
  EXPECT_FLOAT_EQ(Actor_GetUserRumble(3)->motors[0].timeLeft, 0.085f - 0.01f - 0.01f);

  calls.clear();
  second->controller->user_slot = 8;  // a slot without a controller: nothing sent
  first->controller->assist_flags |= ACTOR_ASSIST_NO_RUMBLE;
  Frame(0.02f);
  const std::vector<CALL> silenced = {{3, 0, 0}};
  EXPECT_EQ(calls, silenced) << "the assisted user's motors are reset and stopped";
  EXPECT_EQ(Actor_GetUserRumble(3)->motors[0].priority, 0);

  calls.clear();
  first->controller->assist_flags = 0;
  GameMode_SetUserVibration(3, 0);
  Actor_StartRumble(first, 0, 1.0f);
  EXPECT_EQ(Actor_GetUserRumble(3)->motors[0].priority, 0) << "vibration off: nothing is written";
  Frame(0.02f);
  EXPECT_EQ(calls, silenced);

  calls.clear();
  Actor_StopUserRumble(5);
  Actor_StopUserRumble(9);  // no controller in slot 9
  Actor_StopUserRumble(10);
  const std::vector<CALL> stopped = {{5, 0, 0}};
  EXPECT_EQ(calls, stopped);

  calls.clear();
  slots_in_use = 0x0au;
  Actor_ResetRumble();
  const std::vector<CALL> reset = {{1, 0, 0}, {3, 0, 0}};
  EXPECT_EQ(calls, reset);
}

// The shell's request for an actor: both motors at priority 1 for the length,
// so a running gameplay effect keeps them and an idle or priority-1 motor
// takes it; a null actor or one without a user changes nothing.
TEST_F(RumbleTest, TheShellsRequestForAnActorTakesIdleOrPriorityOneMotorsOnly) {
  first->controller->user_slot = 4;
  const USER_RUMBLE* r = Actor_GetUserRumble(4);
  Actor_SetRumbleForController(first, 0xffff, 0xbfff, 0.09f);
  for (int32_t m = 0; m < 2; ++m) {
    EXPECT_EQ(r->motors[m].priority, 1) << m;
    EXPECT_FLOAT_EQ(r->motors[m].timeLeft, 0.09f) << m;
    EXPECT_EQ(r->motors[m].delayLeft, 0.0f) << m;
  }
  EXPECT_EQ(r->motors[0].strength, 0xffff);
  EXPECT_EQ(r->motors[1].strength, 0xbfff);
  Actor_SetRumbleForController(first, 0x1000, 0x2000, 0.2f);
  EXPECT_EQ(r->motors[1].strength, 0x2000) << "priority 1 replaces priority 1";

  Actor_StartRumble(first, 0, 1.0f);  // priority 4
  Actor_SetRumbleForController(first, 0x1000, 0x2000, 0.5f);
  EXPECT_EQ(r->motors[0].priority, 4) << "a gameplay effect keeps the motors";
  EXPECT_EQ(r->motors[1].strength, 0xffff);

  Actor_SetRumbleForController(second, 0x1000, 0x2000, 0.5f);  // computer-controlled
  Actor_SetRumbleForController(nullptr, 0x1000, 0x2000, 0.5f);
  for (int32_t u = 0; u < RUMBLE_USER_COUNT; ++u)
    if (u != 4) EXPECT_EQ(Actor_GetUserRumble(u)->motors[0].priority, 0) << u;
}

TEST_F(RumbleTest, NothingForAComputerActor) {
  Actor_StartRumble(first, 0, 1.0f);
  Actor_SetRumble(first->controller, 5, 1.0f, 0xffff, 0xffff);
  Actor_SetRumbleMotor(first->controller, 0xffff, 1.0f, 0);
  Actor_StartRumble(nullptr, 0, 1.0f);
  for (int32_t u = 0; u < RUMBLE_USER_COUNT; ++u) {
    EXPECT_EQ(Actor_GetUserRumble(u)->motors[0].priority, 0) << u;
    EXPECT_EQ(Actor_GetUserRumble(u)->motors[1].strength, 0) << u;
  }
  Frame(0.02f);
  EXPECT_TRUE(calls.empty());
  first->controller->user_slot = 11;  // not a user slot
  Actor_StartRumble(first, 0, 1.0f);
  Frame(0.02f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Actor_GetUserRumble(11), nullptr);
  EXPECT_EQ(Actor_GetUserRumble(-1), nullptr);
}

}  // namespace actor_rumble_test
