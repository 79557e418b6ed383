/*
 * Exercises the disk device on the real file system: a fixture mounts one device on a fresh
 * temporary folder, and what the device reports is compared with what plain helpers find there. A
 * path given to the device and the same name under temp therefore mean one file. A failure shows
 * in the return value, in a text, and in a code that is mostly the hash of that text, with the
 * system's errno kept apart as the extended code. Open handles and attempted calls are running
 * counters, so tests compare differences from a value read beforehand.
 */
#include "engine/file/disk_device.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/system.h"
#include "engine/file/find_entry.h"
#include "engine/text/format.h"
#include "engine/time/datetime.h"
#include "platform/file_paths.h"
#include "tests/support/file_helpers_test.h"

namespace file_disk_test {

using file_test::Exists;
using file_test::GetFile;
using file_test::Hash;
using file_test::PutFile;
using file_test::W;

// Compared word for word and also hashed for the expected error code, so a change in the wording
// changes the numeric code as well.
const char* const kOpenForWrite =
    "KZWIN32FILEDEVICE::OpenForWrite failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()";
const char* const kRead =
    "KZWIN32FILEDEVICE::Read failed, number of bytes read was not same as requested, you probably "
    "asked to read more bytes than are present in the file";

// Members are built in the order declared and destroyed in reverse: temp must come before root,
// which copies its path, and device goes away before the folder it works in. Each test gets a new
// fixture and so an empty folder.
struct DiskDevice : ::testing::Test {
  file_test::TEMP_FOLDER temp;
  std::string root = temp.path + "/";
  KZWIN32FILEDEVICE device;
  void SetUp() override {
    // The record points into root, which is a member, so the text lives as long as the device
    // whether or not the device copies it. A fatal failure here keeps the test body from running.
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("D:"), nullptr, root.c_str()};
    ASSERT_TRUE(device.Mount(&record));
  }
  // Collects names in the order the device yields them. The first call already fills info with a
  // match, hence do/while; no match gives an empty vector. Running until File_FindNext returns 0
  // is also what ends the search and gives its handle back.
  std::vector<std::u16string> Listing(const char16_t* pattern) {
    std::vector<std::u16string> names;
    KZFILEINFO info;
    info.ClearHead();
    if (device.GetFirstFileInfo(&info, pattern)) {
      do names.push_back(info.name);
      while (File_FindNext(&info));
    }
    return names;
  }
};

TEST_F(DiskDevice, MountChecksItsMagic) {
  KZWIN32FILEDEVICE other;
  KZWIN32FILEDEVICE_MOUNT bad{0x12345678, Hash("X:"), nullptr, ""};
  EXPECT_FALSE(other.Mount(&bad));
  // A refused mount leaves the device without a name: its hash stays 0, while the fixture's
  // device, mounted with the right magic, answers with the hash of its own.
  EXPECT_EQ(other.GetNameHash(), 0u);
  EXPECT_EQ(device.GetNameHash(), Hash("D:"));
}

// The steps build on each other through one file: it is absent, then made by the append open, kept
// by the write open and emptied by the create. Reordering them changes the sizes expected below.
TEST_F(DiskDevice, OpenDispositions) {
  KZFILEHANDLE h;
  EXPECT_FALSE(device.OpenForWrite(&h, u"missing"));
  EXPECT_STREQ(h.GetErrorText(), kOpenForWrite);
  EXPECT_EQ(h.GetErrorCode(), Hash(kOpenForWrite));
  EXPECT_NE(h.GetDeviceDataExtendedErrorCode(), 0);
  // Mode 0 marks a handle that is not open. A failed open leaves it there, which is why the same
  // handle can be used again on the next line.
  EXPECT_EQ(h.mode, 0);
  ASSERT_TRUE(device.OpenForAppend(&h, u"made"));
  EXPECT_EQ(h.mode, KZFILEHANDLE_MODE_APPEND);
  ASSERT_TRUE(h.Write("abcd", 0, 4));
  ASSERT_TRUE(h.Write("ef", 0, 2));  // append mode: at the end whatever the offset
  ASSERT_TRUE(h.Close());
  // Had the offset 0 of the second write been honoured, "ef" would have replaced the first two
  // bytes and left "efcd".
  EXPECT_EQ(GetFile(temp / "made"), "abcdef");
  ASSERT_TRUE(device.OpenForWrite(&h, u"made"));
  // OpenForWrite keeps the content and starts at its end, so position and size are both the 6
  // bytes written above. CreateForWrite, further down, brings the size to 0 instead.
  EXPECT_EQ(h.position, 6u);
  EXPECT_EQ(h.size, 6u);
  EXPECT_EQ(h.mode, KZFILEHANDLE_MODE_WRITE);
  ASSERT_TRUE(h.Close());
  ASSERT_TRUE(device.CreateForWrite(&h, u"made"));
  EXPECT_EQ(h.size, 0u);
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(GetFile(temp / "made"), "");
}

TEST_F(DiskDevice, FailureTextsOfEveryOpen) {
  PutFile(temp / "file", "x");  // a file where a folder is needed
  struct CASE {
    // Lambdas without captures convert to plain function pointers, so one loop can drive the
    // different opens, here through the base class. The shared read open expects the same text as
    // the ordinary one.
    int (*open)(KZFILEDEVICE*, KZFILEHANDLE*);
    const char* text;
  } cases[] = {
      {[](KZFILEDEVICE* d, KZFILEHANDLE* h) { return d->OpenForRead(h, u"file/x"); },
       "KZWIN32FILEDEVICE::OpenForRead failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()"},
      {[](KZFILEDEVICE* d, KZFILEHANDLE* h) { return d->OpenForReadShared(h, u"file/x"); },
       "KZWIN32FILEDEVICE::OpenForRead failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()"},
      {[](KZFILEDEVICE* d, KZFILEHANDLE* h) { return d->OpenForWrite(h, u"file/x"); },
       "KZWIN32FILEDEVICE::OpenForWrite failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()"},
      {[](KZFILEDEVICE* d, KZFILEHANDLE* h) { return d->OpenForAppend(h, u"file/x"); },
       "KZWIN32FILEDEVICE::OpenForAppend failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()"},
      {[](KZFILEDEVICE* d, KZFILEHANDLE* h) { return d->CreateForWrite(h, u"file/x"); },
       "KZWIN32FILEDEVICE::CreateForWrite failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()"},
  };
  for (const CASE& c : cases) {
    // A new handle for each row, so text and code cannot be left over from the row before.
    KZFILEHANDLE h;
    EXPECT_FALSE(c.open(&device, &h));
    EXPECT_STREQ(h.GetErrorText(), c.text);
    EXPECT_EQ(h.GetErrorCode(), Hash(c.text));
    EXPECT_EQ(device.GetErrorCode(), Hash(c.text));
    // The system's errno arrives unchanged. ENOTDIR, not ENOENT, because "file" exists but is no
    // folder that could hold "x".
    EXPECT_EQ(h.GetDeviceDataExtendedErrorCode(), ENOTDIR);
    EXPECT_EQ(h.mode, 0);
  }
  KZFILEHANDLE shared;
  ASSERT_TRUE(device.OpenForReadShared(&shared, u"file"));
  EXPECT_EQ(shared.mode, KZFILEHANDLE_MODE_READ);
  // No handle takes part in a folder operation, so its error is read from the device. The plain
  // file must survive the attempt.
  EXPECT_FALSE(device.DeleteFolder(u"file"));
  EXPECT_STREQ(device.GetErrorText(),
               "KZWIN32FILEDEVICE::DeleteFolder failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()");
  EXPECT_TRUE(Exists(temp / "file"));
}

TEST_F(DiskDevice, ReadPastTheEndFailsWithWhatWasThereInTheBuffer) {
  PutFile(temp / "four", "WXYZ");
  KZFILEHANDLE h;
  ASSERT_TRUE(device.OpenForRead(&h, u"four"));
  char b[10] = {};
  EXPECT_FALSE(h.Read(b, 0, 10));
  EXPECT_STREQ(h.GetErrorText(), kRead);
  // The call returns 0 although four of the ten bytes asked for were delivered. A caller that
  // ignores the result would take the zeros behind them for file content.
  EXPECT_EQ(std::string(b, 4), "WXYZ");
  EXPECT_EQ(h.position, 0u);  // a failed read leaves the position at the offset
  EXPECT_EQ(h.size, 4u);
}

TEST_F(DiskDevice, PathValidation) {
  // The limit lies between 260 characters, accepted here, and the 261 reached by the push_back
  // below.
  std::u16string long_path(260, u'a');
  // This check looks at the form only: one colon passes, although opening "C:secret" on a mounted
  // device is refused in RefusesPathsThatLeaveTheRootOrDoNotFit.
  EXPECT_TRUE(device.IsValidPathName(u"C:a/b"));
  EXPECT_TRUE(device.IsValidPathName(long_path.c_str()));
  EXPECT_FALSE(device.IsValidPathName(u"C:a:b"));
  EXPECT_STREQ(device.GetErrorText(), "Only one colon allowed in a path name");
  long_path.push_back(u'a');
  EXPECT_FALSE(device.IsValidPathName(long_path.c_str()));
  EXPECT_STREQ(device.GetErrorText(), "FileSpec is too long");
}

TEST_F(DiskDevice, CurrentFolder) {
  // The working folder belongs to the whole process. It is saved here and put back in the last
  // line, so that later tests do not start inside this test's temporary folder.
  char saved[PLATFORM_PATH_CAPACITY];
  ASSERT_TRUE(PlatformFile_GetWorkingFolder(saved, sizeof(saved)));
  KZWIN32FILEDEVICE d;
  std::u16string folder = W(temp.path);
  ASSERT_TRUE(d.SetCurrentFolder(folder.c_str()));
  EXPECT_EQ(std::u16string(d.CurrentFolder()), folder + u"/");
  // The process follows it, and relative paths are taken inside it.
  PutFile(temp / "global.iff", "g");
  // With an empty root nothing is put in front of the path, so "global.iff" is found through the
  // working folder that SetCurrentFolder has just changed.
  KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("E:"), folder.c_str(), ""};
  ASSERT_TRUE(d.Mount(&record));
  KZFILEHANDLE h;
  EXPECT_TRUE(d.OpenForRead(&h, u"global.iff"));
  h.Close();
  std::u16string too_long(255, u'f');
  EXPECT_FALSE(d.SetCurrentFolder(too_long.c_str()));
  // Code and text part ways here: the refusal sets a code while the text still reads SUCCESS.
  // Callers have to go by the return value or the code.
  EXPECT_EQ(d.GetErrorCode(), 0x7F19BAAEu);
  EXPECT_STREQ(d.GetErrorText(), "SUCCESS");  // the text is left
  // A refused folder does not leave the former one in force; the current folder becomes empty.
  EXPECT_EQ(d.CurrentFolder()[0], 0);
  PlatformFile_SetWorkingFolder(saved);
}

TEST_F(DiskDevice, SearchesListFoldersReadOnlyFilesAndNeverDots) {
  mkdir((temp / "Sub").c_str(), 0755);
  PutFile(temp / "b.txt", "12345");
  PutFile(temp / "A.txt", "1");
  PutFile(temp / "ro", "1");
  chmod((temp / "ro").c_str(), 0444);
  KZFILEINFO info;
  info.ClearHead();
  // A running search counts as one open file handle, from the first successful call until
  // File_FindNext reports the end.
  int32_t before = Util_GetSystemCounters().open_file_handles.load();
  ASSERT_TRUE(device.GetFirstFileInfo(&info, u"*"));
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before + 1);
  std::vector<std::u16string> names;
  do {
    names.push_back(info.name);
    std::u16string n = info.name;
    if (n == u"Sub") {
      EXPECT_EQ(File_GetEntryKind(&info), KZFILEINFO_KIND_FOLDER);
    }
    if (n == u"ro") {
      // Just the low nine bits are compared, so other bits of the access field may be set without
      // failing the test. The file is read-only because mode 0444 has no write bit.
      EXPECT_EQ(info.access & 0x1FF, KZFILEINFO_ACCESS_READONLY);
    }
    if (n == u"b.txt") {
      EXPECT_EQ(info.size, 5u);
      EXPECT_EQ(info.access & 0x1FF, KZFILEINFO_ACCESS_NORMAL);
      EXPECT_EQ(File_GetEntryKind(&info), KZFILEINFO_KIND_FILE);
      int32_t year = 0;
      // Null is accepted for the parts of the date that are not wanted; the year alone is filled
      // in.
      Util_MillisecondsToDate(info.last_write_time, &year, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
      EXPECT_GE(year, 2024);  // written just now
    }
  } while (File_FindNext(&info));
  // Reaching the end clears search_device and returns the handle, so a search that has run out
  // needs no closing call.
  EXPECT_EQ(info.search_device, nullptr);
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before);
  // The order ignores case: by byte value "Sub" would come before "b.txt". Comparing the whole
  // vector also proves that "." and ".." are not listed.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A.txt", u"b.txt", u"ro", u"Sub"}));
  // Patterns ignore case too, so "*.TXT" finds both .txt files; "ro" and "Sub" lack the extension.
  EXPECT_EQ(Listing(u"*.TXT"), (std::vector<std::u16string>{u"A.txt", u"b.txt"}));
  EXPECT_EQ(Listing(u"*"), names);  // the same again
  info.ClearHead();
  EXPECT_FALSE(device.GetFirstFileInfo(&info, u"*.none"));
  EXPECT_STREQ(device.GetErrorText(),
               "KZWIN32FILEDEVICE::GetFileInfo failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()");
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before);
  // The name returned is the one on disk, "Sub", not the spelling asked for, and the single lookup
  // leaves no search handle counted.
  ASSERT_TRUE(device.GetFileInfo(&info, u"sub"));  // found in another case
  EXPECT_EQ(std::u16string(info.name), u"Sub");
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before);
}

TEST_F(DiskDevice, OpenHandleCountFollowsOpensAndCloses) {
  PutFile(temp / "f", "x");
  int32_t before = Util_GetSystemCounters().open_file_handles.load();
  KZFILEHANDLE h;
  ASSERT_TRUE(device.OpenForRead(&h, u"f"));
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before + 1);
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before);
  // An open that fails must not move the count, or it would drift upwards with each absent file.
  EXPECT_FALSE(device.OpenForRead(&h, u"nope"));
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before);
}

TEST_F(DiskDevice, MixedCaseFallback) {
  mkdir((temp / "Data").c_str(), 0755);
  PutFile(temp / "Data/Global.IFF", "content");
  PutFile(temp / "Config.cfg", "old");
  // Eight zeroed bytes for the seven of "content": the last zero ends the string built from b.
  // Both numbers passed to LoadFile are 0, and the whole file is loaded.
  char b[8] = {};
  ASSERT_TRUE(device.LoadFile(u"data\\global.iff", b, 0, 0));
  EXPECT_EQ(std::string(b), "content");
  // A create replaces the file that exists in another case, not a second one.
  ASSERT_TRUE(device.SaveFile(u"config.CFG", "new", 0, 3));
  EXPECT_EQ(GetFile(temp / "Config.cfg"), "new");
  EXPECT_FALSE(Exists(temp / "config.CFG"));
  // A third spelling, neither the one on disk nor the one used to save, shows that deleting goes
  // through the same lookup.
  ASSERT_TRUE(device.DeleteFile(u"CONFIG.CFG"));
  EXPECT_FALSE(Exists(temp / "Config.cfg"));
}

// The four helpers share one signature so that a table can hold them. In the two that open, &&
// means Close runs after a successful open alone, and the result is 1 when both succeed.
int OpenToRead(KZWIN32FILEDEVICE* d, const char16_t* path) {
  KZFILEHANDLE h;
  return d->OpenForRead(&h, path) && h.Close();
}
int OpenToWrite(KZWIN32FILEDEVICE* d, const char16_t* path) {
  KZFILEHANDLE h;
  return d->OpenForWrite(&h, path) && h.Close();
}
int Delete(KZWIN32FILEDEVICE* d, const char16_t* path) { return d->DeleteFile(path); }
int RenameToNew(KZWIN32FILEDEVICE* d, const char16_t* path) { return d->Rename(path, u"new.txt"); }

// "Not found" is final once the path has been looked up without regard to
// case: a missing name costs one call, a name in another case two. An error
// that a repeat cannot change (a file where a folder is needed) is final at
// once too.
TEST_F(DiskDevice, ACallIsRepeatedOnlyWhenARepeatCanSucceed) {
  PutFile(temp / "Mixed.txt", "m");
  PutFile(temp / "file", "x");
  struct CASE {
    int (*run)(KZWIN32FILEDEVICE*, const char16_t*);
    const char16_t* path;
    int result;
    // Expected growth of the attempt counter. For "MIXED.txt" the open under the given name fails,
    // the lookup finds "Mixed.txt" and the second open succeeds, giving 2; the lookup itself is
    // not counted.
    uint32_t calls;
  } cases[] = {
      {OpenToRead, u"missing.txt", 0, 1},
      {OpenToRead, u"none/missing.txt", 0, 1},
      {OpenToRead, u"file/x", 0, 1},
      {OpenToWrite, u"missing.txt", 0, 1},
      {Delete, u"missing.txt", 0, 1},
      {RenameToNew, u"missing.txt", 0, 2},  // one call clears the new name
      {OpenToRead, u"Mixed.txt", 1, 1},
      {OpenToRead, u"MIXED.txt", 1, 2},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.path, c.path + file_local::WideLength(c.path)));
    // The counter belongs to the device and runs on from row to row, so each row measures from its
    // own start.
    const uint32_t before = device.GetAttemptCount();
    EXPECT_EQ(c.run(&device, c.path), c.result);
    EXPECT_EQ(device.GetAttemptCount() - before, c.calls);
  }
}

TEST_F(DiskDevice, FullPathIsBelowTheRoot) {
  char16_t buffer[512];
  // The capacity is given in characters, not bytes.
  KZSTRINGBUFFER pipe(buffer, 512);
  // The result leaves out the mounted root and turns the backslash into a slash.
  device.GetFullPath(u"a\\b.iff", &pipe);
  EXPECT_EQ(std::u16string(buffer), u"a/b.iff");
  KZWIN32FILEDEVICE open_root;  // empty root: the absolute path
  KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("F:"), nullptr, ""};
  open_root.Mount(&record);
  char16_t full[512];
  KZSTRINGBUFFER pipe2(full, 512);
  std::u16string path = W(temp / "x");
  open_root.GetFullPath(path.c_str(), &pipe2);
  EXPECT_EQ(std::u16string(full), path);
}

TEST_F(DiskDevice, SpaceIsThatOfTheFolderNamed) {
  uint64_t total = device.GetTotalSpace();
  uint64_t free_bytes = 0, expected_total = 0;
  // The system's own answer serves as reference. The total can be compared exactly, but free space
  // may change between two calls, so below it is just required to be above zero.
  ASSERT_TRUE(PlatformFile_GetSpace(temp.path.c_str(), &free_bytes, &expected_total, nullptr));
  EXPECT_EQ(total, expected_total);
  EXPECT_GT(device.GetFreeSpace(), 0u);
  // A folder not made yet answers for the volume it will be made on.
  EXPECT_EQ(device.GetTotalSpaceAt(u"not/yet/made"), expected_total);
}

TEST(DiskDeviceSpace, FolderOnNoVolumeFails) {
  KZWIN32FILEDEVICE d;
  // The root is relative and its one folder does not exist, so unlike "not/yet/made" above, the
  // path names no existing parent to answer for it. The query returns 0 and the reason is in the
  // error fields.
  KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("N:"), nullptr,
                                 "kz-no-such-folder/"};
  d.Mount(&record);
  EXPECT_EQ(d.GetFreeSpace(), 0u);
  EXPECT_STREQ(d.GetErrorText(), "GetDiskFreeSpaceEx failed");
  EXPECT_NE(d.GetExtendedErrorCode(), 0);
}

// Paths that would leave the root, and paths that do not fit, are refused
// whole (never cut to name another file).
TEST_F(DiskDevice, RefusesPathsThatLeaveTheRootOrDoNotFit) {
  // The folder has to exist: "in/../secret" would then really reach the file "secret" if the
  // device passed the path on.
  mkdir((temp / "in").c_str(), 0755);
  PutFile(temp / "secret", "s");
  // 0xDC00 is the second half of a surrogate pair standing alone, so it forms no character and has
  // no valid UTF-8 form.
  const char16_t lone[] = {u'a', 0xDC00, 0};
  struct CASE {
    std::u16string path;
    const char* text;
  } cases[] = {
      {u"..", KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT},
      {u"in/../secret", KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT},
      {u"in\\..\\secret", KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT},
      {u"SAVES:secret", KZFILEDEVICE_TEXT_PATH_INVALID},
      {u"C:secret", KZFILEDEVICE_TEXT_PATH_INVALID},
      {lone, KZFILEDEVICE_TEXT_PATH_INVALID},
      {std::u16string(1100, u'a'), KZFILEDEVICE_TEXT_PATH_TOO_LONG},
  };
  for (const CASE& c : cases) {
    KZFILEHANDLE h;
    EXPECT_FALSE(device.OpenForRead(&h, c.path.c_str()));
    // The exact text matters more than the failure: an ordinary open of an absent file also
    // returns 0, but with the OpenForRead text.
    EXPECT_STREQ(h.GetErrorText(), c.text);
    EXPECT_FALSE(device.DeleteFile(c.path.c_str()));
    EXPECT_STREQ(device.GetErrorText(), c.text);
    EXPECT_EQ(device.GetErrorCode(), Hash(c.text));
    EXPECT_FALSE(device.CreateFolder(c.path.c_str()));
    EXPECT_STREQ(device.GetErrorText(), c.text);
  }
  EXPECT_TRUE(Exists(temp / "secret"));
  // Characters above 255 keep their identity: U+012E is no '.', so this
  // names a folder "\u012E\u012E" and not the parent.
  mkdir((temp / "in/sub").c_str(), 0755);
  KZWIN32FILEDEVICE inner;
  // The root lies two folders deep, so ".." and "../.." name the real folders "in" and temp. A
  // path let through would delete them, which the Exists checks below would show.
  std::string inner_root = temp.path + "/in/sub/";
  KZWIN32FILEDEVICE_MOUNT inner_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("I:"), nullptr,
                                       inner_root.c_str()};
  inner.Mount(&inner_record);
  // Folder operations above the root are refused before anything is touched.
  for (const char16_t* up : {u"..", u"../..", u"x/../..", u"..\\.."}) {
    EXPECT_FALSE(inner.DeleteFolder(up));
    EXPECT_FALSE(inner.CreateFolder(up));
  }
  EXPECT_FALSE(inner.CreateFolder(u"../made"));
  EXPECT_FALSE(inner.CreateParentFolders(u"../made/file"));
  EXPECT_STREQ(inner.GetErrorText(), KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT);
  EXPECT_FALSE(Exists(temp / "in/made"));
  EXPECT_TRUE(Exists(temp / "in/sub"));
  EXPECT_TRUE(Exists(temp / "secret"));
  KZFILEHANDLE wide;
  // The low byte of U+012E is 0x2E, the code of '.'. Cut to bytes, this path would become
  // "../../secret" and open the file in temp. The ordinary open error shows it was looked up as a
  // plain name instead.
  EXPECT_FALSE(inner.OpenForRead(&wide, u"\u012E\u012E/\u012E\u012E/secret"));
  EXPECT_STREQ(wide.GetErrorText(),
               "KZWIN32FILEDEVICE::OpenForRead failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()");
  // Names with dots that are not ".." are plain names.
  PutFile(temp / "a..b", "ok");
  KZFILEHANDLE h;
  EXPECT_TRUE(device.OpenForRead(&h, u"a..b"));
}

// Formatted text reaches a real file through the file pipe, across several
// flushes of its buffer.
TEST_F(DiskDevice, FormattedTextThroughTheFilePipe) {
  KZFILEHANDLE h;
  ASSERT_TRUE(device.CreateForWrite(&h, u"out.txt"));
  std::string line(700, 'q');
  // In these formats %s takes wide text and %S narrow text; swapping them would misread the
  // argument. The second call continues where the first ended.
  Util_FormatToFile(&h, u"%s = %d\r\n", u"KEY", 12);
  Util_FormatToFile(&h, u"%S|%x", line.c_str(), 0xBEEFu);
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(GetFile(temp / "out.txt"), "KEY = 12\r\n" + line + "|beef");
}

// The error fields and the open-handle count are written from several
// threads at once (the loader and the file command thread).
TEST_F(DiskDevice, ErrorsAndCountsFromTwoThreads) {
  PutFile(temp / "f", "x");
  int32_t before = Util_GetSystemCounters().open_file_handles.load();
  // succeed picks the path and is also the exact value expected back. The device is shared by both
  // threads while the handle is local to each pass.
  auto worker = [this](int succeed) {
    for (int i = 0; i < 200; ++i) {
      // Never closed by hand: leaving the scope has to release it, or the count at the end would
      // be 200 too high.
      KZFILEHANDLE h;
      int ok = device.OpenForRead(&h, succeed ? u"f" : u"missing");
      EXPECT_EQ(ok, succeed);
      // The handle holds its own outcome, whatever the other thread did.
      EXPECT_EQ(h.GetErrorCode() == 0x504521A8u, succeed != 0);
      (void)device.GetErrorText();
      (void)device.GetErrorCode();
    }
  };
  std::thread a(worker, 1), b(worker, 0);
  // Both threads must have ended before the count is read, since a handle still open in one of
  // them would be included.
  a.join();
  b.join();
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before);
}

}  // namespace file_disk_test
