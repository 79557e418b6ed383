#include <gtest/gtest.h>

#include <cfloat>
#include <set>
#include <utility>

#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/floor_spot_fixture.h"
#include "tests/support/match_fixture.h"

namespace floor_spots_test {

class FloorSpots : public floor_spot_fixture::FLOOR_SPOT_TEST {
 protected:
  // Every value attribute of the rows read the same, so spots differ by
  // place alone.
  static void SameValues(int32_t value) {
    for (int32_t side = 0; side < 2; ++side)
      for (PLAYERDATA& p : match_fixture::Rows().rows[side])
        for (int32_t n = 60; n < 92; ++n) RosterRecord_SetAttribute(&p, n, value);
  }
};

TEST_F(FloorSpots, MirrorsPairTheTwoSidesAndLeaveTheMiddle) {
  const std::pair<int32_t, int32_t> pairs[] = {{4, 5}, {6, 7}, {8, 9}, {10, 11}, {13, 14}, {15, 16}, {17, 18}, {19, 20}};
  for (auto [r, l] : pairs) {
    EXPECT_EQ(TeamAI_MirrorSpot(r), l);
    EXPECT_EQ(TeamAI_MirrorSpot(l), r);
    EXPECT_EQ(TeamAI_MirrorSpotMask(TeamAI_SpotBit(r)), TeamAI_SpotBit(l));
  }
  for (int32_t s : {0, 1, 2, 3, 12}) EXPECT_EQ(TeamAI_MirrorSpot(s), s);
  EXPECT_EQ(TeamAI_MirrorSpotMask(TEAMAI_SPOTS_RIGHT), TEAMAI_SPOTS_LEFT);
  // The mirrored neighbour masks are their partners' mirrored.
  EXPECT_EQ(TeamAI_GetSpotNeighbours(7), TeamAI_SpotBit(5) | TeamAI_SpotBit(7) | TeamAI_SpotBit(9) | TeamAI_SpotBit(14));
  EXPECT_EQ(TeamAI_GetSpotNeighbours(20), 0u);
  EXPECT_EQ(TeamAI_GetSpotNeighbours(14), TeamAI_MirrorSpotMask(TeamAI_GetSpotNeighbours(13)));
}

TEST_F(FloorSpots, ARightSideBallUsesTheLeftRowsMirrored) {
  SameValues(50);
  GAME_ACTOR* h = Slot(Home(), 1);
  for (auto [ball, mirror] : {std::pair{6, 7}, std::pair{4, 5}, std::pair{8, 9}}) {
    int32_t k = 0;
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a), ++k) Place(a, -300.0f + 150.0f * k, 700.0f);
    SPOT_LIST right{}, left{};
    ASSERT_EQ(TeamAI_BuildFormation(&right, h, ball), 1);
    // The same players standing mirrored choose the mirror image.
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) a->physics->position[0] *= -1.0f;
    ASSERT_EQ(TeamAI_BuildFormation(&left, h, mirror), 1);
    EXPECT_EQ(right.filled, 0x3eu) << "all five slots placed";
    EXPECT_EQ(right.filled, left.filled);
    std::set<int32_t> distinct(right.spots + 1, right.spots + 6);
    EXPECT_EQ(distinct.size(), 5u);
    for (int32_t slot = 1; slot <= 5; ++slot) EXPECT_EQ(right.spots[slot], TeamAI_MirrorSpot(left.spots[slot])) << ball;
  }
  // A mask of a right-side row comes back mirrored too.
  EXPECT_EQ(TeamAI_MirrorSpotMask(TeamAI_MirrorSpotMask(0x1e0ff8u)), 0x1e0ff8u);
}

TEST_F(FloorSpots, TheSearchTriesEveryOrderAndRefusesAShortSearch) {
  SPOT_SEARCH s{};
  int32_t spots[2] = {3, 12};
  const SPOT_ROW row{2, spots};
  // A cost table whose one best pair needs the last orders: candidate
  // c at spot 3 and d at spot 12.
  struct CASE {
    int32_t count, c, d;
  };
  for (const CASE& k : {CASE{3, 2, 1}, CASE{4, 3, 2}, CASE{4, 2, 3}}) {
    s = SPOT_SEARCH{};
    s.count = k.count;
    for (int32_t i = 0; i < k.count; ++i) {
      s.candidates[i] = Slot(Home(), i + 1);
      for (float& f : s.cost_cache[i]) f = 50.0f;
    }
    s.cost_cache[k.c][3] = 1.0f;
    s.cost_cache[k.d][12] = 1.0f;
    int32_t order = -1;
    EXPECT_EQ(TeamAI_FindBestOrder(&s, row, &order), 1.0f) << k.count;
    const int32_t* o = TeamAI_GetOrder(k.count, order);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o[0], k.c);
    EXPECT_EQ(o[1], k.d);
  }
  // The orders of each table name every choice of two once.
  for (auto [c, orders] : {std::pair{3, 6}, std::pair{4, 12}}) {
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int32_t i = 0; i < orders; ++i) seen.insert({TeamAI_GetOrder(c, i)[0], TeamAI_GetOrder(c, i)[1]});
    EXPECT_EQ(static_cast<int32_t>(seen.size()), orders);
  }
  s.count = 1;
  int32_t order = 7;
  EXPECT_EQ(TeamAI_FindBestOrder(&s, row, &order), FLT_MAX);
  EXPECT_EQ(order, -1);
}

TEST_F(FloorSpots, OwnSpotOtherSideAndFixedPlayerCosts) {
  SameValues(60);
  GAME_ACTOR* p = Slot(Home(), 2);
  AtSpot(p, 6);
  // The value term is 0.05 x 60 = 3; at his own spot 5 more come off.
  EXPECT_FLOAT_EQ(TeamAI_GetSpotCost(p, 6), -3.0f - 5.0f);
  // Spot 7 lies across: 1180 cm in x and 30 for the other side.
  const float across = 0.00164f * 1180.0f;
  EXPECT_FLOAT_EQ(TeamAI_GetSpotCost(p, 7), across * across - 3.0f + 30.0f);
  // A player in a fixed behaviour keeps his spot: -10 there, distance
  // elsewhere.
  Behavior_Push(p, &Behavior_LeaveLane);
  EXPECT_FLOAT_EQ(TeamAI_GetSpotCost(p, 6), -10.0f);
  EXPECT_GT(TeamAI_GetSpotCost(p, 7), 0.0f);
  EXPECT_EQ(TeamAI_IsPlayerBusy(p), 1);
}

TEST_F(FloorSpots, TakingASpotMovesItsHolderOut) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* b = Slot(Home(), 3);
  GameTimer_SetRootSeconds(4.0f);
  TeamAI_TakeSpot(a, 8);
  EXPECT_EQ(TeamAI_SpotHolder(Home(), 8), a);
  EXPECT_EQ(TeamAI_GetSpotChangeTime(), 4.0f);
  TeamAI_TakeSpot(b, 8);
  EXPECT_EQ(TeamAI_SpotHolder(Home(), 8), b);
  EXPECT_EQ(TeamAI_GetSpot(a), 0);
  TeamAI_TakeSpot(b, 10);
  EXPECT_EQ(TeamAI_SpotHolder(Home(), 8), nullptr);
  EXPECT_EQ(TeamAI_SpotHolder(Away(), 10), nullptr) << "each side keeps its own holders";
}

TEST_F(FloorSpots, TheOpenSpotChoiceNeverConsidersSpotZero) {
  Rules_GetState()->offence = Home();
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 0.0f, 300.0f);
  for (int32_t slot = 2; slot <= 5; ++slot) Place(Slot(Home(), slot), -700.0f + 100.0f * slot, 100.0f);
  EXPECT_EQ(TeamAI_ChooseOpenFloorSpot(a, 0x1u, 0), 0);
  EXPECT_EQ(TeamAI_ChooseOpenFloorSpot(a, 0, 0), 0);
  // A team-mate standing at spot 10, far enough from the basket, rates it
  // above spot 11; in mode 1 only inside players count, and he is none.
  GAME_ACTOR* mate = Slot(Home(), 2);
  AtSpot(mate, 10);
  const uint32_t both = TeamAI_SpotBit(10) | TeamAI_SpotBit(11);
  EXPECT_EQ(TeamAI_ChooseOpenFloorSpot(a, both, 0), 10);
  float p10[4], p11[4];
  TeamAI_GetSpotPoint(Home(), 10, p10);
  TeamAI_GetSpotPoint(Home(), 11, p11);
  EXPECT_GT(TeamAI_RateFloorSpot(p10, a, 0), TeamAI_RateFloorSpot(p11, a, 0));
  GAME_ACTOR* inside = Slot(Home(), 4);
  AtSpot(inside, 11);
  TeamAI_GetSlotRecord(inside)->inside = 1;
  EXPECT_EQ(TeamAI_ChooseOpenFloorSpot(a, both, 1), 11) << "mode 1 reads the inside player alone";
}

}  // namespace floor_spots_test
