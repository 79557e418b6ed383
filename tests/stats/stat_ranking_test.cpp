#include <gtest/gtest.h>

#include <utility>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "stats/ranking/stat_ranking.h"
#include "tests/league/roster_fixture.h"

namespace stat_ranking_test {

TEST(StatRanking, QualifierMinimumsAndGames) {
  struct CASE {
    int32_t stat;
    float minimum;
  };
  float value = -1.0f;
  for (const CASE& c : {CASE{1, 125}, CASE{109, 300}, CASE{112, 55}, CASE{121, 800}, CASE{122, 125}, CASE{16, 100},
                        CASE{117, 400}, CASE{114, 1400}, CASE{174, 2001}, CASE{136, 1230}, CASE{5, 0}}) {
    EXPECT_EQ(Stats_GetQualifierMinimum(nullptr, c.stat, &value, 82, 20, 1.0f), c.minimum) << c.stat;
    EXPECT_EQ(value, 0.0f);
  }
  EXPECT_EQ(Stats_GetQualifierMinimum(nullptr, 125, &value, 82, 20, 0.5f), 1000.0f);  // 2001 x 0.5, truncated
  struct GAMES {
    int32_t stat, n, games;
  };
  for (const GAMES& g : {GAMES{55, 82, 70}, GAMES{55, 66, 57}, GAMES{55, 1, 1}, GAMES{55, 0, 0}, GAMES{136, 82, 49}})
    EXPECT_EQ(Stats_GetQualifyingGames(g.stat, g.n), g.games) << g.stat << " at " << g.n;
}

class Rankable : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    team_ = RosterData_GetTeam(0);
    player_ = team_->players[0].get();
    ASSERT_NE(player_, nullptr);
  }
  void Season(int32_t games, int32_t points, int32_t team_wins, int32_t team_losses) {
    RosterData_SetPlayerSeasonStat(player_, team_, 0, games);   // stat 70
    RosterData_SetPlayerSeasonStat(player_, team_, 17, points);  // stat 55
    RosterData_SetTeamSeasonStat(team_, 0, team_wins, 0, 0);
    RosterData_SetTeamSeasonStat(team_, 1, team_losses, 0, 0);
  }
  TEAMDATA* team_ = nullptr;
  PLAYERDATA* player_ = nullptr;
};

TEST_F(Rankable, GamesOrTotalAgainstTheTeamsGames) {
  Season(69, 1399, 50, 32);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 114, 20), 0);
  Season(69, 1400, 50, 32);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 114, 20), 1);
  Season(70, 0, 50, 32);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 114, 20), 1);
  // A summed stat qualifies with no games; a team without games ranks nobody.
  Season(0, 0, 0, 0);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 55, 20), 1);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 114, 20), 0);
  // Career: more than 30 games, whatever the team's.
  Season(30, 0, 0, 0);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 114, 24), 0);
  Season(31, 0, 0, 0);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 114, 24), 1);
  EXPECT_EQ(Stats_IsPlayerRankable(nullptr, team_, 55, 20), 0);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 224, 20), 0);
  EXPECT_EQ(Stats_IsPlayerRankable(player_, team_, 55, 39), 0);
}

TEST(StatRanking, StaffFiltersAndTheEventWindow) {
  EXPECT_EQ(Stats_GetStaffStat(nullptr, 210, 20, 0), 0.0f);
  // Ids up to 207 read the staff record's field 0, 208..212 fields 1..5.
  for (const auto& [id, field] : {std::pair{13, 0}, {207, 0}, {208, 1}, {210, 3}, {212, 5}})
    EXPECT_EQ(STAFF_STAT_FIELD_TABLE[id - STATS_STAFF_FIRST_ID], field) << id;
  EXPECT_EQ(Stats_FirstFinalsGame(nullptr, 8), nullptr);
  EXPECT_EQ(Stats_GameFilter(5, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(Stats_GameFilter(7, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Stats_ReturnSecond(1.0f, 2.0f), 2.0f);
  // A player with no foul in the history has no window.
  static const STATS_PRESENTATION_SERVICES s = {
      [](const PLAYERDATA*, int32_t selector, float* stamp) {
        *stamp = 30.0f;
        return selector == 0 ? 1 : 0;
      },
      [] { return 100.0f; },
      [](const TEAMDATA*, int32_t stat, float from, float to) { return stat == 55 ? to - from : 0.0f; }, nullptr};
  Stats_SetPresentationServices(&s);
  EXPECT_EQ(Stats_GetWindowSinceEvent(nullptr, nullptr, 55, 1, 2), 0.0f);
  EXPECT_EQ(Stats_GetWindowSinceEvent(nullptr, nullptr, 55, 1, 0), 70.0f);
  EXPECT_EQ(Stats_GetWindowSinceEvent(nullptr, nullptr, 55, 0, 0), 30.0f);
  Stats_SetPresentationServices(nullptr);
}

}  // namespace stat_ranking_test
