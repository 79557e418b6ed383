/*
 * Feeds Main_PickDisplayMode invented mode lists and monitor layouts and checks which mode it
 * picks, without asking the real display. The picker reaches its data through four plain function
 * pointers, which carry no state, so they read variables that the fixture resets before each test.
 * Two further tests leave the picker aside: one sends real display changes through the event
 * handlers, and one lets a failed assertion end a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/diag/assert.h"
#include "render/display/display.h"
#include "shell/display/display_setup.h"

namespace display_setup_test {

namespace display_setup_test_local {

std::vector<GFX_DISPLAY_MODE> modes;
int32_t outputs = 1;
int second_right = 0;

// The adapter argument is ignored: the same list answers for either adapter, and the mode's own
// adapter field tells them apart.
int32_t Count(int32_t) { return static_cast<int32_t>(modes.size()); }
int Get(int32_t, int32_t index, GFX_DISPLAY_MODE* mode) {
  *mode = modes[index];
  return 1;
}
int32_t Outputs() { return outputs; }
int SecondRight() { return second_right; }

// Builds a mode with enough alpha and stencil bits to be accepted, so a test can spoil a single
// field and know why the mode was refused.
GFX_DISPLAY_MODE Mode(int32_t w, int32_t h, int32_t refresh = 60, int32_t desktop = 0) {
  GFX_DISPLAY_MODE m = {};
  m.width = m.window_width = w;
  m.height = m.window_height = h;
  m.colour_bits = 24;
  m.alpha_bits = 8;
  m.depth_bits = 24;
  m.stencil_bits = 8;
  m.refresh_rate = refresh;
  m.desktop_mode = desktop;
  m.window_x = m.window_y = GFX_WINDOW_POSITION_UNSET;
  return m;
}

class PickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modes.clear();
    outputs = 1;
    second_right = 0;
    // No test offers 640 x 480 in its list, so a pick that merely kept the current mode would be
    // noticed.
    current = Mode(640, 480);
  }
  int Pick(const MAIN_DISPLAY_CHOICE& choice) {
    MAIN_DISPLAY_MODE_SOURCE source = {&Count, &Get, &Outputs, &SecondRight};
    return Main_PickDisplayMode(choice, current, source, &chosen);
  }
  GFX_DISPLAY_MODE current;
  // Not reset between picks, so it is meaningful only after Pick has returned 1.
  GFX_DISPLAY_MODE chosen;
};

}  // namespace display_setup_test_local

using display_setup_test_local::Mode;
using display_setup_test_local::PickTest;
using display_setup_test_local::modes;

TEST_F(PickTest, TheConfiguredModeIsTakenExactlyAndWindowedOnRequest) {
  // The 75 Hz entry comes before the 60 Hz one, so a picker that overlooked the refresh rate would
  // return 75 here.
  modes = {Mode(800, 600), Mode(1024, 768, 75), Mode(1024, 768, 60), Mode(1920, 1080)};
  MAIN_DISPLAY_CHOICE choice = {0, 1024, 768, 60, 0, 32, 10, 20, 0};
  ASSERT_EQ(Pick(choice), 1);
  EXPECT_EQ(chosen.width, 1024);
  EXPECT_EQ(chosen.refresh_rate, 60);
  EXPECT_EQ(chosen.windowed, 0);

  choice.window_mode = 1;
  choice.refresh_rate = 0;  // a window ignores the refresh rate: the first 1024 x 768 matches
  ASSERT_EQ(Pick(choice), 1);
  EXPECT_EQ(chosen.refresh_rate, 75);
  EXPECT_EQ(chosen.windowed, 1);
  EXPECT_EQ(chosen.window_x, 10);
  EXPECT_EQ(chosen.window_y, 20);
}

TEST_F(PickTest, WithoutConfiguredSizeTheBestModeWins) {
  // Size decides first, then the refresh rate: 1920 x 1080 at 60 is expected over the same size at
  // 50.
  modes = {Mode(800, 600), Mode(1920, 1080, 60), Mode(1280, 720, 60), Mode(1920, 1080, 50)};
  MAIN_DISPLAY_CHOICE choice = {};
  ASSERT_EQ(Pick(choice), 1);
  EXPECT_EQ(chosen.width, 1920);
  EXPECT_EQ(chosen.refresh_rate, 60);
  EXPECT_EQ(chosen.windowed, 0);

  // The desktop's own mode beats any larger one, and is never replaced by
  // a mode that is not the desktop's.
  modes = {Mode(1920, 1080), Mode(1280, 1024, 60, 1), Mode(2560, 1440, 144)};
  // The desktop mode sits in the middle of the list, so it has to replace the larger mode before
  // it and then hold against the larger, faster one after it.
  ASSERT_EQ(Pick(choice), 1);
  EXPECT_EQ(chosen.width, 1280);
}

TEST_F(PickTest, SafeModeIsAlwaysWindowedAtTheConfiguredPosition) {
  modes = {Mode(1280, 720)};
  // Only the last field asks for safe mode; the window mode stays 0, so the window below is due to
  // safe mode alone.
  MAIN_DISPLAY_CHOICE choice = {0, 0, 0, 0, 0, 0, 100, 200, 1};
  ASSERT_EQ(Pick(choice), 1);
  EXPECT_EQ(chosen.windowed, 1);
  EXPECT_EQ(chosen.window_x, 100);
  EXPECT_EQ(chosen.window_y, 200);
}

TEST_F(PickTest, ATallModeBecomesAWindowOfThreeQuartersItsWidth) {
  GFX_DISPLAY_MODE tall = Mode(1024, 1280);
  tall.windowed = 1;
  modes = {tall};
  ASSERT_EQ(Pick({}), 1);
  // 1024 x 3 / 4 = 768 replaces the height of 1280, in the mode and in its window alike.
  EXPECT_EQ(chosen.height, 768);
  EXPECT_EQ(chosen.window_height, 768);
  EXPECT_EQ(chosen.windowed, 1);
}

TEST_F(PickTest, ModesWithoutStencilOrAlphaOrTooSmallAreNeverChosen) {
  GFX_DISPLAY_MODE no_stencil = Mode(1920, 1080);
  no_stencil.stencil_bits = 0;
  GFX_DISPLAY_MODE low_alpha = Mode(1920, 1080);
  low_alpha.alpha_bits = 1;
  // The last two are each one short of 600 x 400, one in width and the other in height.
  modes = {no_stencil, low_alpha, Mode(599, 400), Mode(600, 399)};
  EXPECT_EQ(Pick({}), 0);
  // The refused modes stay in the list, so the pick must pass over them to reach 800 x 600.
  modes.push_back(Mode(800, 600));
  ASSERT_EQ(Pick({}), 1);
  EXPECT_EQ(chosen.width, 800);
  EXPECT_EQ(Main_IsDisplayModeUsable(&no_stencil), 0);
  EXPECT_EQ(Main_IsDisplayModeUsable(&low_alpha), 0);
}

TEST_F(PickTest, AFullScreenModeOnTheSecondAdapterNeedsTwoMonitorsWithTheSecondOnTheRight) {
  GFX_DISPLAY_MODE second = Mode(1280, 720);
  second.adapter = 1;
  modes = {second};
  MAIN_DISPLAY_CHOICE choice = {};
  choice.adapter = 1;
  EXPECT_EQ(Pick(choice), 0);
  display_setup_test_local::outputs = 2;
  EXPECT_EQ(Pick(choice), 0);
  display_setup_test_local::second_right = 1;
  EXPECT_EQ(Pick(choice), 1);
  // The rule asks for exactly two monitors: with three the same mode is refused again, even though
  // the second is still on the right.
  display_setup_test_local::outputs = 3;
  EXPECT_EQ(Pick(choice), 0);
  // The list holds a copy of the mode, so the change is made there. Being the desktop's own mode
  // lifts the monitor rule, and three outputs no longer matter.
  modes[0].desktop_mode = 1;
  EXPECT_EQ(Pick(choice), 1);
}

TEST(DisplayEvents, TheShellsHandlersRunOnceWhenTheDisplayChanged) {
  Main_RegisterDisplayHandlers();
  GFX_DISPLAY_MODE narrow = Mode(1024, 768);
  ASSERT_EQ(Gfx_ApplyDisplaySettings(&narrow), 1);
  Gfx_CheckDeviceAtFrameStart(1);  // a change takes effect at the next frame start
  MENU_EVENTHANDLER probe;
  DISPLAYEVENT_HANDLER::Register(&probe);
  Gfx_DispatchDisplayEvents();
  // A mode that is not wide gets a 4:3 canvas of height 720: 720 x 4 / 3 = 960.
  EXPECT_EQ(probe.canvas_width, 960);
  EXPECT_EQ(probe.canvas_height, 720);
  // Zero serves as a marker: a second call of the handler would overwrite it.
  probe.canvas_width = 0;
  Gfx_DispatchDisplayEvents();
  EXPECT_EQ(probe.canvas_width, 0) << "nothing changed since";
  GFX_DISPLAY_MODE wide = Mode(1280, 720);
  wide.wide = 1;
  Gfx_ApplyDisplaySettings(&wide);
  Gfx_CheckDeviceAtFrameStart(1);
  Gfx_DispatchDisplayEvents();
  EXPECT_EQ(probe.canvas_width, 1280);
  // The probe is a local object registered by address, so it must be taken out before the test
  // returns.
  DISPLAYEVENT_HANDLER::Unregister(&probe);
}

// After the set-up a warning says nothing, and a failed assertion ends the
// process with code 1 and says where and why.
TEST(DisplaySetup, AFailedAssertionEndsTheProcessAndSaysWhy) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process. Its last line exits with 0, so an assertion that let the
  // program continue would fail the check for code 1.
  EXPECT_EXIT(
      {
        Util_InstallDiagnosticEntries();
        Main_SetupPlatform();
        KZ_WARNING("a quiet warning");
        KZ_ASSERT(1 + 1 == 3, "arithmetic broke");
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "KAV ZQ12: assert failed in .*display_setup_test.cpp:[0-9]+: arithmetic broke");
}

}  // namespace display_setup_test
