// Handing the court spots to the offence's slots: mirroring by the attack
// direction, the nearest spot, the chooser's limits and the side and
// neighbour closures of a layout.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/court/court_spot_layout.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "league/records/play_attributes.h"
#include "tests/support/match_fixture.h"

namespace court_spot_layout_test {

using match_fixture::MATCH_TEST;

constexpr uint32_t Bit(int32_t s) { return 1u << s; }

CourtSpotLayout FreshLayout() {
  CourtSpotLayout l{};
  l.free_mask = l.second_free_mask = 0xFFFFFFF8u;
  return l;
}

class SPOT_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Player_SetGameFlags(0, 1);  // ratings through the per-game cache
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  // The side attacking -z takes the ball.
  static TEAM_GAME_RECORD* NegativeSideOnOffence() {
    RULES_STATE* r = Rules_GetState();
    r->offence = Actor_GetAttackDirection(Home()) < 0 ? Home() : Away();
    r->defence = r->offence->opponent;
    return r->offence;
  }
};

TEST(CourtSpotLayout, NearestSpotOfAMask) {
  Rules_ResetState();
  struct CASE {
    float x, z;
    uint32_t mask;
    int32_t spot;
  };
  const CASE cases[] = {
      {100.0f, 500.0f, 0u, 0},                   // empty mask: centre court
      {0.0f, 555.0f, Bit(4) | Bit(5), 4},        // equally near: the lower index
      {0.0f, 10.0f, Bit(0) | Bit(3), 0},         // spot 0 itself can be the nearest
      {-700.0f, 1250.0f, 0x1FFFFFu, 11},
      {700.0f, 1250.0f, Bit(15) | Bit(16), 15},
  };
  // The layout is mirrored (x and z) for an offence attacking -z.
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  for (const CASE& c : cases) {
    const float p[4] = {d * c.x, 0.0f, d * c.z, 1.0f};
    EXPECT_EQ(Rules_FindNearestCourtSpot(p, c.mask), c.spot) << c.x << " " << c.z << " " << c.mask;
    EXPECT_EQ(Rules_FindNearestSpot(Rules_GetState()->offence, p, c.mask), c.spot) << "by the team's direction";
  }
}

TEST(CourtSpotLayout, NeighbourAndExclusionTables) {
  Rules_MirrorCourtSpotMasks();
  EXPECT_EQ(Rules_GetCourtSpotNeighbours(3), Bit(4) | Bit(5) | Bit(12));
  EXPECT_EQ(Rules_GetCourtSpotExclusions(19), Bit(8) | Bit(10) | Bit(13) | Bit(15) | Bit(18) | Bit(20));
  // Spots without entries and indexes outside the table have none.
  for (int32_t s : {0, 1, 2, -1, 21}) {
    EXPECT_EQ(Rules_GetCourtSpotNeighbours(s), 0u) << s;
    EXPECT_EQ(Rules_GetCourtSpotExclusions(s), 0u) << s;
  }
}

// The negative-side spots take their positive partners' masks with every
// pair swapped; the middle spots (3, 12) in a mask stay where they are.
TEST(CourtSpotLayout, NegativeSideSpotsTakeTheirPartnersMasksMirrored) {
  Rules_MirrorCourtSpotMasks();
  struct CASE {
    int32_t spot;
    uint32_t neighbours, exclusions;
  };
  const CASE cases[] = {
      {5, Bit(3) | Bit(7) | Bit(14), Bit(12) | Bit(18)},                                  // 4: 3, 6, 13 / 12, 17
      {9, Bit(7) | Bit(11), Bit(14)},                                                     // 8: 6, 10 / 13
      {14, Bit(5) | Bit(7) | Bit(18), Bit(9)},                                            // 13: 4, 6, 17 / 8
      {18, Bit(12) | Bit(14) | Bit(20), Bit(5) | Bit(7) | Bit(16) | Bit(17) | Bit(19)},   // 17
      {20, Bit(16) | Bit(18), Bit(9) | Bit(11) | Bit(14) | Bit(16) | Bit(17) | Bit(19)},  // 19
      {4, Bit(3) | Bit(6) | Bit(13), Bit(12) | Bit(17)},                                  // unchanged
      {12, Bit(3) | Bit(17) | Bit(18), Bit(4) | Bit(5)},                                  // unchanged
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Rules_GetCourtSpotNeighbours(c.spot), c.neighbours) << c.spot;
    EXPECT_EQ(Rules_GetCourtSpotExclusions(c.spot), c.exclusions) << c.spot;
  }
  // Run again (a second game start) it gives the same masks.
  Rules_MirrorCourtSpotMasks();
  EXPECT_EQ(Rules_GetCourtSpotNeighbours(5), cases[0].neighbours);
}

// With the offence attacking -z, spot 4 lies at (-320, -555) and the
// nearest spot to a point is found in that mirrored frame.
TEST_F(SPOT_MATCH, SpotsMirrorWithTheAttackDirection) {
  TEAM_GAME_RECORD* offence = NegativeSideOnOffence();
  CourtSpotLayout l = FreshLayout();
  GAME_ACTOR* a = Slot(offence, 2);
  ASSERT_EQ(Rules_AssignCourtSpot(&l, a, 4, 0), 1);
  EXPECT_FLOAT_EQ(l.positions[1][0], -320.0f);
  EXPECT_FLOAT_EQ(l.positions[1][2], -555.0f);
  EXPECT_EQ(l.positions[1][3], 1.0f);
  EXPECT_EQ(l.spots[1], 4);
  EXPECT_EQ(l.occupied_slots, Bit(1));
  EXPECT_EQ(l.positive_count, 1);  // the positive-side mask now covers negative x on the floor
  const float there[4] = {-320.0f, 0.0f, -555.0f, 1.0f};
  EXPECT_EQ(Rules_FindNearestCourtSpot(there, Bit(4) | Bit(5)), 4);
}

TEST_F(SPOT_MATCH, AssignClosesNeighboursAndByTheBallSideExclusions) {
  GAME_ACTOR* a = Slot(Home(), 1);
  CourtSpotLayout plain = FreshLayout();
  ASSERT_EQ(Rules_AssignCourtSpot(&plain, a, 4, 0), 1);
  EXPECT_EQ(plain.free_mask, 0xFFFFFFF8u & ~(Bit(3) | Bit(4) | Bit(6) | Bit(13)));
  EXPECT_EQ(plain.second_free_mask, 0xFFFFFFF8u & ~Bit(4));

  CourtSpotLayout ball = FreshLayout();
  ASSERT_EQ(Rules_AssignCourtSpot(&ball, a, 4, 1), 1);
  const uint32_t closed = Bit(3) | Bit(4) | Bit(6) | Bit(13) | Bit(12) | Bit(17);
  EXPECT_EQ(ball.free_mask, 0xFFFFFFF8u & ~closed);
  EXPECT_EQ(ball.second_free_mask, 0xFFFFFFF8u & ~closed);

  // Spot 5, 4's partner across the floor, closes the mirrored set.
  CourtSpotLayout mirrored = FreshLayout();
  ASSERT_EQ(Rules_AssignCourtSpot(&mirrored, a, 5, 1), 1);
  const uint32_t closed5 = Bit(3) | Bit(5) | Bit(7) | Bit(14) | Bit(12) | Bit(18);
  EXPECT_EQ(mirrored.free_mask, 0xFFFFFFF8u & ~closed5);

  // Refused: a spot outside the table, an actor without a court slot.
  CourtSpotLayout before = FreshLayout(), l = before;
  EXPECT_EQ(Rules_AssignCourtSpot(&l, a, 21, 0), 0);
  EXPECT_EQ(Rules_AssignCourtSpot(&l, a, -1, 0), 0);
  EXPECT_EQ(Rules_AssignCourtSpot(&l, nullptr, 4, 0), 0);
  EXPECT_EQ(l.free_mask, before.free_mask);
  EXPECT_EQ(l.positive_count, 0);
  EXPECT_EQ(l.occupied_slots, 0u);
}

// A third spot on one side closes the rest of that side even where no
// neighbour mask reaches; the other side stays open.
TEST_F(SPOT_MATCH, ThirdSpotOnASideClosesThatSide) {
  CourtSpotLayout l = FreshLayout();
  ASSERT_EQ(Rules_AssignCourtSpot(&l, Slot(Home(), 1), 8, 0), 1);
  ASSERT_EQ(Rules_AssignCourtSpot(&l, Slot(Home(), 2), 15, 0), 1);
  EXPECT_NE(l.free_mask & Bit(4), 0u);
  ASSERT_EQ(Rules_AssignCourtSpot(&l, Slot(Home(), 3), 17, 0), 1);  // 4 is no neighbour of 8, 15 or 17
  EXPECT_EQ(l.positive_count, 3);
  EXPECT_EQ(l.free_mask & RULES_SPOTS_POSITIVE_SIDE, 0u);
  EXPECT_NE(l.free_mask & Bit(9), 0u);
  EXPECT_EQ(l.occupied_slots, 0x7u);
  // The chooser then finds only the other side or the middle.
  GAME_ACTOR* four = Slot(Home(), 4);
  Place(four, 600.0f, 1200.0f);
  int32_t spot = -1;
  ASSERT_EQ(Rules_ChooseCourtSpot(four, &spot, l.free_mask, 0), 1);
  EXPECT_EQ(l.free_mask & Bit(spot), Bit(spot));
  EXPECT_EQ(RULES_SPOTS_POSITIVE_SIDE & Bit(spot), 0u);
}

// The restricted chooser keeps weak outside shooters off the perimeter
// spots and the low blocks for the slot-4 and slot-5 players.
TEST_F(SPOT_MATCH, RestrictedChooserLimits) {
  struct CASE {
    int32_t slot, rating, restricted;
    float x, z;
    uint32_t mask;
    int32_t ok, spot;
  };
  const CASE cases[] = {
      {1, 9, 1, 590.0f, 745.0f, Bit(6) | Bit(12), 1, 12},   // perimeter refused below 10
      {1, 10, 1, 590.0f, 745.0f, Bit(6) | Bit(12), 1, 6},
      {1, 9, 0, 590.0f, 745.0f, Bit(6) | Bit(12), 1, 6},    // unrestricted
      {2, 99, 1, 250.0f, 900.0f, Bit(17) | Bit(13), 1, 13},  // low block not for slot 2
      {4, 99, 1, 250.0f, 900.0f, Bit(17) | Bit(13), 1, 17},
      {2, 5, 1, 250.0f, 900.0f, Bit(17) | Bit(6), 0, 0},    // nothing qualifies
      {2, 5, 1, 250.0f, 900.0f, 0u, 0, 0},
  };
  for (const CASE& c : cases) {
    GAME_ACTOR* a = Slot(Home(), c.slot);
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    SetRating(a, 33, c.rating);
    Place(a, d * c.x, d * c.z);
    int32_t spot = -1;
    EXPECT_EQ(Rules_ChooseCourtSpot(a, &spot, c.mask, c.restricted), c.ok) << c.slot << " " << c.rating;
    EXPECT_EQ(spot, c.spot) << c.slot << " " << c.rating;
  }
}

// Rates players on the spot list by their play attributes and the spots'
// values; the fixture's rows are shared, so every change is undone.
class BEST_SPOTS : public SPOT_MATCH {
 protected:
  void SetUp() override {
    SPOT_MATCH::SetUp();
    for (int32_t side = 0; side < 2; ++side) saved_[side] = match_fixture::Rows().rows[side];
  }
  void TearDown() override {
    for (int32_t side = 0; side < 2; ++side) match_fixture::Rows().rows[side] = saved_[side];
    SPOT_MATCH::TearDown();
  }
  // The player's inside or outside profile: the play attribute and the
  // value of the spot of that kind, the other pair 0.
  static void Profile(GAME_ACTOR* a, bool inside) {
    PLAYERDATA* row = Actor_GetPlayerRow(a);
    row->attributes[ROSTER_PLAY_ATTRIBUTE3] = inside ? 99 : 0;
    row->attributes[ROSTER_PLAY_ATTRIBUTE4] = inside ? 0 : 99;
    row->attributes[TeamAI_GetSpotValueAttribute(17, 3)] = inside ? 99 : 0;
    row->attributes[TeamAI_GetSpotValueAttribute(6, 0)] = inside ? 0 : 99;
  }
  std::vector<PLAYERDATA> saved_[2];
};

TEST_F(BEST_SPOTS, ScoresWeighTheSpotKindAndPunishAnUnsuitedPerimeterSpot) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Profile(a, true);
  GAME_ACTOR* players[1] = {a};
  const int32_t first[4] = {0, 1, 2, 3};
  struct CASE {
    int32_t code;
    float score;
  };
  for (const CASE c : {CASE{17, 99.0f * 0.010101f * 99.0f}, CASE{6, -50.0f}, CASE{12, 0.0f}, CASE{0, 0.0f},
                       CASE{17 | 0x40, 99.0f * 0.010101f * 99.0f}}) {
    const int32_t list[4] = {c.code, 0, 0, 0};
    EXPECT_FLOAT_EQ(Rules_ScoreSpotOrder(first, players, list, 1), c.score) << c.code;
  }
}

// Two players, the elbow 17 and the wing 6: each ends on the spot that
// suits him, whichever comes first in the list; a player who already has a
// spot is passed over, and equal scores keep the first order.
TEST_F(BEST_SPOTS, EachPlayerTakesTheSpotThatSuitsHim) {
  struct CASE {
    bool first_inside;
    int32_t list[4];
    int32_t first_spot, second_spot;
  };
  const CASE cases[] = {
      {true, {6, 17, 0, 0}, 17, 6},
      {false, {6, 17, 0, 0}, 6, 17},
      {false, {17, 6, 0, 0}, 6, 17},
  };
  for (const CASE& c : cases) {
    GAME_ACTOR* one = Slot(Home(), 1);
    GAME_ACTOR* two = Slot(Home(), 2);
    Profile(one, c.first_inside);
    Profile(two, !c.first_inside);
    CourtSpotLayout l = FreshLayout();
    ASSERT_EQ(Rules_AssignBestCourtSpots(2, &l, c.list), 2);
    EXPECT_EQ(l.spots[0], c.first_spot) << c.first_inside;
    EXPECT_EQ(l.spots[1], c.second_spot) << c.first_inside;
    EXPECT_EQ(l.occupied_slots, 0x3u);
    EXPECT_EQ(l.positive_count, 2);  // 6 and 17 both lie on the positive side
    EXPECT_EQ(l.free_mask & (Bit(6) | Bit(17)), 0u);
  }

  // Slot 1 placed already: slots 2 and 3 take the list; with every value 0
  // the first order stands (slot 2 takes entry 0).
  for (int32_t slot = 1; slot <= 3; ++slot) {
    PLAYERDATA* row = Actor_GetPlayerRow(Slot(Home(), slot));
    for (uint8_t& b : row->attributes) b = 0;
  }
  CourtSpotLayout l = FreshLayout();
  ASSERT_EQ(Rules_AssignCourtSpot(&l, Slot(Home(), 1), 3, 0), 1);
  const int32_t list[4] = {12, 16, 0, 0};
  ASSERT_EQ(Rules_AssignBestCourtSpots(2, &l, list), 2);
  EXPECT_EQ(l.spots[1], 12);
  EXPECT_EQ(l.spots[2], 16);
  EXPECT_EQ(l.occupied_slots, 0x7u);
  // Nobody left without a spot among the first three: n = 0 or a full
  // layout gives nothing.
  EXPECT_EQ(Rules_AssignBestCourtSpots(0, &l, list), 0);
  l.occupied_slots = 0x1Fu;
  EXPECT_EQ(Rules_AssignBestCourtSpots(4, &l, list), 0);
}

}  // namespace court_spot_layout_test
