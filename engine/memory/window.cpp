#include "engine/memory/window.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#if defined(KZ_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/memory/heap_local.h"
#include "platform/memory.h"

namespace window_local {

constexpr uint64_t kGranules = KZWINDOW_SIZE / KZWINDOW_GRANULE;

struct STATE {
  uint8_t* base = nullptr;
  std::mutex lock;
  uint64_t used_bitmap[kGranules / 64] = {};
  uint64_t used_granules = 0;
  uint64_t search_hint = 1;
};

STATE& State();
std::atomic<uint8_t*> reserved_base{nullptr};
bool Used(const STATE& s, uint64_t g) { return (s.used_bitmap[g >> 6] >> (g & 63)) & 1; }

#if defined(KZ_ASAN)
// LeakSanitizer scans the window for pointers to the C library's blocks.
// Scanning all of it costs seconds at every exit, since the main heap's
// 512 MB are committed at once, yet a page never touched holds only zeros.
// So just before the exit check the window's registration is replaced by the
// runs of pages that hold data: the check finds the same pointers. Runs less
// than kMergeGap apart are joined, because every registered range costs the
// check a pass over the process's mappings.
constexpr uint64_t kMaxRuns = 1024;
constexpr uint64_t kMergeGap = 1 << 20;
constexpr uint64_t kChunkPages = 4096;

struct ROOTS {
  uintptr_t begin[kMaxRuns];
  uintptr_t end[kMaxRuns];
  uint64_t count;
  uint8_t in_use[kChunkPages];
};
ROOTS g_roots;  // static: nothing is allocated this late

void AddInUsePage(ROOTS& r, uintptr_t page, uint64_t page_size) {
  // Past the last slot the final run grows instead: a larger range still
  // finds every pointer.
  if (r.count && (page - r.end[r.count - 1] <= kMergeGap || r.count == kMaxRuns)) {
    r.end[r.count - 1] = page + page_size;
    return;
  }
  r.begin[r.count] = page;
  r.end[r.count] = page + page_size;
  r.count++;
}

void NarrowLeakRoots() {
  STATE& s = State();
  if (!s.base) return;
  ROOTS& r = g_roots;
  r.count = 0;
  const uint64_t page = Platform_PageSize();
  std::lock_guard<std::mutex> guard(s.lock);
  // Free granules were decommitted and hold nothing.
  for (uint64_t g = 1; g < kGranules;) {
    if (!Used(s, g)) {
      ++g;
      continue;
    }
    uint64_t end = g;
    while (end < kGranules && Used(s, end)) ++end;
    const uintptr_t from = reinterpret_cast<uintptr_t>(s.base + g * KZWINDOW_GRANULE);
    const uint64_t pages = (end - g) * (KZWINDOW_GRANULE / page);
    for (uint64_t done = 0; done < pages; done += kChunkPages) {
      const uint64_t n = pages - done < kChunkPages ? pages - done : kChunkPages;
      const uintptr_t at = from + done * page;
      // When the system cannot tell, the whole window stays registered.
      if (!Platform_PagesInUse(reinterpret_cast<void*>(at), n, r.in_use)) return;
      for (uint64_t i = 0; i < n; ++i)
        if (r.in_use[i]) AddInUsePage(r, at + i * page, page);
    }
    g = end;
  }
  __lsan_unregister_root_region(s.base, KZWINDOW_SIZE);
  for (uint64_t i = 0; i < r.count; ++i)
    __lsan_register_root_region(reinterpret_cast<void*>(r.begin[i]), r.end[i] - r.begin[i]);
}
#endif

#if defined(KZHEAP_ASAN)
// Pages leave the window with clean shadow, so every run it hands out,
// fresh or reused, is unpoisoned already: unpoisoning a run on the way out
// would write an eighth of its size in shadow (64 MB for the main heap's
// 512 MB at every start). Shadow that is clean is only read here, a chunk
// at a time.
void CleanShadow(uint8_t* p, uint64_t size) {
  constexpr uint64_t kChunk = uint64_t{1} << 20;
  for (uint64_t done = 0; done < size; done += kChunk) {
    const uint64_t n = size - done < kChunk ? size - done : kChunk;
    if (__asan_region_is_poisoned(p + done, n)) ASAN_UNPOISON_MEMORY_REGION(p + done, n);
  }
}
#endif

STATE& State() {
  static STATE* state = [] {
    STATE* s = new STATE();
    s->base = static_cast<uint8_t*>(Platform_ReserveMemory(KZWINDOW_SIZE));
#if defined(KZ_ASAN)
    if (s->base) {
      __lsan_register_root_region(s->base, KZWINDOW_SIZE);
      // Made during the first static initialiser (the main heap's), so this
      // handler runs after almost every other one, right before the check.
      std::atexit(NarrowLeakRoots);
    }
#endif
    s->used_bitmap[0] = 1;  // granule 0 stays unused: offset 0 is null
    reserved_base.store(s->base, std::memory_order_relaxed);
    return s;
  }();
  return *state;
}

void Mark(STATE& s, uint64_t g, bool used) {
  if (used) s.used_bitmap[g >> 6] |= uint64_t{1} << (g & 63);
  else s.used_bitmap[g >> 6] &= ~(uint64_t{1} << (g & 63));
}

// First fit from the hint, wrapping once. Returns 0 when no run fits.
uint64_t FindRun(STATE& s, uint64_t count) {
  for (int pass = 0; pass < 2; ++pass) {
    uint64_t g = pass == 0 ? s.search_hint : 1;
    uint64_t end = pass == 0 ? kGranules : s.search_hint + count;
    if (end > kGranules) end = kGranules;
    while (g + count <= end) {
      // Skip whole used words quickly.
      if ((g & 63) == 0 && s.used_bitmap[g >> 6] == ~uint64_t{0}) {
        g += 64;
        continue;
      }
      uint64_t run = 0;
      while (run < count && !Used(s, g + run)) ++run;
      if (run == count) return g;
      g += run + 1;
    }
  }
  return 0;
}

}  // namespace window_local

uint8_t* Window_Base() { return window_local::State().base; }

int Window_Contains(const void* address, uint64_t size) {
  uint8_t* base = Window_Base();
  const uint8_t* p = static_cast<const uint8_t*>(address);
  if (!base || !p || p < base) return 0;
  uint64_t off = static_cast<uint64_t>(p - base);
  return off < KZWINDOW_SIZE && size <= KZWINDOW_SIZE - off ? 1 : 0;
}

uint32_t Window_ToOffset(const void* address) {
  if (!address) return 0;
  if (!Window_Contains(address)) {
    // A 32-bit pointer to memory outside the window cannot be kept: it would
    // silently point elsewhere later.
    fprintf(stderr, "fatal: 32-bit window pointer to %p outside the window\n", address);
    abort();
  }
  return static_cast<uint32_t>(static_cast<const uint8_t*>(address) - Window_Base());
}


void* Window_AllocPages(uint64_t size, int commit) {
  window_local::STATE& s = window_local::State();
  if (!s.base || size == 0 || size > KZWINDOW_SIZE - KZWINDOW_GRANULE) return nullptr;
  uint64_t count = (size + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE;
  uint8_t* p;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    uint64_t g = window_local::FindRun(s, count);
    if (!g) return nullptr;
    for (uint64_t i = 0; i < count; ++i) window_local::Mark(s, g + i, true);
    s.used_granules += count;
    s.search_hint = g + count < window_local::kGranules ? g + count : 1;
    p = s.base + g * KZWINDOW_GRANULE;
  }
  if (commit && !Platform_CommitMemory(p, count * KZWINDOW_GRANULE)) {
    Window_FreePages(p, size);
    return nullptr;
  }
  return p;
}

void Window_FreePages(void* address, uint64_t size) {
  window_local::STATE& s = window_local::State();
  if (!address || !size || !Window_Contains(address, size)) return;
  uint64_t off = static_cast<uint64_t>(static_cast<uint8_t*>(address) - s.base);
  uint64_t g = off / KZWINDOW_GRANULE;
  uint64_t count = (size + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE;
  Platform_DecommitMemory(s.base + g * KZWINDOW_GRANULE, count * KZWINDOW_GRANULE);
#if defined(KZHEAP_ASAN)
  window_local::CleanShadow(s.base + g * KZWINDOW_GRANULE, count * KZWINDOW_GRANULE);
#endif
  std::lock_guard<std::mutex> guard(s.lock);
  for (uint64_t i = 0; i < count; ++i) {
    if (window_local::Used(s, g + i)) {
      window_local::Mark(s, g + i, false);
      s.used_granules--;
    }
  }
  if (g < s.search_hint) s.search_hint = g;
}

namespace window_local {
bool PageSpan(void* address, uint64_t size, uint8_t** begin, uint64_t* length) {
  if (!address || !size || !Window_Contains(address, size)) return false;
  uint64_t page = Platform_PageSize();
  uint64_t b = reinterpret_cast<uint64_t>(address) & ~(page - 1);
  uint64_t e = (reinterpret_cast<uint64_t>(address) + size + page - 1) & ~(page - 1);
  *begin = reinterpret_cast<uint8_t*>(b);
  *length = e - b;
  return true;
}
}  // namespace window_local

int Window_CommitPages(void* address, uint64_t size) {
  uint8_t* b;
  uint64_t n;
  if (!window_local::PageSpan(address, size, &b, &n)) return 0;
  return Platform_CommitMemory(b, n);
}

int Window_DecommitPages(void* address, uint64_t size) {
  uint8_t* b;
  uint64_t n;
  if (!window_local::PageSpan(address, size, &b, &n)) return 0;
  return Platform_DecommitMemory(b, n);
}

uint64_t Window_UsedBytes() {
  window_local::STATE& s = window_local::State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.used_granules * KZWINDOW_GRANULE;
}
