#include "gameplay/anim/pair_searches.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/random.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/anim_tables.h"

namespace pair_searches_test {

// A bare actor at a point: facing 0 (no animation records), scale 1.
struct BARE {
  ACTOR_PHYSICS physics{};
  GAME_ACTOR actor{};
  BARE(float x, float z) {
    physics.position[0] = x;
    physics.position[2] = z;
    physics.position[3] = 1.0f;
    actor.physics = &physics;
    actor.scale = 1.0f;
  }
};

struct PairSearchFacingEntry : ::testing::Test {
  ANIM_EVENT_ROW rows[4] = {};
  ANIM_REF_TABLES tables{};
  void SetUp() override {
    // Travel 100 fits a wanted travel of 75..100.
    rows[0] = {{1, nullptr}, 2, 0, 0.0f, 100.0f, 100.0f, 0};
    rows[1] = {{2, nullptr}, 2, 0, 30.0f, 100.0f, 100.0f, 0};
    rows[2] = {{3, nullptr}, 2, 0, 0.0f, 100.0f, 100.0f, 0};  // ties row 0
    rows[3] = {{4, nullptr}, 3, 0, 0.0f, 100.0f, 100.0f, 0};  // another kind
    tables.event_rows = {rows, 4};
    Anim_SetRefTables(&tables);
  }
  void TearDown() override { Anim_SetRefTables(nullptr); }
};

TEST_F(PairSearchFacingEntry, TravelWindowAndNearestMark) {
  BARE b(0.0f, 0.0f);
  ANIM_FACING_QUERY q{{30.0f, 0.0f, 100.0f, 1.0f}, 2, 90.0f, 0, 0};
  // Heading 0 at the origin: the target is (30 across, 100 ahead).
  EXPECT_EQ(Anim_FindFacingEntry(&b.actor, &q), &rows[1]);
  q.mirror = 1;  // row 1's mark moves to -30
  EXPECT_EQ(Anim_FindFacingEntry(&b.actor, &q), &rows[0]);
  q.mirror = 0;
  q.target[0] = 0.0f;  // rows 0 and 2 tie: the first stays
  EXPECT_EQ(Anim_FindFacingEntry(&b.actor, &q), &rows[0]);
  const struct {
    float wanted;
    bool found;
  } cases[] = {{75.0f, true}, {100.0f, true}, {74.0f, false}, {101.0f, false}};
  for (const auto& c : cases) {
    q.travel = c.wanted;
    EXPECT_EQ(Anim_FindFacingEntry(&b.actor, &q) != nullptr, c.found) << c.wanted;
  }
  q.travel = 90.0f;
  q.kind = 4;
  EXPECT_EQ(Anim_FindFacingEntry(&b.actor, &q), nullptr);
}

TEST(PairSearchApproachHeading, BendsByTheTravelAndFallsBackToTheDirection) {
  BARE b(0.0f, 0.0f);
  const float p[4] = {0.0f, 0.0f, 200.0f, 1.0f};  // straight ahead
  EXPECT_EQ(Anim_GetApproachHeading(p, &b.actor, 100.0f, 0), 0);
  // sin(90 deg) x 100 / 200 = 0.5: asin 30 degrees, 5461 units.
  const int32_t h = Anim_GetApproachHeading(p, &b.actor, 100.0f, 0x4000);
  EXPECT_NEAR(h, 0x4000 - 5461, 2);
  // q = 2: no solution, the direction.
  EXPECT_EQ(Anim_GetApproachHeading(p, &b.actor, 400.0f, 0x4000), 0);
  EXPECT_EQ(Anim_GetApproachHeading(b.physics.position, &b.actor, 400.0f, 0x4000), 0);  // on the point
}

TEST(PairSearchApproachEntry, FlagsBiasAndTiesWithinThirtyDegrees) {
  BARE b(0.0f, 0.0f);
  const float p[4] = {0.0f, 0.0f, 300.0f, 1.0f};
  ANIM_TWO_REF_ROW rows[4] = {};
  rows[0].flags = 2;  // no bit 0 or 4
  rows[1].flags = 5;
  rows[2].flags = 1;
  rows[3].flags = 4;
  for (ANIM_TWO_REF_ROW& r : rows) r.forward_travel = 0.0f;  // heading = direction 0
  int32_t turn = 99;
  // Kind 1 with left only: bits 4 and 1 required.
  EXPECT_EQ(Anim_PickApproachEntry(4, &b.actor, rows, p, 1, 1, 0, &turn), &rows[1]);
  EXPECT_EQ(turn, -2731);
  EXPECT_EQ(Anim_PickApproachEntry(2, &b.actor, rows, p, 1, 1, 1, &turn), &rows[1]) << "both flags: bit 0 only";
  EXPECT_EQ(turn, 2731);
  EXPECT_EQ(Anim_PickApproachEntry(1, &b.actor, rows, p, 1, 0, 0, &turn), nullptr);
  EXPECT_EQ(turn, 0);
  // Every row within +-30 degrees costs 0: the draw spreads over all four.
  std::set<const ANIM_TWO_REF_ROW*> seen;
  Util_GetGameRandomGenerator().Seed(11);
  for (int32_t i = 0; i < 64; ++i) seen.insert(Anim_PickApproachEntry(4, &b.actor, rows, p, 0, 0, 0, &turn));
  EXPECT_EQ(seen.size(), 4u);
  // A row turned past 30 degrees loses to one inside.
  const float side[4] = {300.0f, 0.0f, 300.0f, 1.0f};  // 45 degrees: cost 8192 - 2731 - 5461 = 0
  const float far[4] = {300.0f, 0.0f, 0.0f, 1.0f};     // 90 degrees
  EXPECT_NE(Anim_PickApproachEntry(4, &b.actor, rows, side, 0, 0, 0, &turn), nullptr);
  EXPECT_NE(Anim_PickApproachEntry(4, &b.actor, rows, far, 0, 0, 0, &turn), nullptr) << "the nearest still wins";
}

struct PairSearchNamedRows : ::testing::Test {
  ANIM_NAMED_REACTION_ROW rows[3] = {};
  void SetUp() override {
    rows[0] = {{1, nullptr}, {0, 0}, 0x4u, 7u};
    rows[1] = {{2, nullptr}, {0, 0}, 0x8u | ANIM_NAMED_REACTION_SHARED, 7u};
    rows[2] = {{3, nullptr}, {0, 0}, 0x4u, 9u};
    Anim_SetNamedReactionRows(rows, 3);
    Util_GetGameRandomGenerator().Seed(5);
  }
  void TearDown() override { Anim_SetNamedReactionRows(nullptr, 0); }
};

TEST_F(PairSearchNamedRows, OffersPlainAndMirroredAndSkipsRowsInUse) {
  ANIM_NAMED_REACTION_PICK out{};
  // Mask 0xc value 4: row 0 plain, row 1 mirrored (8 becomes 4).
  std::set<std::pair<int32_t, int32_t>> seen;
  for (int32_t i = 0; i < 40; ++i) {
    ASSERT_EQ(Anim_PickNamedReactionRow(rows, &out, 3, 0xc, 0x4, 7u), 1);
    seen.insert({out.index, out.mirrored});
    EXPECT_EQ(out.row, &rows[out.index]);
  }
  EXPECT_EQ(seen, (std::set<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}}));
  // In use: row 0 drops out, the shareable row 1 stays.
  Anim_SetNamedReactionInUse(0, 1);
  Anim_SetNamedReactionInUse(1, 1);
  for (int32_t i = 0; i < 8; ++i) {
    ASSERT_EQ(Anim_PickNamedReactionRow(rows, &out, 3, 0xc, 0x4, 7u), 1);
    EXPECT_EQ(out.index, 1);
  }
  EXPECT_EQ(Anim_PickNamedReactionRow(rows, &out, 3, 0xc, 0x0, 7u), 0);
  EXPECT_EQ(out.row, nullptr);
  EXPECT_EQ(Anim_PickNamedReactionRow(rows, &out, 3, 0xc, 0x4, 0x378ac303u), 0) << "no generic row";
}

int32_t g_box_found = 0;
ANIM_OBSTACLE_BOX g_box{};
int32_t FirstBox(uint32_t mask, ANIM_OBSTACLE_BOX* out) {
  if (mask != 8u || !g_box_found) return 0;
  *out = g_box;
  return 1;
}

TEST(PairSearchSideSpot, ClampsToTheBoxSideOrFailsWithoutOne) {
  ANIM_PAIR_SEARCH_SERVICES s{FirstBox};
  Anim_SetPairSearchServices(&s);
  BARE b(0.0f, 400.0f);
  float point[4];
  int32_t heading = 0;
  int32_t row[6] = {};
  g_box_found = 0;
  EXPECT_EQ(Anim_GetSideSpot(&b.actor, row, point, &heading), 0);
  g_box_found = 1;
  g_box = {1.0f, {650.0f, 700.0f}};
  ASSERT_EQ(Anim_GetSideSpot(&b.actor, row, point, &heading), 1);
  EXPECT_FLOAT_EQ(point[0], 609.6f);
  EXPECT_FLOAT_EQ(point[2], 152.4f);
  EXPECT_GE(heading, 0x4000 - 2731);
  EXPECT_LE(heading, 0x4000 + 2731);
  row[5] = 1;
  ASSERT_EQ(Anim_GetSideSpot(&b.actor, row, point, &heading), 1);
  EXPECT_FLOAT_EQ(point[0], 650.0f + 60.96f);
  g_box.sign_value = -1.0f;
  ASSERT_EQ(Anim_GetSideSpot(&b.actor, row, point, &heading), 1);
  EXPECT_FLOAT_EQ(point[0], 700.0f - 60.96f);
  Anim_SetPairSearchServices(nullptr);
  EXPECT_EQ(Anim_GetSideSpot(&b.actor, row, point, &heading), 0);
}

}  // namespace pair_searches_test
