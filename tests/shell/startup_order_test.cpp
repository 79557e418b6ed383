/*
 * Runs the whole program in a death-test child and compares the steps it reports with a fixed
 * list, from the first start-up call to the last black frames. The child works in a temporary home
 * folder, whose path reaches it through an environment variable, and writes each step to a trace
 * file there. The parent reads that file once the child has exited, then removes the folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "engine/core/boot.h"
#include "shell/main/main_run.h"
#include "shell/static_objects.h"

namespace startup_order_test_local {

FILE* trace_file = nullptr;
void Record(const char* call) {
  std::fprintf(trace_file, "%s\n", call);
  // Flushed line by line, so the steps written so far survive however the process ends.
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
  // The trace is installed before anything is registered or started, so that no early step is
  // missed.
  Main_SetStartupTrace(&Record);
  Main_RegisterStaticObjects();
  // The request is already set when the main loop is reached, which lets the program end by
  // itself.
  Util_GetBootModuleData()->quit_flag.store(1);
  char program[] = "kzgame";
  char* argv[] = {program};
  // If it did return, say with 0, the exit code would be 100 and the parent's check for 0 would
  // fail.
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
  // This style runs the test binary anew for the child, which is why the folder has to travel
  // through the environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child ends inside this statement, so everything below runs in the parent alone.
  EXPECT_EXIT(startup_order_test_local::RunToTheEnd(home), ::testing::ExitedWithCode(0), "");
  std::ifstream in(home + "/trace");
  std::stringstream text;
  text << in.rdbuf();
  const char* expected =
      "Main_EnsureSingleInstance\n"
      "Main_InstallCrashHandling\n"
      "Main_RecordProcessorFeatures\n"
      "Main_InitConfigDefaults\n"
      "Main_GetSavesFolder\n"
      "Main_ReadConfigFile\n"
      "Main_ResetConfigToDefaults\n"
      "Main_CheckDesktopColorDepth\n"
      "Gfx_SetBufferSize0/1\n"
      "Main_SetupPlatform\n"
      "Audio_SetStreamHeap(Main_GetMainHeap)\n"
      "Util_StartEngine\n"
      "Gfx_StartDisplayThreads\n"
      "Util_StartSockets\n"
      "Audio_InitMovieSystem\n"
      "KZFILE::SetDefaultDevice(DVD:)\n"
      "Main_ValidateShaderDetail\n"
      "Main_ValidatePlayerDetail\n"
      "Main_ApplyVideoSettings\n"
      "Main_StoreDisplayModeInConfig\n"
      "Main_WriteConfigFile\n"
      "Util_AddCallAllFunction(file command poll)\n"
      "Main_InitModule\n"
      "main loop\n"
      "Main_StoreLanguageInConfig\n"
      "Main_WriteConfigFile\n"
      "release the instance lock\n"
      "Gfx_SetTerminateOnQuit(1)\n"
      "close the game window\n"
      "black frames until the quit message\n";
  EXPECT_EQ(text.str(), expected);
  // A repeated run in this process then makes a folder of its own.
  unsetenv("KZ_ORDER_TEST_HOME");
  std::string command = "rm -rf '" + home + "'";
  ASSERT_EQ(system(command.c_str()), 0);
}
