// KZEXTERNALHEAP manages address ranges it never touches, keeping its
// bookkeeping in caller-supplied descriptors. It has no lock.
#pragma once
#include <cstdint>

#include "engine/memory/heap.h"

// External range descriptor: 36 bytes owned by the caller.
struct KZEXTERNALHEAP_RANGE {
  KZPTR32<KZEXTERNALHEAP_RANGE> list_prev;  // free, allocated or spare list
  KZPTR32<KZEXTERNALHEAP_RANGE> list_next;
  KZPTR32<KZEXTERNALHEAP_RANGE> addr_prev;  // all ranges in address order
  KZPTR32<KZEXTERNALHEAP_RANGE> addr_next;
  KZPTR32<uint8_t> address;
  uint32_t size;
  uint32_t heap;  // non-zero while allocated
  uint32_t file_hash;
  uint32_t line;
};
// Nine fields of 4 bytes each; GetBlockOverhead reports the same 36.
static_assert(sizeof(KZEXTERNALHEAP_RANGE) == 36, "external range descriptor is 36 bytes");

// Descriptors come first, then regions, then Alloc. A region takes one descriptor, and Alloc
// refuses while fewer than two are spare.
class KZEXTERNALHEAP : public KZHEAPINTERFACE {
 public:
  KZEXTERNALHEAP();

  // Descriptors must lie inside the address window; 0 when they do not.
  int AddDescriptors(KZEXTERNALHEAP_RANGE* array, uint32_t count);
  int RemoveDescriptors(KZEXTERNALHEAP_RANGE* array, uint32_t count);

  // Null when no range fits or spares run short, after out_of_memory_handler has had its turn.
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;
  int Validate() override;
  uint32_t GetAllocatedCount() override { return allocated_count; }
  uint32_t GetAllocatedBytes() override { return total_bytes - free_bytes; }
  uint32_t GetFreeCount() override { return free_range_count; }
  uint32_t GetFreeBytes() override { return free_bytes; }
  // Capacity is counted in spare descriptors, not in bytes.
  uint32_t GetFreeCapacity() override { return spare_count; }
  uint32_t GetRegionBytes() override { return total_bytes; }
  uint32_t GetLargestAllocatable(uint32_t alignment) override;
  uint32_t GetPeakAllocatedBytes() override { return peak_used; }
  uint32_t GetBlockSize(KZHEAP_ITERATOR*, void* block) override { return GetBlockSize(block); }
  uint32_t GetBlockSize(void* block) override;
  // A block costs one descriptor, which is kept apart from the managed range, so the arguments do
  // not matter.
  uint32_t GetBlockOverhead(KZHEAP_ITERATOR*, void*) override { return 36; }
  uint32_t GetBlockOverhead(void*) override { return 36; }
  uint32_t GetBlockFileHash(KZHEAP_ITERATOR*, void* block) override { return GetBlockFileHash(block); }
  uint32_t GetBlockFileHash(void* block) override;
  uint32_t GetBlockLine(KZHEAP_ITERATOR*, void* block) override { return GetBlockLine(block); }
  uint32_t GetBlockLine(void* block) override;
  int IsBlockFree(KZHEAP_ITERATOR*, void* block) override { return IsBlockFree(block); }
  int IsBlockFree(void* block) override;
  int IsValidBlock(void* block) override;
  int Contains(const void* address) override;
  int AddRegion(void* address, uint32_t size, uint32_t file_hash, uint32_t line) override;
  using KZHEAPINTERFACE::RemoveRegion;
  // Refuses with 0 while a block in the region is allocated.
  int RemoveRegion(void* address) override;
  void* FirstBlock(KZHEAP_ITERATOR* iterator) override;
  void* NextBlock(KZHEAP_ITERATOR* iterator) override;

  uint32_t largest = 0;  // descriptor of the largest free range
  // Lets Alloc turn down a request that is too large without a search.
  uint32_t largest_size = 0;
  uint32_t free_bytes = 0;
  uint32_t total_bytes = 0;
  // Highest number of allocated bytes so far; Free does not lower it.
  uint32_t peak_used = 0;
  uint32_t spare_count = 0;
  uint32_t free_range_count = 0;
  uint32_t allocated_count = 0;

 private:
  KZEXTERNALHEAP_RANGE* D(uint32_t offset) const;
  uint32_t O(const KZEXTERNALHEAP_RANGE* d) const;
  KZEXTERNALHEAP_RANGE* TakeSpare();
  void PutSpare(KZEXTERNALHEAP_RANGE* d);
  void ListRemove(uint32_t& head, uint32_t& tail, KZEXTERNALHEAP_RANGE* d);
  void ListInsertBefore(uint32_t& head, uint32_t& tail, KZEXTERNALHEAP_RANGE* d, KZEXTERNALHEAP_RANGE* before);
  void AddrRemove(KZEXTERNALHEAP_RANGE* d);
  void AddrInsertAfter(KZEXTERNALHEAP_RANGE* d, KZEXTERNALHEAP_RANGE* after);
  KZEXTERNALHEAP_RANGE* FindAllocated(const void* address);
  int IsRegionStart(uintptr_t address) const;
  void RefindLargest();

  // AddRegion refuses a 33rd region.
  static constexpr int kMaxRegions = 32;
  struct REGION {
    uintptr_t address;
    uint32_t size;
  };
  // Sorted by address; the first region_count entries are in use.
  REGION regions[kMaxRegions] = {};
  int region_count = 0;
  // Written to the heap word of each allocated descriptor, so it must not be 0.
  uint32_t serial = 0;
  // Linked through list_next alone; the descriptor put back last is taken first.
  uint32_t spare_head = 0;
  // In address order, so high placement can search from the tail and the others from the head.
  uint32_t free_head = 0, free_tail = 0;
  // In order of allocation, newest last.
  uint32_t alloc_head = 0, alloc_tail = 0;
  uint32_t addr_head = 0, addr_tail = 0;
};
