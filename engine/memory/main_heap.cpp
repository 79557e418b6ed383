#include "engine/memory/main_heap.h"

#include <atomic>
#include <cstdio>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/mutex_heap.h"
#include "engine/memory/system_heap.h"
#include "engine/memory/window.h"

namespace main_heap_local {
// The tag of the global allocation entry points; they keep the one they were
// first recorded with.
constexpr uint32_t kFileHash = "heaps.cpp"_kzhash;

alignas(KZHEAP2_THREADSAFE) unsigned char g_main_storage[sizeof(KZHEAP2_THREADSAFE)];
std::atomic<KZHEAPINTERFACE*> g_main{nullptr};
std::atomic<int> g_main_state{0};  // 0 not made, 1 being made, 2 made
thread_local int t_making_main = 0;

// Allocations made while the main heap itself is being made (the address
// window's own bookkeeping) come from here and are never given back.
alignas(64) unsigned char g_boot_arena[64 * 1024];
std::atomic<size_t> g_boot_used{0};

void* BootAlloc(size_t size, size_t alignment) {
  if (alignment < 16) alignment = 16;
  size_t used = g_boot_used.load(std::memory_order_relaxed);
  for (;;) {
    size_t start = (used + alignment - 1) & ~(alignment - 1);
    if (start + size > sizeof(g_boot_arena)) return nullptr;
    if (g_boot_used.compare_exchange_weak(used, start + size)) return g_boot_arena + start;
  }
}

int InBootArena(const void* p) {
  return p >= static_cast<const void*>(g_boot_arena) && p < static_cast<const void*>(g_boot_arena + sizeof(g_boot_arena));
}

KZHEAPINTERFACE* MakeMainHeap() {
  KZSYSTEMHEAP* system = Util_GetSystemHeap();
  KZHEAP2_THREADSAFE* heap = new (g_main_storage) KZHEAP2_THREADSAFE();
  heap->Init(0, system, 0, nullptr);
  heap->SetBreakOnFailure(0);
  if (void* block = system->Alloc(0x20000000u, 1, KZHEAP_PLACEMENT_DEFAULT, kFileHash, __LINE__))
    if (!heap->AddRegion(block, 0x20000000u, kFileHash, __LINE__)) system->Free(block, kFileHash, __LINE__);
  if (!heap->GetHeap()->GetParent() || !Window_Base()) return nullptr;
  return heap;
}

[[noreturn]] void ReportDelete(const void* block, const char* why) {
  char text[200];
  snprintf(text, sizeof(text), "operator delete of %p: %s", block, why);
  Heap_ReportFault(__FILE__, __LINE__, text);
}

int DeleteFromOtherHeap(KZHEAP2* heap, void* context) {
  void** args = static_cast<void**>(context);
  if (heap == args[1]) return 0;
  KZHEAPINTERFACE* lock = heap->owner ? heap->owner : heap;
  lock->Lock();
  int owns = heap->OwnsAllocatedBlock(args[0]);
  if (owns) lock->Free(args[0], 0, 0);
  lock->Unlock();
  return owns;
}

void* GlobalNew(size_t size, size_t alignment, int nothrow) {
  void* p = nullptr;
  if (size <= 0xFFFFFF00u) {
    KZHEAPINTERFACE* main = Main_GetMainHeap();
    if (main)
      p = main->Alloc(static_cast<uint32_t>(size), static_cast<uint32_t>(alignment), KZHEAP_PLACEMENT_DEFAULT,
                      kFileHash, __LINE__);
    else if (t_making_main)
      p = BootAlloc(size ? size : 1, alignment);
  }
  if (!p && !nothrow) {
    char text[120];
    snprintf(text, sizeof(text), "operator new: no memory for %zu bytes", size);
    Heap_ReportFault(__FILE__, __LINE__, text);
  }
  return p;
}

void GlobalDelete(void* block) {
  if (!block || InBootArena(block)) return;
  KZHEAPINTERFACE* main = g_main.load(std::memory_order_acquire);
  if (!main) ReportDelete(block, "no heap exists yet, so no heap of ours owns the block");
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
  lock->Unlock();
  // A block of another general heap (whose region may itself be a block of
  // the main heap).
  void* args[2] = {block, general};
  if (!KZHEAP2::ForEachHeap(&DeleteFromOtherHeap, args))
    ReportDelete(block, "no heap of ours owns this block (freed twice, or not from operator new)");
}

// The main heap (and with it the address window) is made before any other
// static object of the program: every operator new needs the main heap, and
// the window allocates its own bookkeeping with operator new, so the window
// must never be set up first from outside while that allocation would have
// to set it up again.
__attribute__((constructor(101))) void MakeMainHeapFirst() { Main_GetMainHeap(); }
}  // namespace main_heap_local

KZHEAPINTERFACE* Main_GetMainHeap() {
  using namespace main_heap_local;
  if (KZHEAPINTERFACE* h = g_main.load(std::memory_order_acquire)) return h;
  int expected = 0;
  if (g_main_state.compare_exchange_strong(expected, 1)) {
    t_making_main = 1;
    KZHEAPINTERFACE* h = MakeMainHeap();
    g_main.store(h, std::memory_order_release);
    t_making_main = 0;
    g_main_state.store(2, std::memory_order_release);
    return h;
  }
  if (t_making_main) return nullptr;  // asked again while it is being made
  while (g_main_state.load(std::memory_order_acquire) == 1) KZTHREAD_PLATFORM::Yield();
  return g_main.load(std::memory_order_acquire);
}

void* Util_AllocMemory(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) {
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  return main ? main->Alloc(size, alignment, KZHEAP_PLACEMENT_DEFAULT, file_hash, line) : nullptr;
}

void* Util_AllocFromTop(KZHEAPINTERFACE* heap, uint32_t size, uint32_t alignment, uint32_t file_hash,
                        uint32_t line) {
  if (!heap) return nullptr;
  return heap->Alloc(size, alignment ? alignment : heap->GetDefaultAlignment(), KZHEAP_PLACEMENT_HIGH, file_hash,
                     line);
}

// Global allocation: every operator new of the process takes memory from the
// main heap; operator delete returns it to the heap that owns it.
void* operator new(size_t size) { return main_heap_local::GlobalNew(size, 0, 0); }
void* operator new[](size_t size) { return main_heap_local::GlobalNew(size, 0, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return main_heap_local::GlobalNew(size, 0, 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return main_heap_local::GlobalNew(size, 0, 1); }
void* operator new(size_t size, std::align_val_t a) { return main_heap_local::GlobalNew(size, static_cast<size_t>(a), 0); }
void* operator new[](size_t size, std::align_val_t a) { return main_heap_local::GlobalNew(size, static_cast<size_t>(a), 0); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return main_heap_local::GlobalNew(size, static_cast<size_t>(a), 1);
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return main_heap_local::GlobalNew(size, static_cast<size_t>(a), 1);
}
void operator delete(void* block) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete[](void* block) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete(void* block, size_t) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete[](void* block, size_t) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete(void* block, std::align_val_t) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete[](void* block, std::align_val_t) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { main_heap_local::GlobalDelete(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  main_heap_local::GlobalDelete(block);
}
