// The returning and injured player picks over a team row of the default
// league, and the team record a player plays for.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/teams/injuries.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/small_accessors.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/player_lookups.h"
#include "tests/league/roster_fixture.h"

namespace player_lookups_test {

class PlayerLookups : public roster_fixture::ROSTER_TEST {
 public:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    world = this;
    GAMEMODE_INJURY_SERVICES s = GameMode_GetInjuryServices();
    s.is_out_of_match = [](const PLAYERDATA* p) { return world->out.count(p) ? 1 : 0; };
    GameMode_SetInjuryServices(&s);
    row = RosterData_GetTeam(0);
    for (PLAYERDATA* p = RosterRecord_GetFirstPlayer(row); p; p = RosterRecord_GetNextPlayer(row, p)) {
      p->injury_days = 0;
      p->value60 = 0;
      p->value64 = 0;
      players.push_back(p);
    }
    // Best overall first.
    std::stable_sort(players.begin(), players.end(), [](const PLAYERDATA* a, const PLAYERDATA* b) {
      return RosterRecord_GetOverallFraction(a) > RosterRecord_GetOverallFraction(b);
    });
    ASSERT_GE(players.size(), 3u);
    ASSERT_GT(RosterRecord_GetOverallFraction(players[0]), RosterRecord_GetOverallFraction(players.back()));
    today = Overlay_GetPresentationDate();
  }
  void TearDown() override { GameMode_SetInjuryServices(nullptr); }
  LEAGUE_DATE DaysAgo(int32_t d) const { return RosterData_AddDays(today, -d); }

  static inline PlayerLookups* world = nullptr;
  std::set<const PLAYERDATA*> out;
  TEAMDATA* row = nullptr;
  std::vector<PLAYERDATA*> players;
  LEAGUE_DATE today = 0;
};

TEST_F(PlayerLookups, AReturningPlayerIsTheBestOverallDampedByTheDaysSinceHisDate) {
  PLAYERDATA* best = players.front();
  PLAYERDATA* worst = players.back();
  EXPECT_EQ(Overlay_PickReturningPlayer(row), nullptr);
  best->injury_days = worst->injury_days = 3;
  // Forty days damp the best player's fraction to a quarter; five days not at all.
  best->value60 = static_cast<int32_t>(DaysAgo(40));
  worst->value60 = static_cast<int32_t>(DaysAgo(5));
  const bool damped = RosterRecord_GetOverallFraction(best) / 4.0f < RosterRecord_GetOverallFraction(worst);
  EXPECT_EQ(Overlay_PickReturningPlayer(row), damped ? worst : best);
  best->value60 = static_cast<int32_t>(DaysAgo(5));
  EXPECT_EQ(Overlay_PickReturningPlayer(row), best);
  // Sidelined, dated today, or without injury days: not returning.
  out.insert(best);
  EXPECT_EQ(Overlay_PickReturningPlayer(row), worst);
  worst->value60 = static_cast<int32_t>(today);
  EXPECT_EQ(Overlay_PickReturningPlayer(row), nullptr);
  out.clear();
  best->injury_days = 0;
  EXPECT_EQ(Overlay_PickReturningPlayer(row), nullptr);
}

TEST_F(PlayerLookups, AnInjuredPlayerIsSidelinedWithADateUpToToday) {
  PLAYERDATA* best = players.front();
  PLAYERDATA* second = players[1];
  out = {best, second};
  EXPECT_EQ(Overlay_PickInjuredPlayer(row), nullptr);  // no valid dates
  best->value64 = static_cast<int32_t>(DaysAgo(0));
  second->value64 = static_cast<int32_t>(DaysAgo(0));
  EXPECT_EQ(Overlay_PickInjuredPlayer(row), best);
  best->value64 = static_cast<int32_t>(RosterData_AddDays(today, 1));  // after today
  EXPECT_EQ(Overlay_PickInjuredPlayer(row), second);
  best->value64 = static_cast<int32_t>(DaysAgo(3));
  best->injury_days = 2;  // still counting days: not this pick's
  EXPECT_EQ(Overlay_PickInjuredPlayer(row), second);
  EXPECT_EQ(Overlay_PickInjuredPlayer(nullptr), nullptr);
}

}  // namespace player_lookups_test

namespace player_lookups_test {

TEST_F(PlayerLookups, APlayerOffBothMatchTeamsHasARecordOnlyThroughHisTeamLink) {
  PLAYERDATA lone{};
  EXPECT_EQ(Overlay_GetPlayerTeamRecord(&lone), nullptr);
  EXPECT_EQ(Overlay_GetPlayerTeamRecord(nullptr), nullptr);
  ASSERT_EQ(players[0]->team.get(), row);
  // No match runs: the team link is no in-match home team, so the away record.
  EXPECT_EQ(Overlay_GetPlayerTeamRecord(players[0]), Player_GetTeamGameRecord(1));
  EXPECT_EQ(Overlay_GetTeamRecordOf(nullptr), nullptr);
}

}  // namespace player_lookups_test
