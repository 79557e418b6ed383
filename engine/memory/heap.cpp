/*
 * Hands out blocks from regions of memory, each block behind a 32-byte header. The headers of a
 * region form a ring in address order, and free blocks also hang in bins by size. Alloc finds a
 * free block in the bins and Carve cuts it to size; Free joins the block with free neighbours and
 * bins the result. Init must succeed first; memory then comes from AddRegion or, with a parent
 * heap, from Grow. Default answers for the heap interface and the fault reports stand in front.
 */
#include "engine/memory/heap.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/diag/assert.h"
#include "engine/memory/heap_local.h"
#include "engine/memory/memory.h"
#include "platform/process.h"

// ---------------------------------------------------------------------------
// Faults and debugger stops

void Heap_ReportFault(const char* file, int line, const char* message) {
  // Straight to the debugger output first: the assertion channel may be the
  // buffered console, and the process ends below.
  char text[512];
  snprintf(text, sizeof(text), "%s:%d heap fault: %s\n", file, line, message);
  Platform_OutputDebugString(text);
  snprintf(text, sizeof(text), "heap fault: %s", message);
  Util_AssertEntry(text, "Heap_ReportFault", file, line);
  // Going on would damage the heap, whatever the assertion handler decided.
  fflush(nullptr);
  // Does not return, and callers count on that: KZHEAP2::Free goes on to use the header right
  // after its check.
  abort();
}

// Only writes the message and returns; the caller decides how to go on.
void Heap_DebugStop(const char* message) {
  char text[512];
  snprintf(text, sizeof(text), "heap: %s\n", message);
  Platform_OutputDebugString(text);
}

// ---------------------------------------------------------------------------
// The interface's own answers

KZHEAPINTERFACE::~KZHEAPINTERFACE() = default;
// A heap overrides what it supports and inherits a refusal for the rest: null, 0 or an empty walk.
// KZEXTERNALHEAP, for one, has no Realloc of its own and so answers null.
void* KZHEAPINTERFACE::Realloc(void*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return nullptr; }
void* KZHEAPINTERFACE::ResizeNoCopy(void*, void*, uint32_t, uint32_t, uint32_t) { return nullptr; }
int KZHEAPINTERFACE::Split(void*, void*, uint32_t, void*, uint32_t, uint32_t, uint32_t) { return 0; }
int KZHEAPINTERFACE::Validate() { return 0; }
uint32_t KZHEAPINTERFACE::GetAllocatedCount() { return 0; }
uint32_t KZHEAPINTERFACE::GetAllocatedBytes() { return 0; }
uint32_t KZHEAPINTERFACE::GetFreeCount() { return 0; }
uint32_t KZHEAPINTERFACE::GetFreeBytes() { return 0; }
uint32_t KZHEAPINTERFACE::GetFreeCapacity() { return 0; }
uint32_t KZHEAPINTERFACE::GetRegionBytes() { return 0; }
uint32_t KZHEAPINTERFACE::GetLargestAllocatable(uint32_t) { return 0; }
uint32_t KZHEAPINTERFACE::GetPeakAllocatedBytes() { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockSize(KZHEAP_ITERATOR*, void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockSize(void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockOverhead(KZHEAP_ITERATOR*, void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockOverhead(void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockAlignment(KZHEAP_ITERATOR*, void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockAlignment(void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockPlacement(KZHEAP_ITERATOR*, void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockPlacement(void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockFileHash(KZHEAP_ITERATOR*, void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockFileHash(void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockLine(KZHEAP_ITERATOR*, void*) { return 0; }
uint32_t KZHEAPINTERFACE::GetBlockLine(void*) { return 0; }
int KZHEAPINTERFACE::IsBlockFree(KZHEAP_ITERATOR*, void*) { return 0; }
int KZHEAPINTERFACE::IsBlockFree(void*) { return 0; }
int KZHEAPINTERFACE::IsValidBlock(void*) { return 0; }
int KZHEAPINTERFACE::Contains(const void*) { return 0; }
int KZHEAPINTERFACE::AddRegion(void*, uint32_t, uint32_t, uint32_t) { return 0; }
// Drops the size and forwards through the virtual call, so a heap that overrides the short form
// answers both.
int KZHEAPINTERFACE::RemoveRegion(void* region, uint32_t) { return RemoveRegion(region); }
int KZHEAPINTERFACE::RemoveRegion(void*) { return 0; }
void* KZHEAPINTERFACE::FirstBlock(KZHEAP_ITERATOR*) { return nullptr; }
void* KZHEAPINTERFACE::NextBlock(KZHEAP_ITERATOR*) { return nullptr; }
void KZHEAPINTERFACE::Lock() {}
void KZHEAPINTERFACE::Unlock() {}
uint32_t KZHEAPINTERFACE::GetBreakOnFailure() { return break_on_failure; }
uint32_t KZHEAPINTERFACE::GetDefaultAlignment() { return default_alignment; }
uint32_t KZHEAPINTERFACE::GetDefaultPlacement() { return default_placement; }
KZHEAP_OUT_OF_MEMORY_HANDLER KZHEAPINTERFACE::GetOutOfMemoryHandler() { return out_of_memory_handler; }
void KZHEAPINTERFACE::SetBreakOnFailure(uint32_t flag) { break_on_failure = flag; }
void KZHEAPINTERFACE::SetDefaultAlignment(uint32_t alignment) { default_alignment = alignment; }
void KZHEAPINTERFACE::SetDefaultPlacement(uint32_t placement) {
  // A default that pointed to the default would settle nothing, so that value and larger ones
  // become fast placement.
  default_placement = placement >= KZHEAP_PLACEMENT_DEFAULT ? KZHEAP_PLACEMENT_FAST : placement;
}
void KZHEAPINTERFACE::SetOutOfMemoryHandler(KZHEAP_OUT_OF_MEMORY_HANDLER handler) {
  out_of_memory_handler = handler;
}

// ---------------------------------------------------------------------------
// General heap

namespace heap2_local {

// Layout of flags: bits 0 to 22 hold the line, bit 23 marks an allocated block, bits 24 and 25
// hold the placement, and bits 26 to 31 a log2, of the alignment while allocated and of the size
// while free.
constexpr uint32_t kAllocated = 1u << 23;
// Lines are cut to 23 bits so that they cannot spill into the allocated bit.
constexpr uint32_t kLineMask = (1u << 23) - 1;
constexpr uint32_t kPlacementMask = 3u << 24;
// End of a bin or allocated list. Offsets in the window's first granule are
// never real headers, so 1 cannot be mistaken for one.
constexpr uint32_t kMark = 1;

using namespace heap_local;
// Below 512 bytes a bin spans 16 sizes; from there each power of two has one bin. 100 goes to bin
// 6 and 600 to bin 41. Bins 32 to 40 stay empty, as 512 already gives 41.
inline uint32_t BinOf(uint32_t size) { return size < 512 ? size >> 4 : 32 + Log2(size); }
// The bin of a free block: its flags keep the log2 of its size.
KZHEAP_NO_ASAN inline uint32_t FreeBinOf(const KZHEAP2_BLOCK* b) {
  return b->size < 512 ? b->size >> 4 : 32 + (b->flags >> 26);
}

// Header copies and clears by words: no library call, which the sanitizer
// would check against the poisoned header.
KZHEAP_NO_ASAN inline void CopyHeader(KZHEAP2_BLOCK* to, const KZHEAP2_BLOCK* from) {
  // All eight words are read before the first is written, because MoveHeader may shift a header by
  // less than its own 32 bytes.
  uint32_t w[8];
  const uint32_t* s = reinterpret_cast<const uint32_t*>(from);
  for (int i = 0; i < 8; ++i) w[i] = s[i];
  uint32_t* d = reinterpret_cast<uint32_t*>(to);
  for (int i = 0; i < 8; ++i) d[i] = w[i];
}
KZHEAP_NO_ASAN inline void ClearWords(void* p, int words) {
  uint32_t* d = static_cast<uint32_t*>(p);
  for (int i = 0; i < words; ++i) d[i] = 0;
}
// Debug fill of bytes that may be poisoned; leaves them poisoned.
inline void FillPoisoned(void* p, int value, size_t n) {
  KZHEAP_UNPOISON(p, n);
  memset(p, value, n);
  KZHEAP_POISON(p, n);
}

// Table of live general heaps: a region names its heap by slot.
constexpr uint32_t kMaxHeaps = 4096;
// Register and Unregister change slots under g_heaps_lock; Lookup reads them without it, hence the
// atomics.
std::atomic<KZHEAP2*> g_heaps[kMaxHeaps];
std::mutex g_heaps_lock;

// The handle is the slot number plus one, times four: slot 0 gives 4 and the last slot 16384. 0 is
// left to mean that the table was full.
uint32_t Register(KZHEAP2* heap) {
  std::lock_guard<std::mutex> guard(g_heaps_lock);
  for (uint32_t i = 0; i < kMaxHeaps; ++i) {
    if (!g_heaps[i].load(std::memory_order_relaxed)) {
      g_heaps[i].store(heap, std::memory_order_release);
      return (i + 1) << 2;
    }
  }
  return 0;
}

// Clears the slot when it still names this heap (it may have been given up
// early and taken by another heap since).
void Unregister(uint32_t handle, KZHEAP2* heap) {
  if (!handle) return;
  std::lock_guard<std::mutex> guard(g_heaps_lock);
  KZHEAP2* expected = heap;
  g_heaps[(handle >> 2) - 1].compare_exchange_strong(expected, nullptr);
}

// The handle may have been read from memory that only looks like a region, so its form and range
// are checked before it indexes the table.
KZHEAP2* Lookup(uint32_t handle) {
  if (!handle || (handle & 3) || (handle >> 2) > kMaxHeaps) return nullptr;
  return g_heaps[(handle >> 2) - 1].load(std::memory_order_acquire);
}

}  // namespace heap2_local

KZHEAP2::KZHEAP2() { type_id = KZHEAP2_TYPE_ID; }

KZHEAP_NO_ASAN KZHEAP2::~KZHEAP2() {
  if (!initialised) return;
  // Free every allocated block (emptied owned regions go back to the parent
  // on the way). Freeing a block never moves the next allocated header.
  for (uint32_t ro = region_low; ro;) {
    KZHEAP2_REGION* r = R(ro);
    // Read now, as the region may have been given back by the time the loop moves on.
    const uint32_t higher = r->prev.offset;
    uint32_t bo = r->sentinel.next.offset;
    while (bo && bo != r->sentinel.prev.offset && !IsAllocated(B(bo))) bo = B(bo)->next.offset;
    while (bo != r->sentinel.prev.offset) {
      uint32_t next = B(bo)->next.offset;
      while (next != r->sentinel.prev.offset && !IsAllocated(B(next))) next = B(next)->next.offset;
      // next and last are worked out before Free, which may release the region together with the
      // end marker they are compared with.
      const int last = next == r->sentinel.prev.offset;
      KZHEAP2::Free(DataOf(B(bo)), KZHEAP2_FILE_HASH, __LINE__);
      if (last) break;  // the region may be gone now
      bo = next;
    }
    ro = higher;
  }
  // The regions that remain hold free space only and are about to go, so the bins are dropped
  // whole instead of block by block.
  for (uint32_t& b : bins) b = 0;
  bin_mask = 0;
  free_count = 0;
  free_bytes = 0;
  hint = 0;
  while (region_low) {
    KZHEAP2_REGION* r = R(region_low);
    uint32_t owned = r->owned;
    // The end marker's 32 bytes belong to the region too.
    uintptr_t end = Addr(B(r->sentinel.prev.offset)) + 32;
    UnlinkRegion(r);
    KZHEAP_UNPOISON(r, end - reinterpret_cast<uintptr_t>(r));
    // The same choice of heap as in Grow, so the buffer goes back where it came from. Regions
    // added by a caller are only unlinked.
    if (owned && parent) (parent->owner ? parent->owner : parent)->Free(r, KZHEAP2_FILE_HASH, __LINE__);
  }
  initialised = 0;
  heap2_local::Unregister(handle, this);
  handle = 0;
}

// Gives up the slot but keeps handle, which the regions still carry, so CheckHeader goes on
// accepting them while Lookup no longer leads to this heap.
void KZHEAP2::Withdraw() { heap2_local::Unregister(handle, this); }

// Adds no memory itself. A guard size of 5 is rounded up to 8, which keeps headers at multiples of
// 4.
void KZHEAP2::Init(uint32_t guard_size, KZHEAPINTERFACE* parent_heap, uintptr_t user, const char16_t* heap_name) {
  guard = (guard_size + 3) & ~3u;
  free_bytes = free_count = allocated_bytes = allocated_count = peak_allocated_bytes = 0;
  parent = parent_heap;
  // The least that Grow asks the parent for, 4 MiB.
  grow_size = 0x400000;
  debug_level = 0;
  split_gaps = reentrant = no_growth = 0;
  fallback = nullptr;
  hint = 0;
  for (uint32_t& b : bins) b = 0;
  bin_mask = 0;
  region_high = region_low = 0;
  name = heap_name;
  user_value = user;
  base = Window_Base();
  if (!base) return;
  if (!handle) handle = heap2_local::Register(this);
  // With the table full the heap is not initialised: Alloc ends in Retry and AddRegion returns 0.
  initialised = handle ? 1 : 0;
}

// Measured by the distance to the next header, so it includes slack past the requested size.
// Without guards, headers at 0x1000 and 0x1070 leave 0x50 bytes.
KZHEAP_NO_ASAN __attribute__((always_inline)) inline uint32_t KZHEAP2::Usable(const KZHEAP2_BLOCK* b) const {
  return static_cast<uint32_t>(Addr(B(b->next.offset)) - Addr(b) - 32 - 2 * guard);
}
// The sentinel, the end marker and a header just taken out of its list have list_next 0 and so are
// neither free nor allocated. That stops a merge at a region's edge without a special test.
KZHEAP_NO_ASAN __attribute__((always_inline)) inline int KZHEAP2::IsFree(const KZHEAP2_BLOCK* b) const {
  return !(b->flags & heap2_local::kAllocated) && b->list_next.offset != 0;
}
KZHEAP_NO_ASAN __attribute__((always_inline)) inline int KZHEAP2::IsAllocated(const KZHEAP2_BLOCK* b) const {
  return (b->flags & heap2_local::kAllocated) && b->list_next.offset != 0;
}

// Puts b at the head of its bin. b->size must be final, because the bin is worked out from it here
// and again on removal.
KZHEAP_NO_ASAN __attribute__((always_inline)) inline void KZHEAP2::BinInsert(KZHEAP2_BLOCK* b) {
  using namespace heap2_local;
  uint32_t i = BinOf(b->size);
  uint32_t o = O(b);
  b->list_prev.offset = kMark;
  b->list_next.offset = bins[i] ? bins[i] : kMark;
  if (bins[i]) B(bins[i])->list_prev.offset = o;
  bins[i] = o;
  bin_mask |= uint64_t{1} << i;
  free_bytes += b->size;
  free_count++;
}

KZHEAP_NO_ASAN __attribute__((always_inline)) inline void KZHEAP2::BinRemove(KZHEAP2_BLOCK* b) {
  BinRemoveAt(b, heap2_local::BinOf(b->size));
}

// i must be the bin that b hangs in; callers that already know it save working it out.
KZHEAP_NO_ASAN __attribute__((always_inline)) inline void KZHEAP2::BinRemoveAt(KZHEAP2_BLOCK* b, uint32_t i) {
  using namespace heap2_local;
  uint32_t p = b->list_prev.offset, n = b->list_next.offset;
  if (p == kMark) {
    // An empty bin holds 0, not the list mark, and loses its bit in bin_mask. The searches rely on
    // that bit, since they follow bins[i] without testing for 0.
    bins[i] = n == kMark ? 0 : n;
    if (!bins[i]) bin_mask &= ~(uint64_t{1} << i);
  } else {
    B(p)->list_next.offset = n;
  }
  if (n != kMark) B(n)->list_prev.offset = p;
  b->list_prev.offset = b->list_next.offset = 0;
  // hint must name a block that is in a bin, which Validate checks.
  if (hint == O(b)) hint = 0;
  free_bytes -= b->size;
  free_count--;
}

// Allocated blocks carry the list mark in both list words but are not
// chained: a chain would touch two more headers on every free. The block
// walk finds them when the heap is destroyed.
KZHEAP_NO_ASAN inline void KZHEAP2::AllocListAppend(KZHEAP2_BLOCK* b) {
  b->list_prev.offset = heap2_local::kMark;
  b->list_next.offset = heap2_local::kMark;
}

KZHEAP_NO_ASAN inline void KZHEAP2::AllocListRemove(KZHEAP2_BLOCK* b) { b->list_prev.offset = b->list_next.offset = 0; }

// b's links must be final before this call, because allocated_bytes grows by the distance to the
// next header, not by size.
KZHEAP_NO_ASAN __attribute__((always_inline)) inline void KZHEAP2::MarkAllocated(KZHEAP2_BLOCK* b, uint32_t size, uint32_t align_log2,
                                           uint32_t placement, uint32_t file_hash, uint32_t line) {
  using namespace heap2_local;
  b->flags = (line & kLineMask) | kAllocated | ((placement & 3) << 24) | (align_log2 << 26);
  b->size = size;
  b->file_hash = file_hash;
  AllocListAppend(b);
  allocated_count++;
  allocated_bytes += Usable(b);
  if (allocated_bytes > peak_allocated_bytes) peak_allocated_bytes = allocated_bytes;
}

// Has to come before the links around b change, so that Usable takes off what was counted for it.
// The allocated bit stays set; the zeroed list words alone end the allocated state.
KZHEAP_NO_ASAN __attribute__((always_inline)) inline void KZHEAP2::TakeOutAllocated(KZHEAP2_BLOCK* b) {
  AllocListRemove(b);
  allocated_count--;
  allocated_bytes -= Usable(b);
}

// Moves a header that is in no list to a new position inside the same gap;
// the block before it gains or loses the bytes in between.
KZHEAP_NO_ASAN KZHEAP2_BLOCK* KZHEAP2::MoveHeader(KZHEAP2_BLOCK* from, uintptr_t to) {
  KZHEAP2_BLOCK* p = B(from->prev.offset);
  // The move changes p's extent, so its state is read and its old share taken off first. A free p
  // also leaves its bin here, while its old size still leads to the right one.
  int pa = IsAllocated(p), pf = IsFree(p);
  if (pa) allocated_bytes -= Usable(p);
  if (pf) BinRemove(p);
  KZHEAP2_BLOCK* n = reinterpret_cast<KZHEAP2_BLOCK*>(to);
  heap2_local::CopyHeader(n, from);
  uint32_t o = O(n);
  B(n->prev.offset)->next.offset = o;
  B(n->next.offset)->prev.offset = o;
  if (pa) {
    allocated_bytes += Usable(p);
    if (allocated_bytes > peak_allocated_bytes) peak_allocated_bytes = allocated_bytes;
    if (debug_level >= 2) FillGuards(p);  // its trailing guard moved with its end
  }
  // Back into the bins under its new size. The moved header has zero list words, so InsertFree
  // does not swallow it.
  if (pf) InsertFree(p, p->file_hash, p->flags & heap2_local::kLineMask, 0, 0);
  return n;
}

// The first header position at or after x whose data is 16-byte aligned.
// Headers split off or moved back by a neighbour go there, so that the next
// allocation from the free block needs no header move.
inline uintptr_t KZHEAP2::HeaderAfter(uintptr_t x) const {
  // Without guards this rounds x up to 16: 0x1004 becomes 0x1010. With 4 guard bytes 0x1004 gives
  // 0x100C, whose data starts at 0x1030.
  return heap2_local::Up(x + 32 + guard, 16) - 32 - guard;
}

inline uintptr_t KZHEAP2::RegionFirstPosition(const KZHEAP2_REGION* r) const {
  // For a region at 0x2000 with 8 guard bytes the header goes to 0x2030 and the data to 0x2058.
  // AddRegion computes the same place, and the two must agree.
  return heap2_local::Up(reinterpret_cast<uintptr_t>(r) + 80 + guard, 4) - guard - 32;
}

// Expects f to be linked in address order but in no list. Returns the block that now holds its
// space, which may be an earlier or a moved header, so callers must not go on using f. Unless
// no_backward is set, no free neighbour is left beside the result.
KZHEAP_NO_ASAN KZHEAP2_BLOCK* KZHEAP2::InsertFree(KZHEAP2_BLOCK* f, uint32_t file_hash, uint32_t line,
                                                  int no_backward, int fill) {
  using namespace heap2_local;
  KZHEAP2_BLOCK* n = B(f->next.offset);
  {
    // The bin neighbours of free neighbours are unlinked below: start fetching them.
    const KZHEAP2_BLOCK* p = B(f->prev.offset);
    if (IsFree(n)) {
      if (n->list_prev.offset != kMark) __builtin_prefetch(B(n->list_prev.offset));
      if (n->list_next.offset != kMark) __builtin_prefetch(B(n->list_next.offset));
    }
    if (!no_backward && IsFree(p)) {
      if (p->list_prev.offset != kMark) __builtin_prefetch(B(p->list_prev.offset));
      if (p->list_next.offset != kMark) __builtin_prefetch(B(p->list_next.offset));
    }
  }
  if (IsFree(n)) {
    BinRemove(n);
    f->next = n->next;
    B(n->next.offset)->prev.offset = O(f);
    if (fill) FillPoisoned(n, 0x86, 32);
  }
  if (!no_backward) {
    KZHEAP2_BLOCK* p = B(f->prev.offset);
    if (IsFree(p)) {
      BinRemove(p);
      p->next = f->next;
      B(f->next.offset)->prev.offset = O(p);
      if (fill) FillPoisoned(f, 0x86, 32);
      f = p;
    }
    p = B(f->prev.offset);
    if (IsAllocated(p)) {
      // The first header place behind p's requested bytes and trailing guard, so f wins back p's
      // slack. Without guards, 40 bytes of p at 0x1020 end at 0x1048, and f moves down from 0x1080
      // to 0x1050.
      uintptr_t pos = HeaderAfter(Addr(p) + 32 + 2 * guard + p->size);
      if (pos < Addr(f)) f = MoveHeader(f, pos);
    }
    // A free first block always starts right after the region header.
    if (f->prev.offset == f->region.offset + 12) {
      uintptr_t first = RegionFirstPosition(R(f->region.offset));
      if (Addr(f) != first) f = MoveHeader(f, first);
    }
  }
  uint32_t size = Usable(f);
  // Rebuilding the word clears the allocated bit. The placement bits are kept, while the log2 now
  // stands for the size.
  f->flags = (line & kLineMask) | (f->flags & kPlacementMask) | (Log2(size) << 26);
  f->file_hash = file_hash;
  f->size = size;
  BinInsert(f);
  // BinInsert has already counted f in free_bytes. A block with more than half of them is the
  // largest without any search: 600 of 1000 leaves at most 400 for another.
  if (size > free_bytes / 2 || (hint && hint_size < size)) {
    hint = O(f);
    hint_size = size;
  }
  return f;
}

// Only searches; the block stays in its bin until Carve takes it out. Fast placement is content
// with the first fit, while high placement has to compare the addresses of the blocks it visits.
// Null means that no visited block fits.
KZHEAP_NO_ASAN KZHEAP2_BLOCK* KZHEAP2::FindFree(uint32_t size, uint32_t alignment, uint32_t placement) {
  using namespace heap2_local;
  const uintptr_t a = alignment < 16 ? 16 : alignment;
  KZHEAP2_BLOCK *lowest = nullptr, *highest = nullptr, *best = nullptr, *largest = nullptr;
  // Bins to visit, lowest first: small bins from the request's bin, then the
  // power-of-two bins up to the size of the largest free block.
  uint32_t start = placement == KZHEAP_PLACEMENT_FAST ? (size + 15) >> 4 : size >> 4;
  // For 100 bytes fast placement starts at bin 7, where blocks have at least 112; the others start
  // at bin 6 and must reject blocks of 96 to 99.
  uint64_t m = start < 32 ? (0xFFFFFFFFull & (~0ull << start)) : 0;
  m |= ~0ull << (32 + Log2(size > 512 ? size : 512));
  m &= bin_mask;
  const uint32_t limit = hint ? hint_size : 0xFFFFFFFFu;
  while (m) {
    uint32_t bin = static_cast<uint32_t>(__builtin_ctzll(m));
    m &= m - 1;
    // Bin 32 + k holds sizes from 2^k up. With a hint of 5000 bytes the visit ends before bin 45,
    // whose blocks start at 8192.
    if (bin >= 32 && (1ull << (bin - 32)) > limit) break;
    for (uint32_t o = bins[bin]; o != kMark; o = B(o)->list_next.offset) {
      KZHEAP2_BLOCK* b = B(o);
      uintptr_t first = Addr(b) + 32 + guard;
      // Aligning can cost space, so a block larger than size may still be too small: with first at
      // 0x1024 and alignment 16, 12 bytes are lost.
      if (Up(first, a) + size > first + b->size) continue;
      if (placement == KZHEAP_PLACEMENT_FAST) return b;
      if (!largest) {
        lowest = highest = best = largest = b;
      } else {
        if (b < lowest) lowest = b;
        if (b > highest) highest = b;
        if (b->size > largest->size) largest = b;
        if (b->size > best->size) best = b;
      }
      if (placement == KZHEAP_PLACEMENT_BEST_FIT && b->size == size) return b;
    }
  }
  if (largest) {
    hint = O(largest);
    hint_size = largest->size;
  }
  if (placement == KZHEAP_PLACEMENT_BEST_FIT) return best;
  if (placement == KZHEAP_PLACEMENT_HIGH) return highest;
  return lowest;
}

// Turns free block b into the allocated block [data, data + size); the gaps
// before and after become free blocks or slack of the neighbour.
KZHEAP_NO_ASAN KZHEAP2_BLOCK* KZHEAP2::Carve(KZHEAP2_BLOCK* b, uintptr_t data, uint32_t size,
                                             uint32_t align_log2, uint32_t placement, uint32_t file_hash,
                                             uint32_t line, int split_both, uint32_t requested_size) {
  using namespace heap2_local;
  __builtin_prefetch(B(b->next.offset));
  if (b->list_next.offset != kMark) __builtin_prefetch(B(b->list_next.offset));
  BinRemove(b);
  // The address that block and tail may reach, leaving room for a trailing guard before the next
  // header.
  uintptr_t end = Addr(B(b->next.offset)) - guard;
  uintptr_t first_data = Addr(b) + 32 + guard;
  KZHEAP2_BLOCK* blk = b;
  if (data != first_data) {
    uintptr_t nh = data - guard - 32;
    int split_front = split_both || placement == KZHEAP_PLACEMENT_HIGH || split_gaps;
    // A front block needs a second header, two more guards and at least one byte. Without guards,
    // data 0x30 bytes past first_data leaves a front of 16 bytes; at 0x20 nothing would be left,
    // so the header moves up instead.
    if (split_front && data - 2 * guard - 32 > first_data) {
      KZHEAP2_BLOCK* n = reinterpret_cast<KZHEAP2_BLOCK*>(nh);
      // Zero list words make n neither free nor allocated, so the InsertFree of b below does not
      // merge with it.
      ClearWords(n, 8);
      n->region = b->region;
      n->prev.offset = O(b);
      n->next = b->next;
      B(b->next.offset)->prev.offset = O(n);
      b->next.offset = O(n);
      // b keeps the front part; its size and bin are worked out again from the shorter extent.
      InsertFree(b, file_hash, line, 0, 0);
      blk = n;
    } else {
      blk = MoveHeader(b, nh);
    }
  }
  // High placement puts the block at the top, so the bytes that alignment leaves behind it stay as
  // slack unless both splits are asked for.
  int split_tail = split_both || placement != KZHEAP_PLACEMENT_HIGH || split_gaps;
  const uintptr_t tail = HeaderAfter(data + size + guard);
  // The tail must hold a header, its guards and at least one byte. For 40 bytes at 0x1020 without
  // guards the tail header goes to 0x1050: a next header at 0x1080 leaves it 16 bytes, one at
  // 0x1070 leaves none, and the block keeps the space.
  if (split_tail && tail + 32 + guard < end) {
    KZHEAP2_BLOCK* t = reinterpret_cast<KZHEAP2_BLOCK*>(tail);
    ClearWords(t, 8);
    t->region = blk->region;
    t->prev.offset = O(blk);
    t->next = blk->next;
    B(blk->next.offset)->prev.offset = O(t);
    blk->next.offset = O(t);
    // The tail follows a block in no list, so only a free block after it can merge.
    KZHEAP2_BLOCK* n = B(t->next.offset);
    if (IsFree(n)) {
      BinRemove(n);
      t->next = n->next;
      B(n->next.offset)->prev.offset = O(t);
    }
    const uint32_t tail_size = Usable(t);
    t->flags = (line & kLineMask) | (Log2(tail_size) << 26);
    t->file_hash = file_hash;
    t->size = tail_size;
    BinInsert(t);
    if (tail_size > free_bytes / 2 || (hint && hint_size < tail_size)) {
      hint = O(t);
      hint_size = tail_size;
    }
  }
  // Comes last, because the block's extent is final only after both splits.
  MarkAllocated(blk, requested_size, align_log2, placement, file_hash, line);
  return blk;
}

// The trailing guard stands at the end of the usable extent, not right behind the requested size,
// so it must be written anew when the next header moves.
KZHEAP_NO_ASAN void KZHEAP2::FillGuards(KZHEAP2_BLOCK* b) {
  if (!guard) return;
  uint8_t* data = DataOf(b);
  heap2_local::FillPoisoned(data - guard, 0x87, guard);
  heap2_local::FillPoisoned(data + Usable(b), 0x87, guard);
}

// Passes only for guards that FillGuards has written. Allocation writes them from debug level 2,
// while freeing and resizing check them from level 3.
KZHEAP_NO_ASAN void KZHEAP2::CheckGuards(KZHEAP2_BLOCK* b) {
  if (!guard) return;
  uint8_t* data = DataOf(b);
  uint8_t* ends[2] = {data - guard, data + Usable(b)};
  for (uint8_t* g : ends)
    for (uint32_t i = 0; i < guard; ++i)
      if (g[i] != 0x87) Heap_ReportFault(__FILE__, __LINE__, "KZHEAP2: guard bytes of a block were overwritten");
}

// The last step of a failed request: the handler may name another heap to serve it. Oversized
// requests and an uninitialised heap end here as well.
KZHEAP_NO_ASAN void* KZHEAP2::Retry(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                                    uint32_t line) {
  if (out_of_memory_handler) {
    if (KZHEAPINTERFACE* other = out_of_memory_handler(this, size, alignment, placement, file_hash, line))
      if (void* p = other->Alloc(size, alignment, placement, file_hash, line)) return p;
  }
  if (break_on_failure) Heap_DebugStop("KZHEAP2::Alloc failed");
  return nullptr;
}

// The common case of Alloc: the heap's first-fit placement at alignment 16
// or less, no guard bytes, no debug checks. Same result as the general path.
KZHEAP_NO_ASAN inline void* KZHEAP2::AllocFast(uint32_t size, uint32_t align_log2, uint32_t file_hash, uint32_t line) {
  using namespace heap2_local;
  // Every bin from the request's upward: the power-of-two bins below 2^9
  // are always empty, so one shift serves small and large requests.
  const uint32_t start = size < 512 ? (size + 15) >> 4 : 32 + Log2(size);
  uint64_t m = bin_mask & (~0ull << start);
  const uint32_t limit = hint ? hint_size : 0xFFFFFFFFu;
  KZHEAP2_BLOCK* b = nullptr;
  uint32_t found_bin = 0;
  while (m && !b) {
    const uint32_t bin = static_cast<uint32_t>(__builtin_ctzll(m));
    m &= m - 1;
    if (bin >= 32 && (1ull << (bin - 32)) > limit) break;
    for (uint32_t o = bins[bin]; o != kMark; o = B(o)->list_next.offset) {
      KZHEAP2_BLOCK* c = B(o);
      const uintptr_t first = Addr(c) + 32;
      if (Up(first, 16) + size <= first + c->size) {
        b = c;
        found_bin = bin;
        break;
      }
    }
  }
  if (!b) return nullptr;
  // The bin successor and the next header are written below.
  if (b->list_next.offset != kMark) __builtin_prefetch(B(b->list_next.offset), 1);
  __builtin_prefetch(B(b->next.offset), 1);
  const uintptr_t data = Up(Addr(b) + 32, 16);
  if (data != Addr(b) + 32) {
    // The header has to move here, so the general cut does the work; it takes b out of its bin
    // itself.
    Carve(b, data, size, align_log2, KZHEAP_PLACEMENT_FAST, file_hash, line, 0, size);
  } else {
    KZHEAP2_BLOCK* next = B(b->next.offset);
    BinRemoveAt(b, found_bin);
    const uintptr_t tail = HeaderAfter(data + size);
    if (tail + 32 < Addr(next)) {
      if (const uint32_t head = bins[BinOf(static_cast<uint32_t>(Addr(next) - tail - 32))])
        __builtin_prefetch(B(head), 1);
      // The block after a free block is never free: the tail merges with nothing.
      KZHEAP2_BLOCK* t = reinterpret_cast<KZHEAP2_BLOCK*>(tail);
      const uint32_t to = O(t);
      // The links, flags, hash and size are written here and the list words by BinInsert, so the
      // old bytes under the new header need no clearing.
      t->prev.offset = O(b);
      t->next.offset = O(next);
      t->region = b->region;
      next->prev.offset = to;
      b->next.offset = to;
      const uint32_t tail_size = static_cast<uint32_t>(Addr(next) - tail - 32);
      t->flags = (line & kLineMask) | (Log2(tail_size) << 26);
      t->file_hash = file_hash;
      t->size = tail_size;
      BinInsert(t);
      if (tail_size > free_bytes / 2 || (hint && hint_size < tail_size)) {
        hint = to;
        hint_size = tail_size;
      }
    }
    // Follows the tail split, because the extent counted here ends at the new next header.
    MarkAllocated(b, size, align_log2, KZHEAP_PLACEMENT_FAST, file_hash, line);
  }
  // Only the requested bytes are opened, so the address sanitizer can report use of the slack
  // behind them.
  KZHEAP_UNPOISON(reinterpret_cast<void*>(data), size);
  return reinterpret_cast<void*>(data);
}

// The common case of Free: no fallback heap, no guard bytes, no debug checks.
// The same steps as the general path, without its calls.
KZHEAP_NO_ASAN __attribute__((always_inline)) inline void KZHEAP2::FreeFast(KZHEAP2_BLOCK* b, uint32_t file_hash, uint32_t line) {
  using namespace heap2_local;
  KZHEAP2_BLOCK* n = B(b->next.offset);
  KZHEAP2_BLOCK* p = B(b->prev.offset);
  // Both neighbours decide the merge: read them together, so that neither
  // waits for the other (the free test of each is unpredictable).
  const int n_free = IsFree(n);
  const int p_free = IsFree(p);
  // Taken before a merge changes the links: this is b's share in allocated_bytes and the span to
  // poison.
  const uint32_t usable = static_cast<uint32_t>(Addr(n) - Addr(b) - 32);
  // Without a merge the block heads its bin: fetch the head it goes before.
  if (const uint32_t head = bins[BinOf(usable)]) __builtin_prefetch(B(head), 1);
  allocated_count--;
  allocated_bytes -= usable;
  b->list_prev.offset = b->list_next.offset = 0;
  KZHEAP_POISON(reinterpret_cast<uint8_t*>(b) + 32, usable);
  KZHEAP2_BLOCK* f = b;
  if (n_free) {
    BinRemoveAt(n, FreeBinOf(n));
    // The next block is joined first, so the link handed on to p below already skips it.
    b->next = n->next;
    B(n->next.offset)->prev.offset = O(b);
  }
  if (p_free) {
    BinRemoveAt(p, FreeBinOf(p));
    p->next = b->next;
    B(b->next.offset)->prev.offset = O(p);
    f = p;
    // Merges leave no two free blocks side by side, so one step backward is enough and this p is
    // only asked for its slack.
    p = B(f->prev.offset);
  }
  if (IsAllocated(p)) {
    const uintptr_t pos = HeaderAfter(Addr(p) + 32 + p->size);
    if (pos < Addr(f)) f = MoveHeader(f, pos);
  }
  if (f->prev.offset == f->region.offset + 12) {
    const uintptr_t first = RegionFirstPosition(R(f->region.offset));
    if (Addr(f) != first) f = MoveHeader(f, first);
  }
  const uint32_t size = Usable(f);
  f->flags = (line & kLineMask) | (f->flags & kPlacementMask) | (Log2(size) << 26);
  f->file_hash = file_hash;
  f->size = size;
  BinInsert(f);
  if (size > free_bytes / 2 || (hint && hint_size < size)) {
    hint = O(f);
    hint_size = size;
  }
  // f follows the sentinel, and the header behind it is the end marker, whose next leads back to
  // the sentinel: the region holds nothing else.
  if (parent && f->prev.offset == f->region.offset + 12 && B(f->next.offset)->next.offset == f->region.offset + 12)
    ReleaseEmptyRegions();
}

KZHEAP_NO_ASAN void* KZHEAP2::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                                    uint32_t line) {
  if (placement >= KZHEAP_PLACEMENT_DEFAULT) placement = default_placement & 3;
  // Must not stay 0, because the fast path takes the log2 of alignment - 1, rounded up: 8 gives 3
  // and 12 gives 4. A size of 0 wraps to the largest number in the test below and so takes the
  // general path.
  if (!alignment) alignment = default_alignment ? default_alignment : 4;
  // One test for the common case: fast placement, no guards, no debug level
  // (placement is 0 for fast), and 0 < size <= 0xFFFFFF00.
  if ((placement | guard | debug_level) == 0 && alignment <= 16 && size - 1 < 0xFFFFFF00u && initialised)
    if (void* p = AllocFast(size, alignment <= 1 ? 0 : 32 - __builtin_clz(alignment - 1), file_hash, line)) return p;
  // Also reached when AllocFast finds nothing, since growth, fallback and failure are handled
  // there.
  return AllocGeneral(size, alignment, placement, file_hash, line);
}

KZHEAP_NO_ASAN __attribute__((noinline)) void* KZHEAP2::AllocGeneral(uint32_t size, uint32_t alignment,
                                                                     uint32_t placement, uint32_t file_hash,
                                                                     uint32_t line) {
  using namespace heap2_local;
  // A request for nothing still gets a block of its own, with one byte.
  if (!size) {
    size = 1;
    alignment = 1;
  }
  alignment = Pow2(alignment);
  if (!initialised || size > 0xFFFFFF00u) return Retry(size, alignment, placement, file_hash, line);
  if (debug_level >= 10) Validate();
  KZHEAP2_BLOCK* b = FindFree(size, alignment, placement);
  if (!b) {
    if (!parent) {
      if (fallback && !reentrant) {
        // Keeps a call that comes back to this heap in the meantime from going to the fallback
        // again.
        reentrant = 1;
        void* p = fallback->Alloc(size, alignment, placement, file_hash, line);
        reentrant = 0;
        if (p) return p;
      }
    } else if (Grow(size, alignment)) {
      // The new region is in the bins now, so the same search applies the same placement rule to
      // it.
      b = FindFree(size, alignment, placement);
    }
    if (!b) return Retry(size, alignment, placement, file_hash, line);
  }
  uintptr_t data;
  // High placement counts back from the next header; FindFree has made sure that an aligned place
  // fits. The others take the first aligned address. Data stands on at least 16 bytes in either
  // case.
  if (placement == KZHEAP_PLACEMENT_HIGH)
    data = Down(Addr(B(b->next.offset)) - guard - size, alignment < 16 ? 16 : alignment);
  else
    data = Up(Up(Addr(b) + 32 + guard, alignment), 16);
  KZHEAP2_BLOCK* blk = Carve(b, data, size, Log2(alignment), placement, file_hash, line, 0, size);
  KZHEAP_UNPOISON(reinterpret_cast<void*>(data), size);
  if (debug_level >= 1) memset(reinterpret_cast<void*>(data), 0x8E, size);
  if (debug_level >= 2) FillGuards(blk);
  return reinterpret_cast<void*>(data);
}

KZHEAP_NO_ASAN int KZHEAP2::Grow(uint32_t size, uint32_t alignment) {
  using namespace heap2_local;
  if (no_growth) Heap_DebugStop("KZHEAP2 grows while growth is switched off");
  // Adds the 144 bytes and two guards that AddRegion asks for, and room to align. 1000 bytes at
  // alignment 16 need 1160 and so get the 4 MiB minimum; 5000000 need 5000160. The sum is taken in
  // 64 bits, so a huge size is refused below instead of wrapping.
  uint64_t need = uint64_t{size} + 2 * guard + 144 + alignment;
  if (need < grow_size) need = grow_size;
  need = (need + 15) & ~uint64_t{15};
  if (need > 0xFFFFFFF0u) return 0;
  KZHEAPINTERFACE* source = parent->owner ? parent->owner : parent;
  void* buffer = source->Alloc(static_cast<uint32_t>(need), 0, KZHEAP_PLACEMENT_DEFAULT, KZHEAP2_FILE_HASH, __LINE__);
  if (!buffer) return 0;
  // The region must start exactly at the buffer. AddRegion would round an odd address up, and
  // owned below and the later Free both take the two addresses for the same.
  if ((reinterpret_cast<uintptr_t>(buffer) & 3) ||
      !AddRegion(buffer, static_cast<uint32_t>(need), KZHEAP2_FILE_HASH, __LINE__)) {
    source->Free(buffer, KZHEAP2_FILE_HASH, __LINE__);
    return 0;
  }
  // Set afterwards, because AddRegion clears the region header.
  static_cast<KZHEAP2_REGION*>(buffer)->owned = 1;
  return 1;
}

// The list runs from region_high down to region_low: next leads to the lower region, prev to the
// higher.
KZHEAP_NO_ASAN void KZHEAP2::UnlinkRegion(KZHEAP2_REGION* r) {
  uint32_t n = r->next.offset, p = r->prev.offset;
  if (p) R(p)->next.offset = n;
  else region_high = n;
  if (n) R(n)->prev.offset = p;
  else region_low = p;
  r->next.offset = r->prev.offset = 0;
}

// Needs a parent, which the callers test for. The scan starts afresh after each release, because
// the list has changed, and ends when no owned region is empty.
KZHEAP_NO_ASAN void KZHEAP2::ReleaseEmptyRegions() {
  KZHEAPINTERFACE* target = parent->owner ? parent->owner : parent;
  for (;;) {
    KZHEAP2_REGION* found = nullptr;
    for (uint32_t o = region_low; o; o = R(o)->prev.offset) {
      KZHEAP2_REGION* r = R(o);
      // Regions added by a caller stay even when they are empty.
      if (!r->owned) continue;
      KZHEAP2_BLOCK* first = B(r->sentinel.next.offset);
      if (IsFree(first) && first->next.offset == r->sentinel.prev.offset) {
        found = r;
        break;
      }
    }
    if (!found) return;
    // The free block leaves its bin before the memory goes, or the bin would keep an offset into
    // memory that the parent may hand out again.
    BinRemove(B(found->sentinel.next.offset));
    uintptr_t end = Addr(B(found->sentinel.prev.offset)) + 32;
    UnlinkRegion(found);
    KZHEAP_UNPOISON(found, end - reinterpret_cast<uintptr_t>(found));
    target->Free(found, KZHEAP2_FILE_HASH, __LINE__);
  }
}

KZHEAP_NO_ASAN void KZHEAP2::Free(void* block, uint32_t file_hash, uint32_t line) {
  if (!block) return;
  // These settings rule out the extra work of FreeGeneral.
  if ((guard | debug_level) == 0 && !fallback) {
    KZHEAP2_BLOCK* b = HeaderOf(block);
    if (!IsAllocated(b)) Heap_ReportFault(__FILE__, __LINE__, "KZHEAP2::Free: the block is not allocated");
    // Without a hash from the caller the free block keeps the one from its allocation.
    if (!file_hash) {
      file_hash = b->file_hash;
      line = b->flags & heap2_local::kLineMask;
    }
    FreeFast(b, file_hash, line);
    return;
  }
  FreeGeneral(block, file_hash, line);
}

KZHEAP_NO_ASAN __attribute__((noinline)) void KZHEAP2::FreeGeneral(void* block, uint32_t file_hash, uint32_t line) {
  using namespace heap2_local;
  // Asked before the header is judged, since a block of the fallback heap would end in a fault
  // below.
  if (fallback && !reentrant && GetOwningHeap(block, guard) != this) {
    reentrant = 1;
    fallback->Free(block, KZHEAP2_FILE_HASH, __LINE__);
    reentrant = 0;
    return;
  }
  KZHEAP2_BLOCK* b = HeaderOf(block);
  // Both neighbours are read for the merge: fetch them together.
  __builtin_prefetch(B(b->next.offset));
  __builtin_prefetch(B(b->prev.offset));
  if (debug_level >= 10) Validate();
  if (debug_level >= 2 && !CheckHeader(b, 1))
    Heap_ReportFault(__FILE__, __LINE__, "KZHEAP2::Free: the block header is damaged");
  if (!IsAllocated(b)) Heap_ReportFault(__FILE__, __LINE__, "KZHEAP2::Free: the block is not allocated");
  if (debug_level >= 3) CheckGuards(b);
  if (!file_hash) {
    file_hash = b->file_hash;
    line = b->flags & kLineMask;
  }
  // Read before InsertFree changes the links, because the fill and the poison must cover the old
  // extent.
  uint32_t usable = Usable(b);
  TakeOutAllocated(b);
  if (debug_level >= 1) FillPoisoned(block, 0x86, usable);
  KZHEAP_POISON(block, usable);
  KZHEAP2_BLOCK* f = InsertFree(b, file_hash, line, 0, debug_level >= 1);
  if (parent && f->prev.offset == f->region.offset + 12 &&
      B(f->next.offset)->next.offset == f->region.offset + 12)
    ReleaseEmptyRegions();
}

// Gives the block back to the free space around it, picks a place in the joined space and cuts the
// new block there. The contents are not touched before the copy, so on failure the old block can
// be cut out again and null leaves the caller with what it had.
KZHEAP_NO_ASAN void* KZHEAP2::Resize(void* block, uintptr_t start, uint32_t size, uint32_t alignment,
                                     uint32_t file_hash, uint32_t line, int copy, uint32_t placement) {
  using namespace heap2_local;
  if (!size) {
    size = 1;
    alignment = 1;
  }
  if (size > 0xFFFFFF00u) return nullptr;
  KZHEAP2_BLOCK* b = HeaderOf(block);
  if (debug_level >= 2 && !CheckHeader(b, 1))
    Heap_ReportFault(__FILE__, __LINE__, "KZHEAP2: resize of a block whose header is damaged");
  if (!IsAllocated(b)) Heap_ReportFault(__FILE__, __LINE__, "KZHEAP2: resize of a block that is not allocated");
  if (debug_level >= 3) CheckGuards(b);
  const uintptr_t p = reinterpret_cast<uintptr_t>(block);
  const uint32_t old_usable = Usable(b), old_size = b->size, old_log2 = b->flags >> 26;
  const uint32_t old_placement = (b->flags >> 24) & 3, old_hash = b->file_hash, old_line = b->flags & kLineMask;
  alignment = Pow2(alignment);
  uintptr_t target = 0;
  if (start) {
    // With a given start, the old alignment is lowered until start meets it: 64 at an address
    // ending in 0x20 becomes 32.
    alignment = 1u << old_log2;
    while (alignment > 16 && (start & (alignment - 1))) alignment >>= 1;
    if (start & 15) return nullptr;
    target = start;
  } else if (placement == KZHEAP_PLACEMENT_FAST) {
    // Fast placement first tries to stay within the block's own extent, which serves shrinking and
    // growth into the slack.
    uintptr_t t = Up(Up(p, alignment), 16);
    if (t + size <= p + old_usable) target = t;
  }
  if (debug_level >= 10) Validate();
  TakeOutAllocated(b);
  KZHEAP2_BLOCK* f = InsertFree(b, file_hash, line, start && start < p, 0);
  const uintptr_t f_first = Addr(f) + 32 + guard;
  const uintptr_t f_end = Addr(B(f->next.offset)) - guard;
  const uintptr_t a16 = alignment < 16 ? 16 : alignment;
  // Otherwise the joined space is used: its top for high placement, the old address when contents
  // are kept and enough space follows, or else the lowest aligned address.
  if (!target) {
    if (placement == KZHEAP_PLACEMENT_HIGH && f_end >= size)
      target = Down(Down(f_end - size, alignment), 16);
    else if (placement != KZHEAP_PLACEMENT_HIGH && copy && !(p & (a16 - 1)) && p + size <= f_end)
      target = p;
    else
      target = Up(Up(f_first, alignment), 16);
  }
  if (target < f_first || target + size > f_end) {
    // Restores the full old extent, slack included, but records the size that was first requested.
    KZHEAP2_BLOCK* back = Carve(f, p, old_usable, old_log2, old_placement, old_hash, old_line, 1, old_size);
    if (debug_level >= 2) FillGuards(back);
    return nullptr;
  }
  // The copy may cross headers and gaps that are poisoned, so the whole joined space is opened for
  // it.
  KZHEAP_UNPOISON(reinterpret_cast<void*>(f_first), f_end - f_first);
  // Done before Carve, which writes new headers into the joined space and could overwrite old
  // bytes. Old and new place may overlap, hence memmove.
  if (copy && target != p) memmove(reinterpret_cast<void*>(target), block, old_usable < size ? old_usable : size);
  KZHEAP_POISON(reinterpret_cast<void*>(f_first), f_end - f_first);
  KZHEAP2_BLOCK* blk = Carve(f, target, size, Log2(alignment), placement, file_hash, line, 1, size);
  KZHEAP_UNPOISON(reinterpret_cast<void*>(target), size);
  if (debug_level >= 2) FillGuards(blk);
  return reinterpret_cast<void*>(target);
}

KZHEAP_NO_ASAN void* KZHEAP2::Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement,
                                      uint32_t file_hash, uint32_t line) {
  if (!block) return Alloc(size, alignment, placement, file_hash, line);
  if (placement >= KZHEAP_PLACEMENT_DEFAULT) placement = default_placement & 3;
  if (!alignment) alignment = default_alignment ? default_alignment : 4;
  if (fallback && !reentrant && GetOwningHeap(block, guard) != this) {
    reentrant = 1;
    void* p = fallback->Realloc(block, size, alignment, placement, file_hash, line);
    reentrant = 0;
    return p;
  }
  // Tries the block and the free space next to it first; a second block is taken only when that
  // fails.
  if (void* p = Resize(block, 0, size, alignment, file_hash, line, 1, placement)) return p;
  void* fresh = Alloc(size, alignment, placement, file_hash, line);
  // A failed move keeps the old block: the caller still owns its data.
  if (!fresh) return nullptr;
  // The whole extent counts, up to the new size, so bytes in the slack are copied too. They are
  // poisoned and must be opened first; Free closes them again.
  uint32_t usable = Usable(HeaderOf(block));
  uint32_t count = usable < size ? usable : size;
  KZHEAP_UNPOISON(block, usable);
  if (count) Util_CopyMemory(fresh, block, count);
  Free(block, file_hash, line);
  return fresh;
}

// Does not move the contents. new_start must be a multiple of 16, or null to let Resize choose the
// place.
KZHEAP_NO_ASAN void* KZHEAP2::ResizeNoCopy(void* block, void* new_start, uint32_t size, uint32_t file_hash,
                                           uint32_t line) {
  if (!block) return nullptr;
  return Resize(block, reinterpret_cast<uintptr_t>(new_start), size, 1, file_hash, line, 0, KZHEAP_PLACEMENT_FAST);
}

KZHEAP_NO_ASAN int KZHEAP2::Split(void* block, void* start1, uint32_t size1, void* start2, uint32_t size2,
                                  uint32_t file_hash, uint32_t line) {
  using namespace heap2_local;
  if (!block) return 0;
  KZHEAP2_BLOCK* b = HeaderOf(block);
  if (debug_level >= 2 && !CheckHeader(b, 1))
    Heap_ReportFault(__FILE__, __LINE__, "KZHEAP2::Split: the block header is damaged");
  if (!IsAllocated(b)) return 0;
  if (debug_level >= 3) CheckGuards(b);
  uintptr_t s1 = reinterpret_cast<uintptr_t>(start1), s2 = reinterpret_cast<uintptr_t>(start2);
  // Put in address order, since the second part is cut from what the first leaves behind.
  if (s2 < s1) {
    uintptr_t ts = s1;
    s1 = s2;
    s2 = ts;
    uint32_t tn = size1;
    size1 = size2;
    size2 = tn;
  }
  if (!size1) size1 = 1;
  if (!size2) size2 = 1;
  const uintptr_t p = reinterpret_cast<uintptr_t>(block);
  // The last test before the block is touched, so a refusal leaves it intact. Between the parts
  // there must be room for a header and two guards: without guards, 100 bytes at offset 0 put the
  // second part at 132 or later, which alignment makes 144.
  if (s1 < p || s2 + size2 > p + b->size || (s1 & 15) || (s2 & 15) || s1 + 2 * guard + 32 + size1 > s2) return 0;
  if (debug_level >= 10) Validate();
  uint32_t a1 = 1u << (b->flags >> 26), a2 = a1;
  while (a1 > 16 && (s1 & (a1 - 1))) a1 >>= 1;
  while (a2 > 16 && (s2 & (a2 - 1))) a2 >>= 1;
  const uint32_t placement = (b->flags >> 24) & 3;
  TakeOutAllocated(b);
  KZHEAP2_BLOCK* f = InsertFree(b, file_hash, line, 0, 0);
  KZHEAP_POISON(reinterpret_cast<void*>(Addr(f) + 32 + guard), Addr(B(f->next.offset)) - guard - Addr(f) - 32 - guard);
  // Splitting on both sides leaves the space behind the first part as a free block; the room
  // checked above makes sure that it exists and contains s2.
  KZHEAP2_BLOCK* first = Carve(f, s1, size1, Log2(a1), placement, file_hash, line, 1, size1);
  KZHEAP2_BLOCK* t = B(first->next.offset);
  KZHEAP2_BLOCK* second = Carve(t, s2, size2, Log2(a2), placement, file_hash, line, 1, size2);
  KZHEAP_UNPOISON(start1 < start2 ? start1 : start2, size1);
  KZHEAP_UNPOISON(reinterpret_cast<void*>(s2), size2);
  if (debug_level >= 2) {
    FillGuards(first);
    FillGuards(second);
  }
  return 1;
}

// Without guards, a buffer of 0x1000 bytes at 0x10000 gets its first header at 0x10030, its end
// marker at 0x10FE0 and one free block of 0xF90 bytes. The buffer must stay valid until the region
// is removed or the heap destroyed.
KZHEAP_NO_ASAN int KZHEAP2::AddRegion(void* buffer, uint32_t length, uint32_t file_hash, uint32_t line) {
  using namespace heap2_local;
  if (!initialised || !buffer || length <= 144 + 2 * guard) return 0;
  if (!Window_Contains(buffer, length)) return 0;  // headers keep 32-bit window offsets
  uintptr_t start = Up(reinterpret_cast<uintptr_t>(buffer), 4);
  uintptr_t limit = reinterpret_cast<uintptr_t>(buffer) + length;
  uintptr_t first = Up(start + 80 + guard, 4) - guard - 32;
  uintptr_t endm = Down(limit - 32, 4);
  if (!(first + 2 * guard + 32 < endm)) return 0;
  KZHEAP2_REGION* r = reinterpret_cast<KZHEAP2_REGION*>(start);
  // Clears the sentinel as well; its zero list words, like those of the end marker, are what keeps
  // the edges out of merges.
  ClearWords(r, 12);
  const uint32_t ro = O(r);
  r->heap = handle;
  r->sentinel.region.offset = ro;
  KZHEAP2_BLOCK* fb = reinterpret_cast<KZHEAP2_BLOCK*>(first);
  KZHEAP2_BLOCK* eb = reinterpret_cast<KZHEAP2_BLOCK*>(endm);
  ClearWords(fb, 8);
  ClearWords(eb, 8);
  fb->region.offset = eb->region.offset = ro;
  r->sentinel.next.offset = O(fb);
  // The sentinel stands 12 bytes into the region header. The first block and the end marker both
  // link to it, which closes the ring.
  fb->prev.offset = ro + 12;
  fb->next.offset = O(eb);
  eb->prev.offset = O(fb);
  eb->next.offset = ro + 12;
  r->sentinel.prev.offset = O(eb);
  uint32_t higher = 0, cur = region_high;
  // Finds the place in the descending list: cur ends as the next lower region and higher as the
  // next higher one, with 0 for none.
  while (cur && cur > ro) {
    higher = cur;
    cur = R(cur)->next.offset;
  }
  r->next.offset = cur;
  r->prev.offset = higher;
  if (higher) R(higher)->next.offset = ro;
  else region_high = ro;
  if (cur) R(cur)->prev.offset = ro;
  else region_low = ro;
  // Closes the headers too, so functions that read them must carry KZHEAP_NO_ASAN.
  KZHEAP_POISON(r, endm + 32 - start);
  InsertFree(fb, file_hash, line, 0, 0);
  if (debug_level >= 1) FillPoisoned(DataOf(fb), 0x4E, fb->size);
  return 1;
}

// Takes the region out whether or not blocks in it are allocated; those just leave the counts, and
// their pointers must not be passed to this heap again. The buffer is not freed, not even an owned
// one.
KZHEAP_NO_ASAN int KZHEAP2::RemoveRegion(void* region) {
  // The same rounding as in AddRegion, so the pointer given there finds the region.
  uintptr_t want = heap2_local::Up(reinterpret_cast<uintptr_t>(region), 4);
  for (uint32_t o = region_low; o; o = R(o)->prev.offset) {
    KZHEAP2_REGION* r = R(o);
    if (reinterpret_cast<uintptr_t>(r) != want) continue;
    uint32_t endm = r->sentinel.prev.offset;
    for (uint32_t bo = r->sentinel.next.offset; bo != endm;) {
      KZHEAP2_BLOCK* b = B(bo);
      bo = b->next.offset;
      if (IsFree(b)) BinRemove(b);
      else if (IsAllocated(b)) TakeOutAllocated(b);
    }
    uintptr_t end = Addr(B(endm)) + 32;
    UnlinkRegion(r);
    KZHEAP_UNPOISON(r, end - want);
    return 1;
  }
  return 0;
}

KZHEAP_NO_ASAN uint32_t KZHEAP2::GetRegionBytes() {
  uint32_t total = 0;
  for (uint32_t o = region_low; o; o = R(o)->prev.offset) {
    KZHEAP2_REGION* r = R(o);
    // Counts from the first header through the end marker, without the 48 bytes of the region
    // header: a region of 0x1000 bytes gives 0xFD0.
    total += r->sentinel.prev.offset - r->sentinel.next.offset + 32;
  }
  return total;
}

KZHEAP_NO_ASAN uint32_t KZHEAP2::GetLargestAllocatable(uint32_t alignment) {
  using namespace heap2_local;
  // Without a hint the highest non-empty bin is searched, since its sizes exceed those in all
  // lower bins. The result is kept as the new hint.
  if (!hint && bin_mask) {
    uint32_t bin = 63 - static_cast<uint32_t>(__builtin_clzll(bin_mask));
    KZHEAP2_BLOCK* best = nullptr;
    for (uint32_t o = bins[bin]; o != kMark; o = B(o)->list_next.offset)
      if (!best || B(o)->size > best->size) best = B(o);
    hint = O(best);
    hint_size = best->size;
  }
  if (!hint) return 0;
  uintptr_t a = Pow2(alignment ? alignment : default_alignment);
  if (a < 16) a = 16;  // data is always 16-byte aligned
  KZHEAP2_BLOCK* h = B(hint);
  uintptr_t end = Addr(B(h->next.offset)) - guard;
  uintptr_t start = Up(Addr(h) + guard + 32, a);
  return end > start ? static_cast<uint32_t>(end - start) : 0;
}

// Null gives 0 here and in the getters that follow. Another pointer must be the data address of a
// block of this heap, as its header is read unchecked.
KZHEAP_NO_ASAN uint32_t KZHEAP2::GetBlockSize(void* block) { return block ? HeaderOf(block)->size : 0; }
KZHEAP_NO_ASAN uint32_t KZHEAP2::GetBlockOverhead(void* block) {
  if (!block) return 0;
  KZHEAP2_BLOCK* b = HeaderOf(block);
  // Slack only: a block of 40 bytes with 80 usable gives 40. Header and guards are not counted.
  return Usable(b) - b->size;
}
KZHEAP_NO_ASAN uint32_t KZHEAP2::GetBlockAlignment(void* block) {
  // Meant for allocated blocks; in a free block the same bits hold the log2 of its size.
  return block ? 1u << (HeaderOf(block)->flags >> 26) : 0;
}
KZHEAP_NO_ASAN uint32_t KZHEAP2::GetBlockPlacement(void* block) {
  return block ? (HeaderOf(block)->flags >> 24) & 3 : 0;
}
KZHEAP_NO_ASAN uint32_t KZHEAP2::GetBlockFileHash(void* block) { return block ? HeaderOf(block)->file_hash : 0; }
KZHEAP_NO_ASAN uint32_t KZHEAP2::GetBlockLine(void* block) {
  return block ? HeaderOf(block)->flags & heap2_local::kLineMask : 0;
}
KZHEAP_NO_ASAN int KZHEAP2::IsBlockFree(void* block) { return block ? IsFree(HeaderOf(block)) : 0; }

// Tells whether a header address lies in a region, so that CheckHeader may read it. The end marker
// counts as inside.
KZHEAP_NO_ASAN int KZHEAP2::RegionContainsHeader(uintptr_t header) const {
  for (uint32_t o = region_low; o; o = R(o)->prev.offset) {
    const KZHEAP2_REGION* r = R(o);
    if (header >= Addr(B(r->sentinel.next.offset)) && header <= Addr(B(r->sentinel.prev.offset))) return 1;
  }
  return 0;
}

// The header check: links aligned and inside the block's own region, back
// links agree, address order holds, region and heap match, size fits.
KZHEAP_NO_ASAN int KZHEAP2::CheckHeader(const KZHEAP2_BLOCK* b, int must_be_allocated) const {
  const uintptr_t h = Addr(b);
  if (h & 3) return 0;
  const uint32_t ro = b->region.offset;
  const KZHEAP2_REGION* region = nullptr;
  // The region is looked up in the heap's own list instead of by following b's offset, which may
  // be damaged.
  for (uint32_t o = region_low; o; o = R(o)->prev.offset)
    if (o == ro) region = R(o);
  if (!region || region->heap != handle || region->sentinel.region.offset != ro) return 0;
  const uint32_t lo = ro + 12, hi = region->sentinel.prev.offset;
  const uint32_t bo = O(b), p = b->prev.offset, n = b->next.offset;
  // The range tests come first, so that the back links are read only from headers inside the
  // region.
  if ((p & 3) || (n & 3) || bo <= lo || bo > hi || p < lo || p >= bo) return 0;
  if (bo == hi ? n != lo : (n <= bo || n > hi)) return 0;
  if (B(p)->next.offset != bo || B(n)->prev.offset != bo) return 0;
  if (IsAllocated(b)) {
    if (b->size > Usable(b)) return 0;
  } else if (must_be_allocated) {
    return 0;
  }
  return 1;
}

// Free blocks pass too; OwnsAllocatedBlock is the stricter test.
KZHEAP_NO_ASAN int KZHEAP2::IsValidBlock(void* block) {
  if (!block || (reinterpret_cast<uintptr_t>(block) & 3)) return 0;
  uintptr_t h = reinterpret_cast<uintptr_t>(block) - 32 - guard;
  if (!RegionContainsHeader(h)) return 0;
  return CheckHeader(reinterpret_cast<KZHEAP2_BLOCK*>(h), 0);
}

KZHEAP_NO_ASAN int KZHEAP2::OwnsAllocatedBlock(const void* block) {
  if (!initialised || !block || (reinterpret_cast<uintptr_t>(block) & 15)) return 0;
  uintptr_t h = reinterpret_cast<uintptr_t>(block) - 32 - guard;
  if (!RegionContainsHeader(h)) return 0;
  const KZHEAP2_BLOCK* b = reinterpret_cast<const KZHEAP2_BLOCK*>(h);
  return CheckHeader(b, 1);
}

// Block headers and guards count as inside; the region header and the end marker do not.
KZHEAP_NO_ASAN int KZHEAP2::Contains(const void* address) {
  uintptr_t a = reinterpret_cast<uintptr_t>(address);
  for (uint32_t o = region_low; o; o = R(o)->prev.offset) {
    const KZHEAP2_REGION* r = R(o);
    if (a >= Addr(B(r->sentinel.next.offset)) && a < Addr(B(r->sentinel.prev.offset))) return 1;
  }
  return 0;
}

// Works from the words in front of block alone and tests each offset against the window before
// following it. guard_size must be the owner's, since it decides where the header is. The result
// does not tell whether the block is allocated.
KZHEAP_NO_ASAN KZHEAP2* KZHEAP2::GetOwningHeap(const void* block, uint32_t guard_size) {
  if (!block) return nullptr;
  const uint8_t* h = static_cast<const uint8_t*>(block) - 32 - guard_size;
  if (!Window_Contains(h, 32)) return nullptr;
  const KZHEAP2_BLOCK* b = reinterpret_cast<const KZHEAP2_BLOCK*>(h);
  uint32_t ro = b->region.offset;
  if (!ro || (ro & 3) || !Window_Contains(Window_FromOffset(ro), sizeof(KZHEAP2_REGION))) return nullptr;
  const KZHEAP2_REGION* r = static_cast<const KZHEAP2_REGION*>(Window_FromOffset(ro));
  KZHEAP2* heap = heap2_local::Lookup(r->heap);
  if (!heap || heap->type_id != KZHEAP2_TYPE_ID || heap->guard != guard_size) return nullptr;
  return heap;
}

// The table lock is held during the visits, so visit must not initialise, withdraw or destroy a
// heap, which can take the same lock. A non-zero result ends the walk and is returned.
int KZHEAP2::ForEachHeap(int (*visit)(KZHEAP2* heap, void* context), void* context) {
  std::lock_guard<std::mutex> guard(heap2_local::g_heaps_lock);
  for (uint32_t i = 0; i < heap2_local::kMaxHeaps; ++i) {
    KZHEAP2* h = heap2_local::g_heaps[i].load(std::memory_order_acquire);
    if (h)
      if (int r = visit(h, context)) return r;
  }
  return 0;
}

// Goes from the lowest region up and includes free blocks. A region whose first header is the end
// marker is passed over.
KZHEAP_NO_ASAN void* KZHEAP2::FirstBlock(KZHEAP_ITERATOR* it) {
  if (!it) return nullptr;
  for (uint32_t o = region_low; o; o = R(o)->prev.offset) {
    KZHEAP2_REGION* r = R(o);
    if (r->sentinel.next.offset != r->sentinel.prev.offset) {
      it->state = o;
      it->block = DataOf(B(r->sentinel.next.offset));
      return it->block;
    }
  }
  it->block = nullptr;
  return nullptr;
}

KZHEAP_NO_ASAN void* KZHEAP2::NextBlock(KZHEAP_ITERATOR* it) {
  if (!it || !it->block) return nullptr;
  // Goes on from the header of the current block, so that block must not be freed or resized
  // between two steps.
  KZHEAP2_BLOCK* b = HeaderOf(it->block);
  KZHEAP2_REGION* r = R(b->region.offset);
  uint32_t n = b->next.offset;
  while (n == r->sentinel.prev.offset) {
    if (!r->prev.offset) {
      it->block = nullptr;
      return nullptr;
    }
    r = R(r->prev.offset);
    n = r->sentinel.next.offset;
  }
  it->state = O(r);
  it->block = DataOf(B(n));
  return it->block;
}

// Counts afresh from the regions, then compares the result with the bins and the running totals.
// The first contradiction is reported and gives 0. Guard bytes are not looked at, and an
// uninitialised heap passes.
KZHEAP_NO_ASAN int KZHEAP2::Validate() {
  using namespace heap2_local;
  if (!initialised) return 1;
  uint64_t fc = 0, fb = 0, ac = 0, ab = 0;
  auto fail = [](const char* why) {
    Heap_DebugStop(why);
    return 0;
  };
  uint32_t higher = 0;
  for (uint32_t o = region_high; o; o = R(o)->next.offset) {
    KZHEAP2_REGION* r = R(o);
    if (r->prev.offset != higher || (higher && higher <= o)) return fail("KZHEAP2::Validate: region list out of order");
    higher = o;
    if (r->heap != handle || r->sentinel.region.offset != o || r->sentinel.list_next.offset)
      return fail("KZHEAP2::Validate: region header damaged");
    const uint32_t lo = o + 12, endm = r->sentinel.prev.offset;
    uint32_t prev = lo;
    int prev_free = 0;
    uint64_t steps = 0;
    for (uint32_t bo = r->sentinel.next.offset;; bo = B(bo)->next.offset) {
      if (++steps > (uint64_t{1} << 28)) return fail("KZHEAP2::Validate: block chain loops");
      // Tested before the header is read: offsets must rise strictly and stop at the end marker,
      // so a damaged link cannot lead out of the region.
      if ((bo & 3) || bo <= prev || bo > endm) return fail("KZHEAP2::Validate: block out of address order");
      KZHEAP2_BLOCK* b = B(bo);
      if (b->prev.offset != prev || b->region.offset != o) return fail("KZHEAP2::Validate: block links damaged");
      if (bo == endm) {
        if (b->next.offset != lo || b->list_next.offset) return fail("KZHEAP2::Validate: end marker damaged");
        break;
      }
      if (b->next.offset <= bo || Addr(B(b->next.offset)) < Addr(b) + 32 + 2 * guard)
        return fail("KZHEAP2::Validate: block overlaps the next");
      if (IsFree(b)) {
        if (prev_free) return fail("KZHEAP2::Validate: two free blocks are adjacent");
        if (b->size != Usable(b)) return fail("KZHEAP2::Validate: free size wrong");
        if ((b->flags >> 26) != Log2(b->size)) return fail("KZHEAP2::Validate: free block flags wrong");
        if (prev == lo && Addr(b) != RegionFirstPosition(r))
          return fail("KZHEAP2::Validate: free first block does not follow the region header");
        fc++;
        fb += b->size;
        prev_free = 1;
      } else if (IsAllocated(b)) {
        uintptr_t data = Addr(b) + 32 + guard;
        uintptr_t align = uintptr_t{1} << (b->flags >> 26);
        if ((data & 15) || (data & (align - 1))) return fail("KZHEAP2::Validate: block data misaligned");
        if (b->size > Usable(b)) return fail("KZHEAP2::Validate: block size exceeds its extent");
        ac++;
        ab += Usable(b);
        prev_free = 0;
      } else {
        return fail("KZHEAP2::Validate: block is neither free nor allocated");
      }
      prev = bo;
    }
  }
  // The list was followed down from region_high, so its last entry must be region_low.
  if (higher != region_low) return fail("KZHEAP2::Validate: region list ends wrong");
  uint64_t bc = 0, bb = 0;
  for (uint32_t i = 0; i < 64; ++i) {
    if (!!bins[i] != !!(bin_mask & (uint64_t{1} << i))) return fail("KZHEAP2::Validate: bin mask wrong");
    uint32_t prev = kMark;
    for (uint32_t o = bins[i]; o && o != kMark; o = B(o)->list_next.offset) {
      KZHEAP2_BLOCK* b = B(o);
      if (!IsFree(b) || BinOf(b->size) != i || b->list_prev.offset != prev)
        return fail("KZHEAP2::Validate: bin list damaged");
      // Also ends the walk of a bin list that runs in a circle.
      if (++bc > fc) return fail("KZHEAP2::Validate: bins hold more blocks than the regions");
      bb += b->size;
      prev = o;
    }
  }
  const uint64_t lc = ac;
  if (bc != fc || bb != fb || lc != ac) return fail("KZHEAP2::Validate: lists disagree with the regions");
  if (fc != free_count || fb != free_bytes || ac != allocated_count || ab != allocated_bytes)
    return fail("KZHEAP2::Validate: statistics disagree with the blocks");
  if (hint && !IsFree(B(hint))) return fail("KZHEAP2::Validate: hint is not a free block");
  return 1;
}
