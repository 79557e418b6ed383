/*
 * Puts a lock in front of a heap: a forwarded call enters the lock, runs the same method on the
 * bound heap and leaves again, or gives a neutral result when no heap is bound. Bind ties lock and
 * heap together and points the heap's owner back at the decorator, so code that finds the inner
 * heap first can still lock through the outside. Unbind undoes this. The thread-safe general heap
 * keeps its own lock and heap as members and calls that heap directly.
 */
#include "engine/memory/mutex_heap.h"

// GlobalDelete tells a decorator by this id and steps through to the heap inside before it casts
// to the general heap.
KZMUTEXHEAP::KZMUTEXHEAP() { type_id = KZMUTEXHEAP_TYPE_ID; }

KZMUTEXHEAP::KZMUTEXHEAP(UTIL_LOCK* l, KZHEAPINTERFACE* h, int own) {
  type_id = KZMUTEXHEAP_TYPE_ID;
  Bind(l, h, own);
}

// Either pointer may be null: without a lock, calls are forwarded unguarded. A nonzero own makes
// Unbind delete both objects, so they must then come from operator new.
void KZMUTEXHEAP::Bind(UTIL_LOCK* l, KZHEAPINTERFACE* h, int own) {
  lock = l;
  heap = h;
  owns = own;
  owner = this;
  if (h) {
    // Copied so that the decorator can still answer for these defaults once it is unbound.
    default_alignment = h->GetDefaultAlignment();
    default_placement = h->GetDefaultPlacement();
    // GlobalDelete and DeleteFromOtherHeap lock and free through this pointer when it is set,
    // which keeps them in step with threads that use the decorator.
    h->owner = this;
  }
}

// Takes no lock itself and may destroy it, so no other thread may be inside a call by now.
void KZMUTEXHEAP::Unbind() {
  if (heap) heap->owner = nullptr;
  if (owns) {
    delete heap;
    if (lock) {
      lock->Destroy();
      delete lock;
    }
  }
  // With both pointers null a second Unbind does nothing. The thread-safe heap relies on this: its
  // destructor unbinds, and the base destructor does so again after the member heap is gone.
  heap = nullptr;
  lock = nullptr;
}

KZMUTEXHEAP::~KZMUTEXHEAP() { Unbind(); }

namespace mutex_heap_local {
// Enters the decorator's lock for one forwarded call.
class HELD {
 public:
  // Keeps its own copy of the pointer, so the lock entered is the one left; null means no locking.
  explicit HELD(UTIL_LOCK* l) : lock_(l) {
    if (lock_) lock_->Enter();
  }
  ~HELD() {
    if (lock_) lock_->Leave();
  }
  // A copy would leave the lock a second time.
  HELD(const HELD&) = delete;
  HELD& operator=(const HELD&) = delete;

 private:
  UTIL_LOCK* lock_;
};
}  // namespace mutex_heap_local

// The return value is computed before held is destroyed, so the whole inner call runs under the
// lock. It expands to two statements and must be the entire function body.
#define KZMUTEX_LOCKED(expr, none)  \
  mutex_heap_local::HELD held(lock); \
  return heap ? heap->expr : none
#define KZMUTEX_UNLOCKED(expr, none) return heap ? heap->expr : none

void* KZMUTEXHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash, uint32_t line) {
  KZMUTEX_LOCKED(Alloc(size, alignment, placement, file_hash, line), nullptr);
}
void* KZMUTEXHEAP::Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                           uint32_t line) {
  KZMUTEX_LOCKED(Realloc(block, size, alignment, placement, file_hash, line), nullptr);
}
void KZMUTEXHEAP::Free(void* block, uint32_t file_hash, uint32_t line) {
  mutex_heap_local::HELD held(lock);
  if (heap) heap->Free(block, file_hash, line);
}
void* KZMUTEXHEAP::ResizeNoCopy(void* block, void* new_start, uint32_t size, uint32_t file_hash, uint32_t line) {
  KZMUTEX_LOCKED(ResizeNoCopy(block, new_start, size, file_hash, line), nullptr);
}
int KZMUTEXHEAP::Split(void* block, void* s1, uint32_t n1, void* s2, uint32_t n2, uint32_t file_hash, uint32_t line) {
  KZMUTEX_LOCKED(Split(block, s1, n1, s2, n2, file_hash, line), 0);
}
// Unbound, the queries from here on give 0, which for counts and sizes looks the same as an empty
// heap.
int KZMUTEXHEAP::Validate() { KZMUTEX_LOCKED(Validate(), 0); }
uint32_t KZMUTEXHEAP::GetAllocatedCount() { KZMUTEX_LOCKED(GetAllocatedCount(), 0u); }
uint32_t KZMUTEXHEAP::GetAllocatedBytes() { KZMUTEX_LOCKED(GetAllocatedBytes(), 0u); }
uint32_t KZMUTEXHEAP::GetFreeCount() { KZMUTEX_LOCKED(GetFreeCount(), 0u); }
uint32_t KZMUTEXHEAP::GetFreeBytes() { KZMUTEX_LOCKED(GetFreeBytes(), 0u); }
uint32_t KZMUTEXHEAP::GetFreeCapacity() { KZMUTEX_LOCKED(GetFreeCapacity(), 0u); }
uint32_t KZMUTEXHEAP::GetRegionBytes() { KZMUTEX_LOCKED(GetRegionBytes(), 0u); }
uint32_t KZMUTEXHEAP::GetLargestAllocatable(uint32_t alignment) { KZMUTEX_LOCKED(GetLargestAllocatable(alignment), 0u); }
uint32_t KZMUTEXHEAP::GetPeakAllocatedBytes() { KZMUTEX_LOCKED(GetPeakAllocatedBytes(), 0u); }
// The overloads taking an iterator do not lock, as a lock per step would not hold the heap still
// between steps. The caller keeps Lock held over the whole walk.
uint32_t KZMUTEXHEAP::GetBlockSize(KZHEAP_ITERATOR* it, void* b) { KZMUTEX_UNLOCKED(GetBlockSize(it, b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockSize(void* b) { KZMUTEX_LOCKED(GetBlockSize(b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockOverhead(KZHEAP_ITERATOR* it, void* b) { KZMUTEX_UNLOCKED(GetBlockOverhead(it, b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockOverhead(void* b) { KZMUTEX_LOCKED(GetBlockOverhead(b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockAlignment(KZHEAP_ITERATOR* it, void* b) { KZMUTEX_UNLOCKED(GetBlockAlignment(it, b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockAlignment(void* b) { KZMUTEX_LOCKED(GetBlockAlignment(b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockPlacement(KZHEAP_ITERATOR* it, void* b) { KZMUTEX_UNLOCKED(GetBlockPlacement(it, b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockPlacement(void* b) { KZMUTEX_LOCKED(GetBlockPlacement(b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockFileHash(KZHEAP_ITERATOR* it, void* b) { KZMUTEX_UNLOCKED(GetBlockFileHash(it, b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockFileHash(void* b) { KZMUTEX_LOCKED(GetBlockFileHash(b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockLine(KZHEAP_ITERATOR* it, void* b) { KZMUTEX_UNLOCKED(GetBlockLine(it, b), 0u); }
uint32_t KZMUTEXHEAP::GetBlockLine(void* b) { KZMUTEX_LOCKED(GetBlockLine(b), 0u); }
int KZMUTEXHEAP::IsBlockFree(KZHEAP_ITERATOR* it, void* b) { KZMUTEX_UNLOCKED(IsBlockFree(it, b), 0); }
int KZMUTEXHEAP::IsBlockFree(void* b) { KZMUTEX_LOCKED(IsBlockFree(b), 0); }
int KZMUTEXHEAP::IsValidBlock(void* b) { KZMUTEX_LOCKED(IsValidBlock(b), 0); }
int KZMUTEXHEAP::Contains(const void* a) { KZMUTEX_LOCKED(Contains(a), 0); }
int KZMUTEXHEAP::AddRegion(void* buffer, uint32_t length, uint32_t file_hash, uint32_t line) {
  KZMUTEX_LOCKED(AddRegion(buffer, length, file_hash, line), 0);
}
int KZMUTEXHEAP::RemoveRegion(void* region, uint32_t extra) { KZMUTEX_LOCKED(RemoveRegion(region, extra), 0); }
int KZMUTEXHEAP::RemoveRegion(void* region) { KZMUTEX_LOCKED(RemoveRegion(region), 0); }
void* KZMUTEXHEAP::FirstBlock(KZHEAP_ITERATOR* it) { KZMUTEX_UNLOCKED(FirstBlock(it), nullptr); }
void* KZMUTEXHEAP::NextBlock(KZHEAP_ITERATOR* it) { KZMUTEX_UNLOCKED(NextBlock(it), nullptr); }
// Outer lock first, then the inner heap's, and Unlock goes in reverse. GlobalDelete calls Free
// between the two, which enters the same lock again, so the lock must let its holder re-enter.
void KZMUTEXHEAP::Lock() {
  if (lock) lock->Enter();
  if (heap) heap->Lock();
}
void KZMUTEXHEAP::Unlock() {
  if (heap) heap->Unlock();
  if (lock) lock->Leave();
}
// While bound the inner heap's setting is the answer; the decorator's own copy serves only when
// there is no heap.
uint32_t KZMUTEXHEAP::GetBreakOnFailure() { KZMUTEX_UNLOCKED(GetBreakOnFailure(), break_on_failure); }
uint32_t KZMUTEXHEAP::GetDefaultAlignment() { KZMUTEX_UNLOCKED(GetDefaultAlignment(), default_alignment); }
uint32_t KZMUTEXHEAP::GetDefaultPlacement() { KZMUTEX_UNLOCKED(GetDefaultPlacement(), default_placement); }
KZHEAP_OUT_OF_MEMORY_HANDLER KZMUTEXHEAP::GetOutOfMemoryHandler() {
  KZMUTEX_UNLOCKED(GetOutOfMemoryHandler(), out_of_memory_handler);
}
// A setting is kept here too, so the decorator answers alone while unbound.
// It is changed under the lock: other threads' allocations read it there.
#define KZMUTEX_SETTING(name, type)    \
  void KZMUTEXHEAP::name(type value) { \
    mutex_heap_local::HELD held(lock); \
    KZHEAPINTERFACE::name(value);      \
    if (heap) heap->name(value);       \
  }
// The setter's base call is qualified because a virtual one would come straight back here and
// recurse without end.
KZMUTEX_SETTING(SetBreakOnFailure, uint32_t)
KZMUTEX_SETTING(SetDefaultAlignment, uint32_t)
KZMUTEX_SETTING(SetDefaultPlacement, uint32_t)
KZMUTEX_SETTING(SetOutOfMemoryHandler, KZHEAP_OUT_OF_MEMORY_HANDLER)

#undef KZMUTEX_LOCKED
#undef KZMUTEX_UNLOCKED
#undef KZMUTEX_SETTING

void KZHEAP2_THREADSAFE::Init(uint32_t guard_size, KZHEAPINTERFACE* parent, uintptr_t user_value,
                              const char16_t* heap_name) {
  // Heap and lock must be ready before Bind, which reads the heap's defaults. Ownership is 0
  // because both are members and must never be deleted.
  own_heap.Init(guard_size, parent, user_value, heap_name);
  own_lock.Init();
  Bind(&own_lock, &own_heap, 0);
}

void* KZHEAP2_THREADSAFE::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                                uint32_t line) {
  mutex_heap_local::HELD held(lock);
  // The qualified name skips virtual dispatch on the usual path; a heap bound in place of the
  // member still goes through the virtual call.
  if (heap == &own_heap) return own_heap.KZHEAP2::Alloc(size, alignment, placement, file_hash, line);
  return heap ? heap->Alloc(size, alignment, placement, file_hash, line) : nullptr;
}

void KZHEAP2_THREADSAFE::Free(void* block, uint32_t file_hash, uint32_t line) {
  mutex_heap_local::HELD held(lock);
  if (heap == &own_heap) own_heap.KZHEAP2::Free(block, file_hash, line);
  else if (heap) heap->Free(block, file_hash, line);
}

// Withdraw comes first because a delete searching the heaps may be using this heap's owner and
// lock. Unbind then clears the owner while the member heap still exists, and leaves the lock
// alone, so it is destroyed here.
KZHEAP2_THREADSAFE::~KZHEAP2_THREADSAFE() {
  own_heap.Withdraw();  // waits for a delete that is looking into it
  Unbind();
  own_lock.Destroy();
  // own_heap's destructor runs next and releases its regions.
}
