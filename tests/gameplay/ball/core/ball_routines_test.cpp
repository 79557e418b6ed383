#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/ball/core/ball_routines.h"
#include "tests/support/match_fixture.h"

namespace ball_routines_test {
namespace {

TEST(BallRoutines, ArgMaxWithRandomTiesNeverTakesTheFirstOfEqualValues) {
  Util_GetGameRandomGenerator().Seed(21);
  const float equal[3] = {2.0f, 2.0f, 2.0f};
  int32_t counts[3] = {};
  for (int32_t i = 0; i < 4000; ++i) ++counts[Util_ArgMaxRandomTie(equal, 3)];
  EXPECT_EQ(counts[0], 0);
  EXPECT_NEAR(counts[1], 2000, 200);
  const float rising[3] = {1.0f, 3.0f, 2.0f};
  EXPECT_EQ(Util_ArgMaxRandomTie(rising, 3), 1);
  const float later[4] = {1.0f, 1.0f, 5.0f, 4.0f};  // a strictly larger value restarts the ties
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(Util_ArgMaxRandomTie(later, 4), 2);
  EXPECT_EQ(Util_ArgMaxRandomTie(equal, 1), 0);
  EXPECT_EQ(Util_ArgMaxRandomTie(nullptr, 3), 0);
}

TEST(BallRoutines, TheJumpFitHasItsFloorAndNoFitWithoutAirTime) {
  // From 0 at 60.96 cm/s over 0.5 s to 30 cm: (30 - 30.48) / 0.25.
  EXPECT_NEAR(Ball_FitJumpAcceleration(30.0f, 0.2f, 0.7f, 60.96f, 0.0f), -1.92f, 1e-3f);
  EXPECT_EQ(Ball_FitJumpAcceleration(-500.0f, 0.2f, 0.7f, 60.96f, 0.0f), BALL_JUMP_ACCEL_FLOOR);
  EXPECT_EQ(Ball_FitJumpAcceleration(30.0f, 0.5f, 0.5f, 60.96f, 0.0f), BALL_JUMP_ACCEL_FLOOR);
  EXPECT_EQ(Ball_FitJumpAcceleration(30.0f, 0.6f, 0.5f, 60.96f, 0.0f), BALL_JUMP_ACCEL_FLOOR);
}

TEST(BallRoutines, TheReactionSpeedFactorIsLimitedAndOneWithoutRootMotion) {
  const struct {
    float speed, root, factor;
  } rows[] = {{300.0f, 300.0f, 1.0f}, {100.0f, 300.0f, 0.75f}, {900.0f, 300.0f, 1.5f},
              {400.0f, 320.0f, 1.25f}, {300.0f, 0.0f, 1.0f},    {300.0f, -5.0f, 1.0f}};
  for (const auto& r : rows)
    EXPECT_FLOAT_EQ(Ball_ReactionSpeedFactor(r.speed, r.root), r.factor) << r.speed << " " << r.root;
}

class ClampedMove : public match_fixture::MATCH_TEST {};

TEST_F(ClampedMove, EachComponentIsClampedTo200) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 2);
  ASSERT_NE(a, nullptr);
  Place(a, 100.0f, 300.0f);
  Ball_MoveActorClamped(a, 500.0f, -500.0f);
  EXPECT_FLOAT_EQ(a->physics->position[0], 300.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], 100.0f);
  Ball_MoveActorClamped(a, -20.0f, 30.0f);
  EXPECT_FLOAT_EQ(a->physics->position[0], 280.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], 130.0f);
}

}  // namespace
}  // namespace ball_routines_test
