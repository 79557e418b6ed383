#include "presentation/replay/heap_allocators.h"

#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"

namespace heap_allocators_local {
constexpr uint32_t kAudioKind = 0x76CBC6E7u;
}  // namespace heap_allocators_local

int Replay_IsHeapAllocatorListInUse(const HEAP_ALLOCATOR_LIST* list) {
  if (!list) return 0;
  for (const HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR& entry : list->entries)
    if (entry.kind_hash != 0) return 1;
  return 0;
}

HEAP_ALLOCATOR_LIST* Replay_AddHeapAllocators(HEAP_ALLOCATOR_LIST* list, KZHEAPINTERFACE* heap_a,
                                              KZHEAPINTERFACE* heap_b, KZHEAPINTERFACE* heap_c,
                                              uint32_t placement) {
  if (!list || Replay_IsHeapAllocatorListInUse(list)) return nullptr;
  if (!heap_a) heap_a = Main_GetMainHeap();
  if (!heap_b) heap_b = Main_GetMainHeap();
  // The audio module gives its own heap to the registry's audio allocator.
  if (!heap_c) heap_c = Util_GetResourceRegistry().heap_allocators[KZRESOURCE_AUDIO_ALLOCATOR].heap;
  const uint32_t kinds[4] = {KZRESOURCE_KIND_HEADER, KZRESOURCE_DATA_KIND, KZRESOURCE_KIND_TEMPORARY,
                             heap_allocators_local::kAudioKind};
  KZHEAPINTERFACE* heaps[4] = {heap_a, heap_a, heap_b, heap_c};
  for (int i = 0; i < 4; ++i) {
    list->entries[i].kind_hash = kinds[i];
    list->entries[i].temporary = kinds[i] == KZRESOURCE_KIND_TEMPORARY ? 1 : 0;
    list->entries[i].heap = heaps[i];
    list->entries[i].placement = placement;
  }
  return list;
}

void Replay_ClearHeapAllocators(HEAP_ALLOCATOR_LIST* list) {
  if (!list) return;
  for (HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR& entry : list->entries) {
    entry.kind_hash = 0;
    entry.temporary = 0;
    entry.heap = nullptr;
  }
}
