/*
 * Serves each allocation as its own run of 64 KiB window granules, with a 16-byte record directly
 * before the data. Alloc writes that record; Free, Realloc and GetBlockSize step back to it from
 * the data pointer through SystemRecord, which rejects a pointer whose record does not check out.
 * The record lies in bytes that Alloc poisons, so the functions touching it carry KZHEAP_NO_ASAN.
 * Usage totals come from the window, not from a tally kept here.
 */
#include "engine/memory/system_heap.h"

#include <new>

#include "engine/memory/heap_local.h"
#include "engine/memory/memory.h"
#include "engine/memory/window.h"

// KZSYSTEMHEAP: whole runs of window granules. The 16-byte record before the
// data keeps what Free and GetBlockSize need.

namespace system_heap_local {
using namespace heap_local;

constexpr uint32_t kSystemMagic = 0x53595348u;
struct SYSTEM_BLOCK {
  uint32_t magic;
  uint32_t size;
  uint32_t prefix;  // data - run start
  uint32_t reserved;
};
static_assert(sizeof(SYSTEM_BLOCK) == 16, "system block record is 16 bytes");

KZHEAP_NO_ASAN inline SYSTEM_BLOCK* SystemRecord(void* data) {
  SYSTEM_BLOCK* r = reinterpret_cast<SYSTEM_BLOCK*>(static_cast<uint8_t*>(data) - 16);
  // Tested in this order so that the magic is read only at an aligned address inside the window.
  if (!Window_Contains(r, 16) || (reinterpret_cast<uintptr_t>(data) & 15) || r->magic != kSystemMagic) return nullptr;
  return r;
}
}  // namespace system_heap_local

KZSYSTEMHEAP::KZSYSTEMHEAP() { type_id = KZSYSTEMHEAP_TYPE_ID; }

KZHEAP_NO_ASAN void* KZSYSTEMHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash,
                                         uint32_t line) {
  using namespace system_heap_local;
  (void)placement;
  if (!alignment) alignment = default_alignment;
  if (!size) return nullptr;
  alignment = Pow2(alignment);
  uint8_t* data = nullptr;
  // An alignment above one granule is not tried here; data stays null and the request goes on to
  // the handler.
  if (alignment <= KZWINDOW_GRANULE) {
    // The prefix both holds the record and aligns the data: alignment 64 puts the data at run + 64
    // and the record at run + 48.
    uint32_t prefix = alignment < 16 ? 16 : alignment;
    uint64_t run_size = uint64_t{prefix} + size;
    if (uint8_t* run = static_cast<uint8_t*>(Window_AllocPages(run_size, 1))) {
      data = run + prefix;
      SYSTEM_BLOCK* r = reinterpret_cast<SYSTEM_BLOCK*>(data - 16);
      r->magic = kSystemMagic;
      r->size = size;
      r->prefix = prefix;
      r->reserved = 0;
      // With prefix 16, a size of 65,520 fills one granule and leaves no tail, while 65,521 takes
      // two and leaves a tail of 65,535 bytes.
      uint64_t granules = Up(run_size, KZWINDOW_GRANULE);
      // The window hands out pages with clean shadow: only the edges are marked.
      KZHEAP_POISON(run, prefix);
      KZHEAP_POISON(data + size, granules - run_size);
    }
  }
  if (data) return data;
  // The handler may name another heap to try; if it names none, or that heap fails too, the result
  // is null.
  if (out_of_memory_handler)
    if (KZHEAPINTERFACE* other = out_of_memory_handler(this, size, alignment, placement, file_hash, line))
      if (void* p = other->Alloc(size, alignment, placement, file_hash, line)) return p;
  if (break_on_failure) Heap_DebugStop("KZSYSTEMHEAP::Alloc failed");
  return nullptr;
}

KZHEAP_NO_ASAN void KZSYSTEMHEAP::Free(void* block, uint32_t, uint32_t) {
  using namespace system_heap_local;
  if (!block) return;
  SYSTEM_BLOCK* r = SystemRecord(block);
  // r is used right below, so this relies on Heap_ReportFault not returning.
  if (!r) Heap_ReportFault(__FILE__, __LINE__, "KZSYSTEMHEAP::Free of a block the system heap did not allocate");
  uint8_t* run = static_cast<uint8_t*>(block) - r->prefix;
  uint64_t run_size = uint64_t{r->prefix} + r->size;
  r->magic = 0;
  // The run goes back clean: whoever takes these pages next sees no poison.
  KZHEAP_UNPOISON(run, Up(run_size, KZWINDOW_GRANULE));
  Window_FreePages(run, run_size);
}

KZHEAP_NO_ASAN void* KZSYSTEMHEAP::Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t placement,
                                           uint32_t file_hash, uint32_t line) {
  using namespace system_heap_local;
  if (!size) {
    Free(block, file_hash, line);
    return nullptr;
  }
  if (!block) return Alloc(size, alignment, placement, file_hash, line);
  SYSTEM_BLOCK* r = SystemRecord(block);
  if (!r) Heap_ReportFault(__FILE__, __LINE__, "KZSYSTEMHEAP::Realloc of a block the system heap did not allocate");
  // Resolved here as well as in Alloc, so that the handler is told the default alignment and not
  // 0.
  if (!alignment) alignment = default_alignment;
  KZHEAP_OUT_OF_MEMORY_HANDLER handler = out_of_memory_handler;
  out_of_memory_handler = nullptr;  // a failed reallocation only notifies the handler
  // The data moves even when the block shrinks, so the window needs room for the old and the new
  // run at once.
  void* fresh = Alloc(size, alignment, placement, file_hash, line);
  out_of_memory_handler = handler;
  if (!fresh) {
    if (handler) handler(this, size, alignment, placement, file_hash, line);
    return nullptr;  // the old block stays allocated
  }
  Util_CopyMemory(fresh, block, r->size < size ? r->size : size);
  Free(block, file_hash, line);
  return fresh;
}

// Counts the granules in use in the whole window, including those taken by other callers of
// Window_AllocPages.
uint32_t KZSYSTEMHEAP::GetAllocatedBytes() {
  uint64_t used = Window_UsedBytes();
  return used > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(used);
}

uint32_t KZSYSTEMHEAP::GetFreeBytes() {
  // Granule 0 is never handed out nor counted as used, so it is taken off separately. The rest may
  // be split over several gaps, so a single allocation of this size can still fail.
  uint64_t avail = KZWINDOW_SIZE - KZWINDOW_GRANULE - Window_UsedBytes();
  return avail > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(avail);
}

uint32_t KZSYSTEMHEAP::GetBlockSize(KZHEAP_ITERATOR* it, void*) { return it ? it->size : 0; }

// Unlike Free, this answers 0 for a block whose record does not check out and reports no fault.
KZHEAP_NO_ASAN uint32_t KZSYSTEMHEAP::GetBlockSize(void* block) {
  system_heap_local::SYSTEM_BLOCK* r = block ? system_heap_local::SystemRecord(block) : nullptr;
  return r ? r->size : 0;
}

int KZSYSTEMHEAP::IsBlockFree(KZHEAP_ITERATOR* it, void*) { return it && !it->in_use ? 1 : 0; }

KZSYSTEMHEAP* Util_GetSystemHeap() {
  alignas(KZSYSTEMHEAP) static unsigned char storage[sizeof(KZSYSTEMHEAP)];
  // Built in static storage by placement new, the heap has no destructor run at exit, so other
  // statics can still free blocks while they are destroyed.
  static KZSYSTEMHEAP* heap = new (storage) KZSYSTEMHEAP();  // never destroyed
  return heap;
}
