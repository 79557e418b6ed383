// The game mode's shared resource caches: packages that several screens
// share, held while anyone holds a reference. Reference counted: the first
// reference carves the cache's data heap from the heap it is given (the
// main heap, given as both the main and the graphics heap) and points both
// of the cache's data-heap words at it; the last one unloads what the cache
// holds (nothing is queued into it yet) and returns the heap's block.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/heap.h"

class KZHEAP2;

constexpr int32_t GAMEMODE_SHARED_CACHE_COUNT = 2;
// The boot scene's size; no play type sizes the caches differently yet.
constexpr uint32_t GAMEMODE_SHARED_CACHE_HEAP_SIZE = 0x780000;

struct GAMEMODE_SHARED_CACHE {
  int32_t references;
  KZHEAPINTERFACE* heaps[2];  // the two data-heap words; one and the same heap
  void* block;                // the heap's region, taken from the given heap
  KZHEAPINTERFACE* block_heap;
  alignas(16) uint8_t heap_storage[512];  // the KZHEAP2 while referenced
};

GAMEMODE_SHARED_CACHE* GameMode_GetSharedCache(int32_t index);  // 0 or 1; null otherwise
// The reference count before the call. The first reference sets up the
// data heap of the given size; when its block cannot be had the reference
// is still counted and both heap words stay null.
int32_t GameMode_AcquireSharedCacheSized(GAMEMODE_SHARED_CACHE* cache, KZHEAPINTERFACE* heap,
                                         KZHEAPINTERFACE* second_heap, uint32_t size, uint32_t extra);
void GameMode_AcquireSharedCache(GAMEMODE_SHARED_CACHE* cache, KZHEAPINTERFACE* main_heap,
                                 KZHEAPINTERFACE* graphics_heap);
// Drops one reference; nothing without one.
void GameMode_ReleaseSharedCache(GAMEMODE_SHARED_CACHE* cache);
