#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "engine/core/boot.h"
#include "engine/startup/engine_start.h"
#include "shell/main/run/main_run.h"
#include "shell/static_objects.h"

namespace startup_order_test {

namespace startup_order_test_local {

FILE* trace_file = nullptr;
void Record(const char* call) {
  std::fprintf(trace_file, "%s\n", call);
  std::fflush(trace_file);
}

// The whole process in a child: start-up, one frame that sees a quit
// request, shutdown; every step is written to a file the parent reads.
void RunToTheEnd(const std::string& home) {
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  trace_file = std::fopen((home + "/trace").c_str(), "w");
  Main_SetStartupTrace(&Record);
  Util_SetEngineStartTrace(&Record);
  Main_RegisterStaticObjects();
  Util_GetBootModuleData()->quit_flag.store(1);
  char program[] = "kzgame";
  char* argv[] = {program};
  std::exit(Main_Entry(1, argv) + 100);  // Main_Entry never returns here
}

}  // namespace startup_order_test_local

TEST(StartupOrder, StartUpAndShutdownRunInTheirOrder) {
  // A death-test child runs this body again: it takes the parent's folder.
  const char* inherited = getenv("KZ_ORDER_TEST_HOME");
  std::string home;
  if (inherited) {
    home = inherited;
  } else {
    char pattern[] = "/tmp/kz_order_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    setenv("KZ_ORDER_TEST_HOME", pattern, 1);
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(startup_order_test_local::RunToTheEnd(home), ::testing::ExitedWithCode(0), "");
  std::ifstream in(home + "/trace");
  std::stringstream text;
  text << in.rdbuf();
  // The static objects built, every step of the run, then of the
  // shutdown, with the engine's start inside its step (the graphics thread
  // ends the process on quit, so no exit-time teardown follows); on a first
  // start without "/safemode" no "Config.cfg" is deleted, and none can be
  // read.
  std::string expected;
  int object_count = 0;
  const MAIN_STATIC_OBJECT* objects = Main_GetStaticObjects(&object_count);
  for (int i = 0; i < object_count; ++i) expected += std::string(objects[i].name) + "\n";
  MAIN_STEP_LIST<MAIN_RUN> run = Main_GetRunSteps();
  for (int32_t i = 0; i < run.count; ++i) {
    std::string name = run.steps[i].name;
    if (name == "delete Config.cfg") continue;
    expected += name + "\n";
    if (name != "Util_StartEngine") continue;
    int count = 0;
    const KZENGINE_START_STEP* engine = Util_GetEngineStartSteps(&count);
    for (int k = 0; k < count; ++k) expected += std::string(engine[k].name) + "\n";
  }
  MAIN_STEP_LIST<MAIN_SHUTDOWN> shutdown = Main_GetShutdownSteps();
  for (int32_t i = 0; i < shutdown.count; ++i) expected += std::string(shutdown.steps[i].name) + "\n";
  EXPECT_EQ(text.str(), expected);
  unsetenv("KZ_ORDER_TEST_HOME");
  std::string command = "rm -rf '" + home + "'";
  ASSERT_EQ(system(command.c_str()), 0);
}

}  // namespace startup_order_test
