/*
 * Keeps a fixed set of reference-counted caches, each with a data heap built inside its own
 * storage over one block from the caller's heap. The first acquire builds the heap and the last
 * release takes it down, so each acquire needs a matching release, even one that got no heap.
 */
#include "league/game_mode/shared_cache.h"

#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"

namespace shared_cache_local {

constexpr uint32_t kTag = "shared_cache.cpp"_kzhash;
static_assert(sizeof(KZHEAP2) <= sizeof(GAMEMODE_SHARED_CACHE::heap_storage), "the cache holds its heap");

GAMEMODE_SHARED_CACHE caches[GAMEMODE_SHARED_CACHE_COUNT] = {};

KZHEAP2* Heap(GAMEMODE_SHARED_CACHE* cache) { return reinterpret_cast<KZHEAP2*>(cache->heap_storage); }

}  // namespace shared_cache_local

GAMEMODE_SHARED_CACHE* GameMode_GetSharedCache(int32_t index) {
  if (index < 0 || index >= GAMEMODE_SHARED_CACHE_COUNT) return nullptr;
  return &shared_cache_local::caches[index];
}

int32_t GameMode_AcquireSharedCacheSized(GAMEMODE_SHARED_CACHE* cache, KZHEAPINTERFACE* heap, KZHEAPINTERFACE*,
                                         uint32_t size, uint32_t) {
  namespace L = shared_cache_local;
  if (!cache) return 0;
  int32_t before = cache->references++;
  // Only the step from 0 to 1 builds the heap. If that call has no heap or its allocation fails,
  // later acquires do not try again until the count has dropped to 0.
  if (before != 0 || !heap) return before;
  cache->block = heap->Alloc(size, 16, 4, L::kTag, __LINE__);
  if (!cache->block) return before;
  cache->block_heap = heap;
  KZHEAP2* data = new (cache->heap_storage) KZHEAP2();
  data->Init(0, nullptr, 0, u"shared resource cache");
  data->AddRegion(cache->block, size, L::kTag, __LINE__);
  cache->heaps[0] = data;
  cache->heaps[1] = data;
  return before;
}

void GameMode_AcquireSharedCache(GAMEMODE_SHARED_CACHE* cache, KZHEAPINTERFACE* main_heap,
                                 KZHEAPINTERFACE* graphics_heap) {
  GameMode_AcquireSharedCacheSized(cache, main_heap, graphics_heap, GAMEMODE_SHARED_CACHE_HEAP_SIZE, 0);
}

void GameMode_ReleaseSharedCache(GAMEMODE_SHARED_CACHE* cache) {
  namespace L = shared_cache_local;
  if (!cache || cache->references <= 0) return;
  if (--cache->references != 0) return;
  if (cache->block) {
    KZHEAP2* data = L::Heap(cache);
    // The region leaves the heap before the heap is destroyed, and the block goes back last, to
    // the heap remembered at acquire.
    data->RemoveRegion(cache->block);
    data->~KZHEAP2();
    cache->block_heap->Free(cache->block, L::kTag, __LINE__);
  }
  cache->block = nullptr;
  cache->block_heap = nullptr;
  cache->heaps[0] = nullptr;
  cache->heaps[1] = nullptr;
}
