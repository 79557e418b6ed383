#include "platform/file.h"

#include <errno.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/file_paths.h"
#include "platform/file_search.h"

namespace platform_file_test {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

struct TEMP {
  std::string path;
  TEMP() {
    char name[] = "/tmp/kzpfile-XXXXXX";
    path = mkdtemp(name);
  }
  ~TEMP() { nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }
  std::string operator/(const std::string& n) const { return path + "/" + n; }
};

void Put(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

std::string Get(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  std::string out;
  char b[256];
  size_t n;
  while ((n = fread(b, 1, sizeof(b), f)) > 0) out.append(b, n);
  fclose(f);
  return out;
}

std::vector<std::string> List(const std::string& pattern) {
  std::vector<std::string> names;
  PLATFORM_FILE_ENTRY entry;
  int32_t error = 0;
  PLATFORM_FILE_SEARCH* s = PlatformFile_FindFirst(pattern.c_str(), &entry, &error);
  if (!s) return names;
  do names.push_back(entry.name);
  while (PlatformFile_FindNext(s, &entry));
  PlatformFile_FindClose(s);
  return names;
}

TEST(PlatformFile, Utf16AndUtf8RoundTripWithoutCutting) {
  const char16_t wide[] = u"Sav\u00e9s/\u65e5\U0001F3C0.cfg";
  char utf8[64];
  ASSERT_GT(PlatformFile_WideToUtf8(wide, utf8, sizeof(utf8)), 0);
  EXPECT_STREQ(utf8, "Sav\xc3\xa9s/\xe6\x97\xa5\xf0\x9f\x8f\x80.cfg");
  char16_t back[64];
  ASSERT_GT(PlatformFile_Utf8ToWide(utf8, back, 64), 0);
  EXPECT_EQ(std::u16string(back), std::u16string(wide));
  // Text that does not fit, or is no text, is refused, never shortened.
  char small[6];
  EXPECT_EQ(PlatformFile_WideToUtf8(u"abcdef", small, sizeof(small)), -1);
  EXPECT_STREQ(small, "");
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(PlatformFile_WideToUtf8(lone, utf8, sizeof(utf8)), -1);
  EXPECT_EQ(PlatformFile_Utf8ToWide("\xff", back, 64), -1);
}

TEST(PlatformFile, FourDispositions) {
  TEMP t;
  std::string p = t / "f.bin";
  int32_t error = 0;
  EXPECT_EQ(PlatformFile_Open(p.c_str(), PLATFORM_FILE_READ, PLATFORM_OPEN_EXISTING, &error),
            PLATFORM_FILE_NONE);
  EXPECT_EQ(error, ENOENT);
  PLATFORM_FILE f = PlatformFile_Open(p.c_str(), PLATFORM_FILE_WRITE, PLATFORM_CREATE_NEW, &error);
  ASSERT_NE(f, PLATFORM_FILE_NONE);
  uint32_t done = 0;
  ASSERT_TRUE(PlatformFile_WriteAt(f, "hello", 5, 0, &done, &error));
  EXPECT_EQ(done, 5u);
  EXPECT_TRUE(PlatformFile_Close(f, &error));
  EXPECT_EQ(PlatformFile_Open(p.c_str(), PLATFORM_FILE_WRITE, PLATFORM_CREATE_NEW, &error),
            PLATFORM_FILE_NONE);
  EXPECT_EQ(error, EEXIST);
  f = PlatformFile_Open(p.c_str(), PLATFORM_FILE_WRITE, PLATFORM_OPEN_ALWAYS, &error);
  uint64_t size = 0;
  ASSERT_TRUE(PlatformFile_GetSize(f, &size, &error));
  EXPECT_EQ(size, 5u);  // kept
  PlatformFile_Close(f, &error);
  f = PlatformFile_Open(p.c_str(), PLATFORM_FILE_WRITE, PLATFORM_CREATE_ALWAYS, &error);
  ASSERT_TRUE(PlatformFile_GetSize(f, &size, &error));
  EXPECT_EQ(size, 0u);  // emptied
  PlatformFile_Close(f, &error);
  // A folder is no file.
  EXPECT_EQ(PlatformFile_Open(t.path.c_str(), PLATFORM_FILE_READ, PLATFORM_OPEN_EXISTING, &error),
            PLATFORM_FILE_NONE);
}

TEST(PlatformFile, PositionedReadStopsAtEnd) {
  TEMP t;
  Put(t / "a", "0123456789");
  int32_t error = 0;
  PLATFORM_FILE f = PlatformFile_Open((t / "a").c_str(), PLATFORM_FILE_READ, PLATFORM_OPEN_EXISTING, &error);
  char b[16] = {};
  uint32_t done = 0;
  ASSERT_TRUE(PlatformFile_ReadAt(f, b, 4, 6, &done, &error));
  EXPECT_EQ(done, 4u);
  EXPECT_EQ(std::string(b, 4), "6789");
  ASSERT_TRUE(PlatformFile_ReadAt(f, b, 4, 10, &done, &error));
  EXPECT_EQ(done, 0u);
  PlatformFile_Close(f, &error);
}

TEST(PlatformFile, WindowsPatterns) {
  struct CASE {
    const char* pattern;
    const char* name;
    int match;
  } cases[] = {
      {"*", "abc", 1},          {"*.*", "README", 1},   {"*.*", "a.b", 1},
      {"*.iff", "GLOBAL.IFF", 1}, {"*.iff", "global.if", 0}, {"?.txt", "a.txt", 1},
      {"?.txt", "ab.txt", 0},    {"a*b*c", "aXXbYc", 1}, {"a*b*c", "aXXbY", 0},
      {"foo.*", "foo", 1},       {"*.", "foo", 1},       {"*.", "foo.x", 0},
      {"Config.cfg", "config.CFG", 1},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(PlatformFile_MatchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(PlatformFile, ListingIsSortedCaseFoldedWhateverTheCreationOrder) {
  std::vector<std::string> names = {"b.txt", "A.txt", "a.TXT", "c", "B2", "_x", "Zed"};
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    TEMP t;
    std::vector<std::string> order = names;
    std::mt19937 rng(run + 7);
    std::shuffle(order.begin(), order.end(), rng);
    for (const std::string& n : order) Put(t / n, "x");
    mkdir((t / "sub").c_str(), 0755);
    std::vector<std::string> listed = List(t / "*");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "."), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), ".."), 0);
    if (run == 0) first = listed;
    else EXPECT_EQ(listed, first);
  }
  std::vector<std::string> expected = {"_x", "A.txt", "a.TXT", "b.txt", "B2", "c", "sub", "Zed"};
  // '_' (0x5F) sorts before letters once they are folded to lower case.
  EXPECT_EQ(first, expected);
}

TEST(PlatformFile, EntriesReportFoldersLinksAndReadOnly) {
  TEMP t;
  mkdir((t / "dir").c_str(), 0755);
  Put(t / "ro", "x");
  chmod((t / "ro").c_str(), 0444);
  ASSERT_EQ(symlink((t / "dir").c_str(), (t / "link").c_str()), 0);
  PLATFORM_FILE_ENTRY e;
  int32_t error = 0;
  ASSERT_TRUE(PlatformFile_GetEntry((t / "dir").c_str(), &e, &error));
  EXPECT_TRUE(e.attributes & PLATFORM_ATTRIBUTE_DIRECTORY);
  ASSERT_TRUE(PlatformFile_GetEntry((t / "ro").c_str(), &e, &error));
  EXPECT_TRUE(e.attributes & PLATFORM_ATTRIBUTE_READONLY);
  ASSERT_TRUE(PlatformFile_GetEntry((t / "link").c_str(), &e, &error));
  EXPECT_TRUE(e.attributes & PLATFORM_ATTRIBUTE_LINK);
  EXPECT_FALSE(e.attributes & PLATFORM_ATTRIBUTE_DIRECTORY);
  // Deleting the link leaves the folder it points at.
  EXPECT_TRUE(PlatformFile_Delete((t / "link").c_str(), &error));
  EXPECT_TRUE(PlatformFile_GetEntry((t / "dir").c_str(), &e, &error));
  EXPECT_FALSE(PlatformFile_Delete((t / "dir").c_str(), &error));
  EXPECT_FALSE(PlatformFile_RemoveFolder((t / "ro").c_str(), &error));
}

TEST(PlatformFile, CaseIsResolvedOnlyForMissingComponents) {
  TEMP t;
  mkdir((t / "Data").c_str(), 0755);
  Put(t / "Data/Global.IFF", "x");
  char out[PLATFORM_PATH_CAPACITY];
  EXPECT_EQ(PlatformFile_ResolveCase((t / "data/global.iff").c_str(), out, sizeof(out)), 1);
  EXPECT_EQ(std::string(out), t / "Data/Global.IFF");
  EXPECT_EQ(PlatformFile_ResolveCase((t / "Data/Global.IFF").c_str(), out, sizeof(out)), 0);
  // A missing name keeps its spelling; what follows it too.
  EXPECT_EQ(PlatformFile_ResolveCase((t / "DATA/new/x").c_str(), out, sizeof(out)), 1);
  EXPECT_EQ(std::string(out), t / "Data/new/x");
}

TEST(PlatformFile, StagedFileReplacesTargetOnlyOnClose) {
  TEMP t;
  std::string target = t / "Slot.sav";
  Put(target, "old contents");
  int32_t error = 0;
  PLATFORM_FILE f = PlatformFile_OpenStaged(target.c_str(), 0, &error);
  ASSERT_NE(f, PLATFORM_FILE_NONE);
  uint32_t done = 0;
  ASSERT_TRUE(PlatformFile_WriteAt(f, "new", 3, 0, &done, &error));
  EXPECT_EQ(Get(target), "old contents");
  EXPECT_EQ(List(t / "*").size(), 1u);  // no temporary name is visible
  ASSERT_TRUE(PlatformFile_Close(f, &error));
  EXPECT_EQ(Get(target), "new");
  EXPECT_EQ(List(t / "*").size(), 1u);

  f = PlatformFile_OpenStaged(target.c_str(), 1, &error);  // keeps the contents
  ASSERT_TRUE(PlatformFile_WriteAt(f, "N", 1, 0, &done, &error));
  PlatformFile_Discard(f);
  EXPECT_EQ(Get(target), "new");
  EXPECT_EQ(List(t / "*").size(), 1u);

  f = PlatformFile_OpenStaged(target.c_str(), 1, &error);
  ASSERT_TRUE(PlatformFile_WriteAt(f, "N", 1, 0, &done, &error));
  ASSERT_TRUE(PlatformFile_Close(f, &error));
  EXPECT_EQ(Get(target), "New");
}

// The number of a process that has ended.
pid_t EndedProcess() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

TEST(PlatformFile, StagingLeftoversOfEndedProcessesAreRemovedAndNothingElse) {
  TEMP t;
  const std::string dead = std::to_string(EndedProcess());
  const std::string live = std::to_string(getppid());
  struct CASE {
    std::string name;
    bool removed;
  } cases[] = {
      {".Config.cfg.kzstage-" + dead + "-0", true},
      {".Slot 1.USR.kzstage-" + dead + "-4294967295", true},
      {".a.kzstage-1-2.kzstage-" + dead + "-7", true},  // the last mark counts
      {".Config.cfg.kzstage-" + live + "-3", false},
      {".Config.cfg.kzstage-" + std::to_string(getpid()) + "-3", false},
      {"Config.cfg.kzstage-" + dead + "-0", false},
      {"..kzstage-" + dead + "-0", false},
      {".Config.cfg.kzstage-" + dead + "-", false},
      {".Config.cfg.kzstage-" + dead + "-1x", false},
      {".Config.cfg.kzstage-" + dead + "-4294967296", false},
      {".Config.cfg.kzstage--" + dead + "-0", false},
      {".Config.cfg.kzstage-0-0", false},
      {".Config.cfg.kzstage+" + dead + "-0", false},
      {"Config.cfg", false},
  };
  for (const CASE& c : cases) Put(t / c.name, "x");
  // Only plain files, only in the folder itself.
  const std::string folder = ".d.kzstage-" + dead + "-0";
  const std::string link = ".l.kzstage-" + dead + "-0";
  ASSERT_EQ(mkdir((t / folder).c_str(), 0700), 0);
  ASSERT_EQ(mkdir((t / "sub").c_str(), 0700), 0);
  Put(t / ("sub/.Config.cfg.kzstage-" + dead + "-0"), "x");
  ASSERT_EQ(symlink("Config.cfg", (t / link).c_str()), 0);

  EXPECT_EQ(PlatformFile_RemoveStagingLeftovers(t.path.c_str()), 3);
  for (const CASE& c : cases) {
    struct stat st;
    EXPECT_EQ(lstat((t / c.name).c_str(), &st) != 0, c.removed) << c.name;
  }
  struct stat st;
  EXPECT_EQ(lstat((t / folder).c_str(), &st), 0);
  EXPECT_EQ(lstat((t / link).c_str(), &st), 0);
  EXPECT_EQ(Get(t / ("sub/.Config.cfg.kzstage-" + dead + "-0")), "x");
  EXPECT_EQ(PlatformFile_RemoveStagingLeftovers((t / "missing").c_str()), -1);
}

TEST(PlatformFile, ALinkToAFileReportsTheFilesSize) {
  // A data folder of links (as packagers lay out shared data) must read at the files' sizes.
  TEMP t;
  Put(t / "real.iff", "12345");
  ASSERT_EQ(mkdir((t / "data").c_str(), 0755), 0);
  ASSERT_EQ(symlink((t / "real.iff").c_str(), (t / "data/linked.iff").c_str()), 0);
  ASSERT_EQ(symlink((t / "gone.iff").c_str(), (t / "data/dangling.iff").c_str()), 0);
  PLATFORM_FILE_ENTRY e;
  int32_t error = 0;
  ASSERT_TRUE(PlatformFile_GetEntry((t / "data/linked.iff").c_str(), &e, &error));
  EXPECT_EQ(e.size, 5u);
  EXPECT_TRUE(e.attributes & PLATFORM_ATTRIBUTE_LINK);
  ASSERT_TRUE(PlatformFile_GetEntry((t / "data/dangling.iff").c_str(), &e, &error));
  EXPECT_EQ(e.size, 0u);
  // Both search forms: one name as written, and a pattern over the folder.
  for (const char* pattern : {"data/linked.iff", "data/l*.iff"}) {
    PLATFORM_FILE_SEARCH* search = PlatformFile_FindFirst((t / pattern).c_str(), &e, &error);
    ASSERT_NE(search, nullptr) << pattern;
    EXPECT_STREQ(e.name, "linked.iff");
    EXPECT_EQ(e.size, 5u) << pattern;
    EXPECT_FALSE(e.attributes & PLATFORM_ATTRIBUTE_DIRECTORY);
    PlatformFile_FindClose(search);
  }
}

TEST(PlatformFile, SpaceIsThatOfTheFolderNamed) {
  TEMP t;
  uint64_t free_bytes = 0, total = 0;
  int32_t error = 0;
  ASSERT_TRUE(PlatformFile_GetSpace(t.path.c_str(), &free_bytes, &total, &error));
  struct statvfs vs;
  ASSERT_EQ(statvfs(t.path.c_str(), &vs), 0);
  EXPECT_EQ(total, static_cast<uint64_t>(vs.f_blocks) * vs.f_frsize);
  EXPECT_GT(total, 0u);
  EXPECT_FALSE(PlatformFile_GetSpace((t / "missing").c_str(), &free_bytes, &total, &error));
  EXPECT_EQ(error, ENOENT);
}

TEST(PlatformFile, NestedFoldersAreMadeOnceAndOnlyAFolderCounts) {
  TEMP t;
  const std::string nested = t / "a/b c/d/";
  int32_t error = 0;
  ASSERT_TRUE(PlatformFile_CreateFolders(nested.c_str(), &error));
  struct stat st;
  ASSERT_EQ(stat(nested.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "private to the user";
  EXPECT_TRUE(PlatformFile_CreateFolders(nested.c_str(), &error)) << "already there";
  EXPECT_TRUE(PlatformFile_CreateFolders((t / "a//e").c_str(), &error));
  EXPECT_EQ(stat((t / "a/e").c_str(), &st), 0);
  Put(t / "file", "x");
  EXPECT_FALSE(PlatformFile_CreateFolders((t / "file").c_str(), &error));
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_FALSE(PlatformFile_CreateFolders((t / "file/below").c_str(), &error));
  EXPECT_EQ(error, ENOTDIR);
  EXPECT_FALSE(PlatformFile_CreateFolders(std::string(PLATFORM_PATH_CAPACITY, 'n').c_str(), &error));
  EXPECT_EQ(error, ENAMETOOLONG);
}

TEST(PlatformFile, UserDataFolderFollowsXdg) {
  const char* old = getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/kz-xdg-test/", 1);
  char out[PLATFORM_PATH_CAPACITY];
  ASSERT_TRUE(PlatformFile_GetUserDataFolder(out, sizeof(out)));
  EXPECT_STREQ(out, "/tmp/kz-xdg-test");
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace platform_file_test
