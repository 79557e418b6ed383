#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstdlib>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "platform/window.h"
#include "render/display/display.h"

namespace display_window_test {

TEST(DisplayWindow, ClosingTheWindowAsksTheLoopToQuitWithCodeZero) {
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
  Gfx_PumpMessages();  // the close is answered with a quit message, taken in the same pass
  EXPECT_EQ(boot->quit_flag.load(), 1);
  EXPECT_EQ(boot->exit_code, 0);

  // A terminal signal and a second instance's request arrive as flags.
  boot->quit_flag.store(0);
  PlatformWindow_RequestRaise();
  PlatformWindow_RequestQuit();
  Gfx_PumpMessages();
  EXPECT_EQ(boot->quit_flag.load(), 1);
  boot->quit_flag.store(0);
}

TEST(DisplayWindow, ThePacerAndTheBufferSizesKeepWhatTheyAreGiven) {
  Gfx_InitFramePacer();
  EXPECT_EQ(Gfx_IsFrameLimited(), 0);
  Gfx_SetFramePacingMode(2);
  EXPECT_EQ(Gfx_IsFrameLimited(), 1);
  Gfx_SetFramePacingMode(1);
  EXPECT_EQ(Gfx_IsFrameLimited(), 0);
  EXPECT_EQ(Gfx_IsFixedStep(), 0);
  Gfx_InitFramePacer();

  Gfx_SetBufferSize0(16384);
  Gfx_SetBufferSize1(100);
  EXPECT_EQ(Gfx_GetBufferSize0(), 32768);
  EXPECT_EQ(Gfx_GetBufferSize1(), 256);
}

}  // namespace display_window_test
