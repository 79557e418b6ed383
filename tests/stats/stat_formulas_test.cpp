#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/season/season_lines.h"
#include "stats/availability/stat_availability.h"
#include "stats/value/stat_by_scope.h"
#include "stats/value/stat_formulas.h"
#include "stats/value/stat_league.h"
#include "stats/value/stat_value.h"
#include "tests/league/roster_fixture.h"

namespace stat_formulas_test {

using LINE = std::initializer_list<std::pair<int32_t, int32_t>>;

// The stored stats the formulas read, set as this season's stored values
// (scope 20) of one player and one team; games played of a team are its
// wins plus losses.
class Formulas : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    team_ = RosterData_GetTeam(0);
    other_ = RosterData_GetTeam(1);
    player_ = team_->players[0].get();
    ASSERT_NE(player_, nullptr);
  }
  void TearDown() override {
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    Stats_SetPlayerLineContext(nullptr);
    Stats_SetTeamLineContext(nullptr);
  }
  static constexpr int32_t kRead[] = {1, 2, 3, 4, 7, 8, 13, 14, 15, 16, 17, 18, 19, 55, 70, 72, 73};
  void PlayerLine(LINE line) {
    for (int32_t id : kRead) RosterData_SetPlayerSeasonStat(player_, team_, STAT_SEASON_FIELD_TABLE[id].player, 0);
    for (const auto& [id, v] : line) RosterData_SetPlayerSeasonStat(player_, team_, STAT_SEASON_FIELD_TABLE[id].player, v);
  }
  static void TeamLine(TEAMDATA* team, LINE line) {
    for (int32_t kind = 0; kind < TEAMSTAT_STORED_KINDS; ++kind) RosterData_SetTeamSeasonStat(team, kind, 0, 0, 0);
    for (const auto& [id, v] : line) RosterData_SetTeamSeasonStat(team, STAT_SEASON_FIELD_TABLE[id].team, v, 0, 0);
  }
  float Player(int32_t id) const { return Stats_GetPlayerValue(player_, id, 20, 0); }
  float Team(int32_t id) const { return Stats_GetTeamValue(team_, id, 20, 0); }
  TEAMDATA* team_ = nullptr;
  TEAMDATA* other_ = nullptr;
  PLAYERDATA* player_ = nullptr;
};

// 20 points, 10 rebounds (5 + 5), 5 assists, 2 steals, 1 block, 8 of 15
// field goals with 2 threes, 4 of 6 free throws, 3 turnovers, 0 fouls.
constexpr std::pair<int32_t, int32_t> kGameLine[] = {{55, 20}, {13, 5}, {14, 5}, {18, 5}, {15, 2}, {16, 1}, {3, 8},
                                                     {4, 15},  {1, 4},  {2, 6},  {19, 3}, {17, 0}, {7, 2}};

TEST_F(Formulas, PlayerFormulasOverTheSeasonLine) {
  struct CASE {
    int32_t games;
    int32_t id;
    float value;
  };
  for (const CASE& c : {CASE{1, 135, 26.0f}, CASE{1, 142, 20.1f}, CASE{1, 143, 20.1f}, CASE{0, 142, 0.0f},
                        CASE{0, 143, 20.1f}, CASE{2, 143, 10.05f}, CASE{2, 142, 10.05f}, CASE{1, 155, 0.6f},
                        CASE{1, 108, 10.0f}, CASE{1, 176, 7.0f}, CASE{1, 128, 6.0f}, CASE{0, 121, 0.0f},
                        CASE{2, 121, 5.0f}, CASE{2, 136, 13.0f}, CASE{1, 151, 6.0f / 15.0f}, CASE{1, 165, 500.0f / 25.64f},
                        CASE{1, 166, 300.0f / 25.64f}, CASE{1, 140, 4.0f / 20.64f}, CASE{1, 179, 6.0f},
                        CASE{0, 169, 0.0f}, CASE{2, 169, (2.64f + 15.0f + 5.0f + 3.0f) * 0.96f / 2.0f}}) {
    PlayerLine({{70, c.games}});
    for (const auto& [id, v] : kGameLine) RosterData_SetPlayerSeasonStat(player_, team_, STAT_SEASON_FIELD_TABLE[id].player, v);
    EXPECT_NEAR(Player(c.id), c.value, 1e-4f) << c.id << " with " << c.games << " games";
  }
  struct SHOTS {
    LINE line;
    int32_t id;
    float value;
  };
  for (const SHOTS& c : {SHOTS{{{55, 20}, {4, 15}, {2, 10}}, 170, 20.0f / 38.8f}, SHOTS{{{55, 20}, {4, 15}, {2, 10}}, 153, 4.4f},
                         SHOTS{{{55, 20}, {4, 15}, {2, 10}}, 171, 20.0f / 19.4f}, SHOTS{{{55, 20}, {4, 15}, {2, 10}}, 139, 20.0f / 19.4f},
                         SHOTS{{}, 170, 0.0f}, SHOTS{{{55, 22}, {1, 4}, {4, 15}}, 145, 0.6f}, SHOTS{{{3, 5}, {4, 10}}, 109, 0.5f},
                         SHOTS{{{3, 5}}, 109, 0.0f}, SHOTS{{{3, 7}, {7, 2}}, 128, 5.0f}, SHOTS{{{4, 10}, {3, 7}}, 176, 3.0f},
                         SHOTS{{{18, 6}, {19, 1}, {72, 40}}, 154, 7.5f}, SHOTS{{{72, 30}, {73, 4}}, 174, 34.0f}}) {
    PlayerLine(c.line);
    EXPECT_NEAR(Player(c.id), c.value, 1e-5f) << c.id;
  }
}

TEST_F(Formulas, TeamFormulasAreTheSameOverTeamValues) {
  struct CASE {
    LINE line;
    int32_t id;
    float value;
  };
  for (const CASE& c : {CASE{{{55, 100}, {76, 100}, {74, 5}, {75, 5}}, 141, 0.5f}, CASE{{}, 141, 0.0f},
                        CASE{{{55, 100}}, 141, 1.0f}, CASE{{{55, 100}, {76, 100}, {74, 5}, {75, 5}}, 167, 5.0f},
                        CASE{{{55, 100}, {76, 100}, {74, 5}, {75, 5}}, 168, 5.0f}, CASE{{}, 167, 0.0f},
                        CASE{{{55, 203}, {76, 198}, {74, 1}, {75, 1}}, 146, 2.5f},
                        CASE{{{55, 203}, {76, 198}, {74, 1}, {75, 1}}, 147, 5.0f},
                        CASE{{{55, 203}, {76, 198}, {74, 1}, {75, 1}}, 148, 0.5f}, CASE{{{3, 5}, {4, 10}}, 109, 0.5f},
                        CASE{{{13, 30}, {14, 12}}, 108, 42.0f},
                        // Season totals raised to 11.5 leave the float range; the share stays a share.
                        CASE{{{55, 8000}, {76, 8000}}, 141, 0.5f}}) {
    TeamLine(team_, c.line);
    EXPECT_NEAR(Team(c.id), c.value, 1e-5f) << c.id;
  }
  // Ids that share a formula give one value on both sides, and every id
  // reads 0 for a missing record outside the context scopes.
  PlayerLine({{70, 3}});
  for (const auto& [id, v] : kGameLine) RosterData_SetPlayerSeasonStat(player_, team_, STAT_SEASON_FIELD_TABLE[id].player, v);
  TeamLine(team_, {{55, 95}, {3, 40}, {4, 81}, {1, 10}, {2, 14}, {7, 9}, {8, 25}, {19, 12}, {17, 19}, {13, 9}, {14, 30}, {74, 2}});
  for (const auto& [a, b] : {std::pair{109, 149}, {110, 152}, {112, 150}, {118, 127}, {121, 126}, {124, 164}}) {
    EXPECT_EQ(Stats_FormulaTable[a - 108].player, Stats_FormulaTable[b - 108].player) << a;
    EXPECT_EQ(Player(a), Player(b)) << a;
    EXPECT_EQ(Team(a), Team(b)) << a;
    EXPECT_NE(Team(a), 0.0f) << a;
  }
  for (int32_t id = 108; id <= 203; ++id) {
    EXPECT_EQ(Stats_GetPlayerValue(nullptr, id, 0, 0), 0.0f) << id;
    EXPECT_EQ(Stats_GetTeamValue(nullptr, id, 20, 0), 0.0f) << id;
  }
}

TEST_F(Formulas, GuardedQuotientsCatchOnlyAnExactZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Stats_GuardedQuotient(3.0f, 0.0f), 0.0f);
  EXPECT_EQ(Stats_GuardedQuotient(3.0f, -0.0f), 0.0f);
  EXPECT_EQ(Stats_GuardedQuotient(3.0f, -2.0f), -1.5f);
  EXPECT_EQ(Stats_GuardedQuotient(1.0f, 1e-30f), 1e30f);
  EXPECT_TRUE(std::isnan(Stats_GuardedQuotient(1.0f, nan)));
}

TEST_F(Formulas, ANullRecordInTheLineScopesReadsTheContextsLine) {
  SEASON_PLAYER_LINE player_line = {};
  RosterData_SetStoredStatA(&player_line, 55, 31.0f);
  RosterData_SetStoredStatA(&player_line, 70, 2.0f);
  SEASON_TEAM_LINE team_line = {};
  RosterData_SetStoredStatB(&team_line, 55, 99.0f);
  RosterData_SetStoredStatB(&team_line, 76, 90.0f);
  Stats_SetPlayerLineContext(&player_line);
  Stats_SetTeamLineContext(&team_line);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 114, 16, 0), 15.5f);
  EXPECT_EQ(Stats_GetTeamValue(nullptr, 147, 16, 0), 9.0f);
  EXPECT_EQ(Stats_GetTeamValue(nullptr, 147, 0, 0), 0.0f);
}

// ------------------------------------------------------------ beyond one record

TEST_F(Formulas, OpponentBasedTeamFormulas) {
  GameMode_SetHomeTeam(team_);
  GameMode_SetAwayTeam(other_);
  struct CASE {
    LINE own, theirs;
    int32_t id;
    float value;
  };
  for (const CASE& c : {CASE{{}, {{14, 10}}, 192, 0.0f}, CASE{{{13, 5}}, {{14, 15}}, 192, 0.25f},
                        CASE{{{14, 30}}, {{13, 10}}, 193, 0.75f}, CASE{{{13, 20}, {14, 20}}, {{13, 5}, {14, 5}}, 194, 0.8f},
                        CASE{{{13, 20}, {14, 20}}, {{13, 5}, {14, 5}}, 195, 30.0f}, CASE{{{19, 11}}, {{19, 15}}, 188, 4.0f},
                        CASE{{}, {{3, 30}, {4, 60}}, 183, 0.5f}, CASE{{}, {{7, 10}, {8, 40}}, 184, 0.25f}}) {
    TeamLine(team_, c.own);
    TeamLine(other_, c.theirs);
    EXPECT_NEAR(Team(c.id), c.value, 1e-6f) << c.id;
  }
  // Without an opponent every one of them is 0.
  GameMode_SetAwayTeam(nullptr);
  TeamLine(team_, {{13, 5}, {19, 3}});
  for (int32_t id : {183, 184, 188, 192, 193, 194, 195}) EXPECT_EQ(Team(id), 0.0f) << id;
}

TEST_F(Formulas, LeagueRelativePlayerFormulas) {
  // 185 is the running match's share: nothing in a season scope.
  PlayerLine({{55, 20}, {70, 2}});
  EXPECT_EQ(Player(185), 0.0f);
  // 144: game score over the primary position's baseline; positions 5..7 have none.
  PlayerLine({{55, 20}, {70, 1}, {72, 67}, {73, 0}});
  const float game_score = Player(143);
  RECORD_FIELD position = PLAYERDATA_POSITION;
  RosterRecord_StoreField(player_, position, 0);
  EXPECT_NEAR(Player(144), (game_score - 11.0f) / 30.0f, 1e-5f);
  RosterRecord_StoreField(player_, position, 5);
  EXPECT_NEAR(Player(144), game_score / 30.0f, 1e-5f);
  // 137 and 138 read the league's teams; a league of one team has no rate.
  PlayerLine({{13, 5}, {14, 5}, {72, 30}, {2, 4}, {4, 10}, {18, 3}, {19, 2}, {70, 1}});
  TeamLine(team_, {{13, 40}, {14, 40}, {55, 100}, {76, 90}, {74, 1}, {72, 240}});
  // r = 80 + 0 / (n - 1) truncated; 240 x 10 x 100 / (80 x 30).
  EXPECT_FLOAT_EQ(Player(137), 100.0f);
  EXPECT_NE(Player(138), 0.0f);
  GameMode_SetLeagueMode(2);
  GameMode_SetLeagueTeamCount(1);
  EXPECT_EQ(GameMode_GetLeagueSize(), 1);
  EXPECT_EQ(Player(137), 0.0f);
  GameMode_SetLeagueTeamCount(0);
  EXPECT_EQ(Player(138), 0.0f);
  GameMode_SetLeagueMode(0);
}

TEST_F(Formulas, LeagueAverageGamesBehindAndGroups) {
  // The average stops at the first team outside the league but divides by
  // the league's whole count.
  const int32_t n = GameMode_GetLeagueTeamCount();
  ASSERT_GT(n, 6);
  for (int32_t i = 0; i < n; ++i) TeamLine(RosterData_GetTeam(i), {{55, 10}});
  RECORD_FIELD division = TEAMDATA_DIVISION, group = TEAMDATA_GROUP;
  TEAMDATA* fifth = RosterData_GetTeam(5);
  const int32_t kept_division = RosterRecord_ReadField(fifth, division), kept_group = RosterRecord_ReadField(fifth, group);
  RosterRecord_StoreField(fifth, division, 7);
  RosterRecord_StoreField(fifth, group, 1);
  EXPECT_FLOAT_EQ(Stats_GetLeagueAverage(55, 20, 0), 50.0f / static_cast<float>(n));
  int32_t g = -1;
  EXPECT_EQ(Stats_GetTeamGroup(&g, fifth, 2), 0);
  EXPECT_EQ(Stats_IsTeamInRankingGroup(fifth, 0), 0);
  EXPECT_EQ(Stats_IsTeamInRankingGroup(nullptr, 0), 1);
  EXPECT_EQ(Stats_IsTeamInRankingGroup(nullptr, 1), 0);
  RosterRecord_StoreField(fifth, group, 4);  // a group-4 team is in the league, in no division
  EXPECT_EQ(Stats_IsTeamInRankingGroup(fifth, 0), 1);
  for (int32_t k = 1; k <= 8; ++k) EXPECT_EQ(Stats_IsTeamInRankingGroup(fifth, k), 0) << k;
  RosterRecord_StoreField(fifth, division, kept_division);
  RosterRecord_StoreField(fifth, group, kept_group);

  // Games behind the division leader: two wins and two losses behind is 2.
  TEAMDATA* mate = nullptr;
  for (int32_t i = 1; i < n && !mate; ++i)
    if (GameMode_GetTeamDivision(RosterData_GetTeam(i)) == GameMode_GetTeamDivision(team_)) mate = RosterData_GetTeam(i);
  ASSERT_NE(mate, nullptr);
  TeamLine(team_, {{74, 10}, {75, 2}});
  TeamLine(mate, {{74, 8}, {75, 4}});
  EXPECT_EQ(Stats_GetTeamValue(team_, 196, 20, 0), 0.0f);
  EXPECT_EQ(Stats_GetTeamValue(mate, 196, 20, 0), 2.0f);
  EXPECT_EQ(Stats_GetTeamValue(mate, 196, 21, 0), 0.0f);  // scopes 19 and 20 only
  EXPECT_EQ(Stats_GetTeamValue(mate, 197, 20, 0), Stats_GetGamesBehind(1, mate, 20));
  ASSERT_EQ(Stats_GetTeamGroup(&g, team_, 2), 1);
  EXPECT_EQ(g, 3 + GameMode_GetTeamDivision(team_));
  EXPECT_EQ(Stats_IsTeamInRankingGroup(team_, g), 1);
  EXPECT_EQ(Stats_IsTeamInRankingGroup(team_, 9), 1);
  EXPECT_EQ(Stats_IsTeamInRankingGroup(team_, -1), 0);
}

}  // namespace stat_formulas_test
