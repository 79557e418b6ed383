/*
 * Pins down how a distance becomes one band bit, and how the band already held moves the edges so
 * that small movements do not flip it. Thresholds are fetched first and passed with the distance
 * and the held bits to the band call, while the basket measure takes only the distance and the
 * held set. Further tests cover the bit scores, the pending move mask and the live distance that
 * feeds the ball bands.
 */
#include "gameplay/multianim/locomotion_bands.h"

#include <gtest/gtest.h>

#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/multianim/action_block.h"
#include "gameplay/multianim/action_state_tables.h"
#include "gameplay/multianim/locomotion_state.h"
#include "tests/support/match_fixture.h"

namespace locomotion_bands_test {

constexpr uint32_t kBall[3] = {0x100000u, 0x200000u, 0x400000u};

// The ball measure's plain thresholds 182.88 and 914.4: a band the current
// set holds is widened by 45.72 on both sides, so standing just past an
// edge keeps the held band and only a step past the widened edge changes it.
TEST(LocomotionBands, TheHeldBandKeepsItsEdgesWidened) {
  float t[2];
  MultiAnim_GetBallThresholds(0, 0.0f, t);
  ASSERT_FLOAT_EQ(t[0], 182.88f);
  ASSERT_FLOAT_EQ(t[1], 914.4f);
  // With 0 held the plain edges count, and an edge belongs to the band above it: 182.88 is already
  // the second band. With the first band held its edge moves to 182.88 + 45.72 = 228.60, so 228.59
  // stays and 228.61 leaves. The second band, when held, reaches from 137.16 to 960.12.
  struct CASE {
    float d;
    uint32_t held, band;
  } cases[] = {
      {182.87f, 0u, kBall[0]},        {182.88f, 0u, kBall[1]},        {914.4f, 0u, kBall[2]},
      {200.0f, kBall[0], kBall[0]},   {228.59f, kBall[0], kBall[0]},  {228.61f, kBall[0], kBall[1]},
      {150.0f, kBall[1], kBall[1]},   {137.1f, kBall[1], kBall[0]},   {950.0f, kBall[1], kBall[1]},
      {960.2f, kBall[1], kBall[2]},   {880.0f, kBall[2], kBall[2]},   {868.6f, kBall[2], kBall[1]},
      {900.0f, 0x10000u, kBall[1]},  // another measure's bit widens nothing
  };
  for (const CASE& c : cases)
    EXPECT_EQ(MultiAnim_GetBandBit(c.d, t[0], t[1], kBall, c.held), c.band) << c.d << " held " << c.held;
}

TEST(LocomotionBands, BlendedThresholdsAndTheBasketBands) {
  float a[2], b[2];
  MultiAnim_GetAssignmentThresholds(0, 0.5f, a);
  EXPECT_FLOAT_EQ(a[0], 335.28f);
  EXPECT_FLOAT_EQ(a[1], 914.4f);
  MultiAnim_GetAssignmentThresholds(1, 0.0f, a);
  MultiAnim_GetBallThresholds(1, 1.0f, b);
  EXPECT_FLOAT_EQ(a[0], 274.32f);
  EXPECT_FLOAT_EQ(a[1], 701.04f);
  EXPECT_FLOAT_EQ(b[0], 457.2f);
  EXPECT_FLOAT_EQ(b[1], 762.0f);

  // The held band is read from the set's third field. With the near bit held, 200.0 stays near
  // although the plain edge is 182.88, and 213.36 gives it up; 340.0 is still the second band
  // although 304.8 starts the third when nothing is held.
  const LOCOMOTION_SET near_set{nullptr, 0, 0x1000000u, 0};
  const LOCOMOTION_SET middle_set{nullptr, 0, 0x4000000u, 0};
  struct CASE {
    float d;
    const LOCOMOTION_SET* held;
    uint32_t band;
  } cases[] = {
      {182.87f, nullptr, 0x1000000u},    {182.88f, nullptr, 0x2000000u},   {200.0f, &near_set, 0x1000000u},
      {213.36f, &near_set, 0x2000000u},  {304.8f, nullptr, 0x4000000u},    {340.0f, &near_set, 0x2000000u},
      {270.0f, &middle_set, 0x4000000u}, {701.04f, nullptr, 0x8000000u},   {740.0f, &middle_set, 0x4000000u},
  };
  for (const CASE& c : cases) EXPECT_EQ(MultiAnim_GetBasketBandBit(c.d, c.held), c.band) << c.d;
}

TEST(LocomotionBands, CountsScoresAndThePendingMoveMask) {
  EXPECT_EQ(MultiAnim_CountBits(0), 0);
  EXPECT_EQ(MultiAnim_CountBits(0x8000000000000001ull), 2);
  // The score is the share of the first mask's bits found in the second, less the extras: 0x1f
  // holds both bits of 0x3 and three more, so 1.0 - 0.03 = 0.97. An empty first mask scores 0
  // before the deduction.
  EXPECT_FLOAT_EQ(MultiAnim_ScoreMask(0x3, 0x3), 1.0f);
  EXPECT_FLOAT_EQ(MultiAnim_ScoreMask(0x3, 0x1), 0.5f);
  EXPECT_FLOAT_EQ(MultiAnim_ScoreMask(0x3, 0x1f), 0.97f) << "less 0.01 per extra bit";
  EXPECT_FLOAT_EQ(MultiAnim_ScoreMask(0, 0x1), -0.01f);
  // Each set move bit adds its special-entry tag row.
  const uint64_t r2 = (static_cast<uint64_t>(LOCOMOTION_TAG_TABLES[1][2].b) << 32) | LOCOMOTION_TAG_TABLES[1][2].a;
  const uint64_t r5 = (static_cast<uint64_t>(LOCOMOTION_TAG_TABLES[1][5].b) << 32) | LOCOMOTION_TAG_TABLES[1][5].a;
  EXPECT_EQ(MultiAnim_GetPendingMoveMask(0), 0u);
  EXPECT_EQ(MultiAnim_GetPendingMoveMask((1u << 2) | (1u << 5) | 0x10000u), r2 | r5) << "bits above 15 add nothing";
}

class BallSideRange : public match_fixture::MATCH_TEST {};

// In a started match the ball measure is the distance to the handler, and
// with nobody holding the ball the distance to the ball; the band follows.
TEST_F(BallSideRange, TheHandlerElseTheBall) {
  Start();
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_TRUE(handler && defender && ball);
  Place(handler, 0.0f, 0.0f);
  Place(defender, 300.0f, 400.0f);
  ball->holder = handler;
  EXPECT_FLOAT_EQ(MultiAnim_GetRangeToBallSide(defender), 500.0f);
  float t[2];
  MultiAnim_GetBallThresholds(0, 0.0f, t);
  EXPECT_EQ(MultiAnim_GetBandBit(MultiAnim_GetRangeToBallSide(defender), t[0], t[1], kBall, 0), kBall[1]);
  // With both holder fields empty the measure falls back to the ball. Its x matches the defender's
  // 300, so z alone counts: 400 - 200 = 200, just past the plain edge of 182.88.
  ball->holder = nullptr;
  ball->last_holder = nullptr;
  ball->position[0] = 300.0f;
  ball->position[2] = 200.0f;
  EXPECT_FLOAT_EQ(MultiAnim_GetRangeToBallSide(defender), 200.0f);
  EXPECT_EQ(MultiAnim_GetBandBit(MultiAnim_GetRangeToBallSide(defender), t[0], t[1], kBall, 0), kBall[1]);
  EXPECT_EQ(MultiAnim_GetBandBit(MultiAnim_GetRangeToBallSide(defender), t[0], t[1], kBall, kBall[1]), kBall[1]);
  ball->position[2] = 350.0f;
  EXPECT_EQ(MultiAnim_GetBandBit(MultiAnim_GetRangeToBallSide(defender), t[0], t[1], kBall, 0), kBall[0]);
}

}  // namespace locomotion_bands_test
