#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/shots/shot_outcome.h"
#include "gameplay/ball/shots/shot_record.h"

namespace shot_outcome_test {

BALL_SHOT_RECORD Record(float distance, float quality) {
  BALL_SHOT_RECORD r{};
  r.distance = distance;
  r.quality = quality;
  r.release_factor = 1.0f;
  r.direction = 0x4000;
  return r;
}

class SHOT_OUTCOME : public ::testing::Test {
 protected:
  void SetUp() override { Util_GetGameRandomGenerator().Seed(3); }
};

// A blocked shot is class 3 whatever the forced word; the forced words
// that need no draw give their fixed classes.
TEST_F(SHOT_OUTCOME, BlockedIsTheRimBandAndForcedWordsGiveTheirClasses) {
  for (int32_t w = 0; w <= 5; ++w)
    for (int32_t make = 0; make < 2; ++make) {
      BALL_SHOT_RECORD r = Record(500.0f, 0.5f);
      r.blocked = 1;
      r.forced_outcome = w;
      r.forced_make = make;
      EXPECT_EQ(Ball_ChooseShotOutcome(&r), 3) << w;
    }
  struct CASE {
    int32_t word, make, rim, shot_class;
  } cases[] = {{2, 0, 0, 7}, {4, 1, 0, 5}, {3, 0, 1, 8}, {3, 1, 1, 2}, {5, 0, 1, 4}};
  for (const CASE& c : cases) {
    BALL_SHOT_RECORD r = Record(500.0f, 0.5f);
    r.forced_outcome = c.word;
    r.forced_make = c.make;
    r.must_hit_rim = c.rim;
    EXPECT_EQ(Ball_ChooseShotOutcome(&r), c.shot_class) << c.word;
  }
  // Word 1 is 6, or 3 once in a hundred.
  int32_t six = 0;
  for (int32_t n = 0; n < 400; ++n) {
    BALL_SHOT_RECORD r = Record(500.0f, 0.5f);
    r.forced_outcome = 1;
    const int32_t c = Ball_ChooseShotOutcome(&r);
    ASSERT_TRUE(c == 6 || c == 3);
    six += c == 6;
  }
  EXPECT_GT(six, 380);
}

// Between rows the value is interpolated by distance; at and beyond 80
// feet it is the last row's curve; the row curve holds its end values.
TEST_F(SHOT_OUTCOME, TheChanceSurfaceInterpolatesAndHoldsTheLastRow) {
  const BALL_CHANCE_SURFACE* s = &BALL_CLEAN_MAKE_SURFACE;
  EXPECT_FLOAT_EQ(Ball_EvalChanceSurface(s, 2438.4f, 0.0f), 0.9f);
  EXPECT_FLOAT_EQ(Ball_EvalChanceSurface(s, 5000.0f, 0.0f), 0.9f);
  EXPECT_FLOAT_EQ(Ball_EvalChanceSurface(s, 5000.0f, 0.55f), 0.5f);
  EXPECT_FLOAT_EQ(Ball_EvalChanceSurface(s, 3000.0f, 2.0f), 0.4f) << "v past the last knot";
  // Halfway between 14 and 24 feet at v = 0: (0.25 + 0.3) / 2.
  EXPECT_NEAR(Ball_EvalChanceSurface(s, (426.72f + 731.52f) / 2.0f, 0.0f), 0.275f, 1e-6f);
  // Below the first row: the first row.
  EXPECT_FLOAT_EQ(Ball_EvalChanceSurface(&BALL_MAKE_OFF_RIM_SURFACE, 10.0f, 0.5f), 0.6f);
}

// The sector factor: 1/(1 - q), 15 at quality 1 and (instead of a negative
// reciprocal) above it; with a forced make 1 - q.
TEST_F(SHOT_OUTCOME, TheSectorFactorIsFifteenFromQualityOne) {
  EXPECT_FLOAT_EQ(Ball_SectorFactor(0, 0.5f), 2.0f);
  EXPECT_FLOAT_EQ(Ball_SectorFactor(0, 1.0f), 15.0f);
  EXPECT_FLOAT_EQ(Ball_SectorFactor(0, 1.5f), 15.0f);
  EXPECT_FLOAT_EQ(Ball_SectorFactor(1, 0.25f), 0.75f);
  // A sector miss at quality 1 lands far wider than at quality 0.
  auto widest = [](float q) {
    BALL_SHOT_RECORD r = Record(500.0f, q);
    float most = 0.0f;
    for (int32_t n = 0; n < 50; ++n) {
      float p[4];
      Ball_TargetSector(p, &r, 7, q);
      most = std::fmax(most, std::sqrt(p[0] * p[0] + p[2] * p[2]));
    }
    return most;
  };
  EXPECT_GT(widest(1.0f), 10.0f * widest(0.0f));
}

// Every generator's target is horizontal (y = w = 0); a clean make lands
// inside the hoop; class 8 tells a weak shot with the extra word.
TEST_F(SHOT_OUTCOME, TargetsAreHorizontalAndCleanMakesInsideTheHoop) {
  for (int32_t n = 0; n < 100; ++n) {
    BALL_SHOT_RECORD r = Record(100.0f + 25.0f * static_cast<float>(n), 0.01f * static_cast<float>(n));
    r.forced_make = n & 1;
    r.direction = n * 977;
    for (int32_t c = 0; c < BALL_SHOT_CLASSES; ++c) {
      float p[4] = {9.0f, 9.0f, 9.0f, 9.0f};
      switch (c) {
        case 0: Ball_TargetRimRing(p, &r); break;
        case 1: Ball_TargetScatter(p, &r); break;
        case 2: Ball_TargetSwish(p, &r); break;
        case 3: Ball_TargetRimBand(p, &r); break;
        default: Ball_TargetSector(p, &r, c, r.quality); break;
      }
      ASSERT_EQ(p[1], 0.0f) << c;
      ASSERT_EQ(p[3], 0.0f) << c;
      ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[2])) << c;
      if (c == 2) EXPECT_LE(std::sqrt(p[0] * p[0] + p[2] * p[2]), 21.717001f - Ball_GetRadius() - 1.9f + 1e-4f);
    }
  }
  BALL_SHOT_RECORD r = Record(500.0f, 0.2f);
  r.forced_outcome = 3;
  float t[4];
  int32_t extra = 0;
  Ball_PickShotTarget(t, &r, 0, 0.2f, &extra);
  EXPECT_EQ(extra, 2);
  Ball_PickShotTarget(t, &r, 0, 0.5f, &extra);
  EXPECT_EQ(extra, -1);
  EXPECT_EQ(t[1], 0.0f);
  EXPECT_EQ(t[3], 0.0f);
}

// Class 6 misses long: turned by the shot direction, its targets lie
// beyond the hoop along the direction.
TEST_F(SHOT_OUTCOME, ASectorMissIsTurnedByTheShotDirection) {
  BALL_SHOT_RECORD r = Record(500.0f, 0.5f);
  for (int32_t dir : {0, 0x4000, -0x4000}) {
    r.direction = dir;
    float ax = 0.0f, az = 0.0f;
    for (int32_t n = 0; n < 50; ++n) {
      float p[4];
      Ball_TargetSector(p, &r, 6, 0.5f);
      ax += p[0], az += p[2];
    }
    const float ux = dir == 0 ? 0.0f : dir > 0 ? 1.0f : -1.0f, uz = dir == 0 ? 1.0f : 0.0f;
    EXPECT_GT(ax * ux + az * uz, 50.0f * 20.0f) << dir;
  }
}

// A miss's rim ring lies on the far half, beyond the hoop along the shot's
// direction; the scatter's front is the rim's front, toward the shooter
// (from close in it has no back at all). Every target, at every direction.
TEST_F(SHOT_OUTCOME, TheRimRingLiesBeyondTheHoopAndTheScatterBeforeIt) {
  for (int32_t dir : {0, 0x2000, 0x4000, -0x4000, 0x8000, -0x6000}) {
    SCOPED_TRACE(testing::Message() << "direction " << dir);
    const float ux = std::sin(static_cast<float>(dir) * 9.58738e-5f), uz = std::cos(static_cast<float>(dir) * 9.58738e-5f);
    BALL_SHOT_RECORD ring = Record(500.0f, 0.5f), close = Record(121.92f, 0.5f);
    ring.direction = close.direction = dir;
    for (int32_t n = 0; n < 50; ++n) {
      float p[4];
      Ball_TargetRimRing(p, &ring);
      EXPECT_GE(p[0] * ux + p[2] * uz, -0.01f) << "ring " << p[0] << ", " << p[2];
      Ball_TargetScatter(p, &close);
      EXPECT_LE(p[0] * ux + p[2] * uz, 0.01f) << "scatter " << p[0] << ", " << p[2];
    }
  }
}

}  // namespace shot_outcome_test
