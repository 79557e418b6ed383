/*
 * Checks the wrapping file devices against small in-memory or temporary-folder targets:
 * pass-through, name filter, file info cache and preloader. The usual method is to make the
 * wrapper and its target hold different answers, so a size, a byte string or the handle's device
 * pointer tells which of them replied. The cache tests work on the global file system and the
 * shared cache device, so their fixture has to take its own devices out again after each test. The
 * preloader tests keep one fixture whose entries, locks and heap blocks are set up before the
 * device gets its table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/file/fileinfo_cache_device.h"
#include "engine/file/memory_device.h"
#include "engine/file/passthrough_device.h"
#include "engine/file/preloader_device.h"
#include "engine/file/trainer_filter_device.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"
#include "tests/support/file_helpers_test.h"

namespace aux_devices_test {

using file_test::Hash;
using file_test::W;

// Owns one granule of window pages. Tests declare it before the MEMORY that uses it, so C++
// destroys the device first and the pages are freed after it.
struct WINDOW_BYTES {
  uint8_t* bytes = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ~WINDOW_BYTES() { Window_FreePages(bytes, KZWINDOW_GRANULE); }
};

// A memory device with a few files, mounted on its own table.
struct MEMORY {
  // The device works on this caller-owned table, so it is declared before the device and outlives
  // it.
  alignas(4) uint8_t table[12 * 8];
  KZMEMORYFILEDEVICE device;
  explicit MEMORY(WINDOW_BYTES& data, const char* prefix = "mem:") {
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, Hash(prefix), nullptr, table,
                                    sizeof(table)};
    device.Mount(&record);
    std::memcpy(data.bytes, "0123456789abcdef", 16);
    // The three files are slices of one 16-byte string: a.iff is "0123456789", b.iff is "abcdef",
    // and c.iff is "34", which overlaps a.iff.
    device.AddFile(Hash("a.iff"), data.bytes, 10);
    device.AddFile(Hash("b.iff"), data.bytes + 10, 6);
    device.AddFile(Hash("c.iff"), data.bytes + 3, 2);
  }
};

// Runs the same script on a device and returns what it observed.
std::vector<std::string> Script(KZFILEDEVICE& d) {
  std::vector<std::string> out;
  // Stores the result together with the device's error text, so two devices match only if both
  // agree. The operation runs while the arguments are evaluated, so the text read here is the one
  // it left behind.
  auto note = [&](const std::string& what, int r) {
    out.push_back(what + "=" + std::to_string(r) + ":" + d.GetErrorText());
  };
  KZFILEINFO info;
  info.ClearHead();
  // Walks the whole list with Next() until it returns 0. The order and sizes of the files become
  // part of the record.
  int r = d.GetFirstFileInfo(&info, u"*");
  note("list", r);
  while (r) {
    out.push_back("size " + std::to_string(info.size));
    r = info.Next();
  }
  note("list*.iff", d.GetFirstFileInfo(&info, u"*.iff"));
  KZFILEHANDLE h;
  note("open", d.OpenForRead(&h, u"a.iff"));
  out.push_back("handle size " + std::to_string(h.size));
  char b[8] = {};
  note("read", h.Read(b, 2, 4));
  out.push_back(std::string(b, 4) + " at " + std::to_string(h.position));
  // Offset 8 plus 4 bytes ends at 12, past the ten bytes of a.iff. The handle's own error text is
  // recorded next, since the device's text alone would not show it.
  note("read past", h.Read(b, 8, 4));
  out.push_back(h.GetErrorText());
  note("close", h.Close());
  note("narrow open", d.OpenForRead(&h, "b.iff"));
  h.Close();
  note("missing", d.OpenForRead(&h, u"z.iff"));
  note("outside", d.OpenForRead(&h, u"../a.iff"));
  // The steps from here on change the device: c.iff goes away and b.iff becomes d.iff. A device
  // can therefore run the script only once from a known state.
  note("delete", d.DeleteFile(u"c.iff"));
  note("delete again", d.DeleteFile(u"c.iff"));
  note("rename", d.Rename(u"b.iff", u"d.iff"));
  note("open renamed", d.OpenForRead(&h, u"d.iff"));
  h.Close();
  KZFILEHANDLE w;
  note("create", d.CreateForWrite(&w, u"new.iff"));
  return out;
}

TEST(PassThroughDevice, BehavesExactlyLikeItsTarget) {
  WINDOW_BYTES da, db;
  // Two equal devices are needed, because the script deletes and renames files and a second run on
  // the same one would see other contents.
  MEMORY direct(da), behind(db);
  KZPASSTHROUGHFILEDEVICE pass(&behind.device);
  pass.SetNameHash(Hash("PASS:"));
  std::vector<std::string> expected = Script(direct.device);
  std::vector<std::string> seen = Script(pass);
  EXPECT_EQ(seen, expected);
  // Three files less the deleted c.iff leaves two. The rename keeps the count, and the create step
  // has added nothing.
  EXPECT_EQ(behind.device.Count(), 2u);
  // Its own answers: the name, the mount and the character rule.
  EXPECT_EQ(pass.GetNameHash(), Hash("PASS:"));
  EXPECT_EQ(pass.Mount(nullptr), 1);
  EXPECT_EQ(pass.IsValidFileNameChar(u'_'), 1);
  // Handles belong to the target.
  KZFILEHANDLE h;
  ASSERT_TRUE(pass.OpenForRead(&h, u"a.iff"));
  // The handle points at the target, so reads and the close made through it go there without
  // passing the wrapper again.
  EXPECT_EQ(h.device, &behind.device);
  // Without a target every operation fails as the base device's do.
  KZPASSTHROUGHFILEDEVICE none;
  KZFILEHANDLE n;
  EXPECT_FALSE(none.OpenForRead(&n, u"a.iff"));
  EXPECT_FALSE(none.DeleteFile(u"a.iff"));
}

TEST(TrainerFilterDevice, OpensOnlyListedNames) {
  WINDOW_BYTES data;
  MEMORY memory(data);
  // The list is in upper case while the opens below use lower case, so a match has to ignore case.
  const char16_t* listed[] = {u"A.IFF"};
  TRAINER_FILTERFILEDEVICE filter;
  filter.SetTarget(&memory.device);
  filter.SetList(listed, 1);
  KZFILEHANDLE h;
  EXPECT_TRUE(filter.OpenForRead(&h, u"a.iff"));
  h.Close();
  EXPECT_TRUE(filter.OpenForRead(&h, "a.iff"));
  h.Close();
  EXPECT_FALSE(filter.OpenForRead(&h, u"b.iff"));
  EXPECT_STREQ(h.GetErrorText(),
               "TRAINER_FILTERFILEDEVICE::OpenForRead failed because the file is not listed");
  // The narrow overload must be filtered as well, or it would be a way round the list.
  EXPECT_FALSE(filter.OpenForRead(&h, "b.iff"));
  EXPECT_TRUE(filter.DeleteFile(u"b.iff"));  // everything else passes through
  EXPECT_EQ(memory.device.Count(), 2u);
}

// The global file system with a disk device on a temporary folder as its
// default device; restored afterwards.
struct CacheFixture : ::testing::Test {
  file_test::TEMP_FOLDER folder;
  std::string root;
  KZWIN32FILEDEVICE disk;
  // Uses the same folder as the disk device. Only its name hash matters here, because its being
  // registered is what lets the cache into the chain.
  KZWIN32FILEDEVICE network;
  KZFILEDEVICE* old_default = nullptr;

  void SetUp() override {
    root = folder.path + "/";
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("CACHETEST:"), nullptr,
                                   root.c_str()};
    ASSERT_TRUE(disk.Mount(&record));
    KZWIN32FILEDEVICE_MOUNT net{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("kznfs:"), nullptr, root.c_str()};
    ASSERT_TRUE(network.Mount(&net));
    ASSERT_EQ(network.GetNameHash(), FILEINFOCACHEDEVICE_NETWORK_DEVICE_HASH);
    // The old default is saved before it is replaced, so that TearDown can put it back for other
    // tests.
    old_default = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&disk);
  }
  // The file system and the cache device are global, while disk and network die with the fixture.
  // The global objects must let go of both here, and Reset() drops the table so that the next test
  // does not start with it.
  void TearDown() override {
    KZFILE& files = File_GetFileSystem();
    FILEINFOCACHEDEVICE* cache = File_GetFileInfoCacheDevice();
    files.UnregisterDevice(cache);
    cache->Reset();
    files.UnregisterDevice(&network);
    files.SetDefaultDevice(old_default);
  }

  // Writes the table as raw 8-byte entries in ascending hash order, so callers may list them in
  // any order. Four entries make a file of 32 bytes.
  void PutCache(std::vector<FILEINFOCACHE_ENTRY> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const FILEINFOCACHE_ENTRY& a, const FILEINFOCACHE_ENTRY& b) {
                return a.name_hash < b.name_hash;
              });
    file_test::PutFile(folder / "fileinfocache.dbg",
                       std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * 8));
  }
};

TEST_F(CacheFixture, AnswersFromTheTableOnlyWithTheNetworkDevice) {
  file_test::PutFile(folder / "present.bin", "12345");
  file_test::PutFile(folder / "uncached.bin", "x");
  // The table says 777 for a file that really has 5 bytes, so the size alone shows who answered.
  // The entries 0x00000001 and 0xFFFFFFFF put both ends of the hash range into the sorted table.
  PutCache({{Util_HashWideStringUpper(u"present.bin", KZHASH_NO_LIMIT), 777},
            {Util_HashWideStringUpper(u"HUGE.BIN", KZHASH_NO_LIMIT), 0x90000000u},
            {0x00000001u, 1},
            {0xFFFFFFFFu, 2}});
  KZFILE& files = File_GetFileSystem();

  // No "kznfs:": the cache stays out of the chain.
  File_InitFileInfoCache();
  EXPECT_EQ(files.GetDefaultDevice(), &disk);
  EXPECT_EQ(File_GetFileInfoCacheDevice()->GetTarget(), &disk);

  // Registration has to come before the second initialisation, which looks for the network device
  // at that moment.
  ASSERT_TRUE(files.RegisterDevice(&network));
  File_InitFileInfoCache();
  FILEINFOCACHEDEVICE* cache = File_GetFileInfoCacheDevice();
  ASSERT_EQ(files.GetDefaultDevice(), cache);
  EXPECT_EQ(cache->Count(), 4u);
  EXPECT_EQ(files.FindDevice(FILEINFOCACHEDEVICE_NAME_HASH), cache);
  KZFILEINFO info;
  info.ClearHead();
  ASSERT_TRUE(files.GetFileInfo(&info, u"PRESENT.bin"));  // hashed upper case
  EXPECT_EQ(info.size, 777u);
  EXPECT_EQ(info.allocated_size, 777u);
  EXPECT_EQ(info.size_on_device, 777u);
  EXPECT_EQ(info.search_device, nullptr);
  // 0x90000000 is above 0x7FFFFFFF. Passed through a signed 32-bit value it would widen to
  // 0xFFFFFFFF90000000.
  ASSERT_TRUE(files.GetFileInfo(&info, u"huge.bin"));
  EXPECT_EQ(info.size, 0x90000000ull);  // 2 GiB and more stays unsigned
  // On the disk but not in the table: absent.
  EXPECT_FALSE(files.GetFileInfo(&info, u"uncached.bin"));
  // Opens still go to the target.
  KZFILEHANDLE h;
  ASSERT_TRUE(files.OpenForRead(&h, u"uncached.bin"));
  EXPECT_EQ(h.device, &disk);
  h.Close();

  // A second initialisation keeps the chain: the cache never targets itself.
  File_InitFileInfoCache();
  // The default device was already the cache when this call ran, so simply taking the default as
  // the target would have made a loop.
  EXPECT_EQ(cache->GetTarget(), &disk);
  EXPECT_EQ(files.GetDefaultDevice(), cache);
}

TEST_F(CacheFixture, WithoutTableEveryQueryGoesToTheTarget) {
  file_test::PutFile(folder / "present.bin", "12345");
  ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&network));
  File_InitFileInfoCache();  // no "fileinfocache.dbg"
  FILEINFOCACHEDEVICE* cache = File_GetFileInfoCacheDevice();
  EXPECT_EQ(cache->Table(), nullptr);
  KZFILEINFO info;
  info.ClearHead();
  ASSERT_TRUE(File_GetFileSystem().GetFileInfo(&info, u"present.bin"));
  // Five is the real length of "12345", so the answer came from the disk.
  EXPECT_EQ(info.size, 5u);
}

// Preloaded bytes come from the main heap, as the game loader's do.
struct PreloaderFixture : ::testing::Test {
  WINDOW_BYTES data;
  MEMORY target{data};
  PRELOADER_DEVICE device;
  UTIL_LOCK locks[3];
  PRELOADER_ENTRY entries[3];
  // No entry has this name, so by default the never-served list blocks nothing.
  const char16_t* never[1] = {u"never.iff"};
  PRELOADER_TABLE table{3, entries, 1, never};

  // Copies the text without its terminating zero into a main heap block. The entry names the same
  // heap, which is where the device returns the block when it releases the entry.
  uint8_t* Bytes(const char* text) {
    size_t n = std::strlen(text);
    uint8_t* p = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(static_cast<uint32_t>(n), 4, 4, 1, 1));
    std::memcpy(p, text, n);
    return p;
  }
  void SetUp() override {
    for (UTIL_LOCK& l : locks) l.Init();
    // Preloaded contents differ from the target's: a.iff has 11 bytes here and 10 there, and b.iff
    // is "SECOND" here and "abcdef" there. The third entry has no data and stands for a file not
    // loaded yet.
    entries[0] = {0, 1, Bytes("FIRST-BYTES"), 11, u"a.iff", u"alias-a", Main_GetMainHeap(), &locks[0]};
    entries[1] = {0, 1, Bytes("SECOND"), 6, u"b.iff", nullptr, Main_GetMainHeap(), &locks[1]};
    entries[2] = {0, 0, nullptr, 0, u"c.iff", nullptr, Main_GetMainHeap(), &locks[2]};
    device.SetTarget(&target.device);
    device.SetPreloadTable(&table);
  }
  void TearDown() override {
    // The device clears the data pointer of an entry it has released, so only blocks still held
    // are freed here and none is freed twice.
    for (PRELOADER_ENTRY& e : entries)
      if (e.data) Main_GetMainHeap()->Free(e.data, 1, 1);
    for (UTIL_LOCK& l : locks) l.Destroy();
  }
};

TEST_F(PreloaderFixture, ServesOneFileFromMemory) {
  KZFILEHANDLE h;
  ASSERT_TRUE(device.OpenForRead(&h, u"A.IFF"));
  EXPECT_EQ(h.device, &device);
  EXPECT_EQ(h.size, 11u);  // known from the open on
  EXPECT_EQ(device.ServedHandle(), &h);
  char b[16] = {};
  // Offset 6 of "FIRST-BYTES" is where "BYTES" starts, and 6 + 5 ends exactly at the size of 11.
  ASSERT_TRUE(h.Read(b, 6, 5));
  EXPECT_EQ(std::string(b, 5), "BYTES");
  EXPECT_EQ(h.position, 11u);
  EXPECT_FALSE(h.Read(b, 8, 4));  // past the end: position unchanged
  EXPECT_EQ(h.position, 11u);
  EXPECT_STRNE(h.GetErrorText(), "SUCCESS");

  // A second preloaded file while the first is served comes from the target.
  KZFILEHANDLE second;
  ASSERT_TRUE(device.OpenForRead(&second, u"b.iff"));
  EXPECT_EQ(second.device, &target.device);
  ASSERT_TRUE(second.Read(b, 0, 6));
  EXPECT_EQ(std::string(b, 6), "abcdef");
  second.Close();

  // An open handle is refused.
  EXPECT_TRUE(h.Close());
  EXPECT_EQ(device.ServedHandle(), nullptr);
  KZFILEHANDLE open;
  // Opened directly on the target after the served handle was closed, so the refusal below comes
  // from the handle's state and not from a busy device.
  ASSERT_TRUE(target.device.OpenForRead(&open, u"c.iff"));
  EXPECT_FALSE(device.OpenForRead(&open, u"a.iff"));
  EXPECT_STREQ(open.GetErrorText(),
               "PRELOADERDEVICE::OpenForRead failed because the supplied handle was already open");
  open.Close();
  // Not ready, never served, and the narrow form: the target answers.
  KZFILEHANDLE c;
  ASSERT_TRUE(device.OpenForRead(&c, u"c.iff"));
  EXPECT_EQ(c.device, &target.device);
  c.Close();
  // Swaps in a list that names a.iff in other case. The count in the table stays 1, so the new
  // array also needs one element.
  const char16_t* none[1] = {u"A.iff"};
  table.never_served = none;
  KZFILEHANDLE n;
  ASSERT_TRUE(device.OpenForRead(&n, u"a.iff"));
  EXPECT_EQ(n.device, &target.device);
  n.Close();
  // The harmless list goes back first, so that the next open reaches the target because of its
  // narrow name and not because of the list.
  table.never_served = never;
  ASSERT_TRUE(device.OpenForRead(&n, "a.iff"));
  EXPECT_EQ(n.device, &target.device);
  n.Close();
}

TEST_F(PreloaderFixture, ReleaseAsYouGoFreesPassedEntries) {
  device.SetReleaseAsYouGo(1);
  KZFILEHANDLE h;
  ASSERT_TRUE(device.OpenForRead(&h, u"b.iff"));  // passes entry 0
  EXPECT_EQ(entries[0].data, nullptr);
  EXPECT_EQ(device.CurrentIndex(), 1);
  // Closing the served handle releases its own entry and moves the index on from 1 to 2.
  EXPECT_TRUE(h.Close());
  EXPECT_EQ(entries[1].data, nullptr);
  EXPECT_EQ(device.CurrentIndex(), 2);
  // Entries behind the current one are not searched any more.
  ASSERT_TRUE(device.OpenForRead(&h, u"a.iff"));
  EXPECT_EQ(h.device, &target.device);
  h.Close();
}

// Records the path of each information query.
class INFO_TARGET : public KZMEMORYFILEDEVICE {
 public:
  using KZMEMORYFILEDEVICE::GetFileInfo;
  // Succeeds for any path without looking for a file, so no mount is needed and only the recorded
  // paths matter.
  int GetFileInfo(KZFILEINFO* info, const char16_t* path) override {
    asked.push_back(path);
    info->size = 42;
    return 1;
  }
  std::vector<std::u16string> asked;
};

TEST_F(PreloaderFixture, AlternativeNameInformationAsksForTheEntryPath) {
  INFO_TARGET info_target;
  device.SetTarget(&info_target);
  KZFILEINFO info;
  info.ClearHead();
  ASSERT_TRUE(device.GetFileInfo(&info, u"alias-a"));
  ASSERT_TRUE(device.GetFileInfo(&info, u"b.iff"));
  // The alias was turned into the entry's path before the target was asked, while b.iff, which has
  // no alias, went through as it was.
  EXPECT_EQ(info_target.asked, (std::vector<std::u16string>{u"a.iff", u"b.iff"}));
  // info_target is a local and dies before the fixture's device, so the device must not keep
  // pointing at it.
  device.SetTarget(&target.device);
  KZFILEHANDLE h;
  ASSERT_TRUE(device.OpenForRead(&h, u"alias-a"));
  EXPECT_EQ(h.device, &device);
  h.Close();
}

}  // namespace aux_devices_test
