#include "ui/layout/layout.h"

#include "ui/menu/menu_process.h"

namespace layout_local {

constexpr int32_t kElements = 16;

struct BOUND_LAYOUT {
  void* layout;
  const VELKO_LAYOUT_BINDINGS* bindings;
  float clock;
  int32_t synced;
  int32_t states[kElements];
};

BOUND_LAYOUT bound[VELKO_LAYOUT_SLOTS];

BOUND_LAYOUT* Find(void* layout) {
  if (!layout) return nullptr;
  for (BOUND_LAYOUT& entry : bound)
    if (entry.layout == layout) return &entry;
  return nullptr;
}

}  // namespace layout_local

void VelkoMenu_BindLayoutElements(void* layout, const VELKO_LAYOUT_BINDINGS* bindings, int32_t, uint32_t) {
  namespace L = layout_local;
  if (!layout) return;
  L::BOUND_LAYOUT* entry = L::Find(layout);
  for (L::BOUND_LAYOUT& slot : L::bound) {
    if (entry) break;
    if (!slot.layout) entry = &slot;
  }
  if (!entry) return;
  *entry = {};
  entry->layout = layout;
  entry->bindings = bindings;
}

void VelkoMenu_SyncItemClock(void* layout, MENU_PROCESS* screen) {
  layout_local::BOUND_LAYOUT* entry = layout_local::Find(layout);
  if (!entry) return;
  if (screen && screen->frame_seconds > 0.0f) entry->clock += screen->frame_seconds;
  entry->synced = 1;
  const VELKO_LAYOUT_BINDINGS* b = entry->bindings;
  if (!b) return;
  for (int32_t i = 0; i < b->timeline_count; ++i)
    if (b->timelines[i].callback) b->timelines[i].callback(entry->clock);
}

int VelkoMenu_IsLayoutFinished(void* layout) {
  layout_local::BOUND_LAYOUT* entry = layout_local::Find(layout);
  return entry && entry->synced ? 1 : 0;
}

void VelkoMenu_InitScreenObject(void* layout, MENU_PROCESS*) {
  layout_local::BOUND_LAYOUT* entry = layout_local::Find(layout);
  if (!entry || !entry->bindings) return;
  const VELKO_LAYOUT_BINDINGS* b = entry->bindings;
  for (int32_t i = 0; i < b->element_count && i < layout_local::kElements; ++i)
    if (b->elements[i].callback) b->elements[i].callback(&entry->states[i], b->elements[i].code);
}

void VelkoMenu_ReleaseLayout(void* layout) {
  layout_local::BOUND_LAYOUT* entry = layout_local::Find(layout);
  if (entry) *entry = {};
}

int VelkoMenu_IsLayoutBound(void* layout) { return layout_local::Find(layout) ? 1 : 0; }

float VelkoMenu_GetLayoutTime(void* layout) {
  layout_local::BOUND_LAYOUT* entry = layout_local::Find(layout);
  return entry ? entry->clock : 0.0f;
}

int32_t VelkoMenu_GetElementState(void* layout, uint32_t element_hash) {
  layout_local::BOUND_LAYOUT* entry = layout_local::Find(layout);
  if (!entry || !entry->bindings) return 0;
  const VELKO_LAYOUT_BINDINGS* b = entry->bindings;
  for (int32_t i = 0; i < b->element_count && i < layout_local::kElements; ++i)
    if (b->elements[i].element_hash == element_hash) return entry->states[i];
  return 0;
}
