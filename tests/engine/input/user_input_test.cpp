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
  std::vector<USER_RULE_GROUP> groups;
  std::vector<USER_RULE_TRANSITION> transitions;
  int32_t script_actor = -1;
  USER_SCRIPTED_STICK script{};
};
WORLD w;

GAME_ACTOR* ActorAt(int32_t i) { return reinterpret_cast<GAME_ACTOR*>(&w.controllers[i]); }
int32_t IndexOf(GAME_ACTOR* a) { return static_cast<int32_t>(reinterpret_cast<ACTOR_CONTROLLER*>(a) - w.controllers); }

KZUSER_INPUT_SERVICES MakeServices() {
  KZUSER_INPUT_SERVICES s{};
  s.slot_has_device = [](int32_t slot) { return w.device[slot]; };
  s.slot_held = [](int32_t slot) { return w.held[slot]; };
  s.slot_axis = [](int32_t slot, int32_t c) { return w.axes[slot][c]; };
  s.slot_camera_heading = [](int32_t slot) { return w.heading[slot]; };
  s.first_actor = []() { return w.actor_count ? ActorAt(0) : nullptr; };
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
  s.rule_table = [](int32_t* count) -> const USER_RULE_GROUP* {
    *count = static_cast<int32_t>(w.groups.size());
    return w.groups.empty() ? nullptr : w.groups.data();
  };
  s.evaluate_user_rules = [](USER_RULE_NODE* const*, int32_t u, float, int32_t) {
    Controller_GetActionRecord(u)->requested_move = w.requested_move[u];
  };
  return s;
}
const KZUSER_INPUT_SERVICES kServices = MakeServices();

int32_t Never(int32_t) { return 0; }

// The shipped shape: 14 groups and 94 transitions per user.
void ShippedRuleTable() {
  w.transitions.assign(94, USER_RULE_TRANSITION{Never, 1, nullptr});
  w.groups.assign(14, USER_RULE_GROUP{});
  int32_t at = 0;
  for (int32_t g = 0; g < 14; ++g) {
    int32_t n = g < 10 ? 7 : 6;  // 70 + 24 = 94
    w.groups[g].transition_count = n;
    w.groups[g].transitions = &w.transitions[at];
    at += n;
  }
}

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
    for (int32_t u = 0; u < 8; ++u) w.device[u] = 1;
    Controller_SetUserInputServices(&kServices);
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
  EXPECT_FLOAT_EQ(Controller_GetActionTimeHeld(0, 6), 0.05f);
  EXPECT_FLOAT_EQ(Controller_GetActionTimeSinceRelease(0, 6), 0.1f);
  EXPECT_EQ(Controller_IsUserActive(0), 1);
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
  Controller_StartMatchInput();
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
    if (rot - previous == 0x4000 - 0xa0000) ++jumps;
    previous = rot;
    extreme = rot > extreme ? rot : extreme;
  }
  EXPECT_GE(extreme, 0x40000);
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
  Controller_UpdateUserInput(0.06f);
  EXPECT_FLOAT_EQ(Controller_GetUserStickX(0, 2), 0.0f);
  Controller_UpdateUserInput(0.05f);
  EXPECT_FLOAT_EQ(Controller_GetUserStickX(0, 2), 0.0f);
}

TEST_F(UserInputTest, SmallStickKeepsTheActorsLastAngle) {
  AddUserActor(0);
  w.heading[0] = 0x100;
  Controller_UpdateUserInput(0.1f);
  w.axes[0][0] = -1.0f;  // angle 0x4000
  Controller_UpdateUserInput(0.1f);
  Controller_ApplyUserToActor(0);
  EXPECT_FLOAT_EQ(w.controllers[0].stick_magnitude, 1.0f);
  EXPECT_EQ(w.controllers[0].stick_angle, 0x4100);
  w.axes[0][0] = 0.0f;
  w.axes[0][1] = 0.24f;
  Controller_UpdateUserInput(0.1f);
  Controller_ApplyUserToActor(0);
  EXPECT_FLOAT_EQ(w.controllers[0].stick_magnitude, 0.0f);
  EXPECT_EQ(w.controllers[0].stick_angle, 0x4100);
}

TEST_F(UserInputTest, MovesReachOrQueueOnTheController) {
  AddUserActor(0);
  AddUserActor(1, 6);
  Controller_UpdateUserInput(0.1f);
  ASSERT_EQ(Controller_GetControlledActor(1), ActorAt(1));
  w.requested_move[0] = 5;
  Controller_ApplyUserToActor(0);
  EXPECT_EQ(w.controllers[0].requested_move, 5);
  // Mode 6 queues, after the gate; 18 turns a queued 17 into 19.
  USER_ACTION_RECORD* rec = Controller_GetActionRecord(1);
  w.time = 1.0f;
  w.requested_move[1] = 17;
  Controller_ApplyUserToActor(1);
  EXPECT_EQ(rec->queued_move, 17);
  w.requested_move[1] = 18;
  Controller_ApplyUserToActor(1);
  EXPECT_EQ(rec->queued_move, 19);
  int32_t user = 1;
  Controller_SetMoveGate(&user);
  w.requested_move[1] = 3;  // gated moves wait a further 0.3 s
  w.time = 1.2f;
  Controller_ApplyUserToActor(1);
  EXPECT_EQ(rec->queued_move, 19);
  w.time = 1.5f;
  Controller_ApplyUserToActor(1);
  EXPECT_EQ(rec->queued_move, 3);
  EXPECT_EQ(w.controllers[1].requested_move, 0);
}

TEST_F(UserInputTest, RuleListsExistExactlyWhileAUserControlsAnActor) {
  ShippedRuleTable();
  for (int32_t u = 0; u < USER_INPUT_USERS; ++u) AddUserActor(u);
  Controller_StartMatchInput();
  EXPECT_EQ(Controller_GetRuleNodesInUse(), 140);
  EXPECT_EQ(Controller_GetConditionNodesInUse(), 940);
  EXPECT_EQ(Controller_GetDroppedRuleNodes(), 0);
  int32_t groups = 0;
  for (USER_RULE_NODE* n = Controller_GetUserRules(3); n; n = n->next) ++groups;
  EXPECT_EQ(groups, 14);
  EXPECT_EQ(Controller_GetUserRules(3)->conditions->mode, 0);
  w.controllers[3].user_slot = -1;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_GetUserRules(3), nullptr);
  EXPECT_EQ(Controller_GetRuleNodesInUse(), 126);
  EXPECT_EQ(Controller_GetConditionNodesInUse(), 846);
  w.controllers[3].user_slot = 3;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_GetRuleNodesInUse(), 140);
}

// A rule table larger than the pools: nodes past a pool are not built and
// nothing is written beyond it.
TEST_F(UserInputTest, ExhaustedPoolsDropNodesInsteadOfOverrunning) {
  ShippedRuleTable();
  w.transitions.assign(14 * 9, USER_RULE_TRANSITION{Never, 1, nullptr});
  for (int32_t g = 0; g < 14; ++g) {
    w.groups[g].transition_count = 9;  // 126 per user, 1260 for ten
    w.groups[g].transitions = &w.transitions[g * 9];
  }
  w.groups.push_back(w.groups[0]);  // 15 groups: 150 rule nodes for ten
  for (int32_t u = 0; u < USER_INPUT_USERS; ++u) AddUserActor(u);
  Controller_StartMatchInput();
  EXPECT_EQ(Controller_GetRuleNodesInUse(), 140);
  EXPECT_EQ(Controller_GetConditionNodesInUse(), 1110);
  EXPECT_GT(Controller_GetDroppedRuleNodes(), 0);
  // Freeing returns exactly what was taken.
  for (int32_t u = 0; u < USER_INPUT_USERS; ++u) w.controllers[u].user_slot = -1;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_GetRuleNodesInUse(), 0);
  EXPECT_EQ(Controller_GetConditionNodesInUse(), 0);
}

TEST_F(UserInputTest, EmptyWorldWithoutServices) {
  Controller_SetUserInputServices(nullptr);
  Controller_StartMatchInput();
  Controller_UpdateUserInput(0.1f);
  Controller_ApplyUserToActor(0);
  EXPECT_EQ(Controller_GetControlledActor(0), nullptr);
  EXPECT_EQ(Controller_IsUserActive(0), 0);
  EXPECT_EQ(Controller_GetRuleNodesInUse(), 0);
  EXPECT_EQ(Controller_GetActionInput(0, 0), 10);
}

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
  EXPECT_EQ(Controller_FirstHeldOf34To38(0), 3);
  EXPECT_EQ(Controller_FirstPressedOf34To38(0), -1);
}

}  // namespace user_input_test

namespace user_input_test {

TEST_F(UserInputTest, RuleEnterFlagsAndTheControllerButtons) {
  AddUserActor(0);
  w.held[0] = (1u << 8) | (1u << 5);  // left trigger (columns 0, 3), Y (column 10 only)
  Controller_UpdateUserInput(0.1f);
  Controller_RuleEnterActionFlags(0, 0.0f);
  EXPECT_EQ(Controller_GetActionRecord(0)->held_flags, 1u | 8u);
  w.controllers[0].buttons = 0;
  Controller_RuleCommonUpdate(0, 0.0f);
  EXPECT_EQ(w.controllers[0].buttons, 0x2u | 0x10u);
  Controller_GetActionRecord(0)->held_flags = 0x50;
  w.controllers[0].buttons = 0;
  Controller_RuleCommonUpdate(0, 0.0f);
  EXPECT_EQ(w.controllers[0].buttons, 0x200u);  // 0x40 only without 0x10
  w.held[0] = 0;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(Controller_RuleAnyReleased(0), 1);  // Y through column 10
}

TEST(UserInputUtil, MatricesAndShotFlags) {
  float m[20 * 16];
  unsigned char header[208];
  std::memset(m, 0x7f, sizeof m);
  std::memset(header, 0x7f, sizeof header);
  Util_InitMatrixBlock(nullptr, header, m);
  EXPECT_EQ(header[207], 0);
  EXPECT_EQ(m[19 * 16 + 15], 1.0f);
  EXPECT_EQ(m[19 * 16 + 14], 0.0f);
  Presentation_ClearShotFlags();
  Presentation_SetShotFlag(6);
  EXPECT_EQ(Util_TestBit(6, Presentation_GetShotFlags()), 1);
  EXPECT_EQ(Util_TestBit(32, 0xffffffffu), 0);
}

}  // namespace user_input_test
