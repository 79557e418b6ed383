#include "render/frame/window_glue.h"

#include <new>

#include "engine/input/input_services.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/mutex_heap.h"
#include "engine/memory/window.h"

namespace window_glue_local {

GFX_WINDOW_LISTENER listeners[GFX_WINDOW_LISTENER_SLOTS] = {};

const KZINPUT_RENDER_SERVICES kInputServices = {&Gfx_SetWindowListener, &Gfx_ClearWindowListener};

// A 32-bit word of the window at an offset; 0 when the word is not inside.
uint32_t WordAt(uint32_t offset) {
  if (offset < 4 || (offset & 3)) return 0;
  void* p = Window_FromOffset(offset);
  return p && Window_Contains(p) ? *static_cast<uint32_t*>(p) : 0;
}

char program_instance = 0;

}  // namespace window_glue_local

void Gfx_SetWindowListener(int32_t slot, GFX_WINDOW_LISTENER listener) {
  if (slot >= 0 && slot < GFX_WINDOW_LISTENER_SLOTS) window_glue_local::listeners[slot] = listener;
}

void Gfx_ClearWindowListener(int32_t slot) { Gfx_SetWindowListener(slot, nullptr); }

void Gfx_NotifyWindowListeners(int32_t code, void* data) {
  for (GFX_WINDOW_LISTENER listener : window_glue_local::listeners)
    if (listener) listener(code, data);
}

void Gfx_InstallInputServices() { Controller_SetRenderServices(&window_glue_local::kInputServices); }

KZHEAPINTERFACE* Util_FindOwnerHeap(void* block, uint32_t offset) {
  namespace L = window_glue_local;
  if (!block || !Window_Contains(block)) return nullptr;
  uint32_t p = Window_ToOffset(block);
  if (p < offset) return nullptr;
  p -= offset;
  const uint32_t before = L::WordAt(p - 4);
  if (before & 1) p = before & ~3u;  // an aligned block: the real start
  const uint32_t page = L::WordAt(p - 4);
  if (!page) return nullptr;
  const uint32_t owner = L::WordAt(page + 8);
  if (!owner) return nullptr;
  auto* heap = static_cast<KZHEAPINTERFACE*>(Window_FromOffset(owner));
  return heap && Window_Contains(heap) && heap->type_id == UTIL_OWNER_HEAP_TYPE_ID ? heap : nullptr;
}

void Util_DeleteToOwnerHeap(void* block, uint32_t a, uint32_t b) {
  if (!block) return;
  KZHEAPINTERFACE* current = Main_GetMainHeap();
  if (!current) return;
  KZHEAPINTERFACE* inner = current;
  while (inner && inner->type_id == KZMUTEXHEAP_TYPE_ID) inner = static_cast<KZMUTEXHEAP*>(inner)->heap;
  if (inner && inner->type_id == UTIL_OWNER_HEAP_TYPE_ID) {
    if (KZHEAPINTERFACE* owner = Util_FindOwnerHeap(block, 0)) {
      owner->Free(block, a, b);
      return;
    }
  }
  // The program's delete finds the heap that owns the block, and reports
  // one no heap owns instead of damaging the current heap.
  ::operator delete(block);
}

// One program image: any fixed address names it.
void* Util_GetProgramInstance() { return &window_glue_local::program_instance; }

int32_t Util_UseSharedBootLookup() { return 0; }
