/*
 * Checks what Main_RegisterStaticObjects sets up: the links between the display, the controllers
 * and the keyboard and mouse hub, the hooks placed in the engine's slots, and the order in which
 * objects are built and torn down. The first two tests register in their own process and look at
 * the result. The last one needs a process that exits, so it uses a death-test child that writes
 * names to a file for the parent to compare.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/core/system.h"
#include "engine/input/controller.h"
#include "engine/localize/localize.h"
#include "engine/startup/registration.h"
#include "net/avatar/avatar_service.h"
#include "net/service/service.h"
#include "platform/pad.h"
#include "render/display/display.h"
#include "render/frame/frame_timing.h"
#include "render/scene/scene_handlers.h"
#include "shell/main/run/main_run.h"
#include "shell/static_objects.h"

namespace static_objects_test {

TEST(StaticObjects, ControllersHearTheFrameNumberAndGetTheKeyboardMouseHub) {
  // The dummy video driver lets SDL start on a machine without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  Main_RegisterStaticObjects();
  Controller_Start();
  ASSERT_NE(Controller_GetKeyboardMouseHub(), nullptr);
  EXPECT_EQ(Controller_GetPortKind(0), CONTROLLER_PORT_KIND_KEYBOARD_MOUSE);
  Gfx_BeginFrame();
  Gfx_EndFrame();
  // Checked first, because two counters that both stayed at 0 would pass the comparison below.
  EXPECT_NE(Gfx_GetFrameNumber(), 0u);
  EXPECT_EQ(Controller_GetFrameNumber(), Gfx_GetFrameNumber());
  // Taken down in the reverse of the order above: controllers, then the pads, then the SDL
  // subsystem they use.
  Controller_Stop();
  PlatformPad_Shutdown();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(StaticObjects, StartUpHooksAboveTheEngineFillTheirSlots) {
  Main_RegisterStaticObjects();
  int count = 0;
  const KZSTATIC_HOOK_SLOT* slots = Util_GetStaticHookSlots(&count);
  // Each row ties a slot's fixed index to its name and to the function expected there, so moving a
  // slot or filling it with another hook shows up under that name.
  const struct {
    int index;
    const char* name;
    void (*hook)();
  } cases[] = {
      {2, "KZTANGLER::ASYNC_SERVICE_INSTANCE", &Tangler_RegisterServiceInstance},
      {4, "KZTANGLER::AVATAR_SERVICE_INIT_FUNCTION", &Tangler_RegisterAvatarServiceInit},
      {10, "KZGFXPIPELINE_INIT", &Gfx_RegisterPipelineInit},
      {13, "KZSCENE_RESOURCEHANDLER_INSTANCE", &Gfx_RegisterSceneHandlerInstance},
      {15, "KZFONT_RESOURCEHANDLER_INSTANCE", &Gfx_RegisterFontHandlerInstance},
  };
  // The highest index in the table is 15, so fewer than 16 slots must stop the test before it
  // reads past the end.
  ASSERT_GE(count, 16);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(slots[c.index].name, c.name);
    EXPECT_EQ(slots[c.index].register_hook, c.hook);
    // The refusal holds even for the same name and hook that the slot already has.
    EXPECT_EQ(Util_FillStaticHookSlot(c.name, c.hook), 0) << "too late once registered";
  }
  // The pipeline's hook registered in its slot's turn: after the system
  // module's, before the localisation's.
  std::vector<KZLIBRARY::INIT_FUNCTION*> order;
  KZLIBRARY::ForEachInitFunction(
      [](KZLIBRARY::INIT_FUNCTION* h, void* user) {
        static_cast<std::vector<KZLIBRARY::INIT_FUNCTION*>*>(user)->push_back(h);
      },
      &order);
  // Gives the position in the registration order, or order.size() for a hook that is not in the
  // list.
  const auto at = [&](KZLIBRARY::INIT_FUNCTION* h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
  const auto pipeline = at(&Gfx_GetPipelineInit());
  // Makes sure the pipeline's hook was found at all; the position given for a missing one would
  // pass the check that it comes after the system module.
  ASSERT_LT(pipeline, static_cast<std::ptrdiff_t>(order.size()));
  EXPECT_GT(pipeline, at(&Util_GetSystemInitModule()));
  EXPECT_LT(pipeline, at(&Util_GetLocalize()));
}

namespace static_objects_test_local {
// The trace callback receives a name and nothing else, so the file it writes to has to be
// reachable from here.
FILE* trace_file = nullptr;
void Record(const char* name) {
  std::fprintf(trace_file, "%s\n", name);
  // Tear-down names arrive while the process is already exiting, so each line is written out at
  // once.
  std::fflush(trace_file);
}
}  // namespace static_objects_test_local

TEST(StaticObjects, TheyAreBuiltInTheirOrderAndTornDownLastFirstOnExit) {
  // A death-test child runs this body again: it takes the parent's folder.
  std::string folder;
  if (const char* inherited = getenv("KZ_STATIC_TEST_HOME")) {
    folder = inherited;
  } else {
    char pattern[] = "/tmp/kz_static_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("KZ_STATIC_TEST_HOME", pattern, 1);
  }
  const std::string path = folder + "/trace";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child installs the trace before it registers, so the building is recorded too. It leaves
  // through std::exit, which runs the exit handlers; ending the process abruptly would skip the
  // tear-down half.
  EXPECT_EXIT(
      {
        static_objects_test_local::trace_file = std::fopen(path.c_str(), "w");
        Main_SetStartupTrace(&static_objects_test_local::Record);
        Main_RegisterStaticObjects();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  int count = 0;
  const MAIN_STATIC_OBJECT* objects = Main_GetStaticObjects(&count);
  ASSERT_GT(count, 0);
  std::string expected;
  for (int i = 0; i < count; ++i) expected += std::string(objects[i].name) + "\n";
  // For objects A, B and C the expected text is A, B, C, C, B, A, one name per line.
  for (int i = count - 1; i >= 0; --i) expected += std::string(objects[i].name) + "\n";
  EXPECT_EQ(text.str(), expected);
  // The expected text comes from the same table as the objects, so a changed table would still
  // match it. This pins the first entry by name.
  EXPECT_STREQ(objects[0].name, "AUDIOFILTER_RESOURCE_HANDLER, AUDIOMACRORESOURCE_HANDLER");
  unsetenv("KZ_STATIC_TEST_HOME");
  std::remove(path.c_str());
  // A folder can be removed this way once it is empty, so the trace file goes first.
  std::remove(folder.c_str());
}

}  // namespace static_objects_test
