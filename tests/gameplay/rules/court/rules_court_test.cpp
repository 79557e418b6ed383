// The three-point line (arc, corner lines and the depth that splits them)
// and the distance to a line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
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
  // The distance outside the line: the arc's or the corner line's by depth.
  struct DISTANCE_CASE {
    float x, depth, distance;
  };
  const DISTANCE_CASE distances[] = {
      {0.0f, kBasket - 723.9f, 0.0f},  // on the arc
      {0.0f, kBasket - 823.9f, 100.0f},
      {0.0f, kBasket - 300.0f, -423.9f},
      {300.0f, kBasket - 400.0f, -223.9f},
      {0.0f, kBasket, -670.56f},  // past the split depth the corner lines hold, under the basket too
      {700.0f, 1200.0f, 29.44f},
      {-600.0f, 1200.0f, -70.56f},
      {671.0f, 1005.84f, std::sqrt(671.0f * 671.0f + (kBasket - 1005.84f) * (kBasket - 1005.84f)) - 723.9f},
  };
  for (const DISTANCE_CASE& c : distances) {
    const float p[4] = {c.x, 0.0f, d * c.depth, 1.0f};
    EXPECT_NEAR(Rules_GetDistanceBeyondArc(p), c.distance, 1e-2f) << c.x << " " << c.depth;
  }
  RULES_STATE* r = Rules_GetState();
  std::swap(r->offence, r->defence);
  ASSERT_EQ(Rules_GetOffenceDirection(), -d);
  const float mirrored[4] = {700.0f, 0.0f, -d * 1200.0f, 1.0f};
  const float wrong_end[4] = {700.0f, 0.0f, d * 1200.0f, 1.0f};
  EXPECT_EQ(Rules_IsPointBeyondArc(mirrored, 0.0f), 1);
  EXPECT_EQ(Rules_IsPointBeyondArc(wrong_end, 0.0f), 1);  // far from the away team's basket
  EXPECT_NEAR(Rules_GetDistanceBeyondArc(mirrored), 29.44f, 1e-2f);
  EXPECT_GT(Rules_GetDistanceBeyondArc(wrong_end), 1000.0f);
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

// The signed distance past the line: the corner lines deeper than 1005.84,
// the arc elsewhere, at the end the direction names.
TEST(RulesCourt, ThreePointLineDistanceBySide) {
  Rules_ResetState();
  struct CASE {
    float x, z, direction, distance;
  };
  for (const CASE& c : {CASE{700.0f, 1200.0f, 1.0f, 700.0f - 670.56f}, CASE{-600.0f, -1200.0f, -1.0f, 600.0f - 670.56f},
                        CASE{0.0f, kBasket - 800.0f, 1.0f, 800.0f - 723.9f},
                        CASE{0.0f, -(kBasket - 700.0f), -1.0f, 700.0f - 723.9f},
                        CASE{700.0f, 1005.84f, 1.0f, std::hypot(700.0f, 1005.84f - kBasket) - 723.9f},
                        CASE{0.0f, 1200.0f, -1.0f, std::hypot(0.0f, 1200.0f + kBasket) - 723.9f}}) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_NEAR(Rules_GetThreePointLineDistance(p, c.direction), c.distance, 1e-3f) << c.x << " " << c.z;
  }
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  const float corner[4] = {700.0f, 0.0f, d * 1200.0f, 1.0f};
  EXPECT_NEAR(Rules_GetOffenceThreePointLineDistance(corner), 700.0f - 670.56f, 1e-3f);
  EXPECT_EQ(Rules_GetThreePointLineDistance(nullptr, 1.0f), 0.0f);
}

// The feet straddle a line only when the player stands on it (the feet lie
// 3 either side of the joints across, -7 to 24 along z): on the corner line, the free-throw
// line toward his own team's basket and the lane's side lines.
TEST_F(COURT_MATCH, FeetAgainstTheLines) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 1);
  Rules_GetState()->offence = Home();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  struct CASE {
    float x, z;
    int32_t on_three, behind_free_throw, outside_right, outside_left;
  };
  for (const CASE& c : {CASE{670.0f, 1230.0f, 1, 0, 1, 0}, CASE{725.0f, 1230.0f, 0, 0, 1, 0},
                        CASE{500.0f, 1230.0f, 0, 0, 1, 0}, CASE{0.0f, 800.0f, 0, 1, 0, 0},
                        CASE{0.0f, 860.0f, 0, 0, 0, 0}, CASE{-300.0f, 400.0f, 0, 1, 0, 1},
                        CASE{245.0f, 400.0f, 0, 1, 0, 0}}) {
    Stand(player, c.x, d * c.z);
    EXPECT_EQ(Rules_IsActorOnThreePointLine(player), c.on_three) << c.x << " " << c.z;
    EXPECT_EQ(Rules_IsActorBehindFreeThrowLine(player), c.behind_free_throw) << c.x << " " << c.z;
    EXPECT_EQ(Rules_IsActorOutsideLaneSide(player, 1), c.outside_right) << c.x << " " << c.z;
    EXPECT_EQ(Rules_IsActorOutsideLaneSide(player, -1), c.outside_left) << c.x << " " << c.z;
  }
  // The free-throw line is the one of the basket his own team attacks,
  // whoever has the ball.
  Stand(player, 0.0f, -d * 900.0f);
  Rules_GetState()->offence = Away();
  EXPECT_EQ(Rules_IsActorBehindFreeThrowLine(player), 1);
  Rules_GetState()->offence = Home();
  EXPECT_EQ(Rules_IsActorOnThreePointLine(nullptr), 0);
}

// Headings around the offence's basket: from the basket is the way back;
// the vector to a given team's basket uses that team's end; the depth test
// compares with the actor's depth toward the offence's basket.
TEST_F(COURT_MATCH, HeadingsDepthAndTeamBasket) {
  Start();
  RULES_STATE* r = Rules_GetState();
  r->offence = Home();
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  GAME_ACTOR* player = Slot(Home(), 2);
  GAME_ACTOR* other = Slot(Away(), 2);
  Stand(player, 200.0f, d * 300.0f);
  EXPECT_EQ((Rules_GetAngleFromBasket(player) - Rules_GetAngleToBasket(player)) & 0xffff, 0x8000);
  float v[4];
  Rules_GetVectorToTeamBasket(player, Away(), v);
  EXPECT_FLOAT_EQ(v[0], -200.0f);
  EXPECT_FLOAT_EQ(v[2], -d * kBasket - d * 300.0f);
  Rules_GetVectorToTeamBasket(player, nullptr, v);
  EXPECT_FLOAT_EQ(v[2], kBasket - d * 300.0f);
  EXPECT_EQ(Rules_IsActorShortOfDepth(player, 300.5f), 1);
  EXPECT_EQ(Rules_IsActorShortOfDepth(player, 300.0f), 0);
  // The other stands straight up the court from him: heading 0 for +z.
  Stand(other, 200.0f, d * 600.0f);
  const int32_t up = d > 0.0f ? 0 : 0x8000;
  EXPECT_EQ(Rules_IsAngleToActorWithin(player, other, up + 0x100, 0x101), 1);
  EXPECT_EQ(Rules_IsAngleToActorWithin(player, other, up + 0x100, 0x100), 0);
  EXPECT_EQ(Rules_IsAngleToActorWithin(player, nullptr, up, 0x4000), 0);
}

// Facing the basket or up the court is not facing away; a quarter turn
// past both is; the third actor being one of the pair answers 0.
TEST_F(COURT_MATCH, FacingAwayFromTheAttack) {
  Start();
  Rules_GetState()->offence = Home();
  const int32_t up = Rules_GetOffenceDirection() > 0 ? 0 : 0x8000;
  GAME_ACTOR* player = Slot(Home(), 2);
  GAME_ACTOR* other = Slot(Home(), 3);
  GAME_ACTOR* third = Slot(Away(), 1);
  // Straight below the basket: the basket and the attack share a heading.
  Stand(player, 0.0f, static_cast<float>(Rules_GetOffenceDirection()) * 300.0f);
  for (const auto& [facing, away] : {std::pair{up, 0}, std::pair{up + 0x4000, 0}, std::pair{up + 0x4100, 1},
                                     std::pair{up + 0x8000, 1}, std::pair{up - 0x4100, 1}}) {
    Anim_TurnActorTo(player, facing & 0xffff);
    EXPECT_EQ(Rules_IsFacingAwayFromAttack(player, other, third), away) << std::hex << facing;
    EXPECT_EQ(Rules_IsFacingAwayFromAttack(player, other, other), 0);
    EXPECT_EQ(Rules_IsFacingAwayFromAttack(player, other, player), 0);
  }
}

// The aim is measured from the basket near it, from straight up the court
// far from it, and from a heading between those in the band.
TEST_F(COURT_MATCH, BlendedAimAngleByDistance) {
  Start();
  Rules_GetState()->offence = Home();
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  GAME_ACTOR* player = Slot(Home(), 2);
  const float basket[4] = {0.0f, 0.0f, d * kBasket, 1.0f};
  // 500 from the basket off to its side: the basket is the reference.
  Stand(player, 500.0f, d * kBasket);
  EXPECT_EQ(Rules_GetBlendedAimAngle(basket, player), 0);
  // Far up the court: straight up is the reference, the basket a little off.
  Stand(player, 500.0f, -d * 200.0f);
  const float ahead[4] = {500.0f, 0.0f, d * 600.0f, 1.0f};
  EXPECT_EQ(Rules_GetBlendedAimAngle(ahead, player), 0);
  EXPECT_NE(Rules_GetBlendedAimAngle(basket, player), 0);
  // Half way through the band the reference is half way round.
  Stand(player, 914.4f, d * kBasket);
  const int32_t to_basket = Rules_GetAngleToBasket(player);
  const int32_t attack = d > 0.0f ? 0 : -0x8000;
  const int32_t half = static_cast<int16_t>(static_cast<uint16_t>(attack - to_basket)) / 2;
  EXPECT_NEAR(Rules_GetBlendedAimAngle(basket, player), -half, 2);
  EXPECT_EQ(Rules_GetBlendedAimAngle(nullptr, player), 0);
}

// A player's side is the sign of his spot's z; near centre court the
// fixed spot on the centre line answers; without a player the first team
// record is on the negative side.
TEST_F(COURT_MATCH, TheStandSideSignOfAPlayerOrATeam) {
  Start();
  GAME_ACTOR* player = Slot(Home(), 2);
  float spot[4];
  int32_t heading = 0;
  ASSERT_EQ(Player_GetKindStandPosition(player, spot, &heading), PLAYER_STAND_NONE) << "a court player stands where he is";
  struct CASE {
    float x, z, sign;
  };
  for (const CASE& c : {CASE{0.0f, 500.0f, 1.0f}, CASE{300.0f, -0.5f, -1.0f}, CASE{60.0f, 70.0f, 1.0f},
                        CASE{40.0f, 40.0f, -1.0f}, CASE{0.0f, 60.9f, -1.0f}}) {
    Stand(player, c.x, c.z);
    EXPECT_EQ(Rules_GetStandSideSign(Home(), player), c.sign) << c.x << " " << c.z;
  }
  EXPECT_EQ(Rules_GetStandSideSign(Player_GetTeamGameRecord(0), nullptr), -1.0f);
  EXPECT_EQ(Rules_GetStandSideSign(Player_GetTeamGameRecord(1), nullptr), 1.0f);
  EXPECT_EQ(Rules_GetStandSideSign(nullptr, nullptr), 1.0f);
}

// A route stays valid while its segment keeps within a quarter turn of the
// recorded heading and the actor is no more than 91.44 further from its
// end than recorded; without a check it is always valid.
TEST_F(COURT_MATCH, ARouteCheckHoldsTheHeadingAndTheDistance) {
  Start();
  GAME_ACTOR* runner = Slot(Away(), 1);
  Stand(runner, 0.0f, 0.0f);
  RULES_ROUTE_CHECK route = {1, runner, {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 500.0f, 1.0f}, 0, 400.0f};
  struct CASE {
    int32_t heading;
    float distance;
    int32_t valid;
  };
  for (const CASE& c : {CASE{0, 420.0f, 1}, CASE{0x4000, 408.6f, 1}, CASE{0x4001, 500.0f, 0},
                        CASE{-0x4001, 500.0f, 0}, CASE{0, 408.5f, 0}, CASE{0xC000, 500.0f, 1}}) {
    route.heading = c.heading;
    route.distance = c.distance;
    EXPECT_EQ(Rules_IsRouteCheckValid(&route), c.valid) << c.heading << " " << c.distance;
  }
  route.check = 0;
  route.heading = 0x8000;
  EXPECT_EQ(Rules_IsRouteCheckValid(&route), 1);
  EXPECT_EQ(Rules_IsRouteCheckValid(nullptr), 1);
}

TEST_F(COURT_MATCH, ATimeIsPastOnlyOnceTheGameplayClockIsBeyondIt) {
  Start();
  const float now = GameTimer_GetRootSeconds();
  const float before = now - 0.5f, same = now, after = now + 0.5f;
  EXPECT_EQ(Rules_IsPastTime(&before), 1);
  EXPECT_EQ(Rules_IsPastTime(&same), 0);
  EXPECT_EQ(Rules_IsPastTime(&after), 0);
  EXPECT_EQ(Rules_IsPastTime(nullptr), 0);
}

}  // namespace rules_court_test
