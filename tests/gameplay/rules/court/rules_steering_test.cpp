// Steering an actor to a point: arrival, the slow-down bands, the mode and
// the players the avoidance bends around.
#include <gtest/gtest.h>

#include "engine/math/angle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/court/rules_steering.h"
#include "tests/support/match_fixture.h"

namespace rules_steering_test {

using match_fixture::MATCH_TEST;

class STEER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    mover = Slot(Home(), 1);
    // Everybody else far out of the way.
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a != mover && a->physics) Put(a, -2000.0f - 50.0f * static_cast<float>(i), 3000.0f);
    Put(mover, 0.0f, 0.0f);
  }
  // The position and the ball-side joint the look-ahead aims at.
  static void Put(GAME_ACTOR* a, float x, float z) {
    Place(a, x, z);
    if (a->pose) {
      a->pose[15].m[3][0] = x;
      a->pose[15].m[3][2] = z;
    }
  }
  GAME_ACTOR* mover = nullptr;
};

TEST_F(STEER_TEST, ArrivalAndTheSlowDownBands) {
  struct CASE {
    float distance, tolerance;
    int32_t result;
    float magnitude;  // 0.401 and 0.626: the band speeds outside locomotion
  };
  for (const CASE& c : {CASE{45.0f, 0.0f, 3, 0.0f}, CASE{46.0f, 0.0f, 0, 0.401f}, CASE{90.0f, 10.0f, 0, 0.401f},
                        CASE{150.0f, 10.0f, 0, 0.626f}, CASE{200.0f, 10.0f, 0, 1.0f}}) {
    mover->controller->stick_angle = 0x1234;
    mover->controller->stick_magnitude = 0.5f;
    mover->controller->buttons = 0xFFFu;
    const float point[4] = {c.distance, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(Rules_SteerActorTo(mover, point, 1.0f, c.tolerance, 0), c.result) << c.distance;
    EXPECT_NEAR(mover->controller->stick_magnitude, c.magnitude, 1e-6f) << c.distance;
    if (c.result == RULES_STEER_ARRIVED) {
      // Only the magnitude is written on arrival.
      EXPECT_EQ(mover->controller->stick_angle, 0x1234);
      EXPECT_EQ(mover->controller->buttons, 0xFFFu);
    } else {
      EXPECT_EQ(mover->controller->stick_angle, 0x4000) << "straight along +x";
      EXPECT_EQ(mover->controller->buttons, 0xFFFu & ~0x228u);
    }
  }
}

TEST_F(STEER_TEST, AvoidanceBendsOnlyAroundThePlayersOfTheMask) {
  GAME_ACTOR* in_way = Slot(Away(), 1);
  Put(in_way, 0.0f, 100.0f);
  const float point[4] = {0.0f, 0.0f, 400.0f, 1.0f};
  int32_t heading = -1;
  float magnitude = -1.0f;
  const PLAYER_ACTOR* p = Actor_AsPlayer(in_way);
  ASSERT_NE(p, nullptr);
  Rules_ComputeSteerControl(&heading, &magnitude, mover, point, 1.0f, 1, RULES_STEER_ALL_PLAYERS);
  EXPECT_NE(heading, 0) << "bent around the player in the way";
  Rules_ComputeSteerControl(&heading, &magnitude, mover, point, 1.0f, 1,
                           RULES_STEER_ALL_PLAYERS & ~(1u << p->pool_index));
  EXPECT_EQ(heading, 0) << "straight through a player the mask leaves out";
  EXPECT_FLOAT_EQ(magnitude, 1.0f);
}

}  // namespace rules_steering_test
