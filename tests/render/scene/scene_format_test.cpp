/*
 * Checks how parameter values move between floats, packed colours and the stored form a descriptor
 * names, without binding a scene. A case pairs a descriptor with a plain buffer, calls a write,
 * read or convert function and compares the resulting bits. The descriptor alone picks the stored
 * form, so the same floats can end up as a float4, a packed colour, scaled integers or a bit
 * field. Writes answer 1 when the stored bits changed and 0 when they did not, so repeating a
 * write is a test in itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "render/scene/scene_format.h"
#include "tools/scene/scene_writer.h"

namespace {

// Fields without an argument here start at zero. The render-state test relies on that and sets
// index itself.
GFX_SCENE_PARAMETER Descriptor(uint16_t flags, uint16_t stride, uint32_t format, float scale = 1.0f,
                               uint16_t value_offset = 0) {
  GFX_SCENE_PARAMETER p{};
  p.flags = flags;
  p.stride = stride;
  p.format = format;
  p.scale = scale;
  p.value_offset = value_offset;
  return p;
}

const GFX_SCENE_PARAMETER kFloat4 = Descriptor(scene_writer::Flags(0, 1), 16, 0x00c30204u);
const GFX_SCENE_PARAMETER kPacked = Descriptor(scene_writer::Flags(4, 2), 4, 0x00c20081u, 255.0f);
const GFX_SCENE_PARAMETER kInt4 = Descriptor(scene_writer::Flags(1, 0), 16, 0x00c30204u);
// 3 x 4 and 4 x 4 row-major matrices.
const GFX_SCENE_PARAMETER kMatrix34 = Descriptor(0, 48, scene_writer::FormatWord(4, 32, 0, 3, 4, 1, 0));
// A stride of 64 bytes is 16 floats; the 3 x 4 form above has 48 bytes, 12 floats.
const GFX_SCENE_PARAMETER kMatrix44 = Descriptor(0, 64, 0x00c80204u);

TEST(SceneFormats, WritesAndConversionsFollowEachStoredForm) {
  // 3 floats into a float4 keep w (plain path).
  float v4[4] = {9, 9, 9, 7};
  const float xyz[3] = {1, 2, 3};
  EXPECT_EQ(Gfx_WriteParameterFloatsOne(&kFloat4, reinterpret_cast<uint8_t*>(v4), xyz, 3), 1);
  EXPECT_EQ(v4[3], 7.0f);
  EXPECT_EQ(v4[2], 3.0f);

  // Into packed colour and into integer float4s a converted 3-vector gets w = 1.
  const GFX_SCENE_PARAMETER* three = Gfx_GetBuiltinDescriptor(GFX_BUILTIN_FLOAT3);
  const float half[3] = {1.0f, 0.5f, 0.0f};
  uint32_t colour = 0;
  EXPECT_EQ(Gfx_ConvertParameterValue(three, reinterpret_cast<const uint8_t*>(half), &kPacked,
                                      reinterpret_cast<uint8_t*>(&colour), 1),
            1);
  // Red is 1.0 x 255 = 0xff. Green is 0.5 x 255 = 127.5, which rounds up to 128 = 0x80. Blue is 0,
  // and the supplied w of 1 becomes the top byte, 0xff.
  EXPECT_EQ(colour, 0xffff8000u);
  // The fives make a skipped component visible: ints[3] can only become 1 if the conversion writes
  // w.
  int32_t ints[4] = {5, 5, 5, 5};
  Gfx_ConvertParameterValue(three, reinterpret_cast<const uint8_t*>(xyz), &kInt4, reinterpret_cast<uint8_t*>(ints), 1);
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(ints[3], 1);

  // A 4 x 4 into a 3 x 4 drops row 3; back again gives (0, 0, 0, 1).
  float m44[16], m34[12], back[16];
  // Each cell gets its own number, 1 to 16, so a transposed or shifted copy would fail the
  // comparison.
  for (int i = 0; i < 16; ++i) m44[i] = static_cast<float>(i + 1);
  Gfx_ConvertParameterValue(&kMatrix44, reinterpret_cast<uint8_t*>(m44), &kMatrix34, reinterpret_cast<uint8_t*>(m34), 1);
  EXPECT_EQ(0, std::memcmp(m34, m44, sizeof(m34)));
  // Bytes of 0xff make every float a NaN, so the zeros and the one in the last row must come from
  // the conversion.
  std::memset(back, 0xff, sizeof(back));
  Gfx_ConvertParameterValue(&kMatrix34, reinterpret_cast<uint8_t*>(m34), &kMatrix44, reinterpret_cast<uint8_t*>(back), 1);
  // Only the first 48 bytes can match, because m44 holds 13 to 16 in its last row.
  EXPECT_EQ(0, std::memcmp(back, m44, sizeof(m34)));
  EXPECT_EQ(back[12], 0.0f);
  EXPECT_EQ(back[14], 0.0f);
  EXPECT_EQ(back[15], 1.0f);
}

TEST(SceneFormats, IntegerFieldsRoundHalfAwayFromZeroAndSaturate) {
  // Fixed point with 256 steps to the unit: -1.5 becomes -384, while -0.001 becomes -0.256 and
  // rounds to 0, replacing the 5 stored before. NaN is stored as 0.
  const GFX_SCENE_PARAMETER fixed = Descriptor(scene_writer::Flags(1, 0), 4, 0x00930204u, 256.0f);
  // This field holds 0 to 65535. 4660 is 0x1234 and lands in the middle digits; 1e9 stops at
  // 0xffff and -3 stops at 0.
  const GFX_SCENE_PARAMETER field =
      Descriptor(scene_writer::Flags(2, 0), 4, scene_writer::FormatWord(4, 16, 8, 1, 1, 1));
  struct CASE {
    const GFX_SCENE_PARAMETER* p;
    uint32_t before;
    float value;
    uint32_t after;
  };
  const CASE cases[] = {
      {&fixed, 0, -1.5f, static_cast<uint32_t>(-384)},
      {&fixed, 5, -0.001f, 0},
      {&fixed, 0, std::numeric_limits<float>::quiet_NaN(), 0},
      {&fixed, 0, 1e20f, 0x7fffffffu},
      {&fixed, 0, -1e20f, 0x80000000u},
      // A 16-bit field at bit 8 keeps bits 0-7 and 24-31.
      {&field, 0xaabbccddu, 4660.0f, 0xaa1234ddu},
      {&field, 0xaabbccddu, 1e9f, 0xaaffffddu},
      {&field, 0xaabbccddu, -3.0f, 0xaa0000ddu},
  };
  for (const CASE& c : cases) {
    uint32_t word = c.before;
    Gfx_WriteParameterFloatsOne(c.p, reinterpret_cast<uint8_t*>(&word), &c.value, 1);
    EXPECT_EQ(word, c.after) << c.value;
  }
}

TEST(SceneFormats, ColoursAndAliasChainsReachEveryStoredForm) {
  // float4 at 0 with a packed alias at 16: one write reaches both.
  GFX_SCENE_PARAMETER chain[2] = {kFloat4, kPacked};
  // The write adds value_offset to the data pointer, so both calls below pass the same base
  // address.
  chain[1].value_offset = 16;
  alignas(16) uint8_t data[32] = {};
  // The chain's link is a window pointer: the test walks the two by hand.
  const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Gfx_WriteParameterFloatsOne(&chain[0], data, red, 4), 1);
  EXPECT_EQ(Gfx_WriteParameterFloatsOne(&chain[1], data, red, 4), 1);
  uint32_t packed;
  std::memcpy(&packed, data + 16, 4);
  EXPECT_EQ(packed, 0xffff0000u);
  // A colour written to a float4 reads back as the same packed colour;
  // the same colour again changes nothing.
  EXPECT_EQ(Gfx_WriteParameterColorOne(&kFloat4, data, 0x80402010u), 1);
  // The four bytes all differ, so exchanged channels would show up here.
  EXPECT_EQ(Gfx_ReadParameterColorRaw(&kFloat4, data), 0x80402010u);
  EXPECT_EQ(Gfx_WriteParameterColorOne(&kFloat4, data, 0x80402010u), 0);
  float f[2];
  // kPacked itself has offset 0, unlike its copy in the chain, so the 16 is added by hand. Floats
  // come out red first, although red is not the lowest byte of the packed word.
  Gfx_ReadParameterFloats(&kPacked, data + 16, f, 2);
  EXPECT_EQ(f[0], 1.0f);
  EXPECT_EQ(f[1], 0.0f);
}

TEST(SceneFormats, SourceDescriptorsFollowKindScaleAndShape) {
  struct CASE {
    GFX_SCENE_PARAMETER p;
    int32_t builtin;
  };
  // Scale matters for kind 1, which is signed at scale 1 but takes a float at 256; kind 6 stays
  // unsigned even at scale 3. kMatrix34 and the last row both have flags 0, and their shape tells
  // them apart.
  const CASE cases[] = {
      {Descriptor(scene_writer::Flags(3, 0), 4, 0x00930204u), GFX_BUILTIN_OWN_TYPE},
      {Descriptor(scene_writer::Flags(6, 0), 4, 0x00930204u, 3.0f), GFX_BUILTIN_UNSIGNED},
      {Descriptor(scene_writer::Flags(1, 0), 4, 0x00930204u), GFX_BUILTIN_SIGNED},
      {Descriptor(scene_writer::Flags(5, 0), 4, 0x00930204u), GFX_BUILTIN_UNSIGNED},
      {Descriptor(scene_writer::Flags(1, 0), 4, 0x00930204u, 256.0f), GFX_BUILTIN_FLOAT1},
      {kMatrix34, GFX_BUILTIN_MATRIX},
      {kPacked, GFX_BUILTIN_FLOAT4},
      {Descriptor(0, 4, 0x00930204u), GFX_BUILTIN_FLOAT1},
  };
  for (const CASE& c : cases) EXPECT_EQ(Gfx_ChooseSourceDescriptor(&c.p), Gfx_GetBuiltinDescriptor(c.builtin));
}

}  // namespace

namespace {

TEST(SceneFormats, RenderAndSamplerStatesConvertThroughTheirTablesAndSlots) {
  // A render state (class 3, number 10, integer) written from floats.
  GFX_SCENE_PARAMETER state = Descriptor(scene_writer::Flags(2, 3), 4, 0x00930204u);
  state.index = 10;
  uint32_t word = 0;
  const float v = 127.6f;
  EXPECT_EQ(Gfx_WriteParameterFloatsOne(&state, reinterpret_cast<uint8_t*>(&word), &v, 1), 1);
  // 127.6 is rounded, not truncated. The next write compares the stored 128 with a newly rounded
  // 128 and so reports no change.
  EXPECT_EQ(word, 128u);
  EXPECT_EQ(Gfx_WriteParameterFloatsOne(&state, reinterpret_cast<uint8_t*>(&word), &v, 1), 0);
  float back = 0.0f;
  Gfx_ReadParameterFloats(&state, reinterpret_cast<uint8_t*>(&word), &back, 1);
  EXPECT_EQ(back, 128.0f);
  // A number outside the table writes nothing.
  state.index = 300;
  EXPECT_EQ(Gfx_WriteParameterFloatsOne(&state, reinterpret_cast<uint8_t*>(&word), &v, 1), 0);
}

}  // namespace
