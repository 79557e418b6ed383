/*
 * Converts between 32-bit floats and narrow float fields by moving mantissa, exponent and sign as
 * raw bits, and expands a compact table of element formats into full descriptors. The two
 * conversions keep no state, so a field has to be unpacked with the same layout arguments it was
 * packed with. All descriptors are built together on the first look-up that gets past the code
 * check: each row is laid out channel by channel, once normalising and once raw, into static
 * storage. Later look-ups only resolve an alias, check the code and return a pointer into that
 * storage.
 */
#include "engine/math/small_float.h"

#include <bit>
#include <cmath>

namespace small_float_local {

// The branch is needed because shifting a 32-bit value by 32 is undefined. LowMask(5) is 31,
// LowMask(0) is 0.
uint32_t LowMask(uint32_t bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }

// One row of the format table. A width of 0 repeats the first channel's.
struct FORMAT_ROW {
  uint8_t channel_count;
  uint8_t kind;
  // Bits per channel in channel order, the first channel starting at bit 0.
  uint8_t widths[4];
  // An ELEMENT_UNIT value; ELEMENT_UNIT_FROM_WIDTH must be resolved before it is used as a size.
  uint8_t unit;
};

constexpr uint8_t U = ELEMENT_KIND_UNSIGNED;
constexpr uint8_t S = ELEMENT_KIND_SIGNED;
constexpr uint8_t F = ELEMENT_KIND_FLOAT;
constexpr uint8_t W = ELEMENT_UNIT_FROM_WIDTH;

// Indexed directly by format code, so a row's place is its meaning: inserting or moving a row
// renumbers the formats after it.
constexpr FORMAT_ROW kFormats[] = {
    {0, U, {0, 0, 0, 0}, 0},  // 0: none
    {0, U, {0, 0, 0, 0}, 0},  // 1..4: aliases, resolved before the look-up
    {0, U, {0, 0, 0, 0}, 0},
    {0, U, {0, 0, 0, 0}, 0},
    {0, U, {0, 0, 0, 0}, 0},
    {1, U, {8}, W}, {2, U, {8}, W}, {3, U, {8}, W}, {4, U, {8}, W},          // 5..8
    {1, S, {8}, W}, {2, S, {8}, W}, {3, S, {8}, W}, {4, S, {8}, W},          // 9..12
    {1, U, {16}, W}, {2, U, {16}, W}, {3, U, {16}, W}, {4, U, {16}, W},      // 13..16
    {1, S, {16}, W}, {2, S, {16}, W}, {3, S, {16}, W}, {4, S, {16}, W},      // 17..20
    {1, U, {32}, W}, {2, U, {32}, W}, {3, U, {32}, W}, {4, U, {32}, W},      // 21..24
    {1, S, {32}, W}, {2, S, {32}, W}, {3, S, {32}, W}, {4, S, {32}, W},      // 25..28
    {1, F, {16}, W}, {2, F, {16}, W}, {3, F, {16}, W}, {4, F, {16}, W},      // 29..32
    {1, F, {32}, W}, {2, F, {32}, W}, {3, F, {32}, W}, {4, F, {32}, W},      // 33..36
    {3, U, {2, 2, 2}, ELEMENT_UNIT_8}, {3, S, {2, 2, 2}, ELEMENT_UNIT_8},                // 37, 38
    {2, U, {4, 4}, ELEMENT_UNIT_8}, {2, S, {4, 4}, ELEMENT_UNIT_8},                      // 39, 40
    {4, U, {4, 4, 4, 4}, ELEMENT_UNIT_16}, {4, S, {4, 4, 4, 4}, ELEMENT_UNIT_16},        // 41, 42
    {3, U, {5, 5, 5}, ELEMENT_UNIT_16}, {3, S, {5, 5, 5}, ELEMENT_UNIT_16},              // 43, 44
    {4, U, {6, 6, 6, 6}, ELEMENT_UNIT_32}, {4, S, {6, 6, 6, 6}, ELEMENT_UNIT_32},        // 45, 46
    {3, U, {10, 10, 10}, ELEMENT_UNIT_32}, {3, S, {10, 10, 10}, ELEMENT_UNIT_32},        // 47, 48
    {3, U, {20, 20, 20}, ELEMENT_UNIT_64}, {3, U, {21, 21, 21}, ELEMENT_UNIT_64},        // 49, 50
    {3, S, {20, 20, 20}, ELEMENT_UNIT_64}, {3, S, {21, 21, 21}, ELEMENT_UNIT_64},        // 51, 52
    {3, U, {3, 3, 2}, ELEMENT_UNIT_8}, {3, U, {3, 2, 3}, ELEMENT_UNIT_8},                // 53, 54
    {3, U, {2, 3, 3}, ELEMENT_UNIT_8}, {4, U, {2, 2, 2, 2}, ELEMENT_UNIT_8},             // 55, 56
    {3, S, {3, 3, 2}, ELEMENT_UNIT_8}, {3, S, {3, 2, 3}, ELEMENT_UNIT_8},                // 57, 58
    {3, S, {2, 3, 3}, ELEMENT_UNIT_8}, {4, S, {2, 2, 2, 2}, ELEMENT_UNIT_8},             // 59, 60
    {3, U, {5, 5, 6}, ELEMENT_UNIT_16}, {3, U, {5, 6, 5}, ELEMENT_UNIT_16},              // 61, 62
    {3, U, {6, 5, 5}, ELEMENT_UNIT_16}, {4, U, {5, 5, 5, 1}, ELEMENT_UNIT_16},           // 63, 64
    {3, S, {5, 5, 6}, ELEMENT_UNIT_16}, {3, S, {5, 6, 5}, ELEMENT_UNIT_16},              // 65, 66
    {3, S, {6, 5, 5}, ELEMENT_UNIT_16}, {4, S, {5, 5, 5, 1}, ELEMENT_UNIT_16},           // 67, 68
    {3, U, {10, 11, 11}, ELEMENT_UNIT_32}, {3, U, {11, 10, 11}, ELEMENT_UNIT_32},        // 69, 70
    {3, U, {11, 11, 10}, ELEMENT_UNIT_32}, {4, U, {10, 10, 10, 2}, ELEMENT_UNIT_32},     // 71, 72
    {3, S, {10, 11, 11}, ELEMENT_UNIT_32}, {3, S, {11, 10, 11}, ELEMENT_UNIT_32},        // 73, 74
    {3, S, {11, 11, 10}, ELEMENT_UNIT_32}, {4, S, {10, 10, 10, 2}, ELEMENT_UNIT_32},     // 75, 76
    {3, U, {21, 22, 22}, ELEMENT_UNIT_64}, {3, U, {22, 21, 22}, ELEMENT_UNIT_64},        // 77, 78
    {3, U, {22, 22, 21}, ELEMENT_UNIT_64}, {4, U, {21, 21, 21, 1}, ELEMENT_UNIT_64},     // 79, 80
    {4, U, {20, 20, 20, 4}, ELEMENT_UNIT_64},                                           // 81
    {3, S, {21, 22, 22}, ELEMENT_UNIT_64}, {3, S, {22, 21, 22}, ELEMENT_UNIT_64},        // 82, 83
    {3, S, {22, 22, 21}, ELEMENT_UNIT_64}, {4, S, {21, 21, 21, 1}, ELEMENT_UNIT_64},     // 84, 85
    {4, S, {20, 20, 20, 4}, ELEMENT_UNIT_64},                                           // 86
};
// Catches a missing or extra row, but not two rows in the wrong order.
static_assert(sizeof(kFormats) / sizeof(kFormats[0]) == ELEMENT_FORMAT_COUNT,
              "one format row per code");

// Aliases of codes 1 to 4.
constexpr uint8_t kAliases[5] = {0, 36, 32, 8, 76};

// The largest 16-bit float when exponent 31 is an ordinary exponent.
constexpr float kFloat16Limit = 131008.0f;

uint8_t UnitFromWidth(uint32_t width) {
  switch (width) {
    case 16: return ELEMENT_UNIT_16;
    case 32: return ELEMENT_UNIT_32;
    case 64: return ELEMENT_UNIT_64;
    default: return ELEMENT_UNIT_8;
  }
}

// Fills the encoding, scales and range of one present channel; width, shift and offset are set by
// BuildDescriptor. Fields not written here keep the zeros from the descriptor's reset. Normalising
// affects integer kinds only, so float channels come out the same in both sets.
void BuildChannel(KZFORMATCHANNEL& c, uint8_t kind, uint32_t width, int normalising) {
  // Floats count as signed too.
  c.is_signed = kind != ELEMENT_KIND_UNSIGNED;
  c.default_value = 0.0f;
  if (kind == ELEMENT_KIND_FLOAT) {
    c.scale = 1.0f;
    c.inverse_scale = 1.0f;
    if (width == 16) {
      c.encoding = ELEMENT_ENCODING_FLOAT16;
      c.mantissa_bits = 10;
      c.exponent_bits = 5;
      c.exponent_bias = 15;
      // The limit is what Util_UnpackSmallFloat gives for field 0x7FFF: exponent 31 - 15 = 16 and
      // a full 10-bit mantissa, 65536 × (2 - 1/1024) = 131008.
      c.minimum = -kFloat16Limit;
      c.maximum = kFloat16Limit;
    } else {
      c.encoding = ELEMENT_ENCODING_FLOAT32;
      c.minimum = -INFINITY;
      c.maximum = INFINITY;
    }
    return;
  }
  c.encoding = ELEMENT_ENCODING_INTEGER;
  if (kind == ELEMENT_KIND_UNSIGNED) {
    // A double holds 2^32 - 1 exactly, but the later cast to float rounds it to 4294967296, so the
    // maximum of a 32-bit channel is one above its largest integer.
    double top = std::ldexp(1.0, static_cast<int>(width)) - 1.0;
    if (normalising) {
      c.scale = static_cast<float>(top);
      c.inverse_scale = static_cast<float>(1.0 / top);
      c.minimum = 0.0f;
      c.maximum = 1.0f;
    } else {
      c.scale = 1.0f;
      c.inverse_scale = 1.0f;
      c.minimum = 0.0f;
      c.maximum = static_cast<float>(top);
    }
    return;
  }
  double half = std::ldexp(1.0, static_cast<int>(width) - 1);
  if (normalising) {
    // A 1-bit signed channel holds only -1 and 0: there is no positive
    // scale, so it keeps its raw range instead of dividing by zero.
    double scale = half - 1.0;
    if (scale > 0.0) {
      c.scale = static_cast<float>(scale);
      c.inverse_scale = static_cast<float>(1.0 / scale);
      // Two's complement has one more negative value than positive ones, so the minimum lies below
      // -1: for 8 bits the scale is 127 and the minimum -128 / 127, about -1.008.
      c.minimum = static_cast<float>(-half / scale);
      c.maximum = 1.0f;
    } else {
      c.scale = 1.0f;
      c.inverse_scale = 1.0f;
      c.minimum = -1.0f;
      c.maximum = 0.0f;
    }
  } else {
    c.scale = 1.0f;
    c.inverse_scale = 1.0f;
    c.minimum = static_cast<float>(-half);
    c.maximum = static_cast<float>(half - 1.0);
  }
}

// Lays the channels out one after another from bit 0 and turns each running bit position into a
// unit offset and a shift. Widths 5, 6, 5 in a 16-bit unit give shifts 0, 5, 11 and 16 bits in
// total; three 32-bit channels give shift 0 and byte offsets 0, 4, 8.
void BuildDescriptor(KZFORMATDESCRIPTOR& d, const FORMAT_ROW& row, int normalising) {
  // Clears every field first, so absent channels keep width 0 and integer channels keep zero
  // mantissa and exponent sizes.
  d = KZFORMATDESCRIPTOR{};
  d.channel_count = row.channel_count;
  d.unit = row.unit == ELEMENT_UNIT_FROM_WIDTH ? UnitFromWidth(row.widths[0]) : row.unit;
  d.is_integer = row.kind != ELEMENT_KIND_FLOAT;
  d.is_normalised = d.is_integer && normalising;
  // Relies on the unit codes 0 to 3 being the powers of two above 8 bits: code 2 gives 8 << 2 =
  // 32.
  const uint32_t unit_bits = 8u << d.unit;
  const uint32_t unit_bytes = unit_bits / 8;
  uint32_t position = 0;
  for (uint32_t i = 0; i < 4; ++i) {
    d.order[i] = static_cast<uint8_t>(i);
    KZFORMATCHANNEL& c = d.channels[i];
    if (i >= row.channel_count) {
      // Absent channels read as 0, alpha as opaque.
      float fill = i == 3 ? 1.0f : 0.0f;
      c.minimum = fill;
      c.maximum = fill;
      c.default_value = fill;
      continue;
    }
    uint32_t width = row.widths[i] ? row.widths[i] : row.widths[0];
    c.width = static_cast<uint8_t>(width);
    c.shift = static_cast<uint8_t>(position % unit_bits);
    c.byte_offset = static_cast<uint8_t>((position / unit_bits) * unit_bytes);
    BuildChannel(c, row.kind, width, normalising);
    position += width;
  }
  d.total_bits = position;
}

struct DESCRIPTOR_SETS {
  KZFORMATDESCRIPTOR normalising[ELEMENT_FORMAT_COUNT];
  KZFORMATDESCRIPTOR raw[ELEMENT_FORMAT_COUNT];
};

// Builds both sets on the first call. The filling happens inside the initialiser of a
// function-local static, which the language runs once and makes other threads wait for, so no
// caller sees a half-built set.
const DESCRIPTOR_SETS& GetSets() {
  static const DESCRIPTOR_SETS* sets = [] {
    static DESCRIPTOR_SETS built{};
    // Codes 0 to 4 stay zeroed; the look-up returns null for 0 and maps 1 to 4 elsewhere before
    // indexing.
    for (uint32_t code = 5; code < ELEMENT_FORMAT_COUNT; ++code) {
      BuildDescriptor(built.normalising[code], kFormats[code], 1);
      BuildDescriptor(built.raw[code], kFormats[code], 0);
    }
    return &built;
  }();
  return *sets;
}

}  // namespace small_float_local

// Rebiases the exponent and keeps the top mantissa bits. With 16 total, 10 mantissa and 5 exponent
// bits and bias 15, 1.0 has stored exponent 127, which becomes 127 - 127 + 15 = 15, and the result
// is 15 << 10 = 0x3C00.
uint32_t Util_PackSmallFloat(uint32_t total_bits, uint32_t mantissa_bits, float value,
                             uint32_t exponent_bits, int32_t exponent_bias) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t sign = bits >> 31;
  const bool has_sign = total_bits > mantissa_bits + exponent_bits;
  // The test is on the sign bit, so negative zero takes this path as well.
  if (!has_sign && sign) return 0;
  if (mantissa_bits > 23) mantissa_bits = 23;
  uint32_t packed = (bits & 0x7FFFFFu) >> (23 - mantissa_bits);
  if (has_sign && mantissa_bits + exponent_bits < 32) packed |= sign << (mantissa_bits + exponent_bits);
  const int32_t e = static_cast<int32_t>((bits >> 23) & 0xFF);
  if (e != 0) {
    // 64 bits keep the sum from overflowing whatever bias is passed.
    int64_t field = static_cast<int64_t>(e) - 127 + exponent_bias;
    const int64_t top = static_cast<int64_t>(small_float_local::LowMask(exponent_bits));
    if (field > top) field = top;
    // Field 0 is left to zero and denormal inputs, so a small normal value is raised to exponent 1
    // instead of becoming zero: 2^-20 in the 16-bit layout above gives -5, stored as 1, and reads
    // back as 2^-14.
    if (field < 1) field = 1;
    if (mantissa_bits < 32) packed |= static_cast<uint32_t>(field) << mantissa_bits;
  }
  return packed & small_float_local::LowMask(total_bits);
}

// Reverses the packing: 0x3C00 in the 16-bit layout has field 15, giving exponent 15 - 15 + 127 =
// 127 and the value 1.0.
float Util_UnpackSmallFloat(uint32_t packed, uint32_t total_bits, uint32_t mantissa_bits,
                            uint32_t exponent_bits, int32_t exponent_bias) {
  if (mantissa_bits > 23) mantissa_bits = 23;
  uint32_t bits = (packed & small_float_local::LowMask(mantissa_bits)) << (23 - mantissa_bits);
  const uint32_t shift = mantissa_bits + exponent_bits;
  if (total_bits > shift && shift < 32) bits |= ((packed >> shift) & 1u) << 31;
  const uint32_t field = (packed >> mantissa_bits) & small_float_local::LowMask(exponent_bits);
  // With field 0 the float's exponent stays 0, so the result is a zero or a denormal made from the
  // mantissa bits.
  if (field != 0) {
    int64_t e = static_cast<int64_t>(field) - exponent_bias + 127;
    if (e < 1) e = 1;
    if (e > 255) e = 255;  // keeps a wide exponent out of the sign bit
    bits |= static_cast<uint32_t>(e) << 23;
  }
  return std::bit_cast<float>(bits);
}

// The result points into static storage: it stays valid for the rest of the program and is not the
// caller's to free.
const KZFORMATDESCRIPTOR* Util_GetFormatDescriptor(uint32_t format_code, int normalising) {
  // One step is enough, as no alias leads to another alias.
  if (format_code < 5) format_code = small_float_local::kAliases[format_code];
  if (format_code == 0 || format_code >= ELEMENT_FORMAT_COUNT) return nullptr;
  const small_float_local::DESCRIPTOR_SETS& sets = small_float_local::GetSets();
  return normalising ? &sets.normalising[format_code] : &sets.raw[format_code];
}
