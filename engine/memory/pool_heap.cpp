/*
 * Serves fixed-size elements from region buffers; each buffer holds its elements, then an optional
 * bitmap, then the region's descriptor. Regions and free elements are linked by 32-bit offsets
 * from the window base, with 0 as the end of a list. Alloc pops the head of the free list and Free
 * pushes onto it, and both merely mark the bitmaps as out of date. IsBlockFree rebuilds them from
 * the free list when asked. AddRegion threads a buffer's elements onto the list, and DropElements
 * must take them off before the buffer leaves the pool.
 */
#include "engine/memory/pool_heap.h"

#include <cstring>

#include "engine/memory/heap_local.h"
#include "engine/memory/window.h"

// The free list is singly linked: a free element keeps the window
// offset of the next one in its first word (the rest of it stays poisoned).
// Its head is handed out next; new regions are appended at its far end.

namespace pool_heap_local {
using namespace heap_local;

// The link overlays the element's own first bytes, so it costs no extra memory; the constructor's
// minimum element size of 8 leaves room for it.
struct POOL_LINKS {
  uint32_t next;
};
}  // namespace pool_heap_local

KZPOOLHEAP::KZPOOLHEAP(uint32_t size, uint32_t alignment, KZHEAPINTERFACE* parent_heap, uint32_t grow,
                       int tracking_on) {
  type_id = KZPOOLHEAP_TYPE_ID;
  element_alignment = pool_heap_local::Pow2(alignment < 4 ? 4 : alignment);
  if (size < 8) size = 8;
  // Elements follow each other at the element size, so it keeps their alignment.
  element_size = static_cast<uint32_t>(pool_heap_local::Up(size, element_alignment));
  default_alignment = element_alignment;
  parent = parent_heap;
  grow_size = grow;
  tracking = tracking_on ? 1 : 0;
  base = Window_Base();
}

KZHEAP_NO_ASAN KZPOOLHEAP::~KZPOOLHEAP() {
  // The check needs tracking: without it IsBlockFree answers 0 for every element, and free ones
  // would be counted as leaked.
  if (debug_level > 0 && tracking && used_count) {
    KZHEAP_ITERATOR it;
    uint32_t leaked = 0;
    for (void* e = FirstBlock(&it); e; e = NextBlock(&it)) leaked += IsBlockFree(e) ? 0 : 1;
    if (leaked) Heap_DebugStop("KZPOOLHEAP destroyed with elements in use");
  }
  while (region_head) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + region_head);
    // The descriptor lies inside the buffer, so the next link, the buffer start and the owned mark
    // are all read before the buffer is freed.
    region_head = r->next.offset;
    // The links sit in the elements themselves, so they must leave the list while the memory is
    // still there; a later pass of this loop walks the list again.
    if (!used_count && !keep_elements) free_count -= DropElements(r->first.offset, r->last.offset);
    uint8_t* buffer = (base + r->buffer.offset);
    uint32_t owned = r->owned;
    KZHEAP_UNPOISON(buffer, reinterpret_cast<uint8_t*>(r) + sizeof(*r) - buffer);
    if (owned && parent) (parent->owner ? parent->owner : parent)->Free(buffer, KZPOOLHEAP_FILE_HASH, __LINE__);
  }
}

// Takes every free element in [first, last] (window offsets) off the list.
KZHEAP_NO_ASAN uint32_t KZPOOLHEAP::DropElements(uint32_t first, uint32_t last) {
  using pool_heap_local::POOL_LINKS;
  // Walks the whole free list, since its order says nothing about which region an element belongs
  // to. prev is the last element kept, with 0 meaning that none has been kept yet and the head has
  // to move instead.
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
  // The last element kept is the new far end, or 0 when the list is empty, which is what AddRegion
  // tests before it appends.
  free_tail = prev;
  return dropped;
}

KZHEAP_NO_ASAN int KZPOOLHEAP::AddRegion(void* buffer, uint32_t length, uint32_t, uint32_t) {
  using namespace pool_heap_local;
  if (!buffer || length < sizeof(KZPOOLHEAP_REGION) + element_size + 4 || !Window_Contains(buffer, length)) return 0;
  uintptr_t b = reinterpret_cast<uintptr_t>(buffer);
  // The descriptor goes at the highest multiple of 4 that still leaves room for it in the buffer.
  uintptr_t d = Down(b + length - sizeof(KZPOOLHEAP_REGION), 4);
  uintptr_t first = Up(b, element_alignment);
  if (first + 4 + element_size > d) return 0;
  // The 4 bytes held back cover rounding the bitmap up to whole words.
  uint64_t room = d - first - 4;
  // With tracking an element costs its size in bits plus one bitmap bit. For a 1024-byte aligned
  // buffer and 16-byte elements, d is 984 bytes in and room is 980, so count is 7840 / 129 = 60:
  // 960 bytes of elements and 8 of bitmap end at 968, below the descriptor. Without tracking the
  // count is 980 / 16 = 61.
  uint32_t count = tracking ? static_cast<uint32_t>(room * 8 / (uint64_t{element_size} * 8 + 1))
                            : static_cast<uint32_t>(room / element_size);
  if (!count) return 0;
  KZHEAP_POISON(buffer, d + sizeof(KZPOOLHEAP_REGION) - b);
  KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(d);
  uint32_t* words = reinterpret_cast<uint32_t*>(r);
  for (int i = 0; i < 10; ++i) words[i] = 0;
  const uintptr_t window = reinterpret_cast<uintptr_t>(base);
  r->first.offset = static_cast<uint32_t>(first - window);
  // This is the start of the last element, not its end; range checks add element_size and
  // NextBlock compares against it directly.
  r->last.offset = static_cast<uint32_t>(first + uint64_t{count - 1} * element_size - window);
  r->buffer.offset = static_cast<uint32_t>(b - window);
  r->count = r->capacity = count;
  if (tracking) {
    uint32_t* bitmap = reinterpret_cast<uint32_t*>(first + uint64_t{count} * element_size);
    r->bitmap.offset = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bitmap) - window);
    for (uint32_t i = 0; i < (count + 31) / 32; ++i) bitmap[i] = 0;
  }
  // New elements go to the far end of the free list: they are handed out
  // after every element freed before, lowest address first.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t o = static_cast<uint32_t>(first + uint64_t{i} * element_size - reinterpret_cast<uintptr_t>(base));
    reinterpret_cast<POOL_LINKS*>(base + o)->next = 0;
    // A zero tail means the list is empty, so the first new element becomes the head as well.
    if (free_tail) reinterpret_cast<POOL_LINKS*>(base + free_tail)->next = o;
    else free_head = o;
    free_tail = o;
  }
  free_count += count;
  uint32_t ro = static_cast<uint32_t>(d - reinterpret_cast<uintptr_t>(base));
  // The new region goes to the front of the region list. Alloc relies on this when it marks
  // region_head as owned right after a successful AddRegion.
  r->next.offset = region_head;
  if (region_head) reinterpret_cast<KZPOOLHEAP_REGION*>(base + region_head)->prev.offset = ro;
  region_head = ro;
  bitmap_dirty = 1;
  return 1;
}

KZHEAP_NO_ASAN void* KZPOOLHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                                       uint32_t line) {
  using namespace pool_heap_local;
  // The alignment is only passed on to the out-of-memory handler; that of the elements was settled
  // in the constructor.
  if (!alignment) alignment = default_alignment;
  // One element is always the answer, so a larger request would overrun it.
  if (size > element_size)
    Heap_ReportFault(__FILE__, __LINE__, "KZPOOLHEAP::Alloc: request larger than the pool's element size");
  // Growth is tried only when the list is empty, and it needs both a parent and a grow size. The
  // handler may name another heap to take the buffer from, and a buffer that AddRegion refuses
  // goes back to the heap that supplied it.
  if (!free_head && parent && grow_size) {
    KZHEAPINTERFACE* source = parent->owner ? parent->owner : parent;
    void* buffer = source->Alloc(grow_size, element_alignment, KZHEAP_PLACEMENT_DEFAULT, KZPOOLHEAP_FILE_HASH, __LINE__);
    if (!buffer && out_of_memory_handler) {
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
  // Reached with an empty list when the pool may not grow or growing failed.
  if (!free_head) {
    if (break_on_failure) Heap_DebugStop("KZPOOLHEAP::Alloc: no element left");
    return nullptr;
  }
  uint8_t* e = base + free_head;
  free_head = reinterpret_cast<POOL_LINKS*>(e)->next;
  // Once the last free element is gone the tail must be cleared, or the next AddRegion would write
  // its link into an element that is in use.
  if (!free_head) free_tail = 0;
  reinterpret_cast<POOL_LINKS*>(e)->next = 0;
  used_count++;
  free_count--;
  if (used_count > peak_used) peak_used = used_count;
  bitmap_dirty = 1;
  // Unpoisoning comes before the fill, because the fill writes the whole element.
  KZHEAP_UNPOISON(e, element_size);
  if (debug_level > 0) memset(e, 0xA5, element_size);
  return e;
}

KZHEAP_NO_ASAN void KZPOOLHEAP::Free(void* block, uint32_t, uint32_t) {
  using namespace pool_heap_local;
  if (!block) return;
  uint8_t* e = static_cast<uint8_t*>(block);
  used_count--;
  free_count++;
  bitmap_dirty = 1;
  // The fill comes before the link is stored, since it would wipe the link out, and before the
  // element is poisoned.
  if (debug_level > 0) memset(e, 0x5A, element_size);
  KZHEAP_POISON(e, element_size);
  uint32_t o = static_cast<uint32_t>(e - base);
  reinterpret_cast<POOL_LINKS*>(e)->next = free_head;
  free_head = o;
  // An element freed into an empty list is both its head and its far end.
  if (!free_tail) free_tail = o;
}

KZHEAP_NO_ASAN KZPOOLHEAP_REGION* KZPOOLHEAP::FindRegion(const void* address) {
  const uint8_t* a = static_cast<const uint8_t*>(address);
  // Tries the region that matched last time first, which saves the walk when successive lookups
  // fall in one region. RemoveRegion clears last_found when that region goes.
  if (last_found) {
    const KZPOOLHEAP_REGION* r = reinterpret_cast<const KZPOOLHEAP_REGION*>(base + last_found);
    if (a >= base + r->first.offset && a < base + r->last.offset + element_size)
      return reinterpret_cast<KZPOOLHEAP_REGION*>(base + last_found);
  }
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    const KZPOOLHEAP_REGION* r = reinterpret_cast<const KZPOOLHEAP_REGION*>(base + o);
    // The range covers the elements only, so an address in the bitmap or descriptor is not found,
    // while one in the middle of an element is.
    if (a >= base + r->first.offset && a < base + r->last.offset + element_size) {
      last_found = o;
      return reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    }
  }
  return nullptr;
}

int KZPOOLHEAP::Contains(const void* address) { return FindRegion(address) ? 1 : 0; }

KZHEAP_NO_ASAN void KZPOOLHEAP::RebuildBitmaps() {
  using namespace pool_heap_local;
  // Works in three passes: mark every element used, clear the bits of those on the free list, then
  // find the highest used element per region. It may run only with tracking on, because otherwise
  // the regions have no bitmap to write to.
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    uint32_t* bitmap = reinterpret_cast<uint32_t*>(base + r->bitmap.offset);
    for (uint32_t i = 0; i < (r->count + 31) / 32; ++i) bitmap[i] = 0xFFFFFFFFu;
  }
  for (uint32_t o = free_head; o; o = reinterpret_cast<POOL_LINKS*>(base + o)->next) {
    KZPOOLHEAP_REGION* r = FindRegion(base + o);
    if (!r) continue;
    // With 16-byte elements, an offset 592 bytes past the first gives index 37, which is bit 5 of
    // word 1.
    uint32_t i = (o - r->first.offset) / element_size;
    reinterpret_cast<uint32_t*>(base + r->bitmap.offset)[i >> 5] &= ~(1u << (i & 31));
  }
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    uint32_t* bitmap = reinterpret_cast<uint32_t*>(base + r->bitmap.offset);
    r->highest_used = 0;
    // Starts at count - 1, so the spare bits of the last word, which stay set from the first pass,
    // are not mistaken for used elements. highest_used stays 0 when the region has none in use.
    for (uint32_t i = r->count; i-- > 0;)
      if (bitmap[i >> 5] & (1u << (i & 31))) {
        r->highest_used = r->first.offset + i * element_size;
        break;
      }
  }
  bitmap_dirty = 0;
}

KZHEAP_NO_ASAN int KZPOOLHEAP::IsBlockFree(void* block) {
  // A result of 0 does not prove that the block is in use: it is also the answer without tracking,
  // for null and for an address outside the elements.
  if (!tracking || !block) return 0;
  if (bitmap_dirty) RebuildBitmaps();
  KZPOOLHEAP_REGION* r = FindRegion(block);
  if (!r) return 0;
  uint32_t i = static_cast<uint32_t>((static_cast<uint8_t*>(block) - (base + r->first.offset)) / element_size);
  return (reinterpret_cast<uint32_t*>(base + r->bitmap.offset)[i >> 5] & (1u << (i & 31))) ? 0 : 1;
}

KZHEAP_NO_ASAN uint32_t KZPOOLHEAP::GetRegionBytes() {
  uint32_t total = 0;
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    // Counts element space only, leaving out padding, bitmap and descriptor: 60 elements of 16
    // bytes give 944 + 16 = 960.
    total += r->last.offset - r->first.offset + element_size;
  }
  return total;
}

KZHEAP_NO_ASAN int KZPOOLHEAP::RemoveRegion(void* address) {
  const uint8_t* a = static_cast<const uint8_t*>(address);
  for (uint32_t o = region_head; o; o = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o)->next.offset) {
    KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + o);
    if ((base + r->buffer.offset) > a) continue;
    // Regions the pool took for itself in Alloc cannot be removed here; they stay until the
    // destructor.
    if (r->owned) return 0;
    free_count -= DropElements(r->first.offset, r->last.offset);
    if (r->prev.offset) reinterpret_cast<KZPOOLHEAP_REGION*>(base + r->prev.offset)->next = r->next;
    else region_head = r->next.offset;
    if (r->next.offset) reinterpret_cast<KZPOOLHEAP_REGION*>(base + r->next.offset)->prev = r->prev;
    if (last_found == o) last_found = 0;
    uint8_t* buffer = (base + r->buffer.offset);
    // The buffer goes back to its giver, so the poison is lifted from its start through the end of
    // the descriptor.
    KZHEAP_UNPOISON(buffer, reinterpret_cast<uint8_t*>(r) + sizeof(*r) - buffer);
    bitmap_dirty = 1;
    return 1;
  }
  return 0;
}

KZHEAP_NO_ASAN void* KZPOOLHEAP::FirstBlock(KZHEAP_ITERATOR* it) {
  if (!it) return nullptr;
  it->block = nullptr;
  if (!region_head) return nullptr;
  KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + region_head);
  // The iterator keeps the region's offset in state and the element in block. The walk visits free
  // and used elements alike, newest region first and by rising address within each.
  it->state = region_head;
  it->block = (base + r->first.offset);
  return it->block;
}

KZHEAP_NO_ASAN void* KZPOOLHEAP::NextBlock(KZHEAP_ITERATOR* it) {
  if (!it || !it->block) return nullptr;
  KZPOOLHEAP_REGION* r = reinterpret_cast<KZPOOLHEAP_REGION*>(base + it->state);
  uint8_t* e = static_cast<uint8_t*>(it->block);
  // last is where the final element starts, so any element below it has a successor in the same
  // region.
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

KZHEAP_NO_ASAN int KZPOOLHEAP::Validate() {
  uint32_t n = 0;
  uint32_t last = 0;
  for (uint32_t o = free_head; o; o = reinterpret_cast<pool_heap_local::POOL_LINKS*>(base + o)->next) {
    // Counting against free_count also bounds the walk, so a list that loops back on itself ends
    // with 0 instead of running forever.
    if (!FindRegion(base + o) || ++n > free_count) return 0;
    last = o;
  }
  return n == free_count && last == free_tail ? 1 : 0;
}
