#include "gameplay/players/court_areas.h"

#include <gtest/gtest.h>

#include "gameplay/anim/game_timer.h"

namespace court_areas_test {

class COURT_AREAS : public ::testing::Test {
 protected:
  void SetUp() override {
    Player_InitCourtAreas();
    GameTimer_SetRootSeconds(10.0f);
  }
  void TearDown() override { GameTimer_SetRootSeconds(0.0f); }
  static void Classify(PLAYER_COURT_AREA* s, float x, float z, float d = 1.0f, int32_t full = 0) {
    const float p[4] = {x, 0.0f, z, 1.0f};
    Player_ClassifyCourtArea(s, p, d, full);
  }
};

TEST_F(COURT_AREAS, WeightsAreNormalisedAndTheAreaFollowsTheStrongest) {
  PLAYER_COURT_AREA s{};
  s.current = 2;
  Classify(&s, 563.88f, 1242.06f);  // the centre of half-court area 1
  float sum = 0.0f;
  for (float w : s.weights) sum += w;
  EXPECT_NEAR(sum, 1.0f, 1e-5f);
  EXPECT_EQ(s.current, 1);
  EXPECT_EQ(s.change_time, 10.0f);
  // The mirrored side counts into the same candidate (areas 2 and 5 ...).
  PLAYER_COURT_AREA m{};
  Classify(&m, -563.88f, 1242.06f);
  EXPECT_EQ(m.current, 1);
  // Negative direction: reversed, and the point is taken turned round.
  PLAYER_COURT_AREA r{};
  Classify(&r, -563.88f, -1242.06f, -1.0f);
  EXPECT_EQ(r.reversed, 1);
  EXPECT_EQ(r.current, 1);
}

TEST_F(COURT_AREAS, FullCourtNeverChoosesAreaFour) {
  for (float z = -1400.0f; z <= 1400.0f; z += 100.0f)
    for (float x = -760.0f; x <= 760.0f; x += 95.0f) {
      PLAYER_COURT_AREA s{};
      Classify(&s, x, z, 1.0f, 1);
      EXPECT_NE(s.current, 4) << x << ", " << z;
      EXPECT_EQ(s.weights[4], 0.0f);
      EXPECT_EQ(s.weights[7], 0.0f);
    }
}

TEST_F(COURT_AREAS, SideAndAreaChangeOnlyWithHysteresis) {
  PLAYER_COURT_AREA s{};
  const float steps[][2] = {{0.0f, 0}, {60.0f, 0}, {70.0f, 1}, {-60.0f, 1}, {-70.0f, 0}};
  for (const auto& st : steps) {
    Classify(&s, st[0], 400.0f);
    EXPECT_EQ(s.side, static_cast<int32_t>(st[1])) << st[0];
  }
  // Area 1's corner, then straight away to area 0's middle: the second
  // change waits until more than 0.6 s have passed.
  PLAYER_COURT_AREA a{};
  a.current = 2;
  Classify(&a, 563.88f, 1242.06f);
  ASSERT_EQ(a.current, 1);
  GameTimer_SetRootSeconds(10.6f);
  Classify(&a, 563.88f, 400.0f);
  EXPECT_EQ(a.current, 1);
  GameTimer_SetRootSeconds(10.61f);
  Classify(&a, 563.88f, 400.0f);
  EXPECT_EQ(a.current, 0);
  EXPECT_FLOAT_EQ(a.change_time, 10.61f);
}

}  // namespace court_areas_test
