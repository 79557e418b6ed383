/*
 * Turns one table of seven elements into both the overlay directory's entries and the package
 * those entries name, so the two list the same element names. In the package an element becomes
 * two items, a layout and the scene that layout shows, linked by the scene's name. The resident
 * timeline layout is built apart from the table and shares only the strip's measures with it.
 */
#include "tools/replay/instant_replay_content.h"

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "render/scene/scene_handlers.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "ui/layout/layout_handler.h"

namespace instant_replay_content {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

uint32_t Wide(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

// Gives the item a block of its own. The block's index is the count before the push, and the
// offsets run up to that index with only the last one set: the third item added gets {none, none,
// 0}.
void AddItem(PACKAGE_DESCRIPTION* d, uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  b.data = bytes;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name;
  item.type_hash = type;
  item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
  item.offsets[block] = 0;
  d->items.push_back(item);
  d->blocks.push_back(b);
}

struct ELEMENT {
  uint32_t name;
  const char16_t* scene;
  const char16_t* text;
  float x, y;
  int32_t width, height;
};

// The strip, its markers' layer, the four marker items on the strip's left
// end and the legend under it.
std::vector<ELEMENT> Elements() {
  // Canvas y grows upward, so the legend's top at -274 lies 4 units below the strip's lower edge
  // at -270.
  std::vector<ELEMENT> e = {
      {kBar, u"instant_replay_bar", u"TIME", kStripLeft, kStripTop, kStripWidth, kStripHeight},
      {kMarkers, u"instant_replay_markers", u"SPAN", kStripLeft, kStripTop, kStripWidth, kStripHeight},
      {kViewerElement, u"instant_replay_legend", u"LEGEND", kStripLeft, kStripTop - 24.0f, kStripWidth, 40},
  };
  const char16_t* items[4] = {u"instant_replay_marker_0", u"instant_replay_marker_1", u"instant_replay_marker_2",
                              u"instant_replay_marker_3"};
  for (int32_t i = 0; i < 4; ++i) e.push_back({kMarkerItems[i], items[i], u"MARK", kStripLeft, kStripTop, 8, kStripHeight});
  return e;
}

}  // namespace

layout_writer::LAYOUT InstantReplayContent_TimelineLayout() {
  layout_writer::LAYOUT l;
  l.items.push_back(layout_writer::Rectangle(Wide(u"BOX"), kStripLeft, kStripTop, kStripWidth, kStripHeight, 0));
  return l;
}

std::vector<std::pair<uint32_t, std::u16string>> InstantReplayContent_DirectoryEntries() {
  std::vector<std::pair<uint32_t, std::u16string>> out;
  for (const ELEMENT& e : Elements()) out.emplace_back(e.name, kPackageName);
  return out;
}

int InstantReplayContent_BuildPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  for (const ELEMENT& e : Elements()) {
    layout_writer::LAYOUT l;
    l.items.push_back(layout_writer::Rectangle(Wide(u"BOX"), e.x, e.y, e.width, e.height, 0));
    // The layout finds its scene by name, so the scene item below has to be added under the hash
    // of this same string.
    l.items.push_back(layout_writer::Scene(Wide(u"PART"), e.scene, 1, 0.0f, kFrame));
    AddItem(&d, e.name, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
    // Scene text runs down its y: the box's top y is -y.
    scene_writer::TEXT t;
    t.name = e.text;
    // The text is inset by 2 units on each side. The bar, 560 x 20 at (-280, -250), gets x from
    // -278 to 278 and y from 252 to 268.
    t.box[0] = e.x + 2.0f;
    t.box[1] = e.x + static_cast<float>(e.width) - 2.0f;
    t.box[2] = -e.y + 2.0f;
    t.box[3] = -e.y + static_cast<float>(e.height) - 2.0f;
    scene_writer::SCENE scene;
    scene.name = e.scene;
    scene.end_time = kFrame;
    scene.texts = {t};
    AddItem(&d, Wide(e.scene), GFX_SCENE_RESOURCE_TYPE, scene_writer::SceneWriter_Build(scene));
  }
  return PackageWriter_Build(d, out);
}

}  // namespace instant_replay_content
