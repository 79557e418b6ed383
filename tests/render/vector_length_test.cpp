#include <gtest/gtest.h>

#include "render/math/vector_length.h"

namespace vector_length_test {

TEST(VECTOR_LENGTH, ReciprocalLengthOfPlanarAndZeroVectors) {
  const float a[4] = {3.0f, 0.0f, 4.0f, 0.0f};
  const float b[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  EXPECT_FLOAT_EQ(Util_ReciprocalLength(a), 0.2f);
  EXPECT_EQ(Util_ReciprocalLength(b), 0.0f);
  EXPECT_FLOAT_EQ(Util_ReciprocalLength(c), 0.5f);
}

}  // namespace vector_length_test
