// The other heap kinds and the global allocation entry points.
//
// KZMUTEXHEAP puts one lock around another heap; KZHEAP2_THREADSAFE is a lock
// and a general heap in one object (the main heap is one). KZSYSTEMHEAP takes
// whole runs of pages from the address window. KZPOOLHEAP hands out equal
// elements in constant time. KZEXTERNALHEAP manages address ranges it never
// touches, keeping its bookkeeping in caller-supplied descriptors.
//
// Only KZMUTEXHEAP and KZHEAP2_THREADSAFE may be shared between threads. The
// system heap and the main heap are made on first use and never destroyed.
// The global operator new allocates from the main heap and operator delete
// returns a block to the general heap that owns it; a block that no heap of
// ours owns is reported and ends the process instead of damaging a heap.
#pragma once
#include <cstdint>

#include "engine/memory/heap.h"
#include "engine/thread/thread.h"

class KZMUTEXHEAP : public KZHEAPINTERFACE {
 public:
  KZMUTEXHEAP();
  KZMUTEXHEAP(UTIL_LOCK* lock, KZHEAPINTERFACE* heap, int owns);
  ~KZMUTEXHEAP() override;

  void Bind(UTIL_LOCK* lock, KZHEAPINTERFACE* heap, int owns);

  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement,
                uint32_t file_hash, uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;
  void* ResizeNoCopy(void* block, void* new_start, uint32_t size, uint32_t file_hash,
                     uint32_t line) override;
  int Split(void* block, void* start1, uint32_t size1, void* start2, uint32_t size2,
            uint32_t file_hash, uint32_t line) override;
  int Validate() override;
  uint32_t GetAllocatedCount() override;
  uint32_t GetAllocatedBytes() override;
  uint32_t GetFreeCount() override;
  uint32_t GetFreeBytes() override;
  uint32_t GetFreeCapacity() override;
  uint32_t GetRegionBytes() override;
  uint32_t GetLargestAllocatable(uint32_t alignment) override;
  uint32_t GetPeakAllocatedBytes() override;
  uint32_t GetBlockSize(KZHEAP_ITERATOR* iterator, void* block) override;
  uint32_t GetBlockSize(void* block) override;
  uint32_t GetBlockOverhead(KZHEAP_ITERATOR* iterator, void* block) override;
  uint32_t GetBlockOverhead(void* block) override;
  uint32_t GetBlockAlignment(KZHEAP_ITERATOR* iterator, void* block) override;
  uint32_t GetBlockAlignment(void* block) override;
  uint32_t GetBlockPlacement(KZHEAP_ITERATOR* iterator, void* block) override;
  uint32_t GetBlockPlacement(void* block) override;
  uint32_t GetBlockFileHash(KZHEAP_ITERATOR* iterator, void* block) override;
  uint32_t GetBlockFileHash(void* block) override;
  uint32_t GetBlockLine(KZHEAP_ITERATOR* iterator, void* block) override;
  uint32_t GetBlockLine(void* block) override;
  int IsBlockFree(KZHEAP_ITERATOR* iterator, void* block) override;
  int IsBlockFree(void* block) override;
  int IsValidBlock(void* block) override;
  int Contains(const void* address) override;
  int AddRegion(void* buffer, uint32_t length, uint32_t file_hash, uint32_t line) override;
  int RemoveRegion(void* region, uint32_t extra) override;
  int RemoveRegion(void* region) override;
  void* FirstBlock(KZHEAP_ITERATOR* iterator) override;
  void* NextBlock(KZHEAP_ITERATOR* iterator) override;
  void Lock() override;
  void Unlock() override;
  uint32_t GetBreakOnFailure() override;
  uint32_t GetDefaultAlignment() override;
  uint32_t GetDefaultPlacement() override;
  KZHEAP_OUT_OF_MEMORY_HANDLER GetOutOfMemoryHandler() override;
  void SetBreakOnFailure(uint32_t flag) override;
  void SetDefaultAlignment(uint32_t alignment) override;
  void SetDefaultPlacement(uint32_t placement) override;
  void SetOutOfMemoryHandler(KZHEAP_OUT_OF_MEMORY_HANDLER handler) override;

  int32_t owns = 0;
  UTIL_LOCK* lock = nullptr;
  KZHEAPINTERFACE* heap = nullptr;

 protected:
  void Unbind();
};

// A lock and a general heap in one object; keeps the KZMUTEXHEAP type id.
class KZHEAP2_THREADSAFE : public KZMUTEXHEAP {
 public:
  KZHEAP2_THREADSAFE() = default;
  ~KZHEAP2_THREADSAFE() override;
  void Init(uint32_t guard_size, KZHEAPINTERFACE* parent, uintptr_t user_value, const char16_t* name);
  KZHEAP2* GetHeap() { return &own_heap; }

  // The hot pair calls the own heap without a virtual call.
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;

 private:
  UTIL_LOCK own_lock;
  KZHEAP2 own_heap;
};

// Runs of whole window granules, each with a 16-byte record before the data.
class KZSYSTEMHEAP : public KZHEAPINTERFACE {
 public:
  KZSYSTEMHEAP();
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement,
                uint32_t file_hash, uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;
  int Validate() override { return 1; }
  uint32_t GetAllocatedBytes() override;
  uint32_t GetFreeBytes() override;
  uint32_t GetBlockSize(KZHEAP_ITERATOR* iterator, void* block) override;
  uint32_t GetBlockSize(void* block) override;
  int IsBlockFree(KZHEAP_ITERATOR* iterator, void* block) override;
  using KZHEAPINTERFACE::IsBlockFree;
};

KZSYSTEMHEAP* Util_GetSystemHeap();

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
static_assert(sizeof(KZEXTERNALHEAP_RANGE) == 36, "external range descriptor is 36 bytes");

class KZEXTERNALHEAP : public KZHEAPINTERFACE {
 public:
  KZEXTERNALHEAP();

  // Descriptors must lie inside the address window; 0 when they do not.
  int AddDescriptors(KZEXTERNALHEAP_RANGE* array, uint32_t count);
  int RemoveDescriptors(KZEXTERNALHEAP_RANGE* array, uint32_t count);

  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;
  int Validate() override;
  uint32_t GetAllocatedCount() override { return allocated_count; }
  uint32_t GetAllocatedBytes() override { return total_bytes - free_bytes; }
  uint32_t GetFreeCount() override { return free_range_count; }
  uint32_t GetFreeBytes() override { return free_bytes; }
  uint32_t GetFreeCapacity() override { return spare_count; }
  uint32_t GetRegionBytes() override { return total_bytes; }
  uint32_t GetLargestAllocatable(uint32_t alignment) override;
  uint32_t GetPeakAllocatedBytes() override { return peak_used; }
  uint32_t GetBlockSize(KZHEAP_ITERATOR*, void* block) override { return GetBlockSize(block); }
  uint32_t GetBlockSize(void* block) override;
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
  int RemoveRegion(void* address) override;
  void* FirstBlock(KZHEAP_ITERATOR* iterator) override;
  void* NextBlock(KZHEAP_ITERATOR* iterator) override;

  uint32_t largest = 0;  // descriptor of the largest free range
  uint32_t largest_size = 0;
  uint32_t free_bytes = 0;
  uint32_t total_bytes = 0;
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

  static constexpr int kMaxRegions = 32;
  struct REGION {
    uintptr_t address;
    uint32_t size;
  };
  REGION regions[kMaxRegions] = {};
  int region_count = 0;
  uint32_t serial = 0;
  uint32_t spare_head = 0;
  uint32_t free_head = 0, free_tail = 0;
  uint32_t alloc_head = 0, alloc_tail = 0;
  uint32_t addr_head = 0, addr_tail = 0;
};

// The main heap: one KZHEAP2_THREADSAFE over a 512 MB region taken from the
// system heap, growing from it in steps of at least 4 MB. Made on the first
// call from any thread; null only when the address window is unavailable.
KZHEAPINTERFACE* Main_GetMainHeap();

// Main heap allocation with the heap's default placement; null on failure.
void* Util_AllocMemory(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line);
