// The bell draw: bounded, most likely near its centre, symmetric, and the
// same values from the same state of the game's generator.
#include "camera/core/camera_bell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.h"

namespace camera_bell_test {

TEST(CameraBell, DrawsStayBelowTheLimitAndCrowdTheCentre) {
  Util_GetGameRandomGenerator().Seed(5);
  constexpr int kDraws = 20000;
  int inner = 0, negative = 0;
  double sum = 0.0;
  for (int i = 0; i < kDraws; ++i) {
    const float z = Camera_RandomBellZ();
    ASSERT_LT(std::fabs(z), CAMERA_BELL_LIMIT);
    inner += std::fabs(z) < 1.0f;
    negative += z < 0.0f;
    sum += z;
  }
  // A normal curve cut at 2.34 holds about 70% within 1.
  EXPECT_NEAR(static_cast<double>(inner) / kDraws, 0.70, 0.02);
  EXPECT_NEAR(static_cast<double>(negative) / kDraws, 0.5, 0.02);
  EXPECT_NEAR(sum / kDraws, 0.0, 0.03);
  const float value = Camera_RandomBell(10.0f, 0.5f);
  EXPECT_LT(std::fabs(value - 10.0f), 0.5f * CAMERA_BELL_LIMIT);
}

TEST(CameraBell, TheSameGeneratorStateGivesTheSameDraws) {
  Util_GetGameRandomGenerator().Seed(9);
  const RANDOM_GENERATOR start = Util_GetGameRandomGenerator();
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(Camera_RandomBell(3.0f, 2.0f));
  Util_GetGameRandomGenerator() = start;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Camera_RandomBell(3.0f, 2.0f), first[i]) << i;
}

}  // namespace camera_bell_test
