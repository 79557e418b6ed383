/*
 * Gives the engine its concrete heaps and routes the global operator new and delete through them.
 * A lock decorator forwards calls to a bound heap. A page heap, a fixed-size element pool and a
 * heap with outside descriptors each satisfy requests in their own way. The first call to
 * Main_GetMainHeap builds the main heap on top of the system heap, while a static boot arena
 * serves allocations made during that step. A delete asks the main heap first and then the other
 * live general heaps, taking each heap's lock around both the ownership test and the free. Window
 * offsets serve as links in the pool and external heaps, with 0 as the end mark.
 */
#include "engine/memory/heaps.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap_local.h"
#include "engine/memory/memory.h"
#include "engine/memory/window.h"

namespace heaps_local {
// The tag of the global allocation entry points.
constexpr uint32_t kFileHash = "heaps.cpp"_kzhash;

// The mask works only when a is a power of two: Up(20, 16) is 32 and Up(32, 16) stays 32.
inline uintptr_t Up(uintptr_t x, uintptr_t a) { return (x + a - 1) & ~(a - 1); }
inline uintptr_t Down(uintptr_t x, uintptr_t a) { return x & ~(a - 1); }
// Pow2(24) counts 27 leading zeros in 23 and gives 1 << 5 = 32; Pow2(16) stays 16. The two early
// returns keep clz from seeing 0 and the shift from reaching 32, both of which are undefined.
// Values above 2^31 come back lowered to 2^31.
inline uint32_t Pow2(uint32_t x) {
  if (x <= 1) return 1;
  if (x > 0x80000000u) return 0x80000000u;
  return 1u << (32 - __builtin_clz(x - 1));
}
}  // namespace heaps_local

// ---------------------------------------------------------------------------
// KZMUTEXHEAP

KZMUTEXHEAP::KZMUTEXHEAP() { type_id = KZMUTEXHEAP_TYPE_ID; }

// With own non-zero the decorator takes over both pointers, and Unbind deletes them, so both must
// then come from operator new.
KZMUTEXHEAP::KZMUTEXHEAP(UTIL_LOCK* l, KZHEAPINTERFACE* h, int own) {
  type_id = KZMUTEXHEAP_TYPE_ID;
  Bind(l, h, own);
}

// Sets the owner links that other code follows with "heap->owner ? heap->owner : heap" to reach
// the locked path. The decorator names itself as owner, so that expression yields the same object
// whether it starts at the wrapper or at the inner heap. An earlier binding is overwritten without
// being released, so call Unbind first when rebinding.
void KZMUTEXHEAP::Bind(UTIL_LOCK* l, KZHEAPINTERFACE* h, int own) {
  lock = l;
  heap = h;
  owns = own;
  owner = this;
  if (h) {
    default_alignment = h->GetDefaultAlignment();
    default_placement = h->GetDefaultPlacement();
    h->owner = this;
  }
}

// The heap's back link is cleared while the heap still exists, and the heap goes before its lock.
// With owns at 0, neither object is deleted. The pointers end as null, which turns a second call
// into a no-op; KZHEAP2_THREADSAFE relies on this, since its destructor unbinds before the base
// destructor does so again.
void KZMUTEXHEAP::Unbind() {
  if (heap) heap->owner = nullptr;
  if (owns) {
    delete heap;
    if (lock) {
      lock->Destroy();
      delete lock;
    }
  }
  heap = nullptr;
  lock = nullptr;
}

KZMUTEXHEAP::~KZMUTEXHEAP() { Unbind(); }

namespace heaps_local {
// Enters the decorator's lock for one forwarded call.
class HELD {
 public:
  // A null lock is allowed and makes the guard do nothing, so a decorator without a lock still
  // forwards its calls.
  explicit HELD(UTIL_LOCK* l) : lock_(l) {
    if (lock_) lock_->Enter();
  }
  ~HELD() {
    if (lock_) lock_->Leave();
  }
  // A copy would leave the lock twice for one Enter.
  HELD(const HELD&) = delete;
  HELD& operator=(const HELD&) = delete;

 private:
  // Own copy of the pointer, so Leave reaches the lock that was entered even if the decorator's
  // field changes during the call.
  UTIL_LOCK* lock_;
};
}  // namespace heaps_local

// Forms a whole function body: it declares the guard and returns. The forwarded call is evaluated
// before the guard's destructor leaves the lock, so the result is computed entirely under it. With
// no heap bound, the call answers none.
#define KZMUTEX_LOCKED(expr, none)       \
  heaps_local::HELD held(lock);          \
  return heap ? heap->expr : none
// For the iterator overloads and the settings getters. A lock per call could not keep an iterator
// valid between two calls, so whoever walks the blocks holds Lock() from FirstBlock to the last
// NextBlock.
#define KZMUTEX_UNLOCKED(expr, none) return heap ? heap->expr : none

// Whatever the inner heap calls on its way, such as an out-of-memory handler, runs with this lock
// held.
void* KZMUTEXHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash, uint32_t line) {
  KZMUTEX_LOCKED(Alloc(size, alignment, placement, file_hash, line), nullptr);
}
void* KZMUTEXHEAP::Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                           uint32_t line) {
  KZMUTEX_LOCKED(Realloc(block, size, alignment, placement, file_hash, line), nullptr);
}
void KZMUTEXHEAP::Free(void* block, uint32_t file_hash, uint32_t line) {
  // Written out because the macro returns a value and this method has none.
  heaps_local::HELD held(lock);
  if (heap) heap->Free(block, file_hash, line);
}
void* KZMUTEXHEAP::ResizeNoCopy(void* block, void* new_start, uint32_t size, uint32_t file_hash, uint32_t line) {
  KZMUTEX_LOCKED(ResizeNoCopy(block, new_start, size, file_hash, line), nullptr);
}
int KZMUTEXHEAP::Split(void* block, void* s1, uint32_t n1, void* s2, uint32_t n2, uint32_t file_hash, uint32_t line) {
  KZMUTEX_LOCKED(Split(block, s1, n1, s2, n2, file_hash, line), 0);
}
int KZMUTEXHEAP::Validate() { KZMUTEX_LOCKED(Validate(), 0); }
uint32_t KZMUTEXHEAP::GetAllocatedCount() { KZMUTEX_LOCKED(GetAllocatedCount(), 0u); }
uint32_t KZMUTEXHEAP::GetAllocatedBytes() { KZMUTEX_LOCKED(GetAllocatedBytes(), 0u); }
uint32_t KZMUTEXHEAP::GetFreeCount() { KZMUTEX_LOCKED(GetFreeCount(), 0u); }
uint32_t KZMUTEXHEAP::GetFreeBytes() { KZMUTEX_LOCKED(GetFreeBytes(), 0u); }
uint32_t KZMUTEXHEAP::GetFreeCapacity() { KZMUTEX_LOCKED(GetFreeCapacity(), 0u); }
uint32_t KZMUTEXHEAP::GetRegionBytes() { KZMUTEX_LOCKED(GetRegionBytes(), 0u); }
uint32_t KZMUTEXHEAP::GetLargestAllocatable(uint32_t alignment) { KZMUTEX_LOCKED(GetLargestAllocatable(alignment), 0u); }
uint32_t KZMUTEXHEAP::GetPeakAllocatedBytes() { KZMUTEX_LOCKED(GetPeakAllocatedBytes(), 0u); }
// In this and the following pairs, the iterator overload runs under the lock the walker already
// holds, while the plain overload takes the lock itself.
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
// Enters from the outside in, and Unlock leaves in the reverse order, so nested decorators work.
// Calls made between the two enter the same lock again, as GlobalDelete does with Free, so the
// lock must let its holding thread re-enter.
void KZMUTEXHEAP::Lock() {
  if (lock) lock->Enter();
  if (heap) heap->Lock();
}
void KZMUTEXHEAP::Unlock() {
  if (heap) heap->Unlock();
  if (lock) lock->Leave();
}
// While a heap is bound, its setting is the answer; the decorator's own copy counts only when
// unbound.
uint32_t KZMUTEXHEAP::GetBreakOnFailure() { KZMUTEX_UNLOCKED(GetBreakOnFailure(), break_on_failure); }
uint32_t KZMUTEXHEAP::GetDefaultAlignment() { KZMUTEX_UNLOCKED(GetDefaultAlignment(), default_alignment); }
uint32_t KZMUTEXHEAP::GetDefaultPlacement() { KZMUTEX_UNLOCKED(GetDefaultPlacement(), default_placement); }
KZHEAP_OUT_OF_MEMORY_HANDLER KZMUTEXHEAP::GetOutOfMemoryHandler() {
  KZMUTEX_UNLOCKED(GetOutOfMemoryHandler(), out_of_memory_handler);
}
// Stored in both objects, so the decorator's copy still holds the last value set through it once
// the heap is unbound. The setters take no lock.
void KZMUTEXHEAP::SetBreakOnFailure(uint32_t flag) {
  KZHEAPINTERFACE::SetBreakOnFailure(flag);
  if (heap) heap->SetBreakOnFailure(flag);
}
void KZMUTEXHEAP::SetDefaultAlignment(uint32_t alignment) {
  KZHEAPINTERFACE::SetDefaultAlignment(alignment);
  if (heap) heap->SetDefaultAlignment(alignment);
}
void KZMUTEXHEAP::SetDefaultPlacement(uint32_t placement) {
  KZHEAPINTERFACE::SetDefaultPlacement(placement);
  if (heap) heap->SetDefaultPlacement(placement);
}
// The handler is called by the inner heap, which passes itself and not this decorator, as
// KZSYSTEMHEAP::Alloc shows.
void KZMUTEXHEAP::SetOutOfMemoryHandler(KZHEAP_OUT_OF_MEMORY_HANDLER handler) {
  KZHEAPINTERFACE::SetOutOfMemoryHandler(handler);
  if (heap) heap->SetOutOfMemoryHandler(handler);
}

#undef KZMUTEX_LOCKED
#undef KZMUTEX_UNLOCKED

// The heap is initialised before Bind copies its defaults, and the lock before Bind makes it
// reachable through the heap's owner link. Both are members, so they are bound with own at 0 and
// never deleted.
void KZHEAP2_THREADSAFE::Init(uint32_t guard_size, KZHEAPINTERFACE* parent, uintptr_t user_value,
                              const char16_t* heap_name) {
  own_heap.Init(guard_size, parent, user_value, heap_name);
  own_lock.Init();
  Bind(&own_lock, &own_heap, 0);
}

void* KZHEAP2_THREADSAFE::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                                uint32_t line) {
  heaps_local::HELD held(lock);
  // The qualified name skips the virtual call in the normal case. The general path below serves a
  // decorator that has been bound to another heap.
  if (heap == &own_heap) return own_heap.KZHEAP2::Alloc(size, alignment, placement, file_hash, line);
  return heap ? heap->Alloc(size, alignment, placement, file_hash, line) : nullptr;
}

void KZHEAP2_THREADSAFE::Free(void* block, uint32_t file_hash, uint32_t line) {
  heaps_local::HELD held(lock);
  if (heap == &own_heap) own_heap.KZHEAP2::Free(block, file_hash, line);
  else if (heap) heap->Free(block, file_hash, line);
}

KZHEAP2_THREADSAFE::~KZHEAP2_THREADSAFE() {
  // Comes first because a delete found through the table may still be inside own_lock. Only after
  // that can the owner link be cut and the lock destroyed; Unbind leaves the lock alone, since it
  // is not owned.
  own_heap.Withdraw();  // waits for a delete that is looking into it
  Unbind();
  own_lock.Destroy();
  // own_heap's destructor runs next and releases its regions.
}

// ---------------------------------------------------------------------------
// KZSYSTEMHEAP: whole runs of window granules. The 16-byte record before the
// data keeps what Free and GetBlockSize need.

namespace heaps_local {
// Stamp that marks a live record. Alloc writes it, SystemRecord tests it and Free clears it.
constexpr uint32_t kSystemMagic = 0x53595348u;
// Sits in the 16 bytes directly below the data, inside the poisoned prefix, so only functions
// built with KZHEAP_NO_ASAN read it.
struct SYSTEM_BLOCK {
  uint32_t magic;
  uint32_t size;
  uint32_t prefix;  // data - run start
  uint32_t reserved;
};
// Alloc and SystemRecord both step back a literal 16 bytes from the data to reach the record.
static_assert(sizeof(SYSTEM_BLOCK) == 16, "system block record is 16 bytes");

// Returns the record, or null when the pointer is not live data of the system heap. The window and
// alignment tests come before the stamp is read, so a pointer from elsewhere is not dereferenced.
// Data is at least 16-byte aligned because the prefix is 16 or a larger power of two.
KZHEAP_NO_ASAN inline SYSTEM_BLOCK* SystemRecord(void* data) {
  SYSTEM_BLOCK* r = reinterpret_cast<SYSTEM_BLOCK*>(static_cast<uint8_t*>(data) - 16);
  if (!Window_Contains(r, 16) || (reinterpret_cast<uintptr_t>(data) & 15) || r->magic != kSystemMagic) return nullptr;
  return r;
}
}  // namespace heaps_local

KZSYSTEMHEAP::KZSYSTEMHEAP() { type_id = KZSYSTEMHEAP_TYPE_ID; }

KZHEAP_NO_ASAN void* KZSYSTEMHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                                         uint32_t line) {
  using namespace heaps_local;
  (void)placement;
  if (!alignment) alignment = default_alignment;
  // A request for no bytes gets null and is not treated as a failure: no handler call and no
  // debugger stop.
  if (!size) return nullptr;
  alignment = Pow2(alignment);
  uint8_t* data = nullptr;
  // Relies on a run starting at a granule boundary, so alignment beyond a granule cannot be met
  // and falls through to the failure path.
  if (alignment <= KZWINDOW_GRANULE) {
    // The prefix holds the record and keeps the data aligned. For size 100 and alignment 64 the
    // prefix is 64, the run needs 164 bytes, the data starts at run + 64 and the record fills
    // bytes 48 to 63. Alignment 4 gives a prefix of 16.
    uint32_t prefix = alignment < 16 ? 16 : alignment;
    // Computed in 64 bits, so a size near 4 GiB plus the prefix does not wrap to a tiny run.
    uint64_t run_size = uint64_t{prefix} + size;
    if (uint8_t* run = static_cast<uint8_t*>(Window_AllocPages(run_size, 1))) {
      data = run + prefix;
      SYSTEM_BLOCK* r = reinterpret_cast<SYSTEM_BLOCK*>(data - 16);
      r->magic = kSystemMagic;
      r->size = size;
      r->prefix = prefix;
      r->reserved = 0;
      // The run occupies whole granules; the bytes past the request are poisoned up to the end of
      // the last one, so an overrun is caught in sanitizer builds.
      uint64_t granules = Up(run_size, KZWINDOW_GRANULE);
      KZHEAP_POISON(run, prefix);
      KZHEAP_UNPOISON(data, size);
      KZHEAP_POISON(data + size, granules - run_size);
    }
  }
  if (data) return data;
  // The handler may name another heap to try. A block obtained that way belongs to that heap and
  // must be freed there, since no record of this heap precedes it.
  if (out_of_memory_handler)
    if (KZHEAPINTERFACE* other = out_of_memory_handler(this, size, alignment, placement, file_hash, line))
      if (void* p = other->Alloc(size, alignment, placement, file_hash, line)) return p;
  if (break_on_failure) Heap_DebugStop("KZSYSTEMHEAP::Alloc failed");
  return nullptr;
}

// Null is ignored, while a pointer without a live record ends the process, because
// Heap_ReportFault does not return.
KZHEAP_NO_ASAN void KZSYSTEMHEAP::Free(void* block, uint32_t, uint32_t) {
  using namespace heaps_local;
  if (!block) return;
  SYSTEM_BLOCK* r = SystemRecord(block);
  if (!r) Heap_ReportFault(__FILE__, __LINE__, "KZSYSTEMHEAP::Free of a block the system heap did not allocate");
  uint8_t* run = static_cast<uint8_t*>(block) - r->prefix;
  uint64_t run_size = uint64_t{r->prefix} + r->size;
  // An old record left in these pages must not pass SystemRecord after they are used again. The
  // prefix and size were read into locals beforehand.
  r->magic = 0;
  // The run goes back clean: whoever takes these pages next sees no poison.
  KZHEAP_UNPOISON(run, Up(run_size, KZWINDOW_GRANULE));
  Window_FreePages(run, run_size);
}

// Moves the data to a new run each time, even when shrinking. Size 0 acts as Free and a null block
// acts as Alloc.
KZHEAP_NO_ASAN void* KZSYSTEMHEAP::Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement,
                                           uint32_t file_hash, uint32_t line) {
  using namespace heaps_local;
  if (!size) {
    Free(block, file_hash, line);
    return nullptr;
  }
  if (!block) return Alloc(size, alignment, placement, file_hash, line);
  SYSTEM_BLOCK* r = SystemRecord(block);
  if (!r) Heap_ReportFault(__FILE__, __LINE__, "KZSYSTEMHEAP::Realloc of a block the system heap did not allocate");
  if (!alignment) alignment = default_alignment;
  // The handler is parked so that Alloc cannot satisfy the request from another heap. It is put
  // back before the result is examined, so both outcomes leave it in place.
  KZHEAP_OUT_OF_MEMORY_HANDLER handler = out_of_memory_handler;
  out_of_memory_handler = nullptr;  // a failed reallocation only notifies the handler
  void* fresh = Alloc(size, alignment, placement, file_hash, line);
  out_of_memory_handler = handler;
  if (!fresh) {
    // The heap the handler returns is ignored here.
    if (handler) handler(this, size, alignment, placement, file_hash, line);
    return nullptr;  // the old block stays allocated
  }
  // Copies the smaller of the two sizes: 100 to 40 bytes copies 40, and 40 to 100 also copies 40,
  // leaving the rest unset.
  Util_CopyMemory(fresh, block, r->size < size ? r->size : size);
  Free(block, file_hash, line);
  return fresh;
}

// Reports use of the whole window, not only of blocks taken through this heap. The result
// saturates: 5 GiB in use reads as 0xFFFFFFFF instead of wrapping to 1 GiB.
uint32_t KZSYSTEMHEAP::GetAllocatedBytes() {
  uint64_t used = Window_UsedBytes();
  return used > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(used);
}

uint32_t KZSYSTEMHEAP::GetFreeBytes() {
  // One granule of the window is left out of the free amount. The result saturates like
  // GetAllocatedBytes.
  uint64_t avail = KZWINDOW_SIZE - KZWINDOW_GRANULE - Window_UsedBytes();
  return avail > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(avail);
}

// Answers from the caller's walk record alone and does not look at the block.
uint32_t KZSYSTEMHEAP::GetBlockSize(KZHEAP_ITERATOR* it, void*) { return it ? it->size : 0; }

KZHEAP_NO_ASAN uint32_t KZSYSTEMHEAP::GetBlockSize(void* block) {
  heaps_local::SYSTEM_BLOCK* r = block ? heaps_local::SystemRecord(block) : nullptr;
  return r ? r->size : 0;
}

int KZSYSTEMHEAP::IsBlockFree(KZHEAP_ITERATOR* it, void*) { return it && !it->in_use ? 1 : 0; }

// Built in static storage because operator new itself depends on this heap through MakeMainHeap.
// The local static makes the first call construct it exactly once, even when several threads
// arrive together.
KZSYSTEMHEAP* Util_GetSystemHeap() {
  alignas(KZSYSTEMHEAP) static unsigned char storage[sizeof(KZSYSTEMHEAP)];
  static KZSYSTEMHEAP* heap = new (storage) KZSYSTEMHEAP();  // never destroyed
  return heap;
}

// ---------------------------------------------------------------------------
// KZPOOLHEAP. The free list is singly linked: a free element keeps the window
// offset of the next one in its first word (the rest of it stays poisoned).
// Its head is handed out next; new regions are appended at its far end.

namespace heaps_local {
// Overlays the first word of a free element. Offset 0 ends the list.
struct POOL_LINKS {
  uint32_t next;
};
}  // namespace heaps_local

// Rounds the alignment up to a power of two of at least 4, and the size to at least 8 and then to
// a multiple of that alignment. Size 20 with alignment 12 becomes alignment 16 and elements of 32
// bytes. A grow size of 0 stops the pool from asking its parent for more.
KZPOOLHEAP::KZPOOLHEAP(uint32_t size, uint32_t alignment, KZHEAPINTERFACE* parent_heap, uint32_t grow,
                       int tracking_on) {
  type_id = KZPOOLHEAP_TYPE_ID;
  element_alignment = heaps_local::Pow2(alignment < 4 ? 4 : alignment);
  if (size < 8) size = 8;
  // Elements follow each other at the element size, so it keeps their alignment.
  element_size = static_cast<uint32_t>(heaps_local::Up(size, element_alignment));
  default_alignment = element_alignment;
  parent = parent_heap;
  grow_size = grow;
  tracking = tracking_on ? 1 : 0;
  base = Window_Base();
}

KZHEAP_NO_ASAN KZPOOLHEAP::~KZPOOLHEAP() {
  // Counting leaks needs the bitmaps, so it happens only with tracking on.
  if (debug_level > 0 && tracking && used_count) {
    KZHEAP_ITERATOR it;
    uint32_t leaked = 0;
    for (void* e = FirstBlock(&it); e; e = NextBlock(&it)) leaked += IsBlockFree(e) ? 0 : 1;
    if (leaked) Heap_DebugStop("KZPOOLHEAP destroyed with elements in use");
  }
  while (region_head) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + region_head);
    // The region record lies inside the buffer being returned, so its link and the other fields
    // are read before the buffer is freed.
    region_head = r->next.offset;
    if (!used_count && !keep_elements) free_count -= DropElements(r->first.offset, r->last.offset);
    uint8_t* buffer = (base + r->buffer.offset);
    uint32_t owned = r->owned;
    // Covers everything from the buffer's start to the end of the record, so the next owner of the
    // memory sees no poison left by the pool.
    KZHEAP_UNPOISON(buffer, reinterpret_cast<uint8_t*>(r) + sizeof(*r) - buffer);
    if (owned && parent) (parent->owner ? parent->owner : parent)->Free(buffer, KZPOOLHEAP_FILE_HASH, __LINE__);
  }
}

// Takes every free element in [first, last] (window offsets) off the list.
KZHEAP_NO_ASAN uint32_t KZPOOLHEAP::DropElements(uint32_t first, uint32_t last) {
  using heaps_local::POOL_LINKS;
  // One walk unlinks the matches, with prev trailing at the last element kept. That element ends
  // up as the new tail, or 0 when nothing is left. With the list 40, 80, 120 and the range 80 to
  // 80, the list becomes 40, 120, the tail is 120 and the result is 1. The caller subtracts the
  // result from free_count.
  uint32_t dropped = 0, prev = 0;
  for (uint32_t o = free_head; o;) {
    uint32_t next = reinterpret_cast<POOL_LINKS*>(base + o)->next;
    if (o >= first && o <= last) {
      if (prev) reinterpret_cast<POOL_LINKS*>(base + prev)->next = next;
      else free_head = next;
      dropped++;
    } else {
      prev = o;
    }
    o = next;
  }
  free_tail = prev;
  return dropped;
}

// Lays out a buffer as elements from the first aligned address, then the optional bitmap, then the
// region record at the very end. Returns 0 with the pool unchanged when the buffer is null, lies
// outside the window or cannot hold one element.
KZHEAP_NO_ASAN int KZPOOLHEAP::AddRegion(void* buffer, uint32_t length, uint32_t, uint32_t) {
  using namespace heaps_local;
  if (!buffer || length < sizeof(KZPOOLHEAP_REGION) + element_size + 4 || !Window_Contains(buffer, length)) return 0;
  uintptr_t b = reinterpret_cast<uintptr_t>(buffer);
  uintptr_t d = Down(b + length - sizeof(KZPOOLHEAP_REGION), 4);
  uintptr_t first = Up(b, element_alignment);
  // Checked again after aligning both ends, so that the subtraction below cannot wrap.
  if (first + 4 + element_size > d) return 0;
  uint64_t room = d - first - 4;
  // A tracked element costs its own bits plus one bitmap bit. With 8-byte elements and 1000 bytes
  // of room, 8000 / 65 gives 123 elements: 984 bytes plus a 16-byte bitmap, against 125 elements
  // untracked. The 4 bytes held back above cover rounding the bitmap up to whole words.
  uint32_t count = tracking ? static_cast<uint32_t>(room * 8 / (uint64_t{element_size} * 8 + 1))
                            : static_cast<uint32_t>(room / element_size);
  if (!count) return 0;
  KZHEAP_POISON(buffer, d + sizeof(KZPOOLHEAP_REGION) - b);
  KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(d);
  uint32_t* words = reinterpret_cast<uint32_t*>(r);
  // Clears the record as ten words, so owned starts at 0; Alloc sets it afterwards for buffers the
  // pool fetched itself.
  for (int i = 0; i < 10; ++i) words[i] = 0;
  const uintptr_t window = reinterpret_cast<uintptr_t>(base);
  r->first.offset = static_cast<uint32_t>(first - window);
  // The start of the last element, not its end, so range tests add element_size.
  r->last.offset = static_cast<uint32_t>(first + uint64_t{count - 1} * element_size - window);
  r->buffer.offset = static_cast<uint32_t>(b - window);
  r->count = r->capacity = count;
  if (tracking) {
    uint32_t* bitmap = reinterpret_cast<uint32_t*>(first + uint64_t{count} * element_size);
    r->bitmap.offset = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bitmap) - window);
    // Only a starting value: bitmap_dirty is set below, and RebuildBitmaps writes the real bits
    // before they are read.
    for (uint32_t i = 0; i < (count + 31) / 32; ++i) bitmap[i] = 0;
  }
  // New elements go to the far end of the free list: they are handed out
  // after every element freed before, lowest address first.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t o = static_cast<uint32_t>(first + uint64_t{i} * element_size - reinterpret_cast<uintptr_t>(base));
    reinterpret_cast<POOL_LINKS*>(base + o)->next = 0;
    if (free_tail) reinterpret_cast<POOL_LINKS*>(base + free_tail)->next = o;
    else free_head = o;
    free_tail = o;
  }
  free_count += count;
  uint32_t ro = static_cast<uint32_t>(d - reinterpret_cast<uintptr_t>(base));
  // The new region becomes the list head. Alloc depends on this, because it marks region_head as
  // owned right after a successful AddRegion.
  r->next.offset = region_head;
  if (region_head) reinterpret_cast<KZPOOLHEAP_REGION*>(base + region_head)->prev.offset = ro;
  region_head = ro;
  bitmap_dirty = 1;
  return 1;
}

// Pops the head of the free list, first adding a region when the list is empty. The element has
// the pool's alignment; the alignment argument is only passed on to the handler.
KZHEAP_NO_ASAN void* KZPOOLHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                                       uint32_t line) {
  using namespace heaps_local;
  if (!alignment) alignment = default_alignment;
  // One element is always the answer, so a larger request would overrun it.
  if (size > element_size)
    Heap_ReportFault(__FILE__, __LINE__, "KZPOOLHEAP::Alloc: request larger than the pool's element size");
  if (!free_head && parent && grow_size) {
    // Goes through the parent's lock decorator when there is one, so growing respects the parent's
    // lock.
    KZHEAPINTERFACE* source = parent->owner ? parent->owner : parent;
    void* buffer = source->Alloc(grow_size, element_alignment, KZHEAP_PLACEMENT_DEFAULT, KZPOOLHEAP_FILE_HASH, __LINE__);
    if (!buffer && out_of_memory_handler) {
      // The handler is asked only after the parent has failed. Changing source means a buffer that
      // AddRegion refuses returns to the heap that supplied it.
      source = out_of_memory_handler(this, size, alignment, placement, file_hash, line);
      if (source)
        buffer = source->Alloc(grow_size, element_alignment, KZHEAP_PLACEMENT_DEFAULT, KZPOOLHEAP_FILE_HASH, __LINE__);
    }
    if (buffer) {
      if (AddRegion(buffer, grow_size, KZPOOLHEAP_FILE_HASH, __LINE__))
        reinterpret_cast<KZPOOLHEAP_REGION*>(base + region_head)->owned = 1;
      else
        source->Free(buffer, KZPOOLHEAP_FILE_HASH, __LINE__);
    }
  }
  // Also reached when growth failed or its buffer was refused.
  if (!free_head) {
    if (break_on_failure) Heap_DebugStop("KZPOOLHEAP::Alloc: no element left");
    return nullptr;
  }
  uint8_t* e = base + free_head;
  free_head = reinterpret_cast<POOL_LINKS*>(e)->next;
  // An empty list has both ends at 0; AddRegion and Free test the tail to decide whether they are
  // starting a new list.
  if (!free_head) free_tail = 0;
  reinterpret_cast<POOL_LINKS*>(e)->next = 0;
  used_count++;
  free_count--;
  if (used_count > peak_used) peak_used = used_count;
  bitmap_dirty = 1;
  // Unpoisoned before the debug fill, since a checked memset over poisoned bytes would be
  // reported.
  KZHEAP_UNPOISON(e, element_size);
  if (debug_level > 0) memset(e, 0xA5, element_size);
  return e;
}

// Pushes the element on the head, so the one freed last is handed out next. The block must be the
// start of an element of this pool that is currently in use; only null is filtered out.
KZHEAP_NO_ASAN void KZPOOLHEAP::Free(void* block, uint32_t, uint32_t) {
  using namespace heaps_local;
  if (!block) return;
  uint8_t* e = static_cast<uint8_t*>(block);
  used_count--;
  free_count++;
  bitmap_dirty = 1;
  // The order matters: the fill precedes the poison that would flag it, and the link is written
  // last because the fill would wipe it.
  if (debug_level > 0) memset(e, 0x5A, element_size);
  KZHEAP_POISON(e, element_size);
  uint32_t o = static_cast<uint32_t>(e - base);
  reinterpret_cast<POOL_LINKS*>(e)->next = free_head;
  free_head = o;
  if (!free_tail) free_tail = o;
}

// Finds the region whose elements cover an address, trying the region of the last hit first. An
// address inside an element matches too, while the bitmap and the region record lie past the
// tested range and do not.
KZHEAP_NO_ASAN KZPOOLHEAP_REGION* KZPOOLHEAP::FindRegion(const void* address) {
  const uint8_t* a = static_cast<const uint8_t*>(address);
  if (last_found) {
    const KZPOOLHEAP_REGION* r = reinterpret_cast<const KZPOOLHEAP_REGION*>(base + last_found);
    if (a >= base + r->first.offset && a < base + r->last.offset + element_size)
      return reinterpret_cast<KZPOOLHEAP_REGION*>(base + last_found);
  }
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    const KZPOOLHEAP_REGION* r = reinterpret_cast<const KZPOOLHEAP_REGION*>(base + o);
    if (a >= base + r->first.offset && a < base + r->last.offset + element_size) {
      last_found = o;
      return reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    }
  }
  return nullptr;
}

int KZPOOLHEAP::Contains(const void* address) { return FindRegion(address) ? 1 : 0; }

// Derives the bitmaps from the free list in three passes: mark everything used, clear the bits of
// free elements, then find the highest used element of each region. Alloc and Free only set
// bitmap_dirty, so the cost falls on the first query after a change.
KZHEAP_NO_ASAN void KZPOOLHEAP::RebuildBitmaps() {
  using namespace heaps_local;
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    uint32_t* bitmap = reinterpret_cast<uint32_t*>(base + r->bitmap.offset);
    // Bits beyond count in the last word also become 1, which is why the search below starts at
    // count - 1.
    for (uint32_t i = 0; i < (r->count + 31) / 32; ++i) bitmap[i] = 0xFFFFFFFFu;
  }
  for (uint32_t o = free_head; o; o = reinterpret_cast<POOL_LINKS*>(base + o)->next) {
    KZPOOLHEAP_REGION* r = FindRegion(base + o);
    if (!r) continue;
    // With first at 64 and 32-byte elements, offset 1248 is element 37, which is bit 5 of word 1.
    uint32_t i = (o - r->first.offset) / element_size;
    reinterpret_cast<uint32_t*>(base + r->bitmap.offset)[i >> 5] &= ~(1u << (i & 31));
  }
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    uint32_t* bitmap = reinterpret_cast<uint32_t*>(base + r->bitmap.offset);
    // Stays 0 when the region has no element in use.
    r->highest_used = 0;
    for (uint32_t i = r->count; i-- > 0;)
      if (bitmap[i >> 5] & (1u << (i & 31))) {
        r->highest_used = r->first.offset + i * element_size;
        break;
      }
  }
  bitmap_dirty = 0;
}

KZHEAP_NO_ASAN int KZPOOLHEAP::IsBlockFree(void* block) {
  // Without tracking the answer is 0 even for a free element, the same as for an address outside
  // the pool.
  if (!tracking || !block) return 0;
  if (bitmap_dirty) RebuildBitmaps();
  KZPOOLHEAP_REGION* r = FindRegion(block);
  if (!r) return 0;
  // The division rounds down, so a pointer into an element answers for that element.
  uint32_t i = static_cast<uint32_t>((static_cast<uint8_t*>(block) - (base + r->first.offset)) / element_size);
  return (reinterpret_cast<uint32_t*>(base + r->bitmap.offset)[i >> 5] & (1u << (i & 31))) ? 0 : 1;
}

KZHEAP_NO_ASAN uint32_t KZPOOLHEAP::GetRegionBytes() {
  uint32_t total = 0;
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    // Counts element space only, without bitmap, record or alignment loss: 31 elements of 32 bytes
    // give 960 + 32 = 992.
    total += r->last.offset - r->first.offset + element_size;
  }
  return total;
}

KZHEAP_NO_ASAN int KZPOOLHEAP::RemoveRegion(void* address) {
  const uint8_t* a = static_cast<const uint8_t*>(address);
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    if ((base + r->buffer.offset) > a) continue;
    // A region the pool fetched itself is refused; those are given back only by the destructor.
    if (r->owned) return 0;
    free_count -= DropElements(r->first.offset, r->last.offset);
    if (r->prev.offset) reinterpret_cast<KZPOOLHEAP_REGION*>(base + r->prev.offset)->next = r->next;
    else region_head = r->next.offset;
    if (r->next.offset) reinterpret_cast<KZPOOLHEAP_REGION*>(base + r->next.offset)->prev = r->prev;
    // Otherwise FindRegion would read a record in memory that has gone back to its owner.
    if (last_found == o) last_found = 0;
    uint8_t* buffer = (base + r->buffer.offset);
    KZHEAP_UNPOISON(buffer, reinterpret_cast<uint8_t*>(r) + sizeof(*r) - buffer);
    bitmap_dirty = 1;
    return 1;
  }
  return 0;
}

// Starts a walk over all elements, free and used alike: the newest region first, rising addresses
// within each. The record's state word keeps the current region's offset.
KZHEAP_NO_ASAN void* KZPOOLHEAP::FirstBlock(KZHEAP_ITERATOR* it) {
  if (!it) return nullptr;
  it->block = nullptr;
  if (!region_head) return nullptr;
  KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + region_head);
  it->state = region_head;
  it->block = (base + r->first.offset);
  return it->block;
}

KZHEAP_NO_ASAN void* KZPOOLHEAP::NextBlock(KZHEAP_ITERATOR* it) {
  if (!it || !it->block) return nullptr;
  KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + it->state);
  uint8_t* e = static_cast<uint8_t*>(it->block);
  // The last element's start is the bound, so reaching it moves the walk on to the next region. At
  // the end block becomes null, and further calls keep returning null.
  if (e < (base + r->last.offset)) {
    it->block = e + element_size;
    return it->block;
  }
  if (!r->next.offset) {
    it->block = nullptr;
    return nullptr;
  }
  it->state = r->next.offset;
  it->block = base + reinterpret_cast<KZPOOLHEAP_REGION*>(base + it->state)->first.offset;
  return it->block;
}

// Each element must lie in a region before its link is followed, and a count above free_count
// stops a looping list. The last element seen must also be the recorded tail.
KZHEAP_NO_ASAN int KZPOOLHEAP::Validate() {
  uint32_t n = 0;
  uint32_t last = 0;
  for (uint32_t o = free_head; o; o = reinterpret_cast<heaps_local::POOL_LINKS*>(base + o)->next) {
    if (!FindRegion(base + o) || ++n > free_count) return 0;
    last = o;
  }
  return n == free_count && last == free_tail ? 1 : 0;
}

// ---------------------------------------------------------------------------
// KZEXTERNALHEAP. Lists end in 0; descriptors keep window offsets.

KZEXTERNALHEAP::KZEXTERNALHEAP() {
  type_id = KZEXTERNALHEAP_TYPE_ID;
  static std::atomic<uint32_t> next_serial{1};
  serial = next_serial.fetch_add(1, std::memory_order_relaxed);
  // Serial 0 is skipped if the counter wraps, because a range whose heap word is 0 counts as free.
  if (!serial) serial = next_serial.fetch_add(1, std::memory_order_relaxed);
}

// Maps offset 0 to null, so list ends can be passed straight to the insert functions.
KZEXTERNALHEAP_RANGE* KZEXTERNALHEAP::D(uint32_t offset) const {
  return offset ? static_cast<KZEXTERNALHEAP_RANGE*>(Window_FromOffset(offset)) : nullptr;
}
uint32_t KZEXTERNALHEAP::O(const KZEXTERNALHEAP_RANGE* d) const { return Window_ToOffset(d); }

// The descriptors remain the caller's memory and must lie in the window, since their links are
// offsets. Each is pushed on the head, so the last entry of the array is used first.
int KZEXTERNALHEAP::AddDescriptors(KZEXTERNALHEAP_RANGE* array, uint32_t count) {
  if (!array || !count || !Window_Contains(array, uint64_t{count} * sizeof(KZEXTERNALHEAP_RANGE))) return 0;
  memset(array, 0, uint64_t{count} * sizeof(KZEXTERNALHEAP_RANGE));
  for (uint32_t i = 0; i < count; ++i) PutSpare(&array[i]);
  return 1;
}

int KZEXTERNALHEAP::RemoveDescriptors(KZEXTERNALHEAP_RANGE* array, uint32_t count) {
  if (!array || count > spare_count) return 0;
  uintptr_t lo = reinterpret_cast<uintptr_t>(array), hi = lo + uint64_t{count} * sizeof(KZEXTERNALHEAP_RANGE);
  uint32_t removed = 0;
  // Walks by the address of the link, not of the node, so unlinking the head and unlinking a
  // middle descriptor are the same store.
  for (uint32_t* link = &spare_head; *link && removed < count;) {
    KZEXTERNALHEAP_RANGE* d = D(*link);
    uintptr_t a = reinterpret_cast<uintptr_t>(d);
    if (a >= lo && a < hi) {
      *link = d->list_next.offset;
      spare_count--;
      removed++;
    } else {
      link = &d->list_next.offset;
    }
  }
  return removed == count ? 1 : 0;
}

// Returns a zeroed descriptor, which therefore counts as free and unlinked. It gives null when
// none is spare; Alloc and AddRegion check spare_count beforehand and use the result untested.
KZEXTERNALHEAP_RANGE* KZEXTERNALHEAP::TakeSpare() {
  if (!spare_head) return nullptr;
  KZEXTERNALHEAP_RANGE* d = D(spare_head);
  spare_head = d->list_next.offset;
  spare_count--;
  memset(d, 0, sizeof(*d));
  return d;
}

// The descriptor must already be out of the address chain and the free or allocated list, because
// clearing it wipes those links.
void KZEXTERNALHEAP::PutSpare(KZEXTERNALHEAP_RANGE* d) {
  memset(d, 0, sizeof(*d));
  d->list_next.offset = spare_head;
  spare_head = O(d);
  spare_count++;
}

// Serves both the free and the allocated list: a range is in only one of them at a time and uses
// the same pair of links for either.
void KZEXTERNALHEAP::ListRemove(uint32_t& head, uint32_t& tail, KZEXTERNALHEAP_RANGE* d) {
  if (d->list_prev.offset) D(d->list_prev.offset)->list_next = d->list_next;
  else head = d->list_next.offset;
  if (d->list_next.offset) D(d->list_next.offset)->list_prev = d->list_prev;
  else tail = d->list_prev.offset;
  d->list_prev.offset = d->list_next.offset = 0;
}

// A null before appends at the tail. Alloc and Free choose before so that the free list stays in
// address order.
void KZEXTERNALHEAP::ListInsertBefore(uint32_t& head, uint32_t& tail, KZEXTERNALHEAP_RANGE* d,
                                      KZEXTERNALHEAP_RANGE* before) {
  uint32_t o = O(d);
  if (!before) {
    d->list_prev.offset = tail;
    d->list_next.offset = 0;
    if (tail) D(tail)->list_next.offset = o;
    else head = o;
    tail = o;
    return;
  }
  d->list_next.offset = O(before);
  d->list_prev = before->list_prev;
  if (before->list_prev.offset) D(before->list_prev.offset)->list_next.offset = o;
  else head = o;
  before->list_prev.offset = o;
}

// The address chain is separate from the lists and links free and allocated ranges together, which
// lets Free find its neighbours directly.
void KZEXTERNALHEAP::AddrRemove(KZEXTERNALHEAP_RANGE* d) {
  if (d->addr_prev.offset) D(d->addr_prev.offset)->addr_next = d->addr_next;
  else addr_head = d->addr_next.offset;
  if (d->addr_next.offset) D(d->addr_next.offset)->addr_prev = d->addr_prev;
  else addr_tail = d->addr_prev.offset;
  d->addr_prev.offset = d->addr_next.offset = 0;
}

void KZEXTERNALHEAP::AddrInsertAfter(KZEXTERNALHEAP_RANGE* d, KZEXTERNALHEAP_RANGE* after) {
  uint32_t o = O(d);
  if (!after) {  // at the front
    d->addr_prev.offset = 0;
    d->addr_next.offset = addr_head;
    if (addr_head) D(addr_head)->addr_prev.offset = o;
    else addr_tail = o;
    addr_head = o;
    return;
  }
  d->addr_prev.offset = O(after);
  d->addr_next = after->addr_next;
  if (after->addr_next.offset) D(after->addr_next.offset)->addr_prev.offset = o;
  else addr_tail = o;
  after->addr_next.offset = o;
}

// Keeps Free from merging across the border of two regions that happen to touch, so that each can
// still be removed alone.
int KZEXTERNALHEAP::IsRegionStart(uintptr_t address) const {
  for (int i = 0; i < region_count; ++i)
    if (regions[i].address == address) return 1;
  return 0;
}

// The strict comparison keeps the first of several equal ranges, which is the lowest in address.
void KZEXTERNALHEAP::RefindLargest() {
  largest = 0;
  largest_size = 0;
  for (uint32_t o = free_head; o; o = D(o)->list_next.offset)
    if (!largest || D(o)->size > largest_size) {
      largest = o;
      largest_size = D(o)->size;
    }
}

// A linear search that matches only the exact start of an allocated range.
KZEXTERNALHEAP_RANGE* KZEXTERNALHEAP::FindAllocated(const void* address) {
  for (uint32_t o = alloc_head; o; o = D(o)->list_next.offset)
    if (D(o)->address.get() == address) return D(o);
  return nullptr;
}

// Picks a free range, cuts the request out of it and returns the unused ends to the free list. The
// managed memory itself is never touched; all bookkeeping is in the descriptors.
void* KZEXTERNALHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                            uint32_t line) {
  using namespace heaps_local;
  if (placement >= KZHEAP_PLACEMENT_DEFAULT) placement = default_placement & 3;
  if (!alignment) alignment = default_alignment;
  // An empty request still gets a distinct address, by taking one byte.
  if (!size) {
    size = 1;
    alignment = 1;
  }
  alignment = Pow2(alignment);
  const int high = placement == KZHEAP_PLACEMENT_HIGH;
  KZEXTERNALHEAP_RANGE* pick = nullptr;
  // A cut can leave a free piece on both sides, so two spare descriptors are required before
  // anything is changed.
  if (largest_size >= size && spare_count >= 2) {
    // Bytes left once the start is aligned, or -1 when the request does not fit. A range of 100
    // bytes starting 4 past a 16-byte boundary has a gap of 12 and 88 usable bytes at alignment
    // 16.
    auto usable = [&](KZEXTERNALHEAP_RANGE* r) -> int64_t {
      uintptr_t a = reinterpret_cast<uintptr_t>(r->address.get());
      uint64_t gap = Up(a, alignment) - a;
      return gap + size <= r->size ? static_cast<int64_t>(r->size - gap) : -1;
    };
    int64_t best = -1;
    if (largest) {
      best = usable(D(largest));
      if (best >= 0) pick = D(largest);
    }
    // An aligned range of exactly the right size ends the search; otherwise the smallest usable
    // one wins. Placement only sets the direction of the scan and the end that is cut.
    for (uint32_t o = high ? free_tail : free_head; o; o = high ? D(o)->list_prev.offset : D(o)->list_next.offset) {
      KZEXTERNALHEAP_RANGE* r = D(o);
      if (r->size == size && !(reinterpret_cast<uintptr_t>(r->address.get()) & (alignment - 1))) {
        pick = r;
        break;
      }
      int64_t u = usable(r);
      if (u >= 0 && (best < 0 || u < best)) {
        best = u;
        pick = r;
      }
    }
  }
  if (!pick) {
    if (out_of_memory_handler)
      if (KZHEAPINTERFACE* other = out_of_memory_handler(this, size, alignment, placement, file_hash, line))
        if (void* p = other->Alloc(size, alignment, placement, file_hash, line)) return p;
    if (break_on_failure) Heap_DebugStop("KZEXTERNALHEAP::Alloc failed");
    return nullptr;
  }
  const uintptr_t start = reinterpret_cast<uintptr_t>(pick->address.get());
  const uintptr_t end = start + pick->size;
  // Take the range 0x1000 to 0x1100, size 0x30 and alignment 0x20. A high placement lands at
  // 0x10C0, leaving 0xC0 bytes below and 0x10 above. A low one lands at 0x1000 and leaves 0xD0
  // above.
  const uintptr_t data = high ? Down(end - size, alignment) : Up(start, alignment);
  const int was_largest = O(pick) == largest;
  // Remembered now because ListRemove clears the links. Both leftovers go in front of it, first
  // the lower and then the upper, which preserves address order.
  KZEXTERNALHEAP_RANGE* next_free = D(pick->list_next.offset);
  ListRemove(free_head, free_tail, pick);
  free_range_count--;
  if (data > start) {
    KZEXTERNALHEAP_RANGE* gap = TakeSpare();
    gap->address = reinterpret_cast<uint8_t*>(start);
    gap->size = static_cast<uint32_t>(data - start);
    // Leftover pieces keep the tag the free range had before the cut.
    gap->file_hash = pick->file_hash;
    gap->line = pick->line;
    AddrInsertAfter(gap, D(pick->addr_prev.offset));
    ListInsertBefore(free_head, free_tail, gap, next_free);
    free_range_count++;
  }
  if (data + size < end) {
    KZEXTERNALHEAP_RANGE* rest = TakeSpare();
    rest->address = reinterpret_cast<uint8_t*>(data + size);
    rest->size = static_cast<uint32_t>(end - data - size);
    rest->file_hash = pick->file_hash;
    rest->line = pick->line;
    AddrInsertAfter(rest, pick);
    ListInsertBefore(free_head, free_tail, rest, next_free);
    free_range_count++;
  }
  // The picked descriptor becomes the allocated block, so its place in the address chain between
  // the two leftovers is already right.
  pick->address = reinterpret_cast<uint8_t*>(data);
  pick->size = size;
  pick->heap = serial;
  pick->file_hash = file_hash;
  pick->line = line;
  ListInsertBefore(alloc_head, alloc_tail, pick, nullptr);
  allocated_count++;
  free_bytes -= size;
  if (total_bytes - free_bytes > peak_used) peak_used = total_bytes - free_bytes;
  // Cutting a range only creates smaller ones, so a new search is needed only if the largest was
  // the one cut.
  if (was_largest) RefindLargest();
  return reinterpret_cast<void*>(data);
}

// An address that is not the start of an allocated range is ignored. Otherwise the range merges
// with free neighbours: freeing 0x20 bytes between free ranges of 0x40 and 0x80 leaves one range
// of 0xE0 and returns two descriptors to the spares.
void KZEXTERNALHEAP::Free(void* block, uint32_t file_hash, uint32_t line) {
  if (!block) return;
  KZEXTERNALHEAP_RANGE* r = FindAllocated(block);
  if (!r) return;
  ListRemove(alloc_head, alloc_tail, r);
  r->heap = 0;
  allocated_count--;
  free_bytes += r->size;
  r->file_hash = file_hash;
  r->line = line;
  KZEXTERNALHEAP_RANGE* place_before = nullptr;  // free-list position of the released range
  int in_free_list = 0;
  KZEXTERNALHEAP_RANGE* n = D(r->addr_next.offset);
  uintptr_t r_end = reinterpret_cast<uintptr_t>(r->address.get()) + r->size;
  if (n && !n->heap && reinterpret_cast<uintptr_t>(n->address.get()) == r_end && !IsRegionStart(r_end)) {
    // Read before the neighbour is unlinked, so the merged range can take over its position in the
    // free list.
    place_before = D(n->list_next.offset);
    ListRemove(free_head, free_tail, n);
    free_range_count--;
    r->size += n->size;
    AddrRemove(n);
    // The recorded largest is about to become a spare descriptor; 0 forces a new search at the
    // end.
    if (largest == O(n)) largest = 0;
    PutSpare(n);
    ListInsertBefore(free_head, free_tail, r, place_before);
    free_range_count++;
    in_free_list = 1;
  }
  KZEXTERNALHEAP_RANGE* p = D(r->addr_prev.offset);
  uintptr_t r_start = reinterpret_cast<uintptr_t>(r->address.get());
  // The lower neighbour absorbs the range and keeps its own place in the free list, so a range
  // entered by the merge above has to leave the list again.
  if (p && !p->heap && reinterpret_cast<uintptr_t>(p->address.get()) + p->size == r_start && !IsRegionStart(r_start)) {
    p->size += r->size;
    p->file_hash = file_hash;
    p->line = line;
    if (in_free_list) {
      ListRemove(free_head, free_tail, r);
      free_range_count--;
    }
    AddrRemove(r);
    if (largest == O(r)) largest = 0;
    PutSpare(r);
    r = p;
    in_free_list = 1;
  }
  if (!in_free_list) {
    // With no free neighbour, the next free range up the address chain marks the insertion point;
    // null means the tail.
    KZEXTERNALHEAP_RANGE* f = D(r->addr_next.offset);
    while (f && f->heap) f = D(f->addr_next.offset);
    ListInsertBefore(free_head, free_tail, r, f);
    free_range_count++;
  }
  // Catches a range that has grown past the recorded largest, including the largest itself after
  // it absorbed a neighbour.
  if (!largest || r->size >= largest_size) {
    if (!largest) RefindLargest();
    if (r->size >= largest_size) {
      largest = O(r);
      largest_size = r->size;
    }
  }
}

// Regions must arrive in rising address order without overlap. That lets the new range go to the
// end of both lists without a search. One spare descriptor is needed.
int KZEXTERNALHEAP::AddRegion(void* address, uint32_t size, uint32_t file_hash, uint32_t line) {
  uintptr_t a = reinterpret_cast<uintptr_t>(address);
  if (!address || !size || !spare_count || region_count >= kMaxRegions || !Window_Contains(address, size)) return 0;
  for (int i = 0; i < region_count; ++i)
    if (a < regions[i].address + regions[i].size) return 0;  // overlaps, or below an earlier range
  regions[region_count++] = {a, size};
  KZEXTERNALHEAP_RANGE* d = TakeSpare();
  d->address = static_cast<uint8_t*>(address);
  d->size = size;
  d->file_hash = file_hash;
  d->line = line;
  AddrInsertAfter(d, D(addr_tail));
  ListInsertBefore(free_head, free_tail, d, nullptr);
  free_range_count++;
  total_bytes += size;
  free_bytes += size;
  if (size > largest_size || !largest) {
    largest = O(d);
    largest_size = size;
  }
  return 1;
}

// Takes the exact start address of a region and refuses while any block in it is allocated. That
// check finishes before the first descriptor is removed, so a refusal changes nothing.
int KZEXTERNALHEAP::RemoveRegion(void* address) {
  uintptr_t a = reinterpret_cast<uintptr_t>(address);
  int index = -1;
  for (int i = 0; i < region_count; ++i)
    if (regions[i].address == a) index = i;
  if (index < 0) return 0;
  const uintptr_t end = a + regions[index].size;
  for (uint32_t o = addr_head; o; o = D(o)->addr_next.offset) {
    uintptr_t x = reinterpret_cast<uintptr_t>(D(o)->address.get());
    if (x >= a && x < end && D(o)->heap) return 0;
  }
  for (uint32_t o = addr_head; o;) {
    KZEXTERNALHEAP_RANGE* d = D(o);
    // The link is read first, because AddrRemove and PutSpare clear it.
    o = d->addr_next.offset;
    uintptr_t x = reinterpret_cast<uintptr_t>(d->address.get());
    if (x < a || x >= end) continue;
    ListRemove(free_head, free_tail, d);
    free_range_count--;
    free_bytes -= d->size;
    AddrRemove(d);
    PutSpare(d);
  }
  total_bytes -= regions[index].size;
  // The last region fills the hole and is then moved up to its place: removing B from A, B, C, D
  // gives A, D, C and then A, C, D.
  regions[index] = regions[--region_count];
  for (int i = index; i + 1 < region_count; ++i)  // keep address order
    if (regions[i].address > regions[i + 1].address) {
      REGION t = regions[i];
      regions[i] = regions[i + 1];
      regions[i + 1] = t;
    }
  RefindLargest();
  return 1;
}

// Measures the largest range only, less the bytes lost in aligning its start.
uint32_t KZEXTERNALHEAP::GetLargestAllocatable(uint32_t alignment) {
  if (!largest) return 0;
  uintptr_t a = reinterpret_cast<uintptr_t>(D(largest)->address.get());
  uint64_t gap = heaps_local::Up(a, heaps_local::Pow2(alignment ? alignment : default_alignment)) - a;
  return gap < largest_size ? static_cast<uint32_t>(largest_size - gap) : 0;
}

uint32_t KZEXTERNALHEAP::GetBlockSize(void* block) {
  KZEXTERNALHEAP_RANGE* r = FindAllocated(block);
  return r ? r->size : 0;
}
uint32_t KZEXTERNALHEAP::GetBlockFileHash(void* block) {
  KZEXTERNALHEAP_RANGE* r = FindAllocated(block);
  return r ? r->file_hash : 0;
}
uint32_t KZEXTERNALHEAP::GetBlockLine(void* block) {
  KZEXTERNALHEAP_RANGE* r = FindAllocated(block);
  return r ? r->line : 0;
}
// True only for the exact start of a free range; an address inside one gives 0.
int KZEXTERNALHEAP::IsBlockFree(void* block) {
  for (uint32_t o = free_head; o; o = D(o)->list_next.offset)
    if (D(o)->address.get() == block) return 1;
  return 0;
}
int KZEXTERNALHEAP::IsValidBlock(void* block) { return FindAllocated(block) ? 1 : 0; }
// Tests the regions, so free and allocated addresses both count.
int KZEXTERNALHEAP::Contains(const void* address) {
  uintptr_t a = reinterpret_cast<uintptr_t>(address);
  for (int i = 0; i < region_count; ++i)
    if (a >= regions[i].address && a < regions[i].address + regions[i].size) return 1;
  return 0;
}

// Walks free and allocated ranges in address order, with the descriptor's offset in state. The
// heap must not change between calls, because a merge can turn the current descriptor into a
// spare.
void* KZEXTERNALHEAP::FirstBlock(KZHEAP_ITERATOR* it) {
  if (!it) return nullptr;
  it->state = addr_head;
  it->block = addr_head ? D(addr_head)->address.get() : nullptr;
  return it->block;
}

void* KZEXTERNALHEAP::NextBlock(KZHEAP_ITERATOR* it) {
  if (!it || !it->state) return nullptr;
  it->state = D(it->state)->addr_next.offset;
  it->block = it->state ? D(it->state)->address.get() : nullptr;
  return it->block;
}

// Checks that the ranges of each region in the chain follow each other without gaps, from its
// start exactly to its end, and that the free ones add up to free_bytes.
int KZEXTERNALHEAP::Validate() {
  uint64_t pieces_free = 0;
  uintptr_t expect = 0;
  int region = -1;
  for (uint32_t o = addr_head; o; o = D(o)->addr_next.offset) {
    KZEXTERNALHEAP_RANGE* d = D(o);
    uintptr_t a = reinterpret_cast<uintptr_t>(d->address.get());
    if (region < 0 || a != expect) {
      // A new region must start exactly where the previous one was covered.
      if (region >= 0 && expect != regions[region].address + regions[region].size) return 0;
      region = -1;
      for (int i = 0; i < region_count; ++i)
        if (regions[i].address == a) region = i;
      if (region < 0) return 0;
    }
    if (!d->size || a + d->size > regions[region].address + regions[region].size) return 0;
    if (!d->heap) pieces_free += d->size;
    expect = a + d->size;
  }
  if (region >= 0 && expect != regions[region].address + regions[region].size) return 0;
  return pieces_free == free_bytes ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Main heap and global allocation

namespace heaps_local {
// Raw static storage: the main heap cannot come from operator new, and no destructor runs on it at
// exit, so late deletes still find it.
alignas(KZHEAP2_THREADSAFE) unsigned char g_main_storage[sizeof(KZHEAP2_THREADSAFE)];
std::atomic<KZHEAPINTERFACE*> g_main{nullptr};
std::atomic<int> g_main_state{0};  // 0 not made, 1 being made, 2 made
// Set only in the thread that is building the main heap, which tells a nested request from another
// thread that merely has to wait.
thread_local int t_making_main = 0;

// Allocations made while the main heap itself is being made (the address
// window's own bookkeeping) come from here and are never given back.
alignas(64) unsigned char g_boot_arena[64 * 1024];
std::atomic<size_t> g_boot_used{0};

// Moves a shared offset forward without a lock. A failed exchange reloads used, so the start is
// computed afresh. With used at 20, a request for 40 bytes at alignment 16 starts at 32 and leaves
// used at 72. Returns null when the arena is full.
void* BootAlloc(size_t size, size_t alignment) {
  if (alignment < 16) alignment = 16;
  size_t used = g_boot_used.load(std::memory_order_relaxed);
  for (;;) {
    size_t start = (used + alignment - 1) & ~(alignment - 1);
    if (start + size > sizeof(g_boot_arena)) return nullptr;
    if (g_boot_used.compare_exchange_weak(used, start + size)) return g_boot_arena + start;
  }
}

// Lets GlobalDelete ignore arena memory, which no heap owns.
int InBootArena(const void* p) {
  return p >= static_cast<const void*>(g_boot_arena) && p < static_cast<const void*>(g_boot_arena + sizeof(g_boot_arena));
}

KZHEAPINTERFACE* MakeMainHeap() {
  KZSYSTEMHEAP* system = Util_GetSystemHeap();
  KZHEAP2_THREADSAFE* heap = new (g_main_storage) KZHEAP2_THREADSAFE();
  heap->Init(0, system, 0, nullptr);
  heap->SetBreakOnFailure(0);
  // The first region is 512 MiB. Failing to get it is not fatal here, since the heap has the
  // system heap as its parent to grow from; a block that AddRegion refuses goes straight back.
  if (void* block = system->Alloc(0x20000000u, 1, KZHEAP_PLACEMENT_DEFAULT, kFileHash, __LINE__))
    if (!heap->AddRegion(block, 0x20000000u, kFileHash, __LINE__)) system->Free(block, kFileHash, __LINE__);
  if (!heap->GetHeap()->GetParent() || !Window_Base()) return nullptr;
  return heap;
}

[[noreturn]] void ReportDelete(const void* block, const char* why) {
  // Formatted on the stack, so the report needs no allocation from a heap that may be in trouble.
  char text[200];
  snprintf(text, sizeof(text), "operator delete of %p: %s", block, why);
  Heap_ReportFault(__FILE__, __LINE__, text);
}

// Visitor for ForEachHeap: args[0] is the block and args[1] the heap already asked. A non-zero
// result ends the walk.
int DeleteFromOtherHeap(KZHEAP2* heap, void* context) {
  void** args = static_cast<void**>(context);
  if (heap == args[1]) return 0;
  KZHEAPINTERFACE* lock = heap->owner ? heap->owner : heap;
  // Held across both the test and the free, so no other thread can release the block in between.
  // Free enters the same lock a second time.
  lock->Lock();
  int owns = heap->OwnsAllocatedBlock(args[0]);
  if (owns) lock->Free(args[0], 0, 0);
  lock->Unlock();
  return owns;
}

void* GlobalNew(size_t size, size_t alignment, int nothrow) {
  void* p = nullptr;
  // The heaps take 32-bit sizes; without this limit a request for 0x100000010 bytes would be cut
  // to 16.
  if (size <= 0xFFFFFF00u) {
    KZHEAPINTERFACE* main = Main_GetMainHeap();
    if (main)
      p = main->Alloc(static_cast<uint32_t>(size), static_cast<uint32_t>(alignment), KZHEAP_PLACEMENT_DEFAULT,
                      kFileHash, __LINE__);
    else if (t_making_main)
      p = BootAlloc(size ? size : 1, alignment);
  }
  // Running out of memory ends the process with a report and throws no exception. The nothrow
  // forms return null.
  if (!p && !nothrow) {
    char text[120];
    snprintf(text, sizeof(text), "operator new: no memory for %zu bytes", size);
    Heap_ReportFault(__FILE__, __LINE__, text);
  }
  return p;
}

void GlobalDelete(void* block) {
  if (!block || InBootArena(block)) return;
  // Reads the pointer directly, so a delete never sets off the making of the main heap.
  KZHEAPINTERFACE* main = g_main.load(std::memory_order_acquire);
  if (!main) ReportDelete(block, "no heap exists yet, so no heap of ours owns the block");
  // Looks through the lock decorators for the heap underneath, since the ownership test exists
  // only on the general heap.
  KZHEAPINTERFACE* h = main;
  while (h && h->type_id == KZMUTEXHEAP_TYPE_ID) h = static_cast<KZMUTEXHEAP*>(h)->heap;
  if (!h || h->type_id != KZHEAP2_TYPE_ID) {
    main->Free(block, 0x53483C33u, 76);
    return;
  }
  if (!Window_Contains(block)) ReportDelete(block, "the block lies outside the engine's memory window");
  KZHEAP2* general = static_cast<KZHEAP2*>(h);
  KZHEAPINTERFACE* lock = general->owner ? general->owner : general;
  lock->Lock();
  if (general->OwnsAllocatedBlock(block)) {
    lock->Free(block, 0, 0);  // the free block keeps the allocation's tag
    lock->Unlock();
    return;
  }
  // Released before the other heaps are asked, so this thread does not hold the main heap's lock
  // while it waits for another heap's.
  lock->Unlock();
  // A block of another general heap (whose region may itself be a block of
  // the main heap).
  void* args[2] = {block, general};
  if (!KZHEAP2::ForEachHeap(&DeleteFromOtherHeap, args))
    ReportDelete(block, "no heap of ours owns this block (freed twice, or not from operator new)");
}
}  // namespace heaps_local

namespace heaps_local {
// The main heap (and with it the address window) is made before any other
// static object of the program: every operator new needs the main heap, and
// the window allocates its own bookkeeping with operator new, so the window
// must never be set up first from outside while that allocation would have
// to set it up again.
__attribute__((constructor(101))) void MakeMainHeapFirst() { Main_GetMainHeap(); }
}  // namespace heaps_local

// The first caller builds the main heap, and later callers take the acquire load. If building
// fails, the state still becomes 2, so null is the lasting answer and no second attempt is made.
KZHEAPINTERFACE* Main_GetMainHeap() {
  using namespace heaps_local;
  if (KZHEAPINTERFACE* h = g_main.load(std::memory_order_acquire)) return h;
  int expected = 0;
  if (g_main_state.compare_exchange_strong(expected, 1)) {
    // While this is set, operator new inside MakeMainHeap gets null from this function and turns
    // to the boot arena.
    t_making_main = 1;
    KZHEAPINTERFACE* h = MakeMainHeap();
    // Stored before the state becomes 2, so a waiting thread that sees 2 also reads the final
    // pointer.
    g_main.store(h, std::memory_order_release);
    t_making_main = 0;
    g_main_state.store(2, std::memory_order_release);
    return h;
  }
  // Waiting here would never end, because this same thread has to finish the work.
  if (t_making_main) return nullptr;  // asked again while it is being made
  while (g_main_state.load(std::memory_order_acquire) == 1) KZTHREAD_PLATFORM::Yield();
  return g_main.load(std::memory_order_acquire);
}

// Unlike operator new, this returns null on failure without a report, and it does not use the boot
// arena.
void* Util_AllocMemory(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) {
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  return main ? main->Alloc(size, alignment, KZHEAP_PLACEMENT_DEFAULT, file_hash, line) : nullptr;
}

// Global allocation: every operator new of the process takes memory from the
// main heap; operator delete returns it to the heap that owns it.
void* operator new(size_t size) { return heaps_local::GlobalNew(size, 0, 0); }
// Alignment 0 makes the heap use its default alignment.
void* operator new[](size_t size) { return heaps_local::GlobalNew(size, 0, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return heaps_local::GlobalNew(size, 0, 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return heaps_local::GlobalNew(size, 0, 1); }
// The aligned forms pass the requested alignment on to the heap; the matching deletes do not need
// it back.
void* operator new(size_t size, std::align_val_t a) { return heaps_local::GlobalNew(size, static_cast<size_t>(a), 0); }
void* operator new[](size_t size, std::align_val_t a) { return heaps_local::GlobalNew(size, static_cast<size_t>(a), 0); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return heaps_local::GlobalNew(size, static_cast<size_t>(a), 1);
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return heaps_local::GlobalNew(size, static_cast<size_t>(a), 1);
}
void operator delete(void* block) noexcept { heaps_local::GlobalDelete(block); }
void operator delete[](void* block) noexcept { heaps_local::GlobalDelete(block); }
// The size and alignment given to the delete forms are dropped, because the owning heap is found
// from the block's address alone.
void operator delete(void* block, size_t) noexcept { heaps_local::GlobalDelete(block); }
void operator delete[](void* block, size_t) noexcept { heaps_local::GlobalDelete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { heaps_local::GlobalDelete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { heaps_local::GlobalDelete(block); }
void operator delete(void* block, std::align_val_t) noexcept { heaps_local::GlobalDelete(block); }
void operator delete[](void* block, std::align_val_t) noexcept { heaps_local::GlobalDelete(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { heaps_local::GlobalDelete(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { heaps_local::GlobalDelete(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { heaps_local::GlobalDelete(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  heaps_local::GlobalDelete(block);
}
