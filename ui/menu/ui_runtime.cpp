/*
 * Keeps the shared objects the UI starts from and hands them out through plain getters. The heap
 * has to be set before VelkoMenu_InitUiRuntime, which fails without one.
 */
#include "ui/menu/ui_runtime.h"

#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/pool_heap.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_registry.h"
#include "render/display/display.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"

namespace ui_runtime_local {

int32_t wide_display = 0;
VELKOMENU_MENU_GUARD guards[2] = {};
KZHEAPINTERFACE* ui_heap = nullptr;
KZCONTEXTSET ui_context_set;
MOVIERESOURCE_HANDLER movie_handler;

}  // namespace ui_runtime_local

namespace L = ui_runtime_local;

// A null display counts as not wide.
void VelkoMenu_InitUiDisplayState(const GFX_DISPLAY_MODE* display) { L::wide_display = display && display->wide; }
void VelkoMenu_InitQuickNav() {}
void VelkoMenu_InitDialogTexts() {}
void VelkoMenu_InitUiDatabases() {}

void VelkoMenu_SetMenuGuards(VELKOMENU_MENU_GUARD first, VELKOMENU_MENU_GUARD second) {
  L::guards[0] = first;
  L::guards[1] = second;
}

VELKOMENU_MENU_GUARD VelkoMenu_GetMenuGuard(int32_t which) {
  // Other indices give null and never reach the two-entry array.
  return which == 0 || which == 1 ? L::guards[which] : nullptr;
}

void VelkoMenu_SetUiHeap(KZHEAPINTERFACE* heap) {
  // Null is ignored, so a heap set earlier stays in use and no pools are made.
  if (!heap) return;
  L::ui_heap = heap;
  VelkoMenu_CreateValueEntryPool(heap);
  VelkoMenu_CreateElementDatabasePool();
}
KZHEAPINTERFACE* VelkoMenu_GetUiHeap() { return L::ui_heap; }
KZCONTEXTSET* VelkoMenu_GetUiContextSet() { return &L::ui_context_set; }

void VelkoMenu_RegisterMovieHandler() { Util_RegisterResourceHandler(&L::movie_handler); }
void VelkoMenu_RegisterUpdateInfoHandler() { Util_RegisterResourceHandler(VelkoMenu_GetUpdateInfoHandler()); }
