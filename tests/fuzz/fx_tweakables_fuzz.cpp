// FX tweakables items from hostile package bytes: bind, register (with a
// second key), search, unregister and unbind. A refused item must be left
// as it was; a bound one must search and unbind inside its bytes and come
// back as stored but for its link word (the sanitizers watch the reads and
// writes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "render/effects/fx_tweakables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size > 60000) return 0;
  static uint8_t* page = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static uint8_t before[KZWINDOW_GRANULE];
  if (!page) return 0;
  std::memset(page, 0, KZWINDOW_GRANULE);
  std::memcpy(page, input, size);
  std::memcpy(before, page, KZWINDOW_GRANULE);
  const uint32_t n = static_cast<uint32_t>(size);
  if (!Gfx_BindFxTweakablesData(page, n)) {
    if (std::memcmp(before, page, KZWINDOW_GRANULE) != 0) abort();
    return 0;
  }
  auto* item = reinterpret_cast<GFX_FX_TWEAKABLES*>(page);
  item->next = nullptr;  // a link word in the file is not a registration
  Gfx_ResetFxTweakables();
  Gfx_RegisterFxTweakables(item);
  Gfx_EnableFxTweakables();
  uint32_t words[4] = {};
  std::memcpy(words, input, size < sizeof words ? size : sizeof words);
  Gfx_FindFxTweakableEntry(words[1], words[0], words[2], words[3]);
  Gfx_FindTweakableInItem(item, words[1], words[0], words[2], words[3]);
  Gfx_ApplyFxTweakables(nullptr, words[1], words[0], words[2]);
  Gfx_UnbindFxTweakablesData(page);
  if (Gfx_GetFxTweakablesList()) abort();
  if (std::memcmp(before + 4, page + 4, KZWINDOW_GRANULE - 4) != 0) abort();
  Gfx_ClearFxTweakables();
  return 0;
}
