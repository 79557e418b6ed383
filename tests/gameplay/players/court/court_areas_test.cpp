#include "gameplay/players/court/court_areas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/state/game_timer.h"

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

TEST_F(COURT_AREAS, TablesMatchThePublishedAxes) {
  // Centre x, centre z, half-width, half-depth, outer half-width, outer half-depth, area.
  const float half[PLAYER_HALF_COURT_AREAS][7] = {
      {563.88f, 525.78f, 198.12f, 525.78f, 371.62f, 835.01f, 0},
      {563.88f, 1242.06f, 198.12f, 190.50f, 371.62f, 360.85f, 1},
      {182.88f, 411.48f, 182.88f, 411.48f, 350.07f, 673.36f, 2},
      {182.88f, 937.26f, 182.88f, 114.30f, 350.07f, 253.08f, 3},
      {182.88f, 1242.06f, 182.88f, 190.50f, 350.07f, 360.85f, 4},
      {-182.88f, 411.48f, 182.88f, 411.48f, 350.07f, 673.36f, 5},
      {-182.88f, 937.26f, 182.88f, 114.30f, 350.07f, 253.08f, 6},
      {-182.88f, 1242.06f, 182.88f, 190.50f, 350.07f, 360.85f, 7},
  };
  const float full[PLAYER_FULL_COURT_AREAS][7] = {
      {579.12f, -762.00f, 182.88f, 670.56f, 350.07f, 1039.76f, 0},
      {579.12f, 335.28f, 182.88f, 1097.28f, 350.07f, 1643.23f, 1},
      {198.12f, -762.00f, 198.12f, 670.56f, 371.62f, 1039.76f, 2},
      {198.12f, 335.28f, 198.12f, 1097.28f, 371.62f, 1643.23f, 3},
      {-198.12f, -762.00f, 198.12f, 670.56f, 371.62f, 1039.76f, 5},
      {-198.12f, 335.28f, 198.12f, 1097.28f, 371.62f, 1643.23f, 6},
  };
  for (int32_t f = 0; f < 2; ++f) {
    int32_t n = 0;
    const PLAYER_AREA_RECORD* t = Player_GetCourtAreaTable(f, &n);
    ASSERT_EQ(n, f ? PLAYER_FULL_COURT_AREAS : PLAYER_HALF_COURT_AREAS);
    for (int32_t i = 0; i < n; ++i) {
      const float* row = f ? full[i] : half[i];
      EXPECT_EQ(t[i].centre_x, row[0]) << f << " " << i;
      EXPECT_EQ(t[i].centre_z, row[1]) << f << " " << i;
      EXPECT_NEAR(t[i].outer_half_width, row[4], 0.01f) << f << " " << i;
      EXPECT_NEAR(t[i].outer_half_depth, row[5], 0.01f) << f << " " << i;
      EXPECT_EQ(t[i].area, static_cast<int32_t>(row[6])) << f << " " << i;
    }
  }
}

TEST_F(COURT_AREAS, CandidateRule) {
  struct CASE {
    float w[PLAYER_COURT_AREA_WEIGHTS];
    int32_t candidate;
    float strength;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, 2, 0.0f},             // nothing: area 2
      {{0.1f, 0, 0, 0, 0, 0, 0, 0}, 0, 0.1f},          // area 0 takes any weight
      {{0.3f, 0.3f, 0, 0, 0, 0, 0, 0}, 0, 0.3f},       // a tie keeps the earlier
      {{0.2f, 0, 0.1f, 0, 0, 0.15f, 0, 0}, 2, 0.25f},  // 2 and 5 add up
      {{0, 0, 0, 0, 0.2f, 0, 0, 0.2f}, 4, 0.4f},
      {{0, 0, 0, 0.5f, 0, 0, 0, 0}, 3, 0.5f},
  };
  for (const CASE& c : cases) {
    float strength = -1.0f;
    EXPECT_EQ(Player_PickCourtAreaCandidate(c.w, &strength), c.candidate) << c.candidate;
    EXPECT_FLOAT_EQ(strength, c.strength) << c.candidate;
  }
}

TEST_F(COURT_AREAS, PointOutsideEveryEllipseWeighsNothing) {
  // Clamped onto the court, every point lies in some ellipse; a NaN point
  // is the one outside them all.
  PLAYER_COURT_AREA s{};
  s.current = 1;
  for (float& w : s.weights) w = 0.5f;
  const float nan = std::nanf("");
  for (int32_t full = 0; full < 2; ++full) {
    Classify(&s, nan, nan, 1.0f, full);
    for (float w : s.weights) EXPECT_EQ(w, 0.0f);
    float strength = -1.0f;
    EXPECT_EQ(Player_PickCourtAreaCandidate(s.weights, &strength), 2);
    EXPECT_EQ(strength, 0.0f);
    EXPECT_EQ(s.current, 1);  // a candidate of strength 0 never takes over
  }
}

TEST_F(COURT_AREAS, ChangesAreMoreThanSixTenthsApart) {
  // A point jumping between two areas every frame for four seconds.
  PLAYER_COURT_AREA s{};
  s.current = 2;
  float last = -1.0f;
  int32_t changes = 0;
  for (int32_t frame = 0; frame < 240; ++frame) {
    const float t = 10.0f + frame / 60.0f;
    GameTimer_SetRootSeconds(t);
    const int32_t before = s.current;
    Classify(&s, 563.88f, frame % 2 ? 1242.06f : 300.0f);
    if (s.current == before) continue;
    if (changes++) {
      EXPECT_GT(t - last, 0.6f) << t;
    }
    last = t;
  }
  EXPECT_GE(changes, 5);
}

}  // namespace court_areas_test
