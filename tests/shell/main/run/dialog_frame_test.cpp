// A confirm box as the running program shows it: a menu of the main
// process opens it on select, the modal loop runs whole main-loop frames,
// each drawing the box from the dialog layouts of the front-end package,
// and the test's keyboard port answers it through the controller slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/controller.h"
#include "engine/time/timer.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "render/display/frame_pacing.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "shell/static_objects.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "ui/layout/layout_handler.h"
#include "tests/support/test_controller_ports.h"
#include "tools/package/package_writer.h"
#include "tools/ui/dialog_writer.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/progress_frame.h"
#include "ui/menu/dialogs/dialog_layouts.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"

namespace dialog_frame_test {

std::vector<std::string> heard;
int32_t answer = -1;
int32_t frames_in_dialog = 0;
// The keys held in each frame of the dialog's loop.
std::vector<uint32_t> keys;
uint32_t fake_ms = 9000000;
uint32_t FakeTicks() { return fake_ms; }
uint64_t PacingTicks() {
  static uint64_t ticks = 0;
  return ticks += 1000000;
}

void OpenConfirm(MENU_PROCESS* process) {
  heard.push_back("select");
  answer = VelkoMenu_ConfirmBox(process, 0x6A11D00Du);
}
void Hook(MENU_PROCESS* process, int32_t event) {
  if (event == 47 || event == 48) heard.push_back(std::to_string(event));
  VelkoMenu_StandardScreenHook(process, event);
}

constexpr MENU_EVENT kRootEvents[] = {{MENU_EVENT_SELECT, MENU_CALLS<&OpenConfirm>}, {0, nullptr}};
const MENU_DEFINITION kRoot = {0, 0, 0, 0x51d0c0e0u, 0, kRootEvents, &Hook};
const MAIN_BOOTUP_CALLS kBoot = {
    &kRoot,          [](KZHEAPINTERFACE*, KZHEAPINTERFACE*) {}, [] {}, [](float) {}, [] {}, [] { return 1; },
    [] { return 1; }, [](MENU_PROCESS*) {},                     [] {},
};

// The labels the dialog's button rows drew in the frame's draw.
std::vector<std::vector<uint32_t>> labels;

// Each frame of the modal loop reads the port first, as the engine's update
// does; its draw's texts are collected at its end.
void Trace(const char* call) {
  if (std::string(call) == "Gfx_EndFrame" && VelkoMenu_GetTopDialog(Main_GetMainProcess())) {
    int32_t n = 0;
    const GAMETEXT_DRAWN* drawn = GameText_GetDrawnTexts(&n);
    labels.emplace_back();
    for (int32_t i = 0; i < n; ++i) labels.back().push_back(drawn[i].text_id);
    GameText_ClearDrawnTexts();
  }
  if (std::string(call) != "Util_UpdateEngine") return;
  if (!VelkoMenu_GetTopDialog(Main_GetMainProcess())) return;
  const size_t i = static_cast<size_t>(frames_in_dialog++);
  test_controller_ports::fake_input.held = i < keys.size() ? keys[i] : (i > 200 ? MENU_BUTTON_BACK : 0u);
  fake_ms += 16;
  Controller_UpdateAll();
}

TEST(DialogFrame, AConfirmBoxOpenedByAMenuIsAnsweredByKeysAndTheMenuHearsItClose) {
  test_controller_ports::Start();
  Util_SetTimerTickSource(&FakeTicks, 1);
  Gfx_SetFramePacingTimer(&PacingTicks);
  Online_ResetControllerSlots();
  GameMode_ResetUserSetups();
  // The dialog layouts as the front-end package holds them.
  PACKAGE_DESCRIPTION d;
  ASSERT_EQ(dialog_writer::DialogWriter_AddLayouts(&d), 1);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
  package_test::PACKAGE_FILES files;
  files.Add("dialogs.iff", bytes);
  Main_RegisterStaticObjects();
  Main_SetBootUpCalls(&kBoot);
  Main_InitModule();
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 20);
  KZSTATICCONTEXT context;
  // Nothing of the program's data is loaded here: its registry starts again
  // with the handlers the package needs.
  test_support::ResetResourceRegistry();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  VelkoMenu_RegisterLayoutHandlers();
  ASSERT_EQ(package_test::LoadPackage(&context, 0xD1A1D0C5u, "dialogs.iff", &heap, &work), 1);
  VelkoMenu_ResetStack(process, &kRoot);
  heard.clear();
  auto frame = [&](uint32_t held) {
    test_controller_ports::fake_input.held = held;
    fake_ms += 16;
    Controller_UpdateAll();
    Main_UpdateFrame(process);
  };

  struct CASE {
    std::vector<uint32_t> keys;
    int32_t answer;
  } const cases[] = {
      // Down moves to the second button; confirm on it answers 1.
      {{0, 0, MENU_BUTTON_DOWN, 0, MENU_BUTTON_CONFIRM, 0}, 1},
      {{0, 0, MENU_BUTTON_CONFIRM, 0}, 0},
  };
  for (const CASE& c : cases) {
    keys = c.keys;
    frames_in_dialog = 0;
    answer = -1;
    heard.clear();
    Main_SetFrameTrace(&Trace);
    frame(0);
    frame(MENU_BUTTON_SELECT);  // the menu opens the box and waits in its loop
    Main_SetFrameTrace(nullptr);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(heard, (std::vector<std::string>{"select", "47", "48"}));
    EXPECT_GT(frames_in_dialog, 2) << "the box ran whole frames";
    EXPECT_LT(frames_in_dialog, 20);
    EXPECT_EQ(VelkoMenu_GetTopDialog(process), nullptr);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), (std::vector<uint32_t>{DIALOG_TEXT_CONFIRM_NO, DIALOG_TEXT_CONFIRM_YES,
                                                     DIALOG_TEXT_BUTTON_PROMPT}))
        << "the program's frame drew the box's two button rows and the prompt under them";
    labels.clear();
    frame(0);
  }
  // A busy frame from a long call renders one whole frame with the panel
  // up at full height; the next normal frame starts closing it.
  const int32_t busy = GameText_CountBusyFrames();
  fake_ms += 20;
  GameText_PresentBusyFrame(process, 0);
  GameText_PresentBusyFrame(process, 0);
  EXPECT_EQ(GameText_CountBusyFrames(), busy + 1) << "two calls within a 60th of a second render one frame";
  EXPECT_EQ(GameText_GetBusyPanelState(), GAMETEXT_BUSY_SHOWING);
  EXPECT_EQ(GameText_GetBusyPanelHeight(), 60.0f);
  frame(0);
  EXPECT_EQ(GameText_GetBusyPanelState(), GAMETEXT_BUSY_CLOSING) << "gone in the first normal frame";

  context.Unload();
  test_support::ResetResourceRegistry();

  test_controller_ports::fake_input.held = 0;
  Main_SetBootUpCalls(nullptr);
  Util_SetTimerTickSource(nullptr, 0);
  Gfx_SetFramePacingTimer(nullptr);
  test_controller_ports::Stop();
  PlayerModel_StopClothThreads();
}

}  // namespace dialog_frame_test
