/*
 * Gives a text object its font and icon tables, its inline commands and its icon drawing, and
 * keeps a one-entry string table for sample text. Setting a table resolves each entry's font or
 * texture; later lookups are binary searches, so the entries must stay sorted by key. A font has
 * to be selected before icons are placed, since icon size follows the font's metrics. Icons move
 * the pen whether drawn or only measured, and drawn ones are also logged in a shared list that
 * stays until it is cleared.
 */
#include "ui/text/ui_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/localize/localize.h"
#include "engine/resource/resource_registry.h"
#include "render/resource/texture.h"
#include "render/scene/scene_records.h"
#include "ui/scene/ui_primitives.h"

namespace ui_text_local {

// Checks a table in place and returns its entries, or null with a count of 0. The keys must rise
// strictly, so duplicates are refused as well as unsorted tables, which Find relies on. An empty
// table passes: the result is then not null although the count is 0.
template <typename ENTRY>
ENTRY* CheckTable(void* data, uint64_t size, uint32_t header, uint32_t* count) {
  if (count) *count = 0;
  if (!data || size < header) return nullptr;
  uint32_t n;
  // The count is copied out because the alignment of data has not been checked yet.
  std::memcpy(&n, data, 4);
  // Dividing the space avoids the overflow that n * sizeof(ENTRY) could bring. With an 8-byte
  // header, 32-byte entries and 100 bytes, 92 / 32 allows 2 entries.
  if (n > (size - header) / sizeof(ENTRY)) return nullptr;
  auto* entries = reinterpret_cast<ENTRY*>(static_cast<uint8_t*>(data) + header);
  if (reinterpret_cast<uintptr_t>(entries) % alignof(ENTRY)) return nullptr;
  for (uint32_t i = 1; i < n; ++i)
    if (!(entries[i - 1].key < entries[i].key)) return nullptr;
  if (count) *count = n;
  return entries;
}

// Binary search over [lo, hi), valid only for entries sorted by key. A count of 0 never touches
// entries, so a null table is fine then.
template <typename ENTRY>
ENTRY* Find(ENTRY* entries, uint32_t count, uint32_t key) {
  uint32_t lo = 0, hi = count;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (entries[mid].key == key) return &entries[mid];
    if (entries[mid].key < key) lo = mid + 1;
    else hi = mid;
  }
  return nullptr;
}

constexpr int32_t kQuadCapacity = 256;
// A log of the icons drawn since the last clear, shared by all text objects. Once it is full,
// icons are still drawn but no longer logged.
KZUITEXT_ICON_QUAD quads[kQuadCapacity];
int32_t quad_count = 0;

}  // namespace ui_text_local

KZUITEXT_FONT_ENTRY* UiText_CheckFontTable(void* data, uint64_t size, uint32_t* count) {
  return ui_text_local::CheckTable<KZUITEXT_FONT_ENTRY>(data, size, KZUITEXT_FONT_TABLE_HEADER, count);
}

KZUITEXT_ICON_ENTRY* UiText_CheckIconTable(void* data, uint64_t size, uint32_t* count) {
  return ui_text_local::CheckTable<KZUITEXT_ICON_ENTRY>(data, size, KZUITEXT_ICON_TABLE_HEADER, count);
}

// Takes the first font of the scene resource found under the two hashes. A font that isn't bound
// yet counts as missing, so its table entry stays without a font until the table is set again.
KZFONT_DATA* UiText_FindFontObject(uint32_t context_hash, uint32_t name_hash) {
  auto* scene = static_cast<GFX_SCENE_INSTANCE_HEADER*>(
      Util_FindResource(KZUITEXT_DATA_KIND, context_hash, name_hash, KZUITEXT_FONT_OBJECT_TYPE, 0, nullptr, 0));
  if (!scene || scene->font_count <= 0 || !scene->fonts) return nullptr;
  auto* font = static_cast<KZFONT_DATA*>(Window_FromOffset(scene->fonts));
  return Util_IsFontBound(font) ? font : nullptr;
}

// The results are cleared first, so an entry whose font is missing holds zeros and a null font,
// which SelectFont tests for.
void UiText_FillFontEntry(KZUITEXT_FONT_ENTRY* e, KZFONT_DATA* font, float text_scale) {
  if (!e) return;
  std::memset(e->metrics, 0, sizeof e->metrics);
  e->reciprocal[0] = e->reciprocal[1] = e->zero = e->baseline_ratio = 0.0f;
  e->font = nullptr;
  if (!font) return;
  // Stored metrics at the entry's size: k over the base scale cancels it.
  const float k = e->size * text_scale;
  const float first = std::fabs(font->ascent), second = std::fabs(font->box_metric_a);
  e->metrics[0] = font->line_height * k;
  e->metrics[1] = font->ascent * k;
  e->metrics[2] = -font->box_metric_a * k;
  e->metrics[3] = font->box_metric_b * k;
  const float base = font->scale;
  const float sum = (first + second) * std::fabs(base);
  // Guards both divisions; a zero scale or zero metrics leave the zeros set above. With an ascent
  // of 30, a box_metric_a of 10 and a scale of 0.5, the sum is 20, the reciprocal 0.05 and the
  // ratio 1 - 10 / 40 = 0.75.
  if (sum > 0.0f) {
    e->reciprocal[0] = e->reciprocal[1] = 1.0f / sum;
    e->baseline_ratio = 1.0f - second / (first + second);
  }
  e->font = font;
}

// Rectangles are x, y, width, height: {0, 0, 10, 10} and {6, 4, 10, 10} give {6, 4, 4, 6}.
// Rectangles that only touch don't intersect, and out is then left as it was. The inputs are read
// before out is written, so out may be one of them.
int32_t VelkoMenu_IntersectRect(const float a[4], const float b[4], float out[4]) {
  const float x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
  const float x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
  if (!(x1 > x0) || !(y1 > y0)) return 0;
  out[0] = x0;
  out[1] = y0;
  out[2] = x1 - x0;
  out[3] = y1 - y0;
  return 1;
}

// ---------------------------------------------------------------- KZUITEXT

void KZUITEXT::SetFontTable(uint32_t count, KZUITEXT_FONT_ENTRY* entries, float scale, int32_t sort) {
  if (!entries) count = 0;
  if (sort && count > 1)
    std::sort(entries, entries + count,
              [](const KZUITEXT_FONT_ENTRY& a, const KZUITEXT_FONT_ENTRY& b) { return a.key < b.key; });
  text_scale = scale;
  for (uint32_t i = 0; i < count; ++i)
    UiText_FillFontEntry(&entries[i], UiText_FindFontObject(entries[i].context_hash, entries[i].name_hash), scale);
  font_count = count;
  fonts = entries;
}

void KZUITEXT::SetIconTable(uint32_t count, KZUITEXT_ICON_ENTRY* entries, int32_t sort) {
  if (!entries) count = 0;
  if (sort && count > 1)
    std::sort(entries, entries + count,
              [](const KZUITEXT_ICON_ENTRY& a, const KZUITEXT_ICON_ENTRY& b) { return a.key < b.key; });
  for (uint32_t i = 0; i < count; ++i) {
    KZUITEXT_ICON_ENTRY& e = entries[i];
    void* t = Util_FindResource(KZUITEXT_DATA_KIND, e.context_hash, e.name_hash, KZUITEXT_TEXTURE_TYPE, 0, nullptr, 0);
    // An icon not found in its own context is looked up once more under context 0. If that fails
    // too, the texture is null: the icon still takes up its width but isn't drawn.
    if (!t) t = Util_FindResource(KZUITEXT_DATA_KIND, 0, e.name_hash, KZUITEXT_TEXTURE_TYPE, 0, nullptr, 0);
    e.texture = static_cast<GFX_TEXTURE*>(t);
  }
  icon_count = count;
  icons = entries;
}

KZUITEXT_FONT_ENTRY* KZUITEXT::FindFont(uint32_t key) const { return ui_text_local::Find(fonts, font_count, key); }
KZUITEXT_ICON_ENTRY* KZUITEXT::FindIcon(uint32_t key) const { return ui_text_local::Find(icons, icon_count, key); }

// Needs font_key and the font table set. On failure it returns 0 and leaves the earlier font in
// place. The scale goes to the font object itself, so entries sharing one font each have to be
// selected again before use.
int32_t KZUITEXT::SelectFont() {
  KZUITEXT_FONT_ENTRY* e = FindFont(font_key);
  if (!e || !e->font) return 0;
  KZFONT_DATA* f = e->font.get();
  font = f;
  Util_SetFontScale(f, text_scale * e->size);
  return 1;
}

// Returns 1 when the hash was handled. Icons are tried first, so an icon key equal to a case
// command hides that command.
int32_t KZUITEXT::HandleCommand(uint32_t hash, int32_t mode, float scale, float aspect) {
  if (InsertIcon(hash, mode, scale, aspect)) return 1;
  const int32_t bits = static_cast<int32_t>(style & 0xFu);
  // Only one earlier case is remembered: a second case command overwrites it. The four bits are
  // stored sign-extended, 9 as -7, and the restore masks them back to 9.
  const auto save = [&] { saved_case = static_cast<int32_t>(static_cast<uint32_t>(bits) << 28) >> 28; };
  switch (hash) {
    case KZUITEXT_CMD_UPPER_CASE:
      save();
      style = (style & ~0xFu) | 0x1u;
      return 1;
    case KZUITEXT_CMD_MIXED_CASE:
      save();
      style &= ~0xFu;
      return 1;
    case KZUITEXT_CMD_LOWER_CASE:
      save();
      style = (style & ~0xFu) | 0x2u;
      return 1;
    case KZUITEXT_CMD_RESTORE_CASE:
      style = (style & ~0xFu) | (static_cast<uint32_t>(saved_case) & 0xFu);
      return 1;
    default:
      return 0;
  }
}

int32_t KZUITEXT::InsertIcon(uint32_t key, int32_t mode, float scale, float) {
  const KZUITEXT_ICON_ENTRY* icon = FindIcon(key);
  if (!icon) return 0;
  // The pen advances in either case, so measuring gives the same width as drawing.
  const int32_t draw = mode == 1 && !measure_only;
  pen[0] += clip ? VelkoMenu_DrawTextIconClipped(this, icon, scale, draw) : VelkoMenu_DrawTextIcon(this, icon, scale, draw);
  return 1;
}

void KZUITEXT::PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) {
  // The shear stays in the transform after printing; clearing italic alone doesn't remove it,
  // while Reset restores the default transform.
  if (italic) transform[1][0] = italic_shear;
  UiDraw_RequestFontPages(font);
  KZTEXT::PrintTextArgs(text_id, arguments);
}

// The rectangle is x, y, width, height, in the pen's coordinates. Null turns clipping off but
// keeps the last rectangle stored.
void KZUITEXT::SetClipRect(const float* rect) {
  clip = rect ? 1 : 0;
  if (rect) std::memcpy(clip_rect, rect, sizeof clip_rect);
}

// Takes the defaults from a fresh KZTEXT, so they are kept in one place. The font and icon tables,
// the text scale, italic, the blend flags and the style bits above the low four survive. The font
// is dropped, so a key must be set and SelectFont called before the next use.
void KZUITEXT::Reset() {
  const KZTEXT defaults;
  std::memcpy(pen, defaults.pen, sizeof pen);
  std::memcpy(transform, defaults.transform, sizeof transform);
  left = right = top = bottom = 0.0f;
  colour = defaults.colour;
  justification = defaults.justification;
  wrap = defaults.wrap;
  smallest_scale = defaults.smallest_scale;
  std::memcpy(shadow_offset, defaults.shadow_offset, sizeof shadow_offset);
  shadow_colour = defaults.shadow_colour;
  shadow = defaults.shadow;
  style &= ~0xFu;
  reserved2[0] = reserved2[1] = 0;
  skip_lines = 0;
  font_key = font_word = 0;
  owner = nullptr;
  owner_type = 0;
  saved_case = 0;
  font = nullptr;
  clip = 0;
}

// Copies the look, not the tables, the text scale, the clip or the owner. The font is cleared
// because the key has to be looked up in this object's own table through SelectFont.
void KZUITEXT::CopyStyle(const KZUITEXT& from) {
  font_word = from.font_word;
  font_key = from.font_key;
  std::memcpy(pen, from.pen, sizeof pen);
  std::memcpy(transform, from.transform, sizeof transform);
  left = from.left;
  right = from.right;
  top = from.top;
  bottom = from.bottom;
  colour = from.colour;
  justification = from.justification;
  wrap = from.wrap;
  smallest_scale = from.smallest_scale;
  std::memcpy(shadow_offset, from.shadow_offset, sizeof shadow_offset);
  shadow_colour = from.shadow_colour;
  shadow = from.shadow;
  style = (style & ~0xFu) | (from.style & 0xFu);
  reserved2[0] = from.reserved2[0];
  reserved2[1] = from.reserved2[1];
  italic = from.italic;
  additive_blend = from.additive_blend;
  icon_additive_blend = from.icon_additive_blend;
  font = nullptr;
  measure_only = 0;
}

// ------------------------------------------------------------------- icons

namespace ui_text_local {

struct QUAD {
  float x0, y0, x1, y1, u0, v0, u1, v1;
};

// The icon's quad at the pen, its texture rectangle inset by a quarter texel.
QUAD IconQuad(const KZUITEXT* text, const KZUITEXT_ICON_ENTRY* icon, float scale, float* width) {
  const float h = icon->size * Util_GetFontBoxMetricB(text->font);
  const float w = h * scale;
  *width = w;
  QUAD q;
  q.x0 = text->pen[0] + icon->place_x * w;
  q.y0 = text->pen[1] + icon->place_y * h;
  q.x1 = q.x0 + w;
  q.y1 = q.y0 + h;
  const GFX_TEXTURE* t = icon->texture.get();
  // A missing texture or a zero dimension gives no inset instead of a division by zero. A texture
  // 256 wide gives 0.25 / 256, about 0.001.
  const float iw = t && t->width ? 0.25f / t->width : 0.0f, ih = t && t->height ? 0.25f / t->height : 0.0f;
  q.u0 = icon->rect[0] + iw;
  q.v0 = icon->rect[1] + ih;
  q.u1 = icon->rect[2] - iw;
  q.v1 = icon->rect[3] - ih;
  return q;
}

void Draw(KZUITEXT* text, const KZUITEXT_ICON_ENTRY* icon, const QUAD& q) {
  GFX_TEXTURE* texture = icon->texture.get();
  if (!texture) return;
  // A non-zero keep_colour applies the text's whole colour to the icon; zero keeps just the top
  // byte and turns the rest white, so 0x80FF0000 becomes 0x80FFFFFF.
  const uint32_t colour = icon->keep_colour ? text->colour : (text->colour | 0x00FFFFFFu);
  const float z = text->pen[2];
  // The corners go in strip order, so the two triangles share the edge from (x1, y0) to (x0, y1).
  const GFX_PLAIN_VERTEX v[4] = {{q.x0, q.y0, z, colour, q.u0, q.v0},
                                 {q.x1, q.y0, z, colour, q.u1, q.v0},
                                 {q.x0, q.y1, z, colour, q.u0, q.v1},
                                 {q.x1, q.y1, z, colour, q.u1, q.v1}};
  UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, v, 4, texture, text->transform, text->icon_additive_blend);
  // The logged corners are those before the text's transform is applied.
  if (quad_count < kQuadCapacity) quads[quad_count++] = {q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, colour, texture};
}

}  // namespace ui_text_local

float VelkoMenu_DrawTextIcon(KZUITEXT* text, const KZUITEXT_ICON_ENTRY* icon, float scale, int32_t draw) {
  if (!text || !icon) return 0.0f;
  float w;
  const ui_text_local::QUAD q = ui_text_local::IconQuad(text, icon, scale, &w);
  if (draw) ui_text_local::Draw(text, icon, q);
  return w;
}

float VelkoMenu_DrawTextIconClipped(KZUITEXT* text, const KZUITEXT_ICON_ENTRY* icon, float scale, int32_t draw) {
  if (!text || !icon) return 0.0f;
  float w;
  ui_text_local::QUAD q = ui_text_local::IconQuad(text, icon, scale, &w);
  if (!draw) return w;
  const float box[4] = {q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0};
  float cut[4];
  // An empty box is refused first, since its sides are divisors below. The full width is returned
  // even when nothing is visible, so clipping never shifts the text that follows.
  if (!(box[2] > 0.0f) || !(box[3] > 0.0f) || !VelkoMenu_IntersectRect(box, text->clip_rect, cut)) return w;
  // The texture rectangle shrinks in proportion to the cut.
  const float du = (q.u1 - q.u0) / box[2], dv = (q.v1 - q.v0) / box[3];
  ui_text_local::QUAD c;
  c.x0 = cut[0];
  c.y0 = cut[1];
  c.x1 = cut[0] + cut[2];
  c.y1 = cut[1] + cut[3];
  // For a box from x 10 to 30 with u from 0 to 1, du is 0.05; a cut starting at 20 begins at u =
  // 10 * 0.05 = 0.5.
  c.u0 = q.u0 + (c.x0 - q.x0) * du;
  c.u1 = q.u0 + (c.x1 - q.x0) * du;
  c.v0 = q.v0 + (c.y0 - q.y0) * dv;
  c.v1 = q.v0 + (c.y1 - q.y0) * dv;
  ui_text_local::Draw(text, icon, c);
  return w;
}

// Hands out the shared array itself: later draws append to it, and after a clear they overwrite it
// from the start.
int32_t UiText_GetIconQuads(const KZUITEXT_ICON_QUAD** quads) {
  if (quads) *quads = ui_text_local::quads;
  return ui_text_local::quad_count;
}

void UiText_ClearIconQuads() { ui_text_local::quad_count = 0; }

// ------------------------------------------------------- sample string table

namespace ui_text_local {

// One localisation table in the window: head, one key node, the text.
struct SAMPLE_TABLE {
  KZLOCALIZE_TABLE head;
  KZLOCALIZE_NODE node;
  char16_t text[64];
};
SAMPLE_TABLE* sample = nullptr;
int32_t sample_linked = 0;

// Allocated once and kept. A failed allocation leaves sample null, so the next call tries again.
SAMPLE_TABLE* Sample() {
  if (!sample) {
    void* pages = Window_AllocPages(sizeof(SAMPLE_TABLE), 1);
    if (!pages) return nullptr;
    sample = new (pages) SAMPLE_TABLE{};
    sample->head.next = KZPTR32<KZLOCALIZE_TABLE>::FromOffset(KZLOCALIZE_STORED_NEXT);
    sample->head.prev = KZPTR32<KZLOCALIZE_TABLE>::FromOffset(KZLOCALIZE_STORED_PREV);
    // Self-relative as stored: the node right after the head, the text after it.
    sample->head.key_tree = KZPTR32<const KZLOCALIZE_NODE>::FromOffset(
        static_cast<uint32_t>(offsetof(SAMPLE_TABLE, node) - offsetof(SAMPLE_TABLE, head.key_tree) + 1));
    sample->head.texts = KZPTR32<const char16_t>::FromOffset(
        static_cast<uint32_t>(offsetof(SAMPLE_TABLE, text) - offsetof(SAMPLE_TABLE, head.texts) + 1));
  }
  return sample;
}

}  // namespace ui_text_local

void VelkoMenu_LinkSampleStringTable() {
  namespace L = ui_text_local;
  // A bind that returns 0 leaves the flag clear, so the next call tries to link again.
  if (L::sample_linked || !L::Sample()) return;
  L::sample_linked = Util_GetLocalize().BindTable(L::sample, sizeof(L::SAMPLE_TABLE));
}

void UI_SAMPLE_STRING_TABLE::Set(uint32_t text_id, const char16_t* string) {
  namespace L = ui_text_local;
  VelkoMenu_LinkSampleStringTable();
  if (!L::sample_linked) return;
  // The old sample is hidden before the search below; otherwise FindString could find it and block
  // a new text for the same id.
  L::sample->node.key_count = 0;
  // Only where no other table holds the id: a real text wins over the sample.
  if (!string || Util_GetLocalize().FindString(text_id | 1u)) return;
  // At most 63 characters are copied, which leaves the last of the 64 places for the terminator.
  int32_t n = 0;
  for (; string[n] && n < 63; ++n) L::sample->text[n] = string[n];
  L::sample->text[n] = 0;
  // Keys carry a set low bit, so ids 4 and 5 share one. The key count is raised last, when the
  // text and its entry are complete.
  L::sample->node.entries[0] = {text_id | 1u, 0};
  L::sample->node.key_count = 1;
}

// Hides the entry only; the table stays linked and allocated for the next Set.
void UI_SAMPLE_STRING_TABLE::Clear() {
  if (ui_text_local::sample) ui_text_local::sample->node.key_count = 0;
}

int32_t UI_SAMPLE_STRING_TABLE::IsSet() {
  return ui_text_local::sample && ui_text_local::sample->node.key_count ? 1 : 0;
}
