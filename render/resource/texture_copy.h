// Textures assembled on the processor: rectangles copied between textures
// with conversion and optional blending, mip chains rebuilt from a level,
// and the size of a set of equal textures over one block.
#pragma once
#include <cstdint>

#include "render/resource/texture.h"

// Blend operations: 0 and 1 alpha blend (the destination's alpha kept),
// 2 add the source scaled, 3 the source where its alpha reaches the factor.
// Float rows of four-float pixels, four pixels a step and then the rest.
void Gfx_BlendFloatRowAlpha(float* destination, const float* source, uint32_t pixels, float factor);
void Gfx_AddFloatRowScaled(float* destination, const float* source, uint32_t pixels, float factor);
void Gfx_BlendFloatRowAlphaTest(float* destination, const float* source, uint32_t pixels, float factor);
using GFX_FLOAT_BLEND_ROUTINE = void (*)(float* destination, const float* source, uint32_t pixels, float factor);
extern const GFX_FLOAT_BLEND_ROUTINE GFX_FLOAT_BLEND_ROUTINES[4];
// The same on A8R8G8B8 words (an add wraps each channel, it does not
// saturate).
void Gfx_BlendArgbRow(uint32_t* destination, const uint32_t* source, uint32_t pixels, uint32_t operation, float factor);

// A rectangle (pixels; slices for volumes) from one texture into another;
// X8R8G8B8 counts as A8R8G8B8. A non-zero operation blends (ARGB into
// A8R8G8B8, else through floats), the destination notified after each
// tile; the same format copies raw in whole blocks (partial blocks
// dropped); otherwise through floats, palette entries or ARGB, in tiles
// of the scratch (the caller's, or at most 16 KB of stack). 1 when done;
// 0 when a rectangle leaves its level or a side cannot take the pixels.
int32_t Gfx_CopyTextureRect(GFX_TEXTURE* destination, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                            uint32_t slice, GFX_TEXTURE* source, uint32_t source_face, uint32_t source_level,
                            uint32_t source_x, uint32_t source_y, uint32_t source_slice, uint32_t width,
                            uint32_t height, uint32_t depth, uint32_t operation, float factor, uint32_t scratch_bytes,
                            void* scratch);
// The destination's data-changed callback first, then the copy.
int32_t Gfx_CopyTextureRectAndNotify(GFX_TEXTURE* destination, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                     uint32_t slice, GFX_TEXTURE* source, uint32_t source_face,
                                     uint32_t source_level, uint32_t source_x, uint32_t source_y,
                                     uint32_t source_slice, uint32_t width, uint32_t height, uint32_t depth,
                                     uint32_t operation, float factor, uint32_t scratch_bytes, void* scratch);

// Levels first..last of faces first_face..last_face, each reduced 2:1
// from the one before (level first - 1 of the source, the texture itself
// when null; a volume's slices in pairs too), in linear light with the
// gamma flag (memory classes 0 and 1 only). 1, also when there is nothing to do; 0, writing nothing, when the
// caller's scratch holds fewer than 4 bytes a base pixel or memory runs out.
int32_t Gfx_GenerateMipLevels(GFX_TEXTURE* texture, GFX_TEXTURE* source, void* scratch, uint32_t scratch_bytes,
                              int32_t gamma, uint32_t first_face, uint32_t last_face, uint32_t first_level,
                              uint32_t last_level);

// count equal textures one after another, each start aligned: 1 and the
// size and alignment; 0 for a count below 1 or a size that cannot be had.
int32_t Gfx_ComputeTextureSetSize(int32_t count, uint32_t usage, uint32_t format, uint32_t width, uint32_t height,
                                  uint32_t depth, uint32_t faces, uint32_t levels, uint32_t* size, uint32_t* alignment,
                                  const GFX_TEXTURE_OPTIONS* options);
