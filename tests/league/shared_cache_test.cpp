#include <gtest/gtest.h>

#include "engine/memory/main_heap.h"
#include "league/game_mode/shared_cache.h"

namespace shared_cache_test {}  // namespace shared_cache_test

TEST(SharedCache, TheFirstReferenceCarvesOneHeapFromTheMainHeapAndTheLastReturnsIt) {
  KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
  ASSERT_NE(main_heap, nullptr);
  GAMEMODE_SHARED_CACHE* cache = GameMode_GetSharedCache(1);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(GameMode_GetSharedCache(2), nullptr);
  uint32_t blocks = main_heap->GetAllocatedCount();

  GameMode_AcquireSharedCache(cache, main_heap, main_heap);
  ASSERT_NE(cache->heaps[0], nullptr);
  EXPECT_EQ(cache->heaps[0], cache->heaps[1]) << "one and the same heap";
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks + 1);
  void* block = cache->heaps[0]->Alloc(0x100000, 16, 4, 1, 1);
  ASSERT_NE(block, nullptr);
  cache->heaps[0]->Free(block, 1, 1);
  KZHEAPINTERFACE* heap = cache->heaps[0];
  EXPECT_EQ(GameMode_AcquireSharedCacheSized(cache, main_heap, main_heap, 16, 0), 1) << "later references only count";
  EXPECT_EQ(cache->heaps[0], heap);

  GameMode_ReleaseSharedCache(cache);
  EXPECT_EQ(cache->heaps[0], heap) << "one reference is left";
  GameMode_ReleaseSharedCache(cache);
  EXPECT_EQ(cache->heaps[0], nullptr);
  EXPECT_EQ(cache->heaps[1], nullptr);
  EXPECT_EQ(main_heap->GetAllocatedCount(), blocks);
  GameMode_ReleaseSharedCache(cache);  // without a reference: nothing
  EXPECT_EQ(cache->references, 0);
}
