/*
 * Checks the registry replacement that keeps each key as a text file below the config folder, one
 * value per line as name, kind and content. The fixture points XDG_CONFIG_HOME at a new temporary
 * folder, so nothing touches the user's own settings. The tests go through the platform calls and
 * also read or damage the file directly, to fix the format on disk as well as the results.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace registry_test {

namespace {

constexpr const char* kKey = "Software\\RI Radadi\\KAV ZQ12";

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/kz_registry_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Kept apart from the text, since a variable that was set but empty must be restored
    // differently from one that was not set.
    had_old_ = old != nullptr;
    // Copied, because the setenv below may invalidate the pointer from getenv.
    if (old) old_ = old;
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    if (had_old_) setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    std::string command = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // Each backslash in the key becomes a folder level, and the last part becomes the file name with
  // .reg added.
  std::string KeyFile() const { return root_ + "/Software/RI Radadi/KAV ZQ12.reg"; }
  std::string ReadKeyFile() const {
    std::ifstream in(KeyFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string root_;
  std::string old_;
  bool had_old_ = false;
};

TEST_F(RegistryTest, KeyPathFollowsConfigFolder) {
  char path[512];
  ASSERT_EQ(PlatformRegistry_GetKeyPath(kKey, path, sizeof(path)), 1);
  EXPECT_EQ(std::string(path), KeyFile());
  // Too small a buffer, and keys that would leave the config folder.
  EXPECT_EQ(PlatformRegistry_GetKeyPath(kKey, path, 8), 0);
  // Empty keys, leading or trailing separators, doubled separators and the parts "." and ".." are
  // all refused.
  for (const char* bad : {"", "\\Software", "/etc/passwd", "Software\\..\\..\\x", "a\\\\b", "a\\.\\b",
                          "a\\b\\"}) {
    EXPECT_EQ(PlatformRegistry_GetKeyPath(bad, path, sizeof(path)), 0) << bad;
  }
}

TEST_F(RegistryTest, WordsAndStringsRoundTripAndReplace) {
  EXPECT_EQ(PlatformRegistry_KeyExists(kKey), 0);
  uint32_t word = 0;
  EXPECT_EQ(PlatformRegistry_ReadDword(kKey, "SetupLanguage", &word), 0);

  ASSERT_EQ(PlatformRegistry_WriteDword(kKey, "SetupLanguage", 0x0411), 1);
  ASSERT_EQ(PlatformRegistry_WriteString(kKey, "Saves", "/home/u/.local/share/RI Radadi/KAV ZQ12/Saves/"), 1);
  ASSERT_EQ(PlatformRegistry_WriteString(kKey, "Online Data", ""), 1);
  EXPECT_EQ(PlatformRegistry_KeyExists(kKey), 1);
  struct stat info;
  ASSERT_EQ(stat(KeyFile().c_str(), &info), 0);
  // The mask covers the permissions of group and others, none of which may be set.
  EXPECT_EQ(info.st_mode & 077, 0u);

  ASSERT_EQ(PlatformRegistry_ReadDword(kKey, "SetupLanguage", &word), 1);
  EXPECT_EQ(word, 0x0411u);
  char text[128];
  ASSERT_EQ(PlatformRegistry_ReadString(kKey, "Saves", text, sizeof(text)), 1);
  EXPECT_STREQ(text, "/home/u/.local/share/RI Radadi/KAV ZQ12/Saves/");
  ASSERT_EQ(PlatformRegistry_ReadString(kKey, "Online Data", text, sizeof(text)), 1);
  // An empty string is a stored value, so the read succeeds, unlike that of a missing name.
  EXPECT_STREQ(text, "");
  // A string does not fit, and a value read as the other kind.
  EXPECT_EQ(PlatformRegistry_ReadString(kKey, "Saves", text, 10), 0);
  EXPECT_EQ(PlatformRegistry_ReadDword(kKey, "Saves", &word), 0);
  EXPECT_EQ(PlatformRegistry_ReadString(kKey, "SetupLanguage", text, sizeof(text)), 0);
  // A name is matched whole, never as a prefix.
  EXPECT_EQ(PlatformRegistry_ReadString(kKey, "Save", text, sizeof(text)), 0);

  // Replacing keeps one line per name, whatever its kind was.
  ASSERT_EQ(PlatformRegistry_WriteDword(kKey, "SetupLanguage", 7), 1);
  ASSERT_EQ(PlatformRegistry_WriteString(kKey, "SetupLanguage", "x"), 1);
  // The largest 32-bit value, which would not survive parsing through a signed 32-bit number.
  ASSERT_EQ(PlatformRegistry_WriteDword(kKey, "SetupLanguage", 4294967295u), 1);
  ASSERT_EQ(PlatformRegistry_ReadDword(kKey, "SetupLanguage", &word), 1);
  EXPECT_EQ(word, 4294967295u);
  std::string file = ReadKeyFile();
  // The first and last match are the same position only if the name occurs once.
  EXPECT_EQ(file.find("SetupLanguage="), file.rfind("SetupLanguage="));
}

TEST_F(RegistryTest, RefusesUnsafeNamesAndValues) {
  // The equals sign ends the name on a line, so a name containing one could not be read back; a
  // line break in a value would likewise start a new entry.
  EXPECT_EQ(PlatformRegistry_WriteString(kKey, "a=b", "x"), 0);
  EXPECT_EQ(PlatformRegistry_WriteString(kKey, "", "x"), 0);
  EXPECT_EQ(PlatformRegistry_WriteString(kKey, "Saves", "two\nlines"), 0);
  EXPECT_EQ(PlatformRegistry_WriteString(kKey, "Saves", nullptr), 0);
  // The refused writes must not leave even an empty key file behind.
  EXPECT_EQ(PlatformRegistry_KeyExists(kKey), 0);
}

TEST_F(RegistryTest, DamagedLinesAreSkippedAndKept) {
  ASSERT_EQ(PlatformRegistry_WriteDword(kKey, "SetupLanguage", 9), 1);
  {
    // The inner scope closes the stream, so the lines are on disk before the reads below.
    std::ofstream out(KeyFile(), std::ios::binary | std::ios::app);
    // Trailing letters, a number beyond 32 bits and a minus sign each spoil a value, while a
    // carriage return at the end is tolerated. The last line has no line break on purpose.
    out << "garbage without equals\nSetupLanguage2=d:12x\nBig=d:99999999999\nCr=d:12\r\nNeg=d:-1";
  }
  uint32_t word = 0;
  EXPECT_EQ(PlatformRegistry_ReadDword(kKey, "SetupLanguage2", &word), 0);
  EXPECT_EQ(PlatformRegistry_ReadDword(kKey, "Big", &word), 0);
  EXPECT_EQ(PlatformRegistry_ReadDword(kKey, "Neg", &word), 0);
  ASSERT_EQ(PlatformRegistry_ReadDword(kKey, "Cr", &word), 1);
  EXPECT_EQ(word, 12u);
  ASSERT_EQ(PlatformRegistry_WriteString(kKey, "Cache", "/c/"), 1);
  std::string file = ReadKeyFile();
  EXPECT_NE(file.find("garbage without equals\n"), std::string::npos);
  // The writer has to end the unfinished line before adding its own, or the new value would run
  // into the damaged one.
  EXPECT_NE(file.find("Neg=d:-1\nCache=s:/c/\n"), std::string::npos);
  ASSERT_EQ(PlatformRegistry_ReadDword(kKey, "SetupLanguage", &word), 1);
  EXPECT_EQ(word, 9u);
}

TEST_F(RegistryTest, FailedWriteLeavesOldKeyFile) {
  ASSERT_EQ(PlatformRegistry_WriteString(kKey, "Saves", "/old/"), 1);
  std::string before = ReadKeyFile();
  // The temporary file cannot be created: a folder stands in its place.
  std::string temporary = KeyFile() + ".tmp" + std::to_string(static_cast<long>(getpid()));
  // The name includes the process id, so it matches only the temporary file that this process
  // would use.
  ASSERT_EQ(mkdir(temporary.c_str(), 0700), 0);
  EXPECT_EQ(PlatformRegistry_WriteString(kKey, "Saves", "/new/"), 0);
  EXPECT_EQ(ReadKeyFile(), before);
  ASSERT_EQ(rmdir(temporary.c_str()), 0);
  EXPECT_EQ(PlatformRegistry_WriteString(kKey, "Saves", "/new/"), 1);
  char text[32];
  ASSERT_EQ(PlatformRegistry_ReadString(kKey, "Saves", text, sizeof(text)), 1);
  EXPECT_STREQ(text, "/new/");
}

TEST_F(RegistryTest, NoConfigFolderWithoutHome) {
  unsetenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Saved as a copy, since the text behind the pointer may be gone after unsetenv. The pointer
  // itself is used later only to tell whether HOME was set.
  std::string saved = home ? home : "";
  unsetenv("HOME");
  char path[512];
  EXPECT_EQ(PlatformRegistry_GetKeyPath(kKey, path, sizeof(path)), 0);
  // With neither variable there is nowhere to store the key, so the write must fail rather than
  // pick some other folder.
  EXPECT_EQ(PlatformRegistry_WriteDword(kKey, "SetupLanguage", 1), 0);
  // Put back before the second part changes it again, which then works from the fixture's folder.
  if (home) setenv("HOME", saved.c_str(), 1);
  // A relative XDG_CONFIG_HOME falls back to the home folder.
  setenv("HOME", root_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", "relative", 1);
  ASSERT_EQ(PlatformRegistry_GetKeyPath(kKey, path, sizeof(path)), 1);
  EXPECT_EQ(std::string(path), root_ + "/.config/Software/RI Radadi/KAV ZQ12.reg");
  if (home) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace

}  // namespace registry_test
