/*
 * Checks the filter chain through which the controller manager answers port queries, along with
 * scripted bot input and the correction of the pointer's x value. The filters form a ring: a query
 * goes to the filter inserted last and passes inward along the inner links until the head answers
 * from the engine ports. The fixture supplies fake input, which shows up in the answers once Frame
 * has run an update. Bot filter, script and services outlive a single test, so the fixture resets
 * them on both sides of each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "tests/support/test_controller_ports.h"

namespace controller_manager_test {

namespace ports = test_controller_ports;

// Answers its queries by adding a bit and noting that it was asked.
class TAG_FILTER final : public CONTROLLERMANAGER_FILTER {
 public:
  TAG_FILTER(char t, uint32_t b, std::string* l) : CONTROLLERMANAGER_FILTER(0x1234u), tag(t), bit(b), log(l) {}
  // The tag is logged before the inner filter is asked, so the log reads in the order in which the
  // query travels.
  uint32_t GetButtons(int32_t port) override {
    *log += tag;
    return inner->GetButtons(port) | bit;
  }
  char tag;
  uint32_t bit;
  std::string* log;
};

// The service is a plain function pointer without a context argument, so the display size it
// reports has to live outside the fixture.
int32_t display_w = 0, display_h = 0;
void DisplaySize(int32_t* w, int32_t* h) {
  *w = display_w;
  *h = display_h;
}
const CONTROLLERMANAGER_SERVICES SERVICES = {&DisplaySize, nullptr};

class ManagerTest : public ::testing::Test {
 protected:
  // The bot filter is unlinked even if no test has linked it, and an empty, inactive script
  // replaces what an earlier test may have left.
  void SetUp() override {
    ports::Start();
    Controller_GetBotFilter()->Unlink();
    Controller_SetBotScript(nullptr, 0, 0, 0);
    display_w = display_h = 0;
    Controller_SetManagerServices(&SERVICES);
  }
  // The filter and the services are taken away while the ports still run; the ports stop last.
  void TearDown() override {
    Controller_GetBotFilter()->Unlink();
    Controller_SetManagerServices(nullptr);
    ports::Stop();
  }
  static void Frame() { Controller_UpdateAll(); }
  // This initializer runs when the fixture is constructed, before SetUp starts the ports.
  CONTROLLERMANAGER* manager = Controller_GetManager();
};

TEST_F(ManagerTest, HeadAloneAnswersFromTheEnginePorts) {
  ASSERT_NE(manager, nullptr);
  CONTROLLERMANAGER_FILTER* head = manager->head;
  EXPECT_EQ(head->id, CONTROLLER_FILTER_ID_KZCONTROLLER);
  // With no filter inserted the ring is the head alone, linked to itself in both directions.
  EXPECT_EQ(head->inner, head);
  EXPECT_EQ(head->outer, head);

  ports::fake_input.held = 0x24;
  ports::fake_input.axes[0] = 0.5f;
  ports::fake_input.axes[5] = -0.25f;
  Frame();
  EXPECT_EQ(manager->GetDeviceKind(0), CONTROLLER_KIND_KEYBOARD_MOUSE);
  EXPECT_EQ(manager->GetButtons(0), 0x24u);
  // Nothing was held before this frame, so both held buttons also count as pressed.
  EXPECT_EQ(manager->GetPressed(0), 0x24u);
  EXPECT_EQ(manager->GetAxis(0, 0), 0.5f);
  CONTROLLER_STATE s = {};
  manager->ReadState(0, &s);
  EXPECT_EQ(s.device_kind, CONTROLLER_KIND_KEYBOARD_MOUSE);
  EXPECT_EQ(s.held, 0x24u);
  EXPECT_EQ(s.pressed, 0x24u);
  EXPECT_EQ(s.axes[5], -0.25f);
  manager->ClearPressed(0, 0x4);
  // Clearing 0x4 from 0x24 leaves 0x20, read here from the port itself: the manager changes the
  // port's own state, not a copy.
  EXPECT_EQ(Controller_GetPressed(0), 0x20u);
  manager->ReadState(0, nullptr);  // nothing to fill

  EXPECT_EQ(manager->IsConnected(0), 1);
  EXPECT_EQ(manager->IsConnected(1), 0);  // an empty DirectInput port
  EXPECT_EQ(manager->IsConnected(8), 0);
  // The state still carries port 0's values, so the zeros below show that a port without a device
  // overwrites them.
  manager->ReadState(1, &s);
  EXPECT_EQ(s.device_kind, 0);
  EXPECT_EQ(s.held, 0u);
}

TEST_F(ManagerTest, InsertionOrderRefusalsAndRemoval) {
  std::string log;
  EXPECT_EQ(Controller_InsertFilter(manager, nullptr), 0);
  {
    // The filters live in an inner block so that their destructors run before the last checks,
    // while the log they write to outlives them.
    TAG_FILTER a('a', 0x100, &log), b('b', 0x200, &log);
    ASSERT_EQ(Controller_InsertFilter(manager, &a), 1);
    EXPECT_EQ(Controller_InsertFilter(manager, &a), 0);  // already in the chain
    ASSERT_EQ(Controller_InsertFilter(manager, &b), 1);
    // A new filter goes in directly behind the head, giving head, b, a and back to head. The
    // head's outer link therefore names a, the first one inserted.
    EXPECT_EQ(manager->head->inner, &b);
    EXPECT_EQ(b.inner, &a);
    EXPECT_EQ(a.inner, manager->head);
    EXPECT_EQ(manager->head->outer, &a);
    // The head answers 0, a adds 0x100 and b adds 0x200.
    EXPECT_EQ(manager->GetButtons(0), 0x300u);
    EXPECT_EQ(log, "ba");  // the last inserted is asked first
  }
  // Both destructors unlinked their filters.
  EXPECT_EQ(manager->head->inner, manager->head);
  EXPECT_EQ(manager->head->outer, manager->head);
  EXPECT_EQ(manager->GetButtons(0), 0u);
}

TEST_F(ManagerTest, BotButtonsGoToTheTargetPortSticksAlwaysToPortZero) {
  Controller_InitBotFilter();
  EXPECT_EQ(manager->head->inner, Controller_GetBotFilter());
  EXPECT_EQ(Controller_GetBotFilter()->id, CONTROLLER_FILTER_ID_BOT);
  // Controller_InitBotFilter has already linked the filter, so a second insertion is refused.
  EXPECT_EQ(Controller_InsertFilter(manager, Controller_GetBotFilter()), 0);

  ports::fake_input.axes[0] = 0.125f;
  Frame();
  // A step holds its kind, a button mask, two values and a duration. The three durations of 1.0
  // are each outrun by one call with 1.5.
  const BOT_STEP steps[] = {
      {BOT_STEP_BUTTONS, 0x5, 0.0f, 0.0f, 1.0f},
      {BOT_STEP_LEFT_STICK, 0, 0.75f, -0.5f, 1.0f},
      {BOT_STEP_RIGHT_TRIGGER, 0, 0.25f, 0.0f, 1.0f},
  };
  // Inactive: transparent.
  Controller_SetBotScript(steps, 3, 1, 0);
  EXPECT_EQ(manager->GetButtons(1), 0u);
  EXPECT_EQ(manager->GetAxis(0, 0), 0.125f);

  // The arguments after the steps are their count, the target port and the active flag; only the
  // flag differs from the call before.
  Controller_SetBotScript(steps, 3, 1, 1);
  EXPECT_EQ(manager->GetButtons(1), 0x5u);
  EXPECT_EQ(manager->GetButtons(0), 0u);
  Controller_StepBotScript(1.5f);
  EXPECT_EQ(manager->GetAxis(0, 0), 0.75f);
  EXPECT_EQ(manager->GetAxis(0, 1), -0.5f);
  // A left-stick step drives axes 0 and 1 and leaves the right stick's axis 2 to the real input,
  // which is 0 here.
  EXPECT_EQ(manager->GetAxis(0, 2), 0.0f);
  EXPECT_EQ(manager->GetAxis(1, 0), 0.0f);  // not the target port's
  CONTROLLER_STATE s = {};
  manager->ReadState(1, &s);
  EXPECT_EQ(s.axes[0], 0.0f);
  manager->ReadState(0, &s);
  EXPECT_EQ(s.axes[0], 0.75f);
  EXPECT_EQ(s.axes[1], -0.5f);
  Controller_StepBotScript(1.5f);
  EXPECT_EQ(manager->GetAxis(0, 5), 0.25f);
  EXPECT_EQ(manager->GetAxis(0, 4), 0.0f);
  Controller_StepBotScript(1.5f);  // past the last step: the real input again
  EXPECT_EQ(manager->GetAxis(0, 0), 0.125f);
  // An index equal to the step count means that the script has run out.
  EXPECT_EQ(Controller_GetBotScriptState().index, 3);
  EXPECT_EQ(Controller_GetBotScriptState().elapsed, 0.0f);
}

TEST_F(ManagerTest, OnlyATimePastTheDurationAdvances) {
  const BOT_STEP steps[] = {
      {BOT_STEP_TARGET_PORT, 0, 3.0f, 0.0f, 0.5f},
      {BOT_STEP_WAIT, 0, 0.0f, 0.0f, 0.25f},
  };
  Controller_SetBotScript(steps, 2, 0, 1);
  Controller_StepBotScript(0.25f);
  // The step's first value, 3.0, replaces the port 0 given to Controller_SetBotScript.
  EXPECT_EQ(Controller_GetBotScriptState().target_port, 3);
  Controller_StepBotScript(0.25f);  // exactly the duration
  EXPECT_EQ(Controller_GetBotScriptState().index, 0);
  // 0.25 + 0.25 is exact in binary, so this really tests equality: reaching the duration is not
  // enough to move on.
  EXPECT_EQ(Controller_GetBotScriptState().elapsed, 0.5f);
  Controller_StepBotScript(0.125f);
  EXPECT_EQ(Controller_GetBotScriptState().index, 1);
  // The total of 0.625 passes 0.5, and the surplus of 0.125 is dropped rather than carried into
  // the next step.
  EXPECT_EQ(Controller_GetBotScriptState().elapsed, 0.0f);
  Controller_StepBotScript(0.5f);
  EXPECT_EQ(Controller_GetBotScriptState().index, 2);
  Controller_StepBotScript(0.5f);
  EXPECT_EQ(Controller_GetBotScriptState().elapsed, 0.0f);  // held at 0 after the last step
}

TEST(PointerCorrection, CentredFourByThreeRegion) {
  struct CASE {
    int32_t w, h;
    float in, out;
  };
  // On 1920x1080 the 4:3 region is 1440 wide and starts at 240, which is 0.125 of the width. An
  // input of 0 thus gives -240 / 1440 = -0.1667: values outside the region are not clamped.
  // 1024x768 is 4:3 already and keeps its values.
  const CASE cases[] = {
      {1920, 1080, 0.125f, 0.0f}, {1920, 1080, 0.5f, 0.5f},  {1920, 1080, 0.875f, 1.0f},
      {1920, 1080, 0.0f, -0.16666667f}, {1024, 768, 0.0f, 0.0f}, {1024, 768, 0.3f, 0.3f},
      {1024, 768, 1.0f, 1.0f},
      // A display of no size (W or H 0) leaves the value as it is.
      {0, 1080, 0.3f, 0.3f},      {1920, 0, 0.3f, 0.3f},     {0, 0, 0.7f, 0.7f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(Controller_CorrectPointerX(c.in, c.w, c.h), c.out, 1e-6f) << c.w << "x" << c.h << " " << c.in;
}

TEST_F(ManagerTest, PointerValueTwelveIsCorrectedInGetAxisAndReadState) {
  display_w = 1920;
  display_h = 1080;
  // Both values start out equal, so a difference afterwards can only come from the correction,
  // which applies to 12 alone.
  ports::fake_input.axes[12] = 0.875f;
  ports::fake_input.axes[13] = 0.875f;
  Frame();
  EXPECT_NEAR(manager->GetAxis(0, 12), 1.0f, 1e-6f);
  EXPECT_EQ(manager->GetAxis(0, 13), 0.875f);
  CONTROLLER_STATE s = {};
  manager->ReadState(0, &s);
  EXPECT_NEAR(s.axes[12], 1.0f, 1e-6f);
  EXPECT_EQ(s.axes[13], 0.875f);
  Controller_SetManagerServices(nullptr);  // no display: unchanged
  EXPECT_EQ(manager->GetAxis(0, 12), 0.875f);
}

// A state read is what the getters answer field by field, on every port,
// with a device or without, in range or not, with the pointer corrected.
TEST_F(ManagerTest, AStateReadMatchesTheGettersOnEveryPort) {
  // A 5:4 display is narrower than 4:3, so a raw 0 does not stay 0, which the last check needs.
  display_w = 1280;
  display_h = 1024;
  ports::fake_input.held = 0x81;
  // Each axis gets a value of its own, so a mixed-up index would show.
  for (int32_t i = 0; i < CONTROLLER_STATE_AXES; ++i) ports::fake_input.axes[i] = 0.0625f * static_cast<float>(i) - 0.5f;
  Frame();
  // Dropping bit 0 between two updates gives released something to report, while bit 7 stays held.
  ports::fake_input.held = 0x80;
  Frame();
  // The first and last values lie just outside the valid range on either side.
  for (int32_t port = -1; port <= CONTROLLER_ENGINE_PORT_COUNT; ++port) {
    CONTROLLER_STATE s = {};
    // A leftover value shows whether ReadState fills the state even for a missing port.
    s.held = 0xdeadu;
    manager->ReadState(port, &s);
    EXPECT_EQ(s.device_kind, Controller_GetDeviceKind(port)) << port;
    EXPECT_EQ(s.held, Controller_GetButtons(port)) << port;
    EXPECT_EQ(s.pressed, Controller_GetPressed(port)) << port;
    EXPECT_EQ(s.released, Controller_GetReleased(port)) << port;
    EXPECT_EQ(s.latched, Controller_GetLatched(port)) << port;
    for (int32_t i = 0; i < CONTROLLER_STATE_AXES; ++i) EXPECT_EQ(s.axes[i], manager->GetAxis(port, i)) << port << " " << i;
  }
  CONTROLLER_STATE s = {};
  manager->ReadState(0, &s);
  EXPECT_EQ(s.released, 0x1u);
  EXPECT_NE(s.axes[CONTROLLER_STATE_POINTER_X], ports::fake_input.axes[CONTROLLER_STATE_POINTER_X]);  // corrected
  manager->ReadState(1, &s);  // no device: its pointer is a corrected zero
  EXPECT_EQ(s.axes[CONTROLLER_STATE_POINTER_X], Controller_CorrectPointerX(0.0f, display_w, display_h));
  EXPECT_NE(s.axes[CONTROLLER_STATE_POINTER_X], 0.0f);
}

}  // namespace controller_manager_test
