/*
 * Checks start-up helpers through their return values and side effects: the refusal text per
 * language, command-line switches, user folders and the machine serial. The folder tests run on a
 * fixture that redirects the XDG variables before each body, so the folder lookup and the registry
 * it reads and writes stay inside one temporary root. The other tests need no fixture; the serial
 * test makes and removes its own file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/hash/name_hash.h"
#include "platform/registry.h"
#include "shell/folders/user_folders.h"
#include "shell/main/run/main_run.h"

namespace startup_test {

namespace startup_test_local {

// Points the user folders and the registry at a fresh temporary folder.
class UserFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place, so the pattern must be a writable array. If it fails, the
    // assertion also skips the test body, which would otherwise run against the real user folders.
    char pattern[] = "/tmp/kz_startup_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  }
  void TearDown() override {
    std::string command = "rm -rf '" + root + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  std::string root;
};

}  // namespace startup_test_local

using startup_test_local::UserFolderTest;

TEST(Startup, TheColourDepthRefusalFollowsTheUserLanguage) {
  // rfind with position 0 can match only at the start, so 0 means the text begins with this
  // prefix.
  EXPECT_EQ(std::string(Main_GetColorDepthRefusal("German"_kzhash)).rfind("Dieses Spiel", 0), 0u);
  EXPECT_EQ(std::string(Main_GetColorDepthRefusal("Spanish"_kzhash)).rfind("Este juego", 0), 0u);
  // A language without its own text here gets the English one.
  EXPECT_STREQ(Main_GetColorDepthRefusal("Russian"_kzhash),
               "This game requires that your desktop color quality be set to a minimum of 16 bits.");
}

TEST(Startup, CommandLineSwitchesAreCaseSensitiveSubstrings) {
  char program[] = "kzgame";
  char safe[] = "/safemode";
  char* argv[] = {program, safe};
  Main_SetCommandLine(2, argv);
  // The leading space is part of the searched text: it matches the gap between the program name
  // and the first argument.
  EXPECT_EQ(Main_HasCommandLineSwitch(" /safemode"), 1);
  char upper[] = "/SAFEMODE";
  argv[1] = upper;
  Main_SetCommandLine(2, argv);
  EXPECT_EQ(Main_HasCommandLineSwitch(" /safemode"), 0);
  Main_SetCommandLine(1, argv);
  EXPECT_EQ(Main_HasCommandLineSwitch(" /safemode"), 0);
}

TEST_F(UserFolderTest, AFolderIsBuiltUnderTheDataFolderAndRecordedInTheRegistry) {
  char path[MAIN_PATH_CAPACITY];
  ASSERT_EQ(Main_GetUserFolder(path, "Online Data", MAIN_PATH_CAPACITY), 1);
  EXPECT_EQ(std::string(path), root + "/data/RI Radadi/KAV ZQ12/Online Data/");
  char stored[MAIN_PATH_CAPACITY];
  ASSERT_EQ(PlatformRegistry_ReadString(MAIN_REGISTRY_KEY, "Online Data", stored, sizeof(stored)), 1);
  EXPECT_STREQ(stored, path);
  // The root alone has 22 characters, so neither the recorded path nor a rebuilt one fits in 20.
  EXPECT_EQ(Main_GetUserFolder(path, "Online Data", 20), 0) << "does not fit";
}

TEST_F(UserFolderTest, ARegistryValueGainsItsFinalSeparatorOrIsRebuiltWhenNoRoomIsLeft) {
  ASSERT_EQ(PlatformRegistry_WriteString(MAIN_REGISTRY_KEY, "Cache", "/elsewhere/cache"), 1);
  char path[MAIN_PATH_CAPACITY];
  ASSERT_EQ(Main_GetUserFolder(path, "Cache", MAIN_PATH_CAPACITY), 1);
  EXPECT_STREQ(path, "/elsewhere/cache/");

  // A value that fills the capacity leaves no room for the '/': the folder
  // is rebuilt under the data folder and the registry corrected.
  std::string rebuilt = root + "/data/RI Radadi/KAV ZQ12/shoes/";
  // Exactly the rebuilt path plus its terminator. The stored value has the same length, so it fits
  // as it stands, but an added '/' would need one byte more.
  int32_t capacity = static_cast<int32_t>(rebuilt.size()) + 1;
  std::string full(rebuilt.size(), 'x');
  full[0] = '/';
  ASSERT_EQ(PlatformRegistry_WriteString(MAIN_REGISTRY_KEY, "shoes", full.c_str()), 1);
  ASSERT_EQ(Main_GetUserFolder(path, "shoes", capacity), 1);
  EXPECT_EQ(std::string(path), rebuilt);
  char stored[MAIN_PATH_CAPACITY];
  ASSERT_EQ(PlatformRegistry_ReadString(MAIN_REGISTRY_KEY, "shoes", stored, sizeof(stored)), 1);
  EXPECT_EQ(std::string(stored), rebuilt);
}

TEST(Startup, TheMachineSerialIsTheFirstEightHexDigitsOfTheMachineId) {
  char pattern[] = "/tmp/kz_machine_id_XXXXXX";
  // Only the unique name is needed; the loop reopens the file by path, and "wb" empties it for
  // each case.
  const int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  close(fd);
  const struct {
    const char* content;
    uint32_t serial;
  } cases[] = {
      {"0123abcdEF4567890123456789abcdef\n", 0x0123ABCDu},
      {"ffffffff", 0xFFFFFFFFu},
      {"0123abc", 0},    // too short
      {"0123abxd9", 0},  // not hex
      {"", 0},
  };
  for (const auto& c : cases) {
    FILE* file = std::fopen(pattern, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(c.content, file);
    std::fclose(file);
    EXPECT_EQ(Main_ReadMachineSerial(pattern), c.serial) << c.content;
  }
  unlink(pattern);
  EXPECT_EQ(Main_ReadMachineSerial(pattern), 0u);
  EXPECT_EQ(Main_ReadMachineSerial(nullptr), 0u);
  // Starts at 1 so that a call that writes nothing is noticed even where the expected serial is 0.
  uint32_t serial = 1;
  Main_GetSystemVolumeSerial(&serial);
  EXPECT_EQ(serial, Main_ReadMachineSerial("/etc/machine-id"));
}

}  // namespace startup_test
