/*
 * Exercises a file device that serves files straight from memory and finds them by the hash of
 * their name. The fixture mounts it on a small entry table, and the tests add entries that point
 * into one granule of window pages. Reads, closes and removals then go through handles that the
 * device opens, so the tests check both the table and what an open handle sees after the table
 * changes. One test takes the longer path, where a prefixed name reaches the device through the
 * file system.
 */
#include "engine/file/memory_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/memory/window.h"
#include "tests/support/file_helpers_test.h"

namespace file_memory_test {

using file_test::Hash;

// File bytes must lie in the address window.
struct WINDOW_BYTES {
  // The pages are taken when the object is built and given back with the same size in the
  // destructor, so entries that point here are good only while this object lives.
  uint8_t* bytes = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ~WINDOW_BYTES() { Window_FreePages(bytes, KZWINDOW_GRANULE); }
};

// Members are destroyed in reverse order, so the device goes first, while the table and the pages
// it refers to still exist. Keep the device declared last.
struct MemoryDevice : ::testing::Test {
  // One entry takes 12 bytes, so 96 bytes give the capacity of 8 that SetUp checks. The alignment
  // means that no bytes are skipped at the front.
  alignas(4) uint8_t table[12 * 8];
  WINDOW_BYTES data;
  KZMEMORYFILEDEVICE device;
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests need not check the
    // pages or the mount again.
    ASSERT_NE(data.bytes, nullptr);
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, Hash("rostermem:"), nullptr,
                                    table, sizeof(table)};
    ASSERT_TRUE(device.Mount(&record));
    ASSERT_EQ(device.Capacity(), 8u);
  }
};

TEST(MemoryDeviceMount, BufferSizesAndMagic) {
  alignas(4) uint8_t buffer[16];
  KZMEMORYFILEDEVICE device;
  // The buffer is aligned and 12 bytes would be enough for one entry, so the magic is the only
  // reason for this refusal.
  KZMEMORYFILEDEVICE_MOUNT wrong{0x1234, 1, nullptr, buffer, 12};
  EXPECT_FALSE(device.Mount(&wrong));
  KZMEMORYFILEDEVICE_MOUNT eleven{KZMEMORYFILEDEVICE_MOUNT_MAGIC, 0xE230D6E6, nullptr, buffer + 1, 14};
  EXPECT_FALSE(device.Mount(&eleven));  // 3 bytes skipped to align, 11 usable
  EXPECT_EQ(device.GetNameHash(), 0xE230D6E6u);  // the name is set all the same
  KZMEMORYFILEDEVICE_MOUNT none{KZMEMORYFILEDEVICE_MOUNT_MAGIC, 0xE230D6E6, nullptr, nullptr, 12};
  EXPECT_FALSE(device.Mount(&none));
  // The smallest table that mounts: aligned, with room for exactly one entry. It uses the same
  // device object, so the refused mounts before it must leave the device able to mount.
  KZMEMORYFILEDEVICE_MOUNT twelve{KZMEMORYFILEDEVICE_MOUNT_MAGIC, 0xE230D6E6, nullptr, buffer, 12};
  ASSERT_TRUE(device.Mount(&twelve));
  EXPECT_EQ(device.Capacity(), 1u);
  WINDOW_BYTES data;
  EXPECT_TRUE(device.AddFile(0xE3A21C45, data.bytes, 4));
  EXPECT_FALSE(device.AddFile(0x1, data.bytes, 4));  // full
  // Emptying the table frees its only slot but keeps the mount, so the next add works without
  // another Mount.
  device.RemoveAllFiles();
  EXPECT_TRUE(device.AddFile(0xE3A21C45, data.bytes, 4));
  EXPECT_FALSE(device.AddFile(0xE3A21C45, data.bytes, 4));  // listed
}

TEST_F(MemoryDevice, OpenReadsAndStaysInsideTheEntry) {
  std::memcpy(data.bytes, "ROSTERBLOB", 10);
  // The size of 10 leaves out the terminating zero; the entry is bytes, not a string.
  ASSERT_TRUE(device.AddFile(Hash("roster.iff"), data.bytes, 10));
  EXPECT_EQ(Hash("roster.iff"), 0xE3A21C45u);
  uint8_t outside[4] = {1, 2, 3, 4};
  EXPECT_FALSE(device.AddFile(Hash("stack"), outside, 4));  // not in the window
  KZFILEHANDLE h;
  EXPECT_FALSE(device.OpenForRead(&h, u"Roster.iff"));  // case is kept
  EXPECT_STREQ(h.GetErrorText(),
               "KZMEMORYFILEDEVICE::OpenForRead failed, see KZFILEHANDLE22::GetDeviceDataExtendedErrorCode()");
  ASSERT_TRUE(device.OpenForRead(&h, u"roster.iff"));
  EXPECT_EQ(h.size, 10u);
  char b[16] = {};
  // Offset 6 plus 4 bytes ends exactly at the size of 10, the last range that is still allowed.
  ASSERT_TRUE(h.Read(b, 6, 4));
  EXPECT_EQ(std::string(b, 4), "BLOB");
  // 8 + 4 = 12 runs past the 10 bytes, and the read is refused as a whole instead of being cut
  // short.
  EXPECT_FALSE(h.Read(b, 8, 4));
  // The low 32 bits of this offset are zero. If the range check dropped the high half, the read
  // would pass as offset 0.
  EXPECT_FALSE(h.Read(b, 0xFFFFFFFF00000000ull, 4));
  EXPECT_STREQ(h.GetErrorText(), "KZMEMORYFILEDEVICE::Read failed, the range is outside the file");
  KZFILEHANDLE w;
  EXPECT_FALSE(device.CreateForWrite(&w, u"new"));  // read-only device
  EXPECT_TRUE(h.Close());
  EXPECT_FALSE(device.OpenForRead(&h, u"../roster.iff"));
  EXPECT_STREQ(h.GetErrorText(), KZFILEDEVICE_TEXT_PATH_OUTSIDE_ROOT);
  // A file removed while a handle is open is no longer read through it.
  ASSERT_TRUE(device.OpenForRead(&h, u"roster.iff"));
  // Removal succeeds even with a handle open. The handle finds its range gone on the next read,
  // yet it can still be closed.
  ASSERT_TRUE(device.RemoveFile(Hash("roster.iff")));
  EXPECT_FALSE(h.Read(b, 0, 4));
  EXPECT_STREQ(h.GetErrorText(), "KZMEMORYFILEDEVICE::Read failed, the range is outside the file");
  EXPECT_TRUE(h.Close());
}

TEST_F(MemoryDevice, SetMemoryFileReplacesBytesOnlyCountedHandlesHoldOpen) {
  std::memcpy(data.bytes, "oldnew", 6);
  ASSERT_TRUE(File_SetMemoryFile(&device, Hash("x"), data.bytes, 3));
  ASSERT_TRUE(File_SetMemoryFile(&device, Hash("x"), data.bytes + 3, 3));  // in place of the old
  EXPECT_EQ(device.Count(), 1u);
  EXPECT_FALSE(File_SetMemoryFile(nullptr, Hash("x"), data.bytes, 3));
  KZFILEHANDLE a, b;
  EXPECT_FALSE(device.OpenForRead(&a, u"y"));
  // The failed open above must not raise the count, or the device would seem busy for good.
  EXPECT_EQ(device.OpenFileCount(), 0u);
  ASSERT_TRUE(device.OpenForRead(&a, u"x"));
  ASSERT_TRUE(device.OpenForRead(&b, u"x"));
  EXPECT_EQ(device.OpenFileCount(), 2u);
  char out[4] = {};
  ASSERT_TRUE(a.Read(out, 0, 3));
  // Reading "new" shows that the entry now points at data.bytes + 3. The comparison as a string
  // relies on the zeroed fourth byte of out.
  EXPECT_STREQ(out, "new");
  EXPECT_TRUE(a.Close());
  EXPECT_FALSE(a.Close());  // a second close counts nothing
  EXPECT_EQ(device.OpenFileCount(), 1u);
  EXPECT_TRUE(b.Close());
  EXPECT_EQ(device.OpenFileCount(), 0u);
}

TEST_F(MemoryDevice, ThroughTheFileSystem) {
  std::memcpy(data.bytes, "abc", 3);
  KZFILE fs;
  fs.LinkDeviceAtTail(&device);
  ASSERT_TRUE(device.AddFile(Hash("roster.iff"), data.bytes, 3));
  char b[4] = {};
  // With both trailing numbers zero the whole three-byte file arrives.
  ASSERT_TRUE(fs.LoadFile(u"rostermem:roster.iff", b, 0, 0));
  EXPECT_STREQ(b, "abc");
  // The device belongs to the fixture and outlives the local fs, so it leaves the list before fs
  // is destroyed.
  device.Unlink();
}

TEST_F(MemoryDevice, ListingsRenameAndDelete) {
  const char* names[] = {"x", "roster.iff", "b", "c"};
  // Entry i starts at byte i and has size i + 1, so the sizes 1 to 4 tell the files apart later;
  // "x" is the one with size 1.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(device.AddFile(Hash(names[i]), data.bytes + i, i + 1));
  // Entries stand in strictly rising hash order, whatever order they were added in.
  for (uint32_t i = 1; i < device.Count(); ++i)
    EXPECT_LT(device.Entry(i - 1)->name_hash, device.Entry(i)->name_hash);
  for (const char16_t* pattern : {u"*", u"*.*", u""}) {
    KZFILEINFO info;
    info.ClearHead();
    ASSERT_TRUE(device.GetFirstFileInfo(&info, pattern));
    std::vector<uint64_t> sizes;
    do {
      sizes.push_back(info.size);
      // The name field carries the pattern of the search, not the name of a file, so callers can
      // tell entries apart only by other fields.
      EXPECT_EQ(std::u16string(info.name), std::u16string(pattern));
    } while (info.Next());
    ASSERT_EQ(sizes.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(sizes[i], device.Entry(i)->size);
  }
  KZFILEINFO info;
  info.ClearHead();
  EXPECT_FALSE(device.GetFirstFileInfo(&info, u"*.iff"));
  EXPECT_STREQ(device.GetErrorText(), "KZMEMORYFILEDEVICE::GetFirstFileInfo failed, only null or * or *.* allowed");

  ASSERT_TRUE(device.Rename(u"x", u"renamed"));
  KZFILEHANDLE h;
  EXPECT_TRUE(device.OpenForRead(&h, u"renamed"));
  // Size 1 proves that the renamed entry is still the old "x". Its hash has changed, so the order
  // of the table is checked again below.
  EXPECT_EQ(h.size, 1u);
  h.Close();
  EXPECT_FALSE(device.OpenForRead(&h, u"x"));
  for (uint32_t i = 1; i < device.Count(); ++i)
    EXPECT_LT(device.Entry(i - 1)->name_hash, device.Entry(i)->name_hash);
  EXPECT_FALSE(device.Rename(u"x", u"y"));
  EXPECT_STREQ(device.GetErrorText(), "KZMEMORYFILEDEVICE::Rename failed, file not found");
  EXPECT_TRUE(device.DeleteFile(u"renamed"));
  EXPECT_FALSE(device.DeleteFile(u"renamed"));
  EXPECT_STREQ(device.GetErrorText(), "KZMEMORYFILEDEVICE::DeleteFile failed, file not found");
  device.RemoveAllFiles();
  info.ClearHead();
  // An empty device fails the first search with an error; it does not return an empty listing.
  EXPECT_FALSE(device.GetFirstFileInfo(&info, u"*"));
  EXPECT_STREQ(device.GetErrorText(), "KZMEMORYFILEDEVICE::GetFirstFileInfo failed, file not found");
}

TEST_F(MemoryDevice, CurrentFolder) {
  char16_t out[300];
  EXPECT_TRUE(device.SetCurrentFolder(u"dir/"));
  KZSTRINGBUFFER pipe(out, 300);
  device.GetCurrentFolder(&pipe);
  EXPECT_EQ(std::u16string(out), u"dir/");
  // The narrow overload is given no trailing slash, and the stored folder gains one. The earlier
  // "dir/" already had its slash and got no second one.
  EXPECT_TRUE(device.SetCurrentFolder("dir"));
  KZSTRINGBUFFER pipe2(out, 300);
  device.GetCurrentFolder(&pipe2);
  EXPECT_EQ(std::u16string(out), u"dir/");
  std::u16string too_long(255, u'd');
  EXPECT_FALSE(device.SetCurrentFolder(too_long.c_str()));
  EXPECT_EQ(device.GetErrorCode(), 0x7F19BAAEu);
}

}  // namespace file_memory_test
