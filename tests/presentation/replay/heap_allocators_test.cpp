// The heap allocator list: filled only when empty, heap A alone serving its
// two kinds with the main heap and the audio mutex heap behind the others,
// entries linked at the tail in order, and nothing served after removal.
#include "presentation/replay/heap_allocators.h"

#include <gtest/gtest.h>

#include "audio/voice/voice_engine.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"

namespace heap_allocators_test {

// A heap that counts its calls and serves from the main heap.
class COUNTING_HEAP final : public KZHEAPINTERFACE {
 public:
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash, uint32_t line) override {
    ++allocs;
    last_placement = placement;
    return Main_GetMainHeap()->Alloc(size, alignment, KZHEAP_PLACEMENT_DEFAULT, file_hash, line);
  }
  void Free(void* block, uint32_t file_hash, uint32_t line) override {
    ++frees;
    last_free_hash = file_hash;
    last_free_line = line;
    Main_GetMainHeap()->Free(block, file_hash, line);
  }
  int allocs = 0, frees = 0;
  uint32_t last_placement = 0, last_free_hash = 0, last_free_line = 0;
};

TEST(HeapAllocators, AFullListRefusesHeapAAloneServesItsKindsAndARemovedListServesNothing) {
  HEAP_ALLOCATOR_LIST list;
  EXPECT_EQ(Replay_IsHeapAllocatorListInUse(&list), 0);
  COUNTING_HEAP a, other;
  ASSERT_EQ(Replay_AddHeapAllocators(&list, &a, nullptr, nullptr, 2), &list);
  const uint32_t kinds[4] = {0x306CD146u, 0xBB05A9C1u, 0x411536D5u, 0x76CBC6E7u};
  KZHEAPINTERFACE* heaps[4] = {&a, &a, Main_GetMainHeap(), Audio_GetMutexHeap()};
  int i = 0;
  for (KZRESOURCEALLOCATOR* e = list.head.next; e != &list.head; e = e->next, ++i) {
    ASSERT_LT(i, 4);
    EXPECT_EQ(e, &list.entries[i]) << "linked at the tail in order";
    EXPECT_EQ(e->kind_hash, kinds[i]);
    EXPECT_EQ(e->temporary, i == 2 ? 1u : 0u);
    EXPECT_EQ(list.entries[i].heap, heaps[i]);
    EXPECT_EQ(list.entries[i].placement, 2u);
  }
  EXPECT_EQ(i, 4);

  EXPECT_EQ(Replay_AddHeapAllocators(&list, &other, &other, &other, 1), nullptr);
  EXPECT_EQ(list.entries[0].heap, &a) << "a filled list is kept";

  void* block = list.entries[1].Alloc(64, 16, 0, 0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(a.allocs, 1);
  EXPECT_EQ(a.last_placement, 2u);
  EXPECT_EQ(list.entries[1].Free(block), 1);
  EXPECT_EQ(a.last_free_hash, 0x732D53ACu);
  EXPECT_EQ(a.last_free_line, 58u);
  EXPECT_EQ(list.entries[1].Free(nullptr), 1);
  EXPECT_EQ(a.frees, 1);

  Replay_RemoveHeapAllocators(&list);
  EXPECT_EQ(Replay_IsHeapAllocatorListInUse(&list), 0);
  for (const HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR& e : list.entries) {
    EXPECT_EQ(e.next, &e);
    EXPECT_EQ(e.kind_hash, 0u);
    EXPECT_EQ(e.heap, nullptr);
    EXPECT_EQ(e.placement, 4u);
  }
  EXPECT_EQ(list.entries[0].Alloc(64, 16, 0, 0), nullptr);
  EXPECT_EQ(a.allocs, 1);
}

}  // namespace heap_allocators_test
