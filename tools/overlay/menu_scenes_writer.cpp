/*
 * Builds the camera settings menu's layout, the three scenes it places and the strings it shows.
 * The panel and cursor are made by PlateScene and the row by TextScene, and all three results are
 * tested before the package is touched. AddItem then stores the layout and the scenes, each scene
 * under the hash of the same constant the layout refers to. The texts are returned on their own as
 * pairs of hash and string.
 */
#include "tools/overlay/menu_scenes_writer.h"

#include <array>

#include "camera/gameplay/gameplay_presets.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "presentation/overlay/menus/camera_menu.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout_handler.h"

namespace menu_scenes_writer {

namespace {

constexpr const char16_t* kPanelScene = u"camera_menu_panel";
constexpr const char16_t* kCursorScene = u"camera_menu_cursor";
constexpr const char16_t* kRowScene = u"camera_menu_row";

// Gives the item a block to itself. The offsets list has one slot per block up to the new one, so
// the block number must be taken before the block is pushed. The third item of an empty package
// gets two KZPACKAGE_NO_OFFSET slots and then 0.
void AddItem(PACKAGE_DESCRIPTION* d, uint32_t name, uint32_t type, std::vector<uint8_t> bytes) {
  const uint32_t block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK b;
  b.data = std::move(bytes);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name;
  item.type_hash = type;
  item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
  item.offsets[block] = 0;
  d->items.push_back(item);
  d->blocks.push_back(std::move(b));
}

// The texts' line: a part's glyphs hang one line below its pen, which
// starts at the box's top.
constexpr float kLine = 16.0f;

// A text part whose glyphs fill the box (left, right; top and bottom run
// down the y).
scene_writer::TEXT Part(const char16_t* name, float left, float right, float top, float bottom, int32_t justify) {
  scene_writer::TEXT t;
  t.name = name;
  t.box[0] = left;
  t.box[1] = right;
  // Only the vertical edges move up by a line. A row text asked to fill -8 to 8 is stored as -24
  // to -8, and its glyphs then hang down into the wanted band.
  t.box[2] = top - kLine;
  t.box[3] = bottom - kLine;
  t.justification = justify;
  return t;
}

// A flat plate of one colour with texts over it.
std::vector<uint8_t> PlateScene(const char16_t* name, const float box[4], std::array<float, 4> colour,
                                std::vector<scene_writer::TEXT> texts) {
  model_writer::SCENE_FORM form;
  form.name = name;
  form.part = name;
  form.colour = colour;
  form.end_time = 1.0f;
  form.texts = std::move(texts);
  // The box arrives as left, top, right, bottom, but the plate takes its lower corner first. The
  // camera panel becomes (-170, -176, 170, 28).
  return model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(box[0], box[3], box[2], box[1]), form)
      .bytes;
}

// A text-only scene.
std::vector<uint8_t> TextScene(const char16_t* name, std::vector<scene_writer::TEXT> texts) {
  scene_writer::SCENE scene;
  scene.name = name;
  scene.end_time = 1.0f;
  scene.texts = std::move(texts);
  return scene_writer::SceneWriter_Build(scene);
}

}  // namespace

int MenuScenesWriter_AddCameraMenu(PACKAGE_DESCRIPTION* d) {
  if (!d) return 0;
  const float* p = kCameraPanel;
  // The texts run down from the origin: the heading and the title above
  // the first row, the hints under the last.
  const float last_row = CAMERA_MENU_OWNER_DROP + CAMERA_MENU_ROW_PITCH * (CAMERA_MENU_ROWS - 1);
  // Text heights run down, so last_row is positive, while the box in p runs up. The two hints
  // share one band: HINT_0 ends at -5 and HINT_1 starts at 5.
  std::vector<uint8_t> panel =
      PlateScene(kPanelScene, p, {0.12f, 0.14f, 0.18f, 0.9f},
                 {Part(u"HEADING", p[0] + 10.0f, p[2] - 10.0f, -24.0f, -8.0f, 2),
                  Part(u"TITLE", p[0] + 10.0f, p[2] - 10.0f, -6.0f, 10.0f, 2),
                  Part(u"HINT_0", p[0] + 10.0f, -5.0f, last_row + 12.0f, last_row + 28.0f, 0),
                  Part(u"HINT_1", 5.0f, p[2] - 10.0f, last_row + 12.0f, last_row + 28.0f, 1)});
  const float bar[4] = {-kCursorHalfWidth, kCursorHalfHeight, kCursorHalfWidth, -kCursorHalfHeight};
  std::vector<uint8_t> cursor = PlateScene(kCursorScene, bar, {0.92f, 0.9f, 0.78f, 1.0f}, {});
  const float h = kCursorHalfHeight;
  std::vector<uint8_t> row = TextScene(kRowScene, {Part(u"LABEL", -150.0f, 10.0f, -h, h, 0),
                                                   Part(u"VALUE", 20.0f, 150.0f, -h, h, 1)});
  // Nothing has been added to d yet, so a scene that failed leaves the caller's package as it was.
  if (panel.empty() || cursor.empty() || row.empty()) return 0;

  layout_writer::LAYOUT l;
  l.name_hash = CAMERA_MENU_NAME;
  l.items.push_back(layout_writer::Scene(Util_HashWideString(kPanelScene, KZHASH_NO_LIMIT), kPanelScene, 1, 0.0f, 1.0f));
  layout_writer::ITEM bar_item = layout_writer::Scene(CAMERA_MENU_CURSOR, kCursorScene, 1, 0.0f, 1.0f);
  // The offset's y runs up, so the drop is negated. This equals the offset of row 0 below, which
  // puts the cursor on the first row to begin with.
  bar_item.offset[1] = -CAMERA_MENU_OWNER_DROP;
  l.items.push_back(bar_item);
  for (int32_t r = 0; r < CAMERA_MENU_ROWS; ++r) {
    layout_writer::ITEM item = layout_writer::Scene(CAMERA_MENU_ROW_ELEMENTS[r], kRowScene, 1, 0.0f, 1.0f);
    item.offset[1] = -(CAMERA_MENU_OWNER_DROP + CAMERA_MENU_ROW_PITCH * static_cast<float>(r));
    l.items.push_back(item);
  }
  // The rows' feedback after a step: a sixth of a second each.
  l.items.push_back(layout_writer::Segment(CAMERA_MENU_UP_ANIMATION, 0, 10, 0, 10, 1));
  l.items.push_back(layout_writer::Segment(CAMERA_MENU_DOWN_ANIMATION, 0, 10, 0, 10, 1));

  AddItem(d, CAMERA_MENU_NAME, LAYOUT_RESOURCE_TYPE, layout_writer::LayoutWriter_Build(l));
  AddItem(d, Util_HashWideString(kPanelScene, KZHASH_NO_LIMIT), GFX_SCENE_RESOURCE_TYPE, std::move(panel));
  AddItem(d, Util_HashWideString(kCursorScene, KZHASH_NO_LIMIT), GFX_SCENE_RESOURCE_TYPE, std::move(cursor));
  AddItem(d, Util_HashWideString(kRowScene, KZHASH_NO_LIMIT), GFX_SCENE_RESOURCE_TYPE, std::move(row));
  return 1;
}

std::vector<std::pair<uint32_t, std::u16string>> MenuScenesWriter_Texts() {
  // Label r belongs to CAMERA_MENU_ROW_ELEMENTS[r], so both lists must keep the same order. A
  // larger row count without a new label would leave a null entry, from which no u16string may be
  // built.
  const char16_t* const labels[CAMERA_MENU_ROWS] = {u"Zoom",   u"Height",      u"Lane", u"Mirror",
                                                    u"Flip", u"Fixed height", u"Restore defaults"};
  std::vector<std::pair<uint32_t, std::u16string>> out;
  for (int32_t r = 0; r < CAMERA_MENU_ROWS; ++r) out.push_back({CAMERA_MENU_ROW_ELEMENTS[r], labels[r]});
  out.push_back({CAMERA_MENU_NUMBER_TEXT, u"{0}"});
  out.push_back({CAMERA_MENU_UNAVAILABLE_TEXT, u"--"});
  out.push_back({CAMERA_MENU_ON_TEXT, u"On"});
  out.push_back({CAMERA_MENU_OFF_TEXT, u"Off"});
  out.push_back({CAMERA_MENU_HINT_TEXTS[0], u"< Previous camera"});
  out.push_back({CAMERA_MENU_HINT_TEXTS[1], u"Next camera >"});
  out.push_back({CAMERA_MENU_FOURTH_LABEL, u"Camera Settings"});
  out.push_back({CAMERA_MENU_SAVE_QUESTION, u"Keep these camera settings for your profile?"});
  const char16_t* const names[CAMERA_MENU_TYPES] = {
      u"Broadcast",     u"Venue High",   u"Venue Low",    u"Sideline",   u"Sideline Low",  u"Baseline",
      u"Orbit",         u"Player Lock",  u"Courtside",    u"Sideline Wide", u"End Zone",  u"Stadium",
      u"Press Row",     u"Baseline High", u"Dunk Rail",   u"Upper Deck", u"Drill High",    u"Drill Low",
      u"Contest Floor", u"Spectator",    u"Fixed Shot",   u"Player Front", u"Player Close", u"Drill",
      u"Drill",         u"Bench",        u"Shell Scene",  u"Street"};
  for (int32_t t = 0; t < CAMERA_MENU_TYPES; ++t) {
    const uint32_t id = Camera_GetPresetName(t);
    bool known = false;
    // A hash that is already listed, even by the texts above, keeps its first string. If types 23
    // and 24 returned the same id, a single "Drill" would be stored.
    for (const auto& [seen, text] : out) known |= seen == id;
    if (!known) out.push_back({id, names[t]});
  }
  return out;
}

}  // namespace menu_scenes_writer
