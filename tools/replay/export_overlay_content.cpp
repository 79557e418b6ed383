/*
 * Adds a small overlay to a package description: one layout and the two scenes it shows, a mark
 * and a text line. The layout refers to the scenes by name, and the same name constants are hashed
 * for the scene items, so the two sides stay matched. Each resource is placed in a block of its
 * own.
 */
#include "tools/replay/export_overlay_content.h"

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "presentation/replay/export/highlight_export.h"
#include "render/scene/scene_handlers.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout_handler.h"

namespace export_overlay_content {

namespace {

constexpr const char16_t* kMarkScene = u"highlight_export_mark";
constexpr const char16_t* kLineScene = u"highlight_export_line";

uint32_t Wide(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

void AddItem(PACKAGE_DESCRIPTION* d, uint32_t name, uint32_t type, const std::vector<uint8_t>& bytes) {
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  b.data = bytes;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name;
  item.type_hash = type;
  // The new block's index is the current block count, so earlier blocks get "no offset" and the
  // own block gets 0. A third item in an empty description has {none, none, 0}. The count must be
  // read before the block is pushed.
  item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
  item.offsets[block] = 0;
  d->items.push_back(item);
  d->blocks.push_back(b);
}

scene_writer::SCENE Timed(const char16_t* name) {
  scene_writer::SCENE s;
  s.name = name;
  // One frame at 60 per second, the same span the layout gives both scenes.
  s.end_time = 1.0f / 60.0f;
  return s;
}

}  // namespace

void ExportOverlayContent_AddItems(PACKAGE_DESCRIPTION* d) {
  if (!d) return;
  const float size = HIGHLIGHTEXPORT_OVERLAY_MARK_SIZE;
  layout_writer::LAYOUT l;
  l.items.push_back(layout_writer::Rectangle(Wide(u"BOX"), kMarkLeft, kMarkTop, static_cast<int32_t>(kLineWidth + 30.0f),
                                             static_cast<int32_t>(size), 0));
  layout_writer::ITEM mark = layout_writer::Scene(HIGHLIGHTEXPORT_OVERLAY_MARK, kMarkScene, 1, 0.0f, 1.0f / 60.0f);
  mark.offset[0] = kMarkLeft;
  mark.offset[1] = kMarkTop;
  l.items.push_back(mark);
  l.items.push_back(layout_writer::Scene(HIGHLIGHTEXPORT_OVERLAY_LINE, kLineScene, 1, 0.0f, 1.0f / 60.0f));
  AddItem(d, HIGHLIGHTEXPORT_OVERLAY_LAYOUT, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
  AddItem(d, Wide(kMarkScene), GFX_SCENE_RESOURCE_TYPE, scene_writer::SceneWriter_Build(Timed(kMarkScene)));
  // Scene text runs down its y: the mark's top y is -y.
  scene_writer::SCENE line = Timed(kLineScene);
  scene_writer::TEXT t;
  t.name = u"EXPORT_TEXT";
  t.box[0] = kLineLeft;
  t.box[1] = kLineLeft + kLineWidth;
  t.box[2] = -kMarkTop + 2.0f;
  // The box is inset by 2 at both ends. With a mark top of 200 and a size of 24 it runs from -198
  // to -178.
  t.box[3] = -kMarkTop + size - 2.0f;
  line.texts = {t};
  AddItem(d, Wide(kLineScene), GFX_SCENE_RESOURCE_TYPE, scene_writer::SceneWriter_Build(line));
}

}  // namespace export_overlay_content
