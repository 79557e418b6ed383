// The shared resource caches: a private memory budget and up to 64 named
// packages loaded into it, shared by reference count among the screens and
// presentation objects that ask for them. Two global caches exist: the
// match cache (index 0: budget by play type, callbacks behind the network
// gate) and the front-end cache (index 1: fixed budget, regions carved
// from the top).
//
// A client asks for a package by the hash of its name and gets its context
// at once; the loading service loads it in the background and the client's
// callback is called from the cache's per-frame update, strictly in request
// order, once the package is ready. The last release unloads it. Each cache
// can also hand out four textures whose pixel memory comes from its budget.
//
// Entry states are plain words: the loading service calls its completion
// routines from its update pass on the main thread, where acquire, release
// and the cache's update also run. The sync points, the idle tests of the
// layers above, their allocator lists and textures come in
// GAMEMODE_CACHE_SERVICES (a null entry answers as an empty world: every
// sync point reached, no transition, no pending scene, allocator lists left
// empty, no texture device).
#pragma once
#include <cstdint>

#include "engine/memory/external_heap.h"
#include "engine/memory/mutex_heap.h"
#include "engine/resource/async_context.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/static_context.h"
#include "engine/thread/thread.h"

struct GFX_TEXTURE;

constexpr int32_t GAMEMODE_SHARED_CACHE_COUNT = 2;
constexpr int32_t GAMEMODE_CACHE_MATCH = 0;
constexpr int32_t GAMEMODE_CACHE_FRONT_END = 1;
constexpr int32_t SHARED_RESOURCE_ENTRIES = 64;
constexpr int32_t SHARED_RESOURCE_TEXTURES = 4;
constexpr uint32_t SHARED_RESOURCE_MATCH_BUDGET = 26214400;      // 25 MiB
constexpr uint32_t SHARED_RESOURCE_HISTORIC_BUDGET = 19713228;   // play type 6
constexpr uint32_t SHARED_RESOURCE_FRONT_END_BUDGET = 0x1200000;
constexpr uint32_t SHARED_RESOURCE_EXTERNAL_BLOCKS = 4096;
constexpr uint32_t SHARED_RESOURCE_EXTERNAL_BYTES = 0x24000;     // 4096 descriptors
constexpr int32_t SHARED_RESOURCE_SYNC_POINT = 1;

enum SHARED_RESOURCE_STATE : int32_t {
  SHARED_RESOURCE_FREE = 0,
  SHARED_RESOURCE_LOADING = 1,
  SHARED_RESOURCE_LOADED = 2,
  SHARED_RESOURCE_RELEASED = 3,  // handed towards the client, waiting for its callback
  SHARED_RESOURCE_READY = 4,
};

struct SHARED_RESOURCE_ENTRY;
// Completion: result 0 when the load failed, 1 when the package is ready.
// Unload: the context and its entry once the unload has finished (both null
// when the cache was stopped).
using SHARED_RESOURCE_CALLBACK = void (*)(int32_t result, SHARED_RESOURCE_ENTRY* entry);
using SHARED_RESOURCE_UNLOAD_CALLBACK = void (*)(KZRESOURCECONTEXT* context, SHARED_RESOURCE_ENTRY* entry);

class SHARED_RESOURCE_CACHE;

struct SHARED_RESOURCE_ENTRY {
  uint32_t name_hash;  // 0 = none
  int32_t async;
  int32_t state;  // SHARED_RESOURCE_STATE
  int32_t references;
  SHARED_RESOURCE_CALLBACK callback;
  SHARED_RESOURCE_UNLOAD_CALLBACK unload_callback;
  int32_t unload_pending;
  KZSTATICCONTEXT* static_context;
  KZASYNCCONTEXT* async_context;  // null for a static entry
  SHARED_RESOURCE_CACHE* cache;
};

struct SHARED_RESOURCE_REGION {
  KZHEAPINTERFACE* heap;    // the heap that serves the packages
  void* block;              // carved for it
  uint32_t size;
  KZHEAPINTERFACE* parent;  // where the block came from
};

// What the textures' device keeps: one record per slot, opaque here.
constexpr uint32_t SHARED_RESOURCE_TEXTURE_RECORD_BYTES = 512;

struct SHARED_RESOURCE_TEXTURE_SLOT {
  GFX_TEXTURE* texture;  // null = free
  alignas(16) uint8_t record[SHARED_RESOURCE_TEXTURE_RECORD_BYTES];
  void* pixels;
  uint32_t file_hash;
  uint32_t line;
};

class SHARED_RESOURCE_CACHE {
 public:
  SHARED_RESOURCE_CACHE(int32_t top_placement, int32_t network_gate);
  ~SHARED_RESOURCE_CACHE();
  SHARED_RESOURCE_CACHE(const SHARED_RESOURCE_CACHE&) = delete;
  SHARED_RESOURCE_CACHE& operator=(const SHARED_RESOURCE_CACHE&) = delete;

  int32_t wake = 0;
  int32_t hold = 0;  // the promotional-commercial state runs (match cache)
  int32_t start_count = 0;
  SHARED_RESOURCE_REGION region_a = {};
  SHARED_RESOURCE_REGION region_b = {};
  KZHEAP2_THREADSAFE main_heap;
  UTIL_LOCK lock;
  KZEXTERNALHEAP external_heap;
  KZMUTEXHEAP guarded_heap;
  HEAP_ALLOCATOR_LIST allocators[2];
  int32_t top_placement = 0;
  int32_t network_gate = 0;
  uint32_t size_a = 0;
  uint32_t size_b = 0;
  KZEXTERNALHEAP_RANGE* external_block = nullptr;
  int32_t write_index = 0;
  int32_t read_index = 0;
  SHARED_RESOURCE_ENTRY entries[SHARED_RESOURCE_ENTRIES] = {};
  SHARED_RESOURCE_TEXTURE_SLOT textures[SHARED_RESOURCE_TEXTURES] = {};
  KZSTATICCONTEXT static_contexts[SHARED_RESOURCE_ENTRIES];
  KZASYNCCONTEXT async_contexts[SHARED_RESOURCE_ENTRIES];
  int32_t placement_mode = 0;
  int32_t allocator_index = 1;
  int32_t heaps_built = 0;  // the main heap and its lock are set up at the first start
};

struct GAMEMODE_CACHE_SERVICES {
  int32_t (*is_sync_point_reached)(int32_t index);
  void (*consume_sync_point)(int32_t index);
  void (*signal_sync_point)(int32_t index);
  int32_t (*is_screen_transition_running)();
  int32_t (*count_pending_scenes)(int32_t kind);
  int32_t (*is_presentation_busy)();
  HEAP_ALLOCATOR_LIST* (*add_heap_allocators)(HEAP_ALLOCATOR_LIST* list, KZHEAPINTERFACE* heap_a,
                                              KZHEAPINTERFACE* heap_b, KZHEAPINTERFACE* heap_c,
                                              uint32_t heap_value);
  void (*clear_heap_allocators)(HEAP_ALLOCATOR_LIST* list);
  // 1 with the pixel size and alignment when the device can keep the texture.
  int32_t (*compute_texture_size)(uint32_t format, uint32_t width, uint32_t height, uint32_t levels,
                                  uint32_t kind, uint32_t* out_size, uint32_t* out_alignment);
  // Builds the device's record in the given storage over the pixel memory
  // (null: none); the texture or null.
  GFX_TEXTURE* (*create_texture)(void* record, uint32_t format, uint32_t width, uint32_t height,
                                 uint32_t levels, uint32_t kind, void* pixels);
  void (*release_texture)(GFX_TEXTURE* texture);
};
// Copies the table; null restores the empty world.
void GameMode_SetCacheServices(const GAMEMODE_CACHE_SERVICES* services);
const GAMEMODE_CACHE_SERVICES& GameMode_GetCacheServices();

// Index 0 the match cache, 1 the front-end cache; null otherwise.
SHARED_RESOURCE_CACHE* GameMode_GetSharedCache(int32_t index);

// Builds a stopped cache in place (the two instances are built at static
// initialisation with (0, 1) and (1, 0)).
void GameMode_InitResourceCache(SHARED_RESOURCE_CACHE* cache, int32_t top_placement, int32_t network_gate);

// The budgets of the instance (match: by play type; front end: fixed),
// then a start. Any other cache only loses one start and answers 0.
int32_t GameMode_StartResourceCacheForMode(SHARED_RESOURCE_CACHE* cache, KZHEAPINTERFACE* parent_a,
                                           KZHEAPINTERFACE* parent_b);
// The start count before the call; when a region cannot be carved the
// cache is stopped again and the stop's answer returned.
int32_t GameMode_StartResourceCache(SHARED_RESOURCE_CACHE* cache, KZHEAPINTERFACE* parent_a,
                                    KZHEAPINTERFACE* parent_b, uint32_t size_a, uint32_t size_b);
// Undoes one start; the last unloads everything, waits for the loading
// service and gives the memory back. The start count after the call.
int32_t GameMode_StopResourceCache(SHARED_RESOURCE_CACHE* cache);
// Once per frame; true when the cache is idle.
int32_t GameMode_UpdateResourceCache(SHARED_RESOURCE_CACHE* cache);
// The heap of region slot 0 (A) or 1 (B); null while stopped.
KZHEAPINTERFACE* GameMode_GetResourceCacheHeap(SHARED_RESOURCE_CACHE* cache, int32_t slot);

KZSTATICCONTEXT* GameMode_AcquireSharedResource(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash,
                                                const char16_t* path, KZRESOURCECONTEXT* parent,
                                                SHARED_RESOURCE_CALLBACK callback, uint32_t user_value,
                                                uint32_t file_hash, uint32_t line);
// A streamed package: its items are read on demand into `slot_count`
// slots (at least 1; a smaller count is refused and answers null).
KZASYNCCONTEXT* GameMode_AcquireSharedResourceAsync(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash,
                                                    const char16_t* path, int32_t slot_count,
                                                    KZASYNCTHREAD* request_thread,
                                                    SHARED_RESOURCE_CALLBACK callback, uint32_t user_value,
                                                    uint32_t file_hash, uint32_t line);
void GameMode_ReleaseSharedResource(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash,
                                    SHARED_RESOURCE_UNLOAD_CALLBACK unload_callback);
int32_t GameMode_IsSharedResourceReady(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash);
int32_t GameMode_IsResourceCacheStarted(SHARED_RESOURCE_CACHE* cache);
// Some entry is loading, loaded or waiting for its callback.
int32_t GameMode_IsResourceCacheBusy(SHARED_RESOURCE_CACHE* cache);

// Mode 1: both heaps place from the top (3) by default, else heap default (4).
void GameMode_SetResourceCachePlacement(SHARED_RESOURCE_CACHE* cache, int32_t mode, int32_t list_index);
void GameMode_ResetResourceCachePlacement(SHARED_RESOURCE_CACHE* cache);
HEAP_ALLOCATOR_LIST* GameMode_GetResourceCacheAllocators(SHARED_RESOURCE_CACHE* cache);

// The first free of the four slots; pixel memory from slot B's heap when
// the request describes some (format, width and height nonzero). Null when
// stopped, no slot is free, memory runs out or the device refuses it.
GFX_TEXTURE* GameMode_CreateCacheTexture(SHARED_RESOURCE_CACHE* cache, uint32_t format, uint32_t width,
                                         uint32_t height, uint32_t levels, uint32_t kind, uint32_t file_hash,
                                         uint32_t line);
struct SHARED_RESOURCE_TEXTURE_DESC {
  uint32_t format, width, height, levels, kind;
};
GFX_TEXTURE* GameMode_CreateCacheTextureFrom(SHARED_RESOURCE_CACHE* cache, const SHARED_RESOURCE_TEXTURE_DESC* source,
                                             uint32_t levels, uint32_t kind, uint32_t file_hash, uint32_t line);
void GameMode_ReleaseCacheTexture(SHARED_RESOURCE_CACHE* cache, GFX_TEXTURE* texture);
