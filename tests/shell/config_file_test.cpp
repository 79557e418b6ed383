/*
 * Takes the config table through real files in a temporary folder that each test gets for itself.
 * Two devices stand on that same folder, an ordinary one and one whose writes fail, so a failed
 * write goes at the very file a good write made. Results are checked behind the devices' back, by
 * reading the file and listing the folder directly. The last test points the registry at a second
 * temporary folder to see how the setup language becomes a default.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "league/game_mode/config_checksum.h"
#include "platform/registry.h"
#include "shell/config/config.h"

namespace {

// A disk device whose writes fail after the first few bytes, as on a full disk.
class FAILING_DISK_DEVICE : public KZWIN32FILEDEVICE {
 protected:
  // Up to ten bytes really reach the disk before the failure is reported, so a request for 900
  // bytes leaves a ten-byte fragment. The caller sees both a 0 result and an error on the handle.
  int DoWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) override {
    KZWIN32FILEDEVICE::DoWrite(handle, buffer, offset, count < 10 ? count : 10);
    SetHandleError(handle, "disk full");
    return 0;
  }
};

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable
    // array.
    char pattern[] = "/tmp/kz_config_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    device_root_ = root_ + "/";  // the device keeps the pointer
    KZWIN32FILEDEVICE_MOUNT good{KZWIN32FILEDEVICE_MOUNT_MAGIC, Util_HashNameConst("CFGTEST:"), nullptr,
                                 device_root_.c_str()};
    // Same folder as the good mount: CFGFAIL:Config.cfg and CFGTEST:Config.cfg name one file on
    // disk.
    KZWIN32FILEDEVICE_MOUNT bad{KZWIN32FILEDEVICE_MOUNT_MAGIC, Util_HashNameConst("CFGFAIL:"), nullptr,
                                device_root_.c_str()};
    ASSERT_TRUE(device_.Mount(&good));
    ASSERT_TRUE(failing_.Mount(&bad));
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device_));
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&failing_));
    for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key)
      Main_SetConfigDefault(key, MAIN_CONFIG_KEYS[key].default_value);
    Main_ResetConfigToDefaults();
  }
  void TearDown() override {
    // The file system was given the addresses of fixture members, so both must be taken out before
    // the fixture is destroyed.
    File_GetFileSystem().UnregisterDevice(&device_);
    File_GetFileSystem().UnregisterDevice(&failing_);
    std::string command = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // Binary mode keeps the \r\n pairs as they are on disk. A missing file gives an empty string.
  std::string FileText() const {
    std::ifstream in(root_ + "/Config.cfg", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Skipping names that start with a dot drops the folder's own "." and ".." entries, so a folder
  // holding just Config.cfg counts as 1.
  int EntriesInFolder() const {
    int count = 0;
    DIR* dir = opendir(root_.c_str());
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    return count;
  }

  // The strings are declared before the devices and so are destroyed after them, which keeps the
  // root pointer valid for as long as the devices exist.
  std::string root_;
  std::string device_root_;
  KZWIN32FILEDEVICE device_;
  FAILING_DISK_DEVICE failing_;
};

TEST_F(ConfigFileTest, WritesThe36LinesAndReadsThemBack) {
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 0) << "missing file";
  Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH, 1280);
  Main_SetConfigValue(MAIN_CONFIG_WINDOW_Y, -40);
  ASSERT_EQ(Main_WriteConfigFile(u"CFGTEST:Config.cfg"), 1);
  EXPECT_EQ(GameMode_GetConfigChecksum(), Main_ComputeConfigChecksum());
  std::string text = FileText();
  // rfind with position 0 tries only the start of the text, so this checks the first two lines and
  // their order.
  EXPECT_EQ(text.rfind("VIDEOSETTING_ADAPTERINDEX = 0\r\nVIDEOSETTING_WIDTH = 1280\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nWINDOW_Y = -40\r\n"), std::string::npos);
  size_t lines = 0;
  // Stepping by 2 passes the line end just found. Line ends are counted, so the last line needs
  // its own \r\n to reach 36.
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 36u);
  EXPECT_EQ(EntriesInFolder(), 1) << "no temporary file is left behind";

  // Wipes 1280 and -40 from memory, so the values below can only have come from the file.
  Main_ResetConfigToDefaults();
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH), 1280);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_WINDOW_Y), -40);

  ASSERT_EQ(Main_DeleteConfigFile(u"CFGTEST:Config.cfg"), 1);
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 0);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH), 0);
}

TEST_F(ConfigFileTest, FailedWriteLeavesTheOldFileIntact) {
  Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA, 4);
  ASSERT_EQ(Main_WriteConfigFile(u"CFGTEST:Config.cfg"), 1);
  const std::string before = FileText();
  const uint32_t checksum = GameMode_GetConfigChecksum();

  // The new value differs from the one on disk, which lets the checks below tell memory (8) from
  // file (4).
  Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA, 8);
  EXPECT_EQ(Main_WriteConfigFile(u"CFGFAIL:Config.cfg"), 0);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(EntriesInFolder(), 1);
  EXPECT_EQ(GameMode_GetConfigChecksum(), checksum) << "a failed write hands over nothing";
  // The values stay in memory.
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA), 8);
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA), 4);
}

TEST_F(ConfigFileTest, LargeAndDamagedFiles) {
  // A file larger than the read buffer, with the key in its last refill.
  {
    // The inner block closes the stream, and so flushes it, before the config code opens the file.
    // The 200 filler lines take 4380 bytes; their unknown keys must be passed over without failing
    // the read.
    std::ofstream out(root_ + "/Config.cfg", std::ios::binary);
    for (int i = 0; i < 200; ++i) out << "UNKNOWN_KEY_" << i << " = " << i << "\r\n";
    out << "VIDEOSETTING_CROWDDETAIL = 2\r\n";
  }
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_CROWDDETAIL), 2);
  // Binary junk is a malformed file, not a crash.
  {
    std::ofstream out(root_ + "/Config.cfg", std::ios::binary);
    // 37 is odd, so the sequence runs through all 256 byte values, zero included, before it
    // repeats.
    for (int i = 0; i < 3000; ++i) out << static_cast<char>((i * 37) & 0xFF);
  }
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 0);
}

TEST_F(ConfigFileTest, DefaultsTakeTheSetupLanguageFromTheRegistry) {
  char pattern[] = "/tmp/kz_config_xdg_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string xdg = pattern;
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv may invalidate the pointer getenv returned. From here on
  // the pointer only tells whether the variable was set at all.
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);

  Main_InitConfigDefaults();
  EXPECT_EQ(Main_GetConfigValues().defaults[MAIN_CONFIG_LANGUAGE], 0) << "no value: LANGUAGE keeps 0";
  ASSERT_EQ(PlatformRegistry_WriteDword(MAIN_CONFIG_REGISTRY_KEY, "SetupLanguage", 0x0407), 1);
  Main_InitConfigDefaults();
  // The low 16 bits of 0x0407 are 1031, not the 7 that selects German below, so the language comes
  // out as English.
  EXPECT_EQ(Main_GetConfigValues().defaults[MAIN_CONFIG_LANGUAGE], static_cast<int32_t>("English"_kzhash))
      << "0x0407: only the low 16 bits count";
  ASSERT_EQ(PlatformRegistry_WriteDword(MAIN_CONFIG_REGISTRY_KEY, "SetupLanguage", 7), 1);
  Main_InitConfigDefaults();
  EXPECT_EQ(Main_GetConfigValues().defaults[MAIN_CONFIG_LANGUAGE], static_cast<int32_t>("German"_kzhash));
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) EXPECT_EQ(Main_GetConfigValues().default_set[key], 1);

  // A variable that was not set is removed again, since setting it to an empty string would be a
  // different state.
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  std::string command = "rm -rf '" + xdg + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
