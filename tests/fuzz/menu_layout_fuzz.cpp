// Menu layouts from a damaged package: the input is a layout item's bytes.
// A refused layout must be left as it was; an accepted one is put back to
// the input's bytes, then fixed up again, bound, walked (its option-row
// areas sizing an option window), timed, finished, released and put back
// (the sanitizers watch every read the checks let through).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/options/option_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(MENU_LAYOUT) || size > (1u << 20)) return 0;
  const uint64_t pages = (size + KZWINDOW_GRANULE - 1) & ~(KZWINDOW_GRANULE - 1);
  auto* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!blob) return 0;
  std::memcpy(blob, data, size);
  auto* layout = reinterpret_cast<MENU_LAYOUT*>(blob);
  if (!VelkoMenu_FixUpLayout(blob, size, 7)) {
    if (std::memcmp(blob, data, size) != 0) abort();
  } else {
    VelkoMenu_UndoLayout(layout);
    if (std::memcmp(blob, data, size) != 0) abort();
    if (!VelkoMenu_FixUpLayout(blob, size, 7)) abort();
    static const VELKO_LAYOUT_BINDINGS none = {nullptr, 0, nullptr, 0};
    VelkoMenu_BindLayoutElements(layout, &none, 1, 0);
    MENU_ITEM_ITERATOR it;
    for (MENU_ITEM* item = VelkoMenu_StartItemIteration(&it, layout, -1); item; item = VelkoMenu_NextItemInTree(&it)) {
      VelkoMenu_FindItemOfKind(layout, item->name_hash, -1);
      VelkoMenu_PlayItemSegmentByHash(layout, item->name_hash, item->name_hash);
      VelkoMenu_SetItemPhaseByHash(layout, item->name_hash, 1);
      // An option-row area's words size the option window.
      if (item->kind == MENU_ITEM_OPTION_ROWS) {
        const auto* area = reinterpret_cast<const MENU_OPTION_ROWS_ITEM*>(item);
        float text = 0.0f;
        std::memcpy(&text, &area->area_x, sizeof text);
        if (VelkoMenu_CountOptionRowsInView(text, area->arrangement, static_cast<float>(area->area_height)) < 1) abort();
        if (VelkoMenu_CountOptionRowsInView(20.0f, area->arrangement, static_cast<float>(area->area_height)) < 1) abort();
      }
    }
    for (uint32_t kind = 0; kind < MENU_ITEM_KIND_COUNT; ++kind) VelkoMenu_FirstItemOfKind(layout, kind);
    VelkoMenu_FindNestedLayout(layout, u"legend");
    VelkoMenu_RegisterAnimatedLayout(layout, nullptr);
    VelkoMenu_AdvanceLayoutAnimation(layout, 0.5f);
    VelkoMenu_SyncItemClock(layout, nullptr);
    VelkoMenu_IsLayoutFinished(layout);
    VelkoMenu_FinishTree(layout);
    VelkoMenu_IsTreeAnimating(layout);
    VelkoMenu_IsAnyItemFinished(layout);
    VelkoMenu_ClearAnimatedLayouts();
    VelkoMenu_ReleaseLayout(layout);
    VelkoMenu_UndoLayout(layout);
  }
  Window_FreePages(blob, pages);
  return 0;
}
