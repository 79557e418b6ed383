/*
 * Turns a stored font record into a usable one and back, and measures and draws text with it.
 * Binding runs in two phases, checking everything and then writing, and keeps what it overwrites
 * in a shared list that unbinding and the bound test look up by the record's address. Measuring
 * and drawing walk the text the same way: map the character's case, find its glyph, then add its
 * advance and its kerning with the next mapped character. Widths add up in font units and take the
 * scale at the end. Render objects are reached through a service table whose entries are tested
 * before use.
 */
#include "engine/font/font.h"

#include <cmath>
#include <vector>

#include "engine/font/font_services.h"
#include "engine/resource/resource_handler.h"

namespace font_local {

// A byte range of the font's data.
struct SPAN {
  uint64_t begin;
  uint64_t end;
};

// Ranges are half open, so [0, 8) and [8, 16) do not overlap. The span {0, 0}, used for a missing
// run or array, overlaps nothing.
bool Overlaps(SPAN a, SPAN b) { return a.begin < b.end && b.begin < a.end; }

// What binding checks before it writes, for the data [base, base + size).
struct CHECK {
  const uint8_t* base;
  uint64_t size;

  // Needs p at or after base: a lower pointer would wrap to a huge offset.
  uint64_t At(const void* p) const { return static_cast<uint64_t>(static_cast<const uint8_t*>(p) - base); }
  // The stored field's target, checked: inside with need bytes, aligned.
  // Null target (value 0) gives ok with *out = null.
  bool Target(const void* field, uint64_t need, uint32_t alignment, const uint8_t** out) const {
    // The check comes before the target is computed, so a caller sees *out only for a field that
    // passed.
    const uint32_t* word = static_cast<const uint32_t*>(field);
    if (!Util_CheckSelfRelative(word, base, size, need, alignment)) return false;
    *out = Util_SelfRelativeTarget(word, *word);
    return true;
  }
  SPAN Span(const uint8_t* p, uint64_t bytes) const { return {At(p), At(p) + bytes}; }
};

// The glyph's kerning run: every entry whose first character is the
// glyph's own code, then the entry whose first character ends the scan.
bool CheckKerningRun(const CHECK& check, const KZFONT_GLYPH* glyph, uint16_t code, SPAN* run) {
  // With two entries for the glyph's code at offset 100 and an entry for another code after them,
  // the scan goes 100, 108, 116 and the run is [100, 124).
  const uint8_t* start = nullptr;
  if (!check.Target(&glyph->kerning, sizeof(KZFONT_KERNING), 4, &start)) return false;
  if (!start) {
    *run = {0, 0};
    return true;
  }
  uint64_t at = check.At(start);
  const KZFONT_KERNING* entry = reinterpret_cast<const KZFONT_KERNING*>(start);
  // A run that is present must start with the glyph's own code, so an accepted run holds at least
  // one real entry besides the one that ends it.
  if (entry->first != code) return false;
  for (;;) {
    // The scan reads the next entry's first character.
    if (at + sizeof(KZFONT_KERNING) > check.size) return false;
    if (entry->first != code) break;
    at += sizeof(KZFONT_KERNING);
    ++entry;
  }
  // The entry that ends the scan belongs to the run: nothing may change it.
  *run = {check.At(start), at + sizeof(KZFONT_KERNING)};
  return true;
}

// What binding overwrote in a bound font, for its unbinding: set 2's
// stored page count and parameter hash, the filled references and the
// page reference arrays as stored. Main thread only, like binding.
struct BOUND_FONT {
  // The record's address is the key, so a bound record must stay where it is until it is unbound.
  KZFONT_DATA* font;
  uint32_t page_count2;
  uint32_t parameter_hash2;
  uint32_t texture_parameter[2];
  uint32_t material;
  std::vector<uint32_t> references[2];
};
// The one list that binding, unbinding and Util_IsFontBound share; it is created on first use.
// References into it do not survive a push or an erase.
std::vector<BOUND_FONT>& Bound() {
  static std::vector<BOUND_FONT> bound;
  return bound;
}

// 0 stands for no texture: a zero hash, a missing service and a failed lookup look alike to the
// callers.
uint32_t FindTexture(void* scene, uint32_t hash) {
  const KZTEXT_RENDER_SERVICES* services = Util_GetTextRenderServices();
  if (!hash || !services || !services->find_scene_texture) return 0;
  return services->find_scene_texture(scene, hash);
}

// Kerning of (c, next) in font units; scans the glyph's run while its
// first character is c.
float Kerning(const KZFONT_GLYPH* glyph, char16_t c, char16_t next) {
  // A next of 0 marks the end of the text, which kerns with nothing.
  if (!next || !glyph->kerning) return 0.0f;
  // The loop has no count; it relies on the closing entry that CheckKerningRun found. When glyph 0
  // stands in for a missing character, its run starts with glyph 0's own code instead of c, so the
  // scan ends at once with no kerning.
  for (const KZFONT_KERNING* entry = glyph->kerning.get(); entry->first == c; ++entry)
    if (entry->second == next) return entry->adjustment;
  return 0.0f;
}

// The top byte goes last: 0x80FF0000 becomes {1, 0, 0, 0.502}.
void ColourToFloats(uint32_t colour, float out[4]) {
  out[0] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(colour & 0xFF) / 255.0f;
  out[3] = static_cast<float>(colour >> 24) / 255.0f;
}

// Row vector times matrix: rows 0 to 2 are the axes and row 3 the translation, which counts in
// full when p[3] is 1. Here out must not be p, because p is still read after out[0] is written.
void Transform(const float p[4], const float m[4][4], float out[4]) {
  for (int j = 0; j < 4; ++j) out[j] = p[0] * m[0][j] + p[1] * m[1][j] + p[2] * m[2][j] + p[3] * m[3][j];
}

// A point in pixels from the view's centre; false when it lies behind the eye.
bool ToPixels(const float p[4], const float view_projection[4][4], const float viewport[2], float out[2]) {
  float clip[4];
  Transform(p, view_projection, clip);
  // Written as a negated test so that a NaN is refused too, and the divisions below get a positive
  // divisor.
  if (!(clip[3] > 1e-8f)) return false;
  // A quotient of 0.5 in a view 1280 wide lands 320 pixels from the centre.
  out[0] = clip[0] / clip[3] * viewport[0] * 0.5f;
  out[1] = clip[1] / clip[3] * viewport[1] * 0.5f;
  return true;
}

}  // namespace font_local

int Util_BindFontData(KZFONT_DATA* font, void* scene, const void* data, uint64_t data_size) {
  namespace L = font_local;
  // A size of 0 still tests one byte here; the record test below then refuses it, as no record
  // fits in 0 bytes.
  if (!font || !data || !Window_Contains(data, data_size ? data_size : 1)) return 0;
  const L::CHECK check{static_cast<const uint8_t*>(data), data_size};
  const uint8_t* record = reinterpret_cast<const uint8_t*>(font);
  // The order matters: a record below the base would wrap in At, and an offset past the end would
  // wrap in the subtraction.
  if (record < check.base || check.At(record) > data_size || data_size - check.At(record) < sizeof(KZFONT_DATA) ||
      (reinterpret_cast<uintptr_t>(record) & 3) != 0)
    return 0;
  const L::SPAN record_span = check.Span(record, sizeof(KZFONT_DATA));

  const uint64_t glyphs = font->glyph_count;
  // Codes are 16-bit and must be distinct, so no valid font has more than 0x10000 glyphs. The
  // limit also keeps the table sizes below far from overflow.
  if (glyphs < 1 || glyphs > 0x10000) return 0;
  const uint8_t *codes = nullptr, *table = nullptr, *extra = nullptr;
  if (!check.Target(&font->codes, glyphs * 2, 2, &codes) || !codes) return 0;
  if (!check.Target(&font->glyphs, glyphs * sizeof(KZFONT_GLYPH), 4, &table) || !table) return 0;
  if (!check.Target(&font->extra, 0, 1, &extra)) return 0;
  const L::SPAN glyph_span = check.Span(table, glyphs * sizeof(KZFONT_GLYPH));
  // Fixing the glyphs' kerning fields up must not change the record.
  if (L::Overlaps(glyph_span, record_span)) return 0;

  const uint8_t *map_a = nullptr, *map_b = nullptr;
  const uint64_t pairs = font->case_pair_count;
  // Both maps may be absent; Util_MapFontCase then returns characters unchanged.
  if (!check.Target(&font->case_map_a, pairs * sizeof(KZFONT_CASE_PAIR), 2, &map_a) ||
      !check.Target(&font->case_map_b, pairs * sizeof(KZFONT_CASE_PAIR), 2, &map_b))
    return 0;

  const KZTEXT_RENDER_SERVICES* services = Util_GetTextRenderServices();
  const uint32_t capability =
      services && services->get_capability_value ? services->get_capability_value() : 0;
  const bool keep_set2 = capability >= KZFONT_CAPABILITY_SET2;
  // Works on a copy of the counts, since the record must stay untouched while a refusal is still
  // possible.
  uint32_t pages[2] = {font->page_count[0], keep_set2 ? font->page_count[1] : 0};
  const uint8_t* hashes[2] = {};
  const uint8_t* refs[2] = {};
  L::SPAN ref_spans[2] = {};
  for (int set = 0; set < 2; ++set) {
    const uint64_t bytes = uint64_t{pages[set]} * 4;
    if (!check.Target(&font->page_hashes[set], bytes, 4, &hashes[set]) ||
        !check.Target(&font->page_textures[set], bytes, 4, &refs[set]))
      return 0;
    // A set without pages may lack its arrays, but one with pages needs both, because the fill
    // loop and the drawing index them without a null test.
    if (pages[set] && (!hashes[set] || !refs[set])) return 0;
    if (refs[set]) {
      ref_spans[set] = check.Span(refs[set], bytes);
      if (L::Overlaps(ref_spans[set], record_span) || L::Overlaps(ref_spans[set], glyph_span)) return 0;
    }
  }

  const uint16_t* code = reinterpret_cast<const uint16_t*>(codes);
  const KZFONT_GLYPH* glyph = reinterpret_cast<const KZFONT_GLYPH*>(table);
  for (uint64_t i = 0; i < glyphs; ++i) {
    // Strictly ascending codes keep the search right and the runs apart.
    if (i > 0 && code[i] <= code[i - 1]) return 0;
    for (int set = 0; set < 2; ++set)
      if (pages[set] && glyph[i].page[set] >= pages[set]) return 0;
    L::SPAN run;
    if (!L::CheckKerningRun(check, &glyph[i], code[i], &run)) return 0;
    // Fixing up kerning fields, changing the record or filling references could otherwise alter a
    // run that was already checked, even its closing entry, and Kerning would then scan on past
    // the end.
    if (run.end > run.begin &&
        (L::Overlaps(run, glyph_span) || L::Overlaps(run, record_span) || L::Overlaps(run, ref_spans[0]) ||
         L::Overlaps(run, ref_spans[1])))
      return 0;
  }

  // Everything checked: keep what binding overwrites, then write.
  L::BOUND_FONT saved{font, font->page_count[1], font->texture_parameter_hash[1],
                      {font->texture_parameter[0], font->texture_parameter[1]}, font->material, {}};
  for (int set = 0; set < 2; ++set)
    if (refs[set])
      saved.references[set].assign(reinterpret_cast<const uint32_t*>(refs[set]),
                                   reinterpret_cast<const uint32_t*>(refs[set]) + font->page_count[set]);
  // A record bound before and never unbound (its memory reused) is forgotten.
  std::vector<L::BOUND_FONT>& bound = L::Bound();
  // Erasing moves the next element into slot i, so i steps back to look at it. At i = 0 the
  // unsigned index wraps and the loop's increment brings it back to 0.
  for (size_t i = 0; i < bound.size(); ++i)
    if (bound[i].font == font) bound.erase(bound.begin() + static_cast<std::ptrdiff_t>(i--));
  bound.push_back(std::move(saved));
  // From here on the fields hold window offsets, and get() may be used on each one once it has
  // been converted.
  Util_FixUpSelfRelative(&font->codes.offset);
  Util_FixUpSelfRelative(&font->glyphs.offset);
  Util_FixUpSelfRelative(&font->extra.offset);
  Util_FixUpSelfRelative(&font->case_map_a.offset);
  Util_FixUpSelfRelative(&font->case_map_b.offset);
  for (int set = 0; set < 2; ++set) {
    Util_FixUpSelfRelative(&font->page_hashes[set].offset);
    Util_FixUpSelfRelative(&font->page_textures[set].offset);
  }
  // The glyph table can be reached only after its own field has been fixed up above.
  KZFONT_GLYPH* fixed = font->glyphs.get();
  for (uint64_t i = 0; i < glyphs; ++i) Util_FixUpSelfRelative(&fixed[i].kerning.offset);
  // The zero hash makes Util_BindFontTextures resolve the second parameter to 0, and
  // Util_DrawGlyphRun then keeps to set 1.
  if (!keep_set2) {
    font->page_count[1] = 0;
    font->texture_parameter_hash[1] = 0;
  }
  // Uses the record's counts after the drop above, so a dropped set 2 gets no lookups and no
  // writes to its references.
  for (int set = 0; set < 2; ++set) {
    for (uint32_t page = 0; page < font->page_count[set]; ++page) {
      const uint32_t texture = L::FindTexture(scene, font->page_hashes[set].get()[page]);
      font->page_textures[set].get()[page] = texture;
      // A non-zero texture came from the services in FindTexture, so the table is known to be
      // there.
      if (texture && services->set_font_sampler_states) services->set_font_sampler_states(texture);
    }
  }
  font->material = font->material_hash && services && services->find_scene_material
                       ? services->find_scene_material(scene, font->material_hash)
                       : 0;
  return 1;
}

int Util_UnbindFontData(KZFONT_DATA* font) {
  std::vector<font_local::BOUND_FONT>& bound = font_local::Bound();
  size_t i = 0;
  while (i < bound.size() && bound[i].font != font) ++i;
  if (!font || i == bound.size()) return 0;
  font_local::BOUND_FONT& b = bound[i];
  // References and kerning fields are reached through the record's bound pointers, so they are
  // restored before those pointers are turned back into their stored form.
  for (int set = 0; set < 2; ++set) {
    uint32_t* refs = font->page_textures[set].get();
    for (size_t page = 0; refs && page < b.references[set].size(); ++page) refs[page] = b.references[set][page];
  }
  KZFONT_GLYPH* glyphs = font->glyphs.get();
  for (uint32_t g = 0; glyphs && g < font->glyph_count; ++g) Util_UndoSelfRelative(&glyphs[g].kerning.offset);
  Util_UndoSelfRelative(&font->codes.offset);
  Util_UndoSelfRelative(&font->glyphs.offset);
  Util_UndoSelfRelative(&font->extra.offset);
  Util_UndoSelfRelative(&font->case_map_a.offset);
  Util_UndoSelfRelative(&font->case_map_b.offset);
  for (int set = 0; set < 2; ++set) {
    Util_UndoSelfRelative(&font->page_hashes[set].offset);
    Util_UndoSelfRelative(&font->page_textures[set].offset);
  }
  font->page_count[1] = b.page_count2;
  font->texture_parameter_hash[1] = b.parameter_hash2;
  font->texture_parameter[0] = b.texture_parameter[0];
  font->texture_parameter[1] = b.texture_parameter[1];
  font->material = b.material;
  // Comes last because b refers to the element being removed.
  bound.erase(bound.begin() + static_cast<std::ptrdiff_t>(i));
  return 1;
}

// Compares addresses only and reads nothing from the record, so it can be asked about a refused
// font; null gives 0.
int Util_IsFontBound(const KZFONT_DATA* font) {
  for (const font_local::BOUND_FONT& b : font_local::Bound())
    if (font && b.font == font) return 1;
  return 0;
}

void Util_BindFontTextures(KZFONT_DATA* font, void* scene) {
  // A refused font is left alone.
  if (!Util_IsFontBound(font)) return;
  // A parameter whose hash is 0 or is not found becomes 0, which for the second one switches set 2
  // off in drawing.
  for (int set = 0; set < 2; ++set)
    font->texture_parameter[set] = font_local::FindTexture(scene, font->texture_parameter_hash[set]);
  const KZTEXT_RENDER_SERVICES* services = Util_GetTextRenderServices();
  if (!font->page_count[1] || !font->texture_parameter[1] || !services || !services->get_texture_size ||
      !services->set_texture_parameter)
    return;
  uint32_t width = 0, height = 0;
  // A page count above 0 on a bound font means that binding found the reference array, so entry 0
  // exists.
  const uint32_t first_page = font->page_textures[1].get()[0];
  // Both sizes must be non-zero because their reciprocals are taken next.
  if (!first_page || !services->get_texture_size(first_page, &width, &height) || !width || !height) return;
  // A 512 by 256 page gives {512, 256, 1/512, 1/256}.
  const float size[4] = {static_cast<float>(width), static_cast<float>(height), 1.0f / static_cast<float>(width),
                         1.0f / static_cast<float>(height)};
  services->set_texture_parameter(font->texture_parameter[1], KZFONT_PARAM_TEXTURE_SIZE, size);
}

void Util_SetFontScale(KZFONT_DATA* font, float scale) {
  // Nothing caches scaled values: metrics, measuring and drawing multiply by the scale when
  // called, so a change shows from the next call on.
  if (font) font->scale = scale;
}

float Util_GetFontLineHeight(const KZFONT_DATA* font) { return font ? font->line_height * font->scale : 0.0f; }
float Util_GetFontAscent(const KZFONT_DATA* font) { return font ? font->ascent * font->scale : 0.0f; }
float Util_GetFontBoxMetricA(const KZFONT_DATA* font) { return font ? font->box_metric_a * font->scale : 0.0f; }
float Util_GetFontBoxMetricB(const KZFONT_DATA* font) { return font ? font->box_metric_b * font->scale : 0.0f; }
float Util_GetFontBoxMetricC(const KZFONT_DATA* font) { return font ? font->box_metric_c * font->scale : 0.0f; }

// Lower-bound search over the ascending codes. With codes {32, 65, 66}, 65 ends at index 1 and
// gives glyph 1; 64 also ends at index 1, where the code differs, and gives glyph 0. The result is
// never null, but the font must be bound and not null.
const KZFONT_GLYPH* Util_FindFontGlyph(const KZFONT_DATA* font, char16_t c) {
  const uint16_t* codes = font->codes.get();
  uint32_t low = 0, high = font->glyph_count;
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    if (codes[mid] < c)
      low = mid + 1;
    else
      high = mid;
  }
  const KZFONT_GLYPH* glyphs = font->glyphs.get();
  // The range test comes first: low equals glyph_count when c lies above every code.
  return low < font->glyph_count && codes[low] == c ? &glyphs[low] : &glyphs[0];
}

char16_t Util_MapFontCase(const KZFONT_DATA* font, char16_t c, int32_t case_mode) {
  if (case_mode == 0) return c;
  const KZFONT_CASE_PAIR* map = case_mode == 1 ? font->case_map_b.get() : font->case_map_a.get();
  if (!map) return c;
  // The same search as for glyphs, so it relies on the pairs being in ascending order of from.
  uint32_t low = 0, high = font->case_pair_count;
  while (low < high) {
    const uint32_t mid = low + (high - low) / 2;
    if (map[mid].from < c)
      low = mid + 1;
    else
      high = mid;
  }
  return low < font->case_pair_count && map[low].from == c ? map[low].to : c;
}

// With advances 10 and 12, a kerning of -1 between them and a scale of 2, two characters measure
// (10 - 1 + 12) * 2 = 42. The last character's kerning with the one after the run is included, so
// the widths of adjoining runs add up to that of the whole text, apart from rounding.
float Util_MeasureGlyphRun(const KZFONT_DATA* font, const char16_t* text, int32_t case_mode, int32_t count) {
  if (!font || !text || count < 1) return 0.0f;
  float width = 0.0f;
  for (int32_t i = 0; i < count && text[i]; ++i) {
    const char16_t c = Util_MapFontCase(font, text[i], case_mode);
    const KZFONT_GLYPH* glyph = Util_FindFontGlyph(font, c);
    // The neighbour goes through the case map too, since kerning entries are matched against the
    // characters as shown.
    const char16_t next = text[i + 1] ? Util_MapFontCase(font, text[i + 1], case_mode) : 0;
    width += glyph->advance + font_local::Kerning(glyph, c, next);
  }
  return width * font->scale;
}

// Expects an origin already in the world, unlike Util_IsTextAxisUpScreen, which transforms its
// point itself. Each axis is measured by projecting the origin and the point one axis step away.
float Util_GetProjectedSize(const float origin[4], const float transform[4][4]) {
  namespace L = font_local;
  const KZTEXT_RENDER_SERVICES* services = Util_GetTextRenderServices();
  float view_projection[4][4], viewport[2];
  if (!services || !services->get_view_projection || !services->get_view_projection(view_projection, viewport))
    return 1000.0f;
  float centre[2], ends[2][2];
  if (!L::ToPixels(origin, view_projection, viewport, centre)) return 1000.0f;
  float length[2];
  for (int axis = 0; axis < 2; ++axis) {
    float end[4];
    for (int j = 0; j < 4; ++j) end[j] = origin[j] + transform[axis][j];
    if (!L::ToPixels(end, view_projection, viewport, ends[axis])) return 1000.0f;
    length[axis] = std::hypot(ends[axis][0] - centre[0], ends[axis][1] - centre[1]);
  }
  const float smaller = length[0] < length[1] ? length[0] : length[1];
  const float larger = length[0] < length[1] ? length[1] : length[0];
  // Weighted towards the shorter axis: lengths of 2 and 6 pixels give (3 * 2 + 6) / 4 = 3.
  return (3.0f * smaller + larger) / 4.0f;
}

int32_t Util_IsTextAxisUpScreen(const float point[4], const float transform[4][4]) {
  namespace L = font_local;
  const KZTEXT_RENDER_SERVICES* services = Util_GetTextRenderServices();
  float view_projection[4][4], viewport[2];
  if (!point || !transform || !services || !services->get_view_projection ||
      !services->get_view_projection(view_projection, viewport))
    return 0;
  float at[4], below[4], p0[2], p1[2];
  L::Transform(point, transform, at);
  // One step along the text's y axis from the transformed point, which is towards the next line.
  for (int j = 0; j < 4; ++j) below[j] = at[j] + transform[1][j];
  if (!L::ToPixels(at, view_projection, viewport, p0) || !L::ToPixels(below, view_projection, viewport, p1)) return 0;
  // Projected y grows up the screen.
  return p1[1] > p0[1] ? 1 : 0;
}

float Util_DrawGlyphRun(const KZFONT_DATA* font, const char16_t* text, int32_t count, const float origin[4],
                        const float transform[4][4], int32_t case_mode, uint32_t colour, float spacing,
                        float space_extra, int32_t glyph_set) {
  namespace L = font_local;
  if (!font || !text || count < 1) return 0.0f;
  const KZTEXT_RENDER_SERVICES* services = Util_GetTextRenderServices();
  // Without a draw service the loop still moves the pen, so the returned advance is the same.
  const bool draw = services && services->draw_glyph_quad;

  KZTEXT_GLYPH_QUAD quad{};
  L::Transform(origin, transform, quad.origin);
  // Sets 2 and 3 need the second texture parameter; without it every selector falls back to set 1.
  // For selector 1, a projected size of 3 with a scale of 0.5 gives 1.5 and picks set 2, while a
  // scale of 0.25 gives 0.75 and stays with set 1.
  uint32_t set = 1;
  if (font->texture_parameter[1]) {
    if (glyph_set == 1)
      set = Util_GetProjectedSize(quad.origin, transform) * font->scale > 1.0f ? 2 : 1;
    else if (glyph_set != 0)
      set = 3;
  }
  if (set == 3 && draw && services->set_texture_parameter) {
    float value[4];
    L::ColourToFloats(colour, value);
    services->set_texture_parameter(font->texture_parameter[0], KZFONT_PARAM_COLOUR, value);
    services->set_texture_parameter(font->texture_parameter[1], KZFONT_PARAM_COLOUR, value);
  }

  // The scale goes into the three axes but not into the translation row. The pen can therefore
  // stay in font units and be scaled once, through axes[0].
  for (int row = 0; row < 4; ++row)
    for (int j = 0; j < 4; ++j) quad.axes[row][j] = row < 3 ? transform[row][j] * font->scale : transform[row][j];
  if (font->origin_switch == 0) {
    // The ascent already contains the scale, so it moves along the transform's own y axis; the
    // scaled row in quad.axes would apply the scale twice.
    const float ascent = Util_GetFontAscent(font);
    for (int j = 0; j < 4; ++j) quad.origin[j] += ascent * transform[1][j];
  }
  float start[4];
  // Each glyph overwrites quad.origin, so the run's start is kept and every position is computed
  // from it.
  for (int j = 0; j < 4; ++j) start[j] = quad.origin[j];
  quad.material = font->material;
  quad.glyph_set = set;
  quad.colour = colour;

  // Set 3 takes its first texture from the pages of set 1 and adds those of set 2 as texture2.
  const uint32_t page_set = set == 2 ? 1 : 0;
  float pen = 0.0f;
  for (int32_t i = 0; i < count && text[i]; ++i) {
    const char16_t c = Util_MapFontCase(font, text[i], case_mode);
    const KZFONT_GLYPH* glyph = Util_FindFontGlyph(font, c);
    // Tested after case mapping; blanks send no quad but still advance the pen.
    const bool blank = c == KZTEXT_CHAR_SPACE || c == KZTEXT_CHAR_NBSP;
    if (!blank && draw) {
      const uint16_t page = glyph->page[page_set];
      quad.quad_index = glyph->quad[page_set];
      // Binding leaves page indices unchecked for a set without pages; the comparison then gives
      // texture 0 and the array is not touched.
      quad.texture = page < font->page_count[page_set] ? font->page_textures[page_set].get()[page] : 0;
      // The quad is reused for the whole run, so the second texture is cleared before each glyph.
      quad.texture2 = 0;
      quad.quad_index2 = set == 3 ? glyph->quad[1] : 0;
      if (set == 3 && glyph->page[1] < font->page_count[1])
        quad.texture2 = font->page_textures[1].get()[glyph->page[1]];
      for (int j = 0; j < 4; ++j) quad.origin[j] = start[j] + pen * quad.axes[0][j];
      services->draw_glyph_quad(&quad);
    }
    const char16_t next = text[i + 1] ? Util_MapFontCase(font, text[i + 1], case_mode) : 0;
    // Spacing also follows the last glyph and is part of the result. Advances of 10 for a letter
    // and 5 for a space, spacing 1, space_extra 3 and scale 2 return (11 + 6 + 3) * 2 = 40.
    pen += glyph->advance + L::Kerning(glyph, c, next) + spacing;
    if (blank) pen += space_extra;
  }
  return pen * font->scale;
}
