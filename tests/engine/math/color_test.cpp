/*
 * Checks that color channels pack into clamped, rounded bytes with alpha on top, and that the
 * near-equality helpers accept gaps up to about 1.2e-7.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/color.h"

namespace color_test {

TEST(PACK_COLOR, ChannelsRoundHalfUpAndClamp) {
  EXPECT_EQ(Util_PackColorARGB(1, 0, 0.5f, 1), 0xFF0080FFu);
  // 0.998 × 255 + 0.5 is 254.99, cut to 0xFE.
  EXPECT_EQ(Util_PackColorARGB(2, -1, 1.0f / 255, 0.998f), 0xFF0001FEu);
  EXPECT_EQ(Util_PackColorARGB(std::nanf(""), 0.25f, 0, 0), 0x00400000u);
  EXPECT_EQ(Util_PackColorARGB(0.0019f, 0, 0, 0), 0u);  // 0.98 truncates to 0
}

TEST(PACK_COLOR, NearlyEqualIsWithinOneEpsilonAPair) {
  const float a[4] = {1, 2, 3, 4};
  float b[4] = {1, 2, 3, 4};
  EXPECT_TRUE(Util_Vec4NearlyEqual(a, b));
  b[3] = 4.0f + 1e-7f;  // rounds to 4
  EXPECT_TRUE(Util_Vec4NearlyEqual(a, b));
  // Floats just above 4 lie 4.8e-7 apart, so one step already exceeds the limit.
  b[3] = 4.0000005f;
  EXPECT_FALSE(Util_Vec4NearlyEqual(a, b));
  EXPECT_TRUE(Util_FloatNearlyEqual(0, 1.1e-7f));
  EXPECT_FALSE(Util_FloatNearlyEqual(0, 1.3e-7f));
  EXPECT_FALSE(Util_FloatNearlyEqual(std::nanf(""), std::nanf("")));
}

}  // namespace color_test
