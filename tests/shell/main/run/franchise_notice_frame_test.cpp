// A franchise notice as the running program shows it: opened as the
// overlay dialog over the main process's menu, each main-loop frame
// updates its timeline and draws its layout from the front-end package's
// dialog layouts, whose four text parts fade in, stay and fade out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/controller.h"
#include "engine/time/timer.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "render/display/frame_pacing.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/scene/scene_handlers.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "shell/static_objects.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/test_controller_ports.h"
#include "tools/package/package_writer.h"
#include "tools/ui/dialog_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/dialogs/dialog_painters.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_draw.h"

namespace franchise_notice_frame_test {

// Plays a franchise notice from opening to closing on clocks the test controls and checks how its
// texts fade. The test builds the dialog package in memory, boots the main process, opens the
// notice as the overlay dialog and steps the main loop. Trace, called from inside each frame, adds
// one SEEN per drawn frame to a shared list. Once the notice has closed, the list is split by
// dialog state and the alphas in each part are checked. The tick sources and boot-up calls are
// installed before Main_InitModule and taken out at the end.
uint32_t fake_ms = 7000000;
uint32_t FakeTicks() { return fake_ms; }
uint64_t PacingTicks() {
  // Every call moves the time on by 1000000, so code waiting on this timer sees it advance without
  // real time passing.
  static uint64_t ticks = 0;
  return ticks += 1000000;
}

constexpr MENU_EVENT kRootEvents[] = {{0, nullptr}};
const MENU_DEFINITION kRoot = {0, 0, 0, 0x51d0c0e1u, 0, kRootEvents, &VelkoMenu_StandardScreenHook};
const MAIN_BOOTUP_CALLS kBoot = {
    &kRoot,          [](KZHEAPINTERFACE*, KZHEAPINTERFACE*) {}, [] {}, [](float) {}, [] {}, [] { return 1; },
    [] { return 1; }, [](MENU_PROCESS*) {},                     [] {},
};

// One drawn frame: the notice's state and the alpha of each text it drew
// (-1 for a text it did not draw).
struct SEEN {
  int32_t state;
  int32_t alpha[3];
};
std::vector<SEEN> seen;
// The overlay keeps this request's address, and Trace reads its state through the same object, so
// it lives at namespace scope.
DIALOG_REQUEST notice;

void Trace(const char* call) {
  // The trace reports other calls by name too; taking just this one gives a single entry per
  // frame, after its texts are drawn.
  if (std::string(call) != "Gfx_EndFrame") return;
  int32_t n = 0;
  const GAMETEXT_DRAWN* drawn = GameText_GetDrawnTexts(&n);
  SEEN s{VelkoMenu_GetOverlayDialog() ? notice.state : -1, {-1, -1, -1}};
  const uint32_t texts[3] = {FRANCHISE_NOTICE_HEADLINE_TEXT, FRANCHISE_NOTICE_TEXT_A, FRANCHISE_NOTICE_TEXT_B};
  // Alpha is the colour's top byte: 0x80FFFFFF gives 128. If a text is drawn twice in a frame, the
  // later draw's alpha stays.
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = 0; k < 3; ++k)
      if (drawn[i].text_id == texts[k]) s.alpha[k] = static_cast<int32_t>(drawn[i].request.colour >> 24);
  seen.push_back(s);
  // Empties the list so that the next frame's entry holds that frame's texts alone; a text no
  // longer drawn then shows as -1.
  GameText_ClearDrawnTexts();
}

TEST(FranchiseNoticeFrame, TheNoticeTextsFadeInStayAndFadeOutInTheProgramsFrames) {
  test_controller_ports::Start();
  Util_SetTimerTickSource(&FakeTicks, 1);
  Gfx_SetFramePacingTimer(&PacingTicks);
  Online_ResetControllerSlots();
  GameMode_ResetUserSetups();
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
  // Heap and work buffer are declared before the context, so they are destroyed after it.
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 20);
  KZSTATICCONTEXT context;
  test_support::ResetResourceRegistry();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  VelkoMenu_RegisterLayoutHandlers();
  ASSERT_EQ(package_test::LoadPackage(&context, 0xD1A1D0C6u, "dialogs.iff", &heap, &work), 1);
  VelkoMenu_ResetStack(process, &kRoot);

  VelkoMenu_InitDialogRequest(&notice);
  const TEXT_VALUE empty;
  VelkoMenu_OpenOverlayDialog(&notice, DIALOG_PAINTER_FRANCHISE, &empty, 0, nullptr, 0.0f, 0, -1, 0, nullptr, 0,
                              nullptr);
  ASSERT_EQ(VelkoMenu_GetOverlayDialog(), &notice);
  seen.clear();
  Main_SetFrameTrace(&Trace);
  // The limit of 720 frames turns a notice that never closes into a failed expectation instead of
  // a hang. The fake clock moves 16 per frame, 11520 at most.
  for (int32_t f = 0; f < 60 * 12 && VelkoMenu_GetOverlayDialog(); ++f) {
    fake_ms += 16;
    Controller_UpdateAll();
    Main_UpdateFrame(process);
  }
  Main_SetFrameTrace(nullptr);
  EXPECT_EQ(VelkoMenu_GetOverlayDialog(), nullptr) << "the notice closed by itself";

  // Each state's frames in order, the lines' alpha rising, full, falling.
  std::vector<int32_t> opening, showing, closing;
  for (const SEEN& s : seen) {
    if (s.state == DIALOG_STATE_OPENING) opening.push_back(s.alpha[1]);
    if (s.state == DIALOG_STATE_OPEN) showing.push_back(s.alpha[1]);
    if (s.state == DIALOG_STATE_CLOSING) closing.push_back(s.alpha[1]);
    // Entries taken with no overlay dialog up have state -1 and are left out of the alpha checks.
    if (s.state >= 0) {
      EXPECT_EQ(s.alpha[0], 255) << "the headline keeps its colour";
      EXPECT_EQ(s.alpha[2], s.alpha[1]) << "both lines take one alpha";
    }
  }
  // These are assertions because front and back below need non-empty vectors.
  ASSERT_GT(opening.size(), 30u);
  ASSERT_GT(showing.size(), 300u);
  ASSERT_GT(closing.size(), 30u);
  // Equal neighbours are allowed, since alpha is a whole number and may not change between two
  // frames.
  for (size_t i = 1; i < opening.size(); ++i) EXPECT_GE(opening[i], opening[i - 1]) << "rising, frame " << i;
  EXPECT_LT(opening.front(), 16);
  EXPECT_GT(opening.back(), 230);
  for (int32_t a : showing) EXPECT_EQ(a, 255);
  for (size_t i = 1; i < closing.size(); ++i) EXPECT_LE(closing[i], closing[i - 1]) << "falling, frame " << i;
  EXPECT_GT(closing.front(), 230);
  EXPECT_LT(closing.back(), 25);

  context.Unload();
  test_support::ResetResourceRegistry();
  Main_SetBootUpCalls(nullptr);
  Util_SetTimerTickSource(nullptr, 0);
  Gfx_SetFramePacingTimer(nullptr);
  test_controller_ports::Stop();
  PlayerModel_StopClothThreads();
}

}  // namespace franchise_notice_frame_test
