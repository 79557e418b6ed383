#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/input/controller.h"
#include "engine/startup/registration.h"
#include "net/avatar/avatar_service.h"
#include "net/service/service.h"
#include "platform/pad.h"
#include "render/display/display.h"
#include "render/scene/scene_handlers.h"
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

TEST(StaticObjects, StartUpHooksAboveTheEngineFillTheirSlots) {
  Main_RegisterStaticObjects();
  int count = 0;
  const KZSTATIC_HOOK_SLOT* slots = Util_GetStaticHookSlots(&count);
  const struct {
    int index;
    const char* name;
    void (*hook)();
  } cases[] = {
      {2, "KZTANGLER::ASYNC_SERVICE_INSTANCE", &Tangler_RegisterServiceInstance},
      {4, "KZTANGLER::AVATAR_SERVICE_INIT_FUNCTION", &Tangler_RegisterAvatarServiceInit},
      {13, "KZSCENE_RESOURCEHANDLER_INSTANCE", &Gfx_RegisterSceneHandlerInstance},
      {15, "KZFONT_RESOURCEHANDLER_INSTANCE", &Gfx_RegisterFontHandlerInstance},
  };
  ASSERT_GE(count, 16);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(slots[c.index].name, c.name);
    EXPECT_EQ(slots[c.index].register_hook, c.hook);
    EXPECT_EQ(Util_FillStaticHookSlot(c.name, c.hook), 0) << "too late once registered";
  }
}

}  // namespace static_objects_test
