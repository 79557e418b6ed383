// The compressor of generated textures: a plain A8R8G8B8 texture with its
// own pixel memory (sides multiples of 4) becomes DXT5 in that memory,
// every level compressed from its texels; its device object is dropped,
// to be made again in the new format by the next upload. Without the
// block compressor in the build, or for any other texture, nothing
// changes.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

constexpr uint32_t GAMETEXT_DXT5 = 0x35545844u;  // "DXT5"

// 1 when compressed.
int32_t GameText_CompressTexture(GFX_TEXTURE* texture);
