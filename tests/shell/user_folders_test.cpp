#include "shell/folders/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "engine/file/file_system.h"
#include "engine/file/game_devices.h"
#include "platform/registry.h"

namespace user_folders_test_local {

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace user_folders_test_local

// The settings key names another saves folder than the environment gives.
TEST(UserFolders, TheGameDevicesAndTheShellNameOneFolderWhenTheKeyAndTheEnvironmentDisagree) {
  using user_folders_test_local::Wide;
  // The process's own fresh home (tests/support), whatever others set.
  ASSERT_NE(getenv("KZ_TEST_HOME"), nullptr);
  const std::string root = getenv("KZ_TEST_HOME");
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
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
