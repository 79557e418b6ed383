/*
 * Pins down the element converters with hand-worked bit patterns. Texture and Decl build
 * descriptors, and Read and Write pass a single element through Gfx_ConvertElements to or from
 * four floats, so most expectations are one stored word against its values. The fast ARGB
 * converters, runs and padded images, refused formats and the format queries are checked as well.
 * Strides and pitches are given in bits throughout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/resource/format_convert.h"
#include "render/resource/vertex_elements.h"

namespace format_convert_test {

GFX_DATA_FORMAT Texture(uint32_t code, uint32_t extra = 0) {
  GFX_DATA_FORMAT f{};
  f.flags = GFX_FORMAT_CLASS_TEXTURE | extra;
  f.code = code;
  return f;
}
GFX_DATA_FORMAT Decl(uint32_t type) {
  GFX_DATA_FORMAT f{};
  f.flags = GFX_FORMAT_CLASS_DECL;
  f.code = type;
  return f;
}

// One element of `format` (its bytes given) read as four floats.
std::vector<float> Read(const GFX_DATA_FORMAT& format, uint64_t bytes) {
  std::vector<float> v(4, -9);
  EXPECT_EQ(Gfx_ConvertElements(&format, &GFX_FORMAT_FLOAT4, 1, &bytes, 0, 64, v.data(), 0, 128), 1);
  return v;
}
// `held` is what the destination contains beforehand. Bits that the format does not write come
// back unchanged, which is how the test sees whether they were preserved.
uint64_t Write(const GFX_DATA_FORMAT& format, std::vector<float> v, uint64_t held = 0) {
  EXPECT_EQ(Gfx_ConvertElements(&GFX_FORMAT_FLOAT4, &format, 1, v.data(), 0, 128, &held, 0, 64), 1);
  return held;
}

TEST(FORMAT_CONVERT, FastConvertersBothWays) {
  struct CASE {
    uint32_t code, raw, argb;
  };
  // Narrow channels widen by repeating their bits: 0x8F0A has the nibbles 8, F, 0, A and becomes
  // 88, FF, 00, AA. Where a format has no alpha, as with 23 and 50, alpha reads as FF.
  const CASE reads[] = {{23, 0xFFFF, 0xFFFFFFFFu}, {23, 0x0000, 0xFF000000u}, {25, 0x7FFF, 0x00FFFFFFu},
                        {26, 0x8F0A, 0x88FF00AAu}, {32, 0x11223344, 0x11443322u}, {50, 0x80, 0xFF808080u},
                        {51, 0x8040, 0x80404040u}, {22, 0x01020304, 0x01020304u}};
  for (const CASE& c : reads) {
    uint32_t out = 0;
    ASSERT_EQ(Gfx_ReadPixelsToArgb(c.code, 1, &c.raw, 0, 32, &out, 32), 1) << c.code;
    EXPECT_EQ(out, c.argb) << c.code;
  }
  struct WRITE {
    uint32_t code, argb, raw;
  };
  // The 0xFC08 case drops low bits: red FF >> 3 is 31, green 80 >> 2 is 32, blue 40 >> 3 is 8, and
  // 31 << 11 | 32 << 5 | 8 is 0xFC08. The first two cases show the one-bit alpha switching between
  // 7F and 80.
  const WRITE writes[] = {{25, 0x7FFFFFFFu, 0x7FFF}, {25, 0x80000000u, 0x8000}, {51, 0x80404040u, 0x8040},
                          {50, 0x00C01020u, 0xC0},   {23, 0x00FF8040u, 0xFC08}};
  for (const WRITE& w : writes) {
    uint32_t out = 0;
    ASSERT_EQ(Gfx_WritePixelsFromArgb(w.code, 1, &w.argb, 32, &out, 0, 32), 1) << w.code;
    EXPECT_EQ(out, w.raw) << w.code;
  }
  // A code that the fast path does not handle returns 0 and must leave the output alone.
  uint32_t untouched = 5, word = 0;
  EXPECT_EQ(Gfx_ReadPixelsToArgb(36, 1, &word, 0, 64, &untouched, 32), 0);
  EXPECT_EQ(untouched, 5u);
}

TEST(FORMAT_CONVERT, GeneralPathEdges) {
  // Rounding: unsigned trunc(v + 0.5), signed away from zero.
  EXPECT_EQ(Write(Decl(GFX_DECLTYPE_UBYTE4N), {0.5f, 0, 0, 0}) & 0xFF, 128u);
  // -0.5 * 127 is -63.5, which goes away from zero to -64, or 0xC0 as a byte.
  EXPECT_EQ(Write(Texture(60), {-0.5f, 0, 0, 0}) & 0xFF, 0xC0u);  // V8U8: -64
  // sRGB: linear 0.5 stores 188.
  EXPECT_EQ(Write(Texture(21, GFX_FORMAT_SRGB), {0.5f, 0.5f, 0.5f, 0.5f}), 0x80BCBCBCu);
  // L8 writes its one component from red.
  EXPECT_EQ(Write(Texture(50), {0.2f, 0.9f, 0.9f, 1}), 51u);
  // A2R10G10B10: alpha is the constant 1 and its bits keep their old value.
  EXPECT_EQ(Read(Texture(35), 0)[3], 1.0f);
  // The thirty colour bits are all set, while the top two keep the 01 they held before, although
  // the alpha written is 0.
  EXPECT_EQ(Write(Texture(35), {1, 1, 1, 0}, 0x40000000u), 0x7FFFFFFFu);
  // The general converter places UDEC3's x in bits 0-9.
  EXPECT_EQ(Read(Decl(GFX_DECLTYPE_UDEC3), 0x3FF), (std::vector<float>{1023, 0, 0, 1}));
  // D32 and INDEX32: 1.0 saturates instead of wrapping to 0.
  EXPECT_EQ(Write(Texture(71), {1, 0, 0, 1}), 0xFFFFFFFFu);
  EXPECT_EQ(Write(Texture(102), {1, 0, 0, 1}), 0xFFFFFFFFu);
  EXPECT_EQ(Read(Texture(71), 0xFFFFFFFFu)[0], 1.0f);
  // Half floats through R16F.
  EXPECT_EQ(Read(Texture(111), 0x3C00)[0], 1.0f);
  // A SHORT4N element with a transform.
  GFX_DATA_FORMAT t = Decl(GFX_DECLTYPE_SHORT4N);
  t.flags |= GFX_FORMAT_TRANSFORM;
  for (int c = 0; c < 4; ++c) t.offset[c] = 0, t.encode_multiplier[c] = 0.5f, t.decode_multiplier[c] = 2;
  t.offset[0] = 10;
  // The offset is subtracted before scaling: (10.5 - 10) * 0.5 = 0.25, and 0.25 * 32767 = 8191.75
  // rounds to 8192. Reading back gives 8192 / 32767 * 2 + 10, slightly above 10.5.
  const uint64_t stored = Write(t, {10.5f, 0, 0, 0});
  EXPECT_EQ(stored & 0xFFFF, 8192u);
  EXPECT_NEAR(Read(t, stored)[0], 10.50002f, 1e-5f);
}

TEST(FORMAT_CONVERT, RunsColoursAndFailures) {
  // One colour (stride below 32 bits) fills every element.
  const uint32_t colour = 0xFF336699u;
  uint16_t out[3] = {};
  const GFX_DATA_FORMAT l8a8 = Texture(51);
  // With a source stride of 0 the same colour is read three times. Alpha FF goes to the high byte
  // and red 33 to the low one.
  ASSERT_EQ(Gfx_ConvertElements(&GFX_FORMAT_COLOR, &l8a8, 3, &colour, 0, 0, out, 0, 16), 1);
  for (uint16_t v : out) EXPECT_EQ(v, 0xFF33);
  // Two class-0 formats each use their own descriptor.
  const GFX_DATA_FORMAT argb = Texture(21), abgr = Texture(32);
  const uint32_t in[2] = {0x11223344u, 0xAABBCCDDu};
  uint32_t swapped[2] = {};
  ASSERT_EQ(Gfx_ConvertElements(&argb, &abgr, 2, in, 0, 32, swapped, 0, 32), 1);
  EXPECT_EQ(swapped[0], 0x11443322u);
  EXPECT_EQ(swapped[1], 0xAADDCCBBu);
  // Class 4, block formats and unknown codes convert nothing.
  const GFX_DATA_FORMAT none = {0, 0, GFX_FORMAT_CLASS_NONE, 0, {}, {}, {}};
  const GFX_DATA_FORMAT dxt1 = Texture(Gfx_FourCC("DXT1")), unknown = Texture(999);
  uint32_t keep = 7;
  for (const GFX_DATA_FORMAT* f : {&none, &dxt1, &unknown})
    EXPECT_EQ(Gfx_ConvertElements(f, &GFX_FORMAT_COLOR, 1, in, 0, 32, &keep, 0, 32), 0);
  EXPECT_EQ(keep, 7u);
  // A block format reports its average: 64 bits for 16 pixels is 4 bits each.
  EXPECT_EQ(Gfx_GetFormatElementBits(&dxt1), 4);
  // An image with padded rows converts row by row.
  const uint32_t image[2][3] = {{0xFF000000u, 0xFFFFFFFFu, 0xDEAD}, {0xFF0000FFu, 0xFF00FF00u, 0xBEEF}};
  uint8_t grey[2][2] = {};
  const GFX_DATA_FORMAT l8 = Texture(50);
  ASSERT_EQ(Gfx_ConvertImage(&argb, &l8, 2, 2, image, 0, 32, 96, grey, 0, 8, 16), 1);
  EXPECT_EQ(grey[0][1], 0xFF);
  EXPECT_EQ(grey[1][0], 0x00);  // red of 0xFF0000FF
}

TEST(FORMAT_CONVERT, FormatQueries) {
  GFX_DATA_FORMAT e{};
  e.flags = GFX_FORMAT_CLASS_ENGINE;
  e.code = 20 | GFX_FORMAT_ENGINE_RAW;
  EXPECT_EQ(Gfx_IsNormalizedFormat(&e), 0);
  // The raw flag shares the code field with the engine format number, so it has to be masked off
  // to get 20 back.
  EXPECT_EQ(Gfx_DeclTypeToEngineFormat(&e), 20);
  const GFX_DATA_FORMAT dec3 = Decl(GFX_DECLTYPE_DEC3N), f2 = Decl(GFX_DECLTYPE_FLOAT2), bad = Decl(17);
  EXPECT_EQ(Gfx_IsNormalizedFormat(&dec3), 1);
  EXPECT_EQ(Gfx_DeclTypeToEngineFormat(&dec3), 48);
  EXPECT_EQ(Gfx_DeclTypeToEngineFormat(&f2), 34);
  EXPECT_EQ(Gfx_DeclTypeToEngineFormat(&bad), 33);
  EXPECT_EQ(Gfx_GetFormatElementBits(&bad), 0);
  EXPECT_EQ(Gfx_GetFormatElementBits(&GFX_FORMAT_COLOR), 32);
  EXPECT_EQ(Gfx_GetFormatElementBits(&GFX_FORMAT_FLOAT4), 128);
  const GFX_DATA_FORMAT g16 = Texture(34), a8 = Texture(21);
  EXPECT_EQ(Gfx_HasWideChannel(&g16), 1);
  EXPECT_EQ(Gfx_HasWideChannel(&a8), 0);
  // Engine formats: four unsigned bytes, normalised and raw.
  GFX_DATA_FORMAT bytes{};
  bytes.flags = GFX_FORMAT_CLASS_ENGINE;
  bytes.code = 8;
  // The lowest byte is the first component: 00, FF, 33, FF read as 0, 1, 51 / 255 = 0.2 and 1.
  const std::vector<float> unit = Read(bytes, 0xFF33FF00u);
  EXPECT_EQ(unit[0], 0.0f);
  EXPECT_EQ(unit[1], 1.0f);
  EXPECT_NEAR(unit[2], 0.2f, 1e-7f);
  EXPECT_EQ(unit[3], 1.0f);
  bytes.code = 8 | GFX_FORMAT_ENGINE_RAW;
  EXPECT_EQ(Read(bytes, 0xFF33FF00u), (std::vector<float>{0, 255, 51, 255}));
  // Raw writes clamp to 0..255 and then round: 300 becomes FF, -4 becomes 00, 7.4 becomes 7 and
  // 8.5 becomes 9.
  EXPECT_EQ(Write(bytes, {300, -4, 7.4f, 8.5f}), 0x0907'00FFu);
}

}  // namespace format_convert_test
