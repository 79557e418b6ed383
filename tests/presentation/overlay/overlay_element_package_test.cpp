// An element that an overlay directory lists comes in a package of its own:
// the show asks the match's shared cache for it (waiting in state 2), the
// element is ready the update after the package has loaded, its layout
// taken from the package's own context, and its removal gives the package
// back. A listed path that leaves the device's root is refused by the file
// device even though a file of that name exists: nothing loads and the
// element only waits.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_lookup.h"
#include "engine/thread/thread.h"
#include "league/game_mode/state/shared_cache.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_packages.h"
#include "tests/support/overlay_layout_package.h"
#include "ui/layout/layout_format.h"
#include "ui/menu/menu_process.h"

namespace overlay_element_package_test {

constexpr uint32_t kOwn = "ovl_own"_kzhash;
constexpr uint32_t kEscaping = "ovl_escaping"_kzhash;
constexpr uint32_t kListed = 0x5000;  // the first of eleven more names of the same package

const GAMEMODE_CACHE_SERVICES kCache = {
    .is_sync_point_reached = [](int32_t) { return 1; },
    .consume_sync_point = [](int32_t) {},
    .signal_sync_point = [](int32_t) {},
    .is_screen_transition_running = nullptr,
    .count_pending_scenes = nullptr,
    .is_presentation_busy = nullptr,
    .add_heap_allocators = nullptr,
    .clear_heap_allocators = nullptr,
    .compute_texture_size = nullptr,
    .create_texture = nullptr,
    .release_texture = nullptr,
};

struct OverlayElementPackage : ::testing::Test {
  std::unique_ptr<overlay_test::PACKAGE> resident;
  SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
  OVERLAY_MANAGER* m = Overlay_GetManager();
  MENU_PROCESS process = {};

  void SetUp() override {
    overlay_test::PACKAGE::ResetRegistry();
    Loading_GetService().Init();
    GameMode_SetCacheServices(&kCache);
    ASSERT_EQ(GameMode_StartResourceCache(cache, Main_GetMainHeap(), Main_GetMainHeap(), 0x100000, 0), 0);
    resident = std::make_unique<overlay_test::PACKAGE>();
    layout_writer::LAYOUT own;
    own.items.push_back(layout_writer::Scene("ITEM"_kzhash, u"ovl_own_scene", 1, 0.0f, 1.0f));
    const std::vector<uint8_t> package =
        overlay_test::PACKAGE::Build({{u"ovl_own", own}}, {{u"ovl_own_scene", 1.0f}}, {});
    resident->files.Add("ovl_own.iff", package);
    resident->files.Add("../ovl_own.iff", package);
    // The directory's paths keep the case they were written in; the one
    // the cache is given is a lower-cased copy.
    std::vector<std::pair<uint32_t, std::u16string>> entries = {{kOwn, u"pkgmem:Ovl_Own.IFF"},
                                                                 {kEscaping, u"pkgmem:../ovl_own.iff"}};
    for (uint32_t i = 0; i <= OVERLAY_ELEMENT_PACKAGES; ++i) entries.push_back({kListed + i, u"pkgmem:ovl_own.iff"});
    const std::vector<uint8_t> directory = overlay_test::Directory(entries);
    ASSERT_EQ(resident->Load(OVERLAY_LOADED_CONTEXT, "overlay_loaded.iff",
                             overlay_test::PACKAGE::Build({}, {}, {{OVERLAY_DIRECTORY_ITEM, OVERLAY_RESOURCE_TYPE, directory}})),
              1);
    Overlay_Init(m, OVERLAY_LOADED_CONTEXT, 0);
  }
  void TearDown() override {
    Overlay_Shutdown(m);
    *m = OVERLAY_MANAGER{};
    while (GameMode_IsResourceCacheStarted(cache)) GameMode_StopResourceCache(cache);
    Loading_GetService().WaitForAll();
    GameMode_SetCacheServices(nullptr);
    resident.reset();
  }
  // Runs the loads until done() or 30 s.
  template <typename DONE>
  void Settle(DONE done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end && !done()) {
      KZLIBRARY::RunUpdateFunctions();
      GameMode_UpdateResourceCache(cache);
      KZTHREAD_PLATFORM::Yield();
    }
  }
  void Update() {
    process.frame_seconds = 0.25f;
    Overlay_Update(m, &process, 0.25f, 0);
  }
};

TEST_F(OverlayElementPackage, AListedElementLoadsItsOwnPackageAndAPathOutOfTheRootLoadsNothing) {
  OVERLAY_ELEMENT* e = Overlay_Show(m, kOwn, 1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->state, OVERLAY_STATE_LOADING);
  EXPECT_EQ(e->package_requested, 1);
  EXPECT_EQ(e->context_hash, kOwn);
  Settle([&] { return GameMode_IsSharedResourceReady(cache, kOwn) != 0; });
  ASSERT_EQ(GameMode_IsSharedResourceReady(cache, kOwn), 1) << "loaded under the lower-cased path";
  EXPECT_EQ(e->state, OVERLAY_STATE_LOADING) << "no update since";
  Update();
  EXPECT_EQ(e->state, OVERLAY_STATE_READY);
  ASSERT_NE(e->layout, nullptr);
  EXPECT_EQ(e->layout, Util_FindResource(KZRESOURCE_DATA_KIND, kOwn, kOwn, VELKO_LAYOUT_TYPE, 0, nullptr, 0))
      << "the layout of the element's own package";

  OVERLAY_ELEMENT* escaping = Overlay_Show(m, kEscaping, 1);
  ASSERT_NE(escaping, nullptr);
  EXPECT_EQ(escaping->state, OVERLAY_STATE_LOADING);
  Settle([&] { return GameMode_IsResourceCacheBusy(cache) == 0; });
  for (int32_t i = 0; i < 4; ++i) Update();
  EXPECT_EQ(GameMode_IsSharedResourceReady(cache, kEscaping), 0) << "the device refused the path";
  EXPECT_EQ(Util_FindResource(KZRESOURCE_DATA_KIND, kEscaping, kOwn, VELKO_LAYOUT_TYPE, 0, nullptr, 0), nullptr)
      << "no copy of the package loaded under its name";
  EXPECT_EQ(escaping->state, OVERLAY_STATE_LOADING);
  EXPECT_EQ(escaping->layout, nullptr);

  // Removed, both give their packages back.
  Overlay_HideElement(e);
  Overlay_HideElement(escaping);
  Update();
  EXPECT_EQ(Overlay_FindElement(m, kOwn, nullptr), nullptr);
  EXPECT_EQ(Overlay_FindElement(m, kEscaping, nullptr), nullptr);
  Settle([&] { return GameMode_IsResourceCacheBusy(cache) == 0; });
  EXPECT_EQ(GameMode_IsSharedResourceReady(cache, kOwn), 0);
  EXPECT_EQ(Util_FindResource(KZRESOURCE_DATA_KIND, kOwn, kOwn, VELKO_LAYOUT_TYPE, 0, nullptr, 0), nullptr);
}

// Element packages loaded by name: ten are listed (an eleventh loads but
// is not), an unload takes the name out, and the shutdown releases the
// listed ones.
TEST_F(OverlayElementPackage, TenLoadedPackagesAreListedAndTheShutdownReleasesThem) {
  EXPECT_EQ(Overlay_LoadElementPackage(m, 0x77), 0) << "not in the directory";
  for (uint32_t i = 0; i <= OVERLAY_ELEMENT_PACKAGES; ++i) EXPECT_EQ(Overlay_LoadElementPackage(m, kListed + i), 1);
  EXPECT_EQ(m->package_count, OVERLAY_ELEMENT_PACKAGES);
  EXPECT_EQ(Overlay_IsElementPackageListed(m, kListed + OVERLAY_ELEMENT_PACKAGES - 1), 1);
  EXPECT_EQ(Overlay_IsElementPackageListed(m, kListed + OVERLAY_ELEMENT_PACKAGES), 0);
  Settle([&] { return Overlay_IsElementPackageLoaded(kListed + OVERLAY_ELEMENT_PACKAGES) != 0; });
  EXPECT_EQ(Overlay_IsElementPackageLoaded(kListed), 1);
  Overlay_UnloadElementPackage(m, kListed + 2);
  EXPECT_EQ(m->package_count, OVERLAY_ELEMENT_PACKAGES - 1);
  EXPECT_EQ(m->packages[2], kListed + 3) << "later names move down";
  Overlay_Shutdown(m);
  Settle([&] { return GameMode_IsResourceCacheBusy(cache) == 0; });
  EXPECT_EQ(m->package_count, 0);
  EXPECT_EQ(Overlay_IsElementPackageLoaded(kListed), 0);
  EXPECT_EQ(Overlay_IsElementPackageLoaded(kListed + OVERLAY_ELEMENT_PACKAGES), 1) << "never listed, never released";
  GameMode_ReleaseSharedResource(cache, kListed + OVERLAY_ELEMENT_PACKAGES, nullptr);
}

}  // namespace overlay_element_package_test
