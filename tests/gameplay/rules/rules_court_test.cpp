// The three-point line (arc, corner lines and the depth that splits them)
// and the distance to a line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/rules/rules_basket.h"
#include "gameplay/rules/rules_court.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/match_fixture.h"

namespace rules_court_test {

using match_fixture::MATCH_TEST;

class COURT_MATCH : public MATCH_TEST {};

constexpr float kBasket = 1274.445f;

struct ARC_CASE {
  float x, depth, margin;
  int32_t beyond;
};

// Depth runs along the offence's attack direction; with the other team on
// offence the same depths lie at the other end.
TEST(RulesCourt, ThreePointLineByDepth) {
  Rules_ResetState();
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  const ARC_CASE cases[] = {
      {0.0f, kBasket - 723.9f, 0.0f, 0},     // on the arc
      {0.0f, kBasket - 724.5f, 0.0f, 1},
      {670.56f, 1200.0f, 0.0f, 0},           // on a corner line
      {700.0f, 1200.0f, 0.0f, 1},            // inside the arc's circle, past the corner line
      {-700.0f, 1200.0f, 0.0f, 1},
      {671.0f, 1005.84f, 0.0f, 0},           // depth exactly at the split: the arc holds
      {671.0f, 1005.85f, 0.0f, 1},
      {700.0f, 1200.0f, 40.0f, 0},           // a positive margin asks for more
      {0.0f, kBasket - 724.5f, 10.0f, 0},
  };
  for (const ARC_CASE& c : cases) {
    const float p[4] = {c.x, 0.0f, d * c.depth, 1.0f};
    EXPECT_EQ(Rules_IsPointBeyondArc(p, c.margin), c.beyond) << c.x << " " << c.depth << " " << c.margin;
  }
  RULES_STATE* r = Rules_GetState();
  std::swap(r->offence, r->defence);
  ASSERT_EQ(Rules_GetOffenceDirection(), -d);
  const float mirrored[4] = {700.0f, 0.0f, -d * 1200.0f, 1.0f};
  const float wrong_end[4] = {700.0f, 0.0f, d * 1200.0f, 1.0f};
  EXPECT_EQ(Rules_IsPointBeyondArc(mirrored, 0.0f), 1);
  EXPECT_EQ(Rules_IsPointBeyondArc(wrong_end, 0.0f), 1);  // far from the away team's basket
  Rules_ResetState();
}

// The lines are out: a point on a sideline or baseline fails at margin 0;
// a positive margin moves the lines out, a negative one in.
TEST(RulesCourt, BoundsAndLaneByMargin) {
  Rules_ResetState();
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  struct CASE {
    float x, z, margin;
    int32_t in_bounds, in_lane;
  };
  const CASE cases[] = {
      {762.0f, 0.0f, 0.0f, 0, 0},          {-762.0f, 0.0f, 0.0f, 0, 0},      {761.9f, 0.0f, 0.0f, 1, 0},
      {0.0f, 1432.56f, 0.0f, 0, 0},        {0.0f, -1432.56f, 0.0f, 0, 0},    {0.0f, 1432.5f, 0.0f, 1, 1},
      {770.0f, 0.0f, 15.24f, 1, 0},        {700.0f, 0.0f, -121.92f, 0, 0},   {0.0f, 1400.0f, -60.96f, 0, 0},
      {243.84f, 1000.0f, 0.0f, 1, 0},      {243.0f, 853.5f, 0.0f, 1, 1},     {0.0f, 853.44f, 0.0f, 1, 0},
      {250.0f, 1000.0f, 15.24f, 1, 1},     {0.0f, 1440.0f, 15.24f, 1, 1},    {200.0f, 900.0f, -60.96f, 1, 0},
  };
  for (const CASE& c : cases) {
    const float p[4] = {c.x, 0.0f, d * c.z, 1.0f};
    EXPECT_EQ(Rules_IsPointInBounds(p, c.margin), c.in_bounds) << c.x << " " << c.z << " " << c.margin;
    EXPECT_EQ(Rules_IsPointInLane(p, c.margin), c.in_lane) << c.x << " " << c.z << " " << c.margin;
  }
  const float far_lane[4] = {0.0f, 0.0f, -d * 1000.0f, 1.0f};
  EXPECT_EQ(Rules_IsPointInLane(far_lane, 0.0f), 0) << "the defended basket's lane";
  EXPECT_EQ(Rules_IsPointInBounds(nullptr, 100.0f), 0);
}

TEST(RulesCourt, DistanceToLine) {
  const float a[4] = {-1.0f, 0.0f, 0.0f, 1.0f};
  const float b[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  const float p[4] = {30.0f, 9.0f, 5.0f, 1.0f};
  EXPECT_FLOAT_EQ(Rules_GetDistanceToLine(p, a, b), 5.0f);
  const float q[4] = {3.0f, 0.0f, 3.0f, 1.0f};
  EXPECT_FLOAT_EQ(Rules_GetDistanceToLine(q, a, a), 5.0f);  // one point: distance to it, not 0/0
}

// In a match frame the shooter's contact points decide: a player standing
// in the corner inside the arc's circle but past the corner line is beyond.
TEST_F(COURT_MATCH, CornerShooterIsBeyondTheLine) {
  Start();
  GAME_ACTOR* shooter = Slot(Home(), 1);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Stand(shooter, 725.0f, d * 1230.0f);
  EXPECT_EQ(Rules_IsActorBeyondArc(shooter), 1);
  Stand(shooter, 600.0f, d * 1230.0f);
  EXPECT_EQ(Rules_IsActorBeyondArc(shooter), 0);
}

// The heading to the basket the actor's own team attacks, whichever side
// has the ball: the two teams at one spot face opposite baskets.
TEST_F(COURT_MATCH, TheOwnBasketHeadingFollowsTheActorsTeam) {
  Start();
  GAME_ACTOR* home = Slot(Home(), 1);
  GAME_ACTOR* away = Slot(Away(), 1);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(home, 0.0f, 0.0f);
  Place(away, 0.0f, 0.0f);
  Rules_GetState()->offence = Away();
  EXPECT_EQ(Rules_GetAngleToOwnBasket(home), d > 0.0f ? 0 : 0x8000);
  EXPECT_EQ(Rules_GetAngleToOwnBasket(away), d > 0.0f ? 0x8000 : 0);
  EXPECT_EQ(Rules_GetAngleToOwnBasket(nullptr), 0);
  Rules_GetState()->offence = nullptr;
}

// Over the half line: feet on the floor on the back half touch it, feet in
// the air above 5.08 do not.
TEST_F(COURT_MATCH, OnlyGroundedFeetTouchTheBackcourt) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 2);
  ASSERT_NE(player->pose, nullptr);
  struct CASE {
    float z, height;
    int32_t touching;
  };
  // The foot points lie 8 below their bones and up to 24 either side.
  // Depth along the player's attack: negative is his back half.
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  for (const CASE& c : {CASE{-100.0f, 8.0f, 1}, CASE{-100.0f, 13.08f, 1}, CASE{-100.0f, 13.2f, 0},
                        CASE{-100.0f, 80.0f, 0}, CASE{100.0f, 8.0f, 0}}) {
    Stand(player, 0.0f, d * c.z, c.height);
    EXPECT_EQ(Rules_IsActorTouchingBackcourt(player), c.touching) << c.z << " " << c.height;
  }
}

// In a match the actor test reads the player's position: on the sideline
// he is out, a centimetre inside he is in, and a negative margin keeps him
// that far from the lines.
TEST_F(COURT_MATCH, APlayerOnTheSidelineIsOut) {
  Start();
  GAME_ACTOR* player = Slot(Away(), 3);
  struct CASE {
    float x, z, margin;
    int32_t in;
  };
  for (const CASE& c : {CASE{762.0f, 0.0f, 0.0f, 0}, CASE{761.0f, 0.0f, 0.0f, 1}, CASE{-300.0f, -1432.56f, 0.0f, 0},
                        CASE{700.0f, 0.0f, -91.44f, 0}, CASE{600.0f, 0.0f, -91.44f, 1}, CASE{800.0f, 0.0f, 60.96f, 1}}) {
    Stand(player, c.x, c.z);
    EXPECT_EQ(Rules_IsActorInBounds(player, c.margin), c.in) << c.x << " " << c.z << " " << c.margin;
  }
  EXPECT_EQ(Rules_IsActorInBounds(nullptr, 100.0f), 0);
}

// The vector to the basket leads to the offence's basket (it flips when the
// other team attacks); the heading to his own team's basket point is his
// heading to the basket, and a point straight up the court is heading 0.
TEST_F(COURT_MATCH, VectorAndHeadingToTheOffencesBasket) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 2);
  Stand(player, 100.0f, 200.0f);
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  float v[4];
  Rules_GetVectorToBasket(player, v);
  EXPECT_FLOAT_EQ(v[0], -100.0f);
  EXPECT_FLOAT_EQ(v[1], 0.0f);
  EXPECT_FLOAT_EQ(v[2], d * kBasket - 200.0f);
  // The own-basket heading is toward the basket the player's team attacks.
  const float own = static_cast<float>(Actor_GetAttackDirection(Home()));
  const float basket[4] = {0.0f, 0.0f, own * kBasket, 1.0f};
  EXPECT_EQ(Rules_GetAngleToPoint(player, basket) & 0xffff, Rules_GetAngleToOwnBasket(player) & 0xffff);
  const float ahead[4] = {100.0f, 0.0f, 500.0f, 1.0f};
  EXPECT_EQ(Rules_GetAngleToPoint(player, ahead) & 0xffff, 0);
  EXPECT_EQ(Rules_GetAngleToPoint(nullptr, ahead), 0);
  RULES_STATE* r = Rules_GetState();
  std::swap(r->offence, r->defence);
  Rules_GetVectorToBasket(player, v);
  EXPECT_FLOAT_EQ(v[2], -d * kBasket - 200.0f);
  std::swap(r->offence, r->defence);
}

// A defender's heading to the basket names the offence's basket, his own
// heading the other end; the vector to the basket is the offence's too.
TEST_F(COURT_MATCH, BasketHeadingsOfAnAttackerAndADefender) {
  Start();
  RULES_STATE* r = Rules_GetState();
  ASSERT_NE(r->offence, nullptr);
  ASSERT_NE(r->defence, nullptr);
  GAME_ACTOR* attacker = Slot(r->offence, 1);
  GAME_ACTOR* defender = Slot(r->defence, 1);
  const float d = static_cast<float>(Actor_GetAttackDirection(r->offence));
  ASSERT_EQ(Actor_GetAttackDirection(r->defence), -Actor_GetAttackDirection(r->offence));
  // Both stand level with the basket, 300 cm to its side: the offence's
  // basket lies straight along -x, the defence's far down the court.
  Stand(attacker, 300.0f, d * kBasket);
  Stand(defender, 300.0f, d * kBasket);
  const int32_t toward_offence_basket = 0xc000;  // along -x
  EXPECT_EQ(Rules_GetAngleToBasket(attacker) & 0xffff, toward_offence_basket);
  EXPECT_EQ(Rules_GetAngleToOwnBasket(attacker) & 0xffff, toward_offence_basket);
  EXPECT_EQ(Rules_GetAngleToBasket(defender) & 0xffff, toward_offence_basket);
  const int32_t own = Rules_GetAngleToOwnBasket(defender) & 0xffff;
  EXPECT_NE(own, toward_offence_basket);
  // Far down the court: within 8 degrees of straight along -d z.
  const int32_t along = d > 0 ? 0x8000 : 0;
  EXPECT_LT(std::abs(static_cast<int16_t>(static_cast<uint16_t>(own - along))), 0x05b0);
  float v[4] = {9.0f, 9.0f, 9.0f, 9.0f};
  Rules_GetVectorToBasket(defender, v);
  EXPECT_FLOAT_EQ(v[0], -300.0f);
  EXPECT_NEAR(v[2], 0.0f, 1e-3f);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_EQ(v[3], 0.0f);
  // The other team on offence: the defender's heading follows it.
  std::swap(r->offence, r->defence);
  EXPECT_EQ(Rules_GetAngleToBasket(defender) & 0xffff, own);
  Rules_GetVectorToBasket(attacker, v);
  EXPECT_NEAR(v[2], -2.0f * d * kBasket, 1e-2f);
  std::swap(r->offence, r->defence);
  EXPECT_EQ(Rules_GetAngleToBasket(nullptr), 0);
  Rules_GetVectorToBasket(nullptr, v);
  EXPECT_EQ(v[0], 0.0f);
}

}  // namespace rules_court_test
