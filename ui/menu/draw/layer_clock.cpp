/*
 * Moves the time of scene items through a layout tree and keeps a frame list of layouts that need
 * their render targets drawn. Advancing writes the new time and phase back to the item and then
 * applies them to its scene. The list holds plain pointers and mirrors itself in each layout's
 * listed flag and running link, so a layout has to be forgotten before it is destroyed.
 */
#include "ui/menu/draw/layer_clock.h"

#include "ui/layout/layout_items.h"
#include "ui/menu/ui_view.h"

namespace layer_clock_local {

struct LISTED {
  MENU_LAYOUT* layout;
  MENU_PROCESS* process;
};
LISTED listed[MENU_ANIMATED_LAYOUT_LIMIT];
int32_t listed_count = 0;

void SetPhase(MENU_SCENE_ITEM* item, uint32_t phase) {
  item->flags = (item->flags & ~MENU_ITEM_PHASE_MASK) | (phase << MENU_ITEM_PHASE_SHIFT);
}

// Searches depth first and stops at the first render-target key. The depth limit also ends the
// walk if layouts refer to each other in a circle.
int NeedsUpdate(MENU_LAYOUT* layout, int32_t depth) {
  if (!layout || depth > MENU_LAYOUT_DEPTH_LIMIT) return 0;
  if (layout->target_key) return 1;
  for (MENU_ITEM* item = layout->first_item.get(); item; item = item->next.get())
    if (NeedsUpdate(VelkoMenu_GetItemLayout(item), depth + 1)) return 1;
  return 0;
}

void Advance(MENU_LAYOUT* layout, float dt, int32_t depth) {
  if (!layout || depth > MENU_LAYOUT_DEPTH_LIMIT) return;
  for (MENU_ITEM* item = VelkoMenu_FirstItemRecord(layout); item; item = item->next.get()) {
    if (item->kind == MENU_ITEM_SCENE) VelkoMenu_AdvanceElementTime(reinterpret_cast<MENU_SCENE_ITEM*>(item), dt);
    else Advance(VelkoMenu_GetItemLayout(item), dt, depth + 1);
  }
}

}  // namespace layer_clock_local

namespace LCL = layer_clock_local;

void VelkoMenu_AdvanceElementTime(MENU_SCENE_ITEM* item, float dt) {
  if (!item || !item->scene) return;
  const uint32_t mode = VelkoMenu_GetItemPlayMode(item);
  if (mode == 4) return;
  if (mode == 0) {
    item->time = 0.0f;
    VelkoMenu_ApplyItemTime(item);
    return;
  }
  const float start = item->range_start, end = item->range_end;
  const bool forward = start <= end;
  // A backward range negates the step, so a positive rate moves from start towards end in both
  // directions.
  float t = item->time + (forward ? item->rate * dt : -item->rate * dt);
  uint32_t phase = (item->flags & MENU_ITEM_PHASE_MASK) >> MENU_ITEM_PHASE_SHIFT;
  if (mode == 3) {
    const float loop_start = item->mark_a, loop_end = item->mark_b;
    if (phase == 0 && (forward ? t >= loop_start : t <= loop_start)) phase = 1;
    const float loop = loop_end - loop_start;
    // The loop length is signed, so one subtraction serves both directions. With marks 4 and 6,
    // 6.5 becomes 4.5; backwards with marks 6 and 4, 3.5 becomes 5.5.
    if (phase == 1 && loop != 0.0f && (forward ? t > loop_end : t < loop_end)) t -= loop;
  }
  if (forward ? t >= end : t <= end) {
    if (mode == 2 && end != start) {
      // The overshoot is kept: in a range 0 to 10, 10.5 becomes 0.5. A time of 25 would still be
      // at 15, so it restarts at 0.
      t -= end - start;
      if (forward ? t >= end : t <= end) t = start;  // a step longer than the range
    } else {
      t = end;
      phase = 3;
    }
  }
  item->time = t;
  LCL::SetPhase(item, phase);
  VelkoMenu_ApplyItemTime(item);
}

void VelkoMenu_AdvanceLayoutAnimation(MENU_LAYOUT* layout, float dt) {
  if (layout && VelkoMenu_IsWidescreen())
    for (int32_t i = 0; layout->alternative && i < MENU_LAYOUT_DEPTH_LIMIT; ++i) layout = layout->alternative.get();
  LCL::Advance(layout, dt, 0);
}

int VelkoMenu_LayoutNeedsUpdate(MENU_LAYOUT* layout) { return LCL::NeedsUpdate(layout, 0); }

void VelkoMenu_RegisterAnimatedLayout(MENU_LAYOUT* layout, MENU_PROCESS* process) {
  if (!layout || layout->listed || !VelkoMenu_LayoutNeedsUpdate(layout)) return;
  // A full list leaves the layout unlisted with its flag still 0, so a later call can try again.
  if (LCL::listed_count >= MENU_ANIMATED_LAYOUT_LIMIT) return;
  layout->running = LCL::listed_count ? LCL::listed[LCL::listed_count - 1].layout : nullptr;
  layout->listed = 1;
  LCL::listed[LCL::listed_count++] = {layout, process};
}

int32_t VelkoMenu_GetAnimatedLayouts(MENU_LAYOUT** layouts, MENU_PROCESS** processes, int32_t capacity) {
  int32_t n = 0;
  // Reads from the back: with A, B, C listed and a capacity of 2, the caller gets C, B and the
  // count 2.
  for (int32_t i = LCL::listed_count - 1; i >= 0 && n < capacity; --i, ++n) {
    if (layouts) layouts[n] = LCL::listed[i].layout;
    if (processes) processes[n] = LCL::listed[i].process;
  }
  return n;
}

void VelkoMenu_ClearAnimatedLayouts() {
  for (int32_t i = 0; i < LCL::listed_count; ++i) {
    // Writes through every stored pointer, which is why a dying layout must have left the list
    // already.
    LCL::listed[i].layout->listed = 0;
    LCL::listed[i].layout->running = nullptr;
  }
  LCL::listed_count = 0;
}

void VelkoMenu_ForgetAnimatedLayout(MENU_LAYOUT* layout) {
  if (!layout || !layout->listed) return;
  // Closes the gap in place and keeps the order of the others, on which the running links depend.
  int32_t kept = 0;
  for (int32_t i = 0; i < LCL::listed_count; ++i)
    if (LCL::listed[i].layout != layout) LCL::listed[kept++] = LCL::listed[i];
  LCL::listed_count = kept;
  // The links follow the list's order again.
  for (int32_t i = 0; i < LCL::listed_count; ++i) LCL::listed[i].layout->running = i ? LCL::listed[i - 1].layout : nullptr;
  layout->listed = 0;
  layout->running = nullptr;
}
