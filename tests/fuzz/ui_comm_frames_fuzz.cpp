// Frames from a damaged or hostile UI-editor stream: the input is the bytes
// the command port received, fed to the ring in pieces and pumped a frame
// at a time, as the main loop does. Uploaded trees, value commands on them,
// renames, parks and removals run against the live UI system; nothing may
// read past a frame or a tree (the sanitizers watch), and the run ends
// with every uploaded tree deleted again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tests/support/ui_heap_fixture.h"
#include "ui/menu/ui_comm.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UiTest_EnsureUiHeap();
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  if (!VelkoMenu_InitUiRuntime()) abort();
  KZUICOMM::InitModule();
  KZUICOMM::ResetRing();
  // Pieces of varying length, one pump after each, several pumps at the end.
  size_t at = 0;
  uint32_t piece = 1;
  while (at < size) {
    uint32_t n = piece;
    if (n > size - at) n = static_cast<uint32_t>(size - at);
    at += KZUICOMM::FeedBytes(data + at, n);
    KZUICOMM::ProcessCommands();
    UI_SYSTEM::Update(VelkoMenu_GetUiSystem(), 1.0f / 60.0f);
    piece = piece * 7 % 509 + 1;
  }
  for (int i = 0; i < 8; ++i) KZUICOMM::ProcessCommands();
  // Take everything the stream added away again.
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  while (UI_SYSTEM::GetTopElement(s)) UI_SYSTEM::RemoveTopElement(s);
  while (s->parked_count) {
    KZUIELEMENT* tree = s->parked[--s->parked_count];
    VelkoMenu_ReleaseElementTree(s, tree);
  }
  s->deferred_count = 0;
  KZUIDYNAMICCONTEXT* link = KZUICOMM::GetLinkContext();
  while (link->item_count) {
    RESOURCE_ITEM* item = link->items[link->item_count - 1];
    KZUIELEMENT* tree = link->ItemElement(item);
    link->RemoveItem(item);
    link->FreeItem(item);
    UiTest_EnsureUiHeap()->Free(tree, 1, 1);
  }
  UI_SYSTEM::SetFlags(s, 0, 0xFFFFFFFFu);
  UI_SYSTEM::SetTimeScale(s, 0.0f);
  KZUICOMM::ResetRing();
  return 0;
}
