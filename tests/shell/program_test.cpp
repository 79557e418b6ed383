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

#include "tests/support/child_process.h"
#include "tests/support/xvfb_server.h"

#if defined(KZ_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace program_test {

namespace program_test_local {

// Whether the process has a handler for SIGTERM (the SigCgt mask of its
// status, bit 14).
bool CatchesSigterm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (SIGTERM - 1)) & 1ull;
  }
  return false;
}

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

std::vector<std::string> Lines(const std::string& text) {
  std::stringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the program itself says, without the network library's log lines.
std::vector<std::string> Said(const std::string& text) {
  std::vector<std::string> said;
  for (const std::string& line : Lines(text))
    if (line.rfind("KAV ZQ12: ", 0) == 0) said.push_back(line);
  return said;
}

constexpr const char* kRosterLine =
    "Main_InitModule: 1786 FAILED Online Sync Service Roster failed to load. Using default roster";

size_t Count(const std::string& text, const std::string& line) {
  size_t n = 0;
  for (const std::string& l : Lines(text)) n += l == line;
  return n;
}

// Runs the program without root's override of file permissions (gone from
// the bounding and inheritable sets, so not had again at the exec), ending
// 77 when the file $0 can be read all the same or the override cannot be
// dropped here.
const char kWithoutOverride[] =
    "caps=--bounding-set=-dac_override,-dac_read_search; inh=--inh-caps=-dac_override,-dac_read_search; "
    "setpriv \"$caps\" \"$inh\" true 2>/dev/null || exit 77; "
    "exec setpriv \"$caps\" \"$inh\" sh -c 'test -r \"$0\" && exit 77; exec \"$@\"' \"$0\" \"$@\"";

// Who holds the record lock on path, as the lock says; 0 when nobody.
pid_t LockHolder(const std::string& path) {
  int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int asked = fcntl(file, F_GETLK, &lock);
  close(file);
  return asked == 0 && lock.l_type != F_UNLCK ? lock.l_pid : 0;
}

// Whether /proc says the process catches the signal.
bool Catches(pid_t pid, int signal_number) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal_number - 1)) & 1;
  return false;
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
      child_process::ChildEnded(pid);
    }
    if (!home.empty()) {
      std::string command = "rm -rf '" + home + "'";
      ASSERT_EQ(system(command.c_str()), 0);
    }
  }

  // With unreadable, the program runs without root's override of file
  // permissions; the child ends 77 at once when that file can be read all
  // the same.
  pid_t Start(const std::vector<std::string>& arguments, const std::string& log,
              const char* video_driver = "dummy", const std::string& unreadable = "") {
    std::vector<std::string> argv;
    if (!unreadable.empty()) argv = {"sh", "-c", kWithoutOverride, unreadable};
    argv.push_back(kProgram);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::string out = home + "/" + log;
    const pid_t pid = child_process::Spawn(argv,
                                           {{"HOME", home},
                                            {"XDG_DATA_HOME", home + "/data"},
                                            {"XDG_CONFIG_HOME", home + "/config"},
                                            {"XDG_RUNTIME_DIR", runtime},
                                            {"SDL_VIDEODRIVER", video_driver},
                                            {"SDL_AUDIODRIVER", "dummy"}},
                                           {out, out});
    if (pid > 0) running.push_back(pid);
    return pid;
  }

  // The exit status, or -1 when the process did not end in time.
  int Wait(pid_t pid, int* signal_number = nullptr) {
    for (int i = 0; i < 6000; ++i) {
      int status = 0;
      pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) {
        std::erase(running, pid);
        child_process::ChildEnded(pid);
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

  // Polls until done holds or the program ends; *ended is then its exit
  // status (it stays -1 while the program runs).
  template <typename F>
  bool UntilOrEnded(pid_t pid, int* ended, F done) {
    return Until([&] {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(running, pid);
        child_process::ChildEnded(pid);
        *ended = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
      }
      return done();
    });
  }

  bool Started() {
    return Until([&] { return Exists(key_file); });
  }

  std::string home, runtime, saves, key_file;
  std::vector<pid_t> running;
};

}  // namespace program_test_local

using program_test_local::Exists;
using program_test_local::Lines;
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

TEST_F(ProgramTest, AStalePidInTheLockFileNeverEndsAStranger) {
  const std::string lock = runtime + "/KAV ZQ12.lock";
  pid_t first = Start({}, "first.log");
  // From the moment the lock is held, a raise request is answered.
  ASSERT_TRUE(Until([&] { return program_test_local::LockHolder(lock) == first; })) << Read(home + "/first.log");
  EXPECT_TRUE(program_test_local::Catches(first, SIGUSR1));
  ASSERT_TRUE(Started()) << Read(home + "/first.log");

  // The file names a live process that has nothing to do with the game, as
  // it would after an instance ended and its number went to another.
  pid_t stranger = fork();
  if (stranger == 0) {
    signal(SIGUSR1, SIG_DFL);
    for (;;) pause();
  }
  running.push_back(stranger);
  { std::ofstream(lock, std::ios::trunc) << stranger << "\n"; }
  pid_t second = Start({}, "second.log");
  EXPECT_EQ(Wait(second), 0) << Read(home + "/second.log");
  EXPECT_EQ(waitpid(stranger, nullptr, WNOHANG), 0) << "the stranger lives";
  EXPECT_EQ(kill(first, 0), 0) << "the first instance keeps running";
  ASSERT_EQ(kill(first, SIGTERM), 0);
  EXPECT_EQ(Wait(first), 0) << Read(home + "/first.log");
}

TEST_F(ProgramTest, AClosedTerminalEndsTheProgramAsSigtermDoesWithTheSettingsWritten) {
  pid_t game = Start({}, "game.log");
  const std::string config = saves + "Config.cfg";
  ASSERT_TRUE(Until([&] { return Exists(config); })) << Read(home + "/game.log");
  ASSERT_EQ(std::remove(config.c_str()), 0);
  ASSERT_EQ(kill(game, SIGHUP), 0);
  EXPECT_EQ(Wait(game), 0) << Read(home + "/game.log");
  EXPECT_NE(Read(config).find("VIDEOSETTING_WIDTH = "), std::string::npos) << "written again at the end";
}

TEST_F(ProgramTest, AnUnreadableConfigurationIsKeptAndTheProgramRunsOnDefaults) {
  std::string command = "mkdir -p '" + saves + "'";
  ASSERT_EQ(system(command.c_str()), 0);
  const std::string config = saves + "Config.cfg";
  const std::string settings = "VIDEOSETTING_WIDTH = 12345\r\nLANGUAGE = 7\r\n";
  { std::ofstream(config, std::ios::binary) << settings; }
  ASSERT_EQ(chmod(config.c_str(), 0), 0);
  pid_t game = Start({}, "game.log", "dummy", config);
  int ended = -1;
  ASSERT_TRUE(UntilOrEnded(game, &ended, [&] { return !program_test_local::Said(Read(home + "/game.log")).empty(); }));
  if (ended == 77) GTEST_SKIP() << "a file of mode 000 stays readable here";
  ASSERT_EQ(ended, -1) << "ended early: " << Read(home + "/game.log");
  ASSERT_EQ(kill(game, SIGTERM), 0);
  EXPECT_EQ(Wait(game), 0) << Read(home + "/game.log");
  // Both writes of the run passed it by.
  EXPECT_EQ(Read(config), settings);
  std::vector<std::string> said = program_test_local::Said(Read(home + "/game.log"));
  ASSERT_EQ(said.size(), 1u) << Read(home + "/game.log");
  EXPECT_EQ(said[0], "KAV ZQ12: cannot read SAVES:Config.cfg: Permission denied; running on the defaults, the file is kept");
}

TEST_F(ProgramTest, AnUnusableSavesFolderInTheSettingsKeyGivesWayToTheXdgFolder) {
  std::string command = "mkdir -p '" + home + "/config/Software/RI Radadi'";
  ASSERT_EQ(system(command.c_str()), 0);
  { std::ofstream(key_file) << "Saves=s:/proc/nope/\n"; }
  pid_t game = Start({}, "game.log");
  ASSERT_TRUE(Until([&] { return Exists(saves + "Config.cfg"); })) << Read(home + "/game.log");
  ASSERT_EQ(kill(game, SIGTERM), 0);
  EXPECT_EQ(Wait(game), 0) << Read(home + "/game.log");
  std::vector<std::string> said = program_test_local::Said(Read(home + "/game.log"));
  ASSERT_EQ(said.size(), 1u) << Read(home + "/game.log");
  EXPECT_EQ(said[0], "KAV ZQ12: ignoring \"Saves\"=/proc/nope/ from the settings key: No such file or directory");
}

// A data folder the user may not write, with nothing in it: each user
// folder's message names the refusal, not the folders below it that are
// missing because of it.
TEST_F(ProgramTest, AReadOnlyEmptyDataFolderIsReportedWithTheRealCause) {
  const std::string data = home + "/data";
  ASSERT_EQ(mkdir(data.c_str(), 0500), 0);
  const std::string probe = home + "/probe";
  { std::ofstream(probe) << "x"; }
  ASSERT_EQ(chmod(probe.c_str(), 0), 0);
  pid_t game = Start({}, "game.log", "dummy", probe);
  int ended = -1;
  ASSERT_TRUE(UntilOrEnded(game, &ended, [&] { return Read(home + "/game.log").find("Saves/: ") != std::string::npos; }))
      << Read(home + "/game.log");
  if (ended == 77) GTEST_SKIP() << "a file of mode 000 stays readable here";
  ASSERT_EQ(ended, -1) << "ended early: " << Read(home + "/game.log");
  // The folders are made before the signal handlers are installed: the
  // SIGTERM waits until the program catches it.
  ASSERT_TRUE(Until([&] { return program_test_local::CatchesSigterm(game); })) << Read(home + "/game.log");
  ASSERT_EQ(kill(game, SIGTERM), 0);
  EXPECT_EQ(Wait(game), 0) << Read(home + "/game.log");
  const std::string log = Read(home + "/game.log");
  for (const char* folder : {"shoes", "Online Data", "Saves", "Cache"}) {
    const std::string line =
        "KAV ZQ12: cannot make the folder " + data + "/RI Radadi/KAV ZQ12/" + folder + "/: Permission denied";
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  EXPECT_EQ(log.find("No such file or directory"), std::string::npos) << log;
}

// Whether the default roster installs is shown by module initialisation's
// own run (a SIGTERM here may come before the roster's step).
TEST_F(ProgramTest, SigtermDuringOrAfterStartUpEndsWithZeroAndTheSettingsWritten) {
  pid_t game = Start({}, "game.log");
  const std::string config = saves + "Config.cfg";
  // The roster's step comes after "Config.cfg" was first written.
  ASSERT_TRUE(Until([&] { return Exists(config); })) << Read(home + "/game.log");
  ASSERT_EQ(std::remove(config.c_str()), 0);
  ASSERT_EQ(kill(game, SIGTERM), 0);
  EXPECT_EQ(Wait(game), 0) << Read(home + "/game.log");
  EXPECT_LE(program_test_local::Count(Read(home + "/game.log"), program_test_local::kRosterLine), 1u);
  EXPECT_TRUE(Exists(config)) << "the main loop ended and the shutdown wrote the settings again";
}
#if defined(KZ_HAVE_X11)

TEST_F(ProgramTest, UnderXvfbTheWindowOpensAndClosingItEndsTheProgramWithZero) {
  xvfb_server::XVFB_SERVER server;
  if (!server.Start()) GTEST_SKIP() << "no Xvfb server";
  const std::string name = server.display;
  Display* display = nullptr;
  ASSERT_TRUE(Until([&] { return (display = XOpenDisplay(name.c_str())) != nullptr; })) << "Xvfb did not start";
  const char* kept_display = getenv("DISPLAY");
  const std::string kept = kept_display ? kept_display : "";
  setenv("DISPLAY", name.c_str(), 1);
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver keeps its own memory to the end
  pid_t game = Start({}, "game.log", "x11");
  if (kept_display)
    setenv("DISPLAY", kept.c_str(), 1);
  else
    unsetenv("DISPLAY");
  Window window = 0;
  int ended = -1;
  // The walk asks windows that may vanish under it (the program's own
  // short-lived ones): such an error is no failure, and Xlib's default
  // handler would end the test process.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  ASSERT_TRUE(UntilOrEnded(game, &ended, [&] {
    return (window = xvfb_server::FindWindowByClass(display, DefaultRootWindow(display), "kzgame")) != 0;
  })) << Read(home + "/game.log");
  ASSERT_EQ(ended, -1) << Read(home + "/game.log");
  xvfb_server::SendWindowClose(display, window);
  EXPECT_EQ(Wait(game), 0) << Read(home + "/game.log");
  XCloseDisplay(display);
}
#endif

}  // namespace program_test
