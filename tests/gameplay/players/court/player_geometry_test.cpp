#include "gameplay/players/court/player_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace player_geometry_test {

using match_fixture::MATCH_TEST;

class GEOMETRY : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_generator_ = Util_GetGameRandomGenerator();
  }
  void TearDown() override {
    Util_GetGameRandomGenerator() = saved_generator_;
    MATCH_TEST::TearDown();
  }
  // Every joint of the pose an unturned frame at its own point; the feet at
  // (x, y, z) before their offsets.
  static void PlaceFeet(GAME_ACTOR* a, const float joint8[3], const float joint4[3]) {
    a->scale = 1.0f;
    for (int32_t j : {4, 8}) {
      ACTOR_MATRIX& m = a->pose[j];
      m = ACTOR_MATRIX{};
      for (int32_t r = 0; r < 4; ++r) m.m[r][r] = 1.0f;
      const float* p = j == 8 ? joint8 : joint4;
      m.m[3][0] = p[0], m.m[3][1] = p[1], m.m[3][2] = p[2];
    }
  }

 private:
  RANDOM_GENERATOR saved_generator_;
};

TEST_F(GEOMETRY, NearestTeamMateOpponentAndFreeBall) {
  match_fixture::MATCH_COUNTS one;
  one.home_court = 1;
  Start(one);
  GAME_ACTOR* only = Slot(Home(), 1);
  ASSERT_NE(only, nullptr);
  const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Player_FindNearestOnTeam(Home(), only, origin), nullptr);
  EXPECT_EQ(Player_FindNearestOnTeam(Home(), nullptr, origin), only);

  // Away slots 2 and 4 tie at 100 from the home player: the earlier wins;
  // skipping it gives the other.
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), 500.0f + 100.0f * s, 0.0f);
  Place(only, 0.0f, 0.0f);
  Place(Slot(Away(), 2), 100.0f, 0.0f);
  Place(Slot(Away(), 4), -100.0f, 0.0f);
  GAME_ACTOR* first = nullptr;
  for (GAME_ACTOR* p = Away()->first_player; p && !first; p = Actor_GetNextTeammate(p))
    if (p == Slot(Away(), 2) || p == Slot(Away(), 4)) first = p;
  GAME_ACTOR* second = first == Slot(Away(), 2) ? Slot(Away(), 4) : Slot(Away(), 2);
  EXPECT_EQ(Player_FindNearestOpponent(only, nullptr), first);
  EXPECT_EQ(Player_FindNearestOpponent(only, first), second);

  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->index = 3;
  ball->position[0] = 30.0f, ball->position[2] = 40.0f;
  EXPECT_EQ(Player_FindNearestFreeBall(only), ball);
  EXPECT_FLOAT_EQ(Player_GetDistanceToBall(only, ball), 50.0f);
  only->move_mask &= ~(1u << 3);
  EXPECT_EQ(Player_FindNearestFreeBall(only), nullptr);
  only->move_mask |= 1u << 3;
  Ball_SetHolder(ball, Slot(Away(), 1));
  EXPECT_EQ(Player_FindNearestFreeBall(only), nullptr);
}

TEST_F(GEOMETRY, AnglesFacingAndBetween) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  Place(b, 0.0f, 0.0f);
  Place(a, 100.0f, 0.0f);
  EXPECT_EQ(Player_GetAngleTo(b, a), 0x4000);
  EXPECT_EQ(Player_GetAngleTo(a, b), -0x4000);
  // b faces 0x4000 - 0x800: a is 0x800 off its root-motion facing.
  b->physics->facing = 0x3800;
  EXPECT_EQ(Player_IsFacedBy(a, b, 0x800), 1);
  EXPECT_EQ(Player_IsFacedBy(a, b, 0x7ff), 0);
  // Across the +-0x8000 seam: the heading from b is just above -0x8000,
  // the facing 0x200 past it stored as an unsigned 16-bit value.
  Place(a, -1.0f, -2000.0f);
  const int32_t toward = Player_GetAngleTo(b, a);
  ASSERT_LT(toward, -0x7f00);
  b->physics->facing = (toward + 0x200) & 0xffff;
  EXPECT_EQ(Player_IsFacedBy(a, b, 0x200), 1);
  EXPECT_EQ(Player_IsFacedBy(a, b, 0x1ff), 0);

  // The point 100 ahead of b; a exactly 121.92 farther still passes.
  const float point[4] = {0.0f, 0.0f, 100.0f, 1.0f};
  const float edge = 100.0f + 121.92f;
  Place(a, 0.0f, edge);
  EXPECT_EQ(Player_IsBetween(a, b, point, 0), 1);
  Place(a, 0.0f, std::nextafter(edge, 1e9f));
  EXPECT_EQ(Player_IsBetween(a, b, point, 0x4000), 0);
  // Off to one side: passes within the heading gap seen from b, not below it.
  Place(a, 30.0f, 40.0f);
  const int32_t gap = Player_GetAngleTo(b, a);
  ASSERT_GT(gap, 0x1000);
  EXPECT_EQ(Player_IsBetween(a, b, point, gap), 1);
  EXPECT_EQ(Player_IsBetween(a, b, point, gap - 1), 0);
  // To the assignment's position; none: 0.
  EXPECT_EQ(Player_IsBetweenToTarget(a, b, 0x4000), 0);
  a->assignment = Slot(Away(), 1);
  Place(a->assignment, 0.0f, 100.0f);
  EXPECT_EQ(Player_IsBetweenToTarget(a, b, gap), 1);
  EXPECT_EQ(Player_IsBetweenToTarget(a, b, gap - 1), 0);
}

// b plays a clip whose root turns a quarter turn toward +x over a second;
// half a second into it, through the player pass, he faces the actor his
// root motion turns toward, not the one his facing word still points at.
TEST_F(GEOMETRY, ATurningClipFacesWhereItsRootTurns) {
  Start();
  GAME_ACTOR* b = Slot(Home(), 1);
  GAME_ACTOR* ahead = Slot(Away(), 1);
  GAME_ACTOR* turned_to = Slot(Away(), 2);
  Place(b, 0.0f, 0.0f);
  b->physics->facing = b->anim_player->heading = 0;
  Place(ahead, 0.0f, 500.0f);
  Place(turned_to, 353.55339f, 353.55339f);  // 0x2000 from b
  clip_fixture::WINDOW_CLIP turning(clip_fixture::Turning(31, 0x4000));
  Anim_PlayerStartClip(b->anim_player, turning.Clip(), 0.0f, 1.0f);
  EXPECT_EQ(Player_IsFacedBy(ahead, b, 0x400), 1) << "not turned yet";
  EXPECT_EQ(Player_IsFacedBy(turned_to, b, 0x400), 0);
  GameTimer_StepRoot(0.5f);
  Player_AdvancePlayerAnimations();
  ASSERT_NEAR(b->anim_player->layer_a->time, 0.5f, 1e-5f);
  EXPECT_EQ(Anim_GetActorFacing(b), 0) << "the facing word still points ahead";
  EXPECT_EQ(Player_IsFacedBy(turned_to, b, 0x400), 1);
  EXPECT_EQ(Player_IsFacedBy(ahead, b, 0x400), 0);
}

// The squared distance the input layer reads is to the basket the actor's
// own team attacks (home +z, away -z), whichever team has the ball.
TEST_F(GEOMETRY, DistanceToTheBasketItsTeamAttacks) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  constexpr float kBasket = 1274.445f;
  GAME_ACTOR* home = Slot(Home(), 1);
  GAME_ACTOR* away = Slot(Away(), 1);
  ASSERT_EQ(Actor_GetAttackDirection(Home()), 1);
  ASSERT_EQ(Actor_GetAttackDirection(Away()), -1);
  Rules_GetState()->offence = Away();
  const struct {
    GAME_ACTOR* actor;
    float x, z, expected;
  } cases[] = {
      {home, 0.0f, 0.0f, kBasket * kBasket},                                     // centre court
      {home, 0.0f, kBasket, 0.0f},                                               // under its basket
      {away, 300.0f, -1000.0f, 300.0f * 300.0f + (kBasket - 1000.0f) * (kBasket - 1000.0f)},  // off to one side
  };
  for (const auto& c : cases) {
    Place(c.actor, c.x, c.z);
    EXPECT_FLOAT_EQ(Player_DistanceToBasketSquared(c.actor), c.expected) << c.x << " " << c.z;
  }
  EXPECT_FLOAT_EQ(Player_DistanceToBasketSquared(nullptr), kBasket * kBasket) << "no actor: the origin, direction 1";
}

TEST_F(GEOMETRY, FootPushAndFeetInCourt) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  float push[4];
  // Foot points: joint 8 + (3, -8, 24), (-1, -8, -7); joint 4 + (-3, -8, 24), (1, -8, -7).
  const float in8[3] = {0.0f, 8.0f, 0.0f}, in4[3] = {10.0f, 8.0f, 0.0f};
  PlaceFeet(a, in8, in4);
  EXPECT_EQ(Player_GetFootCourtPush(a, push, 0.0f), 1);
  EXPECT_EQ(push[0], 0.0f);
  EXPECT_EQ(push[2], 0.0f);
  EXPECT_EQ(Player_AreFeetInCourt(a, 0.0f), 1);

  // Joint 8 raised to y 14: its feet at 6 (> 5.08) stand 10 past the +x
  // sideline and 20 past the -z baseline: pushed, stance still fine.
  const float raised[3] = {769.0f, 14.0f, -1432.56f - 13.0f};
  PlaceFeet(a, raised, in4);
  EXPECT_EQ(Player_GetFootCourtPush(a, push, 0.0f), 1);
  EXPECT_NEAR(push[0], 10.0f, 1e-3f);
  EXPECT_NEAR(push[2], -20.0f, 1e-3f);
  EXPECT_EQ(push[1], 0.0f);
  EXPECT_EQ(Player_AreFeetInCourt(a, 0.0f), 0);

  // Lowered to exactly 5.08: the same push, and the stance fails.
  const float planted[3] = {769.0f, 8.0f + 5.08f, -1432.56f - 13.0f};
  PlaceFeet(a, planted, in4);
  EXPECT_EQ(Player_GetFootCourtPush(a, push, 0.0f), 0);
  EXPECT_NEAR(push[0], 10.0f, 1e-3f);

  // The margin shrinks the court: feet at x 10..13 are inside 762 - 748
  // only up to 14.
  const float near8[3] = {10.0f, 8.0f, 0.0f}, near4[3] = {12.0f, 8.0f, 0.0f};
  PlaceFeet(a, near8, near4);
  EXPECT_EQ(Player_AreFeetInCourt(a, 748.0f), 1);
  EXPECT_EQ(Player_AreFeetInCourt(a, 749.5f), 0);
  EXPECT_EQ(Player_GetFootCourtPush(a, push, 749.5f), 0);
  EXPECT_NEAR(push[0], 13.0f - 12.5f, 1e-3f);
}

// The body's own position against the court's half extents: a line is
// inside, a hair past it is not, on either axis and either side.
TEST_F(GEOMETRY, InBoundsIsThePositionWithinTheCourtLinesInclusive) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  struct CASE {
    float x, z;
    int32_t in;
  };
  const CASE cases[] = {{0.0f, 0.0f, 1},         {762.0f, 0.0f, 1},          {-762.0f, -1432.56f, 1},
                        {0.0f, 1432.56f, 1},     {762.05f, 0.0f, 0},         {-762.05f, 0.0f, 0},
                        {0.0f, -1432.6f, 0},     {800.0f, 1500.0f, 0}};
  for (const CASE& c : cases) {
    a->physics->position[0] = c.x;
    a->physics->position[2] = c.z;
    EXPECT_EQ(Player_IsInBounds(a), c.in) << c.x << ", " << c.z;
  }
  EXPECT_EQ(Player_IsInBounds(nullptr), 0);
}

// In the ball save the body itself must stay inside the full court; in any
// other state only planted feet count.
TEST_F(GEOMETRY, FootPushInTheBallSaveAlsoWantsTheBodyInside) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  float push[4];
  const float in8[3] = {0.0f, 8.0f, 0.0f}, in4[3] = {10.0f, 8.0f, 0.0f};
  PlaceFeet(a, in8, in4);
  struct CASE {
    const ANIM_STATE_DESC* state;
    float x, z;
    int32_t result;
  } const cases[] = {
      {&ANIM_STATE_BALL_SAVE, 0.0f, 0.0f, 1},       {&ANIM_STATE_BALL_SAVE, 762.0f, -1432.56f, 1},
      {&ANIM_STATE_BALL_SAVE, 762.5f, 0.0f, 0},     {&ANIM_STATE_BALL_SAVE, 0.0f, -1433.0f, 0},
      {&ANIM_STATE_MOVE, 762.5f, 0.0f, 1},          {nullptr, 0.0f, 1433.0f, 1},
  };
  for (const CASE& c : cases) {
    a->anim_state->desc = c.state;
    Place(a, c.x, c.z);
    EXPECT_EQ(Player_GetFootCourtPush(a, push, 0.0f), c.result) << c.x << ", " << c.z;
    EXPECT_EQ(push[0], 0.0f) << "the feet stand inside";
  }
  // The margin shrinks only the feet's court, not the body's.
  a->anim_state->desc = &ANIM_STATE_BALL_SAVE;
  Place(a, 700.0f, 0.0f);
  EXPECT_EQ(Player_GetFootCourtPush(a, push, 100.0f), 1);
}

TEST_F(GEOMETRY, ScreenStateIsTheActionStatesScreenRecordOrCategory23) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  GAME_ACTOR* c = Slot(Away(), 1);
  Place(a, 0.0f, 0.0f);
  Place(b, 0.0f, 100.0f);
  Place(c, 0.0f, 50.0f);
  static const ANIM_STATE_DESC kScreen = {0x23000000u};
  LOCOMOTION_SET record{};
  struct CASE {
    const char* what;
    const ANIM_STATE_DESC* state;
    bool with_record;
    uint32_t low_flags;
    int32_t screen;
  } const cases[] = {
      {"action state, screen flags", &ANIM_STATE_ACTION, true, 0x80000001u, 1},
      {"action state, screen flags among others", &ANIM_STATE_ACTION, true, 0x8ff00ff1u, 1},
      {"action state, bit 12 set", &ANIM_STATE_ACTION, true, 0x80001001u, 0},
      {"action state, bit 31 clear", &ANIM_STATE_ACTION, true, 0x00000001u, 0},
      {"action state without a secondary record", &ANIM_STATE_ACTION, false, 0, 0},
      {"category 0x23", &kScreen, false, 0, 1},
      {"another state of category 1", &ANIM_STATE_MOVE, true, 0x80000001u, 0},
  };
  for (const CASE& k : cases) {
    c->anim_state->desc = k.state;
    record.mask_low = k.low_flags;
    MultiAnim_LocomotionBlock(c->anim_state)->active.set = k.with_record ? &record : nullptr;
    EXPECT_EQ(Player_IsScreenState(c), k.screen) << k.what;
    EXPECT_EQ(Player_ClassifyCutAround(a, b, c), k.screen ? 2 : 0) << k.what;
  }
  MultiAnim_LocomotionBlock(c->anim_state)->active.set = nullptr;
}

TEST_F(GEOMETRY, CutAroundAScreen) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  static const ANIM_STATE_DESC kScreen = {0x23000004u};
  static const ANIM_STATE_DESC kOther = {0x24000000u};
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  GAME_ACTOR* c = Slot(Away(), 1);
  c->anim_state->desc = &kScreen;
  Place(a, 0.0f, 0.0f);
  Place(c, 0.0f, 50.0f);
  // The home team attacks +z.
  struct CASE {
    float bx, bz;
    int32_t expected;
  } cases[] = {
      {0.0f, 243.84f, 1},   // exactly 243.84: the direction test, b ahead
      {0.0f, 121.92f, 2},   // exactly 121.92: near
      {0.0f, 121.93f, 1},
      {0.0f, 243.85f, 4},   // beyond 243.84
      {0.0f, -100.0f, 3},   // b behind a, c ahead: opposite sides
      {200.0f, 0.0f, 1},    // level with a (dot 0 is not negative)
  };
  for (const CASE& k : cases) {
    Place(b, k.bx, k.bz);
    EXPECT_EQ(Player_ClassifyCutAround(a, b, c), k.expected) << k.bx << ", " << k.bz;
  }
  // The direction test with b behind: c behind as well, so the dot is positive.
  Place(c, 0.0f, -50.0f);
  Place(b, 0.0f, -243.84f);
  EXPECT_EQ(Player_ClassifyCutAround(a, b, c), 3);
  Rules_GetState()->offence = Away();  // attacks -z: now b is ahead
  EXPECT_EQ(Player_ClassifyCutAround(a, b, c), 1);
  c->anim_state->desc = &kOther;
  EXPECT_EQ(Player_ClassifyCutAround(a, b, c), 0);
  c->anim_state->desc = nullptr;
  EXPECT_EQ(Player_ClassifyCutAround(a, b, c), 0);
}

TEST(COURT_EDGE, CornersFirstThenLines) {
  const float e = 1432.56f;
  struct CASE {
    float x, z;
    int32_t d, half, corner, edge;
  } cases[] = {
      {-700.0f, 100.0f, 1, 1, 0, 4},    // near the (-762, 0) corner and the -x sideline: the corner only
      {700.0f, e - 100.0f, 1, 1, 3, 4},
      {-700.0f, 600.0f, 1, 1, 4, 2},    // -x sideline
      {700.0f, 600.0f, 1, 1, 4, 3},     // +x sideline
      {0.0f, 100.0f, 1, 1, 4, 0},       // centre line
      {0.0f, e - 100.0f, 1, 1, 4, 1},   // attacked baseline
      {0.0f, 600.0f, 1, 1, 4, 4},
      {700.0f, -e + 100.0f, 1, 0, 1, 4},  // other half: its far corners only
      {0.0f, -e + 100.0f, 1, 0, 4, 0},    // other half: its baseline reads 0
      {0.0f, -100.0f, 1, 0, 4, 4},        // other half: the centre line is not tested
      {-700.0f, -600.0f, 1, 0, 4, 2},
      {-700.0f, -e + 50.0f, -1, 1, 2, 4},  // attacking -z: (-762, -end) is corner 2
      {0.0f, e - 50.0f, -1, 0, 4, 0},
  };
  for (const CASE& c : cases) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    PLAYER_COURT_EDGE out{-1, -1, -1};
    Player_GetCourtEdgeProximity(&out, p, c.d);
    EXPECT_EQ(out.half, c.half) << c.x << ", " << c.z << ", " << c.d;
    EXPECT_EQ(out.corner, c.corner) << c.x << ", " << c.z << ", " << c.d;
    EXPECT_EQ(out.edge, c.edge) << c.x << ", " << c.z << ", " << c.d;
  }
}

TEST_F(GEOMETRY, RestartVariantDrawsOncePerCall) {
  ACTOR_VENUE_SERVICES venue{};
  venue.mascot_forced = [] { return 1; };
  Actor_SetVenueServices(&venue);
  Start();
  GAME_ACTOR* mascot = Actor_GetKindHead(ACTOR_KIND_MASCOT);
  ASSERT_NE(mascot, nullptr);
  RULES_STATE* rules = Rules_GetState();
  Util_GetGameRandomGenerator().Seed(20261217u);
  // Fixed kinds draw nothing.
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  const int32_t fixed[][2] = {{17, 5}, {15, 4}, {16, 4}};
  for (const auto& f : fixed) {
    rules->restart_kind = f[0];
    EXPECT_EQ(Player_PickRestartVariant(mascot), f[1]);
    EXPECT_EQ(Actor_AsStaff(mascot)->cleared_word, f[1]);
  }
  EXPECT_EQ(std::memcmp(&before, &Util_GetGameRandomGenerator(), sizeof before), 0);
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();

  rules->restart_kind = 0;
  constexpr int32_t kCalls = 6000;
  int32_t twos = 0;
  for (int32_t i = 0; i < kCalls; ++i) {
    const uint32_t k = static_cast<uint32_t>(copy.Next()) % 3u + 1u;
    const int32_t v = Player_PickRestartVariant(mascot);
    ASSERT_EQ(v, k == 1u ? 2 : static_cast<int32_t>(k)) << i;
    ASSERT_EQ(Actor_AsStaff(mascot)->cleared_word, v);
    twos += v == 2;
  }
  EXPECT_NEAR(static_cast<double>(twos) / kCalls, 2.0 / 3.0, 0.02);
  // A player keeps it in its court slot.
  GAME_ACTOR* p = Slot(Home(), 1);
  rules->restart_kind = 17;
  EXPECT_EQ(Player_PickRestartVariant(p), 5);
  EXPECT_EQ(Actor_AsPlayer(p)->court_slot, 5);
}

}  // namespace player_geometry_test
