#include "tools/replay/reel_maker_content.h"

#include <string>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "presentation/replay/reel_drawing.h"
#include "render/scene/scene_handlers.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"

namespace reel_maker_content {

namespace {

uint32_t Wide(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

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

struct BOX {
  float x, y;
  int32_t width, height;
};

// A scene of one text over a box, lasting end seconds; the colour nodes
// (each a 16-byte colour parameter) when given.
scene_writer::SCENE TextScene(const char16_t* name, const char16_t* text, const BOX& box, float end,
                              const std::vector<uint32_t>& colour_nodes = {}) {
  scene_writer::TEXT t;
  t.name = text;
  // Scene text runs down its y: the box's top y is -y.
  t.box[0] = box.x + 2.0f;
  t.box[1] = box.x + static_cast<float>(box.width) - 2.0f;
  t.box[2] = -box.y + 2.0f;
  t.box[3] = -box.y + static_cast<float>(box.height) - 2.0f;
  scene_writer::SCENE scene;
  scene.name = name;
  scene.end_time = end;
  scene.texts = {t};
  for (const uint32_t node_name : colour_nodes) {
    scene_writer::DEFINITION d;
    d.name_hash = node_name;
    d.data_size = 16;
    scene_writer::PARAMETER p;
    p.name_hash = "UIColor"_kzhash;
    p.type_hash = 0x0f14fd0cu;
    p.flags = scene_writer::Flags(0, 1);
    p.stride = 16;
    p.format = 0x00c30204u;
    d.parameters = {p};
    scene_writer::NODE n;
    n.name_hash = node_name;
    n.definition = static_cast<int32_t>(scene.definitions.size());
    n.data.assign(16, 0);
    scene.definitions.push_back(d);
    scene.nodes.push_back(n);
  }
  return scene;
}

void AddScene(PACKAGE_DESCRIPTION* d, const scene_writer::SCENE& scene) {
  AddItem(d, Wide(scene.name.c_str()), GFX_SCENE_RESOURCE_TYPE, scene_writer::SceneWriter_Build(scene));
}

layout_writer::ITEM Box(uint32_t name, const BOX& b) {
  return layout_writer::Rectangle(name, b.x, b.y, b.width, b.height, 0);
}

}  // namespace

int ReelMakerContent_BuildPackage(std::vector<uint8_t>* out) {
  if (!out) return 0;
  PACKAGE_DESCRIPTION d;
  const uint32_t kBox = Wide(u"BOX");
  // The bars and markers: the timeline bar is 324 units wide about the
  // centre, the memory bar 245 units from (-248.5, -140).
  const BOX boxes[REEL_ELEMENT_COUNT] = {
      {-162.0f, -36.0f, 324, 12}, {-248.5f, -140.0f, 245, 10}, {-66.0f, -36.0f, 4, 12}, {-63.0f, -36.0f, 4, 12},
      {-115.0f, -16.0f, 245, 118}, {-280.0f, -160.0f, 560, 24}, {-142.0f, -40.0f, 100, 12}, {-160.0f, 80.0f, 320, 40},
      {-288.0f, -162.0f, 576, 324}};
  for (int32_t e = 0; e < REEL_ELEMENT_COUNT; ++e) {
    layout_writer::LAYOUT l;
    l.items.push_back(Box(kBox, boxes[e]));
    const BOX& b = boxes[e];
    if (e == REEL_ELEMENT_TIMELINE_BAR)
      l.items.push_back(layout_writer::Scene(REEL_ITEM_PLAYHEAD, u"reel_playhead", 1, 0.0f, 1.0f / 60.0f));
    if (e == REEL_ELEMENT_HELP) l.items.push_back(Box(REEL_ITEM_PHOTO_ZOOM, {b.x + b.width - 60.0f, b.y, 60, b.height}));
    if (e == REEL_ELEMENT_SLIDER) l.items.push_back(Box(REEL_ITEM_SLIDER_BAR, {b.x, b.y, 0, b.height}));
    if (e == REEL_ELEMENT_SAFE_FRAME) {
      l.items.push_back(Box(REEL_ITEM_SAFE_CORNERS[0], {b.x, b.y, 0, 0}));
      l.items.push_back(Box(REEL_ITEM_SAFE_CORNERS[1], {b.x + b.width, b.y + b.height, 0, 0}));
    }
    if (e == REEL_ELEMENT_CAPTION) {
      // Two item sets, each its own text scene; the first also holds the
      // two colour nodes a caption style sets.
      const char16_t* scenes[2] = {u"reel_caption_set_a", u"reel_caption_set_b"};
      for (int32_t i = 0; i < 2; ++i) {
        l.items.push_back(layout_writer::Scene(REEL_ITEM_CAPTION_SETS[i], scenes[i], 1, 0.0f, 1.0f / 60.0f));
        std::vector<uint32_t> nodes;
        if (i == 0) nodes = {REEL_CAPTION_COLOUR_NODES[0], REEL_CAPTION_COLOUR_NODES[1]};
        AddScene(&d, TextScene(scenes[i], u"CAPTION", b, 1.0f / 60.0f, nodes));
      }
    }
    AddItem(&d, REEL_ELEMENT_NAMES[e], LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
  }
  AddScene(&d, TextScene(u"reel_playhead", u"PLAYHEAD", {-2.0f, -36.0f, 4, 12}, 1.0f / 60.0f));
  // The editing screen's own layout: the preview above the timeline bar,
  // a 16:9 box of 480 x 270 from (-240, -20) (its lower left corner, y up);
  // the label left of the bar, the tool-name line below it and the grid's
  // two rows of six between it and the memory bar.
  layout_writer::LAYOUT screen;
  screen.aspect_width = 16.0f;
  screen.aspect_height = 9.0f;
  layout_writer::ITEM preview;
  preview.kind = MENU_ITEM_CALLBACK;
  preview.name_hash = REEL_ITEM_PREVIEW;
  preview.mode = 1;
  const float preview_box[4] = {-240.0f, -20.0f, 480.0f, 270.0f};
  for (int k = 0; k < 4; ++k) preview.offset[k] = preview_box[k];
  screen.items.push_back(preview);
  const auto text_item = [&](uint32_t item, const std::u16string& scene, const BOX& box) {
    screen.items.push_back(layout_writer::Scene(item, scene, 1, 0.0f, 1.0f / 60.0f));
    AddScene(&d, TextScene(scene.c_str(), u"TEXT", box, 1.0f / 60.0f));
  };
  text_item(REEL_ITEM_PLAY_PAUSE, u"reel_play_pause", {-280.0f, -36.0f, 100, 16});
  text_item(REEL_ITEM_TOOL_HELP, u"reel_tool_help", {-300.0f, -56.0f, 600, 16});
  for (int32_t i = 0; i < REEL_GRID_CELLS; ++i)
    text_item(REEL_ITEM_GRID_CELLS[i], u"reel_grid_cell_" + std::u16string(i >= 9 ? u"1" : u"") +
                                           std::u16string(1, static_cast<char16_t>(u'0' + (i + 1) % 10)),
              {-300.0f + 100.0f * static_cast<float>(i % 6), -80.0f - 20.0f * static_cast<float>(i / 6), 100, 16});
  AddItem(&d, REEL_EDITING_LAYOUT, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(screen));
  // The overlay styles: one timed scene each, lasting its duration.
  const char16_t* styles[REEL_OVERLAY_STYLE_COUNT] = {u"reel_overlay_style_0", u"reel_overlay_style_1",
                                                      u"reel_overlay_style_2", u"reel_overlay_style_3",
                                                      u"reel_overlay_style_4"};
  const BOX banner{-240.0f, 100.0f, 480, 40};
  for (int32_t i = 0; i < REEL_OVERLAY_STYLE_COUNT; ++i) {
    layout_writer::LAYOUT l;
    l.items.push_back(Box(kBox, banner));
    l.items.push_back(layout_writer::Scene(Wide(u"PART"), styles[i], 1, 0.0f, kOverlayDurations[i]));
    AddItem(&d, REEL_OVERLAY_STYLE_ELEMENTS[i], LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
    AddScene(&d, TextScene(styles[i], u"OVERLAY", banner, kOverlayDurations[i]));
  }
  return PackageWriter_Build(d, out);
}

}  // namespace reel_maker_content
