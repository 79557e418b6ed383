// A package block allocator over a heap of the target's own: blocks come
// from the heap with its placement 4 and go back under the target's tag.
#pragma once
#include <cstdint>

#include "engine/memory/heap.h"
#include "engine/resource/resource_handler.h"

template <uint32_t TAG>
struct FUZZ_HEAP_ALLOCATOR final : KZRESOURCEALLOCATOR {
  KZHEAP2* heap = nullptr;
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) override {
    return heap->Alloc(size, alignment, 4, file_hash, line);
  }
  int Free(void* block) override {
    heap->Free(block, TAG, 1);
    return 1;
  }
};
