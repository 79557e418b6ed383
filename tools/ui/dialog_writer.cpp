/*
 * Builds the dialog layouts, the timed scenes they show and the autosave frame textures, and
 * appends them to a package as four blocks: layouts, scenes, texture records, pixels. Layouts
 * refer to scenes by name, so a scene named in a layout also needs its row in the scene list of
 * DialogWriter_AddLayouts. Items hold block numbers worked out before those blocks are pushed, so
 * the order of the pushes is part of the format. When a step fails, the description may already
 * hold items whose blocks were never added.
 */
#include "tools/ui/dialog_writer.h"

#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tools/package/package_writer.h"
#include "tools/scene/scene_writer.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/dialogs/dialog_layouts.h"
#include "tools/package/texture_record.h"

namespace dialog_writer {

using namespace layout_writer;

namespace {

uint32_t H(const std::u16string& name) { return Util_HashWideString(name.c_str(), KZHASH_NO_LIMIT); }

// A box layout: the background, the text box with its frame segment (the
// box opens over 24 frames) and the button bar under it.
LAYOUT Box(const char16_t* box_scene) {
  LAYOUT l;
  l.items.push_back(Scene(DIALOG_ELEMENT_BACKGROUND, u"dlg_background", 1, 0.0f, 0.5f));
  // 0.4 seconds is 24 frames at 60 a second, the length of the frame segment below.
  l.items.push_back(Scene(DIALOG_ELEMENT_BOX, box_scene, 1, 0.0f, 0.4f));
  l.items.push_back(Segment(DIALOG_ELEMENT_FRAME_SEGMENT, 0, 24, 0, 24, 1));
  l.items.push_back(Scene(DIALOG_ELEMENT_BUTTON_BAR, u"dlg_bar", 1, 0.0f, 0.4f));
  return l;
}

// The loading layout passes its own layout constant as the element too.
LAYOUT One(uint32_t element, const char16_t* scene, float end) {
  LAYOUT l;
  l.items.push_back(Scene(element, scene, 1, 0.0f, end));
  return l;
}

// The franchise notice: its segment element plays 1000 frames; its four
// text parts stack down from the top of the canvas.
LAYOUT FranchiseNotice() {
  LAYOUT l;
  l.items.push_back(Scene(FRANCHISE_NOTICE_ELEMENT, u"franchise_notice", 1, 0.0f, 1000.0f / 60.0f));
  for (int32_t kind = 0; kind < 4; ++kind) {
    ITEM part = Scene(FRANCHISE_NOTICE_PARTS[kind], u"franchise_text", 0, 0.0f, 0.0f);
    part.offset[0] = 0.0f;
    // The parts land at 200, 176, 152 and 128.
    part.offset[1] = 200.0f - 24.0f * static_cast<float>(kind);
    l.items.push_back(part);
  }
  return l;
}

// An empty result means the scene could not be built; DialogWriter_AddLayouts checks for it.
std::vector<uint8_t> TimedScene(const std::u16string& name, float end) {
  scene_writer::SCENE s;
  s.name = name;
  s.name_hash = H(name);
  s.start_time = 0.0f;
  s.end_time = end;
  return scene_writer::SceneWriter_Build(s);
}

constexpr uint32_t kA8R8G8B8 = 21;
constexpr uint32_t kFrameSize = 8;

// One texture record over its pixels: the record in the records block, the
// texels in the pixels block.
bool AddTexture(PACKAGE_DESCRIPTION* d, uint32_t records_block, PACKAGE_WRITER_BLOCK* records,
                PACKAGE_WRITER_BLOCK* pixels, uint32_t hash, const std::vector<uint32_t>& texels) {
  int32_t made = 0;
  const GFX_TEXTURE t = TextureRecord_Stored(kA8R8G8B8, kFrameSize, kFrameSize, 1, hash, 1, 0, &made);
  // Leaves before the package or either block is touched, so a failed texture adds nothing.
  if (!made) return false;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = hash;
  item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
  while (records->data.size() % 16) records->data.push_back(0);
  // One offset per block up to the pixels block, with the earlier blocks marked as unused: for
  // records_block 2 the list is none, none, record offset, pixel offset.
  item.offsets.assign(records_block + 2, KZPACKAGE_NO_OFFSET);
  item.offsets[records_block] = static_cast<uint32_t>(records->data.size());
  item.offsets[records_block + 1] = static_cast<uint32_t>(pixels->data.size());
  d->items.push_back(item);
  // The record is stored as it lies in memory, so its bytes follow the struct's layout in this
  // build.
  const auto* at = reinterpret_cast<const uint8_t*>(&t);
  records->data.insert(records->data.end(), at, at + sizeof t);
  const size_t start = pixels->data.size();
  // Rounds the size up to a multiple of 16 (12 bytes take 16, 256 stay 256), which keeps the next
  // texture's pixels aligned without a padding loop like the one for the records.
  pixels->data.resize(start + ((texels.size() * 4 + 15u) & ~size_t{15}));
  std::memcpy(&pixels->data[start], texels.data(), texels.size() * 4);
  return true;
}

}  // namespace

uint32_t DialogWriter_AutosaveFrameHash(int32_t frame) {
  char name[16];
  std::snprintf(name, sizeof name, "autosave_%02d", frame);
  char16_t wide[16] = {};
  // Widening byte by byte is enough because the name is plain ASCII; stopping at 15 keeps the
  // terminating zero.
  for (int32_t i = 0; name[i] && i < 15; ++i) wide[i] = static_cast<char16_t>(name[i]);
  return Util_HashWideString(wide, KZHASH_NO_LIMIT);
}

uint32_t DialogWriter_AutosaveFrameColour(int32_t frame) {
  // A disc turning: the lit share of the icon's colour grows with the frame.
  const uint32_t level = 64u + static_cast<uint32_t>(frame) * 12u;
  // The level runs from 64 to 232 over frames 0 to 14, so it fits one colour byte; from frame 16
  // on it would spill into the next channel. Frame 0 gives 0xFF404040 and frame 14 gives
  // 0xFFE8E840.
  return 0xFF000000u | level << 16 | level << 8 | 0x40u;
}

std::vector<HASHED_LAYOUT> DialogWriter_Layouts() {
  return {
      {DIALOG_LAYOUT_DEFAULT, Box(u"dlg_box")},
      {DIALOG_LAYOUT_LARGE, Box(u"dlg_box_large")},
      {DIALOG_LAYOUT_RECORDS, Box(u"dlg_box_records")},
      {DIALOG_LAYOUT_TWO_RECORDS, Box(u"dlg_box_records")},
      {DIALOG_LAYOUT_AUTOSAVE, One(DIALOG_ELEMENT_AUTOSAVE_ICON, u"dlg_autosave", 1.0f)},
      {DIALOG_LAYOUT_LOADING, One(DIALOG_LAYOUT_LOADING, u"dlg_loading", 10.0f)},
      {DIALOG_LAYOUT_BACKDROP, One(DIALOG_ELEMENT_BACKDROP, u"dlg_backdrop", 1.0f)},
      {FRANCHISE_NOTICE_LAYOUT, FranchiseNotice()},
  };
}

int DialogWriter_AddLayouts(PACKAGE_DESCRIPTION* d) {
  // Taken before anything is pushed: the layouts block gets this number and the scenes block the
  // next one.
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
  // The loop keeps the returned temporary list alive and can change its entries, which setting the
  // name hash needs.
  for (HASHED_LAYOUT& l : DialogWriter_Layouts()) {
    l.layout.name_hash = l.name_hash;  // the painters know a request's layout by it
    while (layouts.data.size() % 16) layouts.data.push_back(0);
    const std::vector<uint8_t> bytes = LayoutWriter_Build(l.layout);
    // The offset is read after the padding and before the append, so it is the layout's 16-byte
    // aligned start inside its own block.
    item(l.name_hash, LAYOUT_RESOURCE_TYPE, layout_block, static_cast<uint32_t>(layouts.data.size()));
    layouts.data.insert(layouts.data.end(), bytes.begin(), bytes.end());
  }
  // Scenes shared by several layouts, such as the background and the bar, are listed once; a
  // second row would add another item with the same name and type.
  const struct {
    const char16_t* name;
    float end;
  } kScenes[] = {{u"dlg_background", 0.5f}, {u"dlg_box", 0.4f},      {u"dlg_box_large", 0.4f},
                 {u"dlg_box_records", 0.4f}, {u"dlg_bar", 0.4f},      {u"dlg_autosave", 1.0f},
                 {u"dlg_loading", 10.0f},    {u"dlg_backdrop", 1.0f},     {u"franchise_notice", 1000.0f / 60.0f},
                 {u"franchise_text", 1.0f}};
  for (const auto& s : kScenes) {
    const std::vector<uint8_t> bytes = TimedScene(s.name, s.end);
    if (bytes.empty()) return 0;
    while (scenes.data.size() % 16) scenes.data.push_back(0);
    item(H(s.name), GFX_SCENE_RESOURCE_TYPE, layout_block + 1, static_cast<uint32_t>(scenes.data.size()));
    scenes.data.insert(scenes.data.end(), bytes.begin(), bytes.end());
  }
  // push_back stores a copy, so a block is added only once its data is complete.
  d->blocks.push_back(layouts);
  d->blocks.push_back(scenes);
  // Read after the two pushes above, or the texture items would point at the layouts block. In a
  // package that had no blocks, the records become block 2 and the pixels block 3.
  const uint32_t records_block = static_cast<uint32_t>(d->blocks.size());
  PACKAGE_WRITER_BLOCK records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  for (int32_t frame = 0; frame < DIALOG_AUTOSAVE_FRAMES; ++frame) {
    // The 64 texels have to match the 8 x 8 size AddTexture puts in the record, as it does not
    // compare the two.
    const std::vector<uint32_t> texels(kFrameSize * kFrameSize, DialogWriter_AutosaveFrameColour(frame));
    if (!AddTexture(d, records_block, &records, &pixels, DialogWriter_AutosaveFrameHash(frame), texels)) return 0;
  }
  d->blocks.push_back(records);
  d->blocks.push_back(pixels);
  return 1;
}

}  // namespace dialog_writer
