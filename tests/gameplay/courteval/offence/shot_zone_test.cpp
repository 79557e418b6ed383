#include "gameplay/courteval/offence/shot_zone.h"

#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace shot_zone_test {

using match_fixture::MATCH_TEST;

constexpr float kBasketZ = 1274.445f;

COURTEVAL_SHOT_ZONE Sector(int32_t id, float a, float b, float radius) {
  COURTEVAL_SHOT_ZONE z{};
  z.zone_id = id;
  z.element_count = 1;
  z.elements[0] = {0, {a, b, radius, 0.0f}};
  return z;
}
void AddEdge(COURTEVAL_SHOT_ZONE* z, float x0, float z0, float x1, float z1) {
  z->elements[z->element_count++] = {1, {x0, z0, x1, z1}};
}

// A made-up map: the basket area inside 121.92, a three-point ring from
// 600 (inside the 723.9 arc, so points between are walked in) listed
// before the two-point ring.
COURTEVAL_SHOT_ZONE_TABLE Map() {
  COURTEVAL_SHOT_ZONE_TABLE t{};
  t.zones[0] = Sector(1, -180.0f, 180.0f, 121.92f);
  t.zones[1] = Sector(10, -180.0f, 180.0f, 600.0f);
  t.zones[2] = Sector(2, -180.0f, 180.0f, 121.92f);
  t.count = 3;
  return t;
}

TEST(SHOT_ZONE, ParityOfSectorsAndEdges) {
  // One sector beyond 100 and the corner edge x = 670.56 along the baseline.
  COURTEVAL_SHOT_ZONE zone = Sector(5, -180.0f, 180.0f, 100.0f);
  AddEdge(&zone, 670.56f, 1005.84f, 670.56f, 1432.56f);
  COURTEVAL_SHOT_ZONE basket_area = zone;
  basket_area.zone_id = 1;
  const struct {
    float x, z;
    int32_t count;  // elements that hold the point
  } cases[] = {
      {50.0f, kBasketZ, 0},   // inside the radius, the edge not crossed
      {300.0f, kBasketZ, 1},  // beyond the radius only
      {700.0f, 1300.0f, 2},   // beyond the radius and across the edge
      {0.0f, kBasketZ, 0},    // the basket itself counts for no element
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CourtEval_IsPointInShotZone(&zone, c.x, c.z), c.count % 2 == 1) << c.x << " " << c.z;
    EXPECT_EQ(CourtEval_IsPointInShotZone(&basket_area, c.x, c.z), c.count % 2 == 0) << "zone 1 " << c.x;
  }
  // The basket point counts for no element, not even a sector from radius
  // 0 that holds every other point: it lies in no zone of sectors or edges,
  // only in a zone-1 record (held by an even count, none).
  COURTEVAL_SHOT_ZONE_TABLE around{};
  around.zones[0] = Sector(2, -180.0f, 180.0f, 0.0f);
  around.zones[1] = Sector(12, -180.0f, 180.0f, 0.0f);
  around.count = 2;
  EXPECT_EQ(CourtEval_IsPointInShotZone(&around.zones[0], 0.0f, kBasketZ - 0.01f), 1);
  EXPECT_EQ(CourtEval_IsPointInShotZone(&around.zones[0], 0.0f, kBasketZ), 0);
  EXPECT_EQ(CourtEval_FindShotZone(&around, 0.0f, kBasketZ, 0), -1);
  EXPECT_EQ(CourtEval_FindShotZone(&around, 0.0f, kBasketZ, 1), -1);
  around.zones[2] = Sector(1, -180.0f, 180.0f, 121.92f);
  around.count = 3;
  EXPECT_EQ(CourtEval_FindShotZone(&around, 0.0f, kBasketZ, 0), 2);
  // An edge parallel to the segment from the basket never counts.
  COURTEVAL_SHOT_ZONE parallel{};
  parallel.zone_id = 3;
  AddEdge(&parallel, 0.0f, kBasketZ - 10.0f, 0.0f, kBasketZ - 500.0f);
  EXPECT_EQ(CourtEval_IsPointInShotZone(&parallel, 0.0f, kBasketZ - 300.0f), 0);
}

TEST(SHOT_ZONE, SectorAnglesFromTheBasketInEitherOrder) {
  // 0 along +x, -90 toward the half-court line.
  const COURTEVAL_SHOT_ZONE forward = Sector(4, -90.0f, 0.0f, 0.0f);
  const COURTEVAL_SHOT_ZONE reversed = Sector(4, 0.0f, -90.0f, 0.0f);
  const struct {
    float x, z;
    int32_t in;
  } cases[] = {
      {100.0f, kBasketZ, 1},          // 0 degrees, inclusive
      {0.0f, kBasketZ - 300.0f, 1},   // -90, inclusive
      {100.0f, kBasketZ - 100.0f, 1},  // -45
      {-100.0f, kBasketZ - 100.0f, 0},  // -135
      {100.0f, kBasketZ + 30.0f, 0},   // behind the basket's line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CourtEval_IsPointInShotZone(&forward, c.x, c.z), c.in) << c.x << " " << c.z;
    EXPECT_EQ(CourtEval_IsPointInShotZone(&reversed, c.x, c.z), c.in) << c.x << " " << c.z;
  }
}

TEST(SHOT_ZONE, AThreePointZoneInsideTheArcWalksToTheBasket) {
  const COURTEVAL_SHOT_ZONE_TABLE t = Map();
  EXPECT_EQ(CourtEval_FindShotZone(&t, 0.0f, kBasketZ - 650.0f, 0), 2) << "walked into the two-point ring";
  EXPECT_EQ(CourtEval_FindShotZone(&t, 0.0f, kBasketZ - 650.0f, 1), 1) << "beyond the arc it stays";
  EXPECT_EQ(CourtEval_FindShotZone(&t, 0.0f, kBasketZ - 50.0f, 0), 0);

  // A three-point zone everywhere: after 50 steps of 7.62 there is none.
  COURTEVAL_SHOT_ZONE_TABLE only_three{};
  only_three.zones[0] = Sector(12, -180.0f, 180.0f, 0.0f);
  only_three.count = 1;
  EXPECT_EQ(CourtEval_FindShotZone(&only_three, 0.0f, kBasketZ - 1000.0f, 0), -1);
  // 381 cm from the basket it ends on the basket after 50 steps: no zone either.
  only_three.zones[0].elements[0].values[2] = 1.0f;
  EXPECT_EQ(CourtEval_FindShotZone(&only_three, 0.0f, kBasketZ - 380.0f, 0), -1);
  // Outside every record.
  COURTEVAL_SHOT_ZONE_TABLE near{};
  near.zones[0] = Sector(3, -180.0f, 180.0f, 900.0f);
  near.count = 1;
  EXPECT_EQ(CourtEval_FindShotZone(&near, 0.0f, kBasketZ - 100.0f, 0), -1);
}

class SHOT_ZONE_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
  void TearDown() override {
    CourtEval_SetShotZoneTable(nullptr);
    CourtEval_SetZoneSeams(nullptr);
    Rules_ResetState();  // the offence this test set
    MATCH_TEST::TearDown();
  }
};

int32_t g_tendency = 1;

TEST_F(SHOT_ZONE_MATCH, PointAndActorZonesInTheOffencesFrame) {
  GAME_ACTOR* a = Slot(Home(), 1);
  const float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(CourtEval_GetPointShotZone(point), 0) << "no table: no zone";
  const COURTEVAL_SHOT_ZONE_TABLE t = Map();
  CourtEval_SetShotZoneTable(&t);
  for (TEAM_GAME_RECORD* offence : {Home(), Away()}) {
    Rules_GetState()->offence = offence;
    const float d = static_cast<float>(Actor_GetAttackDirection(offence));
    const struct {
      float from_basket;
      int32_t zone;
    } cases[] = {{50.0f, 1}, {300.0f, 2}, {650.0f, 2}, {800.0f, 10}};
    for (const auto& c : cases) {
      const float p[4] = {0.0f, 0.0f, d * (kBasketZ - c.from_basket), 1.0f};
      EXPECT_EQ(CourtEval_GetPointShotZone(p), c.zone) << d << " " << c.from_basket;
    }
    a->physics->position[0] = 0.0f;
    a->physics->position[2] = d * (kBasketZ - 300.0f);
    EXPECT_EQ(CourtEval_GetActorShotZone(a), 2);
    a->physics->position[2] = d * (kBasketZ - 50.0f);
    EXPECT_EQ(CourtEval_GetActorShotZone(a), 1);
  }
}

TEST_F(SHOT_ZONE_MATCH, TendencyBonusByZoneKind) {
  const COURTEVAL_SHOT_ZONE_TABLE t = Map();
  CourtEval_SetShotZoneTable(&t);
  Rules_GetState()->offence = Home();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  GAME_ACTOR* a = Slot(Home(), 1);
  COURTEVAL_ZONE_SEAMS seams{};
  seams.GameType_GetZoneTendency = [](const GAME_ACTOR*, int32_t) { return g_tendency; };
  CourtEval_SetZoneSeams(&seams);
  const struct {
    float from_basket;
    int32_t tendency;
    float bonus;
  } cases[] = {{300.0f, 2, 0.05f}, {300.0f, 0, -0.05f}, {300.0f, 1, 0.0f},
               {800.0f, 2, 0.03f}, {800.0f, 0, -0.03f}};
  for (const auto& c : cases) {
    g_tendency = c.tendency;
    a->physics->position[0] = 0.0f;
    a->physics->position[2] = d * (kBasketZ - c.from_basket);
    EXPECT_FLOAT_EQ(CourtEval_GetZoneTendencyBonus(a), c.bonus) << c.from_basket << " " << c.tendency;
  }
  g_tendency = 1;
}

}  // namespace shot_zone_test
