#include "tools/ui/dialog_writer.h"

#include "engine/hash/name_hash.h"
#include "render/scene/scene_handlers.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/dialogs/dialog_layouts.h"

namespace dialog_writer {

using namespace layout_writer;

namespace {

uint32_t H(const std::u16string& name) { return Util_HashWideString(name.c_str(), KZHASH_NO_LIMIT); }

// A box layout: the background, the text box with its frame segment (the
// box opens over 24 frames) and the button bar under it.
LAYOUT Box(const char16_t* box_scene) {
  LAYOUT l;
  l.items.push_back(Scene(DIALOG_ELEMENT_BACKGROUND, u"dlg_background", 1, 0.0f, 0.5f));
  l.items.push_back(Scene(DIALOG_ELEMENT_BOX, box_scene, 1, 0.0f, 0.4f));
  l.items.push_back(Segment(DIALOG_ELEMENT_FRAME_SEGMENT, 0, 24, 0, 24, 1));
  l.items.push_back(Scene(DIALOG_ELEMENT_BUTTON_BAR, u"dlg_bar", 1, 0.0f, 0.4f));
  return l;
}

LAYOUT One(uint32_t element, const char16_t* scene, float end) {
  LAYOUT l;
  l.items.push_back(Scene(element, scene, 1, 0.0f, end));
  return l;
}

std::vector<uint8_t> TimedScene(const std::u16string& name, float end) {
  scene_writer::SCENE s;
  s.name = name;
  s.name_hash = H(name);
  s.start_time = 0.0f;
  s.end_time = end;
  return scene_writer::SceneWriter_Build(s);
}

}  // namespace

std::vector<HASHED_LAYOUT> DialogWriter_Layouts() {
  return {
      {DIALOG_LAYOUT_DEFAULT, Box(u"dlg_box")},
      {DIALOG_LAYOUT_LARGE, Box(u"dlg_box_large")},
      {DIALOG_LAYOUT_RECORDS, Box(u"dlg_box_records")},
      {DIALOG_LAYOUT_TWO_RECORDS, Box(u"dlg_box_records")},
      {DIALOG_LAYOUT_AUTOSAVE, One(DIALOG_ELEMENT_AUTOSAVE_ICON, u"dlg_autosave", 1.0f)},
      {DIALOG_LAYOUT_LOADING, One(DIALOG_LAYOUT_LOADING, u"dlg_loading", 10.0f)},
      {DIALOG_LAYOUT_BACKDROP, One(DIALOG_ELEMENT_BACKDROP, u"dlg_backdrop", 1.0f)},
  };
}

int DialogWriter_AddLayouts(PACKAGE_DESCRIPTION* d) {
  const uint32_t layout_block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK layouts, scenes;
  const auto item = [&](uint32_t name, uint32_t type, uint32_t block, uint32_t offset) {
    PACKAGE_WRITER_ITEM i;
    i.name_hash = name;
    i.type_hash = type;
    i.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
    i.offsets[block] = offset;
    d->items.push_back(i);
  };
  for (HASHED_LAYOUT& l : DialogWriter_Layouts()) {
    l.layout.name_hash = l.name_hash;  // the painters know a request's layout by it
    while (layouts.data.size() % 16) layouts.data.push_back(0);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(l.layout);
    item(l.name_hash, LAYOUT_RESOURCE_TYPE, layout_block, static_cast<uint32_t>(layouts.data.size()));
    layouts.data.insert(layouts.data.end(), bytes.begin(), bytes.end());
  }
  const struct {
    const char16_t* name;
    float end;
  } kScenes[] = {{u"dlg_background", 0.5f}, {u"dlg_box", 0.4f},      {u"dlg_box_large", 0.4f},
                 {u"dlg_box_records", 0.4f}, {u"dlg_bar", 0.4f},      {u"dlg_autosave", 1.0f},
                 {u"dlg_loading", 10.0f},    {u"dlg_backdrop", 1.0f}};
  for (const auto& s : kScenes) {
    const std::vector<uint8_t> bytes = TimedScene(s.name, s.end);
    if (bytes.empty()) return 0;
    while (scenes.data.size() % 16) scenes.data.push_back(0);
    item(H(s.name), GFX_SCENE_RESOURCE_TYPE, layout_block + 1, static_cast<uint32_t>(scenes.data.size()));
    scenes.data.insert(scenes.data.end(), bytes.begin(), bytes.end());
  }
  d->blocks.push_back(layouts);
  d->blocks.push_back(scenes);
  return 1;
}

}  // namespace dialog_writer
