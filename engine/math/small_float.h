// Small floating-point fields and element format descriptors, for the
// renderer's vertex and texel converters.
//
// A small float is a field of T bits: M mantissa bits at bit 0, E exponent
// bits at bit M, and a sign bit at bit M + E when T > M + E. Packing
// truncates the mantissa and clamps the exponent into 1 .. 2^E - 1; there
// is no rounding and there are no special values, so infinities and NaNs
// come out as the largest exponent. Zero and denormal inputs pack with
// exponent 0. A field without a sign bit packs every negative value as 0.
//
// Element formats are numbered 0 to 86 (1 to 4 are aliases of 36, 32, 8
// and 76). Each has a descriptor in a normalising set (integer channels map
// to 0..1 or -1..1) and a raw set (integer channels keep their integer
// range). Channels lie from bit 0 in channel order inside storage units of
// 8, 16, 32 or 64 bits.
#pragma once
#include <cstdint>

uint32_t Util_PackSmallFloat(uint32_t total_bits, uint32_t mantissa_bits, float value,
                             uint32_t exponent_bits, int32_t exponent_bias);
float Util_UnpackSmallFloat(uint32_t packed, uint32_t total_bits, uint32_t mantissa_bits,
                            uint32_t exponent_bits, int32_t exponent_bias);

constexpr uint32_t ELEMENT_FORMAT_COUNT = 87;

enum ELEMENT_KIND : uint8_t {
  ELEMENT_KIND_UNSIGNED = 0,
  ELEMENT_KIND_SIGNED = 1,
  ELEMENT_KIND_FLOAT = 2,
};

enum ELEMENT_UNIT : uint8_t {
  ELEMENT_UNIT_8 = 0,
  ELEMENT_UNIT_16 = 1,
  ELEMENT_UNIT_32 = 2,
  ELEMENT_UNIT_64 = 3,
  ELEMENT_UNIT_FROM_WIDTH = 4,  // table only: 8/16/32/64 by the first width
};

enum ELEMENT_ENCODING : uint8_t {
  ELEMENT_ENCODING_INTEGER = 0,
  ELEMENT_ENCODING_FLOAT16 = 1,
  ELEMENT_ENCODING_FLOAT32 = 2,
};

struct KZFORMATCHANNEL {
  uint8_t width;            // bits; 0 for a channel the format does not have
  uint8_t shift;            // bit position inside its unit
  uint8_t byte_offset;      // of its unit inside the element
  uint8_t is_signed;        // signed integer or float
  uint8_t encoding;         // ELEMENT_ENCODING
  uint8_t mantissa_bits;    // 16-bit floats: 10
  uint8_t exponent_bits;    // 16-bit floats: 5
  uint8_t exponent_bias;    // 16-bit floats: 15
  float scale;              // stored integer = value * scale
  float inverse_scale;
  float minimum;
  float maximum;
  float default_value;      // for channels the element does not store
};

struct KZFORMATDESCRIPTOR {
  uint32_t total_bits;
  uint8_t unit;             // ELEMENT_UNIT_8 .. ELEMENT_UNIT_64
  uint8_t channel_count;
  uint8_t order[4];
  uint8_t is_integer;
  uint8_t is_normalised;
  KZFORMATCHANNEL channels[4];
};

// The descriptor of a format code (aliases resolved) from the normalising
// or the raw set; null for code 0 and for codes above 86.
const KZFORMATDESCRIPTOR* Util_GetFormatDescriptor(uint32_t format_code, int normalising);
