/*
 * Fills a caller's allocator list with four entries, one for each block kind, and later takes them
 * out again. The entries live inside the list object, so nothing is allocated here, but the heaps
 * must outlive their use through the list. Adding and removing are meant as a pair, since a list
 * that holds anything refuses a second add.
 */
#include "presentation/replay/heap_allocators.h"

#include "audio/voice/voice_engine.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"

namespace heap_allocators_local {
constexpr uint32_t kKinds[4] = {KZRESOURCE_KIND_HEADER, KZRESOURCE_DATA_KIND, KZRESOURCE_KIND_TEMPORARY,
                                0x76CBC6E7u};
}  // namespace heap_allocators_local

int Replay_IsHeapAllocatorListInUse(const HEAP_ALLOCATOR_LIST* list) {
  return list && list->head.next != &list->head ? 1 : 0;
}

HEAP_ALLOCATOR_LIST* Replay_AddHeapAllocators(HEAP_ALLOCATOR_LIST* list, KZHEAPINTERFACE* heap_a,
                                              KZHEAPINTERFACE* heap_b, KZHEAPINTERFACE* heap_c,
                                              uint32_t placement) {
  if (!list || Replay_IsHeapAllocatorListInUse(list)) return nullptr;
  if (!heap_a) heap_a = Main_GetMainHeap();
  if (!heap_b) heap_b = Main_GetMainHeap();
  if (!heap_c) heap_c = Audio_GetMutexHeap();
  // Runs parallel to kKinds: heap A appears twice because headers and permanent data share it.
  KZHEAPINTERFACE* heaps[4] = {heap_a, heap_a, heap_b, heap_c};
  for (int i = 0; i < 4; ++i) {
    HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR& entry = list->entries[i];
    entry.Unlink();
    entry.kind_hash = heap_allocators_local::kKinds[i];
    entry.temporary = i == 2 ? 1 : 0;
    entry.heap = heaps[i];
    entry.placement = placement;
    entry.LinkBack(&list->head);
  }
  return list;
}

void Replay_RemoveHeapAllocators(HEAP_ALLOCATOR_LIST* list) {
  // An empty list returns early, so a repeated remove changes nothing.
  if (!Replay_IsHeapAllocatorListInUse(list)) return;
  for (HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR& entry : list->entries) {
    entry.Unlink();
    entry.kind_hash = 0;
    entry.temporary = 0;
    entry.heap = nullptr;
    entry.placement = KZHEAP_PLACEMENT_DEFAULT;
  }
}
