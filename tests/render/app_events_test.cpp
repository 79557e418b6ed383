/*
 * Checks the window listener slots, the life of the window and the keyboard module that follows
 * its mode changes. The two slot listeners append what they hear to one shared vector, so a test
 * clears it, drives the display through Frames and then reads the sequence back. Tests that open a
 * window select SDL's dummy video driver before the display threads start, because SDL reads that
 * setting when its video part starts. Listener slots outlast a test, so the tests that fill them
 * in this process also clear them.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/input/input_services.h"
#include "engine/input/keyboard.h"
#include "platform/keyboard.h"
#include "platform/window.h"
#include "render/display/display.h"

namespace app_events_test {

struct HEARD {
  int32_t slot;
  int32_t code;
  int32_t windowed;  // -1 without data
};
std::vector<HEARD> heard;

// Reads the third int32 of the payload, so data that is not null must hold at least three: {0, 0,
// 1} is recorded as windowed 1.
void Slot0(int32_t code, void* data) {
  heard.push_back({0, code, data ? static_cast<int32_t*>(data)[2] : -1});
}
void Slot1(int32_t code, void* data) {
  heard.push_back({1, code, data ? static_cast<int32_t*>(data)[2] : -1});
}

// Writes to stderr because a death test matches its pattern against the child's stderr; a record
// pushed to the vector would be lost with the child.
void Announce(int32_t code, void*) {
  if (code == GFX_WINDOW_EVENT_DESTROYING) std::fprintf(stderr, "heard the window go\n");
}

// The wait at the end lets a caller look at results once the GPU has finished all the frames.
void Frames(int count) {
  for (int i = 0; i < count; ++i) {
    Gfx_BeginFrame();
    Gfx_EndFrame();
    Util_GetCallAll().Update();
  }
  Gfx_WaitGpuIdle();
}

TEST(WindowListeners, SlotsAreCalledInOrderAndOnlyWhenSet) {
  heard.clear();
  Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_PUMPED, nullptr);  // both empty: nothing
  EXPECT_TRUE(heard.empty());
  Gfx_SetWindowListener(1, &Slot1);
  Gfx_SetWindowListener(7, &Slot0);  // no such slot
  Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_CREATED, nullptr);
  // One entry shows that slot 0 was still empty and that the registration at 7 did not land in a
  // valid slot.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].slot, 1);
  Gfx_SetWindowListener(0, &Slot0);
  int32_t mode[3] = {0, 0, 1};
  Gfx_NotifyWindowListeners(GFX_WINDOW_EVENT_MODE, mode);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[1].slot, 0);
  EXPECT_EQ(heard[2].slot, 1);
  EXPECT_EQ(heard[2].windowed, 1);
  Gfx_ClearWindowListener(0);
  Gfx_ClearWindowListener(1);
}

// Own process: the window, its creation and its mode events.
TEST(AppWindow, CreationModesAndPumpsAreHeardFromTheWindowsThread) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  heard.clear();
  Gfx_SetWindowListener(1, &Slot1);
  Gfx_StartDisplayThreads();
  ASSERT_EQ(Gfx_IsDisplayStarted(), 1);
  Frames(3);
  std::vector<HEARD> events;  // all but the pump passes, which come between them
  int pumps = 0;
  // How many pump passes fall between two other events depends on timing, so they are only counted
  // and the rest is checked by position.
  for (const HEARD& h : heard) {
    if (h.code == GFX_WINDOW_EVENT_PUMPED)
      ++pumps;
    else
      events.push_back(h);
  }
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].code, GFX_WINDOW_EVENT_CREATED);
  EXPECT_EQ(events[1].code, GFX_WINDOW_EVENT_MODE);
  EXPECT_EQ(events[1].windowed, 1);
  EXPECT_GT(pumps, 0);

  heard.clear();
  GFX_DISPLAY_MODE full = *Gfx_GetDisplaySettings();
  full.windowed = 0;
  ASSERT_EQ(Gfx_ApplyDisplaySettings(&full), 1);
  Frames(1);  // the change takes effect at the next frame start
  // Starts at -1 so that hearing no mode event differs from hearing full screen, which is 0.
  int32_t last_mode = -1;
  for (const HEARD& h : heard)
    if (h.code == GFX_WINDOW_EVENT_MODE) last_mode = h.windowed;
  EXPECT_EQ(last_mode, 0);
  GFX_DISPLAY_MODE other = full;
  other.adapter = 1;
  EXPECT_EQ(Gfx_ApplyDisplaySettings(&other), 0) << "another adapter while running";
  EXPECT_EQ(Gfx_GetDisplaySettings()->adapter, 0);

  heard.clear();
  Gfx_ShutdownPipeline();
  int destroyed = 0;
  for (const HEARD& h : heard) destroyed += h.code == GFX_WINDOW_EVENT_DESTROYING;
  EXPECT_EQ(destroyed, 1);
  Gfx_ClearWindowListener(1);
}

TEST(AppWindow, TerminateOnQuitEndsTheProcessWithTheCode) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The threadsafe style runs the test binary afresh for each child, so the display threads start
  // in a clean process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct CASE {
    int post_close;
    int32_t code;
  };
  // A posted close must exit with 0 and a posted quit with its own code, 5. If neither ends the
  // process within 200 frames, the child exits with 3, which matches no case.
  for (CASE c : {CASE{1, 0}, CASE{0, 5}}) {
    EXPECT_EXIT(
        {
          Gfx_StartDisplayThreads();
          Gfx_SetWindowListener(0, &Announce);
          Gfx_SetTerminateOnQuit(1);
          if (c.post_close)
            PlatformWindow_PostClose();
          else
            PlatformWindow_PostQuit(c.code);
          Frames(200);
          std::exit(3);
        },
        ::testing::ExitedWithCode(c.code), "heard the window go");
  }
}

// The keyboard module in slot 0, through the table the display hands down.
TEST(AppWindow, FullScreenAndWindowSwitchTheKeptAccessibilityRecords) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Gfx_InstallInputServices();
  const PLATFORM_STICKY_KEYS user_sticky = {8, 0x7E};  // off, with its hot key
  const PLATFORM_TOGGLE_KEYS user_toggle = {8, 0x0D};  // on, with its hot key
  PlatformKeyboard_SetStickyKeys(&user_sticky);
  PlatformKeyboard_SetToggleKeys(&user_toggle);
  Controller_GetKeyboardInitHook().Init();

  GFX_DISPLAY_MODE mode = *Gfx_GetDisplaySettings();
  mode.windowed = 0;
  Gfx_ApplyDisplaySettings(&mode);  // before set-up: nothing saved, nothing changed
  PLATFORM_STICKY_KEYS sticky;
  PLATFORM_TOGGLE_KEYS toggle;
  PlatformKeyboard_GetStickyKeys(&sticky);
  EXPECT_EQ(sticky.flags, 0x7Eu);

  Gfx_StartDisplayThreads();  // shown windowed first, then switched at the first frame
  Frames(1);
  PlatformKeyboard_GetStickyKeys(&sticky);
  PlatformKeyboard_GetToggleKeys(&toggle);
  // 0x7E has its lowest bit clear, so the feature is off and loses the bits 0x0C: 0x7E - 0x0C =
  // 0x72. 0x0D holds the same two bits, but its lowest bit is set, so it stays whole.
  EXPECT_EQ(sticky.flags, 0x72u) << "full screen takes the hot key of a feature that is off";
  EXPECT_EQ(toggle.flags, 0x0Du) << "a feature that is on keeps its hot key";

  mode.windowed = 1;
  Gfx_ApplyDisplaySettings(&mode);
  Frames(1);
  PlatformKeyboard_GetStickyKeys(&sticky);
  EXPECT_EQ(sticky.flags, 0x7Eu) << "a window gives the user's own setting back";
  // A second switch shows that giving the setting back did not use up the saved record.
  mode.windowed = 0;
  Gfx_ApplyDisplaySettings(&mode);
  Frames(1);
  PlatformKeyboard_GetStickyKeys(&sticky);
  EXPECT_EQ(sticky.flags, 0x72u);

  // Each pump pass takes the lock toggles. The windows thread pumps at
  // its own pace, so a loaded machine may show frames before a pass.
  SDL_SetModState(KMOD_CAPS);
  // Each variable starts at the opposite of its expected value, so an output left unwritten fails
  // the test.
  int32_t caps = 0, num = 1, scroll = 1;
  for (int waited = 0; waited < 500 && caps != 1; ++waited) {
    Frames(1);
    Controller_GetLockToggles(&caps, &num, &scroll);
    if (caps != 1) SDL_Delay(10);
  }
  EXPECT_EQ(caps, 1);
  EXPECT_EQ(num, 0);
  EXPECT_EQ(scroll, 0);
  // The modifier state belongs to SDL, not to this test, and would stay set after it.
  SDL_SetModState(KMOD_NONE);

  Gfx_ShutdownPipeline();
  Controller_GetKeyboardInitHook().Shutdown();
  Controller_SetRenderServices(nullptr);
}

}  // namespace app_events_test
