/*
 * Follows paths through the layers a game uses: KZFILE picks a device by the prefix before the
 * colon, a chroot device joins the rest below its root, and a disk device does the work. The save
 * device adds staging, where a new file is written under a hidden name and takes its real name
 * when Close succeeds. One fixture mounts the game's devices on temporary user folders; another
 * builds a small stack over a disk whose writes can be made to fail. The game's devices are shared
 * by the process, so a new mount changes what FileGame_GetDevice returns for later code.
 */
#include "engine/file/game_devices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/file/file_system.h"
#include "engine/file/path.h"
#include "platform/file_paths.h"
#include "tests/support/file_helpers_test.h"

namespace file_game_devices_test {

using file_test::Exists;
using file_test::GetFile;
using file_test::Hash;
using file_test::PutFile;
using file_test::W;

// The temporary user folders are a member and so exist before SetUp mounts anything; the roots of
// the devices are taken from them.
struct GameDevices : ::testing::Test {
  file_test::USER_FOLDERS folders;
  KZFILE fs;
  void SetUp() override {
    fs.Init();
    FileGame_MakeDvdDefault(&fs);  // as the application does
  }
};

TEST_F(GameDevices, UserFoldersAreMadeUnderXdgDataHome) {
  for (const char* name : {"Saves", "Cache", "shoes", "Online Data"})
    EXPECT_TRUE(Exists(folders.Folder(name))) << name;
  char16_t root[1024];
  ASSERT_TRUE(FileGame_GetUserFolder(FILEGAME_FOLDER_SAVES, root, 1024));
  // The folder on disk, the answer of FileGame_GetUserFolder and the root of device 3 must agree,
  // since they reach callers by separate routes.
  EXPECT_EQ(std::u16string(root), W(folders.Folder("Saves")));
  EXPECT_EQ(std::u16string(FileGame_GetDevice(3)->Root()), W(folders.Folder("Saves")));
}

TEST_F(GameDevices, DefaultIsTheGamesDvd) {
  EXPECT_EQ(fs.GetDefaultDevice(), FileGame_GetDevice(0));
  // The file system keeps the hash beside the device, so both are checked for naming the same
  // default.
  EXPECT_EQ(fs.default_device_hash, 0x0F1A11C7u);
}

namespace {
// Stand-alone folder source: writes the root for a folder number and returns 1 for success. Folder
// numbers index the table and are not device numbers: saves is entry 2 here but device 3, and
// cache is entry 3 but device 4.
int OtherFolders(int32_t folder, char16_t* output, int32_t capacity) {
  static const char16_t* const names[4] = {u"/kz-test/shoes/", u"/kz-test/online/", u"/kz-test/saves/",
                                           u"/kz-test/cache/"};
  File_ConcatPath3(output, names[folder], nullptr, nullptr, capacity);
  return 1;
}
}  // namespace

TEST(GameDeviceFolders, TheApplicationMayGiveTheFolders) {
  // The source is process-wide and is consulted during the mount, so it is set first. It goes back
  // to null right after, before the expectations, so later tests get the usual folders.
  FileGame_SetUserFolderSource(&OtherFolders);
  KZFILE fs;
  Main_MountGameDevices(&fs);
  FileGame_SetUserFolderSource(nullptr);
  EXPECT_EQ(std::u16string(FileGame_GetDevice(3)->Root()), u"/kz-test/saves/");
  EXPECT_EQ(std::u16string(FileGame_GetDevice(4)->Root()), u"/kz-test/cache/");
}

// A save killed between naming its staged file and the rename leaves a
// hidden file; the save devices clear those of ended processes at start.
TEST(GameDeviceFolders, StagingLeftoversOfEndedProcessesGoAtStart) {
  file_test::USER_FOLDERS folders;
  // Yields the number of a process that has ended. The child leaves with _exit, which skips the
  // exit handlers and buffered output it inherited from the test program.
  pid_t ended = fork();
  if (ended == 0) _exit(0);
  // Until it is waited for, an ended child stays in the process table and its number still looks
  // taken.
  waitpid(ended, nullptr, 0);
  const std::string saves = folders.Folder("Saves");
  const std::string shoes = folders.Folder("shoes");
  const std::string cache = folders.Folder("Cache");
  // Made by hand because the mount, which comes later, has to find the leftovers already in place.
  for (const std::string& folder : {saves + "old/", shoes, cache}) {
    std::string command = "mkdir -p '" + folder + "'";
    ASSERT_EQ(system(command.c_str()), 0);
  }
  // The number after "kzstage-" is that of the writing process and decides whether the file may
  // go. The parent of the test serves as a process that is still running.
  const std::string gone = ".Config.cfg.kzstage-" + std::to_string(ended) + "-0";
  const std::string running = ".Config.cfg.kzstage-" + std::to_string(getppid()) + "-1";
  for (const std::string& path : {saves + gone, saves + running, saves + "old/" + gone, shoes + gone, cache + gone})
    PutFile(path, "half a save");
  KZFILE fs;
  // The clearing happens during this mount, so the files must be planted before it and checked
  // after it.
  Main_MountGameDevices(&fs);
  EXPECT_FALSE(Exists(saves + gone));
  EXPECT_FALSE(Exists(shoes + gone));
  EXPECT_TRUE(Exists(saves + running)) << "its process may still rename it";
  EXPECT_TRUE(Exists(saves + "old/" + gone)) << "only the device's own folder";
  EXPECT_TRUE(Exists(cache + gone)) << "not a save device";
}

TEST_F(GameDevices, SavesPrefixReachesTheSavesFolder) {
  std::u16string path = u"SAVES:Config.cfg";
  // 16 is the length of the text with its carriage return and line feed but without the
  // terminating zero; the size check below relies on it.
  ASSERT_TRUE(fs.SaveFile(path.c_str(), "FULLSCREEN = 1\r\n", 0, 16));
  EXPECT_EQ(GetFile(folders.Folder("Saves") + "Config.cfg"), "FULLSCREEN = 1\r\n");
  KZFILEHANDLE h;
  ASSERT_TRUE(fs.OpenForRead(&h, path.c_str()));
  EXPECT_EQ(h.device, FileGame_GetDiskDevice(3));  // the target, not the save device
  EXPECT_EQ(h.size, 16u);
  ASSERT_TRUE(h.Close());
  ASSERT_TRUE(fs.SaveFile(u"TMP:cache.bin", "c", 0, 1));
  EXPECT_EQ(GetFile(folders.Folder("Cache") + "cache.bin"), "c");
  ASSERT_TRUE(fs.SaveFile(u"shoes:a.shoe", "s", 0, 1));
  EXPECT_EQ(GetFile(folders.Folder("shoes") + "a.shoe"), "s");
  // Prefix and folder name need not match: "onlinedata:" leads to a folder with capitals and a
  // space.
  ASSERT_TRUE(fs.SaveFile(u"onlinedata:o.dat", "o", 0, 1));
  EXPECT_EQ(GetFile(folders.Folder("Online Data") + "o.dat"), "o");
  // The error of a failure through a chroot is the target's.
  EXPECT_FALSE(fs.OpenForRead(&h, u"SAVES:missing"));
  EXPECT_STREQ(fs.GetErrorText(),
               "KZWIN32FILEDEVICE::OpenForRead failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()");
}

TEST_F(GameDevices, DvdIsTheExecutablesFolderAndTheDefault) {
  char exe[PLATFORM_PATH_CAPACITY];
  // readlink adds no terminating zero, so one byte is kept free and the zero is set by hand at n.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  std::string name = strrchr(exe, '/') + 1;
  // The running test program is a file certain to be in the executable's folder, so its own name
  // serves as the file to look up.
  std::u16string dvd = u"DVD:" + W(name);
  KZFILEINFO info;
  info.ClearHead();
  ASSERT_TRUE(fs.GetFileInfo(&info, dvd.c_str()));
  EXPECT_EQ(std::u16string(info.name), W(name));
  info.ClearHead();
  ASSERT_TRUE(fs.GetFileInfo(&info, W(name).c_str()));  // no prefix: the default device
  // Paths are the folder, '/', then the path.
  char16_t shown[1024];
  KZSTRINGBUFFER pipe(shown, 1024);
  // GetFullPath hides the root and shows a path that starts at the device, while MakeTargetPath
  // below gives the real path handed to the disk device.
  FileGame_GetDevice(0)->GetFullPath(u"global.iff", &pipe);
  EXPECT_EQ(std::u16string(shown), u"/global.iff");
  char16_t target[1024];
  FileGame_GetDevice(0)->MakeTargetPath(target, 1024, "global.iff", 1);
  // Runs up to the last slash without including it, so adding "/global.iff" gives exactly one
  // separator.
  std::string folder(exe, strrchr(exe, '/') - exe);
  EXPECT_EQ(std::u16string(target), W(folder + "/global.iff"));
}

TEST_F(GameDevices, ChrootRefusesPathsThatLeaveItsRoot) {
  // Planted where "SAVES:../outside" would lead if it were followed. The SaveFile calls in the
  // loop would then turn its "o" into "x".
  PutFile(folders.home.path + "/data/RI Radadi/KAV ZQ12/outside", "o");
  // 0xD800 is the first half of a surrogate pair with no second half after it, so it cannot be
  // converted.
  const char16_t lone[] = {u'x', 0xD800, 0};
  // In "a/../../outside" the first ".." merely undoes "a" and the second one steps above the root,
  // so depth has to be followed part by part. A leading slash or backslash also counts as leaving
  // the root, and a second colon makes the path invalid.
  struct CASE {
    std::u16string path;
    const char* text;
  } cases[] = {
      {u"SAVES:../outside", KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT},
      {u"SAVES:a/../../outside", KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT},
      {u"SAVES:/etc/passwd", KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT},
      {u"SAVES:\\x", KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT},
      {u"SAVES:TMP:x", KZFILEDEVICE_TEXT_PATH_INVALID},
      {u"TMP:C:\\x", KZFILEDEVICE_TEXT_PATH_INVALID},
      {u"SAVES:" + std::u16string(lone), KZFILEDEVICE_TEXT_PATH_INVALID},
      {u"DVD:" + std::u16string(1100, u'a'), KZFILEDEVICE_TEXT_PATH_TOO_LONG},
  };
  for (const CASE& c : cases) {
    KZFILEHANDLE h;
    EXPECT_FALSE(fs.OpenForRead(&h, c.path.c_str()));
    EXPECT_STREQ(h.GetErrorText(), c.text);
    // A refusal made in the chroot device must arrive unchanged in both the handle and the file
    // system, because a caller may ask either.
    EXPECT_STREQ(fs.GetErrorText(), c.text);
    EXPECT_EQ(fs.GetErrorCode(), Hash(c.text));
    EXPECT_FALSE(fs.DeleteFile(c.path.c_str()));
    EXPECT_FALSE(fs.SaveFile(c.path.c_str(), "x", 0, 1));
    EXPECT_STREQ(fs.GetErrorText(), c.text);
  }
  EXPECT_EQ(GetFile(folders.home.path + "/data/RI Radadi/KAV ZQ12/outside"), "o");
  // The current folder and the space queries are joined below the root too.
  KZCHROOTFILEDEVICE* saves = FileGame_GetDevice(3);
  EXPECT_FALSE(saves->SetCurrentFolder(u"../.."));
  EXPECT_STREQ(saves->GetErrorText(), KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT);
  EXPECT_FALSE(saves->SetCurrentFolder(u"TMP:"));
  EXPECT_STREQ(saves->GetErrorText(), KZFILEDEVICE_TEXT_PATH_INVALID);
  // Space queries have no separate result, so 0 stands for failure and the text gives the reason.
  // The root itself, asked below, reports more than 0.
  EXPECT_EQ(saves->GetFreeSpaceAt(u"../../.."), 0u);
  EXPECT_STREQ(saves->GetErrorText(), KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT);
  EXPECT_EQ(saves->GetTotalSpaceAt(u"a/../.."), 0u);
  EXPECT_GT(saves->GetFreeSpace(), 0u);
  KZFILEHANDLE inside;
  EXPECT_FALSE(fs.OpenForRead(&inside, u"SAVES:outside"));  // still below the saves folder
}

TEST_F(GameDevices, EveryFileSystemOperationOnTmp) {
  std::string cache = folders.Folder("Cache");
  KZFILEHANDLE h;
  // The steps form a chain: this file is looked up, found by search, renamed and then deleted, so
  // each one needs the one before it to have worked.
  ASSERT_TRUE(fs.CreateForWrite(&h, u"TMP:dir/a.bin"));  // parent folders made
  ASSERT_TRUE(h.Write("abc", 0, 3));
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(GetFile(cache + "dir/a.bin"), "abc");
  KZFILEINFO info;
  info.ClearHead();
  ASSERT_TRUE(fs.GetFileInfo(&info, u"TMP:dir/a.bin"));
  EXPECT_EQ(info.size, 3u);
  // A lookup of one entry leaves no search open, unlike FindFirstFile below, which records the
  // device that continues it.
  EXPECT_EQ(info.search_device, nullptr);
  info.ClearHead();
  ASSERT_TRUE(fs.FindFirstFile(&info, u"TMP:dir/*"));
  EXPECT_EQ(info.search_device, FileGame_GetDiskDevice(4));  // continues on the target
  // The file just written is the sole entry of "dir", so the search ends here, which also shows
  // that "." and ".." are left out.
  EXPECT_FALSE(info.Next());
  ASSERT_TRUE(fs.Rename(u"TMP:dir/a.bin", u"TMP:dir/b.bin"));
  EXPECT_TRUE(Exists(cache + "dir/b.bin"));
  ASSERT_TRUE(fs.CreateFolder(u"TMP:x/y"));
  EXPECT_TRUE(Exists(cache + "x/y"));
  // Removes "x" together with the folder "y" inside it; the folder need not be empty.
  ASSERT_TRUE(fs.DeleteFolder(u"TMP:x"));
  EXPECT_FALSE(Exists(cache + "x"));
  ASSERT_TRUE(fs.DeleteFile(u"TMP:dir/b.bin"));
  // Deleting a second time has to fail: the file is gone, and the error is the disk device's own,
  // passed up through the chroot.
  EXPECT_FALSE(fs.DeleteFile(u"TMP:dir/b.bin"));
  EXPECT_STREQ(fs.GetErrorText(),
               "KZWIN32FILEDEVICE::DeleteFile failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()");
  EXPECT_EQ(fs.GetErrorCode(),
            Hash("KZWIN32FILEDEVICE::DeleteFile failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()"));
  EXPECT_FALSE(fs.DeleteFolder(u"TMP:nothing"));
  EXPECT_STREQ(fs.GetErrorText(),
               "KZWIN32FILEDEVICE::DeleteFolder failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()");
  info.ClearHead();
  EXPECT_FALSE(fs.FindFirstFile(&info, u"TMP:dir/*.none"));
  EXPECT_STREQ(fs.GetErrorText(),
               "KZWIN32FILEDEVICE::GetFileInfo failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()");
  EXPECT_TRUE(fs.IsDeviceReady(0x61DEDD9C));
  // The number is the name hash of the save device, as SaveDeviceAnswersAndContainers checks.
  // Being mounted is not enough for that device to count as ready.
  EXPECT_FALSE(fs.IsDeviceReady(0x91E66273));  // no save container is open
  EXPECT_GT(FileGame_GetDevice(4)->GetTotalSpace(), 0u);
}

TEST_F(GameDevices, NarrowPathsAreWidenedByteByByte) {
  KZCHROOTFILEDEVICE* tmp = FileGame_GetDevice(4);
  // A hex escape takes in as many hex digits as follow it; the dot after e9 ends it, so exactly
  // one byte is meant.
  ASSERT_TRUE(tmp->SaveFile("caf\xe9.txt", "c", 0, 1));
  // Byte 0xE9 is the character U+00E9, stored on disk as UTF-8.
  EXPECT_EQ(GetFile(folders.Folder("Cache") + "caf\xc3\xa9.txt"), "c");
  KZFILEHANDLE h;
  // The wide spelling finds the file saved through the narrow one, so both forms of a path meet in
  // the same name on disk.
  EXPECT_TRUE(tmp->OpenForRead(&h, u"caf\u00e9.txt"));
}

TEST_F(GameDevices, SaveDeviceAnswersAndContainers) {
  // The cast is unchecked. It holds because device 3 is the save device, which IsSaveGameDevice
  // confirms below.
  KZSAVEGAMEDEVICE* saves = static_cast<KZSAVEGAMEDEVICE*>(FileGame_GetDevice(3));
  EXPECT_EQ(saves->GetNameHash(), 0x91E66273u);
  EXPECT_EQ(saves->IsSaveGameDevice(), 1);
  // The size comes back as it is; 12345 is not a multiple of a usual block size, so rounding would
  // show.
  EXPECT_EQ(saves->RoundUpToBlockSize(12345), 12345u);
  EXPECT_EQ(saves->IsDevicePresent(), 0);
  EXPECT_EQ(std::u16string(saves->GetDisplayName()), u"");
  std::string dir = folders.Folder("Saves");
  PutFile(dir + "Alpha.USR", "a");
  // The small initial tests the order: by byte value "beta.ROS" would come after "Gamma.FRN", but
  // the list below expects it between the other two.
  PutFile(dir + "beta.ROS", "b");
  PutFile(dir + "Gamma.FRN", "g");
  mkdir((dir + "Folder").c_str(), 0755);
  // A folder is no container, an absent file cannot be opened, and a name already taken cannot be
  // created. None of the three refusals may leave a container open.
  EXPECT_FALSE(saves->OpenContainer(1, u"Folder"));
  EXPECT_FALSE(saves->OpenContainer(1, u"Missing.USR"));
  EXPECT_FALSE(saves->CreateContainer(1, u"Alpha.USR", 0));
  EXPECT_EQ(saves->IsDevicePresent(), 0);
  // The first argument is remembered as the owner while the container is open; after
  // CloseContainer the owner is -1.
  ASSERT_TRUE(saves->OpenContainer(7, u"Alpha.USR"));
  EXPECT_EQ(saves->IsDevicePresent(), 1);
  EXPECT_EQ(saves->Owner(), 7);
  EXPECT_EQ(std::u16string(saves->GetDisplayName()), u"SAVES");
  // The container opened above has not been closed; creating another simply takes its place, and
  // its owner becomes 8.
  ASSERT_TRUE(saves->CreateContainer(8, u"New.USR", 0));
  EXPECT_FALSE(Exists(dir + "New.USR"));  // nothing is created yet
  EXPECT_TRUE(saves->CloseContainer());
  EXPECT_EQ(saves->IsDevicePresent(), 0);
  EXPECT_EQ(saves->Owner(), -1);

  KZFILEINFO records[4];
  int32_t before = Util_GetSystemCounters().open_file_handles.load();
  // Three, though there is room for four records: the folder is not listed.
  ASSERT_EQ(saves->ListContainers(0, 4, records, 0), 3);
  EXPECT_EQ(std::u16string(records[0].name), u"Alpha.USR");
  EXPECT_EQ(std::u16string(records[1].name), u"beta.ROS");
  EXPECT_EQ(std::u16string(records[2].name), u"Gamma.FRN");
  EXPECT_EQ(records[1].size, 1u);
  ASSERT_EQ(saves->ListContainers(0, 2, records, 1), 2);
  EXPECT_EQ(records[0].search_device, saves);
  // The second call stopped at its limit of 2 with a third file left, so the search behind it must
  // be closed even when it has not reached its end.
  EXPECT_EQ(Util_GetSystemCounters().open_file_handles.load(), before);
  EXPECT_TRUE(saves->DeleteContainer(0, u"beta.ROS"));
  EXPECT_FALSE(Exists(dir + "beta.ROS"));
  EXPECT_FALSE(saves->DeleteContainer(0, u"../outside"));
}

TEST_F(GameDevices, SaveRootAndFolderGainASeparator) {
  KZSAVEGAMEDEVICE device;
  // A separator is added when the text ends without one. A final backslash already counts, so the
  // narrow "a\\" below is stored unchanged.
  EXPECT_TRUE(device.StoreCurrentFolder(u"sub"));
  EXPECT_EQ(std::u16string(device.CurrentFolderText()), u"sub/");
  EXPECT_TRUE(device.StoreCurrentFolder("a\\"));
  EXPECT_EQ(std::u16string(device.CurrentFolderText()), u"a\\");
  // 1023 characters and the zero fill 1024 places, leaving none for a separator. SetRoot stores
  // the text but returns 0, so a 0 does not always mean that the root is unchanged.
  std::u16string full(1023, u'x');
  EXPECT_FALSE(device.SetRoot(full.c_str()));
  EXPECT_EQ(std::u16string(device.Root()), full);  // kept without a separator
  std::u16string over(1024, u'x');
  EXPECT_FALSE(device.SetRoot(over.c_str()));  // refused, not cut
  EXPECT_EQ(std::u16string(device.Root()), full);
}

// A disk device whose n-th write fails, under a save device.
class FAILING_DISK : public KZWIN32FILEDEVICE {
 public:
  // Counts from 1. The value 0 turns failing off, because writes has already been raised to at
  // least 1 when the two are compared.
  int fail_at = 0;
  int writes = 0;

 protected:
  int DoWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) override {
    // Equality makes a single write fail and lets later ones through: with fail_at 2, write 1
    // succeeds, 2 fails and 3 would succeed. Reset writes before reusing the disk.
    if (++writes == fail_at) {
      SetHandleError(handle, "FAILING_DISK write");
      return 0;
    }
    return KZWIN32FILEDEVICE::DoWrite(handle, buffer, offset, count);
  }
};

// The save device keeps working through disk, so disk is declared first and destroyed last. The
// root text is a member because the mount record points into it.
struct StagedSaves : ::testing::Test {
  file_test::TEMP_FOLDER temp;
  FAILING_DISK disk;
  KZSAVEGAMEDEVICE saves;
  std::u16string root = W(temp.path + "/");
  void SetUp() override {
    // An empty root makes the disk take absolute paths; the temporary folder comes in as the root
    // of the save device instead.
    KZWIN32FILEDEVICE_MOUNT disk_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("FD:"), nullptr, ""};
    disk.Mount(&disk_record);
    // The inner braces fill the chroot part of the record, which names the device underneath and
    // the root; the check value and display name follow for the save device.
    KZSAVEGAMEDEVICE_MOUNT record{{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root.c_str()},
                                  KZSAVEGAMEDEVICE_MOUNT_CHECK, u"SAVES"};
    ASSERT_TRUE(saves.Mount(&record));
    saves.StoreCurrentFolder(u"");
    PutFile(temp / "Slot.USR", "the old save");
  }
  // Asks the save device itself for the list, so a staged file that was not hidden would turn up
  // as an extra name. Narrowing character by character is enough for the plain ASCII names used
  // here, and at most 8 are returned.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    KZFILEINFO records[8];
    int n = saves.ListContainers(0, 8, records, 1);
    for (int i = 0; i < n; ++i) {
      std::string s;
      for (const char16_t* c = records[i].name; *c; ++c) s.push_back(static_cast<char>(*c));
      names.push_back(s);
    }
    return names;
  }
};

TEST_F(StagedSaves, FileAppearsOnlyAfterACompleteWriteAndClose) {
  KZFILEHANDLE h;
  ASSERT_TRUE(saves.CreateForWrite(&h, u"Slot.USR"));
  ASSERT_TRUE(h.Write("new ", 0, 4));
  ASSERT_TRUE(h.Write("save", 4, 4));
  EXPECT_EQ(GetFile(temp / "Slot.USR"), "the old save");  // not yet
  // The staged file exists in the folder at this moment but must not be offered to a player as a
  // save.
  EXPECT_EQ(Names(), std::vector<std::string>{"Slot.USR"});
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(GetFile(temp / "Slot.USR"), "new save");
  // Still a single name after Close: the staged file has become "Slot.USR" and leaves nothing
  // beside it.
  EXPECT_EQ(Names(), std::vector<std::string>{"Slot.USR"});
  ASSERT_TRUE(saves.SaveFile(u"Other.USR", "o", 0, 1));
  EXPECT_EQ(GetFile(temp / "Other.USR"), "o");
}

TEST_F(StagedSaves, FailedWriteLeavesTheEarlierFileIntact) {
  // Fails the first, the middle and the last of three writes in turn, since the earlier file has
  // to survive wherever the break comes.
  for (int fail_at = 1; fail_at <= 3; ++fail_at) {
    disk.writes = 0;
    disk.fail_at = fail_at;
    KZFILEHANDLE h;
    ASSERT_TRUE(saves.CreateForWrite(&h, u"Slot.USR"));
    int ok = 1;
    // Stops at the first failure. With fail_at 3 the writes at offsets 0 and 4 succeed and the one
    // at 8 fails, leaving eight good bytes that must not become the save.
    for (int i = 0; i < 3 && ok; ++i) ok = h.Write("abcd", 4 * i, 4);
    EXPECT_FALSE(ok);
    EXPECT_STREQ(h.GetErrorText(), "FAILING_DISK write");
    // Close reports the failure of the earlier write instead of putting the file in place, yet it
    // still gives up the handle, as mode 0 shows.
    EXPECT_FALSE(h.Close());
    EXPECT_EQ(h.mode, 0);
    EXPECT_EQ(GetFile(temp / "Slot.USR"), "the old save") << fail_at;
    EXPECT_EQ(Names(), std::vector<std::string>{"Slot.USR"});
  }
  // A writer that gives up without closing: every write went through, but
  // the file is not put in place.
  disk.fail_at = 0;
  {
    // Lives in its own block so that it is destroyed without Close before the folder is looked at.
    KZFILEHANDLE h;
    ASSERT_TRUE(saves.CreateForWrite(&h, u"Slot.USR"));
    ASSERT_TRUE(h.Write("half", 0, 4));
  }
  EXPECT_EQ(GetFile(temp / "Slot.USR"), "the old save");
  EXPECT_EQ(Names(), std::vector<std::string>{"Slot.USR"});
  disk.fail_at = 1;
  disk.writes = 0;
  EXPECT_FALSE(saves.SaveFile(u"Slot.USR", "abc", 0, 3));
  EXPECT_EQ(GetFile(temp / "Slot.USR"), "the old save");
  // A partial overwrite through OpenForWrite keeps the rest of the old file.
  disk.fail_at = 0;
  KZFILEHANDLE h;
  ASSERT_TRUE(saves.OpenForWrite(&h, u"Slot.USR"));
  // OpenForWrite starts at the end of the file, but the given offset counts here, so the write
  // lands on the first byte.
  ASSERT_TRUE(h.Write("X", 0, 1));
  ASSERT_TRUE(h.Close());
  EXPECT_EQ(GetFile(temp / "Slot.USR")[0], 'X');
  // "the old save" has 12 bytes and one was replaced, not added. A staged copy holding just the
  // new byte would have size 1.
  EXPECT_EQ(GetFile(temp / "Slot.USR").size(), 12u);
}

TEST(FilePath, ConcatStopsAtCapacityAndAlwaysTerminates) {
  char16_t out[16];
  // The capacity includes the terminating zero: 8 leaves room for 7 characters, so "abcde" is
  // followed by "fg" and the third part is dropped. The return value is the length written.
  EXPECT_EQ(File_ConcatPath3(out, u"abcde", u"fghij", u"klmno", 8), 7);
  EXPECT_EQ(std::u16string(out), u"abcdefg");
  // A null part is skipped and the parts after it are still added.
  EXPECT_EQ(File_ConcatPath3(out, u"abc", nullptr, u"d", 16), 4);
  EXPECT_EQ(std::u16string(out), u"abcd");
  // Filled beforehand so the terminator can be seen to be written even when the capacity of 1
  // leaves no room for text.
  out[0] = u'z';
  EXPECT_EQ(File_ConcatPath3(out, u"abc", u"", u"", 1), 0);
  EXPECT_EQ(out[0], 0);
  // Nine characters from the first two parts leave six of the 15 places, enough for "Config" but
  // not for the extension.
  EXPECT_EQ(File_ConcatPath2N(out, u"C:/", u"Saves/", "Config.cfg", 16), 15);
  EXPECT_EQ(std::u16string(out), u"C:/Saves/Config");
  EXPECT_EQ(File_ConcatPath2N(out, u"a", u"b", "\xe9", 16), 3);
  // The narrow byte is widened without its sign; a sign-extended 0xE9 would become 0xFFE9.
  EXPECT_EQ(out[2], 0xE9);
}

}  // namespace file_game_devices_test
