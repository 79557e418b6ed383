// Pixels on the CPU side: the sRGB encoding of linear colour, the block
// decoders, nearest palette colours and indexed rows.
//
// Working pixels are A8R8G8B8 words (alpha in the top byte; in memory B, G,
// R, A) or four floats (red, green, blue, alpha, 0..1).
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

// A8R8G8B8 (alpha in the top byte) from linear floats 0..1: red, green and
// blue sRGB-encoded through two tables, alpha rounded and clamped to 0..255.
uint32_t Gfx_PackColorSrgb(float alpha, float red, float green, float blue);

// The sRGB transfer function's 256 decoded values, linear 0..1.
const float* Gfx_SrgbToLinearTable();

// The block decoders read 8 bytes and write a 4 x 4 square of ARGB pixels
// (row_bytes apart). A DXT1 block with c0 <= c1 has three colours and a
// transparent black unless four_colours is set (the colour half of the
// 16-byte formats always has four). The alpha decoders write one byte of
// each pixel: byte 3 alpha, 2 red, 1 green, 0 blue.
void Gfx_DecodeDxt1Block(const uint8_t* block, uint32_t* pixels, int32_t row_bytes, int32_t four_colours);
void Gfx_DecodeCtx1Block(const uint8_t* block, uint32_t* pixels, int32_t row_bytes);
void Gfx_DecodeAlpha4Block(const uint8_t* block, uint32_t* pixels, int32_t row_bytes, int32_t byte);
void Gfx_DecodeAlpha8Block(const uint8_t* block, uint32_t* pixels, int32_t row_bytes, int32_t byte);

// Bytes of one source block of the format (16 for the 128-bit formats,
// "DX5L" included, whose decoder reads the first 8).
int32_t Gfx_GetSourceBlockBytes(uint32_t format);
// A row of block_count blocks into four rows of ARGB pixels; the address
// after the last source block.
const uint8_t* Gfx_DecodeBlocks(uint32_t format, int32_t row_bytes, const uint8_t* source, uint32_t* pixels,
                                int32_t block_count);
// The same into float pixels (each channel / 255).
const uint8_t* Gfx_DecodeBlocksToFloat(int32_t block_count, float* pixels, uint32_t format, const uint8_t* source,
                                       int32_t row_bytes);

// The first palette entry nearest the colour, alpha weighting each colour
// channel, in 64 bits; entries are read in palette_format (a texture code)
// at its own stride. 0 for an empty palette or one no converter reads.
uint32_t Gfx_FindNearestColor(uint32_t argb, uint32_t palette_format, const void* palette, uint32_t entry_count);
// The index into the texture's palette (2^bits entries for indexed formats,
// none otherwise).
uint32_t Gfx_FindNearestPaletteIndex(const GFX_TEXTURE* texture, uint32_t argb);

// Indexed rows of the texture's format (1, 2 and 4 bits a pixel packed low
// bits first, 8 bits one byte); without a palette index t reads as the grey
// t * 0x010101 with alpha 255.
void Gfx_IndexedToArgbRows(int32_t rows, int32_t source_row_bytes, const GFX_TEXTURE* texture, const void* source,
                           int32_t pixels_per_row, uint32_t* destination, int32_t destination_row_bytes);
void Gfx_ArgbToIndexedRows(int32_t rows, int32_t source_row_bytes, const GFX_TEXTURE* texture,
                           const uint32_t* source, int32_t pixels_per_row, void* destination,
                           int32_t destination_row_bytes);
void Gfx_IndexedToFloatRows(int32_t rows, int32_t source_row_bytes, const GFX_TEXTURE* texture, const void* source,
                            int32_t pixels_per_row, float* destination, int32_t destination_row_bytes);
void Gfx_FloatToIndexedRows(int32_t rows, int32_t source_row_bytes, const GFX_TEXTURE* texture, const float* source,
                            int32_t pixels_per_row, void* destination, int32_t destination_row_bytes);

// Single texels (x and y in pixels). Block formats read through their 4 x 4
// block; indexed ones through the palette (grey ramp without one); others
// through the fast converter, else the texture's descriptor to ARGB (the
// gamma-encoded form with the flag).
uint32_t Gfx_GetTexel(GFX_TEXTURE* texture, uint32_t x, uint32_t y, uint32_t slice, uint32_t face, uint32_t level,
                      int32_t gamma);
uint32_t Gfx_ReadCompressedTexel(GFX_TEXTURE* texture, uint32_t x, uint32_t y, uint32_t face, uint32_t level,
                                 uint32_t slice);
uint8_t* Gfx_GetTexelPointer(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t block_x,
                             uint32_t block_row, uint32_t slice);
// 1 when written; 0, writing nothing, for block formats, texels outside
// the texture and a texture without pixel memory.
int32_t Gfx_SetTexel(GFX_TEXTURE* texture, uint32_t argb, uint32_t x, uint32_t y, uint32_t slice, uint32_t face,
                     uint32_t level, int32_t gamma);
// The colour in texel (0, 0) of face 0, level 0, then its block over every
// pixel byte.
void Gfx_ClearTexture(GFX_TEXTURE* texture, uint32_t argb, int32_t gamma);

// Rectangles of a face's level (x, y, width, height in pixels; slice and
// depth in slices) between the texture and a buffer of working pixels:
// ARGB words or four floats, buffer rows and slices `row_bytes` and
// `slice_bytes` apart. Ordinary formats go in tiles through the scratch
// buffer (the caller's, or at most 16 KB of stack; smaller scratches take
// smaller tiles), converted by the texture's descriptor (its sRGB bit picks
// the gamma-encoded ARGB form); indexed ones through their palette; block
// formats read through their decoders. 1 when done (or empty); 0, changing
// nothing, for writes to block formats, a rectangle outside the level or a
// texture without pixel memory; a failed conversion stops at its tile.
int32_t Gfx_ReadTextureRectArgb(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                uint32_t slice, uint32_t width, uint32_t height, uint32_t depth, void* buffer,
                                uint32_t row_bytes, uint32_t slice_bytes, uint32_t scratch_bytes, void* scratch);
int32_t Gfx_WriteTextureRectArgb(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                 uint32_t slice, uint32_t width, uint32_t height, uint32_t depth, const void* buffer,
                                 uint32_t row_bytes, uint32_t slice_bytes, uint32_t scratch_bytes, void* scratch);
int32_t Gfx_ReadTextureRectFloat(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                 uint32_t slice, uint32_t width, uint32_t height, uint32_t depth, void* buffer,
                                 uint32_t row_bytes, uint32_t slice_bytes, uint32_t scratch_bytes, void* scratch);
int32_t Gfx_WriteTextureRectFloat(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                  uint32_t slice, uint32_t width, uint32_t height, uint32_t depth, const void* buffer,
                                  uint32_t row_bytes, uint32_t slice_bytes, uint32_t scratch_bytes, void* scratch);
// A width x height region of one texture's level onto another's, as four
// floats a pixel: the destination becomes d + (s - d) x weight per channel
// (weight 1 copies). The mode and filter flag of a device copy mean nothing
// for pixels in memory. 1 when copied; 0, changing nothing, when either
// rectangle lies outside its level or a side has no pixel memory.
int32_t Gfx_CopyTextureRegion(GFX_TEXTURE* source, uint32_t source_level, uint32_t source_x, uint32_t source_y,
                              GFX_TEXTURE* destination, uint32_t destination_level, uint32_t destination_x,
                              uint32_t destination_y, uint32_t width, uint32_t height, int32_t mode, float weight,
                              int32_t filter);
// The 4 x 4 blocks covering a rectangle, each decoded and its covered
// pixels copied (partial blocks at every edge).
int32_t Gfx_ReadCompressedRectArgb(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                   uint32_t slice, uint32_t width, uint32_t height, uint32_t* buffer,
                                   uint32_t row_bytes);
int32_t Gfx_ReadCompressedRectFloat(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                    uint32_t slice, uint32_t width, uint32_t height, float* buffer,
                                    uint32_t row_bytes);
