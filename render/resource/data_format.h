// The 64-byte element format record: a class and a code naming how one
// element's channels sit in memory, with an optional affine transform. It
// describes a texture's texels and each element of a vertex layout.
#pragma once
#include <cstddef>
#include <cstdint>

// Classes (flag bits 0-2).
constexpr uint32_t GFX_FORMAT_CLASS_TEXTURE = 0;   // code: texture format code
constexpr uint32_t GFX_FORMAT_CLASS_DECL = 1;      // code: vertex declaration type
constexpr uint32_t GFX_FORMAT_CLASS_COLOR = 2;     // packed A8R8G8B8 word
constexpr uint32_t GFX_FORMAT_CLASS_FLOAT4 = 3;    // four IEEE singles
constexpr uint32_t GFX_FORMAT_CLASS_NONE = 4;      // converts to nothing
constexpr uint32_t GFX_FORMAT_CLASS_ENGINE = 5;    // code: engine format index

constexpr uint32_t GFX_FORMAT_CLASS_MASK = 0x7;
constexpr uint32_t GFX_FORMAT_TRANSFORM = 0x8;
constexpr uint32_t GFX_FORMAT_SRGB = 0x20;
constexpr uint32_t GFX_FORMAT_OFFSET_SHIFT = 7;    // bits 7-15: byte offset in the vertex
constexpr uint32_t GFX_FORMAT_OFFSET_MASK = 0x1FFu << GFX_FORMAT_OFFSET_SHIFT;
constexpr uint32_t GFX_FORMAT_STREAM_SHIFT = 16;   // bits 16-23: stream (0xFF unused)
constexpr uint32_t GFX_FORMAT_USAGE_INDEX_SHIFT = 24;
// Engine-format codes: set when the values are not normalised.
constexpr uint32_t GFX_FORMAT_ENGINE_RAW = 0x80000000u;

struct GFX_DATA_FORMAT {
  uint32_t name_hash;   // vertex elements: usage hash extended with the usage index
  uint32_t usage_hash;
  uint32_t flags;
  uint32_t code;
  float offset[4];             // subtracted before encoding, added after decoding
  float decode_multiplier[4];
  float encode_multiplier[4];
};
static_assert(sizeof(GFX_DATA_FORMAT) == 64);
static_assert(offsetof(GFX_DATA_FORMAT, offset) == 16);
static_assert(offsetof(GFX_DATA_FORMAT, decode_multiplier) == 32);
static_assert(offsetof(GFX_DATA_FORMAT, encode_multiplier) == 48);
// An element of a vertex layout is a format record of its own.
using GFX_VERTEX_ELEMENT = GFX_DATA_FORMAT;

inline uint32_t Gfx_FormatClass(const GFX_DATA_FORMAT* f) { return f->flags & GFX_FORMAT_CLASS_MASK; }
inline uint32_t Gfx_FormatByteOffset(const GFX_DATA_FORMAT* f) {
  return (f->flags & GFX_FORMAT_OFFSET_MASK) >> GFX_FORMAT_OFFSET_SHIFT;
}
