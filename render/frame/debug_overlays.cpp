#include "render/frame/debug_overlays.h"

namespace debug_overlays_local {

struct ENTRY {
  GFX_DEBUG_OVERLAY callback;
  int32_t flag;
};
ENTRY entries[GFX_DEBUG_OVERLAY_CAPACITY] = {};
int32_t count = 0;

}  // namespace debug_overlays_local

int Gfx_RegisterDebugOverlay(GFX_DEBUG_OVERLAY callback, int32_t flag) {
  namespace L = debug_overlays_local;
  if (!callback) return 0;
  for (int32_t i = 0; i < L::count; ++i)
    if (L::entries[i].callback == callback) return 1;
  if (L::count >= GFX_DEBUG_OVERLAY_CAPACITY) return 0;
  L::entries[L::count++] = {callback, flag};
  return 1;
}

void Gfx_UnregisterDebugOverlay(GFX_DEBUG_OVERLAY callback) {
  namespace L = debug_overlays_local;
  for (int32_t i = 0; i < L::count; ++i) {
    if (L::entries[i].callback != callback) continue;
    for (int32_t j = i + 1; j < L::count; ++j) L::entries[j - 1] = L::entries[j];
    L::entries[--L::count] = {};
    return;
  }
}

void Gfx_DrawDebugOverlays() {
  namespace L = debug_overlays_local;
  // A callback may unregister itself: walk a copy.
  L::ENTRY kept[GFX_DEBUG_OVERLAY_CAPACITY];
  const int32_t n = L::count;
  for (int32_t i = 0; i < n; ++i) kept[i] = L::entries[i];
  for (int32_t i = 0; i < n; ++i) kept[i].callback();
}
