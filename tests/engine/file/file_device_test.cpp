// The device base's public operations, exercised through the disk device
// on a temporary folder.
#include "engine/file/file_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/file/disk_device.h"
#include "tests/support/file_helpers_test.h"

namespace file_device_test {

using file_test::Exists;
using file_test::GetFile;
using file_test::Hash;
using file_test::PutFile;
using file_test::W;

// Gives each test its own folder with a disk device mounted on it, so files can be checked both
// through the device and directly on the disk.
struct FileDevice : ::testing::Test {
  file_test::TEMP_FOLDER temp;
  std::string root = temp.path + "/";
  KZWIN32FILEDEVICE device;
  void SetUp() override {
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("T:"), nullptr, root.c_str()};
    ASSERT_TRUE(device.Mount(&record));
  }
  // The error code is the hash of the error text, so both are checked from the one string. This
  // reads the device's error; errors of a single handle are checked on the handle.
  void ExpectError(const char* text) {
    EXPECT_STREQ(device.GetErrorText(), text);
    EXPECT_EQ(device.GetErrorCode(), Hash(text));
  }
};

TEST_F(FileDevice, SecondOpenOnOpenHandleIsRefused) {
  PutFile(temp / "a", "abcd");
  KZFILEHANDLE h;
  ASSERT_TRUE(device.OpenForRead(&h, u"a"));
  EXPECT_EQ(h.GetErrorCode(), 0x504521A8u);
  // Lambdas without captures convert to plain function pointers, which lets one table hold the
  // four open calls with their texts.
  struct CASE {
    int (*open)(KZFILEDEVICE*, KZFILEHANDLE*);
    const char* text;
  } cases[] = {
      {[](KZFILEDEVICE* d, KZFILEHANDLE* x) { return d->OpenForRead(x, u"a"); },
       "KZFILEDEVICE::OpenForRead failed because the supplied PrivateHandle was already open"},
      {[](KZFILEDEVICE* d, KZFILEHANDLE* x) { return d->OpenForWrite(x, u"a"); },
       "KZFILEDEVICE::OpenForWrite failed because the supplied PrivateHandle was already open"},
      {[](KZFILEDEVICE* d, KZFILEHANDLE* x) { return d->OpenForAppend(x, u"a"); },
       "KZFILEDEVICE::OpenForAppend failed because the supplied PrivateHandle was already open"},
      {[](KZFILEDEVICE* d, KZFILEHANDLE* x) { return d->CreateForWrite(x, u"a"); },
       "KZFILEDEVICE::CreateForWrite failed because the supplied PrivateHandle was already open"},
  };
  for (const CASE& c : cases) {
    // The handle is still open from above, so each call has to be refused, and the reason is left
    // on the handle.
    EXPECT_FALSE(c.open(&device, &h));
    EXPECT_STREQ(h.GetErrorText(), c.text);
    EXPECT_EQ(h.GetErrorCode(), Hash(c.text));
  }
  char b[4];
  ASSERT_TRUE(h.Read(b, 0, 4));  // the first open is untouched
  EXPECT_EQ(std::string(b, 4), "abcd");
  // CreateForWrite was among the refused calls, so unchanged contents show that the check came
  // before the file was touched.
  EXPECT_EQ(GetFile(temp / "a"), "abcd");
}

TEST_F(FileDevice, TransfersCheckTheModeAndKeepPositionAndSize) {
  PutFile(temp / "a", "0123456789");
  KZFILEHANDLE r, w;
  ASSERT_TRUE(device.OpenForRead(&r, u"a"));
  ASSERT_TRUE(device.OpenForWrite(&w, u"a"));
  char b[8];
  // The transfer is called on the device with the handle as argument, yet the error is read from
  // the handle. Each handle thus keeps its own last error.
  EXPECT_FALSE(device.Read(&w, b, 0, 2));
  EXPECT_STREQ(w.GetErrorText(), "KZFILEDEVICE::Read failed because the supplied handle was NOT open for READ");
  EXPECT_FALSE(device.Write(&r, b, 0, 2));
  EXPECT_STREQ(r.GetErrorText(),
               "KZFILEDEVICE::Write failed because the supplied handle was NOT open for WRITE or APPEND");
  ASSERT_TRUE(r.Read(b, 3, 4));
  EXPECT_EQ(std::string(b, 4), "3456");
  // Offset 3 plus 4 bytes read gives position 7. Reading leaves the size at 10.
  EXPECT_EQ(r.position, 7u);
  EXPECT_EQ(r.size, 10u);
  // A handle that was never opened counts as closed, and each operation refuses it with its own
  // text.
  KZFILEHANDLE closed;
  EXPECT_FALSE(device.Read(&closed, b, 0, 1));
  EXPECT_STREQ(closed.GetErrorText(), "KZFILEDEVICE::Read failed because the supplied handle was NOT open");
  EXPECT_FALSE(device.Write(&closed, b, 0, 1));
  EXPECT_STREQ(closed.GetErrorText(), "KZFILEDEVICE::Write failed because the supplied handle was NOT open");
  EXPECT_FALSE(device.Close(&closed));
  EXPECT_STREQ(closed.GetErrorText(), "KZFILEDEVICE::Close failed because the supplied handle was NOT open");
  // Writing past the end grows the size.
  ASSERT_TRUE(w.Write("XY", 12, 2));
  // Two bytes written at offset 12 end at 14. The file had 10 bytes, so both the position and the
  // size move to 14.
  EXPECT_EQ(w.position, 14u);
  EXPECT_EQ(w.size, 14u);
}

TEST_F(FileDevice, SaveAndLoadWholeFiles) {
  PutFile(temp / "s", "0123456789");
  // Offset 2 and size 2 replace "23" only. The save must open the file without cutting it, or the
  // bytes after the second would be lost.
  ASSERT_TRUE(device.SaveFile(u"s", "ab", 2, 2));
  EXPECT_EQ(GetFile(temp / "s"), std::string("01ab456789"));  // the rest stays
  ASSERT_TRUE(device.SaveFile(u"new/deep/file", "xyz", 0, 3));  // folders made on the way
  EXPECT_EQ(GetFile(temp / "new/deep/file"), "xyz");
  char b[16] = {};
  // A size of 0 loads the whole file. The ten bytes leave zeros behind them in the 16-byte buffer,
  // which end the string compared below.
  ASSERT_TRUE(device.LoadFile(u"s", b, 0, 0));
  EXPECT_EQ(std::string(b), "01ab456789");
  ExpectError("SUCCESS");
  // The caller has no handle here, so the failed open inside the load must be reported through the
  // device.
  EXPECT_FALSE(device.LoadFile(u"missing", b, 0, 0));
  ExpectError("KZWIN32FILEDEVICE::OpenForRead failed, see KZFILEHANDLE::GetDeviceDataExtendedErrorCode()");
}

TEST_F(FileDevice, LoadOfFourGigabytesIsRefused) {
  int fd = open((temp / "big").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // 0x100000000 is one more than the largest 32-bit size, 0xFFFFFFFF, so a size cut to 32 bits
  // would come out as 0.
  ASSERT_EQ(ftruncate(fd, 0x100000000LL), 0);  // sparse
  close(fd);
  char b[4];
  // The buffer has only 4 bytes, so the refusal has to come before any data is moved.
  EXPECT_FALSE(device.LoadFile(u"big", b, 0, 0));
  ExpectError("Load size is greater than maxof(size_t)");
  // The offset is 64 bits wide, and only the length is limited: 0xFFFFFFF0 + 4 ends at 0xFFFFFFF4,
  // inside the file.
  ASSERT_TRUE(device.LoadFile(u"big", b, 0xFFFFFFF0ull, 4));  // a part of it loads
}

TEST_F(FileDevice, RenameReplacesTheTarget) {
  PutFile(temp / "from", "new");
  PutFile(temp / "to", "old");
  ASSERT_TRUE(device.Rename(u"from", u"to"));
  EXPECT_EQ(GetFile(temp / "to"), "new");
  EXPECT_FALSE(Exists(temp / "from"));
  // The first rename took the source away, so the same call now fails and leaves a system error
  // code on the device.
  EXPECT_FALSE(device.Rename(u"from", u"to"));
  ExpectError("KZWIN32FILEDEVICE::Rename failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()");
  EXPECT_NE(device.GetExtendedErrorCode(), 0);
}

TEST_F(FileDevice, RenameThatOnlyChangesCaseKeepsTheFile) {
  PutFile(temp / "save.usr", "data");
  // Both names may mean the same file when case is ignored. A rename that first removed the
  // existing target would then delete its own source.
  ASSERT_TRUE(device.Rename(u"save.usr", u"Save.USR"));
  EXPECT_EQ(GetFile(temp / "Save.USR"), "data");
  EXPECT_FALSE(Exists(temp / "save.usr"));
}

TEST_F(FileDevice, CreateFolderMakesEveryMissingFolder) {
  // Mixed separators are accepted, and three nested folders come from one call.
  ASSERT_TRUE(device.CreateFolder(u"a/b\\c"));
  ExpectError("SUCCESS");
  EXPECT_TRUE(Exists(temp / "a/b/c"));
  // Existing parents are fine, but the last folder must be new for the call to succeed.
  EXPECT_FALSE(device.CreateFolder(u"a/b/c"));  // the last one exists
  ExpectError("KZWIN32FILEDEVICE::CreateFolder failed, see KZKERNELFILEDEVICE.GetExtendedErrorCode()");
}

TEST_F(FileDevice, DeleteFolderRemovesContentsButNeverFollowsLinks) {
  mkdir((temp / "keep").c_str(), 0755);
  PutFile(temp / "keep/precious", "x");
  ASSERT_TRUE(device.CreateFolder(u"tree/sub/deeper"));
  PutFile(temp / "tree/one", "1");
  PutFile(temp / "tree/sub/two", "2");
  PutFile(temp / "tree/sub/deeper/three", "3");
  // One link lies inside the tree and one beside it, both leading to "keep". Deleting the tree has
  // to remove the inner link itself without entering the folder behind it.
  ASSERT_EQ(symlink((temp / "keep").c_str(), (temp / "tree/sub/link").c_str()), 0);
  ASSERT_EQ(symlink((temp / "keep").c_str(), (temp / "toplink").c_str()), 0);
  ASSERT_TRUE(device.DeleteFolder(u"tree"));
  ExpectError("SUCCESS");
  EXPECT_FALSE(Exists(temp / "tree"));
  EXPECT_EQ(GetFile(temp / "keep/precious"), "x");
  // A link given as the folder itself is not walked either.
  EXPECT_FALSE(device.DeleteFolder(u"toplink"));
  // With a slash at the end, POSIX path lookup goes through the link to the folder, so this form
  // could slip past a check that handles only the bare name.
  EXPECT_FALSE(device.DeleteFolder(u"toplink/"));
  EXPECT_EQ(GetFile(temp / "keep/precious"), "x");
}

TEST_F(FileDevice, RoundUpToBlockSize) {
  EXPECT_EQ(device.RoundUpToBlockSize(0), 0u);
  // 12345 is odd, so any block size that is a multiple of 2 would have changed it.
  EXPECT_EQ(device.RoundUpToBlockSize(12345), 12345u);
}

// The base's defaults: implementations fail, file times are never kept.
TEST_F(FileDevice, BaseDefaults) {
  KZFILEDEVICE plain;
  EXPECT_EQ(plain.GetErrorCode(), 0x504521A8u);
  // A device on its own is a ring of one, with its link leading back to itself.
  EXPECT_EQ(plain.next, &plain);
  KZFILEHANDLE h;
  EXPECT_FALSE(plain.OpenForRead(&h, "x"));
  // The failed open leaves the mode at 0, so the handle does not count as open.
  EXPECT_EQ(h.mode, 0);
  EXPECT_FALSE(plain.Touch(u"x"));
  EXPECT_FALSE(plain.SetFileValueA(u"x", 1));
  EXPECT_EQ(plain.GetFreeSpace(), 0u);
  EXPECT_EQ(plain.GetBlockSize(), 1u);
  EXPECT_TRUE(plain.IsValidFileName("Good_name.iff"));
  // A space is not allowed in a file name.
  EXPECT_FALSE(plain.IsValidFileName(u"bad name"));
  EXPECT_STREQ(plain.GetErrorText(), "File name contains an invalid character");
  // Paths take more characters than names: the colon after a device and both kinds of slash pass,
  // while '*' does not.
  EXPECT_TRUE(plain.IsValidPathName("DVD:a/b\\c.iff"));
  EXPECT_FALSE(plain.IsValidPathName("a*b"));
  EXPECT_STREQ(plain.GetErrorText(), "Path name contains an invalid character");
}

// A device that is missing or whose media is gone reports it first.
class ABSENT_DEVICE : public KZWIN32FILEDEVICE {
 public:
  // Each flag stands for one of the device's checks. All start at 1, so a test clears just the
  // ones it wants to fail.
  int present = 1, media = 1, formatted = 1;
  int IsDevicePresent() override { return present; }
  int IsMediaPresent() override { return media; }
  int IsFormatted() override { return formatted; }
};

TEST_F(FileDevice, DeviceChecksComeFirst) {
  ABSENT_DEVICE d;
  KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("A:"), nullptr, root.c_str()};
  d.Mount(&record);
  PutFile(temp / "f", "x");
  KZFILEHANDLE h;
  // The flags are cleared one by one and not restored in between. Each later step has several
  // faults at once, and the text reported shows the order of the checks: device, then media, then
  // format.
  d.formatted = 0;
  EXPECT_FALSE(d.OpenForRead(&h, u"f"));
  EXPECT_STREQ(h.GetErrorText(), "not formatted");
  d.media = 0;
  EXPECT_FALSE(d.DeleteFile(u"f"));
  EXPECT_STREQ(d.GetErrorText(), "Media not present");
  d.present = 0;
  EXPECT_FALSE(d.CreateFolder(u"x"));
  EXPECT_STREQ(d.GetErrorText(), "Device not present");
  // All three are needed again, since the open below must succeed before the media can be lost
  // under an open handle.
  d.present = d.media = d.formatted = 1;
  ASSERT_TRUE(d.OpenForRead(&h, u"f"));
  d.media = 0;
  char b;
  // An open handle does not skip the checks: the read asks the device again and reports with its
  // own text.
  EXPECT_FALSE(h.Read(&b, 0, 1));
  EXPECT_STREQ(h.GetErrorText(), "KZFILEDEVICE::Read failed because the media is no longer present in the device");
  d.present = 0;
  EXPECT_FALSE(h.Read(&b, 0, 1));
  EXPECT_STREQ(h.GetErrorText(), "KZFILEDEVICE::Read failed because the device is no longer present");
  d.present = d.media = 1;
  // The handle survived the failed reads and closes normally once the device is back.
  EXPECT_TRUE(h.Close());
  // The delete refused while the media was gone must not have removed the file.
  EXPECT_TRUE(Exists(temp / "f"));
}

TEST_F(FileDevice, ReadAndDecompressStoredBlocks) {
  std::string plain(100, 'p');
  // Four bytes in front put the block at offset 4, so a read that ignored the offset would bring
  // "HEAD" into the output.
  PutFile(temp / "pkg", "HEAD" + plain);
  KZFILEHANDLE h;
  ASSERT_TRUE(device.OpenForRead(&h, u"pkg"));
  std::vector<uint8_t> storage(KZFILEDEVICE_DECOMPRESS_MIN_WORK + 32);
  uint8_t* work = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(storage.data()) + 31) &
                                             ~uintptr_t{31});
  std::vector<char> out(200, 0);
  // One byte below the minimum fails and the exact minimum passes, which works only because the
  // buffer is aligned and loses nothing at its start.
  EXPECT_FALSE(h.ReadAndDecompress(out.data(), 4, 100, 200, work, KZFILEDEVICE_DECOMPRESS_MIN_WORK - 1));
  EXPECT_STREQ(h.GetErrorText(), "KZFILEDEVICE::ReadAndDecompress buffer too small");
  ASSERT_TRUE(h.ReadAndDecompress(out.data(), 4, 100, 200, work, KZFILEDEVICE_DECOMPRESS_MIN_WORK));
  EXPECT_EQ(std::string(out.data(), 100), plain);
  // A plain block larger than the output is refused before anything is read.
  std::vector<char> small(50, 'z');
  // The block has 100 bytes and the output 50. The 'z' still in the first byte afterwards shows
  // that not even a part was copied.
  EXPECT_FALSE(h.ReadAndDecompress(small.data(), 4, 100, 50, work, KZFILEDEVICE_DECOMPRESS_MIN_WORK));
  EXPECT_STREQ(h.GetErrorText(), "KZFILEDEVICE::ReadAndDecompress data overflow");
  EXPECT_EQ(small[0], 'z');
}

TEST_F(FileDevice, ReadAndDecompressRefusesBlocksNoDecoderTakes) {
  // An LZ header whose size exceeds the output, and a damaged "ZLIB" block.
  const uint8_t lz[24] = {0x0E, 0x48, 0x37, 0xC3, 0x00, 0x10, 0x00, 0x00, 0, 0, 0, 0,
                          0,    0,    0,    0,    0,    0,    0,    3,    1, 2, 3, 4};
  const uint8_t zl[24] = {'Z', 'L', 'I', 'B', 0, 0, 0, 8, 0, 0, 0, 8,
                          0,   0,   0,   0,   1, 2, 3, 4, 5, 6, 7, 8};
  PutFile(temp / "lz", std::string(reinterpret_cast<const char*>(lz), 24));
  PutFile(temp / "zl", std::string(reinterpret_cast<const char*>(zl), 24));
  std::vector<uint8_t> storage(KZFILEDEVICE_DECOMPRESS_MIN_WORK + 32);
  uint8_t* work = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(storage.data()) + 31) &
                                             ~uintptr_t{31});
  std::vector<char> out(64, 'z');
  // One handle for each file keeps the two error texts apart: a size that does not fit is an
  // overflow, while data that cannot be decoded is damage.
  KZFILEHANDLE a, b;
  ASSERT_TRUE(device.OpenForRead(&a, u"lz"));
  EXPECT_FALSE(a.ReadAndDecompress(out.data(), 0, 24, 64, work, KZFILEDEVICE_DECOMPRESS_MIN_WORK));
  EXPECT_STREQ(a.GetErrorText(), "KZFILEDEVICE::ReadAndDecompress data overflow");
  ASSERT_TRUE(device.OpenForRead(&b, u"zl"));
  EXPECT_FALSE(b.ReadAndDecompress(out.data(), 0, 24, 64, work, KZFILEDEVICE_DECOMPRESS_MIN_WORK));
  EXPECT_STREQ(b.GetErrorText(), "KZFILEDEVICE::ReadAndDecompress damaged block");
  // Both failed calls were given the same output buffer, and its first byte is still the fill
  // value.
  EXPECT_EQ(out[0], 'z');
}

}  // namespace file_device_test
