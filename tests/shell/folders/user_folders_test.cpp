#include "shell/folders/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/file/game_devices.h"
#include "platform/registry.h"

namespace user_folders_test {

namespace user_folders_test_local {

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::vector<std::string> StderrLines(std::string text) {
  std::stringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// A fresh folder of each test's own below the process's home (tests/support),
// whatever others set or made there before; the devices get their folders
// from the shell's look-up.
class UserFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = getenv("KZ_TEST_HOME");
    ASSERT_NE(home, nullptr);
    std::string pattern = std::string(home) + "/folders-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* value = getenv(name);
      saved.emplace_back(name, value ? value : "");
    }
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  }
  void TearDown() override {
    FileGame_SetUserFolderSource(nullptr);
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  }
  std::string root;
  std::vector<std::pair<std::string, std::string>> saved;
};

}  // namespace user_folders_test_local

using user_folders_test_local::UserFolders;

// The settings key names another saves folder than the environment gives.
TEST_F(UserFolders, TheGameDevicesAndTheShellNameOneFolderWhenTheKeyAndTheEnvironmentDisagree) {
  using user_folders_test_local::Wide;
  const std::string keyed_saves = root + "/elsewhere/saves/";
  ASSERT_EQ(PlatformRegistry_WriteString(MAIN_REGISTRY_KEY, "Saves", keyed_saves.c_str()), 1);
  Main_InstallUserFolders();
  KZFILE fs;
  Main_MountGameDevices(&fs);

  ASSERT_NE(Main_GetSavesFolder(), nullptr);
  EXPECT_EQ(std::string(Main_GetSavesFolder()), keyed_saves) << "the key comes first";
  ASSERT_TRUE(fs.SaveFile(u"SAVES:Config.cfg", "FULLSCREEN = 1\r\n", 0, 16));
  std::ifstream written(keyed_saves + "Config.cfg", std::ios::binary);
  std::string line;
  EXPECT_TRUE(std::getline(written, line));
  EXPECT_EQ(line, "FULLSCREEN = 1\r");
  struct stat info;
  EXPECT_NE(stat((root + "/data/RI Radadi/KAV ZQ12/Saves").c_str(), &info), 0) << "no second saves folder";

  // Every device on a user folder stands where the shell's getter points.
  struct ROW {
    int32_t device;
    const char* (*folder)();
  } rows[] = {
      {1, &Main_GetShoesFolder},
      {2, &Main_GetOnlineDataFolder},
      {3, &Main_GetSavesFolder},
      {4, &Main_GetCacheFolder},
  };
  for (const ROW& row : rows) {
    ASSERT_NE(row.folder(), nullptr) << row.device;
    EXPECT_EQ(std::u16string(FileGame_GetDevice(row.device)->Root()), Wide(row.folder())) << row.device;
  }
  EXPECT_EQ(std::string(Main_GetCacheFolder()), root + "/data/RI Radadi/KAV ZQ12/Cache/");
  ASSERT_NE(Main_GetExecutableFolder(), nullptr);
  EXPECT_EQ(std::u16string(FileGame_GetDevice(0)->Root()), Wide(Main_GetExecutableFolder()));
  FileGame_SetUserFolderSource(nullptr);
}

// The key's value is outside input: one that cannot serve as a folder is
// ignored with one line, stays in the key, and the environment's folder
// serves, for the devices and the getters alike.
TEST_F(UserFolders, AKeyFolderThatCannotServeGivesWayToTheEnvironmentsFolder) {
  using namespace user_folders_test_local;
  const std::string work = root + "/work";
  ASSERT_EQ(mkdir(work.c_str(), 0700), 0);
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof(before)), nullptr);
  ASSERT_EQ(chdir(work.c_str()), 0);
  { std::ofstream file(root + "/a-file"); }
  struct CASE {
    std::string value;
    std::string said;
  } cases[] = {
      {"/proc/nope/", "/proc/nope/ from the settings key: No such file or directory"},
      {"/proc/nope", "/proc/nope/ from the settings key: No such file or directory"},
      {"relative/saves", "relative/saves/ from the settings key: not an absolute folder"},
      {root + "/a-file/saves/", root + "/a-file/saves/ from the settings key: Not a directory"},
  };
  // A name outside the four, so that every case speaks.
  const std::string fallback = root + "/data/RI Radadi/KAV ZQ12/Elsewhere/";
  for (const CASE& c : cases) {
    ASSERT_EQ(PlatformRegistry_WriteString(MAIN_REGISTRY_KEY, "Elsewhere", c.value.c_str()), 1);
    char folder[MAIN_PATH_CAPACITY];
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(Main_GetUserFolder(folder, "Elsewhere", MAIN_PATH_CAPACITY), 1) << c.value;
    std::vector<std::string> said = StderrLines(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(std::string(folder), fallback);
    ASSERT_EQ(said.size(), 1u) << c.value;
    EXPECT_EQ(said[0], "KAV ZQ12: ignoring \"Elsewhere\"=" + c.said);
    char kept[MAIN_PATH_CAPACITY];
    ASSERT_EQ(PlatformRegistry_ReadString(MAIN_REGISTRY_KEY, "Elsewhere", kept, sizeof(kept)), 1);
    EXPECT_EQ(std::string(kept), c.value) << "left for a later start";
  }
  EXPECT_FALSE(Exists(work + "/relative")) << "nothing under the working folder";
  ASSERT_EQ(chdir(before), 0);

  // "Saves" itself: the devices mount first, the getter looks again; one line.
  // (The getter's own cache may hold an earlier test's folder when the
  // tests share a process, so the look-up under it is asked.)
  ASSERT_EQ(PlatformRegistry_WriteString(MAIN_REGISTRY_KEY, "Saves", "/proc/nope/"), 1);
  const std::string saves = root + "/data/RI Radadi/KAV ZQ12/Saves/";
  ::testing::internal::CaptureStderr();
  Main_InstallUserFolders();
  KZFILE fs;
  Main_MountGameDevices(&fs);
  char got[MAIN_PATH_CAPACITY];
  ASSERT_EQ(Main_GetUserFolder(got, "Saves", MAIN_PATH_CAPACITY), 1);
  std::vector<std::string> said = StderrLines(::testing::internal::GetCapturedStderr());
  EXPECT_EQ(std::string(got), saves);
  EXPECT_EQ(std::u16string(FileGame_GetDevice(3)->Root()), Wide(saves));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "KAV ZQ12: ignoring \"Saves\"=/proc/nope/ from the settings key: No such file or directory");
  ASSERT_TRUE(fs.SaveFile(u"SAVES:Config.cfg", "LANGUAGE = 0\r\n", 0, 14));
  EXPECT_TRUE(Exists(saves + "Config.cfg"));
}

// A data folder that cannot hold the user folders: each is said once, and
// its device stands on no folder.
TEST_F(UserFolders, AFolderThatCannotBeMadeIsSaidOnce) {
  using namespace user_folders_test_local;
  const std::string data = root + "/data-is-a-file";
  { std::ofstream file(data); }
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/no-key").c_str(), 1);  // whatever other tests stored
  Main_InstallUserFolders();
  KZFILE fs;
  ::testing::internal::CaptureStderr();
  Main_MountGameDevices(&fs);
  Main_MountGameDevices(&fs);
  std::vector<std::string> said = StderrLines(::testing::internal::GetCapturedStderr());
  ASSERT_EQ(said.size(), 4u);
  EXPECT_EQ(said[2], "KAV ZQ12: cannot make the folder " + data + "/RI Radadi/KAV ZQ12/Saves/: Not a directory");
  EXPECT_EQ(std::u16string(FileGame_GetDevice(3)->Root()), u"");
}

}  // namespace user_folders_test
