#include "gameplay/anim/pairs/pair_searches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/rules/state/rules_state.h"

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

// Two-actor animations without clips (only their recorded placements) and a
// body-up graph with one contact row, laid out in window pages.
struct CONTACT_GRAPH {
  struct TWO_ACTOR {
    ANIM_MULTI_CLIP head;
    ANIM_MULTI_ACTOR_ENTRY entries[2];
  };
  struct LAYOUT {
    ANIM_GRAPH graph;
    ANIM_CONTACT_GRAPH_ROW rows[1];
    ANIM_GRAPH_NODE node;
    TWO_ACTOR own, counterpart;
  };
  LAYOUT* p = static_cast<LAYOUT*>(Window_AllocPages(sizeof(LAYOUT), 1));
  CONTACT_GRAPH() {
    std::memset(p, 0, sizeof *p);
    p->graph.list_f_count = 1;
    p->graph.list_f = Window_ToOffset(p->rows);
    p->rows[0] = {KZPTR32<ANIM_GRAPH_NODE>::FromOffset(Window_ToOffset(&p->node)), -0x4000, 0x4000, 7};
    p->node.resource = KZPTR32<ANIM_MULTI_CLIP>::FromOffset(Window_ToOffset(&p->own));
    for (TWO_ACTOR* t : {&p->own, &p->counterpart}) t->head.actor_count = 2;
    p->own.head.link = KZPTR32<ANIM_MULTI_CLIP>::FromOffset(Window_ToOffset(&p->counterpart));
    p->counterpart.head.link = KZPTR32<ANIM_MULTI_CLIP>::FromOffset(Window_ToOffset(&p->own));
  }
  ~CONTACT_GRAPH() { Window_FreePages(p, sizeof(LAYOUT)); }
  static void Place(TWO_ACTOR* t, float x, float z, int32_t angle) {
    std::memcpy(&t->entries[1].words[0], &x, 4);
    std::memcpy(&t->entries[1].words[1], &z, 4);
    t->entries[1].words[2] = static_cast<uint32_t>(angle);
  }
};

TEST(PairSearchContact, LowestCostBelowOneWithinTheAngleRange) {
  CONTACT_GRAPH g;
  BARE actor(0.0f, 0.0f), partner(0.0f, 100.0f);
  actor.physics.velocity[2] = 1.0f;  // running at the basket: angle 0
  // The partner stands 100 ahead facing 0; the own animation records him
  // there turned a quarter turn: a cost of exactly 1.0 is none.
  CONTACT_GRAPH::Place(&g.p->own, 0.0f, 100.0f, 0x4000);
  CONTACT_GRAPH::Place(&g.p->counterpart, 0.0f, 100.0f, 0);
  EXPECT_EQ(Anim_FindContactCandidateIn(g.p, &actor.actor, &partner.actor, 0, 1, 0), nullptr);
  CONTACT_GRAPH::Place(&g.p->own, 0.0f, 100.0f, 0x3fff);
  const ANIM_CONTACT_CANDIDATE* c = Anim_FindContactCandidateIn(g.p, &actor.actor, &partner.actor, 0, 1, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->mirrored, &g.p->own.head);
  EXPECT_EQ(c->animation, &g.p->counterpart.head);
  EXPECT_EQ(c->kind_value, 7);
  // Unmirrored the counterpart is measured: it fits at cost 0.
  EXPECT_EQ(Anim_FindContactCandidateIn(g.p, &actor.actor, &partner.actor, 0, 0, 0), c);
  CONTACT_GRAPH::Place(&g.p->counterpart, 0.0f, 200.0f, 0);  // 100 cm off: 2.69
  EXPECT_EQ(Anim_FindContactCandidateIn(g.p, &actor.actor, &partner.actor, 0, 0, 0), nullptr);
  // Running away from the basket lies outside the row's range.
  actor.physics.velocity[2] = -1.0f;
  EXPECT_EQ(Anim_FindContactCandidateIn(g.p, &actor.actor, &partner.actor, 0, 1, 0), nullptr);
  EXPECT_EQ(Anim_FindContactCandidateIn(nullptr, &actor.actor, &partner.actor, 0, 1, 0), nullptr);
}

struct PairSearchScreen : ::testing::Test {
  ANIM_SCREEN_ROW rows[2] = {};
  void SetUp() override {
    // The other recorded 100 ahead, the mover and the other both facing 0.
    rows[0] = {{}, 3641, 0, 0, 0, 0.0f, 100.0f, 0.0f, 0.0f, 1};
    rows[1] = {{}, 3641, 0, 0, 0, 0.0f, 80.0f, 0.0f, 0.0f, 0};  // nearer, leaves the court
    Anim_GetModuleTables()->screen_rows = {rows, 2};
  }
  void TearDown() override { Anim_RestoreModuleTables(); }
};

TEST_F(PairSearchScreen, NearestOffsetWithinTheRowsReachAndAngles) {
  BARE mover(0.0f, 0.0f), other(0.0f, 78.0f);
  EXPECT_EQ(Anim_FindScreenCandidate(0, &other.actor, &mover.actor, 0, 0), &rows[1]);
  EXPECT_EQ(Anim_FindScreenCandidate(0, &other.actor, &mover.actor, 0, 1), &rows[0]) << "need inside";
  other.physics.position[2] = 90.0f;  // beyond row 1's offset
  EXPECT_EQ(Anim_FindScreenCandidate(0, &other.actor, &mover.actor, 0, 0), &rows[0]);
  other.physics.position[2] = 100.5f;  // beyond every offset, angles still fit
  EXPECT_EQ(Anim_FindScreenCandidate(0, &other.actor, &mover.actor, 0, 0), nullptr);
  other.physics.position[2] = 90.0f;
  other.physics.facing = 9103;  // the other turned 50 degrees away
  EXPECT_EQ(Anim_FindScreenCandidate(0, &other.actor, &mover.actor, 0, 0), nullptr);
  other.physics.facing = 0;
  // Measured in the frame of the angle: a quarter turn puts the other aside.
  EXPECT_EQ(Anim_FindScreenCandidate(0x4000, &other.actor, &mover.actor, 0, 0), nullptr);
  // Mirrored, a row recorded to the right matches an other to the left.
  rows[0].partner_offset_x = 30.0f;
  rows[0].partner_offset_z = 90.0f;
  rows[0].partner_bearing = static_cast<int16_t>(Util_Atan2Angle16(30.0f, 90.0f));
  other.physics.position[0] = -30.0f;
  EXPECT_EQ(Anim_FindScreenCandidate(0, &other.actor, &mover.actor, 1, 1), &rows[0]);
  EXPECT_EQ(Anim_FindScreenCandidate(0, &other.actor, &mover.actor, 0, 1), nullptr);
}

TEST(PairSearchBump, NearestPointStrictlyUnderSixtyCentimetres) {
  ANIM_DIRECTION_ROW rows[2] = {{{}, 0, 0.0f}, {{}, 0x4000, 100.0f}};
  ANIM_REF_TABLES tables{};
  tables.direction_rows = {rows, 2};
  Anim_SetRefTables(&tables);
  BARE actor(0.0f, 0.0f);
  const struct {
    float x, z;
    int32_t row;  // -1 none
  } cases[] = {{0.0f, 60.96f, -1}, {0.0f, 60.9f, 0}, {100.0f, 10.0f, 1}, {50.0f, 0.0f, 0}};
  for (const auto& c : cases) {
    BARE other(c.x, c.z);
    const ANIM_DIRECTION_ROW* r = Anim_FindBumpCandidate(&actor.actor, &other.actor);
    EXPECT_EQ(r, c.row < 0 ? nullptr : &rows[c.row]) << c.x << "," << c.z;
  }
  actor.physics.facing = 0x4000;  // the side row now points along -z
  BARE behind(0.0f, -100.0f);
  EXPECT_EQ(Anim_FindBumpCandidate(&actor.actor, &behind.actor), &rows[1]);
  Anim_SetRefTables(nullptr);
}

TEST(PairSearchBasketApproach, NearListsInsideTheFarRingAndFacingTest) {
  const ANIM_CHOICE near_entry{0, nullptr, 0, 0, 0, {0, 0}, nullptr, nullptr, nullptr};
  const ANIM_CHOICE far_entry{0, nullptr, 0, 0, 0, {0, 0}, nullptr, nullptr, nullptr};
  const ANIM_CHOICE* near_list[] = {&near_entry, nullptr};
  const ANIM_CHOICE* far_list[] = {&far_entry, nullptr};
  const ANIM_CHOICE* empty[] = {nullptr};
  ANIM_BASKET_APPROACH_LISTS lists{{empty, near_list}, {empty, far_list}};
  float basket[4];
  Actor_GetBasketPoint(basket, 1);
  // The offence attacks the same basket: no offence team, direction 1.
  TEAM_GAME_RECORD* const offence = Rules_GetState()->offence;
  Rules_GetState()->offence = nullptr;
  // In front of the basket, seen from it along -z: direction 0x8000.
  const struct {
    float distance;
    int32_t a;
    const ANIM_CHOICE* want;
    int32_t near;
  } cases[] = {
      {500.0f, 0x8000, nullptr, -1},     // inside 548.64
      {600.0f, 0x8000, &near_entry, 1},  // facing, near
      {600.0f, 0, nullptr, -1},          // not facing, short of 670.56
      {700.0f, 0, &far_entry, 0},
      {1400.0f, 0x8000, &far_entry, 0},  // beyond 1371.6: never near
  };
  for (const auto& c : cases) {
    BARE b(0.0f, basket[2] - c.distance);
    int32_t near = -1;
    EXPECT_EQ(Anim_PickBasketApproachChoice(c.a, &b.actor, &lists, 0, 0, &near), c.want) << c.distance;
    EXPECT_EQ(near, c.near) << c.distance;
  }
  lists.near_lists[1] = empty;  // the near lists give nothing: between the rings none
  BARE mid(0.0f, basket[2] - 600.0f);
  EXPECT_EQ(Anim_PickBasketApproachChoice(0x8000, &mid.actor, &lists, 0, 0, nullptr), nullptr);
  EXPECT_EQ(Anim_PickBasketApproachChoice(0x8000, &mid.actor, &lists, 0, 1, nullptr), nullptr) << "mirrored: first lists";
  Rules_GetState()->offence = offence;
}

TEST(PairSearchChoiceByAngle, RangeHoldsTheAngleAndTheNearestTargetWins) {
  const ANIM_CHOICE a{0, nullptr, -0x2000, 0x2000, 0x1000, {0, 0}, nullptr, nullptr, nullptr};
  const ANIM_CHOICE b{0, nullptr, 0, 0x4000, 0x3000, {0, 0}, nullptr, nullptr, nullptr};
  const ANIM_CHOICE any{0, nullptr, 5, 5, -0x7000, {0, 0}, nullptr, nullptr, nullptr};
  const ANIM_CHOICE* list[] = {&a, &b, &any, nullptr};
  EXPECT_EQ(Anim_PickChoiceByAngle(0x1800, list), &a);
  EXPECT_EQ(Anim_PickChoiceByAngle(0x2800, list), &b) << "outside a's range";
  EXPECT_EQ(Anim_PickChoiceByAngle(-0x6000, list), &any) << "low = high holds every angle";
  const ANIM_CHOICE* only_b[] = {&b, nullptr};
  EXPECT_EQ(Anim_PickChoiceByAngle(-0x1000, only_b), nullptr);
}

}  // namespace pair_searches_test
