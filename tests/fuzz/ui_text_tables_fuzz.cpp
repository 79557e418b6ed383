// Font and icon tables from a damaged UI package: a selector byte (even:
// a font table, odd: an icon table), then the resource's bytes. A table
// the check refuses is never installed; an accepted one is installed in a
// UI text object, every key is looked up, and every icon is measured and
// drawn at the pen (no font: no height) with and without a clip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "ui/text/ui_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const uint64_t bytes = size - 1;
  const uint64_t pages = (bytes + 16 + KZWINDOW_GRANULE - 1) & ~(KZWINDOW_GRANULE - 1);
  auto* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!blob) return 0;
  std::memcpy(blob, data + 1, bytes);
  KZUITEXT text;
  uint32_t count = 0;
  if (data[0] % 2 == 0) {
    KZUITEXT_FONT_ENTRY* fonts = UiText_CheckFontTable(blob, bytes, &count);
    if (fonts) {
      if (KZUITEXT_FONT_TABLE_HEADER + uint64_t{count} * sizeof(KZUITEXT_FONT_ENTRY) > bytes) abort();
      text.SetFontTable(count, fonts, 1.0f, 0);
      for (uint32_t i = 0; i < count; ++i) {
        if (text.FindFont(fonts[i].key) != &fonts[i]) abort();
        text.font_key = fonts[i].key;
        text.SelectFont();
      }
    } else if (count != 0) {
      abort();
    }
  } else {
    KZUITEXT_ICON_ENTRY* icons = UiText_CheckIconTable(blob, bytes, &count);
    if (icons) {
      if (KZUITEXT_ICON_TABLE_HEADER + uint64_t{count} * sizeof(KZUITEXT_ICON_ENTRY) > bytes) abort();
      text.SetIconTable(count, icons, 0);
      const float clip[4] = {-4, -4, 8, 8};
      for (uint32_t i = 0; i < count; ++i) {
        if (text.FindIcon(icons[i].key) != &icons[i]) abort();
        text.HandleCommand(icons[i].key, 0, 1.0f, 0.0f);
        text.HandleCommand(icons[i].key, 1, 1.0f, 0.0f);
        text.SetClipRect(i % 2 ? clip : nullptr);
      }
    } else if (count != 0) {
      abort();
    }
  }
  UiText_ClearIconQuads();
  Window_FreePages(blob, pages);
  return 0;
}
