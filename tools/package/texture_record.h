// The stored record of a texture as a package carries it: unbound, with no
// device object and no owner. The record is made on this function's stack,
// outside the address window, so that a writer running beside a started
// graphics pipeline never joins it to the list of live textures (a heap
// record would stay linked after the writer freed it).
#pragma once
#include <cstdint>
#include <vector>

#include "render/resource/texture.h"

// pixels_follow: the pixels start the item's own pixel bytes (the data
// reference is offset 1) and the record has data. self_relative: its
// references are kept from the field itself. made is 0 for a record
// Gfx_CreateTexture refuses (zero sizes, a format of no known size).
// faces: 6 for a cube.
GFX_TEXTURE TextureRecord_Stored(uint32_t format, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t name_hash, int32_t pixels_follow = 1, int32_t self_relative = 0,
                                 int32_t* made = nullptr, uint32_t faces = 1);
// The same record as the bytes an item's record holds.
std::vector<uint8_t> TextureRecord_StoredBytes(uint32_t format, uint32_t width, uint32_t height, uint32_t levels,
                                               uint32_t name_hash);
