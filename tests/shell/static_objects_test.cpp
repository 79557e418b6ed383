#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/input/controller.h"
#include "platform/pad.h"
#include "render/display/display.h"
#include "shell/static_objects.h"

namespace static_objects_test {

TEST(StaticObjects, ControllersHearTheFrameNumberAndGetTheKeyboardMouseHub) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  Main_RegisterStaticObjects();
  Controller_Start();
  ASSERT_NE(Controller_GetKeyboardMouseHub(), nullptr);
  EXPECT_EQ(Controller_GetPortKind(0), CONTROLLER_PORT_KIND_KEYBOARD_MOUSE);
  Gfx_BeginFrame();
  Gfx_EndFrame();
  EXPECT_NE(Gfx_GetFrameNumber(), 0u);
  EXPECT_EQ(Controller_GetFrameNumber(), Gfx_GetFrameNumber());
  Controller_Stop();
  PlatformPad_Shutdown();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace static_objects_test
