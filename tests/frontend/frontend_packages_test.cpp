/*
 * These tests cover which packages the front end loads, in what order and under which parent, and
 * what entering and leaving it switches on and off. Package files are built in memory and served
 * by a device that stands in as the default one. A load call only queues requests, so a test reads
 * the queue first and then calls Settle to let the loading service carry them out. The registry,
 * file system, loading service and UI are shared by the whole program, so each test must leave,
 * unload and settle before its files go away.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "ui/scene/ui_element.h"
#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/async_context.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_registry.h"
#include "engine/thread/thread.h"
#include "frontend/packages/frontend_packages.h"
#include "league/game_mode/season/living_season.h"
#include "online/sync/sync_hold.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/effects/screen_transition.h"
#include "tests/support/info_device.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/quick_resume.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/game_text_language.h"
#include "ui/text/game_text_parameters.h"

namespace frontend_packages_test {

using package_test::Hash;

// Cuts each 16-bit unit to one char, which is right only for ASCII paths. A null pointer gives an
// empty string.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

using file_test::INFO_DEVICE;

// Files in the window under a prefix of our choosing.
struct PREFIX_DEVICE {
  alignas(4) uint8_t table[12 * 64];
  INFO_DEVICE device;
  std::vector<std::pair<void*, uint64_t>> pages;
  explicit PREFIX_DEVICE(const char* prefix) {
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, Hash(prefix), nullptr, table, sizeof table};
    device.Mount(&record);
    // The file system keeps the address of this member, so the object must not be copied or moved
    // while it is registered.
    File_GetFileSystem().RegisterDevice(&device);
  }
  // The order matters: the device's files point into the pages, so the pages are freed only once
  // the device is unregistered and its files are removed.
  ~PREFIX_DEVICE() {
    File_GetFileSystem().UnregisterDevice(&device);
    device.RemoveAllFiles();
    for (auto& p : pages) Window_FreePages(p.first, p.second);
  }
  void Add(const std::string& name, const std::vector<uint8_t>& bytes) {
    void* p = Window_AllocPages(bytes.size(), 1);
    ASSERT_NE(p, nullptr);
    std::memcpy(p, bytes.data(), bytes.size());
    // Recorded before the file is added, so the destructor frees the pages even if AddFile fails.
    pages.push_back({p, bytes.size()});
    ASSERT_TRUE(device.AddFile(Hash(name.c_str()), p, static_cast<uint32_t>(bytes.size())));
  }
};

struct FrontEndPackages : ::testing::Test {
  PREFIX_DEVICE files{"frontend_test:"};  // the default device while the test runs
  package_test::TEST_HANDLER handler;
  KZFILEDEVICE* previous_default = nullptr;
  LOADING_THREAD& loading = Loading_GetService();

  void SetUp() override {
    test_support::ResetResourceRegistry();
    loading.Init();
    previous_default = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&files.device);
    Util_RegisterResourceHandler(&handler);
  }
  // Runs after each test, including those that never entered the front end or have already left
  // it. Each Settle lets queued work finish before the next step takes away something it may use.
  void TearDown() override {
    Main_LeaveFrontEnd();
    Settle();
    Main_UnloadFrontEndPackages(0);
    Settle();
    // Must come before the fixture's members are destroyed, or the file system would keep a
    // default device that no longer exists.
    File_GetFileSystem().SetDefaultDevice(previous_default);
    handler.Unlink();
  }
  // Runs the update functions on this thread and yields, so that the loading thread can advance,
  // until nothing is left to do. The bound on the loop turns a stuck load into a failure.
  void Settle() {
    for (int i = 0; i < 1000000 && !loading.IsIdle(); ++i) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    ASSERT_TRUE(loading.IsIdle());
  }
  // Builds a package with one 64-byte block and one item whose name hash is the argument. It uses
  // EXPECT_TRUE because a fatal assertion cannot be used in a function that returns a value.
  std::vector<uint8_t> Plain(uint32_t item) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.data = package_test::Bytes(64, item);
    d.blocks.push_back(b);
    d.items.push_back(package_test::Item(item, package_test::kType, {0}));
    std::vector<uint8_t> out;
    EXPECT_TRUE(PackageWriter_Build(d, &out));
    return out;
  }
  // Builds a streamed package: its block only reserves 256 bytes, while the data belongs to the
  // item's streamed part. The path is written into the package, so it must match the name that the
  // file is added under.
  std::vector<uint8_t> Streamed(const char16_t* path) {
    PACKAGE_DESCRIPTION d;
    d.magic = KZPACKAGE_STREAMED_MAGIC;
    d.own_path = path;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.size_override = 256;
    d.blocks = {b};
    PACKAGE_WRITER_ITEM item = package_test::Item(Hash("LOGO"), package_test::kType, {0});
    item.streamed = {package_test::Bytes(256, 3)};
    d.items.push_back(item);
    std::vector<uint8_t> out;
    EXPECT_TRUE(PackageWriter_Build(d, &out));
    return out;
  }
  // The queued loads, oldest first.
  struct QUEUED {
    std::string path;
    KZRESOURCECONTEXT* context;
    KZRESOURCECONTEXT* parent;
  };
  // Walks backwards from the list head, which is a sentinel and no request, so the oldest comes
  // out first. Call it before Settle, which empties the queue.
  std::vector<QUEUED> Queued() {
    std::vector<QUEUED> out;
    // The newest request stands at the front.
    KZCONTEXTREQUEST_LINK* head = &loading.manager.pending;
    for (KZCONTEXTREQUEST_LINK* l = head->prev; l != head; l = l->prev) {
      // The link sits inside the request, and its owner pointer leads back to it.
      auto* slot = static_cast<KZCONTEXTMANAGER::ASYNCTHREADREQUEST*>(l->owner);
      out.push_back({Narrow(slot->path), slot->load.in.context, slot->load.in.parent});
    }
    return out;
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const QUEUED& q : Queued()) out.push_back(q.path);
    return out;
  }
};

TEST_F(FrontEndPackages, TheListQueuesInOrderWithTheDlcFrontEndUnderVelkoFrontend) {
  // Only two of the five expected packages exist. The others are queued all the same; of the
  // missing ones, only "feloc.iff" is left out.
  files.Add("VelkoFrontend.iff", Plain(Hash("VELKO_ITEM")));
  files.Add("velko_kav_dlc_frontend.iff", Plain(Hash("DLC_ITEM")));
  Main_LoadFrontEndPackages();
  EXPECT_TRUE(Gfx_AreScreenTransitionsEnabled());
  EXPECT_NE(QuickResume_Get(), nullptr) << "the quick-resume state comes with the packages";
  const std::vector<QUEUED> queued = Queued();
  ASSERT_EQ(Paths(), (std::vector<std::string>{"frontend_sync.iff", "credits.iff", "VelkoFrontend.iff",
                                               "velko_kav_dlc_frontend.iff", "velko_kav_dlc.iff"}))
      << "no \"feloc.iff\": it is skipped";
  KZRESOURCECONTEXT* velko = Main_GetFrontEndContext(FRONTEND_VELKO_CONTEXT);
  EXPECT_EQ(queued[2].context, velko);
  EXPECT_EQ(queued[2].parent, VelkoMenu_GetRootUiContext());
  EXPECT_EQ(queued[3].parent, velko);
  EXPECT_EQ(queued[4].parent, VelkoMenu_GetGlobalContext());

  // Loaded for real: the DLC front end hangs under VelkoFrontend.
  Settle();
  KZRESOURCECONTEXT* dlc = Main_GetFrontEndContext(FRONTEND_VELKO_DLC_CONTEXT);
  ASSERT_NE(dlc->header, nullptr);
  EXPECT_EQ(velko->FirstChild(), dlc);
  KZRESOURCECONTEXT* holder = nullptr;
  // The search starts at the parent and goes down into its children; holder reports which context
  // had the item.
  EXPECT_NE(velko->FindItem(Hash("DLC_ITEM"), package_test::kType, &holder), nullptr);
  EXPECT_EQ(holder, dlc);

  Main_UnloadFrontEndPackages(0);
  // Checked without a Settle: with no loads pending, the unload is complete when the call returns.
  EXPECT_EQ(velko->header, nullptr);
  EXPECT_EQ(dlc->header, nullptr);
  EXPECT_EQ(QuickResume_Get(), nullptr);
  EXPECT_FALSE(Gfx_AreScreenTransitionsEnabled());
}

// The unload takes the front end's trees off the display before their
// package goes, and drops a display change recorded before it: applied
// after the unload it would show a freed tree.
TEST_F(FrontEndPackages, UnloadingDropsAPendingAddOfTheTitleTree) {
  // The UI heap, root database, runtime and resource handlers must be in place before the package
  // loads, or its element tree could not be set up and displayed.
  UiTest_EnsureUiHeap();
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
  VelkoMenu_RegisterUiResourceHandlers();
  ui_writer::ELEMENT title;
  title.name = FRONTEND_TITLE_TREE;
  std::vector<uint8_t> package;
  ASSERT_TRUE(ui_writer::UiWriter_BuildPackage({title}, &package));
  files.Add("VelkoFrontend.iff", package);
  Main_LoadFrontEndPackages();
  Settle();
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  auto* tree = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, FRONTEND_TITLE_TREE, KZUIELEMENT_TYPE));
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(UI_SYSTEM::IsDisplayed(system, tree)) << "shown once loaded";
  // Only recorded here, not applied, so it is still waiting when the unload begins.
  UI_SYSTEM::DeferAddElement(system, tree, 1);
  Main_UnloadFrontEndPackages(0);
  Settle();
  EXPECT_EQ(system->deferred_count, 0);
  // With the record dropped this has nothing to apply. Had it survived, the displayed count below
  // would not be 0.
  UI_SYSTEM::ApplyDeferredChanges(system);
  EXPECT_EQ(system->displayed_count, 0);
}

TEST_F(FrontEndPackages, CreditsComeFromUpdateOnlyWhileThatDeviceIsReady) {
  Main_LoadFrontEndPackages();
  EXPECT_EQ(Paths()[1], "credits.iff");
  Settle();
  Main_UnloadFrontEndPackages(0);
  Settle();
  {
    // The device holds no files: its readiness alone decides the path, not whether it has a
    // "credits.iff". It is destroyed at the end of this block, so the packages are unloaded and
    // settled before that.
    PREFIX_DEVICE update("UPDATE:");
    ASSERT_TRUE(File_GetFileSystem().IsDeviceReady(FRONTEND_UPDATE_DEVICE_HASH));
    Main_LoadFrontEndPackages();
    EXPECT_EQ(Paths()[1], "UPDATE:credits.iff");
    Settle();
    Main_UnloadFrontEndPackages(0);
    Settle();
  }
}

TEST_F(FrontEndPackages, APresentFelocLoadsAsASetAndSelectsItsFeMember) {
  files.Add("feloc_fe.iff", Plain(Hash("FE_TEXT")));
  // Same contents as the file added above, built again here so that its header can be measured.
  const std::vector<uint8_t> member = Plain(Hash("FE_TEXT"));
  PACKAGE_DESCRIPTION d;
  d.magic = KZPACKAGE_SET_MAGIC;
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = package_test::kPermanentKind;
  b.size_override = 4096;
  d.blocks = {b};
  d.members = {{GameText_GetLanguageMemberKey(nullptr, u"fe"), u"feloc_fe.iff"}};
  // The set states how much header space its member needs, worked out from the member's real
  // header size.
  d.member_header_size = Util_PackageHeaderArenaBytes(PackageWriter_HeaderSize(member), 1, 0);
  std::vector<uint8_t> set;
  ASSERT_TRUE(PackageWriter_Build(d, &set));
  files.Add("feloc.iff", set);

  Main_LoadFrontEndLocPackages();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"feloc.iff", "velko_kav_dlc.iff"}));
  Settle();
  KZRESOURCECONTEXT* loc = Main_GetFrontEndContext(FRONTEND_LOC_CONTEXT);
  ASSERT_NE(loc->header, nullptr);
  EXPECT_NE(static_cast<KZCONTEXTSET*>(loc)->current_member, nullptr);
  // The lookup names the set's context, yet the item lives in the member, so it is found only if
  // the "fe" member was selected and loaded.
  EXPECT_NE(Util_FindResourceItem(FRONTEND_LOC_CONTEXT, Hash("FE_TEXT"), package_test::kType, nullptr), nullptr);
}

TEST_F(FrontEndPackages, EnteringOrLeavingTwiceChangesNothing) {
  // The season's counters and the handler count carry over from earlier tests, so the checks below
  // compare against these starting values.
  const GAMEMODE_LIVING_SEASON before = GameMode_GetLivingSeason();
  const int32_t handlers = VelkoMenu_CountUiHandlers(nullptr);
  // Entering gives up one hold and leaving takes it back. Without this one there might be none to
  // give up; the release at the end of the test balances it.
  Online_HoldSyncService();  // the hold that the start-up took
  const int32_t holds = Online_GetSyncServiceHolds();
  Overlay_InitSpecialPortrait();  // the program's start-up enables portraits

  Main_EnterFrontEnd(1);
  // The second call passes 0, yet the front-end word stays 1 and the counters move once, which
  // shows that it was ignored as a whole.
  Main_EnterFrontEnd(0);
  EXPECT_TRUE(Main_IsInFrontEnd());
  EXPECT_EQ(GameMode_GetLivingSeason().resumes, before.resumes + 1);
  EXPECT_EQ(GameMode_GetLivingSeason().restarts, before.restarts);
  EXPECT_EQ(VelkoMenu_CountUiHandlers(nullptr), handlers + 3) << "the help-text, game-mode and page handlers";
  EXPECT_EQ(VelkoMenu_GetFrontEndWord(), 1);
  EXPECT_EQ(Online_GetSyncServiceHolds(), holds - 1);
  EXPECT_EQ(Overlay_GetPortraitCacheCount(), 10) << "the portrait cache, made once";
  EXPECT_TRUE(GameText_IsMaterialCallbackRegistered());
  // The help-text parameters are expected directly after the list's head, ahead of the other
  // namespaces.
  EXPECT_EQ(GameText_GetParameterList()->next->namespace_hash, FRONTEND_HELPTEXT_NAMESPACE);

  Main_LeaveFrontEnd();
  Main_LeaveFrontEnd();
  EXPECT_FALSE(Main_IsInFrontEnd());
  EXPECT_EQ(GameMode_GetLivingSeason().parks, before.parks + 1);
  // The season saves the word before leaving clears it: 1 is parked although the word itself reads
  // 0 afterwards.
  EXPECT_EQ(GameMode_GetLivingSeason().parked_menu_word, 1) << "the front-end word as it was";
  EXPECT_EQ(VelkoMenu_GetFrontEndWord(), 0);
  EXPECT_EQ(VelkoMenu_CountUiHandlers(nullptr), handlers);
  EXPECT_EQ(Online_GetSyncServiceHolds(), holds);
  EXPECT_EQ(Overlay_GetPortraitCacheCount(), 0);
  EXPECT_FALSE(GameText_IsMaterialCallbackRegistered());
  EXPECT_NE(GameText_GetParameterList()->next->namespace_hash, FRONTEND_HELPTEXT_NAMESPACE);
  Online_ReleaseSyncService();
}

TEST_F(FrontEndPackages, LeavingAndEnteringAgainReloadsTheThreeLogoPackages) {
  const char16_t* logos[] = {u"logos_large.iff", u"logos_medium.iff", u"logos_small.iff"};
  // The three arrays run in parallel: entry i of each describes the same package, so their order
  // must be kept in step.
  const uint32_t hashes[] = {FRONTEND_LOGOS_LARGE_CONTEXT, FRONTEND_LOGOS_MEDIUM_CONTEXT,
                             FRONTEND_LOGOS_SMALL_CONTEXT};
  const uint32_t slots[] = {1, 32, 34};
  for (const char16_t* path : logos) files.Add(Narrow(path), Streamed(path));
  // Counts how many of the three contexts are linked, so a partial load or unload shows up as 1 or
  // 2.
  auto linked = [&] {
    int n = 0;
    for (uint32_t h : hashes) n += Main_GetFrontEndContext(h)->IsLinked() ? 1 : 0;
    return n;
  };
  Main_EnterFrontEnd(1);
  Settle();
  ASSERT_EQ(linked(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(static_cast<KZASYNCCONTEXT*>(Main_GetFrontEndContext(hashes[i]))->slot_count, slots[i]);
  Main_LeaveFrontEnd();
  // Needed before counting, because the contexts are checked only once the loading service has
  // finished the work that leaving started.
  Settle();
  EXPECT_EQ(linked(), 0);
  // Enters with 0 this time: the logo packages come back whichever value is passed.
  Main_EnterFrontEnd(0);
  Settle();
  EXPECT_EQ(linked(), 3);
}

}  // namespace frontend_packages_test
