#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "platform/signals.h"
#include "platform/window.h"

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

}  // namespace shell_platform_test_local

using shell_platform_test_local::TempHome;

TEST_F(TempHome, TheInstanceLockIsExclusiveAndNamesItsHolder) {
  char path[512];
  ASSERT_EQ(PlatformInstanceLock_GetPath("kz test", path, sizeof(path)), 1);
  EXPECT_EQ(std::string(path), root + "/kz test.lock");
  // Another holder: a lock taken on its own open file.
  int other = open(path, O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(PlatformInstanceLock_Acquire("kz test"), PLATFORM_INSTANCE_LOCK_HELD_ELSEWHERE);
  close(other);

  ASSERT_EQ(PlatformInstanceLock_Acquire("kz test"), PLATFORM_INSTANCE_LOCK_ACQUIRED);
  EXPECT_EQ(PlatformInstanceLock_GetHolder("kz test"), getpid());
  EXPECT_EQ(PlatformInstanceLock_SignalHolder("kz test"), 0) << "never signals itself";
  PlatformInstanceLock_Release();
  EXPECT_EQ(PlatformInstanceLock_IsHeld(), 0);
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
  const int kSignals[] = {SIGINT, SIGTERM, SIGUSR1, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
  struct sigaction saved[8];
  for (int i = 0; i < 8; ++i) sigaction(kSignals[i], nullptr, &saved[i]);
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
  for (int i = 0; i < 8; ++i) sigaction(kSignals[i], &saved[i], nullptr);
}
