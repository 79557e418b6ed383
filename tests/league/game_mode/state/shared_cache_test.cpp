#include "league/game_mode/state/shared_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/resource/async_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "engine/thread/thread.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"

namespace shared_cache_test {

using package_test::Hash;

struct FAKE_TEXTURE {
  uint32_t width, height;
  void* pixels;
};

struct WORLD {
  int32_t sync_marks = 0;  // sync point 1 reached while above 0
  int32_t consumed = 0;
  int32_t signalled = 0;
  int32_t released_textures = 0;
  std::vector<std::pair<uint32_t, int32_t>> calls;  // (name, result)
  std::vector<uint32_t> unloaded;
};
WORLD* g_world = nullptr;

int32_t Reached(int32_t) { return g_world->sync_marks > 0 ? 1 : 0; }
void Consume(int32_t) {
  ++g_world->consumed;
  if (g_world->sync_marks > 0) --g_world->sync_marks;
}
void Signal(int32_t) { ++g_world->signalled; }
int32_t TextureSize(uint32_t, uint32_t w, uint32_t h, uint32_t, uint32_t, uint32_t* size, uint32_t* align) {
  *size = w * h * 4;
  *align = 128;
  return 1;
}
GFX_TEXTURE* MakeTexture(void* record, uint32_t, uint32_t w, uint32_t h, uint32_t, uint32_t, void* pixels) {
  auto* t = new (record) FAKE_TEXTURE{w, h, pixels};
  return reinterpret_cast<GFX_TEXTURE*>(t);
}
void DropTexture(GFX_TEXTURE*) { ++g_world->released_textures; }

const GAMEMODE_CACHE_SERVICES kServices = {
    .is_sync_point_reached = Reached,
    .consume_sync_point = Consume,
    .signal_sync_point = Signal,
    .is_screen_transition_running = nullptr,
    .count_pending_scenes = nullptr,
    .is_presentation_busy = nullptr,
    .add_heap_allocators = nullptr,
    .clear_heap_allocators = nullptr,
    .compute_texture_size = TextureSize,
    .create_texture = MakeTexture,
    .release_texture = DropTexture,
};

void Done(int32_t result, SHARED_RESOURCE_ENTRY* entry) {
  g_world->calls.push_back({entry ? entry->name_hash : 0, result});
}
void Unloaded(KZRESOURCECONTEXT* context, SHARED_RESOURCE_ENTRY* entry) {
  g_world->unloaded.push_back(entry ? entry->name_hash : 0);
  if (!context) g_world->unloaded.back() |= 0x80000000u;  // a stopped cache's answer
}

struct SharedCache : ::testing::Test {
  package_test::PACKAGE_FILES files;
  WORLD world;
  package_test::TEST_HANDLER handler;
  LOADING_THREAD& service = Loading_GetService();
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  SHARED_RESOURCE_CACHE* match = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
  SHARED_RESOURCE_CACHE* front = GameMode_GetSharedCache(GAMEMODE_CACHE_FRONT_END);

  void SetUp() override {
    g_world = &world;
    test_support::ResetResourceRegistry();
    service.Init();
    handler.LinkFront(&Util_GetResourceRegistry().handlers);
    GameMode_SetCacheServices(&kServices);
    files.Add("a.iff", Package(Hash("ITEM_A"), 1));
    files.Add("b.iff", Package(Hash("ITEM_B"), 2));
    files.Add("c.iff", Package(Hash("ITEM_C"), 3));
  }
  void TearDown() override {
    while (GameMode_IsResourceCacheStarted(match)) GameMode_StopResourceCache(match);
    while (GameMode_IsResourceCacheStarted(front)) GameMode_StopResourceCache(front);
    service.WaitForAll();
    handler.Unlink();
    GameMode_SetCacheServices(nullptr);
    GameMode_SetPlayType(0);
    g_world = nullptr;
  }
  static std::vector<uint8_t> Package(uint32_t item, uint32_t seed) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.data = package_test::Bytes(64, seed);
    d.blocks.push_back(b);
    d.items.push_back(package_test::Item(item, package_test::kType, {0}));
    std::vector<uint8_t> out;
    EXPECT_TRUE(PackageWriter_Build(d, &out));
    return out;
  }
  KZSTATICCONTEXT* Acquire(SHARED_RESOURCE_CACHE* cache, const char* name) {
    std::u16string path = package_test::Path(std::string(name) + ".iff");
    return GameMode_AcquireSharedResource(cache, Hash(name), path.c_str(), nullptr, &Done, 0, package_test::kTag,
                                          __LINE__);
  }
  SHARED_RESOURCE_ENTRY* Entry(SHARED_RESOURCE_CACHE* cache, const char* name) {
    for (SHARED_RESOURCE_ENTRY& e : cache->entries)
      if (e.name_hash == Hash(name)) return &e;
    return nullptr;
  }
  // Runs the loading service's completions until the entry leaves state 1.
  bool Load(SHARED_RESOURCE_CACHE* cache, const char* name) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
      SHARED_RESOURCE_ENTRY* e = Entry(cache, name);
      if (!e || e->state != SHARED_RESOURCE_LOADING) return true;
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    return false;
  }
};

TEST_F(SharedCache, BudgetsFollowThePlayTypeForTheMatchAndAreFixedForTheFrontEnd) {
  const struct {
    int32_t play_type;
    uint32_t budget;
  } cases[] = {{0, 26214400}, {5, 26214400}, {6, 19713228}, {8, 26214400}};
  for (const auto& c : cases) {
    GameMode_SetPlayType(c.play_type);
    uint32_t blocks = main_heap->GetAllocatedCount();
    EXPECT_EQ(GameMode_StartResourceCacheForMode(match, main_heap, main_heap), 0);
    EXPECT_EQ(match->size_a, c.budget) << c.play_type;
    EXPECT_EQ(match->size_b, 0u);
    ASSERT_NE(match->region_a.block, nullptr);
    EXPECT_EQ(GameMode_GetResourceCacheHeap(match, 0), GameMode_GetResourceCacheHeap(match, 1))
        << "one parent: slot B shares slot A's heap";
    EXPECT_EQ(main_heap->GetAllocatedCount(), blocks + 1);
    EXPECT_EQ(GameMode_StopResourceCache(match), 0);
    EXPECT_EQ(main_heap->GetAllocatedCount(), blocks) << "the last stop gives the region back";
  }
  EXPECT_EQ(GameMode_StartResourceCacheForMode(front, main_heap, main_heap), 0);
  EXPECT_EQ(front->size_a, 18874368u);
  EXPECT_EQ(GameMode_StartResourceCacheForMode(front, main_heap, main_heap), 1) << "nested starts count";
  EXPECT_EQ(front->size_a, 18874368u);
  EXPECT_EQ(GameMode_StopResourceCache(front), 1);
  EXPECT_TRUE(GameMode_IsResourceCacheStarted(front));
  EXPECT_EQ(GameMode_StopResourceCache(front), 0);
  EXPECT_FALSE(GameMode_IsResourceCacheStarted(front));
}

TEST_F(SharedCache, ARegionThatCannotBeCarvedLeavesTheCacheStopped) {
  uint32_t blocks = main_heap->GetAllocatedCount();
  EXPECT_EQ(GameMode_StartResourceCache(front, main_heap, main_heap, 0xFFF00000u, 0), 0);
  EXPECT_FALSE(GameMode_IsResourceCacheStarted(front));
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks);
}

TEST_F(SharedCache, AStoppedCacheFailsAcquiresAndAnswersReleasesAtOnce) {
  EXPECT_EQ(Acquire(front, "a"), nullptr);
  ASSERT_EQ(world.calls.size(), 1u);
  EXPECT_EQ(world.calls[0].second, 0);
  GameMode_ReleaseSharedResource(front, Hash("a"), &Unloaded);
  ASSERT_EQ(world.unloaded.size(), 1u);
  EXPECT_EQ(world.unloaded[0], 0x80000000u) << "null context and entry";
  ASSERT_EQ(GameMode_StartResourceCache(front, main_heap, main_heap, 0x100000, 0), 0);
  EXPECT_EQ(GameMode_AcquireSharedResource(front, 0, u"pkgmem:a.iff", nullptr, &Done, 0, 0, 0), nullptr);
  EXPECT_EQ(world.calls.size(), 1u) << "a zero name calls nothing";
}

TEST_F(SharedCache, ASecondAcquireSharesTheContextAndTwoReleasesUnload) {
  ASSERT_EQ(GameMode_StartResourceCache(front, main_heap, main_heap, 0x100000, 0), 0);
  KZSTATICCONTEXT* first = Acquire(front, "a");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Load(front, "a"));
  GameMode_UpdateResourceCache(front);
  ASSERT_EQ(world.calls, (std::vector<std::pair<uint32_t, int32_t>>{{Hash("a"), 1}}));
  EXPECT_TRUE(GameMode_IsSharedResourceReady(front, Hash("a")));
  EXPECT_TRUE(first->IsLinked());

  EXPECT_EQ(Acquire(front, "a"), first);
  GameMode_UpdateResourceCache(front);
  EXPECT_EQ(world.calls.size(), 1u) << "no second callback";
  EXPECT_EQ(Entry(front, "a")->references, 2);

  GameMode_ReleaseSharedResource(front, Hash("a"), &Unloaded);
  EXPECT_TRUE(world.unloaded.empty());
  EXPECT_TRUE(GameMode_IsSharedResourceReady(front, Hash("a")));
  GameMode_ReleaseSharedResource(front, Hash("a"), &Unloaded);
  service.WaitForAll();
  EXPECT_EQ(world.unloaded, std::vector<uint32_t>{Hash("a")});
  EXPECT_FALSE(GameMode_IsSharedResourceReady(front, Hash("a")));
  EXPECT_EQ(Entry(front, "a"), nullptr) << "the entry is free again";
  EXPECT_FALSE(first->IsLinked());
}

TEST_F(SharedCache, AReleaseWhileLoadingKeepsTheEntryOutOfTheLoadedState) {
  ASSERT_EQ(GameMode_StartResourceCache(front, main_heap, main_heap, 0x100000, 0), 0);
  ASSERT_NE(Acquire(front, "a"), nullptr);
  GameMode_ReleaseSharedResource(front, Hash("a"), &Unloaded);
  for (int i = 0; i < 100 && !service.IsIdle(); ++i) {
    KZLIBRARY::RunUpdateFunctions();
    SHARED_RESOURCE_ENTRY* e = Entry(front, "a");
    if (e) {
      EXPECT_NE(e->state, SHARED_RESOURCE_LOADED);
    }
  }
  service.WaitForAll();
  GameMode_UpdateResourceCache(front);
  EXPECT_TRUE(world.calls.empty()) << "the client let go: no completion";
  EXPECT_EQ(world.unloaded, std::vector<uint32_t>{Hash("a")});
  EXPECT_EQ(Entry(front, "a"), nullptr);
  EXPECT_FALSE(GameMode_IsResourceCacheBusy(front));
  // The name can be asked for again.
  ASSERT_NE(Acquire(front, "a"), nullptr);
  ASSERT_TRUE(Load(front, "a"));
  GameMode_UpdateResourceCache(front);
  EXPECT_EQ(world.calls, (std::vector<std::pair<uint32_t, int32_t>>{{Hash("a"), 1}}));
}

TEST_F(SharedCache, AFailedLoadReportsZeroAndFreesTheEntry) {
  ASSERT_EQ(GameMode_StartResourceCache(front, main_heap, main_heap, 0x100000, 0), 0);
  ASSERT_NE(Acquire(front, "missing"), nullptr);
  ASSERT_TRUE(Load(front, "missing"));
  EXPECT_EQ(world.calls, (std::vector<std::pair<uint32_t, int32_t>>{{Hash("missing"), 0}}));
  EXPECT_EQ(Entry(front, "missing"), nullptr);
}

// A streamed package through the async acquire: a count of slots below
// one is refused before anything loads; with two, the package comes in and
// an item asked for by name is read into a slot on demand.
void Streamed(void* data, uint32_t, KZRESOURCECONTEXT*, RESOURCE_ITEM*, uintptr_t user) {
  *reinterpret_cast<void**>(user) = data ? data : reinterpret_cast<void*>(1);
}

TEST_F(SharedCache, AStreamedPackageIsReadIntoTheSlotsItsAsyncAcquireAsks) {
  PACKAGE_DESCRIPTION d;
  d.magic = KZPACKAGE_STREAMED_MAGIC;
  d.own_path = u"stream.iff";
  PACKAGE_WRITER_BLOCK b;
  b.allocator_kind = package_test::kPermanentKind;
  b.size_override = 128;
  d.blocks = {b};
  const std::vector<uint8_t> bytes = package_test::Bytes(128, 5);
  PACKAGE_WRITER_ITEM item = package_test::Item(Hash("LOGO"), package_test::kType, {0});
  item.streamed = {bytes};
  d.items.push_back(item);
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("stream.iff", file);
  const std::u16string path = package_test::Path("stream.iff");
  ASSERT_EQ(GameMode_StartResourceCache(match, main_heap, main_heap, 0x100000, 0), 0);

  EXPECT_EQ(GameMode_AcquireSharedResourceAsync(match, Hash("stream"), path.c_str(), 0, nullptr, &Done, 0,
                                                package_test::kTag, __LINE__),
            nullptr);
  EXPECT_EQ(Entry(match, "stream"), nullptr) << "no entry taken for a refused count";

  KZASYNCCONTEXT* context = GameMode_AcquireSharedResourceAsync(match, Hash("stream"), path.c_str(), 2, nullptr,
                                                                &Done, 0, package_test::kTag, __LINE__);
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(Load(match, "stream"));
  world.sync_marks = 2;
  GameMode_UpdateResourceCache(match);
  GameMode_UpdateResourceCache(match);
  ASSERT_EQ(world.calls, (std::vector<std::pair<uint32_t, int32_t>>{{Hash("stream"), 1}}));
  EXPECT_EQ(context->slot_count, 2u);
  void* data = nullptr;
  EXPECT_EQ(Util_FindResource(KZRESOURCE_DATA_KIND, Hash("stream"), Hash("LOGO"), package_test::kType, 0, &Streamed,
                              reinterpret_cast<uintptr_t>(&data)),
            nullptr)
      << "not resident until read";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!data && std::chrono::steady_clock::now() < end) {
    KZLIBRARY::RunUpdateFunctions();
    KZTHREAD_PLATFORM::Yield();
  }
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data, reinterpret_cast<void*>(1));
  EXPECT_EQ(std::memcmp(data, bytes.data(), bytes.size()), 0);
  GameMode_ReleaseSharedResource(match, Hash("stream"), nullptr);
  service.WaitForAll();
}

TEST_F(SharedCache, WithTheNetworkGateTheCallbackWaitsForSyncPointOneTwice) {
  ASSERT_EQ(GameMode_StartResourceCache(match, main_heap, main_heap, 0x100000, 0), 0);
  ASSERT_NE(Acquire(match, "a"), nullptr);
  ASSERT_TRUE(Load(match, "a"));
  SHARED_RESOURCE_ENTRY* e = Entry(match, "a");
  EXPECT_EQ(e->state, SHARED_RESOURCE_LOADED);
  GameMode_UpdateResourceCache(match);
  EXPECT_EQ(e->state, SHARED_RESOURCE_LOADED) << "sync point not reached";
  world.sync_marks = 1;
  GameMode_UpdateResourceCache(match);
  EXPECT_EQ(e->state, SHARED_RESOURCE_RELEASED);
  EXPECT_EQ(world.consumed, 1);
  GameMode_UpdateResourceCache(match);
  EXPECT_TRUE(world.calls.empty()) << "the first mark was consumed";
  world.sync_marks = 1;
  GameMode_UpdateResourceCache(match);
  EXPECT_EQ(world.calls, (std::vector<std::pair<uint32_t, int32_t>>{{Hash("a"), 1}}));
  EXPECT_EQ(e->state, SHARED_RESOURCE_READY);
  EXPECT_EQ(world.consumed, 1);
}

TEST_F(SharedCache, CallbacksArriveInRequestOrderBehindASlowFirstLoad) {
  ASSERT_EQ(GameMode_StartResourceCache(front, main_heap, main_heap, 0x100000, 0), 0);
  ASSERT_NE(Acquire(front, "a"), nullptr);
  ASSERT_NE(Acquire(front, "b"), nullptr);
  ASSERT_NE(Acquire(front, "c"), nullptr);
  ASSERT_TRUE(Load(front, "a"));
  ASSERT_TRUE(Load(front, "b"));
  ASSERT_TRUE(Load(front, "c"));
  // The loading service runs its loads one at a time in order, so the
  // first one's slowness is stood in for by its state word.
  Entry(front, "a")->state = SHARED_RESOURCE_LOADING;
  GameMode_UpdateResourceCache(front);
  EXPECT_TRUE(world.calls.empty());
  EXPECT_TRUE(GameMode_IsResourceCacheBusy(front));
  Entry(front, "a")->state = SHARED_RESOURCE_LOADED;
  GameMode_UpdateResourceCache(front);
  EXPECT_EQ(world.calls, (std::vector<std::pair<uint32_t, int32_t>>{{Hash("a"), 1}, {Hash("b"), 1}, {Hash("c"), 1}}));
  EXPECT_FALSE(GameMode_IsResourceCacheBusy(front));
}

TEST_F(SharedCache, StopUnloadsEveryHeldPackageWithoutCallbacks) {
  ASSERT_EQ(GameMode_StartResourceCache(front, main_heap, main_heap, 0x100000, 0), 0);
  KZSTATICCONTEXT* a = Acquire(front, "a");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(Acquire(front, "a"), a);
  ASSERT_TRUE(Load(front, "a"));
  GameMode_UpdateResourceCache(front);
  EXPECT_EQ(GameMode_StopResourceCache(front), 0);
  EXPECT_FALSE(a->IsLinked());
  EXPECT_TRUE(world.unloaded.empty());
}

TEST_F(SharedCache, FourTexturesTakePixelMemoryFromSlotBAndAFifthIsNull) {
  // Two parents: slot B is the guarded external heap over its own region.
  package_test::TEST_HEAP second;
  uint32_t main_blocks = main_heap->GetAllocatedCount();
  ASSERT_EQ(GameMode_StartResourceCache(front, main_heap, &second.heap, 0x100000, 0x100000), 0);
  EXPECT_EQ(main_heap->GetAllocatedCount(), main_blocks + 2) << "region A and the bookkeeping block";
  KZHEAPINTERFACE* slot_b = GameMode_GetResourceCacheHeap(front, 1);
  ASSERT_NE(slot_b, GameMode_GetResourceCacheHeap(front, 0));
  GFX_TEXTURE* textures[4];
  for (GFX_TEXTURE*& t : textures) {
    t = GameMode_CreateCacheTexture(front, 21, 64, 64, 1, 2, package_test::kTag, __LINE__);
    ASSERT_NE(t, nullptr);
    void* pixels = reinterpret_cast<FAKE_TEXTURE*>(t)->pixels;
    auto* base = static_cast<uint8_t*>(front->region_b.block);
    EXPECT_TRUE(pixels >= base && pixels < base + 0x100000) << "pixels come from slot B's region";
  }
  EXPECT_EQ(slot_b->GetAllocatedCount(), 4u);
  EXPECT_EQ(GameMode_CreateCacheTexture(front, 21, 8, 8, 1, 2, 0, 0), nullptr);
  GameMode_ReleaseCacheTexture(front, textures[2]);
  EXPECT_EQ(world.released_textures, 1);
  EXPECT_EQ(slot_b->GetAllocatedCount(), 3u);
  EXPECT_NE(GameMode_CreateCacheTexture(front, 21, 8, 8, 1, 2, 0, 0), nullptr);
  // Larger than the region: refused, nothing kept.
  GameMode_ReleaseCacheTexture(front, textures[0]);
  EXPECT_EQ(GameMode_CreateCacheTexture(front, 21, 1024, 1024, 1, 2, 0, 0), nullptr);
  EXPECT_EQ(GameMode_StopResourceCache(front), 0);
  EXPECT_EQ(main_heap->GetAllocatedCount(), main_blocks);
  EXPECT_EQ(GameMode_CreateCacheTexture(front, 21, 8, 8, 1, 2, 0, 0), nullptr) << "stopped";
}

TEST_F(SharedCache, PlacementModeSetsBothHeapsAndPicksTheAllocatorList) {
  ASSERT_EQ(GameMode_StartResourceCache(front, main_heap, main_heap, 0x100000, 0), 0);
  GameMode_SetResourceCachePlacement(front, 1, 0);
  EXPECT_EQ(GameMode_GetResourceCacheHeap(front, 0)->GetDefaultPlacement(), 3u);
  EXPECT_EQ(GameMode_GetResourceCacheAllocators(front), &front->allocators[0]);
  GameMode_ResetResourceCachePlacement(front);
  EXPECT_EQ(GameMode_GetResourceCacheHeap(front, 0)->GetDefaultPlacement(), KZHEAP_PLACEMENT_FAST) << "4: the heap's own default";
  EXPECT_EQ(GameMode_GetResourceCacheAllocators(front), &front->allocators[1]);
}

}  // namespace shared_cache_test
