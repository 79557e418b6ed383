// Texture format codes: the named table the texture listing searches, the
// bits of a pixel, and the block geometry of the compressed and packed
// formats.
//
// Codes below 256 are the device's format numbers; larger ones are
// four-character codes, first character in the lowest byte.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

constexpr uint32_t GFX_FORMAT_TABLE_ROWS = 86;

// Two parallel arrays; several rows share a code and the first row with a
// code names it.
struct GFX_FORMAT_TABLE_DATA {
  const char* names[GFX_FORMAT_TABLE_ROWS];
  uint32_t codes[GFX_FORMAT_TABLE_ROWS];
};
extern const GFX_FORMAT_TABLE_DATA GFX_FORMAT_TABLE;

// The name of the first row with the code; row 0's "UNKNOWN" when none.
const char* Gfx_GetFormatName(uint32_t code);
// Bits per pixel; 0 for codes outside the table's classes.
uint32_t Gfx_GetFormatBits(uint32_t code);
int32_t Gfx_IsIndexedFormat(uint32_t code);
int32_t Gfx_IsBlockCompressedFormat(uint32_t code);
// 1 for the four 2 x 1 packed pair formats.
int32_t Gfx_IsPackedPairFormat(uint32_t code);
// Block shift of the code: 2 block-compressed, 1 packed pairs, else 0.
uint32_t Gfx_GetFormatBlockShift(uint32_t code);
// A texture's level in whole blocks (never less than 1).
uint32_t Gfx_GetLevelWidthInBlocks(const GFX_TEXTURE* texture, uint32_t level);
uint32_t Gfx_GetLevelHeightInBlocks(const GFX_TEXTURE* texture, uint32_t level);
// The same from a code and the level-0 extent.
uint32_t Gfx_LevelBlocksAcross(uint32_t code, uint32_t width, uint32_t level);
uint32_t Gfx_LevelBlockRows(uint32_t code, uint32_t height, uint32_t level);
