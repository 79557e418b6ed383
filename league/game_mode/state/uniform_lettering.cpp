/*
 * Turns names and numbers into lettering for a player texture, in one of two ways. The compact
 * path writes atlas cell numbers texel by texel through WriteCell, which jersey digits also use by
 * way of FillLetteringCells. The proportional path measures the text, picks a spacing that fits
 * and copies glyph pictures with a moving pen. Both paths find letters in one table built at
 * compile time, and both reach textures only through the shared services table, so that table must
 * be set before a draw has any effect.
 */
#include "league/game_mode/state/uniform_lettering.h"

#include <cstring>

#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_sliders.h"

namespace uniform_lettering_local {

UNIFORM_RESOURCE_HANDLER handler;
// Starts with null entries, so each use below tests the entry it needs before calling it.
GAMEMODE_LETTERING_SERVICES services = {};

// Character codes below 256 that have a glyph, as ranges.
struct GLYPH_RANGE {
  uint8_t first, last;
  // With counts set, 'C' becomes 2 + ('C' - 'A') = 4. With counts clear the whole range shares one
  // glyph, so 0xC0 to 0xC5 all give 2.
  int8_t glyph;  // of first; a range of letters counts up from it
  uint8_t counts;
};
// Glyph numbers of the base letters that the ranges below need. They follow the alphabet from A =
// 2, so N, thirteen letters after A, is 15.
constexpr int8_t A = 2, B = 3, C = 4, E = 6, I = 10, N = 15, O = 16, P = 17, U = 22, Y = 26;
constexpr GLYPH_RANGE kGlyphRanges[] = {
    {'\'', '\'', 0, 0}, {'-', '-', 1, 0},   {'A', 'Z', A, 1},   {'a', 'z', A, 1},   {0xC0, 0xC5, A, 0},
    {0xC7, 0xC7, C, 0}, {0xC8, 0xCB, E, 0}, {0xCC, 0xCF, I, 0}, {0xD1, 0xD1, N, 0}, {0xD2, 0xD6, O, 0},
    {0xD8, 0xD8, O, 0}, {0xD9, 0xDC, U, 0}, {0xDD, 0xDD, Y, 0}, {0xDE, 0xDF, B, 0}, {0xE0, 0xE5, A, 0},
    {0xE7, 0xE7, C, 0}, {0xE8, 0xEB, E, 0}, {0xEC, 0xEF, I, 0}, {0xF1, 0xF1, N, 0}, {0xF2, 0xF6, O, 0},
    {0xF8, 0xF8, O, 0}, {0xF9, 0xFC, U, 0}, {0xFD, 0xFD, Y, 0}, {0xFE, 0xFE, P, 0}, {0xFF, 0xFF, Y, 0},
};

struct CHARACTER_MAP {
  int8_t glyph[256];
};
constexpr CHARACTER_MAP BuildCharacterMap() {
  CHARACTER_MAP map{};
  // Zero is the apostrophe's glyph, so codes without a range have to be set to -1 explicitly.
  for (int8_t& g : map.glyph) g = -1;
  // The inner counter is 32 bits wide because an 8-bit one would wrap after 0xFF, the end of the
  // last range, and the loop would not stop.
  for (const GLYPH_RANGE& r : kGlyphRanges)
    for (int32_t c = r.first; c <= r.last; ++c)
      map.glyph[c] = static_cast<int8_t>(r.glyph + (r.counts ? c - r.first : 0));
  return map;
}
constexpr CHARACTER_MAP kCharacterMap = BuildCharacterMap();
static_assert(kCharacterMap.glyph[uint8_t{'Z'}] == 27 && kCharacterMap.glyph[uint8_t{'z'}] == 27, "Z is glyph 27");

constexpr GAMEMODE_LETTERING_SLOT kSlots[GAMEMODE_LETTERING_SLOTS] = {
    {5, 0, 6, 0, 7, 4},    // front tens
    {11, 0, 6, 0, 7, 4},   // front ones
    {5, 0, 13, 0, 22, 2},  // name band
    {32, 0, 3, 0, 7, 4},   // back ones
    {26, 0, 3, 0, 7, 4},   // back tens
};
// Indexes into kSlots; reordering its rows means changing these too.
constexpr int32_t kFrontTens = 0, kFrontOnes = 1, kBackOnes = 3, kBackTens = 4;
// The same column, row and width as the name band row of kSlots, repeated for the compact name
// writer. 22 columns of 16 pixels make the 352 of kCompactPlateWidth.
constexpr int32_t kNameBandColumn = 5, kNameBandRow = 13, kNameBandColumns = 22;
constexpr int32_t kCellWidth = 16, kCellHeight = 32, kDigitSize = 128;
constexpr uint8_t kEmptyCellColumn = 63, kEmptyCellRow = 7;
constexpr int32_t kCompactPlateWidth = 352;  // pixels of the name band

// Clears the two low bits, which rounds down for negative values too: 7 gives 4 and -1 gives -4.
// Callers that want to round up add 3 first.
int32_t Round4(int32_t v) { return v & ~3; }
int64_t Round4(int64_t v) { return v & ~int64_t{3}; }

int32_t Width(const GAMEMODE_GLYPH_METRIC* metrics, int32_t glyph) {
  return metrics && glyph >= 0 && glyph < GAMEMODE_GLYPH_COUNT ? metrics[glyph].width : 0;
}

int32_t Length(const char16_t* text) {
  int32_t n = 0;
  while (text && text[n]) ++n;
  return n;
}

uint32_t TextureWidth(const GFX_TEXTURE* t) { return t && services.width ? services.width(t) : 0; }
uint32_t TextureLevels(const GFX_TEXTURE* t) { return t && services.levels ? services.levels(t) : 0; }

// Stores one texel of the indirection texture; a write that would pass the
// texture's bytes is skipped.
void WriteCell(GFX_TEXTURE* target, int64_t column, int64_t row, uint32_t cell_column, uint32_t cell_row) {
  if (!target || !services.pixel_data || !services.byte_size) return;
  uint8_t* pixels = services.pixel_data(target);
  // Two bytes a texel, rows stored one after another: in a texture 64 wide, column 5 of row 13
  // starts at (13 * 64 + 5) * 2 = 1674. The sum is 64 bits wide, so the range test below sees the
  // true offset.
  const int64_t offset = (row * TextureWidth(target) + column) * 2;
  if (!pixels || offset < 0 || offset + 2 > int64_t{services.byte_size(target)}) return;
  pixels[offset] = static_cast<uint8_t>(cell_column);
  pixels[offset + 1] = static_cast<uint8_t>(cell_row);
}

// A digit square is 8 cells wide and 4 high, while the digit slots are 7 columns wide, so the
// square's last cell column is not written.
void FillDigit(int32_t slot, GFX_TEXTURE* target, int32_t digit, int32_t column_offset) {
  GAMEMODE_ATLAS_RECT rect = {0, 0, kDigitSize, kDigitSize};
  GameMode_GetDigitPosition(digit, &rect.x, &rect.y);
  GameMode_FillLetteringCells(slot, target, &rect, column_offset);
}

void RecreateDevice(GFX_TEXTURE* target) {
  if (services.create_device_texture) services.create_device_texture(target);
}

}  // namespace uniform_lettering_local

UNIFORM_RESOURCE_HANDLER& GameMode_GetUniformHandler() { return uniform_lettering_local::handler; }
void GameMode_RegisterUniformHandler() { Util_RegisterResourceHandler(&uniform_lettering_local::handler); }
void GameMode_UnregisterUniformHandler() { uniform_lettering_local::handler.Unlink(); }

void GameMode_SetLetteringServices(const GAMEMODE_LETTERING_SERVICES* services) {
  // The parameter hides the namespace variable of the same name, hence the qualified name. The
  // table is copied, so the caller's own may go away afterwards.
  uniform_lettering_local::services = services ? *services : GAMEMODE_LETTERING_SERVICES{};
}
const GAMEMODE_LETTERING_SERVICES& GameMode_GetLetteringServices() { return uniform_lettering_local::services; }

int32_t GameMode_GetLetteringGlyph(uint32_t code) {
  return code < 256 ? uniform_lettering_local::kCharacterMap.glyph[code] : -1;
}

// Each glyph's width plus spacing is rounded up to a multiple of 4, and one spacing comes off at
// the end because no gap follows the last letter. Widths 30 and 41 at spacing 5 give 36 + 48 - 5 =
// 79. DrawNamePlate advances its pen by the same formula; change both together or names will no
// longer be centred.
int32_t GameMode_MeasureLetteringText(const char16_t* text, const GAMEMODE_GLYPH_METRIC* metrics, int32_t spacing) {
  namespace L = uniform_lettering_local;
  // Wide, then held to a range no caller's arithmetic can overflow from.
  int64_t sum = 0;
  for (const char16_t* c = text; c && *c; ++c) {
    // A space takes the hyphen's width. Other characters without a glyph add nothing, just as the
    // proportional drawing skips them.
    const int32_t glyph = *c == u' ' ? 1 : GameMode_GetLetteringGlyph(*c);
    if (glyph >= 0) sum += (int64_t{L::Width(metrics, glyph)} + spacing + 3) & ~int64_t{3};
  }
  sum -= spacing;
  constexpr int64_t kLimit = int64_t{1} << 29;
  return static_cast<int32_t>(sum < -kLimit ? -kLimit : sum > kLimit ? kLimit : sum);
}

int32_t GameMode_GetNameSpacing(const char16_t* text, const GAMEMODE_GLYPH_METRIC* metrics) {
  const int32_t n = uniform_lettering_local::Length(text);
  // Also keeps the division below from dividing by zero.
  if (n == 0) return 0;
  // Wide letters get less air: five characters measuring 100 give 25 - 20 = 5, and five measuring
  // 200 would give -15, which is raised to 1. Spaces and characters without a glyph count in n.
  const int32_t spacing = 25 - GameMode_MeasureLetteringText(text, metrics, 0) / n;
  return spacing < 1 ? 1 : spacing;
}

int32_t GameMode_MeasureNamePlate(const char16_t* text, const GAMEMODE_GLYPH_METRIC* metrics) {
  return GameMode_MeasureLetteringText(text, metrics, GameMode_GetNameSpacing(text, metrics));
}

int32_t GameMode_DrawJerseyName(const char16_t* text, const GFX_TEXTURE* atlas, const GAMEMODE_GLYPH_METRIC* metrics,
                                GFX_TEXTURE* target, float* out_start, float* out_end, uint8_t clear_value,
                                int32_t unused, int32_t keep_levels) {
  const auto& s = uniform_lettering_local::services;
  // Without a player_detail_level entry the proportional form is used.
  if (s.player_detail_level && s.player_detail_level() == 2)
    return GameMode_DrawCompactNamePlate(text, atlas, metrics, target, out_start, out_end, clear_value, unused,
                                         keep_levels);
  return GameMode_DrawNamePlate(text, atlas, metrics, target, out_start, out_end, clear_value, keep_levels);
}

int32_t GameMode_DrawCompactNamePlate(const char16_t* text, const GFX_TEXTURE*, const GAMEMODE_GLYPH_METRIC*,
                                      GFX_TEXTURE* target, float* out_start, float*, uint8_t, int32_t, int32_t) {
  namespace L = uniform_lettering_local;
  if (!target) return 1;
  if (L::services.clear_data) L::services.clear_data(target, 0xFF);
  // Each character counts as one 16-pixel cell, whatever its glyph. Six characters make 96 pixels,
  // so the start is (352 - 96) / 2 = 128, reported as 128 / 352, about 0.36. out_end is not
  // written in this form.
  const int32_t width = L::Length(text) * L::kCellWidth;
  if (out_start)
    *out_start = static_cast<float>((L::kCompactPlateWidth - width) / 2) * (1.0f / L::kCompactPlateWidth);
  GameMode_WriteCompactNameCells(text, width, target);
  L::RecreateDevice(target);
  return 1;
}

void GameMode_WriteCompactNameCells(const char16_t* text, int32_t width, GFX_TEXTURE* target) {
  namespace L = uniform_lettering_local;
  // Centres by whole columns: six characters give (22 - 6) / 2 + 5 = 13.
  int32_t column = (L::kNameBandColumns - width / L::kCellWidth) / 2 + L::kNameBandColumn;
  for (const char16_t* c = text; c && *c; ++c) {
    if (*c == u' ') {
      column += 2;
      continue;
    }
    const int32_t g = GameMode_GetLetteringGlyph(*c);
    // A character without a glyph keeps cell (0, 0) and still uses up a column, unlike in the
    // proportional form, where it is skipped.
    uint32_t cell_column = 0, cell_row = 0;
    // Letters lie two cell columns apart in two atlas rows. A, glyph 2, is at column 20 of row 5;
    // N, glyph 15, starts row 7 at column 16.
    if (g >= 0 && g < 15) cell_column = (g + 8) * 2, cell_row = 5;
    else if (g >= 15) cell_column = (g - 7) * 2, cell_row = 7;
    L::WriteCell(target, column, L::kNameBandRow, cell_column, cell_row);
    ++column;
  }
}

int32_t GameMode_DrawNamePlate(const char16_t* text, const GFX_TEXTURE* atlas, const GAMEMODE_GLYPH_METRIC* metrics,
                               GFX_TEXTURE* target, float* out_start, float* out_end, uint8_t clear_value,
                               int32_t keep_levels) {
  namespace L = uniform_lettering_local;
  if (!target) return 1;
  if (L::services.clear_data) L::services.clear_data(target, clear_value);
  const int32_t n = L::Length(text);
  const int32_t t = static_cast<int32_t>(L::TextureWidth(target));
  // The target has been cleared by now, but the out values are not written, so callers should set
  // them beforehand. The test on t also protects the divisions by the target width.
  if (n == 0 || t == 0) return 1;

  int32_t spacing = GameMode_GetNameSpacing(text, metrics);
  int32_t width = GameMode_MeasureLetteringText(text, metrics, spacing);
  const int32_t room = t - 10;
  if (width > room) {
    // A name too wide at its own spacing starts again from 25 and is tightened by its measured
    // excess.
    spacing = 25;
    width = GameMode_MeasureLetteringText(text, metrics, spacing);
    for (int32_t step = 0; n > 2 && step < 3 && width > room; ++step) {
      // Spreads the excess over n - 2 gaps and takes at least one pixel more than the plain
      // quotient: 31 pixels over with 8 characters gives 37 / 6 = 6, so 25 becomes 19. Rounding to
      // multiples of 4 can swallow part of that, hence up to three rounds. The test n > 2 keeps
      // the divisor positive.
      spacing -= (width - room + n - 2) / (n - 2);
      width = GameMode_MeasureLetteringText(text, metrics, spacing);
    }
  }
  // The pen is wide: shrunk spacings of long content names may run far off
  // the target, and a glyph that far off is not copied at all.
  int64_t x = L::Round4((t - width) / 2);
  if (out_start) *out_start = static_cast<float>(x) / static_cast<float>(t);

  int32_t levels = 1;
  if (keep_levels) {
    const uint32_t a = L::TextureLevels(atlas), b = L::TextureLevels(target);
    // The smaller count, so that no level is copied that one of the two textures lacks.
    levels = static_cast<int32_t>(a < b ? a : b);
  }
  const int32_t atlas_height = atlas && L::services.height ? static_cast<int32_t>(L::services.height(atlas)) : 0;
  for (const char16_t* c = text; *c; ++c) {
    if (*c == u' ') {
      x += L::Round4(int64_t{L::Width(metrics, 1)} + spacing + 3);
      continue;
    }
    const int32_t g = GameMode_GetLetteringGlyph(*c);
    if (g < 0) continue;
    const int32_t glyph_x = metrics ? metrics[g].x : 0;
    // The lower bound keeps the cast to 32 bits exact. A skipped glyph still moves the pen, so the
    // reported end does not depend on what was copied.
    if (atlas && L::services.copy_rect && x > -65536 && x < t)
      L::services.copy_rect(target, static_cast<int32_t>(x), 0, atlas, glyph_x, 0, L::Round4(L::Width(metrics, g) + 3),
                            atlas_height, levels);
    x += L::Round4(int64_t{L::Width(metrics, g)} + spacing + 3);
  }
  // The pen has also passed the spacing after the last letter, so this end lies one spacing beyond
  // start plus measured width, and it may exceed 1.
  if (out_end) *out_end = static_cast<float>(x) / static_cast<float>(t);
  // Only level 0 was copied in this case, so the smaller levels are built once all glyphs are in
  // place.
  if (!keep_levels && L::services.build_mips) L::services.build_mips(target);
  L::RecreateDevice(target);
  return 1;
}

const GAMEMODE_LETTERING_SLOT* GameMode_GetLetteringSlot(int32_t slot) {
  return slot >= 0 && slot < GAMEMODE_LETTERING_SLOTS ? &uniform_lettering_local::kSlots[slot] : nullptr;
}

void GameMode_GetDigitPosition(int32_t digit, float* out_x, float* out_y) {
  namespace L = uniform_lettering_local;
  // Digits 0 to 7 fill the first row of squares, 8 and 9 begin the second: 5 is at (640, 0) and 9
  // at (128, 128).
  const int32_t column = digit < 8 ? digit : digit - 8;
  if (out_x) *out_x = static_cast<float>(column * L::kDigitSize);
  if (out_y) *out_y = digit < 8 ? 0.0f : static_cast<float>(L::kDigitSize);
}

void GameMode_DrawJerseyNumberCells(int32_t number, GFX_TEXTURE* target, int32_t back_only) {
  namespace L = uniform_lettering_local;
  if (number < 0 || number > 100 || !target) return;
  const int32_t both_zero = number == 100;
  const int32_t tens = both_zero ? 0 : number / 10, ones = both_zero ? 0 : number % 10;
  // Three columns left puts the back digit at columns 29 to 35, the middle of the 26 to 38 that
  // two digits cover.
  const int32_t shift = tens == 0 && !both_zero ? -3 : 0;  // a lone digit is centred
  // The ones go first because the two slots share a column, 32 on the back and 11 on the front;
  // the tens written afterwards own it.
  L::FillDigit(L::kBackOnes, target, ones, shift);
  if (!back_only) L::FillDigit(L::kFrontOnes, target, ones, shift);
  // A lone digit leaves the rest of the two-digit area as it was, so drawing over an older number
  // needs a clear beforehand.
  if (tens != 0 || both_zero) {
    L::FillDigit(L::kBackTens, target, tens, 0);
    if (!back_only) L::FillDigit(L::kFrontTens, target, tens, 0);
  }
}

void GameMode_FillLetteringCells(int32_t slot, GFX_TEXTURE* target, const GAMEMODE_ATLAS_RECT* rect,
                                 int32_t column_offset) {
  namespace L = uniform_lettering_local;
  const GAMEMODE_LETTERING_SLOT* s = GameMode_GetLetteringSlot(slot);
  if (!s || !target || !rect) return;
  // Content floats: a NaN or out-of-range rectangle names no cells.
  auto whole = [](float v) -> int64_t { return v >= 0.0f && v < 65536.0f ? static_cast<int64_t>(v) : 0; };
  const int64_t w = whole(rect->width), h = whole(rect->height);
  // Sizes round up, so a partly covered cell counts: 128 x 128 pixels give 8 x 4 cells, and a
  // width of 100 gives 7. The origin rounds down, so digit 9 starts at cell (8, 4).
  const int64_t cw = (w + L::kCellWidth - 1) / L::kCellWidth, ch = (h + L::kCellHeight - 1) / L::kCellHeight;
  const int64_t first_column = whole(rect->x) / L::kCellWidth, first_row = whole(rect->y) / L::kCellHeight;
  const int64_t column = s->base_column + s->column_offset, row = s->base_row + s->row_offset;
  for (int64_t r = 0; r < s->rows; ++r)
    for (int64_t c = 0; c < s->columns; ++c) {
      // Texels past the rectangle are written with the empty cell instead of being skipped, so
      // nothing older shows through in the slot.
      const int inside = c < cw && r < ch;
      L::WriteCell(target, column + c + column_offset, row + r,
                   inside ? static_cast<uint32_t>(first_column + c) : L::kEmptyCellColumn,
                   inside ? static_cast<uint32_t>(first_row + r) : L::kEmptyCellRow);
    }
}

int32_t GameMode_ClearSliders() {
  GameMode_ResetSliders();
  return 1;
}

int32_t GameMode_GetArrayCount(const GAMEMODE_ARRAY_RECORD* array) {
  return array && array->data ? array->count : 0;
}
