// Texel copies between textures in memory, for text written into textures
// (the names on the uniforms). Both work on the pixel memory only; the
// caller re-creates the device object afterwards. Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

// Copies a width x height rectangle of texels from (source x, source y) of
// the source to (x, y) of the target for levels 0 .. level count - 1, each
// lower level at half the position and size (at least one texel). The
// rectangle is clipped to both textures; textures of different texel sizes,
// or without memory, copy nothing. Returns the levels copied.
int32_t GameText_CopyTextureRect(GFX_TEXTURE* target, int32_t x, int32_t y, const GFX_TEXTURE* source,
                                 int32_t source_x, int32_t source_y, int32_t width, int32_t height,
                                 int32_t level_count);
