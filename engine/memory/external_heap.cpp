/*
 * Allocates pieces of address ranges without reading or writing them: size, state and neighbours
 * are kept in descriptors that the caller hands in. A descriptor in use stands in the address
 * order and in the free or the allocated list; the others wait in the spare list. AddRegion turns
 * one spare into a free range, Alloc cuts a free range into up to three pieces, and Free joins
 * neighbours again and returns their descriptors. Descriptors must therefore be added before
 * regions. The free list is kept in address order.
 */
#include "engine/memory/external_heap.h"

#include <atomic>
#include <cstring>

#include "engine/memory/heap_local.h"
#include "engine/memory/window.h"

// Lists end in 0; descriptors keep window offsets.

KZEXTERNALHEAP::KZEXTERNALHEAP() {
  type_id = KZEXTERNALHEAP_TYPE_ID;
  static std::atomic<uint32_t> next_serial{1};
  serial = next_serial.fetch_add(1, std::memory_order_relaxed);
  // Serial 0 is skipped when the counter wraps, because a descriptor whose heap word is 0 counts
  // as free.
  if (!serial) serial = next_serial.fetch_add(1, std::memory_order_relaxed);
}

KZEXTERNALHEAP_RANGE* KZEXTERNALHEAP::D(uint32_t offset) const {
  return offset ? static_cast<KZEXTERNALHEAP_RANGE*>(Window_FromOffset(offset)) : nullptr;
}
uint32_t KZEXTERNALHEAP::O(const KZEXTERNALHEAP_RANGE* d) const { return Window_ToOffset(d); }

int KZEXTERNALHEAP::AddDescriptors(KZEXTERNALHEAP_RANGE* array, uint32_t count) {
  // The product is taken in 64 bits, so a large count cannot wrap to a small size and pass the
  // window test.
  if (!array || !count || !Window_Contains(array, uint64_t{count} * sizeof(KZEXTERNALHEAP_RANGE))) return 0;
  memset(array, 0, uint64_t{count} * sizeof(KZEXTERNALHEAP_RANGE));
  for (uint32_t i = 0; i < count; ++i) PutSpare(&array[i]);
  return 1;
}

// A descriptor that still describes a range is not in the spare list, so the result is 1 only when
// count spares with addresses inside the array were found.
int KZEXTERNALHEAP::RemoveDescriptors(KZEXTERNALHEAP_RANGE* array, uint32_t count) {
  if (!array || count > spare_count) return 0;
  uintptr_t lo = reinterpret_cast<uintptr_t>(array), hi = lo + uint64_t{count} * sizeof(KZEXTERNALHEAP_RANGE);
  uint32_t removed = 0;
  // link points at the offset that leads to the current descriptor, first spare_head and then a
  // list_next, so unlinking needs no back link in this singly linked list.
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

// Gives null when no spare is left. Alloc and AddRegion look at spare_count first and use the
// result untested.
KZEXTERNALHEAP_RANGE* KZEXTERNALHEAP::TakeSpare() {
  if (!spare_head) return nullptr;
  KZEXTERNALHEAP_RANGE* d = D(spare_head);
  spare_head = d->list_next.offset;
  spare_count--;
  memset(d, 0, sizeof(*d));
  return d;
}

// Clearing also wipes the links, so a descriptor must be out of its list and the address order
// before it comes here.
void KZEXTERNALHEAP::PutSpare(KZEXTERNALHEAP_RANGE* d) {
  memset(d, 0, sizeof(*d));
  d->list_next.offset = spare_head;
  spare_head = O(d);
  spare_count++;
}

namespace external_heap_local {
using RANGE = KZEXTERNALHEAP_RANGE;
using LINK = KZPTR32<RANGE> RANGE::*;

RANGE* At(uint32_t offset) { return static_cast<RANGE*>(Window_FromOffset(offset)); }

// A descriptor stands in two doubly linked lists at once (its free,
// allocated or spare list, and the address order of all ranges): one pair of
// steps serves both, given the list's two link fields.
template <LINK kPrev, LINK kNext>
void Unlink(uint32_t& head, uint32_t& tail, RANGE* d) {
  // A missing neighbour means that d was the first or last entry, so head or tail takes over its
  // link instead.
  if ((d->*kPrev).offset) At((d->*kPrev).offset)->*kNext = d->*kNext;
  else head = (d->*kNext).offset;
  if ((d->*kNext).offset) At((d->*kNext).offset)->*kPrev = d->*kPrev;
  else tail = (d->*kPrev).offset;
  (d->*kPrev).offset = (d->*kNext).offset = 0;
}

// Links d in before `before`, or at the end when before is null.
template <LINK kPrev, LINK kNext>
void InsertBefore(uint32_t& head, uint32_t& tail, RANGE* d, RANGE* before) {
  const uint32_t o = Window_ToOffset(d);
  if (!before) {
    (d->*kPrev).offset = tail;
    (d->*kNext).offset = 0;
    if (tail) (At(tail)->*kNext).offset = o;
    else head = o;
    tail = o;
    return;
  }
  (d->*kNext).offset = Window_ToOffset(before);
  d->*kPrev = before->*kPrev;
  if ((before->*kPrev).offset) (At((before->*kPrev).offset)->*kNext).offset = o;
  else head = o;
  (before->*kPrev).offset = o;
}
}  // namespace external_heap_local

void KZEXTERNALHEAP::ListRemove(uint32_t& head, uint32_t& tail, KZEXTERNALHEAP_RANGE* d) {
  external_heap_local::Unlink<&KZEXTERNALHEAP_RANGE::list_prev, &KZEXTERNALHEAP_RANGE::list_next>(head, tail, d);
}

void KZEXTERNALHEAP::ListInsertBefore(uint32_t& head, uint32_t& tail, KZEXTERNALHEAP_RANGE* d,
                                      KZEXTERNALHEAP_RANGE* before) {
  external_heap_local::InsertBefore<&KZEXTERNALHEAP_RANGE::list_prev, &KZEXTERNALHEAP_RANGE::list_next>(head, tail, d,
                                                                                                          before);
}

void KZEXTERNALHEAP::AddrRemove(KZEXTERNALHEAP_RANGE* d) {
  external_heap_local::Unlink<&KZEXTERNALHEAP_RANGE::addr_prev, &KZEXTERNALHEAP_RANGE::addr_next>(addr_head, addr_tail,
                                                                                                    d);
}

// At the front when after is null.
void KZEXTERNALHEAP::AddrInsertAfter(KZEXTERNALHEAP_RANGE* d, KZEXTERNALHEAP_RANGE* after) {
  // When after is the last range, or the list is empty, before is null and InsertBefore appends.
  KZEXTERNALHEAP_RANGE* before = after ? D(after->addr_next.offset) : D(addr_head);
  external_heap_local::InsertBefore<&KZEXTERNALHEAP_RANGE::addr_prev, &KZEXTERNALHEAP_RANGE::addr_next>(
      addr_head, addr_tail, d, before);
}

// Free asks this before it joins ranges. Two regions may touch, and a range across their border
// would break RemoveRegion, which picks a region's ranges by their start address.
int KZEXTERNALHEAP::IsRegionStart(uintptr_t address) const {
  for (int i = 0; i < region_count; ++i)
    if (regions[i].address == address) return 1;
  return 0;
}

void KZEXTERNALHEAP::RefindLargest() {
  largest = 0;
  largest_size = 0;
  for (uint32_t o = free_head; o; o = D(o)->list_next.offset)
    if (!largest || D(o)->size > largest_size) {
      largest = o;
      largest_size = D(o)->size;
    }
}

KZEXTERNALHEAP_RANGE* KZEXTERNALHEAP::FindAllocated(const void* address) {
  for (uint32_t o = alloc_head; o; o = D(o)->list_next.offset)
    if (D(o)->address.get() == address) return D(o);
  return nullptr;
}

void* KZEXTERNALHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                            uint32_t line) {
  using namespace heap_local;
  if (placement >= KZHEAP_PLACEMENT_DEFAULT) placement = default_placement & 3;
  if (!alignment) alignment = default_alignment;
  if (!size) {
    size = 1;
    alignment = 1;
  }
  // The mask tests below need a power of two.
  alignment = Pow2(alignment);
  const int high = placement == KZHEAP_PLACEMENT_HIGH;
  KZEXTERNALHEAP_RANGE* pick = nullptr;
  // Cutting a range can take two more descriptors, one for the gap before the block and one for
  // the rest behind it. With two spares assured here, the code below needs no null test after
  // TakeSpare.
  if (largest_size >= size && spare_count >= 2) {
    // Bytes left from the first aligned address in r, or -1 when the request does not fit. For a
    // range of 120 bytes at 0x1004, alignment 16 costs 12 and leaves 108.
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
    // Looks for the range with the least usable space that still fits, with the largest range as
    // the one to beat. An aligned range of exactly the wanted size ends the search. High placement
    // walks from the top and so meets higher addresses first.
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
  // For 0x40 bytes at alignment 0x10 in the range 0x1004 to 0x1104, low placement gives 0x1010 and
  // high gives 0x10C0. The high result cannot fall below start, since usable has already found an
  // aligned place that fits.
  const uintptr_t data = high ? Down(end - size, alignment) : Up(start, alignment);
  const int was_largest = O(pick) == largest;
  // Read before ListRemove clears pick's links. Gap and rest both go in before this entry, gap
  // first, which keeps the free list in address order.
  KZEXTERNALHEAP_RANGE* next_free = D(pick->list_next.offset);
  ListRemove(free_head, free_tail, pick);
  free_range_count--;
  if (data > start) {
    KZEXTERNALHEAP_RANGE* gap = TakeSpare();
    gap->address = reinterpret_cast<uint8_t*>(start);
    gap->size = static_cast<uint32_t>(data - start);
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
  // pick's own descriptor goes on to describe the block, so its place in the address order,
  // between gap and rest, needs no change.
  pick->address = reinterpret_cast<uint8_t*>(data);
  pick->size = size;
  pick->heap = serial;
  pick->file_hash = file_hash;
  pick->line = line;
  ListInsertBefore(alloc_head, alloc_tail, pick, nullptr);
  allocated_count++;
  free_bytes -= size;
  if (total_bytes - free_bytes > peak_used) peak_used = total_bytes - free_bytes;
  // Pieces cut from another range are smaller than that range and cannot overtake the largest, so
  // the search is needed only here.
  if (was_largest) RefindLargest();
  return reinterpret_cast<void*>(data);
}

void KZEXTERNALHEAP::Free(void* block, uint32_t file_hash, uint32_t line) {
  if (!block) return;
  KZEXTERNALHEAP_RANGE* r = FindAllocated(block);
  // An address that starts no allocated range is ignored.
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
  // Joins the following free range into r, unless a region begins there. r takes n's place in the
  // free list, which is noted before n is unlinked.
  if (n && !n->heap && reinterpret_cast<uintptr_t>(n->address.get()) == r_end && !IsRegionStart(r_end)) {
    place_before = D(n->list_next.offset);
    ListRemove(free_head, free_tail, n);
    free_range_count--;
    r->size += n->size;
    AddrRemove(n);
    // Zero marks the largest as unknown, to be searched for at the end, because n's descriptor is
    // about to be cleared.
    if (largest == O(n)) largest = 0;
    PutSpare(n);
    ListInsertBefore(free_head, free_tail, r, place_before);
    free_range_count++;
    in_free_list = 1;
  }
  KZEXTERNALHEAP_RANGE* p = D(r->addr_prev.offset);
  uintptr_t r_start = reinterpret_cast<uintptr_t>(r->address.get());
  // Joins r into the range before it, which already has its place in the free list. With 0x1000 to
  // 0x1100 and 0x1180 to 0x1200 free, freeing 0x1100 to 0x1180 first makes r 0x100 bytes long,
  // then the lower range 0x200, and two descriptors become spare.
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
    // Without a free neighbour the next free range in address order gives the place in the free
    // list; null appends.
    KZEXTERNALHEAP_RANGE* f = D(r->addr_next.offset);
    while (f && f->heap) f = D(f->addr_next.offset);
    ListInsertBefore(free_head, free_tail, r, f);
    free_range_count++;
  }
  if (!largest || r->size >= largest_size) {
    if (!largest) RefindLargest();
    if (r->size >= largest_size) {
      largest = O(r);
      largest_size = r->size;
    }
  }
}

// Regions have to arrive in rising address order, which is why the new range can simply be
// appended to both lists.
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

int KZEXTERNALHEAP::RemoveRegion(void* address) {
  uintptr_t a = reinterpret_cast<uintptr_t>(address);
  int index = -1;
  for (int i = 0; i < region_count; ++i)
    if (regions[i].address == a) index = i;
  if (index < 0) return 0;
  const uintptr_t end = a + regions[index].size;
  // The whole region is checked before anything changes, so a refusal leaves the heap as it was.
  for (uint32_t o = addr_head; o; o = D(o)->addr_next.offset) {
    uintptr_t x = reinterpret_cast<uintptr_t>(D(o)->address.get());
    if (x >= a && x < end && D(o)->heap) return 0;
  }
  for (uint32_t o = addr_head; o;) {
    KZEXTERNALHEAP_RANGE* d = D(o);
    // Read first, because PutSpare clears the links of d.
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
  // The last region fills the hole and the loop carries it back up: removing 20 from 10, 20, 30,
  // 40 gives 10, 40, 30 and then 10, 30, 40.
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

// Measures the largest range only, less the gap to its first aligned address: 0x100 bytes at
// 0x1004 give 0xF4 for alignment 16.
uint32_t KZEXTERNALHEAP::GetLargestAllocatable(uint32_t alignment) {
  if (!largest) return 0;
  uintptr_t a = reinterpret_cast<uintptr_t>(D(largest)->address.get());
  uint64_t gap = heap_local::Up(a, heap_local::Pow2(alignment ? alignment : default_alignment)) - a;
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
// True only for the start address of a free range, not for an address inside one.
int KZEXTERNALHEAP::IsBlockFree(void* block) {
  for (uint32_t o = free_head; o; o = D(o)->list_next.offset)
    if (D(o)->address.get() == block) return 1;
  return 0;
}
int KZEXTERNALHEAP::IsValidBlock(void* block) { return FindAllocated(block) ? 1 : 0; }
int KZEXTERNALHEAP::Contains(const void* address) {
  uintptr_t a = reinterpret_cast<uintptr_t>(address);
  for (int i = 0; i < region_count; ++i)
    if (a >= regions[i].address && a < regions[i].address + regions[i].size) return 1;
  return 0;
}

// The walk covers free and allocated ranges alike, in address order. state holds the descriptor's
// offset.
void* KZEXTERNALHEAP::FirstBlock(KZHEAP_ITERATOR* it) {
  if (!it) return nullptr;
  it->state = addr_head;
  it->block = addr_head ? D(addr_head)->address.get() : nullptr;
  return it->block;
}

void* KZEXTERNALHEAP::NextBlock(KZHEAP_ITERATOR* it) {
  if (!it || !it->state) return nullptr;
  // The descriptor in state must still describe its range, so nothing may be freed or removed
  // between two steps.
  it->state = D(it->state)->addr_next.offset;
  it->block = it->state ? D(it->state)->address.get() : nullptr;
  return it->block;
}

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
  // The free ranges found must add up to the running count that Alloc and Free keep.
  return pieces_free == free_bytes ? 1 : 0;
}
