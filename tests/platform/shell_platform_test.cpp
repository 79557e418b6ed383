#include <gtest/gtest.h>

#include <chrono>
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

#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "platform/signals.h"
#include "platform/window.h"

namespace shell_platform_test {

namespace shell_platform_test_local {

class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kz_platform_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  }
  void TearDown() override {
    PlatformInstanceLock_Release();
    std::string command = "rm -rf '" + root + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  std::string root;
};

void Pause() {
  timespec wait = {0, 1000 * 1000};
  nanosleep(&wait, nullptr);
}

// A child that only waits to be ended: the stranger whose number a stale
// lock file names. SIGUSR1 would end it.
pid_t StartStranger() {
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGUSR1, SIG_DFL);
    for (;;) pause();
  }
  return pid;
}

bool Running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// The exit status, or -1 when the child does not end within 10 s.
int WaitFor(pid_t pid) {
  for (int i = 0; i < 10000; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    Pause();
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// A child that takes the lock (with SIGUSR1 at its default action until
// then) and ends 0 once asked to raise its window, 1 when not asked in 10 s,
// 2 when it did not get the lock. With ready, it writes one byte there once
// it holds the lock.
pid_t StartHolder(const char* name, int ready) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  signal(SIGUSR1, SIG_DFL);
  if (PlatformInstanceLock_Acquire(name) != PLATFORM_INSTANCE_LOCK_ACQUIRED) _exit(2);
  if (ready >= 0 && write(ready, "x", 1) != 1) _exit(3);
  for (int i = 0; i < 10000; ++i) {
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message))
      if (message.kind == PLATFORM_MESSAGE_RAISE) _exit(0);
    Pause();
  }
  _exit(1);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Whether /proc says the process catches the signal.
bool Catches(pid_t pid, int signal_number) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (signal_number - 1)) & 1;
  }
  return false;
}

}  // namespace shell_platform_test_local

using shell_platform_test_local::TempHome;

TEST_F(TempHome, TheInstanceLockIsExclusiveAndNamesItsHolder) {
  char path[512];
  ASSERT_EQ(PlatformInstanceLock_GetPath("kz test", path, sizeof(path)), 1);
  EXPECT_EQ(std::string(path), root + "/kz test.lock");
  // Another holder: a lock taken on its own open file description, which
  // conflicts with the instance lock even within one process, and whose
  // holder the lock does not name.
  int other = open(path, O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(other, F_OFD_SETLK, &whole), 0);
  EXPECT_EQ(PlatformInstanceLock_Acquire("kz test"), PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE);
  EXPECT_EQ(PlatformInstanceLock_GetHolder("kz test"), 0) << "not said by the lock";
  EXPECT_EQ(PlatformInstanceLock_SignalHolder("kz test"), 0);
  close(other);

  ASSERT_EQ(PlatformInstanceLock_Acquire("kz test"), PLATFORM_INSTANCE_LOCK_ACQUIRED);
  EXPECT_EQ(PlatformInstanceLock_GetHolder("kz test"), getpid());
  EXPECT_EQ(PlatformInstanceLock_SignalHolder("kz test"), 0) << "never signals itself";
  PlatformInstanceLock_Release();
  EXPECT_EQ(PlatformInstanceLock_IsHeld(), 0);
}

TEST_F(TempHome, OnlyTheProcessThatHoldsTheLockIsSignalledNeverTheOneTheFileNames) {
  using namespace shell_platform_test_local;
  char path[512];
  ASSERT_EQ(PlatformInstanceLock_GetPath("kz test", path, sizeof(path)), 1);
  // A holder that ended long ago left its number, which a stranger has now.
  pid_t stranger = StartStranger();
  ASSERT_GT(stranger, 0);
  WriteFile(path, std::to_string(stranger) + "\n");
  EXPECT_EQ(PlatformInstanceLock_GetHolder("kz test"), 0);
  EXPECT_EQ(PlatformInstanceLock_SignalHolder("kz test"), 0);

  // The holder, while the file still names the stranger.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = StartHolder("kz test", ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);
  WriteFile(path, std::to_string(stranger) + "\n");
  EXPECT_EQ(PlatformInstanceLock_Acquire("kz test"), PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE);
  EXPECT_EQ(PlatformInstanceLock_GetHolder("kz test"), holder);
  EXPECT_EQ(PlatformInstanceLock_SignalHolder("kz test"), 1);
  EXPECT_EQ(WaitFor(holder), 0) << "the holder heard the request";
  EXPECT_TRUE(Running(stranger));
  EXPECT_EQ(PlatformInstanceLock_SignalHolder("kz test"), 0) << "the lock ended with its holder";
  EXPECT_TRUE(Running(stranger));
  kill(stranger, SIGKILL);
  waitpid(stranger, nullptr, 0);
}

TEST_F(TempHome, TheHolderAnswersTheRaiseRequestFromTheMomentItHoldsTheLock) {
  using namespace shell_platform_test_local;
  pid_t holder = StartHolder("kz test", -1);
  ASSERT_GT(holder, 0);
  // Asked as often as it can be, up to half a minute: a loaded machine may
  // be slow to start the holder.
  int32_t seen = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (seen != holder && Running(holder) && std::chrono::steady_clock::now() < end)
    seen = PlatformInstanceLock_GetHolder("kz test");
  ASSERT_EQ(seen, holder);
  // At once, as a second instance would: the handler is already there.
  EXPECT_TRUE(Catches(holder, SIGUSR1));
  ASSERT_EQ(kill(holder, SIGUSR1), 0);
  EXPECT_EQ(WaitFor(holder), 0);
}

TEST_F(TempHome, TheLockMakesTheFoldersOnItsWay) {
  setenv("XDG_RUNTIME_DIR", (root + "/not/yet").c_str(), 1);
  ASSERT_EQ(PlatformInstanceLock_Acquire("kz test"), PLATFORM_INSTANCE_LOCK_ACQUIRED);
  struct stat st;
  EXPECT_EQ(stat((root + "/not/yet/kz test.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(TempHome, ALockFolderThatCannotBeUsedIsAnErrorNotAnotherInstance) {
  std::string file = root + "/plain";
  ASSERT_EQ(system(("touch '" + file + "'").c_str()), 0);
  setenv("XDG_RUNTIME_DIR", file.c_str(), 1);  // a file, not a folder
  EXPECT_EQ(PlatformInstanceLock_Acquire("kz test"), PLATFORM_INSTANCE_LOCK_ERROR);
  EXPECT_NE(std::string(PlatformInstanceLock_GetError()).find("plain"), std::string::npos);
}

TEST_F(TempHome, RegistryValuesRoundTripAndReplaceEachOther) {
  const char* key = "Software\\Test Co\\Game";
  EXPECT_EQ(PlatformRegistry_KeyExists(key), 0);
  uint32_t word = 0;
  EXPECT_EQ(PlatformRegistry_ReadDword(key, "SetupLanguage", &word), 0);
  ASSERT_EQ(PlatformRegistry_WriteDword(key, "SetupLanguage", 1041), 1);
  ASSERT_EQ(PlatformRegistry_WriteString(key, "Saves", "/a/b/"), 1);
  ASSERT_EQ(PlatformRegistry_WriteString(key, "Saves", "/c/"), 1);
  ASSERT_EQ(PlatformRegistry_WriteString(key, "Empty", ""), 1);
  EXPECT_EQ(PlatformRegistry_KeyExists(key), 1);
  ASSERT_EQ(PlatformRegistry_ReadDword(key, "SetupLanguage", &word), 1);
  EXPECT_EQ(word, 1041u);
  char text[8];
  ASSERT_EQ(PlatformRegistry_ReadString(key, "Saves", text, sizeof(text)), 1);
  EXPECT_STREQ(text, "/c/");
  ASSERT_EQ(PlatformRegistry_ReadString(key, "Empty", text, sizeof(text)), 1);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(PlatformRegistry_ReadString(key, "Saves", text, 3), 0) << "does not fit";
  EXPECT_EQ(PlatformRegistry_ReadDword(key, "Saves", &word), 0) << "a string is not a word";
  EXPECT_EQ(PlatformRegistry_WriteString(key, "bad=name", "x"), 0);
  EXPECT_EQ(PlatformRegistry_WriteString(key, "Line", "a\nb"), 0);
}

TEST_F(TempHome, DamagedRegistryLinesAreSkipped) {
  const char* key = "Software\\Test Co\\Damaged";
  char path[512];
  ASSERT_EQ(PlatformRegistry_GetKeyPath(key, path, sizeof(path)), 1);
  ASSERT_EQ(PlatformRegistry_WriteDword(key, "Good", 5), 1);
  FILE* file = fopen(path, "ab");
  ASSERT_NE(file, nullptr);
  fputs("garbage\nWord=d:12x\nBig=d:99999999999\n=s:nothing\n", file);
  fclose(file);
  uint32_t word = 0;
  EXPECT_EQ(PlatformRegistry_ReadDword(key, "Word", &word), 0);
  EXPECT_EQ(PlatformRegistry_ReadDword(key, "Big", &word), 0);
  ASSERT_EQ(PlatformRegistry_ReadDword(key, "Good", &word), 1);
  EXPECT_EQ(word, 5u);
  EXPECT_EQ(PlatformRegistry_GetKeyPath("..\\escape", path, sizeof(path)), 0);
}

TEST(PlatformSignals, TerminationAndRaiseRequestsBecomeMessages) {
  // Keep the sanitizers' own handlers of the fatal signals.
  const int kSignals[] = {SIGINT, SIGTERM, SIGUSR1, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGHUP};
  constexpr int kCount = sizeof kSignals / sizeof kSignals[0];
  struct sigaction saved[kCount];
  for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], nullptr, &saved[i]);
  PlatformSignals_Install();
  PLATFORM_MESSAGE message;
  while (PlatformWindow_PeekMessage(&message)) {
  }
  raise(SIGTERM);
  ASSERT_EQ(PlatformWindow_PeekMessage(&message), 1);
  EXPECT_EQ(message.kind, PLATFORM_MESSAGE_QUIT_REQUEST);
  raise(SIGUSR1);
  ASSERT_EQ(PlatformWindow_PeekMessage(&message), 1);
  EXPECT_EQ(message.kind, PLATFORM_MESSAGE_RAISE);
  raise(SIGINT);
  ASSERT_EQ(PlatformWindow_PeekMessage(&message), 1);
  EXPECT_EQ(message.kind, PLATFORM_MESSAGE_QUIT_REQUEST);
  raise(SIGHUP);  // the terminal closed
  ASSERT_EQ(PlatformWindow_PeekMessage(&message), 1);
  EXPECT_EQ(message.kind, PLATFORM_MESSAGE_QUIT_REQUEST);
  for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &saved[i], nullptr);
}

}  // namespace shell_platform_test
