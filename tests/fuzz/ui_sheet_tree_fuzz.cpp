// Spreadsheet trees from a damaged UI package: the input is an element
// item's bytes. An accepted tree is shown in the UI system, so that its
// spreadsheets read their settings, pages and columns from the command
// data and open their page-data handlers; every sheet then gets every
// navigation event, a pointer press over its area and a few frames of
// update and drawing, and is released. A sheet that does not fit the pool
// must take nothing, and every record goes back: the pool's free counts end
// as they began (the sanitizers watch the rest).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/spreadsheet_data.h"

namespace {

void Drive(KZUIELEMENT* e, UI_SYSTEM* s, int32_t depth) {
  static const uint32_t kEvents[] = {SHEET_EVENT_DOWN,      SHEET_EVENT_RIGHT,     SHEET_EVENT_SORT,
                                     SHEET_EVENT_NEXT_PAGE, SHEET_EVENT_NEXT_FILTER, SHEET_EVENT_REFRESH,
                                     SHEET_EVENT_UP,        SHEET_EVENT_LEFT,      SHEET_EVENT_PREV_PAGE,
                                     SHEET_EVENT_PREV_FILTER, SHEET_EVENT_SORT};
  for (; e && depth <= UI_ELEMENT_DEPTH_LIMIT; e = e->NextSibling()) {
    if (UI_SPREADSHEET_STATE* state = VelkoMenu_GetSheetState(e)) {
      for (uint32_t event : kEvents) {
        VelkoMenu_SpreadsheetEvent(e, s, event);
        VelkoMenu_UpdateSpreadsheet(state, 1.0f / 60);
      }
      VelkoMenu_SetSpreadsheetPointer(state, 1, state->area[0] + state->area[2] - 5.0f,
                                      state->area[1] + state->area[3] - 5.0f);
      VelkoMenu_UpdateSpreadsheet(state, 1.0f / 60);
      VelkoMenu_DrawSpreadsheet(state);
      GameText_GetCurrentSheetRow();
    }
    Drive(e->FirstChild(), s, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(KZUIELEMENT) || size > (1u << 20)) return 0;
  UiTest_EnsureUiHeap();
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  if (!VelkoMenu_InitUiRuntime()) abort();
  static UI_SPREADSHEET_POOL* pool = GameText_CreateSpreadsheetPool(UiTest_EnsureUiHeap(), nullptr);
  if (!pool) abort();
  VelkoMenu_SetSpreadsheetProvider(pool);
  int32_t free_before[UI_POOL_KINDS];
  for (int32_t k = 0; k < UI_POOL_KINDS; ++k) free_before[k] = VelkoMenu_PoolFreeCount(pool, k);
  const uint64_t pages = (size + KZWINDOW_GRANULE - 1) & ~(KZWINDOW_GRANULE - 1);
  auto* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!blob) return 0;
  std::memcpy(blob, data, size);
  auto* root = reinterpret_cast<KZUIELEMENT*>(blob);
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  if (UiElement_BindTree(blob, size, root)) {
    // Shown at its own stored priority: the root's priority byte is where
    // the system keeps the priority it was shown at.
    UI_SYSTEM::AddElement(s, root, root->priority);
    for (int32_t frame = 0; frame < 3; ++frame) UI_SYSTEM::Update(s, 1.0f / 60);
    Drive(root, s, 0);
    VelkoMenu_DrawUiSystem(s, root);
    UI_SYSTEM::RemoveElement(s, root);
    UI_SYSTEM::ProcessEvents(s);
    s->deferred_count = 0;
    UiElement_UnbindTree(root);
    if (std::memcmp(blob, data, size) != 0) abort();
  }
  for (int32_t k = 0; k < UI_POOL_KINDS; ++k)
    if (VelkoMenu_PoolFreeCount(pool, k) != free_before[k]) abort();
  if (GameText_GetAttachedSheets()->current != -1) abort();
  Window_FreePages(blob, pages);
  return 0;
}
