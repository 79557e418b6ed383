#include <gtest/gtest.h>

#include <vector>

#include "gameplay/coach/lineup_search.h"
#include "gameplay/players/order/game_state.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "tests/support/match_fixture.h"

namespace lineup_search_test {

class LINEUP_SEARCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    for (const std::vector<PLAYERDATA>& side : match_fixture::Rows().rows)
      for (const PLAYERDATA& p : side) saved_.push_back(p.word52);
    Start();
    match_fixture::SetClock(2, 600.0f);
  }
  void TearDown() override {
    MATCH_TEST::TearDown();
    size_t i = 0;
    for (std::vector<PLAYERDATA>& side : match_fixture::Rows().rows)
      for (PLAYERDATA& p : side) p.word52 = saved_[i++];
  }
  static void Positions(PLAYERDATA* p, int32_t primary, int32_t secondary) {
    RosterRecord_StoreField(p, PLAYERDATA_POSITION, primary);
    RosterRecord_StoreField(p, PLAYERDATA_SECONDARY_POSITION, secondary);
  }
  static PLAYERDATA* Court(int32_t slot) { return Actor_GetPlayerRow(Slot(Home(), slot)); }
  static PLAYERDATA* Bench(int32_t i) {
    GAME_ACTOR* b = Home()->first_bench;
    for (int32_t k = 0; b && k < i; ++k) b = Actor_GetNextTeammate(b);
    return Actor_GetPlayerRow(b);
  }
  static void Starter(PLAYERDATA* p, int32_t on) { Player_GetGameState(p)->projected_starter = on; }
  static LineupEntry Entry(PLAYERDATA* p, int32_t position, float energy, int32_t status, int32_t court_slot) {
    LineupEntry e{};
    e.player = p;
    e.position = position;
    e.energy = energy;
    e.status = status;
    e.court_slot = court_slot;
    return e;
  }
  // The home five in court slots 1..5 with positions 0..4 (no secondary).
  void FiveAtTheirPositions(float energy, int32_t status) {
    for (int32_t s = 1; s <= 5; ++s) {
      Positions(Court(s), s - 1, 5);
      Starter(Court(s), 0);
      court_[s - 1] = Entry(Court(s), s - 1, energy, status, s - 1);
      lineup_[s - 1] = &court_[s - 1];
    }
  }
  std::vector<uint32_t> saved_;
  LineupEntry court_[5] = {};
  LineupEntry* lineup_[5] = {};
};

// How well a player fits a position: the table, an exact other position,
// and the blend of the two; the distance with its group crossing.
TEST_F(LINEUP_SEARCH, FitAndDistanceFollowTheTwoPositions) {
  struct FIT {
    int32_t slot, primary, secondary, position;
    float fit;
  } fits[] = {
      {5, 3, 4, 4, 1.0f},     // plays 4, his secondary: the exact fit
      {4, 3, 4, 4, 0.6f},     // plays 3, the other position fits exactly
      {2, 1, 5, 3, -0.3f},    // no secondary: the table unchanged
      {1, 0, 1, 2, 0.136f},   // 0.6 max(-0.2, 0.36) + 0.4 min(-0.2, 0.36)
  };
  for (const FIT& c : fits) {
    Positions(Court(c.slot), c.primary, c.secondary);
    LineupEntry e = Entry(Court(c.slot), c.slot - 1, 1.0f, 0, c.slot - 1);
    EXPECT_NEAR(GameType_GetPositionFit(&e, c.position), c.fit, 1e-5f) << c.slot;
  }
  struct DISTANCE {
    int32_t primary, secondary, held, position, distance;
  } distances[] = {
      {2, 5, 0, 4, 3},  // two steps and a crossing into the big men
      {1, 2, 0, 3, 3},  // the other position in his own group: crossing counted
      {1, 4, 0, 3, 2},  // the other position beyond it: not counted
      {2, 5, 4, 4, 0},  // the position his entry holds
  };
  for (const DISTANCE& c : distances) {
    Positions(Bench(0), c.primary, c.secondary);
    LineupEntry e = Entry(Bench(0), c.held, 1.0f, 0, LINEUP_BENCH_SLOT);
    EXPECT_EQ(GameType_GetPositionDistance(&e, c.position), c.distance) << c.primary << c.secondary << c.position;
  }
  // Distance 3 weighs a quarter of the value in a mode other than 1, the
  // minutes curve left out.
  Positions(Bench(0), 2, 5);
  LineupEntry e = Entry(Bench(0), 0, 1.0f, 0, LINEUP_BENCH_SLOT);
  EXPECT_NEAR(GameType_FillLineupCell(&e, 4, 0), 0.25f * GameType_GetPositionValue(Bench(0), 4), 1e-6f);
  e.position_values[4] = 0.5f;
  EXPECT_EQ(GameType_FillLineupCell(&e, 4, 0), 0.5f) << "a filled cell is kept";
}

TEST_F(LINEUP_SEARCH, PositionsAreAssignedByKey) {
  LineupEntry entries[5];
  LineupEntry* lineup[5];
  // Five big men with no secondary: equal keys keep the given order.
  for (int32_t i = 0; i < 5; ++i) {
    Positions(Bench(i), 4, 5);
    entries[i] = Entry(Bench(i), 4, 1.0f, 0, LINEUP_BENCH_SLOT);
    lineup[i] = &entries[i];
  }
  GameType_AssignLineupPositions(lineup);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(lineup[i], &entries[i]) << i;
    EXPECT_EQ(lineup[i]->position, i);
  }
  // Given from centre to point guard, they are put on their positions.
  for (int32_t i = 0; i < 5; ++i) {
    Positions(Bench(i), 4 - i, 5);
    entries[i] = Entry(Bench(i), 0, 1.0f, 0, LINEUP_BENCH_SLOT);
    lineup[i] = &entries[i];
  }
  GameType_AssignLineupPositions(lineup);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(lineup[i]->player, Bench(4 - i)) << i;
}

TEST_F(LINEUP_SEARCH, TheReplacementSearchByStatusAndTier) {
  FiveAtTheirPositions(0.5f, 4);
  LineupEntry* others[4] = {lineup_[0], lineup_[1], lineup_[3], lineup_[4]};
  LineupEntry bench[3];
  for (int32_t i = 0; i < 3; ++i) Starter(Bench(i), 0);
  Positions(Bench(0), 4, 5);
  Positions(Bench(1), 2, 5);
  Positions(Bench(2), 0, 5);
  bench[0] = Entry(Bench(0), 4, 1.0f, 1, LINEUP_BENCH_SLOT);
  bench[1] = Entry(Bench(1), 2, 1.0f, 0, LINEUP_BENCH_SLOT);
  bench[2] = Entry(Bench(2), 0, 1.0f, 2, LINEUP_BENCH_SLOT);
  LineupChoice choice{};
  // A tired small forward: the first tier's small forward costs nothing, so
  // the later tiers are not searched; he is chosen once only.
  ASSERT_EQ(GameType_FindReplacement(&choice, others, &court_[2], bench, 3, 0.5f, 0), 1);
  EXPECT_EQ(choice.entry, &bench[1]);
  EXPECT_EQ(choice.position, 2);
  EXPECT_EQ(choice.cost, 0.0f);
  EXPECT_EQ(bench[1].status, LINEUP_CHOSEN);
  EXPECT_EQ(bench[0].status, 1);
  // With every bench entry chosen there is none at any tier.
  for (LineupEntry& b : bench) b.status = LINEUP_CHOSEN;
  EXPECT_EQ(GameType_FindReplacement(&choice, others, &court_[2], bench, 3, 0.5f, 0), 0);
  // Make way for a rested starter: only a starter above the floor comes.
  for (LineupEntry& b : bench) b.status = 0;
  court_[2].status = 5;
  EXPECT_EQ(GameType_FindReplacement(&choice, others, &court_[2], bench, 3, 0.5f, 0), 0) << "no starter rests";
  Starter(Bench(0), 1);
  bench[0].energy = 0.9f;  // below the floor 0.91 at setting 0.5
  EXPECT_EQ(GameType_FindReplacement(&choice, others, &court_[2], bench, 3, 0.5f, 0), 0);
  bench[0].energy = 0.95f;
  ASSERT_EQ(GameType_FindReplacement(&choice, others, &court_[2], bench, 3, 0.5f, 0), 1);
  EXPECT_EQ(choice.entry, &bench[0]);
  // Tired, the last tier needs 0.05 more energy than the player leaving.
  court_[2].status = 4;
  for (LineupEntry& b : bench) b = Entry(b.player, b.position, 0.54f, 2, LINEUP_BENCH_SLOT);
  EXPECT_EQ(GameType_FindReplacement(&choice, others, &court_[2], bench, 3, 0.5f, 0), 0);
  bench[1].energy = 0.56f;
  ASSERT_EQ(GameType_FindReplacement(&choice, others, &court_[2], bench, 3, 0.5f, 0), 1);
  EXPECT_EQ(choice.entry, &bench[1]);
}

// Tired non-starters above the heavy-fatigue threshold: two go, the third
// stays (fatigue count 2); the lineup array takes the two replacements.
TEST_F(LINEUP_SEARCH, ThePlanStopsAtTwoTiredPlayers) {
  FiveAtTheirPositions(1.0f, 6);
  for (int32_t s : {1, 2, 3}) {
    court_[s - 1].status = 4;
    court_[s - 1].energy = 0.75f;  // the threshold is 0.7 at setting 0.5
  }
  LineupEntry bench[3];
  for (int32_t i = 0; i < 3; ++i) {
    Positions(Bench(i), i, 5);
    Starter(Bench(i), 0);
    bench[i] = Entry(Bench(i), i, 1.0f, 0, LINEUP_BENCH_SLOT);
  }
  auto in_lineup = [&](const PLAYERDATA* p) {
    for (LineupEntry* e : lineup_)
      if (e->player == p) return true;
    return false;
  };
  GameType_PlanSubstitutions(lineup_, court_, 5, bench, 3, 2, 0.5f, 0, 0);
  EXPECT_FALSE(in_lineup(Court(1)));
  EXPECT_FALSE(in_lineup(Court(2)));
  EXPECT_TRUE(in_lineup(Court(3))) << "the third tired player stays";
  EXPECT_TRUE(in_lineup(Court(4)) && in_lineup(Court(5)));
  // At a period start the fatigue count holds nobody back.
  FiveAtTheirPositions(1.0f, 6);
  for (int32_t s : {1, 2, 3}) {
    court_[s - 1].status = 4;
    court_[s - 1].energy = 0.75f;
  }
  for (LineupEntry& b : bench) b.status = 0;
  GameType_PlanSubstitutions(lineup_, court_, 5, bench, 3, 2, 0.5f, 1, 0);
  for (int32_t s : {1, 2, 3}) EXPECT_FALSE(in_lineup(Court(s))) << s;
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(in_lineup(Bench(i))) << i;
}

}  // namespace lineup_search_test
