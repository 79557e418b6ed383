/*
 * Finds the shared debug heap through the boot block, or builds and publishes it when there is no
 * entry; later calls reuse the pointer that the first call cached.
 */
#include "engine/memory/debug_heap.h"

#include <new>

#include "engine/core/boot.h"
#include "engine/memory/heaps.h"

namespace debug_heap_local {

KZHEAPINTERFACE* FindOrBuild() {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  if (void* shared = Util_FindBootEntry(boot, KZDEBUGHEAP_BOOT_KEY)) return static_cast<KZHEAPINTERFACE*>(shared);
  // Never destroyed: other modules may hold it until the process ends.
  alignas(KZHEAP2_THREADSAFE) static unsigned char storage[sizeof(KZHEAP2_THREADSAFE)];
  KZHEAP2_THREADSAFE* heap = new (storage) KZHEAP2_THREADSAFE();
  heap->Init(0, Util_GetSystemHeap(), 0, u"DebugHeap");
  heap->SetBreakOnFailure(0);
  // Published only after Init, so a module that finds the entry gets a ready heap.
  Util_SetBootEntry(boot, KZDEBUGHEAP_BOOT_KEY, heap);
  return heap;
}

}  // namespace debug_heap_local

KZHEAPINTERFACE* Util_GetDebugHeap() {
  static KZHEAPINTERFACE* heap = debug_heap_local::FindOrBuild();
  return heap;
}
