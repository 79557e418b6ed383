/*
 * Serialises re-tease templates, a studio set and lighting content into package bytes. Templates
 * pass from plain structs through PresentationWriter_BuildTemplate into a fixed binary layout, and
 * are then gathered in one aligned block. The studio set is described as a tree of elements and
 * left to the UI writer, while the lighting becomes three player content items that can join
 * another package or form their own. The default functions supply ready input for the template and
 * lighting builders.
 */
#include "tools/presentation/presentation_writer.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/flow/generic_props.h"
#include "presentation/flow/global_lighting.h"
#include "presentation/flow/halftime_states.h"
#include "presentation/flow/retease.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/players/player_content_writer.h"
#include "tools/ui/ui_writer.h"

namespace presentation_writer {

namespace {

// Writes the value low byte first on any host, so 0x01020304 is stored as 04 03 02 01. It
// overwrites in place and never grows the vector: at + 4 must not exceed its size.
void Put32(std::vector<uint8_t>& t, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) t[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

EVENT Beat(float music_time) { return EVENT{6, 0, 0, music_time}; }
// The time travels as raw float bits in the integer field b, while Beat carries its time in c.
// Both are positions in the music, not offsets from the slot's start.
EVENT InPoint(int32_t marker, float music_time) { return EVENT{2, marker, FloatBits(music_time), 0.0f}; }
EVENT Pause(int32_t marker, float seconds) { return EVENT{3, marker, 0, seconds}; }
// The open flag goes in a and the marker in b, unlike InPoint and Pause, which keep the marker in
// a. The default templates use a pair: Slow(1, 1, 0.5f) opens and Slow(0, 2, 0.0f) closes.
EVENT Slow(int32_t open, int32_t marker, float rate) { return EVENT{4, open, static_cast<uint32_t>(marker), rate}; }
EVENT Fade(float seconds) { return EVENT{1, 1, 0, seconds}; }

}  // namespace

// Copies the bits instead of converting the value: 1.0f gives 0x3F800000, not 1.
uint32_t FloatBits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, 4);
  return u;
}

std::vector<uint8_t> PresentationWriter_BuildTemplate(const TEMPLATE& t) {
  // The fixed part is allocated whole and zeroed, so unused slots, unused events and the bytes
  // after the count read as 0, and Put32 has room to write.
  std::vector<uint8_t> out(RETEASE_MUSIC_OFFSET, 0);
  // Slots beyond RETEASE_MAX_SLOTS, and events beyond RETEASE_MAX_EVENTS within a slot, are not
  // stored, which keeps the writes inside the fixed part.
  for (size_t s = 0; s < t.slots.size() && s < RETEASE_MAX_SLOTS; ++s) {
    const SLOT& slot = t.slots[s];
    const size_t at = RETEASE_SLOTS_OFFSET + s * sizeof(RETEASE_SLOT);
    Put32(out, at + 0, FloatBits(slot.music_start));
    Put32(out, at + 4, FloatBits(slot.music_end));
    Put32(out, at + 8, static_cast<uint32_t>(slot.kind));
    for (size_t e = 0; e < slot.events.size() && e < RETEASE_MAX_EVENTS; ++e) {
      const size_t ea = at + 12 + e * sizeof(RETEASE_EVENT);
      Put32(out, ea + 0, static_cast<uint32_t>(slot.events[e].type));
      Put32(out, ea + 4, static_cast<uint32_t>(slot.events[e].a));
      Put32(out, ea + 8, slot.events[e].b);
      Put32(out, ea + 12, FloatBits(slot.events[e].c));
    }
    // An explicit event_count replaces the list's length, so a template can state a count that
    // differs from its stored events. The slot count below works the same way.
    const int32_t count = slot.event_count != -1 ? slot.event_count : static_cast<int32_t>(slot.events.size());
    Put32(out, at + offsetof(RETEASE_SLOT, event_count), static_cast<uint32_t>(count));
  }
  const int32_t slots = t.slot_count != -1 ? t.slot_count : static_cast<int32_t>(t.slots.size());
  Put32(out, RETEASE_COUNT_OFFSET, static_cast<uint32_t>(slots));
  // The buffer is exactly RETEASE_MUSIC_OFFSET bytes long at this point, so appending puts the
  // name at its required place. Each UTF-16 unit goes low byte first.
  for (char16_t c : t.music) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  if (t.terminate_music) out.insert(out.end(), {0, 0});
  return out;
}

std::vector<TEMPLATE> PresentationWriter_DefaultTemplates() {
  // Three made-up cuts: one over the best moments with a slowed basket, one
  // over the best plays of kind 1 and the best-scored clips, one short cut
  // of the best moments and plays. Each plays over
  // the music of the teaser script it answers (the re-tease matches them by
  // the name after "teasermusic_").
  TEMPLATE a;
  a.name = Util_HashString("RETEASE_STUDIO_A", KZHASH_NO_LIMIT);
  a.music = u"teasermusic_opening_a.iff";
  // In each template the slots join without gaps, every music_start being the previous music_end,
  // and the InPoint and Beat times lie within their own slot's span. Keep both when changing a
  // time.
  a.slots = {
      {0.0f, 4.0f, 0, {InPoint(0, 0.5f), Beat(1.0f), Beat(3.0f)}},
      {4.0f, 8.5f, 2, {InPoint(0, 4.5f), Slow(1, 1, 0.5f), Slow(0, 2, 0.0f), Beat(6.0f)}},
      {8.5f, 12.0f, 3, {InPoint(0, 9.0f), Pause(1, 0.5f)}},
      {12.0f, 16.0f, 1, {InPoint(0, 12.5f), Beat(14.0f), Fade(1.0f)}},
  };
  TEMPLATE b;
  b.name = Util_HashString("RETEASE_STUDIO_B", KZHASH_NO_LIMIT);
  b.music = u"teasermusic_opening_b.iff";
  b.slots = {
      {0.0f, 5.0f, 0, {InPoint(0, 0.5f), Beat(2.5f)}},
      {5.0f, 10.0f, 28, {Beat(7.5f)}},
      {10.0f, 14.0f, 4, {InPoint(0, 10.5f), Fade(0.5f)}},
  };
  TEMPLATE c;
  c.name = Util_HashString("RETEASE_STUDIO_C", KZHASH_NO_LIMIT);
  c.music = u"teasermusic_opening_c.iff";
  c.slots = {
      {0.0f, 4.5f, 0, {InPoint(0, 0.5f), Beat(2.0f)}},
      {4.5f, 9.0f, 2, {InPoint(0, 5.0f), Beat(7.0f), Fade(0.5f)}},
  };
  return {a, b, c};
}

// An empty template list still yields a block, of 16 zero bytes, with no items pointing into it.
int PresentationWriter_BuildReteasePackage(const std::vector<TEMPLATE>& templates, std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data_kind = RETEASE_TEMPLATE_KIND;
  block.allocator_kind = RETEASE_TEMPLATE_KIND;
  for (const TEMPLATE& t : templates) {
    while (block.data.size() % 16) block.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = t.name;
    item.type_hash = RETEASE_RESOURCE_TYPE;
    // The offset is read after the padding above, so each template starts on a 16-byte boundary.
    // Default template A takes 5764 fixed bytes plus 52 for its 25-character name and terminator,
    // 5816 in all, so B starts at 5824.
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    const std::vector<uint8_t> bytes = PresentationWriter_BuildTemplate(t);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
    d.items.push_back(item);
  }
  if (block.data.empty()) block.data.resize(16, 0);
  d.blocks.push_back(block);
  return PackageWriter_Build(d, out);
}

int PresentationWriter_BuildStudioShowPackage(std::vector<uint8_t>* out) {
  // The studio set: its "in" and "out" events set the set's SHOWN value;
  // a desk and a screen below it.
  constexpr uint32_t kStart = 0x5C695FD4u;  // START_STATE
  ui_writer::ELEMENT set;
  set.name = HALFTIME_STUDIO_SET_ELEMENT;
  set.groups = {{kStart,
                 {{HALFTIME_SCENE_IN, {{1, {ui_writer::Name("SHOWN"), ui_writer::Int(1)}}}},
                  {HALFTIME_SCENE_OUT, {{1, {ui_writer::Name("SHOWN"), ui_writer::Int(0)}}}}}}};
  ui_writer::ELEMENT desk;
  desk.name = Util_HashString("STUDIO_DESK", KZHASH_NO_LIMIT);
  ui_writer::ELEMENT screen;
  screen.name = Util_HashString("STUDIO_SCREEN", KZHASH_NO_LIMIT);
  screen.groups = {{kStart, {{HALFTIME_SCENE_IN, {{1, {ui_writer::Name("TEXT"), ui_writer::String(u"HALFTIME")}}}}}}};
  // The children are copied into the set here, so the desk and the screen must be complete before
  // this line.
  set.children = {desk, screen};
  return ui_writer::UiWriter_BuildPackage({set}, out);
}

LIGHTING PresentationWriter_DefaultLighting() {
  LIGHTING l;
  // Fills every value from the field table first, because the struct leaves them uninitialised;
  // the two overrides must follow the loop or it would replace them.
  for (int32_t i = 0; i < GLOBALLIGHTING_VALUES; ++i) l.values[i] = GLOBALLIGHTING_FIELDS[i].default_value;
  l.values[GLOBALLIGHTING_CONTRAST] = 1.1f;
  l.values[GLOBALLIGHTING_SATURATION] = 0.1f;
  // 16 texels of about 12 units: the court and a board beyond each line.
  l.floor_size = 16;
  l.floor.resize(size_t{l.floor_size} * l.floor_size);
  for (uint32_t y = 0; y < l.floor_size; ++y)
    for (uint32_t x = 0; x < l.floor_size; ++x) {
      // The outermost ring gets the darker colour: 60 of the 256 texels, leaving 14 x 14 for the
      // court.
      const bool edge = x == 0 || y == 0 || x + 1 == l.floor_size || y + 1 == l.floor_size;
      l.floor[size_t{y} * l.floor_size + x] = edge ? 0x00704828u : 0x00D8A860u;
    }
  return l;
}

// Works all or nothing: the items are built locally and appended together at the end, so a 0
// leaves out as it was. The caller must pass a valid out.
int PresentationWriter_LightingItems(const LIGHTING& lighting, std::vector<PLAYER_CONTENT_ITEM>* out) {
  // The floor must be square and full, 256 texels for size 16. Widening to size_t before
  // multiplying keeps a large size from wrapping at 32 bits.
  if (lighting.floor_size == 0 || lighting.floor.size() != size_t{lighting.floor_size} * lighting.floor_size)
    return 0;
  PLAYER_CONTENT_ITEM values;
  values.name_hash = GLOBALLIGHTING_RESOURCE_NAME;
  values.type_hash = GLOBALLIGHTING_RESOURCE_TYPE;
  values.record.resize(GLOBALLIGHTING_DATA_BYTES);
  // Copies the floats as they lie in memory, so GLOBALLIGHTING_DATA_BYTES must not exceed the 36
  // bytes of the nine values.
  std::memcpy(values.record.data(), lighting.values, GLOBALLIGHTING_DATA_BYTES);
  const PLAYER_CONTENT_ITEM floor = PlayerContentWriter_PixelTextureItem(
      GLOBALLIGHTING_FLOOR_TEXTURE_NAME, lighting.floor_size, lighting.floor_size, lighting.floor);
  // A 100-unit plate standing up, facing +z, its foot at the origin.
  model_writer::SCENE_FORM form;
  form.name = u"generic_prop";
  form.name_hash = PRESENTATION_PROP_MODELS[0];
  form.pixel_shader = "graded_prop.ps";
  for (int k = 0; k < 4; ++k) form.colour[static_cast<size_t>(k)] = lighting.prop_colour[k];
  PLAYER_CONTENT_ITEM prop;
  prop.name_hash = PRESENTATION_PROP_MODELS[0];
  prop.type_hash = GFX_SCENE_RESOURCE_TYPE;
  prop.record = model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(-50, 0, 50, 100), form).bytes;
  if (prop.record.empty()) return 0;
  out->insert(out->end(), {values, floor, prop});
  return 1;
}

int PresentationWriter_BuildLightingPackage(const LIGHTING& lighting, std::vector<uint8_t>* out) {
  std::vector<PLAYER_CONTENT_ITEM> items;
  // The package is built only if the items were; either failure gives 0.
  return PresentationWriter_LightingItems(lighting, &items) && PlayerContentWriter_BuildPackage(items, out);
}

}  // namespace presentation_writer
