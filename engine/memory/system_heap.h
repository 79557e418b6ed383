// KZSYSTEMHEAP takes whole runs of pages from the address window. It is made
// on first use and never destroyed.
#pragma once
#include <cstdint>

#include "engine/memory/heap.h"

// Runs of whole window granules, each with a 16-byte record before the data.
class KZSYSTEMHEAP : public KZHEAPINTERFACE {
 public:
  KZSYSTEMHEAP();
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement,
                uint32_t file_hash, uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;
  // The window keeps no list of the runs to walk; each run's record is
  // checked where the run is freed or resized.
  int Validate() override { return 1; }
  uint32_t GetAllocatedBytes() override;
  uint32_t GetFreeBytes() override;
  uint32_t GetBlockSize(KZHEAP_ITERATOR* iterator, void* block) override;
  uint32_t GetBlockSize(void* block) override;
  int IsBlockFree(KZHEAP_ITERATOR* iterator, void* block) override;
  using KZHEAPINTERFACE::IsBlockFree;
};

KZSYSTEMHEAP* Util_GetSystemHeap();
