/*
 * Turns the key maps from GameText_GetKeyboardElementMap into rectangle layouts and packs them
 * into a package description. Rows places one map's keys, KeyboardWriter_Layouts runs it for both
 * maps, and KeyboardWriter_AddLayouts serialises the results into one new block with an item for
 * each.
 */
#include "tools/ui/keyboard_writer.h"

#include "engine/resource/resource_context.h"
#include "tools/package/package_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/text/keyboard.h"

namespace keyboard_writer {

using namespace layout_writer;

namespace {

constexpr float kCell = 48.0f;
constexpr int32_t kKey = 44;
constexpr float kTop = -60.0f;

// The rows centred on the canvas, the text line and the title above them.
LAYOUT Rows(const KEYBOARD_ELEMENT* map, int32_t count) {
  int32_t columns = 0;
  // Columns count from zero, so the widest row sets the count, gaps included.
  for (int32_t i = 0; i < count; ++i) columns = map[i].column + 1 > columns ? map[i].column + 1 : columns;
  const float left = -0.5f * kCell * static_cast<float>(columns);
  // Dropping the last cell's 4-unit gap ends the bars flush with the last key: 10 columns give
  // left -240 and width 476, and 9 * 48 + 44 is also 476.
  const int32_t width = static_cast<int32_t>(kCell) * columns - 4;
  LAYOUT l;
  l.items.push_back(Rectangle(KEYBOARD_ELEMENT_TITLE, left, kTop - 96.0f, width, 32, 0));
  l.items.push_back(Rectangle(KEYBOARD_ELEMENT_TEXT, left, kTop - 56.0f, width, 32, 0));
  for (int32_t i = 0; i < count; ++i)
    l.items.push_back(Rectangle(map[i].element, left + kCell * static_cast<float>(map[i].column),
                                kTop + kCell * static_cast<float>(map[i].row), kKey, kKey, 0));
  return l;
}

}  // namespace

std::vector<KEYBOARD_LAYOUT> KeyboardWriter_Layouts() {
  std::vector<KEYBOARD_LAYOUT> out;
  for (int32_t a : {1, 0}) {
    int32_t count = 0;
    const KEYBOARD_ELEMENT* map = GameText_GetKeyboardElementMap(a, &count);
    out.push_back({a ? KEYBOARD_LAYOUT_A : KEYBOARD_LAYOUT_B, Rows(map, count)});
  }
  return out;
}

int KeyboardWriter_AddLayouts(PACKAGE_DESCRIPTION* d) {
  // Taken before the push_back below, so it is the index the new block will get.
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK layouts;
  for (KEYBOARD_LAYOUT& l : KeyboardWriter_Layouts()) {
    // Rows leaves the layout's own hash unset, and LayoutWriter_Build writes it into the record.
    l.layout.name_hash = l.name_hash;
    while (layouts.data.size() % 16) layouts.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = l.name_hash;
    item.type_hash = LAYOUT_RESOURCE_TYPE;
    item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
    // Read after the padding and before the bytes are appended, so it is the layout's 16-byte
    // aligned start.
    item.offsets[block] = static_cast<uint32_t>(layouts.data.size());
    d->items.push_back(item);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(l.layout);
    layouts.data.insert(layouts.data.end(), bytes.begin(), bytes.end());
  }
  d->blocks.push_back(layouts);
  return 1;
}

}  // namespace keyboard_writer
