/*
 * Runs two global, reference-counted caches of loaded packages, with memory carved from parent
 * heaps at the first start and given back at the last stop. An acquire finds or takes an entry and
 * asks the loading service for the load; LoadDone marks the entry loaded, and the per-frame update
 * moves it on to ready and calls the client's callback. The last release starts the unload, and
 * UnloadDone clears the entry for reuse. A cache must be started before it serves packages or
 * textures, and the update must keep running, since nothing else makes an entry ready. Both caches
 * share one service table.
 */
#include "league/game_mode/state/shared_cache.h"

#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/settings/game_settings.h"

namespace shared_cache_local {

constexpr uint32_t kTag = "shared_cache.cpp"_kzhash;
constexpr uint32_t kPlacementTop = 3;
constexpr uint32_t kPlacementDefault = 4;
constexpr int32_t kPendingSceneKind = 2;

GAMEMODE_CACHE_SERVICES services = {};
// Set the first time a cache reports idle on its own.
int32_t once_idle = 0;

// Play types 0..8; 6 is the historic-roster play type.
constexpr uint32_t kMatchBudgets[9] = {
    SHARED_RESOURCE_MATCH_BUDGET, SHARED_RESOURCE_MATCH_BUDGET, SHARED_RESOURCE_MATCH_BUDGET,
    SHARED_RESOURCE_MATCH_BUDGET, SHARED_RESOURCE_MATCH_BUDGET, SHARED_RESOURCE_MATCH_BUDGET,
    SHARED_RESOURCE_HISTORIC_BUDGET, SHARED_RESOURCE_MATCH_BUDGET, SHARED_RESOURCE_MATCH_BUDGET};

// The match cache carves with the default placement and gates its callbacks; the front-end cache
// carves from the top and has no gate.
SHARED_RESOURCE_CACHE match_cache(0, 1);
SHARED_RESOURCE_CACHE front_end_cache(1, 0);

int32_t SyncReached() {
  return services.is_sync_point_reached ? services.is_sync_point_reached(SHARED_RESOURCE_SYNC_POINT) : 1;
}

// A cleared entry: neither in use nor still being unloaded.
bool IsFree(const SHARED_RESOURCE_ENTRY& e) { return e.name_hash == 0; }

// Entries being unloaded are passed over, so a name can be acquired again, in another entry,
// before its old unload has finished. Callers must rule out hash 0 first, because it would match a
// cleared entry.
SHARED_RESOURCE_ENTRY* FindLive(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash) {
  for (SHARED_RESOURCE_ENTRY& e : cache->entries)
    if (e.name_hash == name_hash && !e.unload_pending) return &e;
  return nullptr;
}

// Frees an entry by zeroing it, name_hash included. The two context pointers and the cache pointer
// are put back because they belong to the array position, not to the package, and only ClearCache
// sets them up.
void ClearEntry(SHARED_RESOURCE_ENTRY* e) {
  KZSTATICCONTEXT* s = e->static_context;
  KZASYNCCONTEXT* a = e->async_context;
  SHARED_RESOURCE_CACHE* cache = e->cache;
  *e = {};
  e->static_context = s;
  e->async_context = a;
  e->cache = cache;
}

// Both context pointers are set in a prepared entry, so the async flag, not a null test, tells
// which one is in use.
KZRESOURCECONTEXT* ContextOf(SHARED_RESOURCE_ENTRY* e) {
  return e->async ? static_cast<KZRESOURCECONTEXT*>(e->async_context) : e->static_context;
}

// Completion routine of both kinds of load. Success only marks the entry; the client hears of it
// later, from GameMode_UpdateResourceCache. A failure is reported here at once, outside the update
// and its gate.
int LoadDone(int success, uintptr_t user) {
  SHARED_RESOURCE_ENTRY* e = reinterpret_cast<SHARED_RESOURCE_ENTRY*>(user);
  if (e->unload_pending) return 0;  // released meanwhile: its unload clears it
  if (!success) {
    // The callback runs before the clear so that it can still read the entry. The clear then drops
    // all references together, so a later release of this name finds no entry and does nothing.
    if (e->callback) e->callback(0, e);
    ClearEntry(e);
    return 0;
  }
  e->state = SHARED_RESOURCE_LOADED;
  return 0;
}

// The context is picked and the callback called before the clear, which resets the async flag and
// the name they depend on. Until this runs the entry stays occupied.
int UnloadDone(int, uintptr_t user) {
  SHARED_RESOURCE_ENTRY* e = reinterpret_cast<SHARED_RESOURCE_ENTRY*>(user);
  SHARED_RESOURCE_UNLOAD_CALLBACK callback = e->unload_callback;
  KZRESOURCECONTEXT* context = ContextOf(e);
  if (callback) callback(context, e);
  ClearEntry(e);
  return 0;
}

// The allocators handed to loads; an empty list lets the loader use its own.
KZRESOURCEALLOCATOR* LoadAllocators(SHARED_RESOURCE_CACHE* cache) {
  HEAP_ALLOCATOR_LIST* list = GameMode_GetResourceCacheAllocators(cache);
  return list->entries[0].kind_hash != 0 ? &list->head : nullptr;
}

// Searches the entries as a ring from write_index and leaves write_index just past the one found.
// With write_index 63, entry 63 in use and entry 0 free, it returns entry 0 and sets write_index
// to 1. Null means that all 64 are occupied, those still unloading included. The entry counts as
// free until the caller sets its name_hash.
SHARED_RESOURCE_ENTRY* TakeEntry(SHARED_RESOURCE_CACHE* cache) {
  for (int32_t n = 0; n < SHARED_RESOURCE_ENTRIES; ++n) {
    int32_t i = (cache->write_index + n) % SHARED_RESOURCE_ENTRIES;
    if (!IsFree(cache->entries[i])) continue;
    cache->write_index = (i + 1) % SHARED_RESOURCE_ENTRIES;
    return &cache->entries[i];
  }
  return nullptr;
}

void ApplyPlacement(SHARED_RESOURCE_CACHE* cache) {
  uint32_t placement = cache->placement_mode == 1 ? kPlacementTop : kPlacementDefault;
  // The heap pointers are null while the cache is stopped; the mode is then just remembered, and
  // Carve applies it at the next start.
  if (cache->region_a.heap) cache->region_a.heap->SetDefaultPlacement(placement);
  // With a single parent both regions use the same heap, which needs setting once.
  if (cache->region_b.heap && cache->region_b.heap != cache->region_a.heap)
    cache->region_b.heap->SetDefaultPlacement(placement);
}

// The parent's break-on-failure state is held off around the carve: a
// budget that does not fit is a failed start, not a fault.
int32_t Carve(SHARED_RESOURCE_CACHE* cache, SHARED_RESOURCE_REGION* region, KZHEAPINTERFACE* parent,
              uint32_t size) {
  region->parent = parent;
  region->size = size;
  // A region of size 0 succeeds without a block. Its block stays null, which is how Uncarve knows
  // there is nothing to give back.
  if (size == 0) return 1;
  uint32_t saved = parent->GetBreakOnFailure();
  parent->SetBreakOnFailure(0);
  void* block = parent->Alloc(size, parent->GetDefaultAlignment(),
                              cache->top_placement ? kPlacementTop : kPlacementDefault, kTag, __LINE__);
  parent->SetBreakOnFailure(saved);
  if (!block) return 0;
  // The block is recorded in the region only once the heap has accepted it. On refusal it goes
  // straight back to the parent, and the stop that follows a failed start finds no block here to
  // free twice.
  if (!region->heap->AddRegion(block, size, kTag, __LINE__)) {
    parent->Free(block, kTag, __LINE__);
    return 0;
  }
  region->block = block;
  ApplyPlacement(cache);
  return 1;
}

// The heap must let go of the block before the parent gets it back. Clearing the pointer makes a
// second call harmless.
void Uncarve(SHARED_RESOURCE_REGION* region) {
  if (!region->block) return;
  region->heap->RemoveRegion(region->block);
  region->parent->Free(region->block, kTag, __LINE__);
  region->block = nullptr;
}

// Resets the bookkeeping and ties entry i to context i of both arrays. It frees nothing: blocks
// and textures must be given back first, because their pointers are lost here. The start count,
// placement mode and allocator index are left alone and so survive a stop and restart.
void ClearCache(SHARED_RESOURCE_CACHE* cache) {
  cache->wake = 0;
  cache->hold = 0;
  cache->write_index = 0;
  cache->read_index = 0;
  for (int32_t i = 0; i < SHARED_RESOURCE_ENTRIES; ++i) {
    cache->entries[i] = {};
    cache->entries[i].static_context = &cache->static_contexts[i];
    cache->entries[i].async_context = &cache->async_contexts[i];
    cache->entries[i].cache = cache;
  }
  for (SHARED_RESOURCE_TEXTURE_SLOT& t : cache->textures) {
    t.texture = nullptr;
    t.pixels = nullptr;
  }
  cache->region_a = {};
  cache->region_b = {};
}

// Both lists cover the same heaps and differ in placement: list 0 uses the default (4), list 1 the
// top (3). allocator_index picks between them for each load.
void BuildAllocators(SHARED_RESOURCE_CACHE* cache) {
  if (!services.add_heap_allocators) return;
  services.add_heap_allocators(&cache->allocators[0], cache->region_a.heap, cache->region_b.heap, nullptr,
                               kPlacementDefault);
  services.add_heap_allocators(&cache->allocators[1], cache->region_a.heap, cache->region_b.heap, nullptr,
                               kPlacementTop);
}

void ClearAllocators(SHARED_RESOURCE_CACHE* cache) {
  for (HEAP_ALLOCATOR_LIST& list : cache->allocators) {
    if (services.clear_heap_allocators) {
      services.clear_heap_allocators(&list);
    } else {
      // Zeroing kind_hash is what makes LoadAllocators treat the list as empty and pass null to
      // the loader.
      for (HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR& entry : list.entries) {
        entry.kind_hash = 0;
        entry.heap = nullptr;
      }
    }
  }
}

// Tests only the layers above, not the cache's own entries, so idle does not mean that all loads
// are done; GameMode_IsResourceCacheBusy answers that.
bool IsIdle(SHARED_RESOURCE_CACHE*) {
  if (services.is_screen_transition_running && services.is_screen_transition_running()) return false;
  if (services.count_pending_scenes && services.count_pending_scenes(kPendingSceneKind) != 0) return false;
  if (services.is_presentation_busy && services.is_presentation_busy()) return false;
  return true;
}

}  // namespace shared_cache_local

SHARED_RESOURCE_CACHE::SHARED_RESOURCE_CACHE(int32_t top, int32_t gate) {
  GameMode_InitResourceCache(this, top, gate);
}

SHARED_RESOURCE_CACHE::~SHARED_RESOURCE_CACHE() {
  // Members go in reverse order by themselves; the lock only if it was made.
  if (heaps_built) lock.Destroy();
}

// Allocator lists are filled during a cache's first start, so a table set while a cache runs does
// not change its lists until it has been stopped and started again.
void GameMode_SetCacheServices(const GAMEMODE_CACHE_SERVICES* s) {
  shared_cache_local::services = s ? *s : GAMEMODE_CACHE_SERVICES{};
}
const GAMEMODE_CACHE_SERVICES& GameMode_GetCacheServices() { return shared_cache_local::services; }

SHARED_RESOURCE_CACHE* GameMode_GetSharedCache(int32_t index) {
  if (index == GAMEMODE_CACHE_MATCH) return &shared_cache_local::match_cache;
  if (index == GAMEMODE_CACHE_FRONT_END) return &shared_cache_local::front_end_cache;
  return nullptr;
}

// Meant for a cache that holds nothing: the start count is forced to 0 and the regions are
// forgotten without being freed.
void GameMode_InitResourceCache(SHARED_RESOURCE_CACHE* cache, int32_t top_placement, int32_t network_gate) {
  if (!cache) return;
  cache->top_placement = top_placement;
  cache->network_gate = network_gate;
  cache->start_count = 0;
  cache->placement_mode = 0;
  cache->allocator_index = 1;
  shared_cache_local::ClearCache(cache);
}

int32_t GameMode_StartResourceCacheForMode(SHARED_RESOURCE_CACHE* cache, KZHEAPINTERFACE* parent_a,
                                           KZHEAPINTERFACE* parent_b) {
  namespace L = shared_cache_local;
  if (cache == &L::match_cache) {
    int32_t type = GameMode_GetPlayType();
    // A play type outside 0..8 falls back to the ordinary match budget. Type 6 gives 19713228
    // bytes to region A, and region B gets 0 in every case.
    uint32_t size = type >= 0 && type <= 8 ? L::kMatchBudgets[type] : SHARED_RESOURCE_MATCH_BUDGET;
    return GameMode_StartResourceCache(cache, parent_a, parent_b, size, 0);
  }
  if (cache == &L::front_end_cache)
    return GameMode_StartResourceCache(cache, parent_a, parent_b, SHARED_RESOURCE_FRONT_END_BUDGET, 0);
  if (cache && cache->start_count > 0) --cache->start_count;
  return 0;
}

int32_t GameMode_StartResourceCache(SHARED_RESOURCE_CACHE* cache, KZHEAPINTERFACE* parent_a,
                                    KZHEAPINTERFACE* parent_b, uint32_t size_a, uint32_t size_b) {
  namespace L = shared_cache_local;
  if (!cache) return 0;
  if (cache->start_count == 0) L::ClearCache(cache);
  // Starts nest. A second start returns 1, raises the count to 2 and ignores its parents and
  // sizes, because the memory is already carved. A first start returns 0 whether it works or
  // fails, so GameMode_IsResourceCacheStarted is the way to tell the two apart.
  int32_t before = cache->start_count++;
  if (before != 0) return before;
  // The count is already 1 here, so the stop takes its full teardown path and brings it back to 0.
  if (!parent_a || !parent_b) return GameMode_StopResourceCache(cache);
  cache->size_a = size_a;
  cache->size_b = size_b;
  // The main heap is initialised once and kept across stops, which only remove its region. The
  // lock is made again at each first start because the last stop destroys it.
  if (!cache->heaps_built) {
    cache->main_heap.Init(0, nullptr, 0, u"shared resource cache");
    cache->heaps_built = 1;
  }
  cache->lock.Init();
  cache->region_a.heap = &cache->main_heap;
  cache->region_b.heap = &cache->guarded_heap;
  bool carved;
  if (parent_a == parent_b) {
    // With one parent, a single block of size_a + size_b serves both slots from the main heap.
    // Region B's own block stays null, so the teardown frees the memory once.
    cache->region_b.heap = &cache->main_heap;
    carved = L::Carve(cache, &cache->region_a, parent_a, size_a + size_b);
    cache->region_b.parent = parent_b;
  } else {
    // With two parents, region B gets its own heap, guarded by the lock and using descriptors from
    // the main heap's memory. The binding comes before the carves because carving region A already
    // sets the placement on both heaps.
    cache->guarded_heap.Bind(&cache->lock, &cache->external_heap, 0);
    KZHEAPINTERFACE* main_heap = Main_GetMainHeap();
    cache->external_block = main_heap ? static_cast<KZEXTERNALHEAP_RANGE*>(main_heap->Alloc(
                                            SHARED_RESOURCE_EXTERNAL_BYTES, 4, L::kPlacementDefault, L::kTag, __LINE__))
                                      : nullptr;
    carved = cache->external_block &&
             cache->external_heap.AddDescriptors(cache->external_block, SHARED_RESOURCE_EXTERNAL_BLOCKS) &&
             L::Carve(cache, &cache->region_a, parent_a, size_a) &&
             L::Carve(cache, &cache->region_b, parent_b, size_b);
  }
  if (!carved) return GameMode_StopResourceCache(cache);
  L::BuildAllocators(cache);
  return before;
}

int32_t GameMode_StopResourceCache(SHARED_RESOURCE_CACHE* cache) {
  namespace L = shared_cache_local;
  if (!cache || cache->start_count <= 0) return 0;
  // An inner stop only lowers the count: from 3 starts it returns 2 and leaves the packages and
  // memory in place.
  if (cache->start_count > 1) return --cache->start_count;
  for (SHARED_RESOURCE_ENTRY& e : cache->entries) {
    // Drops the references clients still hold. An entry with 3 takes three passes; the third
    // starts the unload, which ends the loop. No unload callback is passed, so those clients are
    // not told.
    while (!L::IsFree(e) && !e.unload_pending && e.references > 0)
      GameMode_ReleaseSharedResource(cache, e.name_hash, nullptr);
  }
  // Unloads complete through pointers to the entries and the packages live in the carved memory,
  // so everything must have finished before either is taken down.
  Loading_GetService().WaitForAll();
  // Lowered only now, because GameMode_ReleaseSharedResource does no unloading once the count is
  // 0.
  --cache->start_count;
  // Pixel memory comes from region B's heap, so the textures go before the regions are uncarved.
  for (SHARED_RESOURCE_TEXTURE_SLOT& t : cache->textures)
    if (t.texture) GameMode_ReleaseCacheTexture(cache, t.texture);
  L::ClearAllocators(cache);
  L::Uncarve(&cache->region_b);
  L::Uncarve(&cache->region_a);
  if (cache->external_block) {
    cache->external_heap.RemoveDescriptors(cache->external_block, SHARED_RESOURCE_EXTERNAL_BLOCKS);
    Main_GetMainHeap()->Free(cache->external_block, L::kTag, __LINE__);
    cache->external_block = nullptr;
  }
  if (cache->lock.initialised) cache->lock.Destroy();
  L::ClearCache(cache);
  return cache->start_count;
}

int32_t GameMode_UpdateResourceCache(SHARED_RESOURCE_CACHE* cache) {
  namespace L = shared_cache_local;
  if (!cache || cache->start_count <= 0) return 0;
  bool leading = true;
  for (int32_t n = 0; n < SHARED_RESOURCE_ENTRIES; ++n) {
    int32_t i = (cache->read_index + n) % SHARED_RESOURCE_ENTRIES;
    SHARED_RESOURCE_ENTRY& e = cache->entries[i];
    if (L::IsFree(e) || e.unload_pending || e.state == SHARED_RESOURCE_READY) {
      if (leading && i != cache->write_index) cache->read_index = (i + 1) % SHARED_RESOURCE_ENTRIES;
      continue;
    }
    leading = false;
    if (e.state == SHARED_RESOURCE_LOADED) {
      // On a gated cache a loaded entry waits for the sync point and consumes it. The state moves
      // to RELEASED so that a later update does not consume again for the same entry; the callback
      // then needs the sync point to be reached once more.
      if (cache->network_gate) {
        if (!L::SyncReached()) break;
        if (L::services.consume_sync_point) L::services.consume_sync_point(SHARED_RESOURCE_SYNC_POINT);
      }
      e.state = SHARED_RESOURCE_RELEASED;
    }
    if (e.state != SHARED_RESOURCE_RELEASED) break;  // still loading
    if (cache->network_gate && !L::SyncReached()) break;
    // Set before the callback, so a client that asks GameMode_IsSharedResourceReady from inside it
    // gets 1.
    e.state = SHARED_RESOURCE_READY;
    if (e.callback) e.callback(1, &e);
  }
  bool idle = L::IsIdle(cache);
  if (cache->wake || (idle && !cache->hold && !L::once_idle)) {
    cache->wake = 0;
    if (idle) L::once_idle = 1;
  }
  return idle ? 1 : 0;
}

// The two slots return the same heap when the cache was started with a single parent.
KZHEAPINTERFACE* GameMode_GetResourceCacheHeap(SHARED_RESOURCE_CACHE* cache, int32_t slot) {
  if (!cache || cache->start_count <= 0) return nullptr;
  if (slot == 0) return cache->region_a.heap;
  if (slot == 1) return cache->region_b.heap;
  return nullptr;
}

namespace shared_cache_local {

// Adds a reference to the live entry of this name or fills a new one; starting the load is left to
// the caller. A joining caller's callback is not stored: the entry keeps the one from the first
// request.
SHARED_RESOURCE_ENTRY* Acquire(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash, SHARED_RESOURCE_CALLBACK callback,
                               int32_t async) {
  if (!cache) return nullptr;
  if (cache->start_count <= 0) {
    // On a stopped cache the callback runs at once with a null entry, so it must accept one. A
    // zero name, a full cache or a mismatched kind gives null without calling it.
    if (callback) callback(0, nullptr);
    return nullptr;
  }
  if (name_hash == 0) return nullptr;
  if (SHARED_RESOURCE_ENTRY* live = FindLive(cache, name_hash)) {
    if (live->async != async) return nullptr;  // one name, one kind of context
    ++live->references;
    return live;
  }
  SHARED_RESOURCE_ENTRY* e = TakeEntry(cache);
  if (!e) return nullptr;
  e->references = 1;
  e->state = SHARED_RESOURCE_LOADING;
  e->name_hash = name_hash;
  e->callback = callback;
  e->unload_callback = nullptr;
  e->unload_pending = 0;
  e->async = async;
  return e;
}

// The references of the live entry of that name before an acquire; 0 when none.
int32_t LiveReferences(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash) {
  if (!cache || !name_hash) return 0;
  SHARED_RESOURCE_ENTRY* live = FindLive(cache, name_hash);
  return live ? live->references : 0;
}

}  // namespace shared_cache_local

KZSTATICCONTEXT* GameMode_AcquireSharedResource(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash,
                                                const char16_t* path, KZRESOURCECONTEXT* parent,
                                                SHARED_RESOURCE_CALLBACK callback, uint32_t user_value,
                                                uint32_t file_hash, uint32_t line) {
  namespace L = shared_cache_local;
  // Read before Acquire, which raises the count. A live entry has at least one reference, so 0
  // means the entry is new and needs its load started; otherwise the existing context is returned,
  // perhaps still loading.
  const int32_t references = L::LiveReferences(cache, name_hash);
  SHARED_RESOURCE_ENTRY* e = L::Acquire(cache, name_hash, callback, 0);
  if (!e) return nullptr;
  if (references == 0 &&
      !Loading_GetService().LoadStaticContext(e->static_context, name_hash, path, parent, nullptr,
                                              L::LoadAllocators(cache), &L::LoadDone,
                                              reinterpret_cast<uintptr_t>(e), user_value, file_hash, line)) {
    // The service refused the request: nothing will complete it.
    L::ClearEntry(e);
    return nullptr;
  }
  return e->static_context;
}

KZASYNCCONTEXT* GameMode_AcquireSharedResourceAsync(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash,
                                                    const char16_t* path, int32_t slot_count,
                                                    KZASYNCTHREAD* request_thread,
                                                    SHARED_RESOURCE_CALLBACK callback, uint32_t user_value,
                                                    uint32_t file_hash, uint32_t line) {
  namespace L = shared_cache_local;
  // Refused before Acquire, so that no entry is taken and no reference is added.
  if (slot_count < 1) return nullptr;
  const int32_t references = L::LiveReferences(cache, name_hash);
  SHARED_RESOURCE_ENTRY* e = L::Acquire(cache, name_hash, callback, 1);
  if (!e) return nullptr;
  if (references == 0 &&
      !Loading_GetService().LoadAsyncContext(e->async_context, name_hash, path, slot_count, request_thread, nullptr,
                                             nullptr, L::LoadAllocators(cache), &L::LoadDone,
                                             reinterpret_cast<uintptr_t>(e), user_value, file_hash, line)) {
    L::ClearEntry(e);
    return nullptr;
  }
  return e->async_context;
}

void GameMode_ReleaseSharedResource(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash,
                                    SHARED_RESOURCE_UNLOAD_CALLBACK unload_callback) {
  namespace L = shared_cache_local;
  if (!cache) return;
  if (cache->start_count <= 0) {
    if (unload_callback) unload_callback(nullptr, nullptr);
    return;
  }
  if (name_hash == 0) return;
  SHARED_RESOURCE_ENTRY* e = L::FindLive(cache, name_hash);
  // An unknown name is ignored. With 2 references the first release leaves 1 and stops here; the
  // second goes on to unload.
  if (!e || --e->references > 0) return;
  // From here FindLive no longer sees the entry, though its nonzero name_hash keeps it occupied
  // until UnloadDone.
  e->unload_pending = 1;
  if (e == &cache->entries[cache->read_index] && L::services.signal_sync_point)
    L::services.signal_sync_point(SHARED_RESOURCE_SYNC_POINT);
  e->unload_callback = unload_callback;
  e->callback = nullptr;
  e->state = SHARED_RESOURCE_FREE;
  // Requested last, since UnloadDone reads the unload callback from the entry.
  Loading_GetService().UnloadContext(L::ContextOf(e), &L::UnloadDone, reinterpret_cast<uintptr_t>(e));
}

// A package that has finished loading still answers 0 until the update has moved it to READY.
int32_t GameMode_IsSharedResourceReady(SHARED_RESOURCE_CACHE* cache, uint32_t name_hash) {
  if (!cache || name_hash == 0) return 0;
  SHARED_RESOURCE_ENTRY* e = shared_cache_local::FindLive(cache, name_hash);
  return e && e->state == SHARED_RESOURCE_READY ? 1 : 0;
}

int32_t GameMode_IsResourceCacheStarted(SHARED_RESOURCE_CACHE* cache) {
  return cache && cache->start_count > 0 ? 1 : 0;
}

// Ready entries and those being unloaded do not count as busy.
int32_t GameMode_IsResourceCacheBusy(SHARED_RESOURCE_CACHE* cache) {
  if (!cache) return 0;
  for (const SHARED_RESOURCE_ENTRY& e : cache->entries) {
    if (e.name_hash == 0 || e.unload_pending) continue;
    if (e.state == SHARED_RESOURCE_LOADING || e.state == SHARED_RESOURCE_LOADED ||
        e.state == SHARED_RESOURCE_RELEASED)
      return 1;
  }
  return 0;
}

// Mode and list index are independent: the mode sets the heaps' default placement, the index picks
// the list given to later loads. Mode values other than 1 count as 0, and index values other than
// 0 count as 1.
void GameMode_SetResourceCachePlacement(SHARED_RESOURCE_CACHE* cache, int32_t mode, int32_t list_index) {
  if (!cache) return;
  cache->placement_mode = mode == 1 ? 1 : 0;
  cache->allocator_index = list_index == 0 ? 0 : 1;
  shared_cache_local::ApplyPlacement(cache);
}

void GameMode_ResetResourceCachePlacement(SHARED_RESOURCE_CACHE* cache) {
  GameMode_SetResourceCachePlacement(cache, 0, 1);
}

HEAP_ALLOCATOR_LIST* GameMode_GetResourceCacheAllocators(SHARED_RESOURCE_CACHE* cache) {
  return cache ? &cache->allocators[cache->allocator_index] : nullptr;
}

GFX_TEXTURE* GameMode_CreateCacheTexture(SHARED_RESOURCE_CACHE* cache, uint32_t format, uint32_t width,
                                         uint32_t height, uint32_t levels, uint32_t kind, uint32_t file_hash,
                                         uint32_t line) {
  namespace L = shared_cache_local;
  if (!cache || cache->start_count <= 0 || !L::services.create_texture) return nullptr;
  SHARED_RESOURCE_TEXTURE_SLOT* slot = nullptr;
  for (SHARED_RESOURCE_TEXTURE_SLOT& t : cache->textures) {
    if (!t.texture) {
      slot = &t;
      break;
    }
  }
  if (!slot) return nullptr;
  void* pixels = nullptr;
  // If format, width or height is 0, no memory is taken and the device is given null pixels.
  if (format != 0 && width != 0 && height != 0) {
    uint32_t size = 0, alignment = 0;
    if (!L::services.compute_texture_size ||
        !L::services.compute_texture_size(format, width, height, levels, kind, &size, &alignment) || size == 0)
      return nullptr;
    KZHEAPINTERFACE* heap = cache->region_b.heap;
    // An alignment reported as 0 is replaced by 16.
    pixels = heap ? heap->Alloc(size, alignment ? alignment : 16, L::kPlacementDefault, file_hash, line) : nullptr;
    if (!pixels) return nullptr;
  }
  GFX_TEXTURE* texture = L::services.create_texture(slot->record, format, width, height, levels, kind, pixels);
  if (!texture) {
    if (pixels) cache->region_b.heap->Free(pixels, file_hash, line);
    return nullptr;
  }
  // The slot is claimed only after everything has succeeded, so the early returns above leave it
  // free. The file hash and line are kept for freeing the pixels later.
  slot->texture = texture;
  slot->pixels = pixels;
  slot->file_hash = file_hash;
  slot->line = line;
  return texture;
}

// Takes format and size from the source; levels and kind come from the arguments, not from the
// source's own fields.
GFX_TEXTURE* GameMode_CreateCacheTextureFrom(SHARED_RESOURCE_CACHE* cache, const SHARED_RESOURCE_TEXTURE_DESC* source,
                                             uint32_t levels, uint32_t kind, uint32_t file_hash, uint32_t line) {
  if (!source) return nullptr;
  return GameMode_CreateCacheTexture(cache, source->format, source->width, source->height, levels, kind, file_hash,
                                     line);
}

void GameMode_ReleaseCacheTexture(SHARED_RESOURCE_CACHE* cache, GFX_TEXTURE* texture) {
  namespace L = shared_cache_local;
  if (!cache || !texture) return;
  for (SHARED_RESOURCE_TEXTURE_SLOT& t : cache->textures) {
    if (t.texture != texture) continue;
    // The device lets go of the texture before the pixel memory under it is freed. A texture that
    // is not in this cache's slots is left untouched.
    if (L::services.release_texture) L::services.release_texture(texture);
    if (t.pixels && cache->region_b.heap) cache->region_b.heap->Free(t.pixels, t.file_hash, t.line);
    t.texture = nullptr;
    t.pixels = nullptr;
    return;
  }
}
