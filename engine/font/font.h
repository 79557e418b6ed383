// Fonts: the 124-byte font record that a scene resource carries, its
// binding, its metrics, and measuring and drawing runs of glyphs.
//
// A font record lies in loaded data (inside the address window). Its
// pointers are self-relative as stored (target = field + value - 1, 0 for
// none) and window offsets once bound. Binding checks the whole record
// before it writes anything: at least one glyph (glyph 0 stands in for a
// missing character), every table inside the data and aligned, every
// glyph's page indices inside its set's pages, every glyph's kerning run
// ending inside the data, and the reference arrays that binding fills apart
// from everything that is read afterwards. A refused record is left as it
// was and must not be used.
//
// Only a font that Util_BindFontData accepted may be measured or drawn.
// Render objects go through the table of font_services.h. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct KZFONT_KERNING {
  float adjustment;
  uint16_t first;
  uint16_t second;
};
static_assert(sizeof(KZFONT_KERNING) == 8, "kerning entry");

struct KZFONT_GLYPH {
  uint16_t quad[2];  // quad index in set 1, in set 2
  uint16_t page[2];  // page index in set 1, in set 2
  KZPTR32<const KZFONT_KERNING> kerning;  // the glyph's first entry, or none
  float advance;
};
static_assert(sizeof(KZFONT_GLYPH) == 16, "glyph record");

struct KZFONT_CASE_PAIR {
  uint16_t from;
  uint16_t to;
};
static_assert(sizeof(KZFONT_CASE_PAIR) == 4, "case map pair");

struct KZFONT_DATA {
  uint32_t word0;  // the renderer's
  uint32_t glyph_count;
  KZPTR32<const uint16_t> codes;  // ascending, one a glyph
  KZPTR32<KZFONT_GLYPH> glyphs;
  uint32_t word16;  // the renderer's
  KZPTR32<const uint8_t> extra;  // fixed up, not read here
  uint32_t case_pair_count;  // in each case map
  uint32_t page_count[2];  // of glyph sets 1 and 2
  KZPTR32<const KZFONT_CASE_PAIR> case_map_a;
  KZPTR32<const KZFONT_CASE_PAIR> case_map_b;
  float scale;
  KZPTR32<const uint32_t> page_hashes[2];  // texture name hashes of each set's pages
  uint32_t texture_parameter_hash[2];
  uint32_t material_hash;
  KZPTR32<uint32_t> page_textures[2];  // filled when binding
  uint32_t texture_parameter[2];  // filled when binding; set 2 needs the second
  uint32_t material;  // filled when binding
  uint32_t word88;  // the renderer's
  uint32_t origin_switch;  // 0: the pen is the line's top; else the baseline
  uint32_t word96;  // the renderer's
  float box_metric_a;
  uint32_t word104;  // the renderer's
  float box_metric_b;
  float box_metric_c;
  float ascent;
  float line_height;
};
static_assert(sizeof(KZFONT_DATA) == 124, "font record");

// Characters the text code treats by class.
constexpr char16_t KZTEXT_CHAR_TAB = 0x0009;
constexpr char16_t KZTEXT_CHAR_LF = 0x000A;
constexpr char16_t KZTEXT_CHAR_CR = 0x000D;
constexpr char16_t KZTEXT_CHAR_SPACE = 0x0020;
constexpr char16_t KZTEXT_CHAR_NBSP = 0x00A0;
constexpr char16_t KZTEXT_CHAR_ZWSP = 0x200B;
constexpr char16_t KZTEXT_CHAR_WORD_JOINER = 0x2060;
constexpr char16_t KZTEXT_CHAR_ELLIPSIS = 0x2026;

inline bool Util_IsTextWhiteSpace(char16_t c) {
  return c == KZTEXT_CHAR_TAB || c == KZTEXT_CHAR_SPACE || c == KZTEXT_CHAR_ZWSP;
}
inline bool Util_IsTextLineEnd(char16_t c) { return c == KZTEXT_CHAR_LF || c == KZTEXT_CHAR_CR; }
inline bool Util_IsTextIdeograph(char16_t c) { return c >= 0x2E80 && c <= 0x9FFF; }

// Fixes the record up inside [data, data + data_size), the scene's data
// that its pointers must land in; 1 when bound, 0 when refused (nothing
// written). Below capability value 768 glyph set 2 is dropped. Page
// textures and the material are resolved in the scene, and every page
// gets the font's sampler states.
int Util_BindFontData(KZFONT_DATA* font, void* scene, const void* data, uint64_t data_size);
// Resolves the two texture parameters of a bound font; with set 2 pages,
// sets the second one's size parameter from set 2's first page.
void Util_BindFontTextures(KZFONT_DATA* font, void* scene);
// Turns a bound font back into its stored form, byte for byte (the scene's
// undo); 0 for a font that is not bound (refused ones included).
int Util_UnbindFontData(KZFONT_DATA* font);
// 1 for a record that Util_BindFontData accepted and nothing unbound since:
// the only records that may be measured or drawn.
int Util_IsFontBound(const KZFONT_DATA* font);

void Util_SetFontScale(KZFONT_DATA* font, float scale);
// Stored metrics times the scale; 0 for no font.
float Util_GetFontLineHeight(const KZFONT_DATA* font);
float Util_GetFontAscent(const KZFONT_DATA* font);
float Util_GetFontBoxMetricA(const KZFONT_DATA* font);  // offset 100
float Util_GetFontBoxMetricB(const KZFONT_DATA* font);  // offset 108
float Util_GetFontBoxMetricC(const KZFONT_DATA* font);  // offset 112

// The glyph of a character (glyph 0 when the font lacks it) and the
// character through the case mode (0 none, 1 map B, other map A).
const KZFONT_GLYPH* Util_FindFontGlyph(const KZFONT_DATA* font, char16_t c);
char16_t Util_MapFontCase(const KZFONT_DATA* font, char16_t c, int32_t case_mode);

// Width of at most count characters (a NUL ends the text first), with
// advances and kerning, times the scale. Kerning pairs a character with the
// one after it, so text[count] is read unless a NUL came first.
float Util_MeasureGlyphRun(const KZFONT_DATA* font, const char16_t* text, int32_t case_mode,
                           int32_t count);

// Draws at most count characters from origin (a four-float point that the
// transform maps into the world) and returns the advance times the scale.
// Spacing and space_extra are in font units: spacing follows every glyph,
// space_extra every U+0020 and U+00A0. glyph_set is the text's selector (0
// set 1; 1 set 2 when the projected size allows; other both sets).
float Util_DrawGlyphRun(const KZFONT_DATA* font, const char16_t* text, int32_t count,
                        const float origin[4], const float transform[4][4], int32_t case_mode,
                        uint32_t colour, float spacing, float space_extra, int32_t glyph_set);

// Size in pixels of one unit of the transform's axes at origin through the
// current view: (3 x the smaller + the larger) / 4 of the two axes; 1000
// when the origin projects behind the eye or there is no view.
float Util_GetProjectedSize(const float origin[4], const float transform[4][4]);

// Whether a text laid out from the point (its pen, y growing down the
// lines) would stand on its head through the current view: the
// transform's y axis at that point runs up the screen. 0 without a view or
// when the point lies behind the eye.
int32_t Util_IsTextAxisUpScreen(const float point[4], const float transform[4][4]);
