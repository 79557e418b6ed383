/*
 * Tests the platform state from start-up to its update hook: screen saver blocking, timed nudges,
 * the country code, controller port maps and the window volume curve. The fixture puts a
 * hand-moved clock under the timer and clears the initialised flag, so a test can first prepare
 * SDL video, the locale or the port maps and then call Main_InitPlatform to see what it makes of
 * them. The platform state and its hook outlive a test, so TearDown unlinks the hook and gives the
 * timer its own source back.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/hooks.h"
#include "engine/input/controller.h"
#include "engine/input/key_map.h"
#include "engine/time/timer.h"
#include "platform/pad.h"
#include "shell/platform_update/platform_update.h"

namespace platform_update_test {

namespace {

// Milliseconds the timer sees; they move only when a test adds to them, so minutes pass without
// waiting.
uint32_t fake_ms = 0;
uint32_t FakeTicks() { return fake_ms; }

class PlatformUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's dummy driver needs no display; the variable must be set before the video subsystem
    // starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    fake_ms = 1000;
    Util_SetTimerTickSource(FakeTicks, 1);
    Main_GetPlatform().initialised = 0;
  }
  void TearDown() override {
    // Only a test that ran Main_UpdatePlatform has the hook linked, so the flag decides whether
    // there is anything to unlink.
    if (Main_GetPlatform().hook_registered) {
      Main_GetPlatformUpdateHook().Unlink();
      Main_GetPlatform().hook_registered = 0;
    }
    Main_GetPlatform().initialised = 0;
    Util_SetTimerTickSource(nullptr, 0);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void StartVideo() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Set after the assertion, so a failed start leaves TearDown nothing to quit.
    video_ = true;
  }
  bool video_ = false;
};

TEST_F(PlatformUpdateTest, MatchHoldsTheScreenSaverOffAndMenusLetItStart) {
  StartVideo();
  SDL_EnableScreenSaver();
  Main_InitPlatform();
  // A reference to the live state: the later checks see what each call changed.
  const MAIN_PLATFORM& p = Main_GetPlatform();
  EXPECT_EQ(p.screen_saver_active, 1);
  EXPECT_EQ(p.startup_blocking, 1);
  EXPECT_EQ(p.current_blocking, 1);
  EXPECT_EQ(p.last_error, 0);
  Main_SetScreenSaverBlocking(0);  // match start
  // 0 is the value that holds the saver off and 1 the one that lets it start, as the SDL checks
  // beside them show.
  EXPECT_EQ(p.current_blocking, 0);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  Main_SetScreenSaverBlocking(1);  // back in the menus
  EXPECT_EQ(p.current_blocking, 1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(PlatformUpdateTest, ScreenSaverSwitchedOffIsNeverTouched) {
  StartVideo();
  SDL_DisableScreenSaver();
  Main_InitPlatform();
  EXPECT_EQ(Main_GetPlatform().screen_saver_active, 0);
  Main_SetScreenSaverBlocking(1);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  Main_UpdatePlatform(0.016f);
  // Each step is 60 s, twice the nudge interval, so a count still at 0 comes from the saver being
  // off and not from too little time.
  for (int frame = 0; frame < 5; ++frame) {
    fake_ms += 60000;
    Main_GetPlatformUpdateHook().Update();
  }
  EXPECT_EQ(Main_GetPlatform().nudge_count, 0u);
  SDL_EnableScreenSaver();
}

TEST_F(PlatformUpdateTest, WithoutVideoTheChangeFailsAndIsRecorded) {
  // The failure needs SDL video to be down; with it running the change could succeed.
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already running in this process";
  Main_InitPlatform();
  const MAIN_PLATFORM& p = Main_GetPlatform();
  EXPECT_EQ(p.screen_saver_active, 1);
  EXPECT_EQ(p.startup_blocking, 1);
  EXPECT_EQ(p.last_error, MAIN_PLATFORM_ERROR_NO_VIDEO);
  EXPECT_EQ(p.current_blocking, 0) << "a failed change keeps the previous value";
}

TEST_F(PlatformUpdateTest, NudgeEvery30SecondsFromTheLastOne) {
  StartVideo();
  SDL_EnableScreenSaver();
  Main_InitPlatform();
  Main_UpdatePlatform(0.016f);
  Main_UpdatePlatform(0.016f);
  int hooks = 0;
  // Two updates must link the hook once. The walk compares addresses, so other hooks in the list
  // do not count.
  KZLIBRARY::ForEachUpdateFunction(
      [](KZLIBRARY::UPDATE_FUNCTION* hook, void* count) {
        if (hook == &Main_GetPlatformUpdateHook()) ++*static_cast<int*>(count);
      },
      &hooks);
  EXPECT_EQ(hooks, 1);
  // Frames 10 s apart: a nudge every third frame.
  for (int frame = 1; frame <= 9; ++frame) {
    fake_ms += 10000;
    Main_GetPlatformUpdateHook().Update();
    // Integer division gives 0, 0, 1, 1, 1, 2, 2, 2, 3: the clock starts at 1000 ms, and frame 3
    // at 31000 ms is the first to be 30 s on.
    EXPECT_EQ(Main_GetPlatform().nudge_count, static_cast<uint32_t>(frame / 3)) << frame;
  }
  SDL_EnableScreenSaver();
}

TEST_F(PlatformUpdateTest, CountryCodeFromTheLocale) {
  struct CASE {
    const char* locale;
    int32_t flag;
  } cases[] = {{"en_US.UTF-8", 1}, {"en_CA", 1}, {"es_PR.UTF-8@x", 1}, {"en_GB.UTF-8", 0},
               {"de_DE@euro", 0},  {"ja_JP", 0}, {"C", 1},               {nullptr, 1},
               {"xx_QQ", 1},       {"en_USA", 1}};
  // A null, region-less or unknown locale counts as country code 1; "en_USA" does too, while
  // encoding and modifier suffixes make no difference.
  for (const CASE& c : cases) EXPECT_EQ(Main_IsCountryCode1Locale(c.locale), c.flag) << (c.locale ? c.locale : "null");
  char text[17];
  ASSERT_EQ(Main_GetLocaleCountryCode("en_GB", text, sizeof(text)), 1);
  EXPECT_STREQ(text, "44");
  // "44" needs three bytes with its terminator, so a buffer of two is refused.
  EXPECT_EQ(Main_GetLocaleCountryCode("en_GB", text, 2), 0);

  setenv("LC_ALL", "en_GB.UTF-8", 1);
  Main_InitPlatform();
  EXPECT_EQ(Main_GetPlatform().country_code_1, 0);
  unsetenv("LC_ALL");
  // Nothing is English before the localisation tables are bound.
  EXPECT_EQ(Main_IsCountryCode1English(), 0);
}

TEST_F(PlatformUpdateTest, PortMapsAdjustedAtStartUp) {
  Controller_Start();
  // Bindings that the adjustment must take away, on every engine port.
  for (int32_t port = 0; port < CONTROLLER_ENGINE_PORT_COUNT; ++port) {
    CONTROLLER_MAP map;
    if (!Controller_CopyPortMap(port, &map)) continue;
    // One binding of each kind is planted inside the adjusted inputs 0x49 to 0x4E and axes 0x34 to
    // 0x35, so the checks below cannot pass on maps that were empty to begin with.
    map.buttons[0x49] = 1u << 5;
    map.button_axes[0x4E] = CONTROLLER_MAP_BUTTON_AXIS{3, 0.5f, 0.25f};
    map.axes[0x34][1] = CONTROLLER_MAP_AXIS{2, 0.0f, 1.0f, 2.0f, 1.0f};
    map.thresholds[0x35] = CONTROLLER_MAP_THRESHOLD{44, 45, 0.9f, 0.1f};
    map.buttons[0x48] = 1u << 7;  // outside the adjusted range: kept
    Controller_SetPortMap(port, map);
  }
  // Has to follow the planting, since the adjustment is made to the maps as they stand at this
  // call.
  Main_InitPlatform();
  int32_t adjusted = 0;
  for (int32_t port = 0; port < CONTROLLER_ENGINE_PORT_COUNT; ++port) {
    CONTROLLER_MAP map;
    if (!Controller_CopyPortMap(port, &map)) continue;
    ++adjusted;
    for (int32_t input = 0x49; input <= 0x4E; ++input) {
      EXPECT_EQ(map.buttons[input], 0u);
      EXPECT_EQ(map.button_axes[input].target, 0x11);
      EXPECT_EQ(map.button_axes[input].down, 1.0f);
      EXPECT_EQ(map.button_axes[input].up, 0.0f);
    }
    for (int32_t axis = 0x34; axis <= 0x35; ++axis) {
      // Every entry of the axis is checked, not just entry 1 that was planted.
      for (const CONTROLLER_MAP_AXIS& r : map.axes[axis]) {
        EXPECT_EQ(r.target, 0x11);
        EXPECT_EQ(r.low, -1.0f);
        EXPECT_EQ(r.scale, 1.0f);
      }
      EXPECT_EQ(map.thresholds[axis].positive, 30);
      EXPECT_EQ(map.thresholds[axis].press, 0.6f);
      EXPECT_EQ(map.thresholds[axis].release, 0.4f);
    }
    EXPECT_EQ(map.buttons[0x48], 1u << 7);
  }
  // The keyboard-and-mouse hub comes with its own module; the seven pad
  // ports are there.
  EXPECT_GE(adjusted, 7);
  Controller_Stop();
  PlatformPad_Shutdown();
}

TEST_F(PlatformUpdateTest, WindowVolumeScale) {
  EXPECT_EQ(Main_GetWindowVolumeScale(0.0f), 0.0f);
  EXPECT_EQ(Main_GetWindowVolumeScale(0.009f), 0.0f);
  // NaN fails every ordered comparison, so it needs its own check that it ends as silence.
  EXPECT_EQ(Main_GetWindowVolumeScale(std::nanf("")), 0.0f);
  EXPECT_FLOAT_EQ(Main_GetWindowVolumeScale(1.0f), 0.5011872f);
  // The expected values fit a square root times 0.5011872: 0.25 gives 0.5 of it, and 16 would give
  // about 2.005, which is held to 1.
  EXPECT_FLOAT_EQ(Main_GetWindowVolumeScale(0.25f), 0.5f * 0.5011872f);
  EXPECT_EQ(Main_GetWindowVolumeScale(16.0f), 1.0f);
}

}  // namespace

}  // namespace platform_update_test
