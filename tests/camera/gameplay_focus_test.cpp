#include "camera/gameplay/gameplay_focus.h"

#include <gtest/gtest.h>

#include <limits>

namespace gameplay_focus_test {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(GameplayFocusTarget, PositionOutsideTheBoxOrNotFiniteGoesToTheOrigin) {
  struct CASE {
    KZVECTOR4 p;
    bool kept;
  } cases[] = {
      {{76200.0f, 1000.0f, -143256.0f, 1.0f}, true},
      {{-76200.0f, -100.0f, 143256.0f, 1.0f}, true},
      {{76201.0f, 0.0f, 0.0f, 1.0f}, false},
      {{-76201.0f, 0.0f, 0.0f, 1.0f}, false},
      {{0.0f, 1000.5f, 0.0f, 1.0f}, false},
      {{0.0f, -100.5f, 0.0f, 1.0f}, false},
      {{0.0f, 0.0f, 143257.0f, 1.0f}, false},
      {{kNaN, 0.0f, 0.0f, 1.0f}, false},
      {{0.0f, 0.0f, kInf, 1.0f}, false},
  };
  for (const CASE& c : cases) {
    KZVECTOR4 p = c.p, v{1.0f, 2.0f, 3.0f, 0.0f};
    EXPECT_EQ(Camera_ValidateFocusTarget(&p, &v), 1);
    if (c.kept) {
      EXPECT_EQ(p.x, c.p.x);
      EXPECT_EQ(p.z, c.p.z);
    } else {
      EXPECT_EQ(p.x, 0.0f);
      EXPECT_EQ(p.y, 0.0f);
      EXPECT_EQ(p.z, 0.0f);
      EXPECT_EQ(p.w, 1.0f);
    }
    EXPECT_EQ(v.z, 3.0f);  // the velocity is judged apart
  }
}

TEST(GameplayFocusTarget, VelocityOutOfRangeOrNotFiniteIsZeroedAndReported) {
  const KZVECTOR4 cases[] = {{3001.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -3001.0f, 0.0f, 0.0f}, {0.0f, 0.0f, kNaN, 0.0f},
                             {0.0f, 0.0f, 0.0f, -kInf}};
  for (const KZVECTOR4& c : cases) {
    KZVECTOR4 p{10.0f, 20.0f, 30.0f, 1.0f}, v = c;
    EXPECT_EQ(Camera_ValidateFocusTarget(&p, &v), 0);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.w, 0.0f);
    EXPECT_EQ(p.z, 30.0f);
  }
  KZVECTOR4 p{}, v{3000.0f, -3000.0f, 0.0f, 0.0f};
  EXPECT_EQ(Camera_ValidateFocusTarget(&p, &v), 1);
  EXPECT_EQ(v.x, 3000.0f);
}

}  // namespace gameplay_focus_test
