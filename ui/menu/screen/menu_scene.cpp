/*
 * Ties the layout named by a menu definition to the top menu instance, and plays or resets items
 * in that scene. Binding finds the layout, binds its elements, plays its segment and stores it in
 * the instance; the other calls reach it from there and do nothing while no scene is stored.
 * Unbinding clears the instance first and releases the layout only when no lower level still shows
 * it.
 */
#include "ui/menu/screen/menu_scene.h"

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/layout/navigation.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/menu_process.h"
#include "ui/scene/ui_element.h"

namespace menu_scene_local {

constexpr uint32_t kButtonImages[4] = {0x12DA9043u, 0xC69BAF9Cu, 0xE60E2512u, 0x324F1ACDu};

MENU_PROCESS* Resolve(MENU_PROCESS* process) { return process ? process : VelkoMenu_GetMainProcess(); }

MENU_INSTANCE* Top(MENU_PROCESS* process) { return VelkoMenu_GetMenuInstance(process, 0); }

MENU_LAYOUT* TopScene(MENU_PROCESS* process) {
  MENU_INSTANCE* top = Top(Resolve(process));
  return top ? static_cast<MENU_LAYOUT*>(top->scene) : nullptr;
}

// Every scene item of the tree takes the segment (the items the segment
// does not name keep theirs: a missing segment changes nothing).
void PlaySegmentOnTree(MENU_LAYOUT* layout, uint32_t segment) {
  if (!segment || !VelkoMenu_FindSegment(layout, segment)) return;
  // The iteration asks for MENU_ITEM_SCENE items only, and the cast to MENU_SCENE_ITEM below
  // relies on that.
  MENU_ITEM_ITERATOR it;
  for (MENU_ITEM* item = VelkoMenu_StartItemIteration(&it, layout, static_cast<int32_t>(MENU_ITEM_SCENE)); item;
       item = VelkoMenu_NextItemInTree(&it))
    VelkoMenu_ApplyItemSegment(layout, reinterpret_cast<MENU_SCENE_ITEM*>(item), segment);
}

// 1 when a level of the process other than the top shows the layout.
bool ShownBelow(MENU_PROCESS* process, const MENU_LAYOUT* layout) {
  // The top sits at index depth, so stopping short of it leaves the top out of the search.
  for (int32_t level = 0; level < process->menu.depth; ++level) {
    const MENU_INSTANCE* instance = process->menu.instances[level];
    if (instance && instance->scene == layout) return true;
  }
  return false;
}

}  // namespace menu_scene_local

namespace MSL = menu_scene_local;

MENU_LAYOUT* VelkoMenu_FindMenuLayout(const MENU_DEFINITION* menu) {
  if (!menu || !menu->layout_hash || menu->layout_hash == MENU_NO_LAYOUT) return nullptr;
  void* found = VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, menu->layout_hash, LAYOUT_RESOURCE_TYPE);
  // The general registry is asked only when the UI lookup finds nothing.
  if (!found) found = Util_FindResource(KZRESOURCE_DATA_KIND, 0, menu->layout_hash, LAYOUT_RESOURCE_TYPE, 0, nullptr, 0);
  auto* layout = static_cast<MENU_LAYOUT*>(found);
  // The result counts as a layout only if the whole struct lies inside the memory window and it
  // has been fixed up. The window test comes first, because the other one is handed the pointer.
  if (!layout || !Window_Contains(layout, sizeof(MENU_LAYOUT)) || !VelkoMenu_IsLayoutFixedUp(layout)) return nullptr;
  return layout;
}

void VelkoMenu_BindTopScene(MENU_PROCESS* process) {
  if (!(process = MSL::Resolve(process))) return;
  MENU_INSTANCE* top = MSL::Top(process);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!top || !menu) return;
  // A scene that is already bound is left as it is, so repeated calls neither restart its segment
  // nor bind the templates again.
  if (top->scene && VelkoMenu_IsLayoutBound(top->scene)) return;
  if (MENU_LAYOUT* layout = VelkoMenu_FindMenuLayout(menu)) {
    // Only an empty name is filled in; one the layout already carries is kept.
    if (layout->name_hash == 0) layout->name_hash = menu->layout_hash;
    VelkoMenu_BindLayoutElements(layout, VelkoMenu_GetLayoutBindings(layout), 1, 0);
    MSL::PlaySegmentOnTree(layout, menu->layout_segment);
    VelkoMenu_InitScreenObject(layout, process);
    // Stored last, once elements, segment and screen object are done. When no layout is found the
    // field keeps its value.
    top->scene = layout;
  }
  // Entering a menu: the template its layout names becomes the active one;
  // a layout that is not loaded, or names none, leaves none active.
  VelkoMenu_BindNavigationTemplates(process);
}

void VelkoMenu_UnbindTopScene(MENU_PROCESS* process) {
  if (!(process = MSL::Resolve(process))) return;
  MENU_INSTANCE* top = MSL::Top(process);
  auto* layout = top ? static_cast<MENU_LAYOUT*>(top->scene) : nullptr;
  if (!layout) return;
  // Cleared before the search of the lower levels. If levels 0 and 2 show the same layout and 2 is
  // the top, level 0 still needs it and it is not released.
  top->scene = nullptr;
  if (MSL::ShownBelow(process, layout)) return;
  VelkoMenu_ReleaseLayout(layout);
}

// The time step is unused; VelkoMenu_SyncItemClock gets just the layout and the process.
void VelkoMenu_AdvanceTopScene(MENU_PROCESS* process, float) {
  if (!(process = MSL::Resolve(process))) return;
  if (MENU_LAYOUT* layout = MSL::TopScene(process)) VelkoMenu_SyncItemClock(layout, process);
}

void VelkoMenu_PlayTopItemSegment(MENU_PROCESS* process, uint32_t item, uint32_t segment) {
  if (MENU_LAYOUT* layout = MSL::TopScene(process)) VelkoMenu_PlayItemSegmentByHash(layout, item, segment);
}

void VelkoMenu_MarkTopItemParts(MENU_PROCESS* process, const uint32_t (*pairs)[2], int32_t count) {
  MENU_LAYOUT* layout = MSL::TopScene(process);
  if (!layout || !pairs) return;
  for (int32_t i = 0; i < count; ++i) {
    // Each pair is copied into a mark and applied singly, in array order. A count of 0 or less
    // marks nothing.
    const MENU_PART_MARK mark = {pairs[i][0], pairs[i][1]};
    VelkoMenu_MarkItemParts(layout, &mark, 1);
  }
}

void VelkoMenu_ResetTopButtonImages(MENU_PROCESS* process) {
  MENU_LAYOUT* layout = MSL::TopScene(process);
  if (!layout) return;
  for (uint32_t image : MSL::kButtonImages) VelkoMenu_SetItemPhaseByHash(layout, image, 0);
}

void VelkoMenu_RestartTopEntryItem(MENU_PROCESS* process) {
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(MSL::TopScene(process), MENU_ENTRY_ITEM);
  if (!item || !VelkoMenu_GetItemScene(item)) return;
  // Restarts only from phase 3, and only when the range has some length; an item with equal start
  // and end has nothing to replay.
  if (VelkoMenu_GetItemPhase(item) != 3 || item->range_end == item->range_start) return;
  VelkoMenu_SetItemTime(item, item->range_start);
  // Clears the phase bits and keeps the item's other flags. Without this the item would sit at its
  // start time but still read as phase 3.
  item->flags &= ~MENU_ITEM_PHASE_MASK;
}

void VelkoMenu_PressTopOverviewImage(MENU_PROCESS* process) {
  MENU_LAYOUT* layout = MSL::TopScene(process);
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, MENU_OVERVIEW_IMAGE);
  // The item's time is turned into frames to compare it with the limit. The last frame itself
  // still allows the press; anything later leaves the item as it is.
  if (!item || VelkoMenu_SecondsToFrames(VelkoMenu_GetItemTime(item)) > MENU_OVERVIEW_PRESS_LAST_FRAME) return;
  VelkoMenu_ApplyItemSegment(layout, item, MENU_OVERVIEW_PRESS_SEGMENT);
}
