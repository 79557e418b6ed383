// The built program, started as a new user would start it: an empty home
// folder, no display (SDL's dummy driver).
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace program_test_local {

const std::string kProgram = std::string(KZ_BINARY_DIR) + "/bin/kzgame";

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Pause() {
  timespec wait = {0, 5 * 1000 * 1000};
  nanosleep(&wait, nullptr);
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Exists(kProgram)) GTEST_SKIP() << "build the program first: " << kProgram;
    char pattern[] = "/tmp/kz_program_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    runtime = home + "/run";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    saves = home + "/data/RI Radadi/KAV ZQ12/Saves/";
    key_file = home + "/config/Software/RI Radadi/KAV ZQ12.reg";
  }
  void TearDown() override {
    for (pid_t pid : running) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (!home.empty()) {
      std::string command = "rm -rf '" + home + "'";
      ASSERT_EQ(system(command.c_str()), 0);
    }
  }

  pid_t Start(const std::vector<std::string>& arguments, const std::string& log,
              const char* video_driver = "dummy") {
    pid_t pid = fork();
    if (pid == 0) {
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      setenv("SDL_VIDEODRIVER", video_driver, 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      int out = open((home + "/" + log).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(out, 2);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(kProgram.c_str()));
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(kProgram.c_str(), argv.data());
      _exit(127);
    }
    running.push_back(pid);
    return pid;
  }

  // The exit status, or -1 when the process did not end in time.
  int Wait(pid_t pid, int* signal_number = nullptr) {
    for (int i = 0; i < 6000; ++i) {
      int status = 0;
      pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) {
        std::erase(running, pid);
        if (signal_number) *signal_number = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      Pause();
    }
    return -1;
  }

  // Polls for a condition the program produces (up to 30 s).
  template <typename F>
  bool Until(F done) {
    for (int i = 0; i < 6000; ++i) {
      if (done()) return true;
      Pause();
    }
    return false;
  }

  bool Started() {
    return Until([&] { return Exists(key_file); });
  }

  std::string home, runtime, saves, key_file;
  std::vector<pid_t> running;
};

}  // namespace program_test_local

using program_test_local::Exists;
using program_test_local::ProgramTest;
using program_test_local::Read;

TEST_F(ProgramTest, ANewUserStartsRunsUntilSigtermAndAnotherInstanceLeavesAtOnce) {
  pid_t first = Start({}, "first.log");
  ASSERT_TRUE(Started()) << Read(home + "/first.log");
  for (const char* folder : {"Saves", "Cache", "shoes", "Online Data"})
    EXPECT_TRUE(Exists(home + "/data/RI Radadi/KAV ZQ12/" + folder)) << folder;
  EXPECT_NE(Read(key_file).find("Saves=s:" + saves), std::string::npos);
  EXPECT_EQ(Read(runtime + "/KAV ZQ12.lock"), std::to_string(first) + "\n");
  // Written before the first frame: one "%s = %d\r\n" line per key.
  ASSERT_TRUE(Until([&] { return Exists(saves + "Config.cfg"); }));
  std::string config = Read(saves + "Config.cfg");
  size_t lines = 0;
  for (size_t at = config.find(" = "); at != std::string::npos; at = config.find(" = ", at + 1)) ++lines;
  EXPECT_EQ(lines, 36u) << config;
  EXPECT_EQ(config.size() > 2 ? config.substr(config.size() - 2) : "", "\r\n");

  pid_t second = Start({}, "second.log");
  EXPECT_EQ(Wait(second), 0) << Read(home + "/second.log");
  EXPECT_EQ(kill(first, 0), 0) << "the first instance keeps running";

  ASSERT_EQ(kill(first, SIGTERM), 0);
  EXPECT_EQ(Wait(first), 0) << Read(home + "/first.log");
}

TEST_F(ProgramTest, SafeModeDeletesTheConfigurationBeforeItIsRead) {
  std::string command = "mkdir -p '" + saves + "'";
  ASSERT_EQ(system(command.c_str()), 0);
  const std::string config = saves + "Config.cfg";
  {
    std::ofstream out(config, std::ios::binary);
    out << "VIDEOSETTING_WIDTH = 12345\r\n";
  }
  pid_t game = Start({"/safemode"}, "game.log");
  // Deleted before it is read, then written again from the defaults and
  // the display mode in use, which safe mode makes a window.
  ASSERT_TRUE(Until([&] { return Read(config).find("VIDEOSETTING_WINDOWMODE = 1\r\n") != std::string::npos; }))
      << Read(config) << Read(home + "/game.log");
  EXPECT_EQ(Read(config).find("12345"), std::string::npos);
  ASSERT_EQ(kill(game, SIGINT), 0);
  EXPECT_EQ(Wait(game), 0) << Read(home + "/game.log");
}

TEST_F(ProgramTest, AFatalSignalEndsTheProgramNonZeroAndSaysWhy) {
  pid_t game = Start({}, "game.log");
  ASSERT_TRUE(Started()) << Read(home + "/game.log");
  ASSERT_EQ(kill(game, SIGSEGV), 0);
  int signal_number = 0;
  int status = Wait(game, &signal_number);
  EXPECT_NE(status, 0);
  EXPECT_NE(status, -1);
  EXPECT_NE(Read(home + "/game.log").find("fatal signal"), std::string::npos) << Read(home + "/game.log");
}

TEST_F(ProgramTest, AnUnusableLockFolderIsReportedAndEndsNonZero) {
  runtime = home + "/not-a-folder";
  { std::ofstream out(runtime); }
  pid_t game = Start({}, "game.log");
  EXPECT_EQ(Wait(game), 1);
  EXPECT_NE(Read(home + "/game.log").find("instance lock"), std::string::npos) << Read(home + "/game.log");
}

TEST_F(ProgramTest, WithoutADisplayTheProgramSaysSoAndEndsNonZeroAtOnce) {
  pid_t game = Start({}, "game.log", "no-such-driver");
  EXPECT_EQ(Wait(game), 1);
  EXPECT_NE(Read(home + "/game.log").find("the display could not start"), std::string::npos)
      << Read(home + "/game.log");
}
