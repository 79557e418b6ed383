/*
 * Saves, loads and deletes the config file through real and deliberately failing file devices, and
 * checks the values, the bytes on disk, the messages on stderr and the recorded checksum. The
 * fixture mounts a working and a failing device on the same temporary folder, so a failed save
 * through one can be compared with the file written through the other. Config values, defaults and
 * the device list are process-wide: SetUp puts them in a known state and TearDown puts them back.
 * Tests that need another device register it themselves and unregister it before it goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "league/game_mode/settings/config_checksum.h"
#include "platform/registry.h"
#include "shell/config/config.h"
#include "tests/support/file_helpers_test.h"

namespace config_file_test {

namespace {

// A disk device whose writes fail after the first few bytes, as on a full disk.
class FAILING_DISK_DEVICE : public KZWIN32FILEDEVICE {
 protected:
  // Up to 10 bytes really reach the disk before the error is set. A save that wrote straight over
  // the target would therefore damage it visibly, which a device that wrote nothing could not
  // show.
  int DoWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) override {
    KZWIN32FILEDEVICE::DoWrite(handle, buffer, offset, count < 10 ? count : 10);
    SetHandleError(handle, "disk full");
    return 0;
  }
};

// A disk device on which files are there but cannot be read: the open
// fails with open_error (mode 000 gives EACCES), or each read with
// read_error (EIO). Writes work.
class UNREADABLE_DISK_DEVICE : public KZWIN32FILEDEVICE {
 public:
  // Zero means that the step works normally. Both fields are read at call time, so a test can
  // change them while the device stays registered.
  int32_t open_error = 0;
  int32_t read_error = 0;

 protected:
  using KZWIN32FILEDEVICE::DoOpenForRead;
  int DoOpenForRead(KZFILEHANDLE* handle, const char16_t* path) override {
    if (!open_error) return KZWIN32FILEDEVICE::DoOpenForRead(handle, path);
    SetHandleError(handle, "open refused");
    SetHandleExtendedErrorCode(handle, open_error);
    return 0;
  }
  int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override {
    if (!read_error) return KZWIN32FILEDEVICE::DoRead(handle, buffer, offset, count);
    SetHandleError(handle, "read failed");
    SetHandleExtendedErrorCode(handle, read_error);
    return 0;
  }
};

// The lines the call printed on stderr.
template <typename CALL>
std::vector<std::string> StderrLines(CALL call) {
  ::testing::internal::CaptureStderr();
  // The call must run between the start and the end of the capture, and its output is split at
  // line ends; a silent call gives an empty vector.
  call();
  std::stringstream text(::testing::internal::GetCapturedStderr());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Both devices share one root, so CFGTEST:Config.cfg and CFGFAIL:Config.cfg name the same file on
// disk.
class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/kz_config_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    device_root_ = root_ + "/";  // the device keeps the pointer
    KZWIN32FILEDEVICE_MOUNT good{KZWIN32FILEDEVICE_MOUNT_MAGIC, Util_HashNameConst("CFGTEST:"), nullptr,
                                 device_root_.c_str()};
    KZWIN32FILEDEVICE_MOUNT bad{KZWIN32FILEDEVICE_MOUNT_MAGIC, Util_HashNameConst("CFGFAIL:"), nullptr,
                                device_root_.c_str()};
    ASSERT_TRUE(device_.Mount(&good));
    ASSERT_TRUE(failing_.Mount(&bad));
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device_));
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&failing_));
    // The current values are saved before anything changes them. The defaults are then taken from
    // the key table, because the program's own language default depends on the registry and would
    // make results differ between machines.
    for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) {
      saved_[key] = Main_GetConfigValue(key);
      Main_SetConfigDefault(key, MAIN_CONFIG_KEYS[key].default_value);
    }
    Main_ResetConfigToDefaults();
  }
  void TearDown() override {
    // The program's defaults and values as they were: later tests of the
    // binary save and load with them.
    Main_InitConfigDefaults();
    for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) Main_SetConfigValue(key, saved_[key]);
    // The file system was given pointers to members of this fixture, so they are taken out before
    // the fixture is destroyed.
    File_GetFileSystem().UnregisterDevice(&device_);
    File_GetFileSystem().UnregisterDevice(&failing_);
    std::string command = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // Reads the file past the devices under test, in binary so that "\r\n" is kept. A missing file
  // gives an empty string.
  std::string FileText() const {
    std::ifstream in(root_ + "/Config.cfg", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Names starting with a dot are skipped, which leaves out "." and "..". A result of 1 after a
  // save means that Config.cfg is alone in the folder.
  int EntriesInFolder() const {
    int count = 0;
    DIR* dir = opendir(root_.c_str());
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    return count;
  }

  int32_t saved_[MAIN_CONFIG_KEY_COUNT] = {};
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
  // rfind with position 0 can match only at the start, so this checks the first two lines and
  // their order.
  EXPECT_EQ(text.rfind("VIDEOSETTING_ADAPTERINDEX = 0\r\nVIDEOSETTING_WIDTH = 1280\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nWINDOW_Y = -40\r\n"), std::string::npos);
  size_t lines = 0;
  // Stepping by 2 moves past the pair just found; the count is of line ends, so the last line has
  // to be terminated too.
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 36u);
  EXPECT_EQ(EntriesInFolder(), 1) << "no temporary file is left behind";

  // Without this reset the values set above would still be in memory and the read would prove
  // nothing.
  Main_ResetConfigToDefaults();
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH), 1280);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_WINDOW_Y), -40);

  ASSERT_EQ(Main_DeleteConfigFile(u"CFGTEST:Config.cfg"), 1);
  // Width was 1280 just before, so the 0 below shows that reading a missing file itself puts the
  // defaults back.
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 0);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH), 0);
}

TEST_F(ConfigFileTest, FailedWriteLeavesTheOldFileIntact) {
  Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA, 4);
  ASSERT_EQ(Main_WriteConfigFile(u"CFGTEST:Config.cfg"), 1);
  const std::string before = FileText();
  // This checksum belongs to the successful save with MSAA 4. It must stay unchanged after the
  // failed save, although the values in memory then differ from it.
  const uint32_t checksum = GameMode_GetConfigChecksum();

  Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA, 8);
  std::vector<std::string> said;
  // The save aims at the same Config.cfg as the one above. One message, the old bytes and a single
  // folder entry together show that the partial output was removed.
  said = StderrLines([] { EXPECT_EQ(Main_WriteConfigFile(u"CFGFAIL:Config.cfg"), 0); });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "KAV ZQ12: cannot save CFGFAIL:Config.cfg: disk full; the old file stays");
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(EntriesInFolder(), 1);
  EXPECT_EQ(GameMode_GetConfigChecksum(), checksum) << "a failed write hands over nothing";
  // The values stay in memory.
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA), 8);
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA), 4);
}

TEST_F(ConfigFileTest, ASaveToADeviceThatRefusesWritesSaysSoAndKeepsTheOldFile) {
  // A memory device: its files are read, never written.
  struct WINDOW_BYTES {
    // The struct frees the pages in its destructor. It is declared before the memory device, so
    // the device is destroyed first and does not outlive the bytes it serves.
    uint8_t* bytes = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ~WINDOW_BYTES() { Window_FreePages(bytes, KZWINDOW_GRANULE); }
  } data;
  ASSERT_NE(data.bytes, nullptr);
  alignas(4) uint8_t table[12 * 2];
  KZMEMORYFILEDEVICE memory;
  KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, Util_HashNameConst("CFGMEM:"), nullptr, table,
                                  sizeof(table)};
  ASSERT_TRUE(memory.Mount(&record));
  const char old_file[] = "VIDEOSETTING_MSAA = 4\r\n";
  // The length leaves out the terminating zero of the array, since a config file holds text
  // without one.
  std::memcpy(data.bytes, old_file, sizeof(old_file) - 1);
  ASSERT_TRUE(memory.AddFile(file_test::Hash("Config.cfg"), data.bytes, sizeof(old_file) - 1));
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&memory));

  ASSERT_EQ(Main_ReadConfigFile(u"CFGMEM:Config.cfg"), 1);
  Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA, 8);
  std::vector<std::string> said = StderrLines([] { EXPECT_EQ(Main_WriteConfigFile(u"CFGMEM:Config.cfg"), 0); });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "KAV ZQ12: cannot save CFGMEM:Config.cfg: the device does not allow it; the old file stays");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.bytes), sizeof(old_file) - 1), old_file);
  ASSERT_EQ(Main_ReadConfigFile(u"CFGMEM:Config.cfg"), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_MSAA), 4);
  // The device is a local object, so its pointer has to leave the file system before the test
  // returns.
  File_GetFileSystem().UnregisterDevice(&memory);
}

TEST_F(ConfigFileTest, AFileThatIsThereButCannotBeReadKeepsItsBytesAndTheDefaultsApply) {
  UNREADABLE_DISK_DEVICE unreadable;
  KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Util_HashNameConst("CFGBAD:"), nullptr,
                                 device_root_.c_str()};
  ASSERT_TRUE(unreadable.Mount(&record));
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&unreadable));
  const std::string saved = "VIDEOSETTING_WIDTH = 1280\r\n";
  struct CASE {
    int32_t open_error;
    int32_t read_error;
    const char* said;
  } cases[] = {
      {EACCES, 0, "KAV ZQ12: cannot read CFGBAD:Config.cfg: Permission denied; running on the defaults, the file is kept"},
      {EIO, 0, "KAV ZQ12: cannot read CFGBAD:Config.cfg: Input/output error; running on the defaults, the file is kept"},
      {0, EIO, "KAV ZQ12: cannot read CFGBAD:Config.cfg: Input/output error; running on the defaults, the file is kept"},
  };
  // Each case rewrites the file and sets the width to 640 first. The 0 expected after the read can
  // then be neither the old value in memory nor the 1280 in the file.
  for (const CASE& c : cases) {
    {
      std::ofstream out(root_ + "/Config.cfg", std::ios::binary);
      out << saved;
    }
    unreadable.open_error = c.open_error;
    unreadable.read_error = c.read_error;
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH, 640);
    std::vector<std::string> said = StderrLines([] { EXPECT_EQ(Main_ReadConfigFile(u"CFGBAD:Config.cfg"), 0); });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], c.said);
    EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH), 0) << "the default, not a part of the file";
    // Neither write of the run touches the file, and neither says more.
    const uint32_t checksum = GameMode_GetConfigChecksum();
    // A failed read blocks later saves to that file; otherwise the defaults now in memory would
    // replace settings that could not be read. The refusal is silent because the read has already
    // reported the problem.
    said = StderrLines([] {
      EXPECT_EQ(Main_WriteConfigFile(u"CFGBAD:Config.cfg"), 0);
      EXPECT_EQ(Main_WriteConfigFile(u"CFGBAD:Config.cfg"), 0);
    });
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(FileText(), saved);
    EXPECT_EQ(GameMode_GetConfigChecksum(), checksum);
    // The block applies to the unreadable file and not to saving as a whole.
    EXPECT_EQ(Main_WriteConfigFile(u"CFGTEST:Other.cfg"), 1) << "another file is written";
  }
  // Once the file reads again, it is the user's and written as before.
  unreadable.open_error = unreadable.read_error = 0;
  // A successful read lifts the block, so the save two lines below goes through on the same
  // device.
  EXPECT_EQ(Main_ReadConfigFile(u"CFGBAD:Config.cfg"), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH), 1280);
  EXPECT_EQ(Main_WriteConfigFile(u"CFGBAD:Config.cfg"), 1);

  // A folder in its place fails to open as the file system says (EISDIR).
  ASSERT_EQ(std::remove((root_ + "/Config.cfg").c_str()), 0);
  ASSERT_EQ(mkdir((root_ + "/Config.cfg").c_str(), 0700), 0);
  // The working device is used here, so the error comes from the real file system and not from an
  // injected code.
  std::vector<std::string> said = StderrLines([] { EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 0); });
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Is a directory"), std::string::npos) << said[0];
  EXPECT_TRUE(StderrLines([] { EXPECT_EQ(Main_WriteConfigFile(u"CFGTEST:Config.cfg"), 0); }).empty());
  File_GetFileSystem().UnregisterDevice(&unreadable);
}

TEST_F(ConfigFileTest, LargeAndDamagedFiles) {
  // A file larger than the read buffer, with the key in its last refill.
  {
    std::ofstream out(root_ + "/Config.cfg", std::ios::binary);
    // The filler takes 10 * 19 + 90 * 21 + 100 * 23 = 4380 bytes, so the known key starts at byte
    // 4380.
    for (int i = 0; i < 200; ++i) out << "UNKNOWN_KEY_" << i << " = " << i << "\r\n";
    out << "VIDEOSETTING_CROWDDETAIL = 2\r\n";
  }
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_CROWDDETAIL), 2);
  // Binary junk is a malformed file, not a crash.
  {
    std::ofstream out(root_ + "/Config.cfg", std::ios::binary);
    // 37 is odd, so the sequence 0, 37, 74 and so on passes through all 256 byte values before it
    // repeats, zero and control bytes included.
    for (int i = 0; i < 3000; ++i) out << static_cast<char>((i * 37) & 0xFF);
  }
  EXPECT_EQ(Main_ReadConfigFile(u"CFGTEST:Config.cfg"), 0);
}

TEST_F(ConfigFileTest, DefaultsTakeTheSetupLanguageFromTheRegistry) {
  char pattern[] = "/tmp/kz_config_xdg_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string xdg = pattern;
  // The text is copied before setenv, which may invalidate the pointer from getenv. Afterwards the
  // pointer serves just to tell whether the variable existed.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);

  Main_InitConfigDefaults();
  EXPECT_EQ(Main_GetConfigValues().defaults[MAIN_CONFIG_LANGUAGE], 0) << "no value: LANGUAGE keeps 0";
  // The low 16 bits of 0x0407 are 0x0407 and not 7, so this does not select German as the plain 7
  // below does; the result is English.
  ASSERT_EQ(PlatformRegistry_WriteDword(MAIN_CONFIG_REGISTRY_KEY, "SetupLanguage", 0x0407), 1);
  Main_InitConfigDefaults();
  EXPECT_EQ(Main_GetConfigValues().defaults[MAIN_CONFIG_LANGUAGE], static_cast<int32_t>("English"_kzhash))
      << "0x0407: only the low 16 bits count";
  ASSERT_EQ(PlatformRegistry_WriteDword(MAIN_CONFIG_REGISTRY_KEY, "SetupLanguage", 7), 1);
  Main_InitConfigDefaults();
  EXPECT_EQ(Main_GetConfigValues().defaults[MAIN_CONFIG_LANGUAGE], static_cast<int32_t>("German"_kzhash));
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) EXPECT_EQ(Main_GetConfigValues().default_set[key], 1);

  // This has to happen before TearDown, which computes the program's defaults again and should
  // then see the user's own registry.
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  std::string command = "rm -rf '" + xdg + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

}  // namespace

}  // namespace config_file_test
