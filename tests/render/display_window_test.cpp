#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstdlib>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "platform/window.h"
#include "render/display/display.h"

namespace display_window_test {

namespace {

// Frames until the main loop would see the quit, at most `limit`.
int RunUntilQuit(int limit) {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  for (int i = 0; i < limit && !boot->quit_flag.load(); ++i) {
    Gfx_BeginFrame();
    Gfx_EndFrame();
    Util_GetCallAll().Update();
  }
  return boot->quit_flag.load();
}

}  // namespace

// Own process: "pusher" opens the window.
TEST(DisplayWindow, ClosingTheWindowEndsTheLoopWithCodeZero) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Gfx_SetWindowTitle("display test");
  Gfx_StartDisplayThreads();
  ASSERT_EQ(Gfx_IsDisplayStarted(), 1);
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  EXPECT_EQ(boot->game_window, PlatformWindow_GetHandle());
  EXPECT_NE(boot->game_window, nullptr);

  boot->exit_code = 7;
  boot->quit_flag.store(0);
  SDL_Event event = {};
  event.type = SDL_QUIT;  // what the window manager sends when the user closes it
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  ASSERT_EQ(RunUntilQuit(200), 1);
  EXPECT_EQ(boot->exit_code, 0);
  Gfx_ShutdownPipeline();
  EXPECT_EQ(boot->game_window, nullptr);
}

// Own process: a terminal signal or another instance only raise flags.
TEST(DisplayWindow, ASignalsQuitRequestReachesTheLoop) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Gfx_StartDisplayThreads();
  ASSERT_EQ(Gfx_IsDisplayStarted(), 1);
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  boot->quit_flag.store(0);
  PlatformWindow_RequestRaise();
  PlatformWindow_RequestQuit();
  EXPECT_EQ(RunUntilQuit(200), 1);
  boot->quit_flag.store(0);
  Gfx_ShutdownPipeline();
}

TEST(DisplayWindow, TheSharedBufferSizesKeepWhatTheyAreGiven) {

  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  Gfx_SetQuadCapacity(16384);
  Gfx_SetIndexStreamCapacity(100);
  EXPECT_EQ(m->quad_capacity, 32768u);
  EXPECT_EQ(m->index_stream_count, 256u);
  m->quad_capacity = 16384;
  m->index_stream_count = 10240;
}

}  // namespace display_window_test
