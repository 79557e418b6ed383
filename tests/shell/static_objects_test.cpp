#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/input/controller.h"
#include "engine/startup/registration.h"
#include "net/service/service.h"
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

TEST(StaticObjects, TheNetworkLibrarysServiceThreadStartsFromItsSlot) {
  Main_RegisterStaticObjects();
  int count = 0;
  const KZSTATIC_HOOK_SLOT* slots = Util_GetStaticHookSlots(&count);
  ASSERT_GE(count, 3);
  EXPECT_STREQ(slots[2].name, "KZTANGLER::ASYNC_SERVICE_INSTANCE");
  EXPECT_EQ(slots[2].register_hook, &Tangler_RegisterServiceInstance);
  EXPECT_EQ(Util_FillStaticHookSlot("KZTANGLER::ASYNC_SERVICE_INSTANCE", &Tangler_RegisterServiceInstance), 0)
      << "too late once registered";
}

}  // namespace static_objects_test
