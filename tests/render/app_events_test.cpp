#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/boot.h"
#include "engine/input/input_services.h"
#include "engine/input/keyboard.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "render/display/display.h"

namespace app_events_test {

struct HEARD {
  int32_t event;
  int32_t windowed;  // -1 without an argument
};
std::vector<HEARD> heard;

void Record(int32_t event, void* argument) {
  heard.push_back({event, argument ? static_cast<GFX_APP_EVENT_MODE*>(argument)->windowed : -1});
}

void Announce(int32_t event, void*) {
  if (event == GFX_APP_EVENT_SHUTDOWN) std::fprintf(stderr, "heard the shutdown\n");
}

GFX_DISPLAY_MODE Mode(int32_t windowed) {
  GFX_DISPLAY_MODE mode = *Gfx_GetDisplaySettings();
  mode.windowed = windowed;
  return mode;
}

TEST(AppEvents, WindowModuleSendsSetUpModesAndPumpPasses) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  heard.clear();
  Gfx_SetAppEventCallback(1, &Record);
  Gfx_SetAppEventCallback(7, &Record);  // no such slot
  if (Gfx_IsDisplayStarted()) GTEST_SKIP() << "the window starts once a process (ctest runs each test alone)";
  Gfx_StartDisplayThreads();
  ASSERT_EQ(Gfx_IsDisplayStarted(), 1);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].event, GFX_APP_EVENT_READY);
  EXPECT_EQ(heard[1].event, GFX_APP_EVENT_DISPLAY_MODE);
  EXPECT_EQ(heard[1].windowed, Gfx_GetDisplaySettings()->windowed);

  heard.clear();
  Gfx_PumpMessages();
  GFX_DISPLAY_MODE full = Mode(0);
  ASSERT_EQ(Gfx_ApplyDisplayMode(&full), 1);
  GFX_DISPLAY_MODE windowed = Mode(1);
  ASSERT_EQ(Gfx_ApplyDisplayMode(&windowed), 1);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].event, GFX_APP_EVENT_PUMPED);
  EXPECT_EQ(heard[1].event, GFX_APP_EVENT_DISPLAY_MODE);
  EXPECT_EQ(heard[1].windowed, 0);
  EXPECT_EQ(heard[2].windowed, 1);

  Gfx_ClearAppEventCallback(1);
  heard.clear();
  Gfx_PumpMessages();
  EXPECT_TRUE(heard.empty());
}

TEST(AppEvents, ShutdownIsHeardBeforeTheProcessEnds) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Gfx_StartDisplayThreads();
        Gfx_SetAppEventCallback(0, &Announce);
        Gfx_SetTerminateOnQuit(1);
        PlatformWindow_PostClose();
        Gfx_PumpMessages();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "heard the shutdown");
}

TEST(AppEvents, FrameNumberRisesWithEachFrameFromZero) {
  uint32_t first = Gfx_GetFrameNumber() + 1;  // 0 in a process of its own: no frame yet
  for (uint32_t frame = first; frame < first + 3; ++frame) {
    Gfx_BeginFrame();
    Gfx_BeginFrame();  // inside a frame: no second rise
    EXPECT_EQ(Gfx_GetFrameNumber(), frame);
    Gfx_EndFrame();
  }
}

// The keyboard module in slot 0, through the table the display hands down.
TEST(AppEvents, FullScreenAndWindowSwitchTheKeptAccessibilityRecords) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (Gfx_IsDisplayStarted()) GTEST_SKIP() << "the window starts once a process (ctest runs each test alone)";
  Gfx_InstallInputServices();
  const PLATFORM_STICKY_KEYS user_sticky = {8, 0x7E};  // off, with its hot key
  const PLATFORM_TOGGLE_KEYS user_toggle = {8, 0x0D};  // on, with its hot key
  PlatformKeyboard_SetStickyKeys(&user_sticky);
  PlatformKeyboard_SetToggleKeys(&user_toggle);
  Controller_GetKeyboardInitHook().Init();

  GFX_DISPLAY_MODE mode = Mode(0);
  Gfx_ApplyDisplayMode(&mode);  // before set-up: nothing saved, nothing changed
  PLATFORM_STICKY_KEYS sticky;
  PLATFORM_TOGGLE_KEYS toggle;
  PlatformKeyboard_GetStickyKeys(&sticky);
  EXPECT_EQ(sticky.flags, 0x7Eu);

  Gfx_StartDisplayThreads();  // set-up saves, then the start's mode (full screen)
  PlatformKeyboard_GetStickyKeys(&sticky);
  PlatformKeyboard_GetToggleKeys(&toggle);
  EXPECT_EQ(sticky.flags, 0x72u) << "full screen takes the hot key of a feature that is off";
  EXPECT_EQ(toggle.flags, 0x0Du) << "a feature that is on keeps its hot key";

  mode = Mode(1);
  Gfx_ApplyDisplayMode(&mode);
  PlatformKeyboard_GetStickyKeys(&sticky);
  EXPECT_EQ(sticky.flags, 0x7Eu) << "a window gives the user's own setting back";
  mode = Mode(0);
  Gfx_ApplyDisplayMode(&mode);
  PlatformKeyboard_GetStickyKeys(&sticky);
  EXPECT_EQ(sticky.flags, 0x72u);

  // Each pump pass takes the lock toggles.
  SDL_SetModState(KMOD_CAPS);
  Gfx_PumpMessages();
  int32_t caps = 0, num = 1, scroll = 1;
  Controller_GetLockToggles(&caps, &num, &scroll);
  EXPECT_EQ(caps, 1);
  EXPECT_EQ(num, 0);
  EXPECT_EQ(scroll, 0);
  SDL_SetModState(KMOD_NONE);

  Controller_GetKeyboardInitHook().Shutdown();
  Controller_SetRenderServices(nullptr);
}

}  // namespace app_events_test
