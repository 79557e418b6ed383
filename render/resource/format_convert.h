// Element format descriptors and conversion between element formats.
//
// Every conversion goes through a four-float (R, G, B, A) value: a format
// record (GFX_DATA_FORMAT) resolves to a descriptor that says where each
// component's bits lie and how it maps to the four floats. Integer
// components are unsigned or signed; small floats have their own mantissa,
// exponent and bias; IEEE singles are taken as bits. Offsets and strides
// are in bits; element addresses are byte addresses. Everything here is
// re-entrant and keeps no state.
//
// Integer components wider than their clamped range saturate when the
// descriptor clamps (so D32 and INDEX32, whose scale is 2^32, store 1.0 as
// 0xFFFFFFFF), and otherwise keep their low bits.
#pragma once
#include <cstdint>

#include "render/resource/data_format.h"

constexpr uint32_t GFX_COMPONENT_SIGNED = 0x80;
constexpr uint32_t GFX_COMPONENT_INTEGER = 0, GFX_COMPONENT_SMALL_FLOAT = 1, GFX_COMPONENT_IEEE = 2;
constexpr int32_t GFX_COMPONENT_ONE = 5;  // a map entry that reads the constant 1.0

struct GFX_FORMAT_COMPONENT {
  int32_t flags;          // bit 7 signed; bits 0-6 integer, small float or IEEE
  uint8_t width;          // bits; 0 for an absent component
  uint8_t shift;          // inside the unit
  uint8_t byte_offset;    // of the unit inside the element (or its group)
  uint8_t group_size;     // 1, or 4 for a value shared by a two-texel group
  uint8_t mantissa_bits;
  uint8_t exponent_bits;
  uint8_t exponent_bias;
  uint8_t reserved;
  uint32_t fixed_bits;    // OR-ed into an IEEE component's raw bits
};

struct GFX_FORMAT_DESCRIPTOR {
  int32_t bits;               // per element (per 4 x 4 block texel for block formats)
  int32_t unit;               // 0 byte, 1 16-bit, 2 32-bit, 3 64-bit
  int32_t component_count;    // 0 for formats with no per-element components
  int32_t map[4];             // component feeding R, G, B, A (5: the constant 1.0)
  GFX_FORMAT_COMPONENT components[6];
  int32_t clamp_enabled;
  int32_t scale_enabled;
  int32_t reserved[3];
  float bias[4];
  float scale[4];
  float reciprocal_scale[4];
  float low[4];
  float high[4];
};

// Well-known formats, recognised by address.
extern const GFX_DATA_FORMAT GFX_FORMAT_FLOAT4;
extern const GFX_DATA_FORMAT GFX_FORMAT_COLOR;
extern const GFX_DATA_FORMAT GFX_FORMAT_COLOR_SRGB;

// Texture format codes (device format numbers and four-character codes).
constexpr uint32_t Gfx_FourCC(const char (&t)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(t[0])) | static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(t[3])) << 24;
}

// 1 and the row (reciprocal scales filled), or 0 for a code without one.
int32_t Gfx_LookUpTextureFormatDescriptor(uint32_t code, GFX_FORMAT_DESCRIPTOR* out);
int32_t Gfx_LookUpDeclTypeDescriptor(uint32_t type, GFX_FORMAT_DESCRIPTOR* out);
// The descriptor of any format record; 0 when it has none.
int32_t Gfx_ResolveFormatDescriptor(const GFX_DATA_FORMAT* format, GFX_FORMAT_DESCRIPTOR* out);

int32_t Gfx_GetFormatElementBits(const GFX_DATA_FORMAT* format);
int32_t Gfx_HasWideChannel(const GFX_DATA_FORMAT* format);
int32_t Gfx_IsNormalizedFormat(const GFX_DATA_FORMAT* format);
int32_t Gfx_DeclTypeToEngineFormat(const GFX_DATA_FORMAT* format);

// 1 on success; 0, writing nothing, when a format has no descriptor.
int32_t Gfx_ConvertElements(const GFX_DATA_FORMAT* source_format, const GFX_DATA_FORMAT* destination_format,
                            int32_t count, const void* source, int64_t source_bit_offset, int64_t source_stride_bits,
                            void* destination, int64_t destination_bit_offset, int64_t destination_stride_bits);
int32_t Gfx_ConvertImage(const GFX_DATA_FORMAT* source_format, const GFX_DATA_FORMAT* destination_format,
                         int32_t width, int32_t height, const void* source, int64_t source_bit_offset,
                         int64_t source_stride_bits, int64_t source_pitch_bits, void* destination,
                         int64_t destination_bit_offset, int64_t destination_stride_bits,
                         int64_t destination_pitch_bits);

// The eleven fast formats to and from A8R8G8B8 words; 0 (nothing written)
// for other codes.
int32_t Gfx_ReadPixelsToArgb(uint32_t code, int32_t count, const void* source, int64_t source_bit_offset,
                             int64_t source_stride_bits, uint32_t* destination, int64_t destination_stride_bits);
int32_t Gfx_WritePixelsFromArgb(uint32_t code, int32_t count, const uint32_t* source, int64_t source_stride_bits,
                                void* destination, int64_t destination_bit_offset, int64_t destination_stride_bits);
