/*
 * Tests the path from raw slot input to a player's controller: held words and stick axes become
 * edges, timers and mapped actions, and control state machines turn those into moves. A single
 * world object stands in for the engine, and the service table reads from it or counts calls in
 * it. Tests write input into the world, run an update and then query the results. Moves need a
 * further step, running the user's control, after an update has tied the user to an actor. Prompt
 * icons, matrix set-up and shot flags are covered by small checks at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/user_input.h"

namespace user_input_test {

// A small court: actors with controllers, slots with held words and axes.
struct WORLD {
  uint32_t held[USER_INPUT_USERS]{};
  float axes[USER_INPUT_USERS][4]{};
  int32_t device[USER_INPUT_USERS]{};
  int32_t heading[USER_INPUT_USERS]{};
  int32_t scheme[USER_INPUT_USERS]{};
  int32_t state2 = 0;
  float time = 0.0f;
  ACTOR_CONTROLLER controllers[12]{};
  int32_t actor_count = 0;
  int32_t requested_move[USER_INPUT_USERS]{};
  // These three arrays count calls per user, so a test can tell a machine built once from one
  // rebuilt at every update.
  int32_t built[USER_INPUT_USERS]{};
  int32_t freed[USER_INPUT_USERS]{};
  int32_t suspended[USER_INPUT_USERS]{};
  int32_t resets = 0;
  int32_t script_actor = -1;
  USER_SCRIPTED_STICK script{};
};
WORLD w;

// An actor is just the address of its controller under another type. The fakes turn it back by
// pointer subtraction, so a handle must come from this array and must not be read as a real
// GAME_ACTOR.
GAME_ACTOR* ActorAt(int32_t i) { return reinterpret_cast<GAME_ACTOR*>(&w.controllers[i]); }
int32_t IndexOf(GAME_ACTOR* a) { return static_cast<int32_t>(reinterpret_cast<ACTOR_CONTROLLER*>(a) - w.controllers); }

KZUSER_INPUT_SERVICES MakeServices() {
  KZUSER_INPUT_SERVICES s{};
  s.slot_has_device = [](int32_t slot) { return w.device[slot]; };
  s.slot_held = [](int32_t slot) { return w.held[slot]; };
  s.slot_axis = [](int32_t slot, int32_t c) { return w.axes[slot][c]; };
  s.slot_camera_heading = [](int32_t slot) { return w.heading[slot]; };
  s.first_actor = []() { return w.actor_count ? ActorAt(0) : nullptr; };
  // Returns null after the last actor, which ends the walk: with three actors, index 2 gives 2 + 1
  // < 3, which is false.
  s.next_actor = [](GAME_ACTOR* a) { return IndexOf(a) + 1 < w.actor_count ? ActorAt(IndexOf(a) + 1) : nullptr; };
  s.actor_controller = [](GAME_ACTOR* a) { return reinterpret_cast<ACTOR_CONTROLLER*>(a); };
  s.gameplay_time = []() { return w.time; };
  s.is_script_target = [](GAME_ACTOR* a) { return w.script_actor >= 0 && IndexOf(a) == w.script_actor ? 1 : 0; };
  s.get_scripted_stick = [](GAME_ACTOR* a, USER_SCRIPTED_STICK* out) {
    if (w.script_actor < 0 || IndexOf(a) != w.script_actor) return 0;
    *out = w.script;
    return 1;
  };
  s.rules_is_state2 = []() { return w.state2; };
  s.user_scheme = [](int32_t u) { return w.scheme[u]; };
  s.reset_machines = [](CONTROL_MACHINE_STATE**) { ++w.resets; };
  s.build_machine = [](CONTROL_MACHINE_STATE**, int32_t u) { ++w.built[u]; };
  s.free_machine = [](CONTROL_MACHINE_STATE**, int32_t u) { ++w.freed[u]; };
  // Stands in for the state machine. A suspended run is only counted; a normal run puts the move
  // chosen by the test into the user's record.
  s.run_states = [](CONTROL_MACHINE_STATE**, int32_t u, float, int32_t suspend) {
    if (suspend) ++w.suspended[u];
    else Controller_GetActionRecord(u)->requested_move = w.requested_move[u];
  };
  return s;
}
// Lives as long as the program, so the pointer given to the controller stays valid through every
// test.
const KZUSER_INPUT_SERVICES kServices = MakeServices();

// Appends an actor owned by the given user. There is no bounds check, so a test may add at most
// the 12 that the array holds.
void AddUserActor(int32_t user, int32_t mode = 0) {
  ACTOR_CONTROLLER& c = w.controllers[w.actor_count++];
  c = ACTOR_CONTROLLER{};
  c.user_slot = user;
  c.mode = mode;
}

class UserInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = WORLD{};
    // Only slots 0 to 7 get a device; the test of a slot without one relies on slot 9 being left
    // out.
    for (int32_t u = 0; u < 8; ++u) w.device[u] = 1;
    Controller_SetUserInputServices(&kServices);
    // Runs while the court is still empty, so no machine is built here. A test that adds actors
    // gets them assigned by a later update or match start.
    Controller_StartMatchInput();
  }
  void TearDown() override { Controller_SetUserInputServices(nullptr); }
};

constexpr uint32_t kButtonA = 1u << 2;  // input action 12
constexpr uint32_t kDpadLeft = 1u << 13;  // input action 6

TEST_F(UserInputTest, EdgesAndTimersStartQuietAfterReset) {
  w.held[0] = kButtonA;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_IsInputHeld(0, 12), 1);
  EXPECT_EQ(Controller_IsInputPressed(0, 12), 0);  // down before the first update
  EXPECT_EQ(Controller_IsActionHeld(0, 6), 1);     // column 6 maps to action 12
  w.held[0] = 0;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_IsActionReleased(0, 6), 1);
  EXPECT_FLOAT_EQ(Controller_GetInputTimeSinceRelease(0, 12), 0.0f);
  w.held[0] = kButtonA;
  Controller_UpdateUserInput(0.05f);
  Controller_UpdateUserInput(0.05f);
  EXPECT_EQ(Controller_IsActionPressed(0, 6), 0);
  EXPECT_EQ(Controller_IsActionHeld(0, 6), 1);
  // The press frame itself counts as 0 and the second update adds 0.05. The release timer keeps
  // running under a held button: 0 at the release, then 0.05 + 0.05 = 0.1.
  EXPECT_FLOAT_EQ(Controller_GetActionTimeHeld(0, 6), 0.05f);
  EXPECT_FLOAT_EQ(Controller_GetActionTimeSinceRelease(0, 6), 0.1f);
  EXPECT_EQ(Controller_IsUserActive(0), 1);
  // Swallows the edge of the coming update: the button does go up, but no release is reported.
  Controller_SuppressEdges(0);
  w.held[0] = 0;
  Controller_UpdateUserInput(0.05f);
  EXPECT_EQ(Controller_IsActionReleased(0, 6), 0);
}

TEST_F(UserInputTest, SlotWithoutDeviceOnlyLosesItsActiveFlag) {
  w.held[9] = kButtonA;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_IsInputHeld(9, 12), 0);
  EXPECT_EQ(Controller_IsUserActive(9), 0);
}

TEST_F(UserInputTest, SchemeOneLeavesColumnFourUnmapped) {
  w.scheme[1] = 1;
  // Starting the match again picks up the scheme set above. The next test changes it in mid-match
  // instead.
  Controller_StartMatchInput();
  // With all sixteen buttons down, each mapped column reads as held, so a 0 for column 4 can only
  // come from the map.
  w.held[1] = 0xffffu;
  w.held[0] = 0xffffu;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_IsActionHeld(1, 4), 0);
  EXPECT_EQ(Controller_IsActionUnmapped(1, 4), 1);
  EXPECT_EQ(Controller_GetActionInput(1, 9), 13);
  EXPECT_EQ(Controller_IsActionHeld(0, 4), 1);
  EXPECT_EQ(Controller_IsStickUnmapped(1, 4), 1);
  EXPECT_EQ(Controller_IsStickUnmapped(0, 4), 0);
  // Out of range and unknown columns answer as unmapped.
  EXPECT_EQ(Controller_GetActionInput(0, 60), -1);
  EXPECT_EQ(Controller_GetStickIndex(10, 0), -1);
  EXPECT_EQ(Controller_IsActionHeld(-1, 0), 0);
}

TEST_F(UserInputTest, SchemeChangeRepointsTheMaps) {
  w.held[0] = 0xffffu;
  w.scheme[0] = 1;
  Controller_UpdateUserInput(0.1f);
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_IsActionHeld(0, 4), 0);
  EXPECT_EQ(Controller_GetActionRecord(0)->scheme, 1);
}

TEST_F(UserInputTest, RulesStateTwoSilencesAllButColumn25) {
  w.state2 = 1;
  w.held[0] = 0xffffu;  // column 25 maps to action 0 (back)
  w.axes[0][0] = 1.0f;
  w.axes[0][3] = -1.0f;
  Controller_UpdateUserInput(0.1f);
  // Starts at 1 because action 0, which column 25 uses, is the one left working.
  for (int32_t a = 1; a < USER_INPUT_ACTIONS; ++a) EXPECT_EQ(Controller_IsInputHeld(0, a), 0) << a;
  EXPECT_EQ(Controller_IsInputHeld(0, 0), 1);
  EXPECT_FLOAT_EQ(Controller_GetUserStickMagnitude(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(Controller_GetUserStickMagnitude(0, 1), 0.0f);
}

// A player script drives its target's sticks camera-relative and forces
// its actions, even while the rules' state is 2.
TEST_F(UserInputTest, PlayerScriptOverridesTheSlot) {
  AddUserActor(0);
  w.state2 = 1;
  w.heading[0] = 0x1000;
  w.script_actor = 0;
  // The scripted angle is relative to the camera: 0x5000 less the heading 0x1000 gives the
  // expected 0x4000. Action 13 is forced on, while the A button really held on the slot must not
  // show.
  w.script = USER_SCRIPTED_STICK{{1.0f, 0.0f}, {0x5000, 0}, 1, {13, 0, 0}};
  w.held[0] = kButtonA;
  Controller_UpdateUserInput(0.1f);  // the actor is assigned
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_IsInputHeld(0, 12), 0);
  EXPECT_EQ(Controller_IsInputHeld(0, 13), 1);
  EXPECT_NEAR(Controller_GetUserStickAngle(0, 0), 0x4000, 2);
  EXPECT_NEAR(Controller_GetUserStickMagnitude(0, 0), 1.0f, 1e-5f);
}

TEST_F(UserInputTest, StickAngleMagnitudeAndRotationWrap) {
  w.axes[0][0] = 3.0f;  // magnitude clamps to 1
  Controller_UpdateUserInput(0.1f);
  EXPECT_FLOAT_EQ(Controller_GetUserStickMagnitude(0, 0), 1.0f);
  // A full turn is 0x10000, so pushing x to +1 gives minus a quarter turn, -0x4000.
  EXPECT_EQ(Controller_GetUserStickAngle(0, 0), -0x4000);  // direction (-x, y)
  EXPECT_EQ(Controller_IsRightStickPushed(0), 0);
  // Turn the stick a quarter turn a frame, many times round.
  int32_t extreme = 0, previous = 0, jumps = 0;
  for (int32_t i = 0; i < 200; ++i) {
    float xs[4] = {0.0f, -1.0f, 0.0f, 1.0f};
    float ys[4] = {1.0f, 0.0f, -1.0f, 0.0f};
    w.axes[0][0] = xs[i % 4];
    w.axes[0][1] = ys[i % 4];
    Controller_UpdateUserInput(0.01f);
    int32_t rot = Controller_GetUserStickRotation(0, 0);
    EXPECT_LE(rot, 0x50000);
    EXPECT_GE(rot, -0x50000);
    // The rotation adds up over turns and is kept within five turns (0x50000) either way. A
    // quarter step past the limit drops ten turns, so the difference reads 0x4000 - 0xa0000
    // instead of 0x4000.
    if (rot - previous == 0x4000 - 0xa0000) ++jumps;
    previous = rot;
    extreme = rot > extreme ? rot : extreme;
  }
  EXPECT_GE(extreme, 0x40000);
  // The first jump comes after about five turns and then one every ten: 5, 15, 25, 35 and 45 of
  // the 50.
  EXPECT_EQ(jumps, 5);  // 50 turns, ten a jump
}

TEST_F(UserInputTest, DpadDrivesStickTwoAndReturnsWithoutOvershoot) {
  w.held[0] = kDpadLeft;
  for (int32_t i = 0; i < 3; ++i) Controller_UpdateUserInput(0.05f);
  EXPECT_NEAR(Controller_GetUserStickX(0, 2), -1.0f, 1e-5f);
  Controller_UpdateUserInput(0.05f);
  EXPECT_FLOAT_EQ(Controller_GetUserStickX(0, 2), -1.0f);  // clamped
  w.held[0] = 0;
  Controller_UpdateUserInput(0.05f);
  EXPECT_NEAR(Controller_GetUserStickX(0, 2), -0.5f, 1e-5f);
  // The stick returned by 0.5 in 0.05 s, so 0.06 s would carry it 0.6, past zero to 0.1. It has to
  // stop at 0 instead.
  Controller_UpdateUserInput(0.06f);
  EXPECT_FLOAT_EQ(Controller_GetUserStickX(0, 2), 0.0f);
  Controller_UpdateUserInput(0.05f);
  EXPECT_FLOAT_EQ(Controller_GetUserStickX(0, 2), 0.0f);
}

TEST_F(UserInputTest, SmallStickKeepsTheActorsLastAngle) {
  AddUserActor(0);
  w.heading[0] = 0x100;
  // This first update ties the actor to user 0; running the user's control needs that link.
  Controller_UpdateUserInput(0.1f);
  w.axes[0][0] = -1.0f;  // angle 0x4000
  Controller_UpdateUserInput(0.1f);
  Controller_RunUserControl(0);
  EXPECT_FLOAT_EQ(w.controllers[0].stick_magnitude, 1.0f);
  // The controller gets the stick angle plus the camera heading: 0x4000 + 0x100 = 0x4100.
  EXPECT_EQ(w.controllers[0].stick_angle, 0x4100);
  w.axes[0][0] = 0.0f;
  // A push of 0.24 counts as no push: the magnitude becomes 0, but the old angle stays, so the
  // actor keeps its facing.
  w.axes[0][1] = 0.24f;
  Controller_UpdateUserInput(0.1f);
  Controller_RunUserControl(0);
  EXPECT_FLOAT_EQ(w.controllers[0].stick_magnitude, 0.0f);
  EXPECT_EQ(w.controllers[0].stick_angle, 0x4100);
}

TEST_F(UserInputTest, MovesReachOrQueueOnTheController) {
  AddUserActor(0);
  AddUserActor(1, 6);
  Controller_UpdateUserInput(0.1f);
  ASSERT_EQ(Controller_GetControlledActor(1), ActorAt(1));
  w.requested_move[0] = 5;
  Controller_RunUserControl(0);
  // Mode 0 passes the move straight to the controller; the queue is for mode 6.
  EXPECT_EQ(w.controllers[0].requested_move, 5);
  // Mode 6 queues, after the gate; 18 turns a queued 17 into 19.
  USER_ACTION_RECORD* rec = Controller_GetActionRecord(1);
  w.time = 1.0f;
  w.requested_move[1] = 17;
  Controller_RunUserControl(1);
  EXPECT_EQ(rec->queued_move, 17);
  w.requested_move[1] = 18;
  Controller_RunUserControl(1);
  EXPECT_EQ(rec->queued_move, 19);
  int32_t user = 1;
  // The gate is set while the time is 1.0. At 1.2 only 0.2 s have passed, so move 3 is held back
  // and 19 stays queued; at 1.5 the wait of 0.3 s is over.
  Controller_SetMoveGate(&user);
  w.requested_move[1] = 3;  // gated moves wait a further 0.3 s
  w.time = 1.2f;
  Controller_RunUserControl(1);
  EXPECT_EQ(rec->queued_move, 19);
  w.time = 1.5f;
  Controller_RunUserControl(1);
  EXPECT_EQ(rec->queued_move, 3);
  // Queued moves stay in the record, so the controller's own request is still untouched.
  EXPECT_EQ(w.controllers[1].requested_move, 0);
}

// A machine is built when a user gets a player, suspended once when his
// player changes and freed when he has none; the match start resets them.
TEST_F(UserInputTest, MachinesFollowTheUsersPlayers) {
  for (int32_t u = 0; u < 3; ++u) AddUserActor(u);
  Controller_StartMatchInput();
  EXPECT_GE(w.resets, 1);
  EXPECT_EQ(w.built[0], 1);
  EXPECT_EQ(w.built[2], 1);
  EXPECT_EQ(w.built[3], 0) << "a user without a player has no machine";
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(w.built[0], 1) << "built once";
  // User 0 moves to actor 1, user 1 leaves the court.
  w.controllers[0].user_slot = 1;
  w.controllers[1].user_slot = 0;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(w.suspended[0], 1);
  EXPECT_EQ(w.suspended[1], 1);
  EXPECT_EQ(w.freed[0], 0);
  // After the swap this actor was user 1's, so user 1 now has none: his machine is suspended a
  // second time and then freed, not built again.
  w.controllers[0].user_slot = -1;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(w.suspended[1], 2);
  EXPECT_EQ(w.freed[1], 1);
  EXPECT_EQ(w.built[1], 1);
}

// The raw button sets hold 96 bits; the slot produces sixteen and the rest
// read as up with running release timers.
TEST_F(UserInputTest, RawButtonsPastTheSlotsSixteenReadAsUp) {
  w.held[0] = 0xffffffffu;
  Controller_UpdateUserInput(0.1f);
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_IsButtonHeld(0, 12), 1);
  // Chosen around the 32-bit word borders: 31 and 32, 63, and the last valid index, 95.
  for (int32_t b : {16, 31, 32, 63, 95}) {
    EXPECT_EQ(Controller_IsButtonHeld(0, b), 0) << b;
    EXPECT_EQ(Controller_IsButtonPressed(0, b), 0) << b;
    // Timer 2 is the time since release; two updates of 0.1 s bring it to 0.2 for a button that
    // was never down.
    EXPECT_FLOAT_EQ(Controller_GetButtonTimer(0, b, 2), 0.2f) << b;
  }
  EXPECT_EQ(Controller_IsButtonHeld(0, 96), 0);
  EXPECT_FLOAT_EQ(Controller_GetButtonTimer(0, -1, 0), 0.0f);
}

TEST_F(UserInputTest, EmptyWorldWithoutServices) {
  // Every call below has to cope with a null table. The action map still answers, since it does
  // not depend on the services.
  Controller_SetUserInputServices(nullptr);
  Controller_StartMatchInput();
  Controller_UpdateUserInput(0.1f);
  Controller_RunUserControl(0);
  EXPECT_EQ(Controller_GetControlledActor(0), nullptr);
  EXPECT_EQ(Controller_IsUserActive(0), 0);
  EXPECT_EQ(Controller_GetActionInput(0, 0), 10);
}

// The same action gives different icons by variant: action 8 gives 4, 41 and 51 for variants 0, 1
// and 2. An icon of 0 is a valid answer in this table.
TEST(UserInputPrompts, IconsTextsAndDirections) {
  struct CASE {
    uint32_t variant;
    int32_t action;
    int32_t icon;
  } cases[] = {{1, 8, 41}, {2, 8, 51}, {0, 8, 4}, {0, 12, 0}, {2, 12, 47}, {3, 15, 39}, {0, 7, 0}};
  for (const CASE& c : cases) EXPECT_EQ(Controller_PromptIcon(c.variant, c.action), c.icon) << c.action;
  EXPECT_EQ(Controller_PromptIconForUser(-1, 6), 0);   // action 12, no pad
  EXPECT_EQ(Controller_StickPromptIconForUser(-1, 4), 17);
  EXPECT_EQ(Controller_StickPromptIconForUser(-1, 3), 0);
}

TEST_F(UserInputTest, DirectionsAndFirstOfShotColumns) {
  EXPECT_EQ(Controller_PromptTextId(0, 0), 0xd5c24376u);  // action 10
  EXPECT_EQ(Controller_ShotTypeDirection(0, 1), 0);       // column 34: action 12
  EXPECT_EQ(Controller_ShotTypeDirection(0, 4), 3);       // column 37: action 15
  EXPECT_EQ(Controller_ShotTypeDirection(0, 6), -1);
  EXPECT_EQ(Controller_FirstHeldOf34To38(0), -1);
  w.held[0] = 1u << 5;  // Y, action 15: column 37
  Controller_UpdateUserInput(0.1f);
  Controller_UpdateUserInput(0.1f);
  // The result is an offset within columns 34 to 38, not a column number: 37 - 34 = 3.
  EXPECT_EQ(Controller_FirstHeldOf34To38(0), 3);
  // By the second update the button is held but no longer newly pressed, so the search for a press
  // finds nothing.
  EXPECT_EQ(Controller_FirstPressedOf34To38(0), -1);
}

}  // namespace user_input_test

namespace user_input_test {

TEST_F(UserInputTest, HeldActionBitsAndTheControllerButtons) {
  AddUserActor(0);
  w.held[0] = (1u << 8) | (1u << 5);  // left trigger (columns 0, 3), Y (column 10 only)
  Controller_UpdateUserInput(0.1f);
  // Each column held sets the bit of its own number, so columns 0 and 3 give 1 + 8 = 9.
  EXPECT_EQ(Controller_GetHeldActionBits(0, 0), 1u | 8u);
  EXPECT_EQ(Controller_GetHeldActionBits(0, 1), 1u);
  USER_ACTION_RECORD* rec = Controller_GetActionRecord(0);
  rec->held_flags = 1u | 8u;
  w.controllers[0].buttons = 0;
  Controller_ApplyActionFlags(rec, &w.controllers[0], ActorAt(0));
  EXPECT_EQ(w.controllers[0].buttons, 0x2u | 0x10u);
  rec->held_flags = 0x50;
  // Cleared before each call, so the check sees just the bits this call sets.
  w.controllers[0].buttons = 0;
  Controller_ApplyActionFlags(rec, &w.controllers[0], ActorAt(0));
  EXPECT_EQ(w.controllers[0].buttons, 0x200u);  // 0x40 only without 0x10
  w.held[0] = 0;
  // The update with everything up creates the release edge that the skip check looks for.
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_IsSkipActionReleased(0), 1);  // Y through column 10
}

TEST(UserInputUtil, MatricesAndShotFlags) {
  float m[20 * 16];
  unsigned char header[208];
  // Filled with a pattern that is neither 0 nor 1.0f, so any element left unwritten would fail the
  // checks. These look at the very end: the last header byte and the last diagonal element of
  // matrix 19.
  std::memset(m, 0x7f, sizeof m);
  std::memset(header, 0x7f, sizeof header);
  Util_InitMatrixBlock(nullptr, header, m);
  EXPECT_EQ(header[207], 0);
  EXPECT_EQ(m[19 * 16 + 15], 1.0f);
  EXPECT_EQ(m[19 * 16 + 14], 0.0f);
  Presentation_ClearShotFlags();
  Presentation_SetShotFlag(6);
  EXPECT_EQ(Util_TestBit(6, Presentation_GetShotFlags()), 1);
  // Bit 32 lies outside the 32-bit word. It must read as 0, because shifting a 32-bit value by 32
  // is undefined in C++.
  EXPECT_EQ(Util_TestBit(32, 0xffffffffu), 0);
}

}  // namespace user_input_test
