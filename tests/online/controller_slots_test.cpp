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

TEST_F(SlotsTest, OfflineSlotsAreUsersOfMachineZero) {
  for (int32_t slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(Online_IsControllerSlotFree(slot), 0) << slot;
    EXPECT_EQ(Online_IsControllerSlotInUse(slot), 1) << slot;
    EXPECT_EQ(Online_GetControllerUser(slot), slot);
    EXPECT_EQ(Online_GetControllerMachine(slot), 0);
  }
  EXPECT_EQ(Online_IsControllerSlotFree(8), 1);
  EXPECT_EQ(Online_IsControllerSlotFree(9), 1);
  for (int32_t slot : {8, 9, -1, 10}) EXPECT_EQ(Online_IsControllerSlotInUse(slot), 0) << slot;
  EXPECT_EQ(Online_IsControllerAllowed(9), 1);
  EXPECT_EQ(Online_IsGameInProgress(), 0);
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
  EXPECT_EQ(Online_GetInputAxis(0, 1, 0), 0.0f);  // no earlier frames kept

  Frame(1.5f);  // the script has ended: the device alone
  EXPECT_EQ(Online_GetInputAxis(0, 0, 0), 0.0f);
  ports::fake_input.held = 0;
  Frame(0.1f);
  EXPECT_EQ(Online_GetInputReleased(0, 0), 0x8u);
}

}  // namespace controller_slots_test
