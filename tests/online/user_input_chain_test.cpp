#include <gtest/gtest.h>

#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "engine/input/user_input.h"
#include "online/input/controller_slots.h"
#include "online/session/online_frame.h"
#include "tests/support/test_controller_ports.h"

namespace user_input_chain_test {

namespace ports = test_controller_ports;

class ChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ports::Start();
    Online_ResetControllerSlots();
    Controller_GetBotFilter()->Unlink();
    Controller_InitBotFilter();
    services_ = KZUSER_INPUT_SERVICES{};
    Online_FillUserInputSlotServices(&services_);
    Controller_SetUserInputServices(&services_);
    Controller_StartMatchInput();
  }
  void TearDown() override {
    Controller_SetUserInputServices(nullptr);
    Controller_GetBotFilter()->Unlink();
    Controller_SetBotScript(nullptr, 0, 0, 0);
    ports::Stop();
  }
  // The hubs, the bot step, the slots (with the camera's value), then the
  // per-user records, as a match frame runs them.
  static void Frame(float seconds, uint32_t camera = 0) {
    Controller_UpdateAll();
    Controller_StepBotScript(seconds);
    Online_SendLocalInput(camera, 0, seconds, Controller_GetManager());
    Controller_UpdateUserInput(seconds);
  }
  KZUSER_INPUT_SERVICES services_{};
};

// A bot script on port 0 reaches user 0's held, pressed and stick values
// through the real chain and the slots.
TEST_F(ChainTest, BotScriptOnPortZeroReachesUserZero) {
  const BOT_STEP steps[] = {
      {BOT_STEP_WAIT, 0, 0.0f, 0.0f, 0.2f},
      {BOT_STEP_BUTTONS, 0x4, 0.0f, 0.0f, 0.5f},  // A: input action 12, column 6
      {BOT_STEP_LEFT_STICK, 0, -1.0f, 0.0f, 1.0f},
  };
  Controller_SetBotScript(steps, 3, 0, 1);
  Frame(0.1f, 0x12345);
  EXPECT_EQ(Controller_IsActionHeld(0, 6), 0);
  EXPECT_EQ(Controller_GetCameraHeading(0), 0x2345);
  Frame(0.2f);
  EXPECT_EQ(Controller_IsActionHeld(0, 6), 1);
  EXPECT_EQ(Controller_IsActionPressed(0, 6), 1);
  EXPECT_EQ(Controller_IsUserActive(0), 1);
  Frame(0.6f);  // past the buttons' duration: the stick step
  EXPECT_EQ(Controller_IsActionReleased(0, 6), 1);
  EXPECT_FLOAT_EQ(Controller_GetStickMagnitude(0, 0), 1.0f);
  EXPECT_EQ(Controller_GetStickAngle(0, 0), 0x4000);
  EXPECT_EQ(Controller_IsInputHeld(1, 12), 0);
}

}  // namespace user_input_chain_test
