// Names and jersey numbers written into the textures of a player model
// while its uniform is prepared, the resource handler the lettering data
// load under, and two small functions of the same module.
//
// Two forms. The compact form writes a lettering indirection texture: two
// bytes a texel, (atlas cell column, atlas cell row) with cells of 16 x 32
// pixels, so a character costs a texel or a few. The proportional form
// copies each glyph's rectangle from a name atlas into the target, spacing
// the letters so that the name fits. Glyph metrics and atlases are content:
// rectangles are clipped to atlas and target, a write past a texture's
// byte size is skipped, and a number above 100 draws nothing.
//
// Textures belong to the renderer, a higher area: what this module needs
// of them (pixel memory, sizes, clearing, copying, mip levels, re-creating
// the device object) comes through GAMEMODE_LETTERING_SERVICES; without an
// entry nothing is read or written. Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

struct GFX_TEXTURE;

constexpr uint32_t UNIFORM_RESOURCE_TYPE = 0x68B693B2u;  // the name hash of NAME

// Items of the type hold no self-relative pointers and are used in place.
class UNIFORM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  UNIFORM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(UNIFORM_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
  int Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};
UNIFORM_RESOURCE_HANDLER& GameMode_GetUniformHandler();
// Start-up hook: links the handler at the front of the registry's list.
void GameMode_RegisterUniformHandler();
// Exit-time clean-up: takes it out again.
void GameMode_UnregisterUniformHandler();

struct GAMEMODE_LETTERING_SERVICES {
  uint8_t* (*pixel_data)(GFX_TEXTURE* texture);  // null without memory
  uint32_t (*byte_size)(const GFX_TEXTURE* texture);
  uint32_t (*width)(const GFX_TEXTURE* texture);  // of level 0, in texels
  uint32_t (*height)(const GFX_TEXTURE* texture);
  uint32_t (*levels)(const GFX_TEXTURE* texture);
  void (*clear_data)(GFX_TEXTURE* texture, uint8_t value);
  int (*create_device_texture)(GFX_TEXTURE* texture);
  int32_t (*copy_rect)(GFX_TEXTURE* target, int32_t x, int32_t y, const GFX_TEXTURE* source, int32_t source_x,
                       int32_t source_y, int32_t width, int32_t height, int32_t level_count);
  void (*build_mips)(GFX_TEXTURE* texture);
  int32_t (*player_detail_level)();  // 0..2; 2 takes the compact form
};
// Copies the table; null restores the empty world.
void GameMode_SetLetteringServices(const GAMEMODE_LETTERING_SERVICES* services);
const GAMEMODE_LETTERING_SERVICES& GameMode_GetLetteringServices();

// Per glyph index: its x in the name atlas and its width in pixels. Glyph
// 1 (the hyphen) is also the width of a space.
struct GAMEMODE_GLYPH_METRIC {
  uint16_t x;
  uint16_t width;
};
constexpr int32_t GAMEMODE_GLYPH_COUNT = 28;  // apostrophe, hyphen, A..Z
static_assert(sizeof(GAMEMODE_GLYPH_METRIC) == 4, "a glyph metric is two 16-bit values");

// The glyph of a character code: 0 apostrophe, 1 hyphen, 2..27 the letters
// (capital and small alike, diacritics folded to the base letter); -1 for
// every other code, digits and the space included, and for codes of 256
// and above.
int32_t GameMode_GetLetteringGlyph(uint32_t code);

// Width in pixels of the text at spacing s (an empty text measures -s).
// Null metrics measure every glyph as 0 wide.
int32_t GameMode_MeasureLetteringText(const char16_t* text, const GAMEMODE_GLYPH_METRIC* metrics, int32_t spacing);
// The name's own spacing: 25 - width at spacing 0 / characters, at least 1.
int32_t GameMode_GetNameSpacing(const char16_t* text, const GAMEMODE_GLYPH_METRIC* metrics);
// The width at the name's own spacing (an empty text: at spacing 0).
int32_t GameMode_MeasureNamePlate(const char16_t* text, const GAMEMODE_GLYPH_METRIC* metrics);

// The compact form at player detail level 2, else the proportional form;
// returns 1. unused is read by neither form.
int32_t GameMode_DrawJerseyName(const char16_t* text, const GFX_TEXTURE* atlas, const GAMEMODE_GLYPH_METRIC* metrics,
                                GFX_TEXTURE* target, float* out_start, float* out_end, uint8_t clear_value,
                                int32_t unused, int32_t keep_levels);
// Fills the target with 0xFF, reports where the name starts (a fraction of
// 352 pixels), writes the cells of the name band and re-creates the device
// texture; returns 1.
int32_t GameMode_DrawCompactNamePlate(const char16_t* text, const GFX_TEXTURE* atlas,
                                      const GAMEMODE_GLYPH_METRIC* metrics, GFX_TEXTURE* target, float* out_start,
                                      float* out_end, uint8_t clear_value, int32_t unused, int32_t keep_levels);
// Clears the target to clear_value and, for a non-empty text, copies the
// spaced glyphs centred into it, reports the start and end fractions
// (either pointer may be null), rebuilds the mip levels unless keep_levels
// is set (then as many levels as both textures have are copied) and
// re-creates the device texture; returns 1.
int32_t GameMode_DrawNamePlate(const char16_t* text, const GFX_TEXTURE* atlas, const GAMEMODE_GLYPH_METRIC* metrics,
                               GFX_TEXTURE* target, float* out_start, float* out_end, uint8_t clear_value,
                               int32_t keep_levels);

// Lettering layout slots of the indirection texture: 0 front tens, 1 front
// ones, 2 name band, 3 back ones, 4 back tens.
constexpr int32_t GAMEMODE_LETTERING_SLOTS = 5;
struct GAMEMODE_LETTERING_SLOT {
  int32_t base_column, column_offset;
  int32_t base_row, row_offset;
  int32_t columns, rows;
};
const GAMEMODE_LETTERING_SLOT* GameMode_GetLetteringSlot(int32_t slot);  // null outside 0..4

// The atlas pixel position of a digit's 128 x 128 square.
void GameMode_GetDigitPosition(int32_t digit, float* out_x, float* out_y);
// Number 0..99, or 100 for "00"; back_only leaves the front slots alone.
// Leaves the device texture to the caller.
void GameMode_DrawJerseyNumberCells(int32_t number, GFX_TEXTURE* target, int32_t back_only);

struct GAMEMODE_ATLAS_RECT {
  float x, y, width, height;
};
// Every texel of the slot (shifted by column_offset) names a cell of the
// rectangle, or the empty cell (63, 7) past its end.
void GameMode_FillLetteringCells(int32_t slot, GFX_TEXTURE* target, const GAMEMODE_ATLAS_RECT* rect,
                                 int32_t column_offset);
// The name band's cells of the text, centred by its character count.
void GameMode_WriteCompactNameCells(const char16_t* text, int32_t width, GFX_TEXTURE* target);

// The game-slider reset in the form the start-up and play-setup lists
// call; returns 1.
int32_t GameMode_ClearSliders();

// An engine array of 24-byte elements.
struct GAMEMODE_ARRAY_RECORD {
  const void* data;
  int32_t count;
};
// The element count when the data pointer is set, else 0.
int32_t GameMode_GetArrayCount(const GAMEMODE_ARRAY_RECORD* array);
