#include <gtest/gtest.h>

#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "online/input/controller_slots.h"
#include "online/session/online_frame.h"
#include "tests/support/test_controller_ports.h"

namespace controller_slots_test {

namespace ports = test_controller_ports;

class SlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ports::Start();
    Online_ResetControllerSlots();
    Controller_GetBotFilter()->Unlink();
    Controller_InitBotFilter();
  }
  void TearDown() override {
    Controller_GetBotFilter()->Unlink();
    Controller_SetBotScript(nullptr, 0, 0, 0);
    ports::Stop();
  }
  // One frame as the main loop runs it: the hubs, the bot step, then the
  // peer exchange files the ports into the slots.
  static void Frame(float seconds) {
    Controller_UpdateAll();
    Controller_StepBotScript(seconds);
    Online_SendLocalInput(0, 0, seconds, Controller_GetManager());
  }
};

// Offline, slots 0..7 hold users 0..7 of machine 0 and are this machine's
// own controllers; slots 8 and 9 (and any outside 0..9) are empty.
TEST_F(SlotsTest, OfflineSlotsAreThisMachinesUsersZeroToSeven) {
  for (int32_t slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(Online_IsLocalController(slot), 1) << slot;
    EXPECT_EQ(Online_GetControllerUser(slot), slot);
    EXPECT_EQ(Online_GetControllerMachine(slot), 0);
    EXPECT_EQ(Online_GetUserSlot(0, slot), slot);
  }
  for (int32_t slot : {8, 9, -1, 10}) {
    EXPECT_EQ(Online_IsLocalController(slot), 0) << slot;
    EXPECT_EQ(Online_GetControllerMachine(slot), -1) << slot;
    EXPECT_EQ(Online_GetControllerUser(slot), -1) << slot;
  }
  EXPECT_EQ(Online_GetUserSlot(0, 8), -1);
  EXPECT_EQ(Online_GetUserSlot(1, 0), -1);
  EXPECT_EQ(Online_GetUserSlot(-1, -1), -1) << "an empty slot is nobody's";
  EXPECT_EQ(Online_IsControllerAllowed(9), 1);
  EXPECT_EQ(Online_IsGameInProgress(), 0);
}

// The identity word as an online game's exchange writes it: a remote
// machine's user is not this machine's; the reset brings the offline
// layout back.
TEST_F(SlotsTest, IdentityWordsNameMachineUserAndLocality) {
  struct CASE {
    uint32_t word;
    int32_t machine, user, local;
  };
  const CASE cases[] = {
      {0x00030002u, 2, 3, 0},  // user 3 of machine 2, remote
      {0x80010001u, 1, 1, 1},  // user 1 of machine 1, this machine's
      {0x7FFFFFFFu, -1, -1, 0},
  };
  for (const CASE& c : cases) {
    Online_SetControllerWord(4, c.word);
    EXPECT_EQ(Online_GetControllerMachine(4), c.machine) << std::hex << c.word;
    EXPECT_EQ(Online_GetControllerUser(4), c.user) << std::hex << c.word;
    EXPECT_EQ(Online_IsLocalController(4), c.local) << std::hex << c.word;
  }
  // A local slot's name is its user's; a remote or empty one has the ninth.
  EXPECT_EQ(Online_GetControllerNameHash(4), 0xDA303809u) << "empty";
  Online_SetControllerWord(4, 0x80020001u);
  EXPECT_EQ(Online_GetControllerNameHash(4), 0x7CDB10B1u) << "user 2 of this machine";
  EXPECT_EQ(Online_GetControllerNameHash(0), 0x85B7CB72u);
  Online_SetControllerWord(9, 0x00030002u);
  EXPECT_EQ(Online_GetUserSlot(2, 3), 9);
  EXPECT_EQ(Online_GetControllerNameHash(9), 0xDA303809u) << "a remote user";
  Online_ResetControllerSlots();
  EXPECT_EQ(Online_IsLocalController(4), 1);
  EXPECT_EQ(Online_GetControllerUser(4), 4);
  EXPECT_EQ(Online_GetUserSlot(2, 3), -1);
}

// No pad: the keyboard-and-mouse port is engine port 0, and a bot script
// on it reaches slot 0 through the real chain.
TEST_F(SlotsTest, BotScriptOnPortZeroReachesSlotZero) {
  const BOT_STEP steps[] = {
      {BOT_STEP_BUTTONS, 0x5, 0.0f, 0.0f, 0.5f},
      {BOT_STEP_LEFT_STICK, 0, 0.75f, -0.5f, 1.0f},
  };
  Controller_SetBotScript(steps, 2, 0, 1);
  ports::fake_input.held = 0x8;  // the device's own button
  Frame(0.25f);
  EXPECT_EQ(Online_IsInputHeld(0, 0), 1);
  EXPECT_EQ(Online_GetInputWord7(0, 0), 0xdu);
  EXPECT_EQ(Online_GetInputPressed(0, 0), 0x8u);  // edges are the device's
  EXPECT_EQ(Online_GetInputAxis(0, 0, 0), 0.0f);
  EXPECT_EQ(Online_IsInputHeld(1, 0), 0);  // an empty port
  EXPECT_EQ(Online_GetInputWord7(1, 0), 0u);

  Online_ConsumeInput(0, 0, 0x8);
  EXPECT_EQ(Online_GetInputPressed(0, 0), 0u);

  Frame(0.5f);  // past step 0's duration
  EXPECT_EQ(Online_GetInputWord7(0, 0), 0x8u);
  EXPECT_EQ(Online_GetInputAxis(0, 0, 0), 0.75f);
  EXPECT_EQ(Online_GetInputAxis(0, 0, 1), -0.5f);
  EXPECT_EQ(Online_GetInputPressed(0, 0), 0u);  // bit 3 is still down
  EXPECT_EQ(Online_GetInputAxis(0, 1, 0), 0.75f) << "offline the local sample is the synchronised one";
  EXPECT_EQ(Online_GetInputAxis(0, 2, 0), 0.0f);

  Frame(1.5f);  // the script has ended: the device alone
  EXPECT_EQ(Online_GetInputAxis(0, 0, 0), 0.0f);
  ports::fake_input.held = 0;
  Frame(0.1f);
  EXPECT_EQ(Online_GetInputReleased(0, 0), 0x8u);
}

}  // namespace controller_slots_test
