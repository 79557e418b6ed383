// The attract demo in a default match with the shell's demo services (its
// menu's start as the demo menu runs it): the demo plays on frame after
// frame while the one controller rests, and the first button it presses,
// polled through the controller layer into the online slots as the match
// reads them, ends the demo in that frame and is consumed.
#include <gtest/gtest.h>

#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/settings_sections.h"
#include "online/input/controller_slots.h"
#include "presentation/arena/arena_demo.h"
#include "shell/main/run/arena_demo_services.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/test_controller_ports.h"

namespace attract_demo_match_test {
namespace {

using default_match::DEFAULT_MATCH;
namespace ports = test_controller_ports;

void DisplaySize(int32_t* w, int32_t* h) { *w = *h = 0; }
const CONTROLLERMANAGER_SERVICES kManagerServices = {&DisplaySize, nullptr};

class ATTRACT_DEMO_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    kept = Arena_GetDemoServices();
    Main_InstallArenaDemoServices();
    Controller_Stop();
    ports::Start();
    Controller_SetManagerServices(&kManagerServices);
    Online_ResetControllerSlots();
  }
  void TearDown() override {
    Controller_SetManagerServices(nullptr);
    ports::Stop();
    Online_ResetControllerSlots();
    // The user's settings the demo parked go back, as its end does.
    if (auto* parked = static_cast<uint8_t*>(Arena_GetDemoState().snapshot); parked && Arena_IsAttractDemoRunning()) {
      GameMode_ReadSettingsSnapshot(parked);
      GameMode_LoadSliderSection(parked + GameMode_GetSnapshotSize());
    }
    Arena_SetDemoServices(&kept);
    Arena_InitAttractDemo();
    GAME_START_TEST::TearDown();
  }
  // One frame as the match runs it: the controllers polled and read into
  // the online slots, the gameplay step, the demo's own update.
  static int32_t Frame() {
    Controller_UpdateAll();
    Online_ReadControllerSlots(Controller_GetManager());
    DEFAULT_MATCH::Step();
    return Arena_UpdateAttractDemo(1.0f / 60.0f);
  }
  ARENA_DEMO_SERVICES kept{};
};

TEST_F(ATTRACT_DEMO_MATCH, TheControllersFirstPressEndsTheDemoInThatFrame) {
  DEFAULT_MATCH match;
  Arena_RequestAttractDemo();
  Arena_StartOrEndAttractDemo(nullptr);
  ASSERT_EQ(Arena_IsAttractDemoRunning(), 1) << "the demo menu's start";
  DEFAULT_MATCH::Start(5);
  for (int32_t frame = 0; frame < 300; ++frame) ASSERT_EQ(Frame(), 0) << frame << ": nothing pressed";
  EXPECT_EQ(Arena_IsDemoExitRequested(), 0);

  ports::fake_input.held = 1u;
  EXPECT_EQ(Frame(), 1) << "the press ends the demo in its frame";
  EXPECT_EQ(Arena_IsDemoExitRequested(), 1);
  EXPECT_EQ(Online_GetInputPressed(0, 0) & ARENA_DEMO_BUTTON_MASK, 0u) << "the press was consumed";
}

}  // namespace
}  // namespace attract_demo_match_test
