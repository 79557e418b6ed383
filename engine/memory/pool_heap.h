// KZPOOLHEAP hands out equal elements in constant time, from regions it is
// given or takes from its parent heap. It has no lock.
#pragma once
#include <cstdint>

#include "engine/memory/heap.h"

// Pool region descriptor: the last 40 bytes of every region buffer.
struct KZPOOLHEAP_REGION {
  KZPTR32<KZPOOLHEAP_REGION> next;
  KZPTR32<KZPOOLHEAP_REGION> prev;
  KZPTR32<uint8_t> first;
  KZPTR32<uint8_t> last;
  KZPTR32<uint32_t> bitmap;  // tracking only
  uint32_t highest_used;     // tracking: offset of the highest used element
  KZPTR32<uint8_t> buffer;
  uint32_t count;
  uint32_t capacity;
  uint32_t owned;
};
static_assert(sizeof(KZPOOLHEAP_REGION) == 40, "pool region descriptor is 40 bytes");

constexpr uint32_t KZPOOLHEAP_FILE_HASH = 0x08544CBEu;

class KZPOOLHEAP : public KZHEAPINTERFACE {
 public:
  KZPOOLHEAP(uint32_t element_size, uint32_t element_alignment, KZHEAPINTERFACE* parent, uint32_t grow_size,
             int tracking);
  ~KZPOOLHEAP() override;

  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;
  int Validate() override;
  uint32_t GetAllocatedCount() override { return used_count; }
  uint32_t GetAllocatedBytes() override { return used_count * element_size; }
  uint32_t GetFreeCount() override { return free_count; }
  uint32_t GetFreeBytes() override { return free_count * element_size; }
  uint32_t GetFreeCapacity() override { return free_count; }
  uint32_t GetRegionBytes() override;
  uint32_t GetPeakAllocatedBytes() override { return peak_used * element_size; }
  uint32_t GetBlockSize(KZHEAP_ITERATOR*, void*) override { return element_size; }
  uint32_t GetBlockSize(void*) override { return element_size; }
  int IsBlockFree(KZHEAP_ITERATOR*, void* block) override { return IsBlockFree(block); }
  int IsBlockFree(void* block) override;
  int Contains(const void* address) override;
  int AddRegion(void* buffer, uint32_t length, uint32_t file_hash, uint32_t line) override;
  using KZHEAPINTERFACE::RemoveRegion;
  int RemoveRegion(void* address) override;
  void* FirstBlock(KZHEAP_ITERATOR* iterator) override;
  void* NextBlock(KZHEAP_ITERATOR* iterator) override;

  uint32_t free_count = 0;
  uint32_t used_count = 0;
  uint32_t peak_used = 0;
  int32_t tracking = 0;
  uint32_t element_size = 8;
  uint32_t element_alignment = 4;
  uint32_t grow_size = 0;
  KZHEAPINTERFACE* parent = nullptr;
  uint32_t debug_level = 0;
  uint8_t keep_elements = 0;

 private:
  KZPOOLHEAP_REGION* FindRegion(const void* address);
  void RebuildBitmaps();
  uint32_t DropElements(uint32_t first, uint32_t last);
  uint8_t* base = nullptr;
  uint32_t region_head = 0;  // newest region first
  uint32_t free_head = 0;    // handed out next
  uint32_t free_tail = 0;    // far end, where new regions go
  uint32_t bitmap_dirty = 0;
  uint32_t last_found = 0;
};
