/*
 * Takes a downloadable content catalog through its full route: a block built by hand is packed
 * into a package file, loaded by the loading service, bound and scanned into the pack records. The
 * binder is then given damaged copies of the same block and must refuse them untouched. Loading
 * and rescanning run in the background, so the first test orders its steps with WaitForAll and the
 * rescan counter. The service and the resource registry are shared by the process, which is why
 * the fixture prepares them for each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/dlc/dlc_catalog.h"
#include "engine/dlc/dlc_devices.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_registry.h"
#include "engine/time/datetime.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"

namespace loading_dlc_test {

using file_test::Hash;

// Copying the bytes avoids any alignment demand on the offset. The block must already be large
// enough, as nothing is appended.
void PutWord(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// A catalog item: the head, then the entries at offset 16, then one pair list.
std::vector<uint8_t> CatalogBlock() {
  struct ENTRY {
    uint32_t id, start_year, end_year;
  } entries[] = {{0x1A2B, 2020, 2040}, {0x10, 2035, 2040}, {0x11, 2020, 2021}};
  // 16 bytes of head, three entries of 80 and 16 bytes for the pair list make 272 bytes in total.
  std::vector<uint8_t> b(16 + 80 * 3 + 16, 0);
  PutWord(b, 0, 3);
  // A stored offset is target - field + 1. Here 16 - 4 + 1 = 13 sits at 4, and 4 + 13 - 1 leads
  // back to 16.
  PutWord(b, 4, 16 - 4 + 1);  // self-relative: entries at 16
  for (int i = 0; i < 3; ++i) {
    size_t e = 16 + 80 * i;
    PutWord(b, e + 4, entries[i].id);
    // A different value in each entry, 100 to 102, shows later which entry a record was filled
    // from.
    PutWord(b, e + 8, 100 + i);
    uint32_t start[5] = {6, 1, entries[i].start_year, 0, 0}, end[5] = {6, 1, entries[i].end_year, 0, 0};
    for (int k = 0; k < 5; ++k) {
      PutWord(b, e + 20 + 4 * k, start[k]);
      PutWord(b, e + 40 + 4 * k, end[k]);
    }
  }
  // The first entry lists one pair whose second word points at the head.
  size_t pairs = 16 + 80 * 3;
  // The list is at 256 and the field at 76, so the stored value is 256 - 76 + 1 = 181.
  PutWord(b, 16 + 60, static_cast<uint32_t>(pairs - (16 + 60) + 1));
  PutWord(b, 16 + 64, 1);
  // This target lies before its field: 0 - 260 + 1 = -259, stored as 0xFFFFFEFD. Reading it back
  // depends on 32-bit wraparound or a signed offset.
  PutWord(b, pairs + 4, static_cast<uint32_t>(0 - (pairs + 4) + 1));
  return b;
}

struct LoadingDlc : ::testing::Test {
  file_test::TEMP_FOLDER game, dlc;
  std::string game_root, dlc_root;
  KZWIN32FILEDEVICE game_device;
  KZFILEDEVICE* old_default = nullptr;
  LOADING_THREAD& service = Loading_GetService();

  void SetUp() override {
    game_root = game.path + "/";
    dlc_root = dlc.path + "/";
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("GAMEDIR:"), nullptr, game_root.c_str()};
    ASSERT_TRUE(game_device.Mount(&record));
    old_default = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&game_device);
    File_SetDownloadableContentFolder(dlc_root.c_str());
    // The reset precedes the registration, so that the handler goes into the fresh registry and is
    // there before a load needs it.
    test_support::ResetResourceRegistry();
    File_RegisterDownloadableContentHandler();
    service.Init();
  }
  // The catalog is unloaded before the module it fed shuts down, and the default device is
  // replaced last, before game_device is destroyed.
  void TearDown() override {
    File_UnloadDownloadableCatalog();
    File_ShutdownDownloadableContent();
    File_SetDownloadableContentFolder("");
    File_GetFileSystem().SetDefaultDevice(old_default);
  }
};

TEST_F(LoadingDlc, CatalogPackageInstallsDatesAndRefreshes) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = CatalogBlock();
  d.blocks.push_back(block);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = DOWNLOADABLECONTENT_CATALOG_ITEM;
  item.type_hash = DOWNLOADABLECONTENT_CATALOG_TYPE;
  // The item begins at offset 0 of its block, so the catalog head is the first thing the handler
  // sees.
  item.offsets = {0};
  d.items.push_back(item);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(PackageWriter_Build(d, &bytes));
  file_test::PutFile(game / "dlc_catalog.iff", std::string(bytes.begin(), bytes.end()));
  file_test::PutFile(dlc / "court.manifest", "1a2b");

  const uint32_t before_init = File_GetDownloadableRescanCount();
  File_InitDownloadableContent();
  ASSERT_TRUE(File_IsDownloadableContentMounted());
  // The start-up rescan reads the manifests; let it finish first, so that the
  // manifest names 0x1A2B before the catalog does, whatever the scheduling.
  for (int i = 0; i < 10000000 && File_GetDownloadableRescanCount() == before_init; ++i) KZTHREAD_PLATFORM::Yield();
  ASSERT_GT(File_GetDownloadableRescanCount(), before_init);
  KZDATETIME saved = Util_GetSystem()->clock;
  // In 2026 the pack that starts in 2035 is merely known and the one that ended in 2021 is
  // withdrawn, whatever the real date.
  Util_DateToMilliseconds(&Util_GetSystem()->clock, 2026, 11, 15, 0, 0, 0, 0, 0);
  // Read before the load starts, so that a rescan caused by the catalog counts as new.
  uint32_t rescans = File_GetDownloadableRescanCount();
  File_LoadDownloadableCatalog();
  service.WaitForAll();  // the catalog completes, is scanned and wakes the rescan
  Util_GetSystem()->clock = saved;
  for (int i = 0; i < 10000000 && File_GetDownloadableRescanCount() < rescans + 1; ++i) KZTHREAD_PLATFORM::Yield();
  // The rescan that follows the scan has run once it counts past both.
  for (int i = 0; i < 10000000 && File_GetDownloadableRescanCount() < rescans + 2 &&
                  File_GetDownloadablePackState(0x1A2B) != DOWNLOADABLECONTENT_INSTALLED;
       ++i)
    KZTHREAD_PLATFORM::Yield();

  EXPECT_EQ(File_GetDownloadablePackState(0x1A2B), DOWNLOADABLECONTENT_INSTALLED);
  EXPECT_EQ(File_GetDownloadablePackState(0x10), DOWNLOADABLECONTENT_KNOWN);
  EXPECT_EQ(File_GetDownloadablePackState(0x11), DOWNLOADABLECONTENT_WITHDRAWN);
  DOWNLOADABLECONTENT_PACK pack;
  ASSERT_TRUE(File_GetDownloadablePack(0x1A2B, &pack));
  EXPECT_EQ(std::u16string(pack.name), u"court");
  // Catalog words are copied into records the catalog names first; the
  // manifest had named 0x1A2B already.
  EXPECT_EQ(pack.words[1], 0u);
  ASSERT_TRUE(File_GetDownloadablePack(0x10, &pack));
  EXPECT_EQ(pack.words[1], 101u);
}

TEST(DlcCatalogBind, DamagedCatalogIsRefusedWhole) {
  std::vector<uint8_t> good = CatalogBlock();
  // Each case overwrites one word of a good catalog. Four entries would need 16 + 4 * 80 = 336
  // bytes of the 272. The last two cases stay inside the block but overlap other data: 16 - 76 + 1
  // = -59 leads from 76 to the first entry, and 0 - 4 + 1 = -3 leads from 4 to the head.
  struct CASE {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"count past the block", 0, 4},
      {"entries outside", 4, 0x7FFFFFF0},
      {"pair list outside", 16 + 60, 0x00FFFFFF},
      {"too many pairs", 16 + 64, 3},
      {"pair list over the entries", 16 + 60, static_cast<uint32_t>(16 - (16 + 60) + 1)},
      {"entries over the head", 4, static_cast<uint32_t>(0 - 4 + 1)},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> b = good;
    PutWord(b, c.at, c.value);
    // The copy is taken after the damage, so the comparison below shows just what the binder
    // wrote. A refusal halfway through must not leave some words already changed.
    std::vector<uint8_t> before = b;
    EXPECT_FALSE(File_BindDownloadableCatalog(b.data(), b.size())) << c.what;
    EXPECT_EQ(b, before) << c.what;  // nothing written
  }
}

}  // namespace loading_dlc_test
