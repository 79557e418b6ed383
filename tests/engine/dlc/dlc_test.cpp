/*
 * Runs the downloadable content module against two temporary folders, one standing for the game
 * and one for the DLC. Manifests in the DLC folder mark packs as installed, and a catalog adds
 * dated packs to the same pool of records. The module also places its update device as the file
 * system's default, so the tests read files through that default to see which folder wins. Rescans
 * run apart from the calling thread, so a test notes the rescan counter, triggers the work and
 * waits for the counter to move.
 */
#include "engine/dlc/dlc_devices.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/system.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/file/passthrough_device.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"
#include "engine/time/datetime.h"
#include "tests/support/file_helpers_test.h"

namespace dlc_test {

using file_test::Hash;

// A game folder as the default device and a DLC folder beside it.
struct Dlc : ::testing::Test {
  file_test::TEMP_FOLDER game, dlc;
  std::string game_root, dlc_root;
  KZWIN32FILEDEVICE game_device;
  KZFILEDEVICE* old_default = nullptr;

  // The folder must be set before the module starts, and the game device must already be the
  // default, because the module puts its update device in front of it and restores it at shutdown.
  void SetUp() override {
    game_root = game.path + "/";
    dlc_root = dlc.path + "/";
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, Hash("GAMEDIR:"), nullptr,
                                   game_root.c_str()};
    ASSERT_TRUE(game_device.Mount(&record));
    old_default = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&game_device);
    File_SetDownloadableContentFolder(dlc_root.c_str());
  }
  // The module stops first, while the game device it reads through still exists. The old default
  // then goes back, since game_device is a member and dies with the fixture.
  void TearDown() override {
    File_ShutdownDownloadableContent();
    File_SetDownloadableContentFolder("");
    File_GetFileSystem().SetDefaultDevice(old_default);
  }

  // Starts the module and waits for the rescan that its first scan asks for.
  void Init() {
    // Taken before the start: a rescan that finished before the counter was read would otherwise
    // go unnoticed and the wait would run out.
    uint32_t before = File_GetDownloadableRescanCount();
    File_InitDownloadableContent();
    ASSERT_TRUE(File_IsDownloadableContentMounted());
    WaitForRescan(before);
  }
  void WaitForRescan(uint32_t before) {
    // The loop is bounded, so a rescan that never comes fails the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 10000000 && File_GetDownloadableRescanCount() == before; ++i)
      KZTHREAD_PLATFORM::Yield();
    ASSERT_NE(File_GetDownloadableRescanCount(), before);
  }
  std::string Read(const char16_t* path) {
    KZFILEHANDLE h;
    if (!File_GetFileSystem().OpenForRead(&h, path)) return "<none>";
    std::string out(static_cast<size_t>(h.size), '\0');
    h.Read(out.data(), 0, static_cast<uint32_t>(h.size));
    h.Close();
    return out;
  }
};

TEST_F(Dlc, ManifestsMarkPacksInstalledAndGameFolderWins) {
  // The manifest text is the pack id in hexadecimal and the file name supplies the pack name, so
  // this one gives id 0x1A2B and "court_pack".
  file_test::PutFile(dlc / "court_pack.manifest", "1A2B");
  file_test::PutFile(dlc / "Lower.Extra.manifest", "00ff");
  file_test::PutFile(dlc / "toolong.manifest", std::string(256, '1'));
  file_test::PutFile(dlc / "shared.iff", "from dlc");
  file_test::PutFile(dlc / "only_dlc.iff", "dlc only");
  file_test::PutFile(game / "shared.iff", "from game");
  Init();

  DOWNLOADABLECONTENT_PACK pack;
  ASSERT_TRUE(File_GetDownloadablePack(0x1A2B, &pack));
  EXPECT_EQ(pack.state, DOWNLOADABLECONTENT_INSTALLED);
  EXPECT_EQ(std::u16string(pack.name), u"court_pack");
  ASSERT_TRUE(File_GetDownloadablePack(0xFF, &pack));  // letters in either case
  EXPECT_EQ(std::u16string(pack.name), u"Lower");      // cut at the first "."
  EXPECT_EQ(File_GetDownloadablePackState(0x1A2B), DOWNLOADABLECONTENT_INSTALLED);
  EXPECT_EQ(File_GetDownloadablePackCount(), 2);  // the 256-byte manifest is ignored

  // The update device is the default: game folder first, DLC folder second.
  EXPECT_EQ(File_GetFileSystem().GetDefaultDevice(), File_GetDownloadableUpdateDevice());
  EXPECT_EQ(Read(u"shared.iff"), "from game");
  EXPECT_EQ(Read(u"only_dlc.iff"), "dlc only");
  EXPECT_EQ(Read(u"DLC:shared.iff"), "from dlc");
  EXPECT_EQ(Read(u"missing.iff"), "<none>");
  KZFILEINFO info;
  info.ClearHead();
  ASSERT_TRUE(File_GetFileSystem().GetFileInfo(&info, u"only_dlc.iff"));
  EXPECT_EQ(info.size, 8u);

  // Shutting down restores the default device.
  File_ShutdownDownloadableContent();
  EXPECT_EQ(File_GetFileSystem().GetDefaultDevice(), &game_device);
  EXPECT_EQ(File_GetFileSystem().FindDevice(DOWNLOADABLECONTENT_DEVICE_HASH), nullptr);
  // Shutdown also drops the records, so an id that was installed a moment ago has state 0 again.
  EXPECT_EQ(File_GetDownloadablePackState(0x1A2B), 0);
}

struct CATALOG_MEMORY {
  uint8_t* bytes = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ~CATALOG_MEMORY() { Window_FreePages(bytes, KZWINDOW_GRANULE); }
};

// Builds a pack offered from 1 March of one year to 1 March of another. word_c is id + 1, so a
// copied word can be traced to its entry: id 2 must show 3.
DOWNLOADABLECONTENT_CATALOG_ENTRY Entry(uint32_t id, uint32_t start_year, uint32_t end_year) {
  DOWNLOADABLECONTENT_CATALOG_ENTRY e{};
  e.id = id;
  e.word_c = id + 1;
  e.start_month = 3, e.start_day = 1, e.start_year = start_year, e.start_hour = 12;
  e.end_month = 3, e.end_day = 1, e.end_year = end_year, e.end_hour = 12;
  return e;
}

TEST_F(Dlc, CatalogDatesAndTheFixedPool) {
  file_test::PutFile(dlc / "installed.manifest", "7");
  Init();
  CATALOG_MEMORY memory;
  ASSERT_NE(memory.bytes, nullptr);
  auto* catalog = reinterpret_cast<DOWNLOADABLECONTENT_CATALOG*>(memory.bytes);
  // The entries start 16 bytes in, behind the catalog head, and the head gets a real pointer to
  // them here.
  auto* entries = reinterpret_cast<DOWNLOADABLECONTENT_CATALOG_ENTRY*>(memory.bytes + 16);
  entries[0] = Entry(1, 2030, 2031);  // not yet offered
  entries[1] = Entry(2, 2024, 2030);  // offered
  entries[2] = Entry(3, 2020, 2024);  // withdrawn
  entries[3] = Entry(7, 2020, 2024);  // installed stays installed
  // Seven more ids, 104 to 110, bring the catalog to 11 entries.
  for (uint32_t i = 4; i < 11; ++i) entries[i] = Entry(100 + i, 2020, 2030);
  catalog->count = 11;
  catalog->entries = entries;

  KZDATETIME saved = Util_GetSystem()->clock;
  // The clock is fixed in 2026, so the states don't depend on the day the test runs: 2030 is still
  // ahead, 2024 to 2030 is open and 2024 has passed.
  Util_DateToMilliseconds(&Util_GetSystem()->clock, 2026, 11, 15, 12, 0, 0, 0, 0);
  uint32_t before = File_GetDownloadableRescanCount();
  File_ScanDownloadableCatalog(catalog);
  Util_GetSystem()->clock = saved;
  WaitForRescan(before);

  EXPECT_EQ(File_GetDownloadablePackState(1), DOWNLOADABLECONTENT_KNOWN);
  EXPECT_EQ(File_GetDownloadablePackState(2), DOWNLOADABLECONTENT_OFFERED);
  EXPECT_EQ(File_GetDownloadablePackState(3), DOWNLOADABLECONTENT_WITHDRAWN);
  EXPECT_EQ(File_GetDownloadablePackState(7), DOWNLOADABLECONTENT_INSTALLED);
  DOWNLOADABLECONTENT_PACK pack;
  ASSERT_TRUE(File_GetDownloadablePack(2, &pack));
  EXPECT_EQ(pack.words[1], 3u);  // catalog word 3 kept
  // Ten records: 7 (from its manifest), 1, 2, 3 and six of the rest.
  EXPECT_EQ(File_GetDownloadablePackCount(), DOWNLOADABLECONTENT_POOL_SIZE);
  // Id 7 takes the first of the ten records, ids 1 to 3 the next three and 104 to 109 the last
  // six. Nothing is left for 110, which is dropped without disturbing the others.
  EXPECT_TRUE(File_GetDownloadablePack(109, &pack));
  EXPECT_FALSE(File_GetDownloadablePack(110, &pack));  // the eleventh id
  File_UpdateDownloadableContent();
}

TEST_F(Dlc, MissingFolderLeavesTheModuleUnmounted) {
  File_SetDownloadableContentFolder((dlc_root + "absent/").c_str());
  File_InitDownloadableContent();
  EXPECT_FALSE(File_IsDownloadableContentMounted());
  EXPECT_EQ(File_GetFileSystem().GetDefaultDevice(), &game_device);
  EXPECT_EQ(File_GetDownloadablePackState(1), 0);
  File_ScanDownloadableCatalog(nullptr);  // nothing to wake
  File_InitDownloadableContent();         // once only
  // Ready is reported even though nothing was mounted, so a caller that needs the content must ask
  // for the mounted state as well.
  EXPECT_EQ(File_IsDownloadableContentReady(), 1);
}

// A pass-through that another module put in front of the update device
// outlives a shutdown: the next start must not take it as its own target.
TEST_F(Dlc, RestartBehindAnotherPassThroughMakesNoLoop) {
  file_test::PutFile(game / "shared.iff", "from game");
  file_test::PutFile(dlc / "only_dlc.iff", "dlc only");
  Init();
  KZPASSTHROUGHFILEDEVICE front(File_GetFileSystem().GetDefaultDevice());
  File_GetFileSystem().SetDefaultDevice(&front);
  File_ShutdownDownloadableContent();
  // Shutdown redirects the foreign pass-through from the update device to the game device, so it
  // isn't left pointing at a device that is out of use.
  EXPECT_EQ(front.GetTarget(), &game_device);
  EXPECT_EQ(Read(u"shared.iff"), "from game");

  Init();
  EXPECT_EQ(Read(u"shared.iff"), "from game");
  EXPECT_EQ(Read(u"only_dlc.iff"), "dlc only");
  EXPECT_EQ(Read(u"absent.iff"), "<none>");  // ends instead of going round
  File_ShutdownDownloadableContent();
  // front is a local and dies before TearDown runs, so the default must be moved off it here.
  File_GetFileSystem().SetDefaultDevice(&game_device);
}

}  // namespace dlc_test
