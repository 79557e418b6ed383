/*
 * Tests the packing of floats into narrow bit fields and the descriptors that say how a format
 * code lays out its channels. The pack and unpack calls take the field's total, mantissa and
 * exponent widths and its bias, and are checked against known bit patterns and against each other.
 * The descriptor tests look up a code in the normalised (1) or unnormalised (0) set and check
 * channel positions, value ranges and the values given to absent channels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/small_float.h"

namespace small_float_test {

TEST(SmallFloat, PackKnownValues) {
  struct CASE {
    uint32_t total, mantissa, exponent;
    int32_t bias;
    float value;
    uint32_t packed;
  };
  // A field has a sign bit when its total exceeds mantissa plus exponent: 16 is 10 + 5 + 1, while
  // 11 is 6 + 5. The stored exponent is the power of two plus the bias, so 1.0 gives 15 << 10 =
  // 0x3C00, and -2.0 gives 16 << 10 with the sign bit, 0xC000. For 0.333333 the power is -2, so
  // the exponent is 13 and the mantissa 341.33 is cut to 341 (0x155), which makes 0x3555.
  const CASE cases[] = {
      {16, 10, 5, 15, 1.0f, 0x3C00},
      {16, 10, 5, 15, -2.0f, 0xC000},
      {16, 10, 5, 15, 0.0f, 0x0000},
      {16, 10, 5, 15, 0.333333f, 0x3555},      // truncated, not rounded
      {11, 6, 5, 15, -1.0f, 0},                // no sign bit: negatives are 0
      {11, 6, 5, 15, 1.5f, (15u << 6) | 0x20},
      {10, 5, 5, 15, 2.0f, 16u << 5},
      // 1e-6 is below the smallest normal: exponent 1, mantissa kept.
      {16, 10, 5, 15, 1.0e-6f, (1u << 10) | ((std::bit_cast<uint32_t>(1.0e-6f) & 0x7FFFFF) >> 13)},
      // 1e6 is above the largest: exponent 31, mantissa kept.
      {16, 10, 5, 15, 1.0e6f, (31u << 10) | ((std::bit_cast<uint32_t>(1.0e6f) & 0x7FFFFF) >> 13)},
      {16, 10, 5, 15, INFINITY, 31u << 10},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Util_PackSmallFloat(c.total, c.mantissa, c.value, c.exponent, c.bias), c.packed)
        << c.value << " into " << c.total << " bits";
  }
}

TEST(SmallFloat, UnpackAndRoundTrip) {
  EXPECT_EQ(Util_UnpackSmallFloat(0x3C00, 16, 10, 5, 15), 1.0f);
  EXPECT_EQ(Util_UnpackSmallFloat(0xC000, 16, 10, 5, 15), -2.0f);
  // Compares bits because 0.0f == -0.0f would let a negative zero pass.
  EXPECT_EQ(std::bit_cast<uint32_t>(Util_UnpackSmallFloat(0, 16, 10, 5, 15)), 0u);
  // Exponent 31 is read as an ordinary exponent, with no codes set aside for infinity or NaN: (2 -
  // 2^-10) * 2^16 = 131008.
  EXPECT_EQ(Util_UnpackSmallFloat(31u << 10 | 0x3FF, 16, 10, 5, 15), 131008.0f);
  // Without a sign bit the top bit is not read as one.
  EXPECT_EQ(Util_UnpackSmallFloat((15u << 6) | 0x20, 11, 6, 5, 15), 1.5f);
  // Every value exactly representable in the field survives a round trip.
  for (uint32_t packed = 1u << 10; packed < 0x7C00; packed += 37) {
    // The loop covers exponents 1 to 30. The step of 37 is odd, so the mantissa bits vary from one
    // value to the next.
    float f = Util_UnpackSmallFloat(packed, 16, 10, 5, 15);
    EXPECT_EQ(Util_PackSmallFloat(16, 10, f, 5, 15), packed);
    EXPECT_EQ(Util_PackSmallFloat(16, 10, -f, 5, 15), packed | 0x8000);
  }
}

TEST(FormatDescriptor, AliasesAndBadCodes) {
  // The pointers are compared, so both codes must lead to the same descriptor object and not
  // merely to equal contents.
  EXPECT_EQ(Util_GetFormatDescriptor(3, 1), Util_GetFormatDescriptor(8, 1));
  EXPECT_EQ(Util_GetFormatDescriptor(1, 0), Util_GetFormatDescriptor(36, 0));
  EXPECT_EQ(Util_GetFormatDescriptor(2, 1), Util_GetFormatDescriptor(32, 1));
  EXPECT_EQ(Util_GetFormatDescriptor(4, 1), Util_GetFormatDescriptor(76, 1));
  EXPECT_EQ(Util_GetFormatDescriptor(0, 1), nullptr);
  // 86 is accepted and 87 is not; a caller must be ready for null from a code outside the table.
  EXPECT_EQ(Util_GetFormatDescriptor(87, 1), nullptr);
  EXPECT_NE(Util_GetFormatDescriptor(86, 0), nullptr);
}

TEST(FormatDescriptor, ChannelPlacement) {
  struct CASE {
    uint32_t code;
    uint32_t unit, count, total;
    uint8_t shift[4], offset[4], width[4];
  };
  // A channel is reached by loading a unit at its byte offset and shifting right. Code 8 gives its
  // channels a byte each, so the offsets differ and the shifts are 0; code 72 packs them in one
  // 32-bit unit, so the shifts differ and the offsets are 0. The widths of a row add up to its
  // total, and an absent channel has width 0.
  const CASE cases[] = {
      {8, ELEMENT_UNIT_8, 4, 32, {0, 0, 0, 0}, {0, 1, 2, 3}, {8, 8, 8, 8}},
      {72, ELEMENT_UNIT_32, 4, 32, {0, 10, 20, 30}, {0, 0, 0, 0}, {10, 10, 10, 2}},
      {15, ELEMENT_UNIT_16, 3, 48, {0, 0, 0, 0}, {0, 2, 4, 0}, {16, 16, 16, 0}},
      {62, ELEMENT_UNIT_16, 3, 16, {0, 5, 11, 0}, {0, 0, 0, 0}, {5, 6, 5, 0}},
      {34, ELEMENT_UNIT_32, 2, 64, {0, 0, 0, 0}, {0, 4, 0, 0}, {32, 32, 0, 0}},
      {81, ELEMENT_UNIT_64, 4, 64, {0, 20, 40, 60}, {0, 0, 0, 0}, {20, 20, 20, 4}},
  };
  for (const CASE& c : cases) {
    const KZFORMATDESCRIPTOR* d = Util_GetFormatDescriptor(c.code, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->unit, c.unit) << c.code;
    EXPECT_EQ(d->channel_count, c.count) << c.code;
    EXPECT_EQ(d->total_bits, c.total) << c.code;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(d->order[i], i);
      EXPECT_EQ(d->channels[i].shift, c.shift[i]) << c.code << " channel " << i;
      EXPECT_EQ(d->channels[i].byte_offset, c.offset[i]) << c.code << " channel " << i;
      EXPECT_EQ(d->channels[i].width, c.width[i]) << c.code << " channel " << i;
    }
  }
}

TEST(FormatDescriptor, RangesOfBothSets) {
  const KZFORMATDESCRIPTOR* un = Util_GetFormatDescriptor(5, 1);
  const KZFORMATDESCRIPTOR* ur = Util_GetFormatDescriptor(5, 0);
  EXPECT_TRUE(un->is_integer && un->is_normalised);
  EXPECT_TRUE(ur->is_integer && !ur->is_normalised);
  EXPECT_EQ(un->channels[0].scale, 255.0f);
  EXPECT_EQ(un->channels[0].inverse_scale, 1.0f / 255.0f);
  EXPECT_EQ(un->channels[0].maximum, 1.0f);
  EXPECT_EQ(ur->channels[0].maximum, 255.0f);
  EXPECT_EQ(un->channels[0].is_signed, 0);

  const KZFORMATDESCRIPTOR* sn = Util_GetFormatDescriptor(9, 1);
  EXPECT_EQ(sn->channels[0].scale, 127.0f);
  // The raw range is -128 to 127 but the scale is 127, so the lowest value lies slightly below -1
  // and is not clamped.
  EXPECT_EQ(sn->channels[0].minimum, -128.0f / 127.0f);
  EXPECT_EQ(sn->channels[0].maximum, 1.0f);
  EXPECT_EQ(sn->channels[0].is_signed, 1);
  const KZFORMATDESCRIPTOR* sr = Util_GetFormatDescriptor(9, 0);
  EXPECT_EQ(sr->channels[0].minimum, -128.0f);
  EXPECT_EQ(sr->channels[0].maximum, 127.0f);

  const KZFORMATDESCRIPTOR* h = Util_GetFormatDescriptor(32, 1);
  EXPECT_FALSE(h->is_integer || h->is_normalised);
  EXPECT_EQ(h->channels[2].encoding, ELEMENT_ENCODING_FLOAT16);
  EXPECT_EQ(h->channels[2].mantissa_bits, 10);
  EXPECT_EQ(h->channels[2].exponent_bias, 15);
  // The same limit as unpacking the largest 16-bit pattern gives, since exponent 31 counts as an
  // ordinary one.
  EXPECT_EQ(h->channels[2].maximum, 131008.0f);
  EXPECT_EQ(h->channels[2].minimum, -131008.0f);
  const KZFORMATDESCRIPTOR* f = Util_GetFormatDescriptor(33, 1);
  EXPECT_EQ(f->channels[0].encoding, ELEMENT_ENCODING_FLOAT32);
  EXPECT_TRUE(std::isinf(f->channels[0].maximum) && f->channels[0].maximum > 0);
  EXPECT_TRUE(std::isinf(f->channels[0].minimum) && f->channels[0].minimum < 0);

  // 1-bit signed alpha of 5-5-5-1 keeps a finite range.
  const KZFORMATDESCRIPTOR* a = Util_GetFormatDescriptor(68, 1);
  // A signed field of n bits has a largest value of 2^(n-1) - 1, which is 0 for one bit; dividing
  // by it would give an infinite range.
  EXPECT_TRUE(std::isfinite(a->channels[3].minimum));
  EXPECT_TRUE(std::isfinite(a->channels[3].inverse_scale));
}

TEST(FormatDescriptor, AbsentChannelsAndOpaqueAlpha) {
  for (uint32_t code : {7u, 47u, 61u, 35u}) {  // three channels
    const KZFORMATDESCRIPTOR* d = Util_GetFormatDescriptor(code, 1);
    // Minimum and maximum are both 1 and the scale is 0, so a missing fourth channel stands for
    // the constant 1, an opaque alpha.
    EXPECT_EQ(d->channels[3].minimum, 1.0f) << code;
    EXPECT_EQ(d->channels[3].maximum, 1.0f) << code;
    EXPECT_EQ(d->channels[3].default_value, 1.0f) << code;
    EXPECT_EQ(d->channels[3].scale, 0.0f) << code;
  }
  const KZFORMATDESCRIPTOR* one = Util_GetFormatDescriptor(13, 1);
  // With a single channel stored, channels 1 and 2 fall back to 0, and the fourth still to 1.
  EXPECT_EQ(one->channels[1].maximum, 0.0f);
  EXPECT_EQ(one->channels[2].scale, 0.0f);
  EXPECT_EQ(one->channels[3].default_value, 1.0f);
}

}  // namespace small_float_test
