#include "league/records/teams/lineup_minutes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace lineup_minutes_test {

constexpr int32_t kPlayable = 1;    // an injury a player can play with
constexpr int32_t kSidelined = 3;  // one that keeps him out

class LineupMinutes : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    RosterRecord_SetLineupServices(nullptr);
    team = RosterData_GetTeam(0);
    ASSERT_NE(team, nullptr);
    ASSERT_GE(RosterData_GetPlayerCount(), 20);
    SetList(12);
    for (auto& s : team->staff) s = nullptr;  // rotation size 10
  }
  void TearDown() override { GameMode_SetLeagueMode(0); }

  // Lists league players 0..count-1, uninjured, without role or minutes,
  // at positions 0..4 in turn, with no lineup.
  void SetList(int32_t count) {
    for (auto& p : team->players) p = nullptr;
    for (auto& p : team->starters) p = nullptr;
    for (auto& p : team->depth_chart) p = nullptr;
    for (int32_t i = 0; i < count; ++i) {
      PLAYERDATA* p = RosterData_GetPlayer(i);
      RosterRecord_StoreField(p, PLAYERDATA_INJURY_TYPE, 0);
      RosterRecord_StoreField(p, PLAYERDATA_TEAM_ROLE, 0);
      RosterRecord_StoreField(p, PLAYERDATA_MINUTES, 0);
      RosterRecord_StoreField(p, PLAYERDATA_POSITION, i % 5);
      team->players[i] = p;
    }
    team->player_count = static_cast<uint8_t>(count);
  }
  PLAYERDATA* P(int32_t slot) const { return team->players[slot].get(); }
  int32_t M(int32_t slot) const { return RosterRecord_ReadField(P(slot), PLAYERDATA_MINUTES); }
  void SetM(int32_t slot, int32_t m) const { RosterRecord_StoreField(P(slot), PLAYERDATA_MINUTES, m); }
  void Injure(int32_t slot, int32_t type) const {
    RosterRecord_StoreField(P(slot), PLAYERDATA_INJURY_TYPE, type);
    P(slot)->injury_days = 10;
  }
  std::vector<int32_t> Minutes(int32_t count) const {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < count; ++i) v.push_back(M(i));
    return v;
  }
  void SetRotation(int32_t byte97) {
    COACHDATA* coach = RosterData_GetStaff(0);
    RosterRecord_StoreField(coach, COACHDATA_ROLE, 0);
    coach->tendencies[5] = static_cast<uint8_t>(byte97);
    team->staff[0] = coach;
  }
  // Starting five from slots 0..4, depth level k (1..6) from slots 5..9
  // rotated by k, so every level differs.
  void SetLineup() {
    for (int32_t i = 0; i < 5; ++i) team->starters[i] = P(i);
    for (int32_t k = 1; k < 7; ++k)
      for (int32_t i = 0; i < 5; ++i) team->depth_chart[5 * (k - 1) + i] = P(5 + (i + k) % 5);
  }
  std::array<PLAYERDATA*, 35> Lineup() const {
    std::array<PLAYERDATA*, 35> v{};
    for (int32_t i = 0; i < 5; ++i) v[i] = team->starters[i].get();
    for (int32_t i = 0; i < 30; ++i) v[5 + i] = team->depth_chart[i].get();
    return v;
  }
  std::array<PLAYERDATA*, 20> List() const {
    std::array<PLAYERDATA*, 20> v{};
    for (int32_t i = 0; i < 20; ++i) v[i] = team->players[i].get();
    return v;
  }
  TEAMDATA* team = nullptr;
};

// ------------------------------------------------------------ distribution

TEST_F(LineupMinutes, TwelveAvailableWithoutRolesGetTheSlotDefaults) {
  for (int32_t i = 0; i < 12; ++i) SetM(i, 40);  // cleared first
  GameMode_DistributeMinutes(team, 1, 1);
  EXPECT_EQ(Minutes(12), (std::vector<int32_t>{32, 32, 32, 32, 32, 20, 15, 12, 10, 10, 8, 5}));
  EXPECT_EQ(RosterRecord_AreMinutesComplete(team, 0), 1);
}

// Nine players' defaults add to 217: the 23 missing minutes go one by one
// over the first min(9, rotation) slots.
TEST_F(LineupMinutes, TopUpStaysInsideTheRotation) {
  struct CASE {
    int32_t byte97, rotation;
    std::vector<int32_t> minutes;
  };
  const CASE cases[] = {
      {0, 7, {36, 36, 35, 35, 35, 23, 18, 12, 10}},
      {100, 12, {35, 35, 35, 35, 35, 22, 17, 14, 12}},
  };
  SetList(9);
  for (const CASE& c : cases) {
    SetRotation(c.byte97);
    ASSERT_EQ(GameMode_GetRotationSize(team), c.rotation);
    GameMode_DistributeMinutes(team, 1, 1);
    EXPECT_EQ(Minutes(9), c.minutes) << c.rotation;
    EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 1), 240);
  }
}

TEST_F(LineupMinutes, TrimTakesFromTheBottomOfTheActiveRoster) {
  SetList(6);
  for (int32_t i = 0; i < 6; ++i) SetM(i, 48);  // 288 kept (no clearing)
  GameMode_DistributeMinutes(team, 1, 0);
  EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 1), 240);
  // 48 over six slots from slot 5 down: eight rounds, every player 8 less.
  EXPECT_EQ(Minutes(6), (std::vector<int32_t>{40, 40, 40, 40, 40, 40}));
}

// Slots 7..11 hold 240 beyond a rotation of 7 whose players have a minute
// each: after one sweep no one can give more, and the trim stops.
TEST_F(LineupMinutes, TrimThatCannotCompleteStops) {
  SetRotation(0);
  for (int32_t i = 0; i < 12; ++i) SetM(i, i < 7 ? 1 : 48);
  GameMode_DistributeMinutes(team, 0, 0);
  EXPECT_EQ(Minutes(12), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 47, 47, 47, 47, 47}));
}

TEST_F(LineupMinutes, UnavailableAndSurplusPlayersGetNoMinutes) {
  SetList(14);
  Injure(2, kSidelined);
  Injure(3, kPlayable);
  GameMode_DistributeMinutes(team, 1, 1);
  EXPECT_EQ(M(2), 0);
  EXPECT_GT(M(3), 0);
  EXPECT_EQ(M(12), 0);
  EXPECT_EQ(M(13), 0);
  EXPECT_EQ(RosterRecord_AreMinutesComplete(team, 0), 1);
}

TEST_F(LineupMinutes, TooFewAvailablePlayersKeepTheirMinutes) {
  SetList(6);
  for (int32_t i = 0; i < 6; ++i) SetM(i, 7);
  Injure(0, kSidelined);
  Injure(1, kSidelined);
  GameMode_DistributeMinutes(team, 1, 1);
  EXPECT_EQ(Minutes(6), (std::vector<int32_t>(6, 7)));
}

// Two available players cannot make 240: the set's top-up stops.
TEST_F(LineupMinutes, TopUpThatCannotCompleteStops) {
  SetList(8);
  for (int32_t i = 5; i < 8; ++i) Injure(i, kSidelined);
  Injure(0, kSidelined);
  Injure(1, kSidelined);
  Injure(2, kSidelined);
  // Two available of eight: below the required five, nothing moves...
  GameMode_DistributeMinutes(team, 1, 1);
  EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 1), 0);
  // ...but setting a player's minutes has no such guard: the other one
  // fills to 48 and the loop ends short of 240.
  GameMode_SetPlayerMinutes(team, P(3), 30, 0);
  EXPECT_EQ(Minutes(5), (std::vector<int32_t>{0, 0, 0, 30, 48}));
  EXPECT_EQ(RosterRecord_AreMinutesComplete(team, 0), 0);
}

TEST_F(LineupMinutes, CompleteMeansExactly240) {
  const struct {
    int32_t last;
    int32_t complete;
  } cases[] = {{4, 0}, {5, 1}, {6, 0}};  // 235 + last
  for (const auto& c : cases) {
    GameMode_DistributeMinutes(team, 1, 1);
    SetM(11, c.last);
    EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 0), 235 + c.last);
    EXPECT_EQ(RosterRecord_AreMinutesComplete(team, 0), c.complete) << 235 + c.last;
  }
  // An unavailable player's minutes count only with the flag.
  GameMode_DistributeMinutes(team, 1, 1);
  Injure(11, kSidelined);
  EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 0), 235);
  EXPECT_EQ(RosterRecord_SumTeamMinutes(team, 1), 240);
}

TEST_F(LineupMinutes, RoleBonusAddsToTheDefault) {
  RosterRecord_StoreField(P(5), PLAYERDATA_TEAM_ROLE, 4);
  RosterRecord_StoreField(P(6), PLAYERDATA_TEAM_ROLE, 5);
  EXPECT_EQ(RosterRecord_GetRoleBonusMinutes(P(5)), 4);
  EXPECT_EQ(RosterRecord_GetRoleBonusMinutes(P(6)), 6);
  EXPECT_EQ(RosterRecord_GetRoleBonusMinutes(P(7)), 0);
  GameMode_DistributeMinutes(team, 1, 1);
  // 250: one minute each comes off slots 11 down to 2.
  EXPECT_EQ(Minutes(12), (std::vector<int32_t>{32, 32, 31, 31, 31, 23, 20, 11, 9, 9, 7, 4}));
}

TEST_F(LineupMinutes, RefusedWritesChangeNothingAndEnd) {
  GameMode_DistributeMinutes(team, 1, 1);
  RosterData_PushWriteLock(1);
  GameMode_DistributeMinutes(team, 0, 1);
  GameMode_SetPlayerMinutes(team, P(8), 40, 1);
  RosterData_PopWriteLock();
  EXPECT_EQ(Minutes(12), (std::vector<int32_t>{32, 32, 32, 32, 32, 20, 15, 12, 10, 10, 8, 5}));
}

TEST_F(LineupMinutes, RotationSizeFromTheHeadCoach) {
  EXPECT_EQ(GameMode_GetRotationSize(team), 10);  // no head coach: 0.5
  const int32_t cases[][2] = {{0, 7}, {20, 8}, {40, 9}, {60, 10}, {80, 11}, {100, 12}, {255, 12}};
  for (const auto& c : cases) {
    SetRotation(c[0]);
    EXPECT_EQ(GameMode_GetRotationSize(team), c[1]) << c[0];
  }
}

// ------------------------------------------------------------ set and move

TEST_F(LineupMinutes, SetPlayerMinutesRebalancesTheOthers) {
  GameMode_DistributeMinutes(team, 1, 1);
  GameMode_SetPlayerMinutes(team, P(11), 15, 0);
  EXPECT_EQ(M(11), 15);
  EXPECT_EQ(RosterRecord_AreMinutesComplete(team, 0), 1);
  // Ten minutes come off slots 10 down to 1.
  EXPECT_EQ(Minutes(11), (std::vector<int32_t>{32, 31, 31, 31, 31, 19, 14, 11, 9, 9, 7}));
}

TEST_F(LineupMinutes, MoveIntoTheActiveRosterTradesPlacesWithSlotEleven) {
  SetList(14);
  GameMode_DistributeMinutes(team, 1, 1);
  PLAYERDATA* x = P(13);
  PLAYERDATA* y = P(11);
  GameMode_MoveIntoActiveRoster(team, x);
  EXPECT_EQ(P(11), x);
  EXPECT_EQ(P(13), y);
  EXPECT_EQ(RosterRecord_ReadField(y, PLAYERDATA_MINUTES), 0);
  // Y's five minutes went to slots 0..4; X keeps his (none).
  EXPECT_EQ(Minutes(12), (std::vector<int32_t>{33, 33, 33, 33, 33, 20, 15, 12, 10, 10, 8, 0}));
  // Already active: nothing moves.
  GameMode_MoveIntoActiveRoster(team, P(3));
  EXPECT_EQ(P(11), x);
}

TEST_F(LineupMinutes, MoveTopUpThatCannotCompleteStops) {
  SetList(13);
  for (int32_t i = 0; i < 4; ++i) SetM(i, 20);
  SetM(11, 20);
  for (int32_t i = 4; i < 12; ++i) Injure(i, kSidelined);
  // Four available others can hold 192 at most: the loop must stop.
  GameMode_MoveIntoActiveRoster(team, P(12));
  EXPECT_EQ(Minutes(4), (std::vector<int32_t>(4, 48)));
  EXPECT_EQ(M(11), 0);
}

TEST_F(LineupMinutes, MoreMinutesThanTheStarterMakeAStarter) {
  SetLineup();
  GameMode_DistributeMinutes(team, 1, 1);
  PLAYERDATA* bench = P(7);  // position 2
  PLAYERDATA* starter = P(2);
  GameMode_SetPlayerMinutes(team, bench, 40, 1);
  EXPECT_EQ(team->starters[2].get(), bench);
  EXPECT_EQ(P(2), bench);
  EXPECT_EQ(P(7), starter);
  // Cutting him below the level-1 player at his position hands it back.
  team->depth_chart[2] = starter;
  GameMode_SetPlayerMinutes(team, bench, 1, 1);
  EXPECT_EQ(team->starters[2].get(), starter);
}

// ------------------------------------------------------------ swaps

TEST_F(LineupMinutes, SwapAtALevelTouchesThatLevelOnly) {
  SetLineup();
  PLAYERDATA* p = P(5);
  PLAYERDATA* q = P(6);
  const auto list = List();
  auto lineup = Lineup();
  ASSERT_EQ(GameMode_SwapPlayers(team, p, q, 3), 1);
  EXPECT_EQ(List(), list);
  for (int32_t i = 0; i < 5; ++i) {
    PLAYERDATA*& e = lineup[5 + 10 + i];  // level 3
    e = e == p ? q : (e == q ? p : e);
  }
  EXPECT_EQ(Lineup(), lineup);
}

TEST_F(LineupMinutes, SwapWithAPlayerBeyondTheActiveRoster) {
  SetList(14);
  SetLineup();
  PLAYERDATA* p = P(6);
  PLAYERDATA* q = P(13);
  ASSERT_EQ(GameMode_SwapPlayers(team, p, q, 2), 1);
  EXPECT_EQ(P(6), q);
  EXPECT_EQ(P(13), p);
  for (PLAYERDATA* e : Lineup()) EXPECT_NE(e, p);
  EXPECT_EQ(RosterRecord_IsInLineup(team, q), 1);
  // Both beyond slot 12 at a level: nothing; one missing: 0.
  const auto list = List();
  EXPECT_EQ(GameMode_SwapPlayers(team, P(12), P(13), 1), 1);
  EXPECT_EQ(List(), list);
  EXPECT_EQ(GameMode_SwapPlayers(team, P(0), RosterData_GetPlayer(19), 0), 0);
  EXPECT_EQ(GameMode_SwapPlayers(team, P(0), nullptr, 0), 0);
  EXPECT_EQ(List(), list);
}

// The first swap already moves a player from beyond slot 11 into every
// lineup entry of the starter; a second would take it all back.
TEST_F(LineupMinutes, MakeStarterFromBeyondTheActiveRosterHolds) {
  SetList(14);
  SetLineup();
  PLAYERDATA* x = P(13);  // position 3
  PLAYERDATA* starter = P(3);
  EXPECT_EQ(GameMode_MakeStarter(team, x), 1);
  EXPECT_EQ(team->starters[3].get(), x);
  EXPECT_EQ(P(3), x);
  EXPECT_EQ(P(13), starter);
  EXPECT_EQ(RosterRecord_IsInLineup(team, starter), 0);
}

TEST_F(LineupMinutes, SortFiveByPositionIsStable) {
  PLAYERDATA* five[5];
  // primary, secondary (5 none), height
  const int32_t rows[5][3] = {{4, 5, 210}, {0, 1, 185}, {0, 5, 190}, {0, 1, 185}, {2, 3, 200}};
  for (int32_t i = 0; i < 5; ++i) {
    five[i] = P(i);
    RosterRecord_StoreField(five[i], PLAYERDATA_POSITION, rows[i][0]);
    RosterRecord_StoreField(five[i], PLAYERDATA_SECONDARY_POSITION, rows[i][1]);
    five[i]->height_cm = static_cast<float>(rows[i][2]);
  }
  // Keys 5000+500+533, 1000+200+469, 1000+100+482, 1000+200+469, 3000+400+508.
  ASSERT_EQ(GameMode_SortFiveByPosition(five), 1);
  PLAYERDATA* const expected[5] = {P(2), P(1), P(3), P(4), P(0)};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(five[i], expected[i]) << i;
  five[3] = nullptr;
  PLAYERDATA* const before[5] = {five[0], five[1], five[2], five[3], five[4]};
  EXPECT_EQ(GameMode_SortFiveByPosition(five), 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(five[i], before[i]);
}

// ------------------------------------------------------------ values

TEST_F(LineupMinutes, ListOrderValueDoublesForTheLineupAndFallsWhenOut) {
  team->starters[0] = P(3);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, P(3), 0), 2.0f * 96.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, P(4), 0), 95.0f);
  Injure(4, kSidelined);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, P(4), 0), 9.5f);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, RosterData_GetPlayer(19), 0), 0.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, P(0), 8), 0.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, nullptr, 1), 0.0f);
}

TEST_F(LineupMinutes, DepthLevelOneRanksByFewestMinutesUntilFiveStart) {
  SetM(0, 30);
  SetM(1, 10);
  EXPECT_NEAR(RosterRecord_GetLineupValue(team, P(0), 2), 0.7f, 1e-6);
  EXPECT_NEAR(RosterRecord_GetLineupValue(team, P(1), 2), 0.9f, 1e-6);
  SetLineup();
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, P(0), 2), 0.1f);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, P(6), 2), RosterRecord_GetStarterValue(P(6)));
}

// An uninjured player's formulas on known ratings; position 7 reads as 4.
TEST_F(LineupMinutes, LevelValuesOnKnownRatings) {
  PLAYERDATA* p = P(0);
  RosterRecord_StoreField(p, PLAYERDATA_OVERALL, 80);
  for (int32_t i = 0; i < 35; ++i) RosterRecord_SetRating(p, i, 50 + i);
  p->height_cm = 230.0f;  // height rating 99
  RosterRecord_StoreField(p, PLAYERDATA_POSITION, 7);
  auto R = [p](int32_t i) { return static_cast<float>(RosterRecord_GetRating(p, i)); };
  ASSERT_EQ(R(28), 78.0f);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, p, 1), 80.0f);
  EXPECT_NEAR(RosterRecord_GetLineupValue(team, p, 3), 0.5f * 99 + 0.2f * 80 + 0.1f * (76 + 75 + 68), 1e-3);
  EXPECT_NEAR(RosterRecord_GetLineupValue(team, p, 5),
              0.1f * 80 + 0.35f * 78 + 0.35f * (0.7f * 81 + 0.3f * 67) + 0.2f * (0.7f * 70 + 0.3f * 68), 1e-3);
  EXPECT_NEAR(RosterRecord_GetLineupValue(team, p, 6), 0.7f * 80 + 0.7f * 53, 1e-3);  // position 4's weights
  EXPECT_NEAR(RosterRecord_GetLineupValue(team, p, 7), 0.5f * 80 + 0.5f * 54, 1e-3);
  RosterRecord_StoreField(p, PLAYERDATA_POSITION, 0);
  EXPECT_NEAR(RosterRecord_GetLineupValue(team, p, 6), 0.4f * 80 + 0.6f * 53, 1e-3);
}

// Injured but able to play: O is the overall fraction and the ratings
// count by fraction / cached overall, 0.01 for 0.8 of a cached 80.
TEST_F(LineupMinutes, InjuredButAvailablePlayerCountsHisRatingsByTheFraction) {
  PLAYERDATA* p = P(0);
  Injure(0, kPlayable);
  const float f = RosterRecord_GetOverallFraction(p);
  const int32_t cached = static_cast<int32_t>(f * 100.0f + 0.5f);
  ASSERT_GT(cached, 0);
  RosterRecord_StoreField(p, PLAYERDATA_OVERALL, cached);
  const float u = f / static_cast<float>(cached);
  EXPECT_NEAR(u, 0.01f, 0.0002f);
  const float r3 = static_cast<float>(RosterRecord_GetRating(p, 3));
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, p, 6), 0.4f * f + 0.6f * u * r3);
  EXPECT_FLOAT_EQ(RosterRecord_GetStarterValue(p), f);
  // Cached 0: half the ratings count.
  RosterRecord_StoreField(p, PLAYERDATA_OVERALL, 0);
  EXPECT_FLOAT_EQ(RosterRecord_GetLineupValue(team, p, 6), 0.4f * f + 0.6f * 0.5f * r3);
}

float Factor15(const PLAYERDATA*) { return 1.5f; }

TEST_F(LineupMinutes, StarterValueTakesTheRoleFactorInFranchiseLeagues) {
  PLAYERDATA* p = P(0);
  RosterRecord_StoreField(p, PLAYERDATA_OVERALL, 80);
  ROSTERRECORD_LINEUP_SERVICES services = {};
  services.get_role_factor = Factor15;
  RosterRecord_SetLineupServices(&services);
  EXPECT_FLOAT_EQ(RosterRecord_GetStarterValue(p), 80.0f);  // no league
  GameMode_SetLeagueMode(1);
  const int32_t option = GameMode_GetFranchiseOption5();
  GameMode_SetFranchiseOption(5, 1);
  EXPECT_FLOAT_EQ(RosterRecord_GetStarterValue(p), 80.0f * 1.15f);
  GameMode_SetFranchiseOption(5, 0);
  EXPECT_FLOAT_EQ(RosterRecord_GetStarterValue(p), 80.0f);
  GameMode_SetFranchiseOption(5, 1);
  RosterRecord_SetLineupServices(nullptr);
  EXPECT_FLOAT_EQ(RosterRecord_GetStarterValue(p), 80.0f);
  GameMode_SetFranchiseOption(5, option);
}

// ------------------------------------------------------------ bad input

TEST_F(LineupMinutes, ACountByteBeyondTwentyReadsTwentyEntries) {
  SetList(20);
  team->player_count = 250;
  EXPECT_EQ(RosterRecord_CountAvailablePlayers(team), 20);
  EXPECT_EQ(RosterRecord_FindListSlot(team, P(19)), 19);
  GameMode_DistributeMinutes(team, 1, 1);
  EXPECT_EQ(RosterRecord_AreMinutesComplete(team, 1), 1);
  team->starters[4] = P(4);
  PLAYERDATA* x = P(9);
  RosterRecord_StoreField(x, PLAYERDATA_POSITION, 6);
  EXPECT_EQ(RosterRecord_GetStarterAtPosition(team, 6), P(4));
  EXPECT_EQ(GameMode_MakeStarter(team, x), 1);
  EXPECT_EQ(team->starters[4].get(), x);
  EXPECT_EQ(GameMode_MakeStarter(team, x), 4);
}

}  // namespace lineup_minutes_test
