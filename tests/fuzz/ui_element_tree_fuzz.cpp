// Element trees from a damaged UI package: the input is the item's bytes.
// A refused tree must be left as it was; an accepted one gets its value
// databases, runs every event its groups list (commands reading and writing
// values, posting and sending), is searched, released and unbound back to
// the input's bytes (the sanitizers watch every read the checks let
// through).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"

namespace {

void RunAll(KZUIELEMENT* e, UI_SYSTEM* s, int32_t depth) {
  for (; e && depth <= UI_ELEMENT_DEPTH_LIMIT; e = e->NextSibling()) {
    for (uint32_t g = 0; g < e->group_count; ++g) {
      KZUIELEMENT_EVENT_GROUP* group = e->Group(g);
      const UI_VALUE state = UI_VALUE::Hash(group->state);
      if (KZUIDATABASE* db = UiElement_Database(e)) db->SetValue(UI_KEY_STATE, &state);
      for (uint32_t l = 0; l < group->list_count; ++l) VelkoMenu_RunElementEvent(e, s, group->List(l)->event);
    }
    VelkoMenu_FindChildElementOrAlias(e, e->name);
    RunAll(e->FirstChild(), s, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(KZUIELEMENT) || size > (1u << 20)) return 0;
  UiTest_EnsureUiHeap();
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  if (!VelkoMenu_InitUiRuntime()) abort();
  const uint64_t pages = (size + KZWINDOW_GRANULE - 1) & ~(KZWINDOW_GRANULE - 1);
  auto* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!blob) return 0;
  std::memcpy(blob, data, size);
  auto* root = reinterpret_cast<KZUIELEMENT*>(blob);
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  if (!UiElement_BindTree(blob, size, root)) {
    if (std::memcmp(blob, data, size) != 0) abort();
  } else {
    VelkoMenu_CreateElementDatabases(root, s);
    RunAll(root, s, 0);
    UI_SYSTEM::ProcessEvents(s);
    s->deferred_count = 0;
    VelkoMenu_ReleaseElementTree(s, root);
    UiElement_UnbindTree(root);
    if (std::memcmp(blob, data, size) != 0) abort();
  }
  Window_FreePages(blob, pages);
  return 0;
}
