// Block compression of textures built at run time: regions of pixels into
// DXT1, DXT3 or DXT5 levels, and whole mip chains from a source texture.
// Each 4 x 4 block is compressed by libsquish with iterative cluster fit;
// blocks hanging over the image's edge carry the mask of their valid
// pixels. Stateless and reentrant: the caller's thread owns the texture
// while it is filled.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

// Source pixel layouts.
constexpr int32_t GFX_DXT_SOURCE_BGRA = 0;  // 4 bytes: blue, green, red, alpha
constexpr int32_t GFX_DXT_SOURCE_BGR = 1;   // 3 bytes: blue, green, red (alpha 255)
constexpr int32_t GFX_DXT_SOURCE_AR = 2;    // 2 bytes: alpha, then red (green and blue 0)

// Widest chunk of pixels compressed between two writes into the texture
// (DXT1; half of it for DXT3 and DXT5): one chunk is at most 1024 bytes.
constexpr int32_t GFX_DXT_CHUNK_PIXELS = 512;
constexpr int32_t GFX_DXT_STAGING_BYTES = 1024;

// Compresses width x height x depth pixels into face, level of the texture
// at pixel x, y (multiples of 4) and slice z. Rows are `row_pitch` bytes
// apart and slices `slice_pitch`. 1 when written; 0, writing nothing, for
// a format other than DXT1, DXT3 and DXT5, an unknown layout, no pixels, or
// a region outside the level.
int32_t Arena_CompressDxtRegion(GFX_TEXTURE* texture, uint32_t face, uint32_t level, uint32_t x, uint32_t y,
                                uint32_t z, uint32_t width, uint32_t height, uint32_t depth, const void* pixels,
                                uint32_t row_pitch, uint32_t slice_pitch, int32_t layout);

// Every face and level of the texture from the source texture: level i
// from source level i + log2(source width / texture width), levels the
// source lacks reduced 2:1 from the one before (in linear light for the
// colour channels with `linear_filtering`), each compressed; then the
// texture's users are told. The source's pixels are read as 32-bit blue,
// green, red, alpha pixels. 1 when built; 0 when the work buffer cannot be
// had (the texture is left unfinished), the source is narrower than the
// texture, or a level cannot be read or compressed.
int32_t Arena_BuildDxtMipChain(GFX_TEXTURE* texture, GFX_TEXTURE* source, int32_t linear_filtering, int32_t layout);

