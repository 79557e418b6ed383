/*
 * Converts elements between texture, vertex-declaration, color and engine formats, passing through
 * four floats in R, G, B, A order. A format record is first resolved to a descriptor, built by
 * TextureRow or DeclRow from hand-written rows or by EngineRow from the small-float module, and
 * its reciprocal scales are filled in before use. ReadElement and WriteElement interpret that
 * descriptor bit field by bit field, and their steps mirror each other. Gfx_ConvertElements picks
 * a path by comparing record addresses, and tries integer-only routines before the float path when
 * one side is a color word. Gfx_ConvertImage splits an image into the longest runs that
 * Gfx_ConvertElements can take in one call.
 */
#include "render/resource/format_convert.h"

#include <cmath>
#include <cstring>

#include "engine/math/color.h"
#include "engine/math/small_float.h"

// Gfx_ConvertElements compares the addresses of these records, not their contents. A copy with
// equal fields still resolves to the same descriptor, but it takes the general read and write loop
// instead of the shortcuts.
const GFX_DATA_FORMAT GFX_FORMAT_FLOAT4 = {0, 0, GFX_FORMAT_CLASS_FLOAT4, 0, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}};
const GFX_DATA_FORMAT GFX_FORMAT_COLOR = {0, 0, GFX_FORMAT_CLASS_COLOR, 0, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}};
const GFX_DATA_FORMAT GFX_FORMAT_COLOR_SRGB = {0, 0, GFX_FORMAT_CLASS_COLOR | GFX_FORMAT_SRGB, 0, {0, 0, 0, 0},
                                               {1, 1, 1, 1}, {1, 1, 1, 1}};

namespace format_convert_local {

using DESC = GFX_FORMAT_DESCRIPTOR;

// Row building: start a row, add components in order, then set the map,
// scales and clamps.
struct ROW {
  // Zeroed on purpose: a component that is never added keeps width 0, and ReadElement and
  // WriteElement take width 0 to mean absent.
  DESC d{};
  // The map starts as the identity, so channel c reads component c. A row with fewer than four
  // components leaves the remaining channels on zero-width components, which read 0 unless a later
  // Clamp pins them.
  ROW(int32_t bits, int32_t unit) {
    d.bits = bits;
    d.unit = unit;
    for (int c = 0; c < 4; ++c) d.map[c] = c;
  }
  // Appends one component, so the call order fixes the indices that Map refers to. There is room
  // for six. The shift counts bits inside one unit, while byte_offset picks which unit of the
  // element is read.
  ROW& Int(int width, int shift, int byte_offset = 0, bool is_signed = false, int group = 1) {
    GFX_FORMAT_COMPONENT& k = d.components[d.component_count++];
    k.flags = static_cast<int32_t>(GFX_COMPONENT_INTEGER | (is_signed ? GFX_COMPONENT_SIGNED : 0));
    k.width = static_cast<uint8_t>(width);
    k.shift = static_cast<uint8_t>(shift);
    k.byte_offset = static_cast<uint8_t>(byte_offset);
    k.group_size = static_cast<uint8_t>(group);
    return *this;
  }
  ROW& S(int width, int shift, int byte_offset = 0) { return Int(width, shift, byte_offset, true); }
  // Appends through Int to get the position fields, then replaces the flags, which turns the
  // integer component into a small float.
  ROW& Small(int width, int shift, int byte_offset, int mantissa, int exponent, int bias, bool is_signed) {
    Int(width, shift, byte_offset, is_signed);
    GFX_FORMAT_COMPONENT& k = d.components[d.component_count - 1];
    k.flags = static_cast<int32_t>(GFX_COMPONENT_SMALL_FLOAT | (is_signed ? GFX_COMPONENT_SIGNED : 0));
    k.mantissa_bits = static_cast<uint8_t>(mantissa);
    k.exponent_bits = static_cast<uint8_t>(exponent);
    k.exponent_bias = static_cast<uint8_t>(bias);
    return *this;
  }
  // Takes 32 bits at shift 0, so the row's unit must be B32 for one unit read to cover the whole
  // float.
  ROW& Ieee(int byte_offset) {
    Int(32, 0, byte_offset, true);
    d.components[d.component_count - 1].flags = static_cast<int32_t>(GFX_COMPONENT_IEEE | GFX_COMPONENT_SIGNED);
    return *this;
  }
  ROW& Map(int r, int g, int b, int a) {
    d.map[0] = r, d.map[1] = g, d.map[2] = b, d.map[3] = a;
    return *this;
  }
  // Also resets the four ranges to 0..1, so any Clamp has to come after Scale in the chain or it
  // is lost. A scale of 0 marks a channel whose value comes from its clamp alone.
  ROW& Scale(float r, float g, float b, float a) {
    d.scale_enabled = d.clamp_enabled = 1;
    d.scale[0] = r, d.scale[1] = g, d.scale[2] = b, d.scale[3] = a;
    for (int c = 0; c < 4; ++c) d.low[c] = 0, d.high[c] = 1;
    return *this;
  }
  ROW& Scale(float all) { return Scale(all, all, all, all); }
  // Equal bounds turn a channel into a constant: Clamp(3, 1, 1) makes alpha read 1 whatever is
  // stored. Clamping is enabled for the whole row at once, so a row without Scale must set a range
  // for all four channels; one left out has the range 0..0 and always reads 0.
  ROW& Clamp(int c, float low, float high) {
    d.clamp_enabled = 1;
    d.low[c] = low, d.high[c] = high;
    return *this;
  }
  ROW& ClampAll(float low, float high) {
    for (int c = 0; c < 4; ++c) Clamp(c, low, high);
    return *this;
  }
};

// The unit is the base-2 logarithm of its size in bytes: ReadUnit copies 1 << unit bytes, so B32
// gives 4. Elements of 24 or 48 bits have no unit of their own size and are built from several B8
// or B16 units.
constexpr int B8 = 0, B16 = 1, B32 = 2;

// Finds the row for a texture code, first by number and then by four-character code. The output is
// written only when a row is found, and its reciprocal scales are still unset;
// Gfx_LookUpTextureFormatDescriptor or Gfx_ResolveFormatDescriptor fills them.
bool TextureRow(uint32_t code, DESC* out) {
  auto fourcc = [](const char(&t)[5]) { return Gfx_FourCC(t); };
  switch (code) {
    case 50: case 41:  // L8, INDEX8
      *out = ROW(8, B8).Int(8, 0).Map(0, 0, 0, 5).Scale(255).Clamp(3, 1, 1).d; return true;
    // Components are added from the lowest bits up, which puts blue first, so the map 2, 1, 0
    // turns them round. The word 0x7C00 has 31 in bits 10 to 14, which is component 2, and reads
    // as R = 31 / 31 = 1.
    case 25: case 24:  // A1R5G5B5, X1R5G5B5
      *out = ROW(16, B16).Int(5, 0).Int(5, 5).Int(5, 10).Int(1, 15).Map(2, 1, 0, 3).Scale(31, 31, 31, 1).d; return true;
    case 23:  // R5G6B5
      *out = ROW(16, B16).Int(5, 0).Int(6, 5).Int(5, 11).Map(2, 1, 0, 5).Scale(31, 63, 31, 0).Clamp(3, 1, 1).d; return true;
    case 21: case 22:
      *out = ROW(32, B32).Int(8, 0).Int(8, 8).Int(8, 16).Int(8, 24).Map(2, 1, 0, 3).Scale(255).d; return true;
    case 20:  // R8G8B8
      *out = ROW(24, B8).Int(8, 0, 0).Int(8, 0, 1).Int(8, 0, 2).Map(2, 1, 0, 5).Scale(255).Clamp(3, 1, 1).d; return true;
    case 26: case 30:
      *out = ROW(16, B16).Int(4, 0).Int(4, 4).Int(4, 8).Int(4, 12).Map(2, 1, 0, 3).Scale(15).d; return true;
    case 27:  // R3G3B2
      *out = ROW(8, B8).Int(2, 0).Int(3, 2).Int(3, 5).Map(2, 1, 0, 5).Scale(7, 7, 3, 0).Clamp(3, 1, 1).d; return true;
    // The 8-bit field is listed as component 3 but nothing maps to it, so a write leaves those
    // bits of the word as they were.
    case 29:  // A8R3G3B2: alpha reads the constant
      *out = ROW(16, B16).Int(2, 0).Int(3, 2).Int(3, 5).Int(8, 8).Map(2, 1, 0, 5).Scale(7, 7, 3, 255).d; return true;
    case 31:  // A2B10G10R10
      *out = ROW(32, B32).Int(10, 0).Int(10, 10).Int(10, 20).Int(2, 30).Scale(1023, 1023, 1023, 3).d; return true;
    case 35:  // A2R10G10B10: alpha reads the constant
      *out = ROW(32, B32).Int(10, 0).Int(10, 10).Int(10, 20).Int(2, 30).Map(2, 1, 0, 5).Scale(1023, 1023, 1023, 3).d;
      return true;
    case 32: case 33:
      *out = ROW(32, B32).Int(8, 0).Int(8, 8).Int(8, 16).Int(8, 24).Scale(255).d; return true;
    // Two 16-bit units, told apart by byte offset rather than by shift; the shift stays 0 in rows
    // laid out this way.
    case 34:  // G16R16
      *out = ROW(32, B16).Int(16, 0, 0).Int(16, 0, 2).Scale(65535).Clamp(2, 0, 0).Clamp(3, 1, 1).d; return true;
    case 36:  // A16B16G16R16
      *out = ROW(64, B16).Int(16, 0, 0).Int(16, 0, 2).Int(16, 0, 4).Int(16, 0, 6).Scale(65535).d; return true;
    case 40: case 51:  // A8P8, A8L8
      *out = ROW(16, B16).Int(8, 0).Int(8, 8).Map(0, 0, 0, 1).Scale(255).d; return true;
    case 52:  // A4L4
      *out = ROW(8, B8).Int(4, 0).Int(4, 4).Map(0, 0, 0, 1).Scale(15).d; return true;
    case 60: case 117:  // V8U8, CxV8U8
      *out = ROW(16, B16).S(8, 0).S(8, 8).Scale(127).ClampAll(-1, 1).d; return true;
    // An n-bit signed field is scaled by its largest positive value, so the most negative code
    // falls just outside the range. Here -16 / 15 is about -1.07, and the clamp brings it back to
    // -1.
    case 61:  // L6V5U5
      *out = ROW(16, B16).S(5, 0).S(5, 5).Int(6, 10).Scale(15, 15, 63, 0).Clamp(0, -1, 1).Clamp(1, -1, 1).Clamp(3, 1, 1).d;
      return true;
    case 62:  // X8L8V8U8
      *out = ROW(32, B32).S(8, 0).S(8, 8).Int(8, 16).Int(8, 24).Scale(127, 127, 255, 255).Clamp(0, -1, 1).Clamp(1, -1, 1).d;
      return true;
    case 63:  // Q8W8V8U8
      *out = ROW(32, B32).S(8, 0).S(8, 8).S(8, 16).S(8, 24).Scale(127).ClampAll(-1, 1).d; return true;
    case 64:  // V16U16
      *out = ROW(32, B32).S(16, 0).S(16, 16).Scale(32767).Clamp(0, -1, 1).Clamp(1, -1, 1).Clamp(2, 0, 0).Clamp(3, 1, 1).d;
      return true;
    case 67:  // A2W10V10U10
      *out = ROW(32, B32).S(10, 0).S(10, 10).S(10, 20).Int(2, 30).Scale(511, 511, 511, 3).ClampAll(-1, 1).d; return true;
    case 110:  // Q16W16V16U16
      *out = ROW(64, B16).S(16, 0, 0).S(16, 0, 2).S(16, 0, 4).S(16, 0, 6).Scale(32767).ClampAll(-1, 1).d; return true;
    case 70: case 80:  // D16_LOCKABLE, D16
      *out = ROW(16, B16).Int(16, 0).Scale(65535).Clamp(1, 0, 0).Clamp(2, 0, 0).Clamp(3, 1, 1).d; return true;
    case 71:  // D32
      *out = ROW(32, B32).Int(32, 0).Scale(4294967296.0f).Clamp(1, 0, 0).Clamp(2, 0, 0).Clamp(3, 1, 1).d; return true;
    // The low field is component 0, so the single bit lands in R and the 15-bit depth in G. The
    // 24-bit depth rows below follow the same order: depth is in G for 75, 77 and 83, and in B for
    // 79, which has two 4-bit fields beneath it.
    case 73:  // D15S1
      *out = ROW(16, B16).Int(1, 0).Int(15, 1).Scale(1, 32767, 0, 0).Clamp(2, 0, 0).Clamp(3, 1, 1).d; return true;
    case 75: case 77:  // D24S8, D24X8
      *out = ROW(32, B32).Int(8, 0).Int(24, 8).Scale(255, 16777215, 0, 0).Clamp(2, 0, 0).Clamp(3, 1, 1).d; return true;
    case 79:  // D24X4S4
      *out = ROW(32, B32).Int(4, 0).Int(4, 4).Int(24, 8).Scale(15, 15, 16777215, 0).Clamp(3, 1, 1).d; return true;
    case 83:  // D24FS8: the depth is the decoded float itself (scale 1)
      *out = ROW(32, B32).Int(8, 0).Small(24, 8, 0, 20, 4, 7, false).Scale(255, 1, 0, 0).Clamp(2, 0, 0).Clamp(3, 1, 1).d;
      return true;
    case 81: case 101:  // L16, INDEX16
      *out = ROW(16, B16).Int(16, 0).Map(0, 0, 0, 5).Scale(65535).Clamp(3, 1, 1).d; return true;
    case 102:  // INDEX32
      *out = ROW(32, B32).Int(32, 0).Map(0, 0, 0, 5).Scale(4294967296.0f).Clamp(3, 1, 1).d; return true;
    // These rows set neither scale nor clamp, so values outside 0..1 pass through. Channels
    // without a component, alpha included, read 0.
    case 111: case 112: case 113: {  // R16F, G16R16F, A16B16G16R16F
      const int n = code == 111 ? 1 : code == 112 ? 2 : 4;
      ROW r(16 * n, B16);
      for (int i = 0; i < n; ++i) r.Small(16, 0, 2 * i, 10, 5, 15, true);
      *out = r.d;
      return true;
    }
    case 114: case 82: case 115: case 116: {  // R32F, D32F_LOCKABLE, G32R32F, A32B32G32R32F
      const int n = code == 115 ? 2 : code == 116 ? 4 : 1;
      ROW r(32 * n, B32);
      for (int i = 0; i < n; ++i) r.Ieee(4 * i);
      *out = r.d;
      return true;
    }
    default: break;
  }
  if (code == fourcc("MET1")) return TextureRow(21, out);
  if (code == fourcc("UST3")) {  // B16G16R16
    *out = ROW(48, B16).Int(16, 0, 0).Int(16, 0, 2).Int(16, 0, 4).Scale(65535).Clamp(3, 1, 1).d;
    return true;
  }
  if (code == fourcc("G8R8")) {
    *out = ROW(16, B16).Int(8, 0).Int(8, 8).Scale(255).Clamp(2, 0, 0).Clamp(3, 1, 1).d;
    return true;
  }
  if (code == fourcc("SBT3")) {  // W8V8U8: the third byte reads 1 and is written 127
    // Clamp(2, 1, 1) has to follow ClampAll, which would otherwise widen the range of B again. The
    // pinned 1 times the scale 127 is the byte that gets written.
    ROW r(24, B8);
    r.S(8, 0, 0).S(8, 0, 1).S(8, 0, 2).Scale(127).ClampAll(-1, 1).Clamp(2, 1, 1);
    *out = r.d;
    return true;
  }
  if (code == fourcc("SRT3")) {  // W16V16U16
    *out = ROW(48, B16).S(16, 0, 0).S(16, 0, 2).S(16, 0, 4).Scale(32767).ClampAll(-1, 1).Clamp(3, 1, 1).d;
    return true;
  }
  // Two-texel groups: the texel's own 8-bit value and two shared by its group.
  if (code == fourcc("YUY2") || code == fourcc("GRGB")) {  // own value at byte 0, shared at bytes 1 and 3
    *out = ROW(16, B8).Int(8, 0, 0).Int(8, 0, 1, false, 4).Int(8, 0, 3, false, 4).Scale(255).Clamp(3, 1, 1).d;
    // YUY2 keeps the identity map, so R is the texel's own byte and G and B are the shared bytes 1
    // and 3. GRGB swaps the first two entries, giving R from byte 1, G from the own byte and B
    // from byte 3.
    if (code == fourcc("YUY2")) out->map[3] = GFX_COMPONENT_ONE; else out->map[0] = 1, out->map[1] = 0, out->map[3] = GFX_COMPONENT_ONE;
    return true;
  }
  // Both texels of a group write the shared bytes, so after a conversion in ascending order the
  // second texel's values remain; nothing is averaged.
  if (code == fourcc("UYVY") || code == fourcc("RGBG")) {  // own value at byte 1, shared at bytes 0 and 2
    *out = ROW(16, B8).Int(8, 0, 1).Int(8, 0, 0, false, 4).Int(8, 0, 2, false, 4).Scale(255).Clamp(3, 1, 1).d;
    if (code == fourcc("RGBG")) out->map[0] = 1, out->map[1] = 0;
    out->map[3] = GFX_COMPONENT_ONE;
    return true;
  }
  // Formats with no per-element components: only their size is known.
  struct SIZE_ONLY {
    const char* code;
    int32_t bits;
  };
  // The sizes are bits per texel: DXT1 at 4 bits makes 64 bits for a 4 x 4 block. Their component
  // count stays 0, which makes Gfx_ConvertElements refuse them while Gfx_GetFormatElementBits
  // still answers.
  static constexpr SIZE_ONLY kSizeOnly[] = {
      {"IDX1", 1}, {"LUM1", 1}, {"IDX2", 2}, {"LUM2", 2}, {"IDX4", 4}, {"LUM4", 4}, {"DXT1", 4}, {"DX3A", 4},
      {"DX3L", 4}, {"DX5A", 4}, {"DX5L", 4}, {"CTX1", 4}, {"DXT2", 8}, {"DXT3", 8}, {"DXT4", 8}, {"DXT5", 8},
      {"DX1L", 8}, {"DX1A", 8}, {"DX1N", 8}, {"DXN ", 8}};
  for (const SIZE_ONLY& s : kSizeOnly) {
    // The packing helper takes a reference to a five-character array, so the pointer's four
    // characters are copied into one first.
    const char t[5] = {s.code[0], s.code[1], s.code[2], s.code[3], 0};
    if (code == fourcc(t)) {
      *out = ROW(s.bits, B8).d;
      return true;
    }
  }
  return false;
}

// Types that hold plain integers get clamps but no scale, so their values arrive unnormalized;
// normalized types carry a scale. Several types reuse a texture row with the same layout.
bool DeclRow(uint32_t type, DESC* out) {
  switch (type) {
    case 0: case 1: case 2: {
      ROW r(32 * static_cast<int>(type + 1), B32);
      for (uint32_t i = 0; i <= type; ++i) r.Ieee(4 * static_cast<int>(i));
      // Stored channels are clamped to the finite float range: infinity becomes the largest float,
      // and a NaN becomes the lower bound because fmax returns its other operand. Missing channels
      // are pinned to 0, and alpha to 1 below.
      for (uint32_t c = 0; c < 3; ++c)
        if (c <= type) r.Clamp(static_cast<int>(c), -3.4028235e38f, 3.4028235e38f); else r.Clamp(static_cast<int>(c), 0, 0);
      r.Clamp(3, 1, 1);
      *out = r.d;
      return true;
    }
    // Unlike types 0 to 2, this row has no clamp, so infinities pass through.
    case 3: return TextureRow(116, out);
    case 4: return TextureRow(21, out);
    // No scale: the byte 200 reads as 200.0, not 200 / 255. Compare type 8, which has the same
    // layout but is normalized.
    case 5: *out = ROW(32, B8).Int(8, 0, 0).Int(8, 0, 1).Int(8, 0, 2).Int(8, 0, 3).ClampAll(0, 255).d; return true;
    case 6: *out = ROW(32, B16).S(16, 0, 0).S(16, 0, 2).ClampAll(-32768, 32767).Clamp(2, 0, 0).Clamp(3, 1, 1).d; return true;
    case 7: *out = ROW(64, B16).S(16, 0, 0).S(16, 0, 2).S(16, 0, 4).S(16, 0, 6).ClampAll(-32768, 32767).d; return true;
    case 8: *out = ROW(32, B8).Int(8, 0, 0).Int(8, 0, 1).Int(8, 0, 2).Int(8, 0, 3).Scale(255).d; return true;
    case 9: *out = ROW(32, B16).S(16, 0, 0).S(16, 0, 2).Scale(32767).ClampAll(-1, 1).Clamp(2, 0, 0).Clamp(3, 1, 1).d; return true;
    case 10: return TextureRow(110, out);
    case 11: return TextureRow(34, out);
    case 12: return TextureRow(36, out);
    // The top two bits belong to no component. Alpha reads 1 through its clamp, and a write keeps
    // those two bits.
    case 13: *out = ROW(32, B32).Int(10, 0).Int(10, 10).Int(10, 20).ClampAll(0, 1023).Clamp(3, 1, 1).d; return true;
    case 14: *out = ROW(32, B32).S(10, 0).S(10, 10).S(10, 20).Scale(511).ClampAll(-1, 1).Clamp(3, 1, 1).d; return true;
    case 15: return TextureRow(112, out);
    case 16: return TextureRow(113, out);
    default: return false;
  }
}

// A zero scale gets a zero reciprocal instead of infinity. The channel then decodes to 0 and its
// clamp supplies the final value.
void FillReciprocals(DESC* d) {
  for (int c = 0; c < 4; ++c) d->reciprocal_scale[c] = d->scale[c] != 0 ? 1.0f / d->scale[c] : 0.0f;
}

DESC ColorDescriptor() {
  DESC d;
  TextureRow(21, &d);
  return d;
}
DESC Float4Descriptor() {
  DESC d;
  TextureRow(116, &d);
  return d;
}

// Engine formats through the element descriptors of the small-float module.
bool EngineRow(uint32_t code, DESC* out) {
  // The raw flag selects the second argument of the lookup, and bit 31 is removed from the code
  // before it is used as a key.
  const KZFORMATDESCRIPTOR* e = Util_GetFormatDescriptor(code & 0x7FFFFFFFu, (code & GFX_FORMAT_ENGINE_RAW) ? 0 : 1);
  if (!e) return false;
  DESC d{};
  d.bits = static_cast<int32_t>(e->total_bits);
  d.unit = e->unit;
  d.component_count = 4;
  bool scaled = false;
  for (int c = 0; c < 4; ++c) {
    const KZFORMATCHANNEL& ch = e->channels[c];
    GFX_FORMAT_COMPONENT& k = d.components[c];
    d.map[c] = c;
    k.width = ch.width;
    k.shift = ch.shift;
    k.byte_offset = ch.byte_offset;
    k.group_size = 1;
    k.flags = static_cast<int32_t>((ch.is_signed ? GFX_COMPONENT_SIGNED : 0) |
                                   (ch.encoding == ELEMENT_ENCODING_FLOAT16   ? GFX_COMPONENT_SMALL_FLOAT
                                    : ch.encoding == ELEMENT_ENCODING_FLOAT32 ? GFX_COMPONENT_IEEE
                                                                              : GFX_COMPONENT_INTEGER));
    k.mantissa_bits = ch.mantissa_bits;
    k.exponent_bits = ch.exponent_bits;
    k.exponent_bias = ch.exponent_bias;
    d.scale[c] = ch.width ? ch.scale : 0;
    // One scaled channel is enough to switch scaling on for the whole row. Absent channels are
    // left out of the test because their scale is set to 0 here.
    if (ch.width && ch.scale != 1.0f) scaled = true;
    // An absent channel gets its default value as both bounds, so the clamp in ReadElement
    // produces that default. This is why clamping is always enabled for engine rows.
    d.low[c] = ch.width ? ch.minimum : ch.default_value;
    d.high[c] = ch.width ? ch.maximum : ch.default_value;
  }
  d.scale_enabled = scaled;
  d.clamp_enabled = 1;
  if (!scaled)
    for (float& s : d.scale) s = 1;
  *out = d;
  return true;
}

}  // namespace format_convert_local

using namespace format_convert_local;

int32_t Gfx_LookUpTextureFormatDescriptor(uint32_t code, GFX_FORMAT_DESCRIPTOR* out) {
  if (!TextureRow(code, out)) return 0;
  FillReciprocals(out);
  return 1;
}

int32_t Gfx_LookUpDeclTypeDescriptor(uint32_t type, GFX_FORMAT_DESCRIPTOR* out) {
  if (!DeclRow(type, out)) return 0;
  FillReciprocals(out);
  return 1;
}

// Texture and declaration lookups return directly because they have already filled the
// reciprocals; the other classes fall through to the shared call at the end. A null record gives
// 0, which lets the callers pass their argument on untested.
int32_t Gfx_ResolveFormatDescriptor(const GFX_DATA_FORMAT* format, GFX_FORMAT_DESCRIPTOR* out) {
  if (!format) return 0;
  switch (Gfx_FormatClass(format)) {
    case GFX_FORMAT_CLASS_TEXTURE: return Gfx_LookUpTextureFormatDescriptor(format->code, out);
    case GFX_FORMAT_CLASS_DECL: return Gfx_LookUpDeclTypeDescriptor(format->code, out);
    case GFX_FORMAT_CLASS_COLOR: *out = ColorDescriptor(); break;
    case GFX_FORMAT_CLASS_FLOAT4: *out = Float4Descriptor(); break;
    case GFX_FORMAT_CLASS_ENGINE:
      if (!EngineRow(format->code, out)) return 0;
      break;
    default: return 0;
  }
  FillReciprocals(out);
  return 1;
}

int32_t Gfx_GetFormatElementBits(const GFX_DATA_FORMAT* format) {
  GFX_FORMAT_DESCRIPTOR d;
  return Gfx_ResolveFormatDescriptor(format, &d) ? d.bits : 0;
}

// Looks only at components that some channel maps to. A map entry of 5 indexes the last component
// slot, which no row here fills, so a constant channel never counts as wide. R5G6B5 gives 0 and
// A2B10G10R10 gives 1.
int32_t Gfx_HasWideChannel(const GFX_DATA_FORMAT* format) {
  GFX_FORMAT_DESCRIPTOR d;
  if (!Gfx_ResolveFormatDescriptor(format, &d)) return 0;
  for (int c = 0; c < 4; ++c)
    if (d.map[c] < 6 && d.components[d.map[c]].width > 8) return 1;
  return 0;
}

// The record must not be null. Outside the engine class the code is taken as a declaration type,
// and the types listed are exactly those whose row in DeclRow has a scale; keep the two in step.
int32_t Gfx_IsNormalizedFormat(const GFX_DATA_FORMAT* format) {
  if (Gfx_FormatClass(format) == GFX_FORMAT_CLASS_ENGINE) return (format->code & GFX_FORMAT_ENGINE_RAW) == 0;
  const uint32_t t = format->code;
  return t == 4 || (t >= 8 && t <= 12) || t == 14;
}

// The table is indexed by declaration type and must keep one entry for each of the 17 types in
// DeclRow. Larger codes fall back to the entry for type 0.
int32_t Gfx_DeclTypeToEngineFormat(const GFX_DATA_FORMAT* format) {
  if (Gfx_FormatClass(format) == GFX_FORMAT_CLASS_ENGINE) return static_cast<int32_t>(format->code & 0xFFFF);
  static constexpr int8_t kIndex[17] = {33, 34, 35, 36, 3, 8, 18, 20, 8, 18, 20, 14, 16, 47, 48, 30, 32};
  return format->code < 17 ? kIndex[format->code] : 33;
}

namespace format_convert_local {

// The standard piecewise sRGB curve: 0.5 becomes about 0.214. Negative input takes the linear
// branch in both directions, so pow is never given a negative base.
float SrgbToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float LinearToSrgb(float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; }

// memcpy allows unaligned addresses. The bytes land at the start of v, so the shifts and masks
// applied later rely on a little-endian machine; WriteUnit relies on the same.
uint64_t ReadUnit(const uint8_t* p, int32_t unit) {
  uint64_t v = 0;
  std::memcpy(&v, p, static_cast<size_t>(1) << unit);
  return v;
}
void WriteUnit(uint8_t* p, int32_t unit, uint64_t v) { std::memcpy(p, &v, static_cast<size_t>(1) << unit); }

// A shared value is found by rounding the element's real memory address down to a multiple of the
// group size. For UYVY, a texel at address 0x1002 finds its shared bytes at 0x1000 and 0x1002, and
// its own at 0x1003. Groups must therefore start at addresses divisible by 4, whatever the base
// pointer is.
const uint8_t* UnitAddress(const uint8_t* element, const GFX_FORMAT_COMPONENT& k) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(element);
  return element - (k.group_size > 1 ? address % k.group_size : 0) + k.byte_offset;
}

// Shifting a 64-bit value by 64 is undefined in C++, so full width is handled apart.
uint64_t Mask(int width) { return width >= 64 ? ~0ull : (1ull << width) - 1; }

// Decodes one element: extract the bits, scale, linearize, clamp, then apply the record's own
// transform. WriteElement undoes these steps from last to first, so a change to the order here has
// to be made there too.
void ReadElement(const DESC& d, const uint8_t* element, bool srgb, const GFX_DATA_FORMAT* f, float* out) {
  for (int c = 0; c < 4; ++c) {
    const int k = d.map[c];
    float v;
    // The bound is tested first so that the component array is never indexed past its end.
    bool present = k < 6 && k != GFX_COMPONENT_ONE && d.components[k].width != 0;
    if (!present) {
      v = k == GFX_COMPONENT_ONE ? 1.0f : 0.0f;
    } else {
      const GFX_FORMAT_COMPONENT& m = d.components[k];
      const uint64_t raw = (ReadUnit(UnitAddress(element, m), d.unit) >> m.shift) & Mask(m.width);
      switch (m.flags & 0x7F) {
        case GFX_COMPONENT_SMALL_FLOAT:
          v = Util_UnpackSmallFloat(static_cast<uint32_t>(raw), m.width, m.mantissa_bits, m.exponent_bits, m.exponent_bias);
          break;
        case GFX_COMPONENT_IEEE: {
          const uint32_t bits = static_cast<uint32_t>(raw) | m.fixed_bits;
          std::memcpy(&v, &bits, 4);
          break;
        }
        default:
          if (m.flags & GFX_COMPONENT_SIGNED) {
            // Sign extension: flip the sign bit, then subtract its weight. For 8 bits, 0xFF
            // becomes 0x7F, and 127 - 128 = -1.
            const int64_t sign = 1ll << (m.width - 1);
            v = static_cast<float>(static_cast<int64_t>(raw ^ sign) - sign);
          } else {
            // A float holds 24 significant bits, so wide fields are rounded here. For a 32-bit
            // field 0xFFFFFFFF rounds to 2^32, and the 2^32 scale then brings it to exactly 1.
            v = static_cast<float>(raw);
          }
          break;
      }
      if (d.scale_enabled) v = v * d.reciprocal_scale[c] + d.bias[c];
    }
    out[c] = v;
  }
  if (srgb)
    for (int c = 0; c < 3; ++c) out[c] = SrgbToLinear(out[c]);
  // Applies to absent channels too, which is how the pinned values of Clamp reach the caller.
  if (d.clamp_enabled)
    for (int c = 0; c < 4; ++c) out[c] = std::fmin(std::fmax(out[c], d.low[c]), d.high[c]);
  if (f && (f->flags & GFX_FORMAT_TRANSFORM))
    for (int c = 0; c < 4; ++c) out[c] = out[c] * f->decode_multiplier[c] + f->offset[c];
}

void WriteElement(const DESC& d, uint8_t* element, bool srgb, const GFX_DATA_FORMAT* f, const float* in) {
  float v[4] = {in[0], in[1], in[2], in[3]};
  if (f && (f->flags & GFX_FORMAT_TRANSFORM))
    for (int c = 0; c < 4; ++c) v[c] = (v[c] - f->offset[c]) * f->encode_multiplier[c];
  // Clamping comes before the sRGB curve because the ranges describe linear values, and before
  // scaling because they are in channel units, not stored integers.
  if (d.clamp_enabled)
    for (int c = 0; c < 4; ++c) v[c] = std::fmin(std::fmax(v[c], d.low[c]), d.high[c]);
  if (srgb)
    for (int c = 0; c < 3; ++c) v[c] = LinearToSrgb(v[c]);
  if (d.scale_enabled)
    for (int c = 0; c < 4; ++c) v[c] = (v[c] - d.bias[c]) * d.scale[c];
  // Adjacent channels that share a component store it once, from the first of them. With the
  // luminance map 0, 0, 0, 1, R is written, G and B are skipped, and A goes to component 1.
  int previous = -1;
  for (int c = 0; c < 4; ++c) {
    const int k = d.map[c];
    if (k >= 6 || k == GFX_COMPONENT_ONE || d.components[k].width == 0 || k == previous) {
      previous = k;
      continue;
    }
    previous = k;
    const GFX_FORMAT_COMPONENT& m = d.components[k];
    const uint64_t mask = Mask(m.width);
    uint64_t value;
    switch (m.flags & 0x7F) {
      case GFX_COMPONENT_SMALL_FLOAT:
        value = Util_PackSmallFloat(m.width, m.mantissa_bits, v[c], m.exponent_bits, m.exponent_bias);
        break;
      case GFX_COMPONENT_IEEE: {
        uint32_t bits;
        std::memcpy(&bits, &v[c], 4);
        value = bits;
        break;
      }
      default: {
        // Through double and clamped to 64 bits so that no value is undefined.
        double x = static_cast<double>(v[c]);
        // Signed values round halves away from zero, so 1.5 gives 2 and -1.5 gives -2. Unsigned
        // values add one half and truncate: 0.5 * 255 = 127.5 is stored as 128.
        x = (m.flags & GFX_COMPONENT_SIGNED) ? (x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5)) : std::trunc(x + 0.5);
        if (!(x == x)) x = 0;
        // The limit lies just under 2^63, about 9.22e18, so the cast to a 64-bit integer is always
        // defined.
        x = std::fmin(std::fmax(x, -9.2e18), 9.2e18);
        int64_t i = static_cast<int64_t>(x);
        if (d.clamp_enabled) {  // saturate to the width (2^32-scaled formats reach the mask)
          // For 8 signed bits the mask 0xFF gives a high of 127 and a low of -128.
          const int64_t high = (m.flags & GFX_COMPONENT_SIGNED) ? static_cast<int64_t>(mask >> 1) : static_cast<int64_t>(mask);
          const int64_t low = (m.flags & GFX_COMPONENT_SIGNED) ? -high - 1 : 0;
          i = i < low ? low : i > high ? high : i;
        }
        value = static_cast<uint64_t>(i);
        break;
      }
    }
    uint8_t* unit = const_cast<uint8_t*>(UnitAddress(element, m));
    // Components are stored one at a time, so the unit is read back and only this field's bits are
    // replaced; otherwise each store would erase its neighbors. Bits that no channel maps to keep
    // their old contents, so the destination must be readable memory.
    uint64_t word = ReadUnit(unit, d.unit);
    word = (word & ~(mask << m.shift)) | ((value & mask) << m.shift);
    WriteUnit(unit, d.unit, word);
  }
}

// Bit offsets are cut to whole bytes. Passing a null record leaves out the record's own byte
// offset.
const uint8_t* Element(const void* base, int64_t bit_offset, const GFX_DATA_FORMAT* f) {
  return static_cast<const uint8_t*>(base) + bit_offset / 8 + (f ? Gfx_FormatByteOffset(f) : 0);
}

bool IsColor(const GFX_DATA_FORMAT* f) { return f == &GFX_FORMAT_COLOR || f == &GFX_FORMAT_COLOR_SRGB; }
// The sRGB flag must match the color side, because the integer routines move stored values without
// applying the curve.
bool PlainTexture(const GFX_DATA_FORMAT* f, uint32_t srgb) {
  return (f->flags & 0x1F) == GFX_FORMAT_CLASS_TEXTURE && (f->flags & GFX_FORMAT_SRGB) == srgb;
}

void UnpackColor(uint32_t w, bool srgb, float* out) {
  const float a = static_cast<float>(w >> 24) / 255.0f;
  const float rgb[3] = {static_cast<float>((w >> 16) & 0xFF) / 255.0f, static_cast<float>((w >> 8) & 0xFF) / 255.0f,
                        static_cast<float>(w & 0xFF) / 255.0f};
  for (int c = 0; c < 3; ++c) out[c] = srgb ? SrgbToLinear(rgb[c]) : rgb[c];
  out[3] = a;
}

// The curve is applied to R, G and B after limiting them to 0..1; alpha stays linear. The helper
// takes alpha first.
uint32_t PackColor(const float* v, bool srgb) {
  if (!srgb) return Util_PackColorARGB(v[3], v[0], v[1], v[2]);
  return Util_PackColorARGB(v[3], LinearToSrgb(std::fmin(std::fmax(v[0], 0.f), 1.f)),
                            LinearToSrgb(std::fmin(std::fmax(v[1], 0.f), 1.f)),
                            LinearToSrgb(std::fmin(std::fmax(v[2], 0.f), 1.f)));
}

}  // namespace format_convert_local

int32_t Gfx_ConvertElements(const GFX_DATA_FORMAT* sf, const GFX_DATA_FORMAT* df, int32_t count, const void* source,
                            int64_t source_bit_offset, int64_t source_stride_bits, void* destination,
                            int64_t destination_bit_offset, int64_t destination_stride_bits) {
  GFX_FORMAT_DESCRIPTOR s, d;
  // Both formats are resolved before anything is written, and this also rejects null records
  // before their flags are read below. An empty count therefore still reports 0 for an unusable
  // format.
  if (!Gfx_ResolveFormatDescriptor(sf, &s) || !Gfx_ResolveFormatDescriptor(df, &d)) return 0;
  if (s.component_count == 0 || d.component_count == 0) return 0;
  if (count <= 0) return 1;
  const bool s_srgb = (sf->flags & GFX_FORMAT_SRGB) != 0, d_srgb = (df->flags & GFX_FORMAT_SRGB) != 0;
  uint8_t* dst = static_cast<uint8_t*>(destination) + destination_bit_offset / 8 + Gfx_FormatByteOffset(df);
  // The index is widened before the multiply so that large arrays don't overflow 32 bits, and the
  // division comes last so that only the total is cut to a byte.
  auto dst_at = [&](int32_t i) { return dst + static_cast<int64_t>(i) * destination_stride_bits / 8; };
  if (sf == &GFX_FORMAT_FLOAT4) {
    const uint8_t* src = Element(source, source_bit_offset, nullptr);
    for (int32_t i = 0; i < count; ++i) {
      float v[4];
      // The source advances in whole 16-byte steps: a stride of 128 bits moves one vector, and a
      // stride of 0 repeats the first one for the whole run.
      std::memcpy(v, src + static_cast<int64_t>(i) * (source_stride_bits / 128) * 16, 16);
      WriteElement(d, dst_at(i), d_srgb, df, v);
    }
    return 1;
  }
  // The decoded floats are stored directly, with no descriptor for the destination involved.
  if (df == &GFX_FORMAT_FLOAT4) {
    const uint8_t* src = Element(source, source_bit_offset, sf);
    uint8_t* out = static_cast<uint8_t*>(destination) + destination_bit_offset / 8;
    for (int32_t i = 0; i < count; ++i) {
      float v[4];
      ReadElement(s, src + static_cast<int64_t>(i) * source_stride_bits / 8, s_srgb, sf, v);
      std::memcpy(out + static_cast<int64_t>(i) * (destination_stride_bits / 128) * 16, v, 16);
    }
    return 1;
  }
  if (IsColor(sf)) {
    const uint8_t* src = Element(source, source_bit_offset, nullptr);
    // The integer routine returns 0 without writing for a code it doesn't handle, and control then
    // drops to the float loop below.
    if (source_stride_bits >= 32 && PlainTexture(df, sf->flags & GFX_FORMAT_SRGB) &&
        Gfx_WritePixelsFromArgb(df->code, count, reinterpret_cast<const uint32_t*>(src), source_stride_bits, destination,
                                destination_bit_offset, destination_stride_bits))
      return 1;
    float v[4];
    for (int32_t i = 0; i < count; ++i) {
      // A source stride under 32 bits means a fill: the first color is decoded once and written to
      // every destination element.
      if (i == 0 || source_stride_bits >= 32) {
        uint32_t w;
        std::memcpy(&w, src + (source_stride_bits >= 32 ? static_cast<int64_t>(i) * source_stride_bits / 8 : 0), 4);
        UnpackColor(w, s_srgb, v);
      }
      WriteElement(d, dst_at(i), d_srgb, df, v);
    }
    return 1;
  }
  const uint8_t* src = Element(source, source_bit_offset, sf);
  if (IsColor(df)) {
    if (PlainTexture(sf, df->flags & GFX_FORMAT_SRGB) &&
        Gfx_ReadPixelsToArgb(sf->code, count, source, source_bit_offset, source_stride_bits,
                             reinterpret_cast<uint32_t*>(dst), destination_stride_bits))
      return 1;
    for (int32_t i = 0; i < count; ++i) {
      float v[4];
      ReadElement(s, src + static_cast<int64_t>(i) * source_stride_bits / 8, s_srgb, sf, v);
      const uint32_t w = PackColor(v, d_srgb);
      std::memcpy(dst_at(i), &w, 4);
    }
    return 1;
  }
  float v[4];
  for (int32_t i = 0; i < count; ++i) {
    // v outlives the iteration so that a zero source stride decodes the element once and reuses
    // it.
    if (i == 0 || source_stride_bits != 0) ReadElement(s, src + static_cast<int64_t>(i) * source_stride_bits / 8, s_srgb, sf, v);
    WriteElement(d, dst_at(i), d_srgb, df, v);
  }
  return 1;
}

int32_t Gfx_ConvertImage(const GFX_DATA_FORMAT* sf, const GFX_DATA_FORMAT* df, int32_t width, int32_t height,
                         const void* source, int64_t source_bit_offset, int64_t source_stride_bits,
                         int64_t source_pitch_bits, void* destination, int64_t destination_bit_offset,
                         int64_t destination_stride_bits, int64_t destination_pitch_bits) {
  const int64_t s_bits = Gfx_GetFormatElementBits(sf), d_bits = Gfx_GetFormatElementBits(df);
  // Packed means that elements follow one another with no gaps. If the pitches also equal the row
  // size, such as 64 elements of 32 bits with a pitch of 2048 bits, the image is one run and goes
  // through in a single call. width * height is an int product there and must fit in 32 bits.
  const bool packed = source_stride_bits == s_bits && destination_stride_bits == d_bits;
  if (packed && source_pitch_bits == width * source_stride_bits && destination_pitch_bits == width * destination_stride_bits)
    return Gfx_ConvertElements(sf, df, width * height, source, source_bit_offset, source_stride_bits, destination,
                               destination_bit_offset, destination_stride_bits);
  for (int32_t y = 0; y < height; ++y) {
    const int64_t s_row = source_bit_offset + y * source_pitch_bits, d_row = destination_bit_offset + y * destination_pitch_bits;
    if (packed) {
      if (!Gfx_ConvertElements(sf, df, width, source, s_row, source_stride_bits, destination, d_row, destination_stride_bits))
        return 0;
      continue;
    }
    // With gaps between elements each one is its own call, which resolves both descriptors again,
    // so this is the slowest route. A failure depends on the formats alone, so it shows up at the
    // first element, before anything is written.
    for (int32_t x = 0; x < width; ++x)
      if (!Gfx_ConvertElements(sf, df, 1, source, s_row + x * source_stride_bits, source_stride_bits, destination,
                               d_row + x * destination_stride_bits, destination_stride_bits))
        return 0;
  }
  return 1;
}

namespace format_convert_local {

// Repeats the top bits in the freed low bits so that full scale maps to full scale: 31 gives 248 |
// 7 = 255, and 16 gives 128 | 4 = 132. Widen6 does the same, with 63 giving 255.
uint32_t Widen5(uint32_t v) { return v << 3 | v >> 2; }
uint32_t Widen6(uint32_t v) { return v << 2 | v >> 4; }

// Expands one packed pixel to an A8R8G8B8 word using integers only. For an unknown code it returns
// false and leaves the output alone, which lets the caller test for support with a dummy value.
bool FastRead(uint32_t code, uint32_t raw, uint32_t* out) {
  switch (code) {
    case 21: case 22: *out = raw; return true;
    case 23: *out = 0xFF000000u | Widen5(raw >> 11 & 31) << 16 | Widen6(raw >> 5 & 63) << 8 | Widen5(raw & 31); return true;
    case 24: case 25:
      *out = ((raw & 0x8000) ? 0xFF000000u : 0) | Widen5(raw >> 10 & 31) << 16 | Widen5(raw >> 5 & 31) << 8 | Widen5(raw & 31);
      return true;
    // Multiplying by 17 repeats the four bits: 0xA * 17 = 0xAA, and 15 gives 255.
    case 26: case 30:
      *out = (raw >> 12 & 15) * 17 << 24 | (raw >> 8 & 15) * 17 << 16 | (raw >> 4 & 15) * 17 << 8 | (raw & 15) * 17;
      return true;
    // Only the lowest and third bytes trade places, which swaps red and blue; alpha and green stay
    // where they are.
    case 32: case 33: *out = (raw & 0xFF00FF00u) | (raw & 0xFF) << 16 | (raw >> 16 & 0xFF); return true;
    case 50: *out = 0xFF000000u | (raw & 0xFF) * 0x010101u; return true;
    case 51: *out = (raw >> 8 & 0xFF) << 24 | (raw & 0xFF) * 0x010101u; return true;
    default: return false;
  }
}

// Narrows by dropping low bits rather than rounding. This exactly undoes the widening in FastRead,
// so a packed pixel read and written back keeps its color bits. The luminance codes 50 and 51
// store red alone, as WriteElement does for a shared component.
bool FastWrite(uint32_t code, uint32_t w, uint32_t* out) {
  const uint32_t a = w >> 24, r = w >> 16 & 0xFF, g = w >> 8 & 0xFF, b = w & 0xFF;
  switch (code) {
    case 21: case 22: *out = w; return true;
    case 23: *out = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3; return true;
    case 24: case 25: *out = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3; return true;
    case 26: case 30: *out = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4; return true;
    case 32: case 33: *out = (w & 0xFF00FF00u) | b << 16 | r; return true;
    case 50: *out = r; return true;
    case 51: *out = a << 8 | r; return true;
    default: return false;
  }
}

// Gives the bytes per pixel for the codes that FastRead and FastWrite accept. Anything not listed
// counts as 4, so a narrower code added to those two needs an entry here as well.
int FastBytes(uint32_t code) { return code == 50 ? 1 : code == 23 || code == 24 || code == 25 || code == 26 || code == 30 || code == 51 ? 2 : 4; }

}  // namespace format_convert_local

int32_t Gfx_ReadPixelsToArgb(uint32_t code, int32_t count, const void* source, int64_t source_bit_offset,
                             int64_t source_stride_bits, uint32_t* destination, int64_t destination_stride_bits) {
  uint32_t probe;
  // Tries the code once on a dummy value, so an unsupported one is refused before the destination
  // is touched. The results inside the loop can then be ignored.
  if (!FastRead(code, 0, &probe)) return 0;
  const uint8_t* src = static_cast<const uint8_t*>(source) + source_bit_offset / 8;
  uint8_t* dst = reinterpret_cast<uint8_t*>(destination);
  const int bytes = FastBytes(code);
  for (int32_t i = 0; i < count; ++i) {
    // Cleared for each pixel because the copy below may fill only one or two of its four bytes.
    uint32_t raw = 0, w = 0;
    std::memcpy(&raw, src + static_cast<int64_t>(i) * source_stride_bits / 8, static_cast<size_t>(bytes));
    FastRead(code, raw, &w);
    std::memcpy(dst + static_cast<int64_t>(i) * destination_stride_bits / 8, &w, 4);
  }
  return 1;
}

int32_t Gfx_WritePixelsFromArgb(uint32_t code, int32_t count, const uint32_t* source, int64_t source_stride_bits,
                                void* destination, int64_t destination_bit_offset, int64_t destination_stride_bits) {
  uint32_t probe;
  if (!FastWrite(code, 0, &probe)) return 0;
  const uint8_t* src = reinterpret_cast<const uint8_t*>(source);
  uint8_t* dst = static_cast<uint8_t*>(destination) + destination_bit_offset / 8;
  const int bytes = FastBytes(code);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t w, raw;
    std::memcpy(&w, src + static_cast<int64_t>(i) * source_stride_bits / 8, 4);
    FastWrite(code, w, &raw);
    // Copies just the low bytes of the packed value, so a 1- or 2-byte pixel doesn't overwrite the
    // one after it.
    std::memcpy(dst + static_cast<int64_t>(i) * destination_stride_bits / 8, &raw, static_cast<size_t>(bytes));
  }
  return 1;
}
