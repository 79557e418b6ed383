/*
 * Makes the home and away uniform packages and the per-slot textures that a binding later writes
 * into. For each side, one ink and one body colour drive everything: plain base textures, digit
 * glyphs, a name atlas and the glyph set records that refer to them by hash. The records hold no
 * texels, so they work only while the digit names and the atlas grid match the textures built
 * beside them. The slot textures are separate and are appended to a list the caller owns.
 */
#include "tools/players/uniform_content_writer.h"

#include <cstring>
#include <string>

#include "engine/hash/name_hash.h"
#include "render/playermodel/player_names.h"
#include "render/playermodel/uniform_textures.h"

namespace uniform_content_writer_local {

// Digits 0-9 on a 3 x 5 grid, a row a byte (bit 2 the left column).
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// The digit scaled by 2 across and 3 down from (1, 0) of the glyph, in ink;
// the ground is the body colour with alpha 0.
std::vector<uint32_t> DigitTexels(int32_t digit, uint32_t ink, uint32_t body) {
  // Each texel maps back to the grid by y / 3 for the row and x / 2 for the column, with 4 >>
  // column as the mask. The top row of digit 1 is 2, the middle column, so x 2 and 3 are set and
  // land on texels 3 and 4 of rows 0 to 2. The digit indexes the table unchecked and must be 0 to
  // 9.
  std::vector<uint32_t> t(size_t{UNIFORM_CONTENT_GLYPH_WIDTH} * UNIFORM_CONTENT_GLYPH_HEIGHT, body & 0x00FFFFFFu);
  for (uint32_t y = 0; y < 15; ++y)
    for (uint32_t x = 0; x < 6; ++x)
      if (kDigits[digit][y / 3] & (4u >> (x / 2))) t[y * UNIFORM_CONTENT_GLYPH_WIDTH + x + 1] = ink;
  return t;
}

// The name atlas's glyphs in its order (apostrophe, hyphen, A..Z) on the
// same grid.
constexpr uint8_t kLetters[GAMEMODE_GLYPH_COUNT][5] = {
    {2, 2, 0, 0, 0}, {0, 0, 7, 0, 0}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6},
    {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
    {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4},
    {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2},
    {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}};

// Glyph g of the name atlas in the cell at x = g x 8, scaled as the
// digits are; the ground is the body colour with alpha 0.
std::vector<uint32_t> NameAtlasTexels(uint32_t ink, uint32_t body) {
  constexpr uint32_t w = UNIFORM_CONTENT_NAME_ATLAS_WIDTH, cell = UNIFORM_CONTENT_GLYPH_WIDTH;
  // The atlas is one row of cells, so its width must cover GAMEMODE_GLYPH_COUNT cells or the last
  // glyphs would run into the next texel row. Glyph 2, the letter A, starts at 2 x 8 = 16, and its
  // top row inks texels 19 and 20.
  std::vector<uint32_t> t(size_t{w} * UNIFORM_CONTENT_GLYPH_HEIGHT, body & 0x00FFFFFFu);
  for (uint32_t g = 0; g < GAMEMODE_GLYPH_COUNT; ++g)
    for (uint32_t y = 0; y < 15; ++y)
      for (uint32_t x = 0; x < 6; ++x)
        if (kLetters[g][y / 3] & (4u >> (x / 2))) t[y * w + g * cell + x + 1] = ink;
  return t;
}

PLAYER_CONTENT_ITEM GlyphSet(uint32_t base_hash, uint32_t colour) {
  // Zeroed first, so the shorts set keeps an atlas of 0 and no metrics, and the unused fields
  // copied into the record are 0 as well.
  UNIFORM_GLYPH_SET set{};
  set.colour = colour;
  set.glyph_count = 10;
  // Only hashes are stored here; UniformItems names the digit textures through the same function,
  // which is what makes them match.
  for (int32_t d = 0; d < 10; ++d) set.glyphs[d] = UniformContentWriter_DigitName(base_hash, d);
  // The jersey's set writes the names.
  if (base_hash == UNIFORM_JERSEY_BASE) {
    set.atlas = UNIFORM_CONTENT_NAME_ATLAS;
    set.metric_count = GAMEMODE_GLYPH_COUNT;
    // Each metric is a left edge and a width in atlas texels. Every glyph gets the full cell, so
    // the spacing is fixed and follows the grid NameAtlasTexels draws on.
    for (uint32_t g = 0; g < GAMEMODE_GLYPH_COUNT; ++g)
      set.metrics[g] = GAMEMODE_GLYPH_METRIC{static_cast<uint16_t>(g * UNIFORM_CONTENT_GLYPH_WIDTH),
                                             static_cast<uint16_t>(UNIFORM_CONTENT_GLYPH_WIDTH)};
  }
  PLAYER_CONTENT_ITEM item;
  // This is the same hash UniformItems passes for the base texture; the type hash marks this item
  // as the glyph set.
  item.name_hash = base_hash;
  item.type_hash = UNIFORM_GLYPH_SET_TYPE;
  item.record.resize(sizeof set);
  std::memcpy(item.record.data(), &set, sizeof set);
  return item;
}

// The side picks only the two colours. The item names are the same for home and away, so the same
// lookups work on either package. A package holds 26 items: 3 bases, two groups of a set and 10
// digits, and the atlas.
std::vector<PLAYER_CONTENT_ITEM> UniformItems(int32_t side) {
  const uint32_t ink = UniformContentWriter_Ink(side), body = UniformContentWriter_Body(side);
  std::vector<PLAYER_CONTENT_ITEM> items;
  items.push_back(PlayerContentWriter_TextureItem(UNIFORM_JERSEY_BASE, 16, body));
  items.push_back(PlayerContentWriter_TextureItem(UNIFORM_SHORTS_BASE, 16, body));
  items.push_back(PlayerContentWriter_TextureItem(UNIFORM_LOW_BASE, 8, body));
  // The number's fill is the body colour; the name plate takes its ink
  // from the jersey base.
  for (uint32_t base : {UNIFORM_JERSEY_BASE, UNIFORM_SHORTS_BASE}) {
    items.push_back(GlyphSet(base, body));
    for (int32_t d = 0; d < 10; ++d)
      items.push_back(PlayerContentWriter_PixelTextureItem(UniformContentWriter_DigitName(base, d),
                                                           UNIFORM_CONTENT_GLYPH_WIDTH, UNIFORM_CONTENT_GLYPH_HEIGHT,
                                                           DigitTexels(d, ink, body)));
  }
  // Added once, outside the loop, since only the jersey's glyph set refers to it.
  items.push_back(PlayerContentWriter_PixelTextureItem(UNIFORM_CONTENT_NAME_ATLAS, UNIFORM_CONTENT_NAME_ATLAS_WIDTH,
                                                       UNIFORM_CONTENT_GLYPH_HEIGHT, NameAtlasTexels(ink, body)));
  return items;
}

}  // namespace uniform_content_writer_local

// Any base other than the jersey's gets the shorts prefix, so the shorts base with digit 7 hashes
// "shorts_digit_7". The glyph sets and the digit textures both depend on this name.
uint32_t UniformContentWriter_DigitName(uint32_t base_hash, int32_t digit) {
  const std::string name = (base_hash == UNIFORM_JERSEY_BASE ? "jersey_digit_" : "shorts_digit_") + std::to_string(digit);
  return Util_HashString(name.c_str(), KZHASH_NO_LIMIT);
}

// Zero is home and any other value away. The pairs contrast: near-white ink on a dark red body at
// home, dark blue ink on a near-white body away.
uint32_t UniformContentWriter_Ink(int32_t side) { return side ? 0xFF1B2A6Bu : 0xFFF5F5F5u; }
uint32_t UniformContentWriter_Body(int32_t side) { return side ? 0xFFF0F0F0u : 0xFF8B1A1Au; }

std::vector<PLAYER_CONTENT_FILE> UniformContentWriter_DefaultPackages() {
  std::vector<PLAYER_CONTENT_FILE> files;
  // The suffix is the outer loop, so the order is Home.iff, Away.iff, Home_lo.iff, Away_lo.iff.
  // The _lo packages are built from the same items as the full ones. One failed build drops the
  // whole list.
  for (const char* suffix : {".iff", "_lo.iff"})
    for (int32_t side = 0; side < 2; ++side) {
      PLAYER_CONTENT_FILE f{std::string(side ? "Away" : "Home") + suffix, {}};
      if (!PlayerContentWriter_BuildPackage(uniform_content_writer_local::UniformItems(side), &f.bytes)) return {};
      files.push_back(std::move(f));
    }
  return files;
}

// Appends to the list and keeps what it already holds; returns 0 only for a null list. It adds one
// default texture and then three textures per slot.
int UniformContentWriter_SlotTextures(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  // The default texture the binding falls back on, in grey.
  items->push_back(PlayerContentWriter_TextureItem(UNIFORM_DEFAULT_TEXTURE, 4, 0xFF808080u));
  // White until a binding writes them.
  for (int32_t slot = 0; slot < UNIFORM_CONTENT_SLOTS; ++slot) {
    const uint32_t white = 0xFFFFFFFFu;
    // The slot is worked into the name, so each slot has its own textures to write. The texel
    // count must equal width x height, so both come from the same constants.
    items->push_back(PlayerContentWriter_WritableTextureItem(
        PlayerNames_ExtendBySlot(UNIFORM_NAME_PLATE, slot), UNIFORM_CONTENT_PLATE_WIDTH, UNIFORM_CONTENT_PLATE_HEIGHT,
        std::vector<uint32_t>(size_t{UNIFORM_CONTENT_PLATE_WIDTH} * UNIFORM_CONTENT_PLATE_HEIGHT, white)));
    items->push_back(PlayerContentWriter_WritableTextureItem(
        PlayerNames_ExtendBySlot(UNIFORM_NUMBER, slot), UNIFORM_CONTENT_NUMBER_WIDTH, UNIFORM_CONTENT_NUMBER_HEIGHT,
        std::vector<uint32_t>(size_t{UNIFORM_CONTENT_NUMBER_WIDTH} * UNIFORM_CONTENT_NUMBER_HEIGHT, white)));
    // The low plate has the same size as the name plate and differs only in its name.
    items->push_back(PlayerContentWriter_WritableTextureItem(
        PlayerNames_ExtendBySlot(UNIFORM_LOW_PLATE, slot), UNIFORM_CONTENT_PLATE_WIDTH, UNIFORM_CONTENT_PLATE_HEIGHT,
        std::vector<uint32_t>(size_t{UNIFORM_CONTENT_PLATE_WIDTH} * UNIFORM_CONTENT_PLATE_HEIGHT, white)));
  }
  return 1;
}
