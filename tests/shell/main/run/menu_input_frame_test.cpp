// The menus as the running program drives them: the frame reads the test's
// keyboard-and-mouse port into the controller slots, and the main process's
// update pumps them into menu events for the top menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/controller.h"
#include "engine/time/timer.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "render/display/frame_pacing.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "shell/static_objects.h"
#include "tests/support/test_controller_ports.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace menu_input_frame_test {

std::vector<std::string> heard;

void Down(MENU_PROCESS* process) { heard.push_back("down@" + std::to_string(VelkoMenu_GetEventController(process))); }
extern const MENU_DEFINITION kNext;
void Select(MENU_PROCESS* process) {
  heard.push_back("select");
  VelkoMenu_PushMenu(process, &kNext);
}
void NextUpdate(MENU_PROCESS*) { heard.push_back("next update"); }

constexpr MENU_EVENT kRootEvents[] = {{MENU_EVENT_DOWN, MENU_CALLS<&Down>}, {MENU_EVENT_SELECT, MENU_CALLS<&Select>}, {0, nullptr}};
constexpr MENU_EVENT kNextEvents[] = {{MENU_EVENT_UPDATE, MENU_CALLS<&NextUpdate>}, {0, nullptr}};
const MENU_DEFINITION kRoot = {0, 0, 0, 0x51d0c0deu, 0, kRootEvents, &VelkoMenu_StandardScreenHook};
const MENU_DEFINITION kNext = {0, 0, 0, 0x51d0c0dfu, 0, kNextEvents, &VelkoMenu_StandardScreenHook};
const MAIN_BOOTUP_CALLS kBoot = {
    &kRoot,          [](KZHEAPINTERFACE*, KZHEAPINTERFACE*) {}, [] {}, [](float) {}, [] {}, [] { return 1; },
    [] { return 1; }, [](MENU_PROCESS*) {},                     [] {},
};

uint32_t fake_ms = 7000000;
uint32_t FakeTicks() { return fake_ms; }
uint64_t PacingTicks() {
  static uint64_t ticks = 0;
  return ticks += 1000000;
}

TEST(MenuInputFrame, AKeyPressMovesTheSelectionAndSelectPushesTheNextScreen) {
  test_controller_ports::Start();
  Util_SetTimerTickSource(&FakeTicks, 1);
  Gfx_SetFramePacingTimer(&PacingTicks);
  Online_ResetControllerSlots();
  GameMode_ResetUserSetups();
  Main_RegisterStaticObjects();
  Main_SetBootUpCalls(&kBoot);
  Main_InitModule();
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  VelkoMenu_ResetStack(process, &kRoot);  // an earlier start-up in this binary may have left its own menus
  heard.clear();
  auto frame = [&](uint32_t held) {
    test_controller_ports::fake_input.held = held;
    fake_ms += 16;
    Controller_UpdateAll();  // the port's poll, as the engine's per-frame calls run it
    Main_UpdateFrame(process);
  };

  frame(0);
  frame(MENU_BUTTON_DOWN);  // key down
  frame(0);                 // key up
  EXPECT_EQ(heard, (std::vector<std::string>{"down@0"}));
  frame(MENU_BUTTON_SELECT);
  EXPECT_EQ(heard, (std::vector<std::string>{"down@0", "select", "next update"}));
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kNext);
  frame(0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kNext) << "the push holds on the next frame";

  test_controller_ports::fake_input.held = 0;
  Main_SetBootUpCalls(nullptr);
  Util_SetTimerTickSource(nullptr, 0);
  Gfx_SetFramePacingTimer(nullptr);
  test_controller_ports::Stop();
  PlayerModel_StopClothThreads();
}

}  // namespace menu_input_frame_test
