// KZMUTEXHEAP puts one lock around another heap; KZHEAP2_THREADSAFE is a lock
// and a general heap in one object (the main heap is one). These are the only
// heaps that may be shared between threads: every operation runs under the
// decorator's lock.
#pragma once
#include <cstdint>

#include "engine/memory/heap.h"
#include "engine/thread/thread.h"

// Stands in for another heap: callers hold it as a plain KZHEAPINTERFACE, and the object holds
// only a pointer to the lock, a pointer to the heap and an ownership value. Each member that walks
// or queries blocks comes in the same form as on the interface, so code written for an unshared
// heap works through it without change.
class KZMUTEXHEAP : public KZHEAPINTERFACE {
 public:
  KZMUTEXHEAP();
  KZMUTEXHEAP(UTIL_LOCK* lock, KZHEAPINTERFACE* heap, int owns);
  ~KZMUTEXHEAP() override;

  // Takes the same three values as the second constructor, so an object built with the default
  // constructor can be given its lock and heap later.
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
  // A walk is a series of separate calls. A lock taken inside each call does not keep the blocks
  // still between FirstBlock and the following NextBlock, so other threads must be kept out for
  // the whole walk.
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
  // Both pointers start out null, so there is neither a lock nor a heap to forward to until they
  // are set.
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
  // Calls made through this pointer go straight to the general heap, past the overrides of this
  // class and so past their locking. The pointer is valid only as long as this object lives.
  KZHEAP2* GetHeap() { return &own_heap; }

  // The hot pair calls the own heap without a virtual call.
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
              uint32_t line) override;
  void Free(void* block, uint32_t file_hash, uint32_t line) override;

 private:
  // Members are built after the base class and destroyed before it, so pointers to them held in
  // the base are dangling once ~KZMUTEXHEAP runs. The lock is declared first and therefore
  // outlives the heap.
  UTIL_LOCK own_lock;
  KZHEAP2 own_heap;
};
