#include <gtest/gtest.h>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/uniform_lookup.h"
#include "tests/league/roster_fixture.h"

namespace team_queries_test {

using roster_fixture::ROSTER_TEST;

class TeamQueries : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    GameMode_SetLeagueMode(0);
    RosterRecord_SetMatchServices(nullptr);
    LoadDefault();
  }
  void TearDown() override {
    GameMode_SetLeagueMode(0);
    RosterRecord_SetMatchServices(nullptr);
  }
  static void Record(TEAMDATA* team, int32_t wins, int32_t losses) {
    RosterData_SetTeamCurrentStat(team, 0, wins);
    RosterData_SetTeamCurrentStat(team, 1, losses);
  }
  // The league teams of one division, in slot order.
  static std::vector<TEAMDATA*> Division(int32_t d) {
    std::vector<TEAMDATA*> out;
    for (int32_t i = 0; i < GameMode_CountDivisionTeams(d); ++i) out.push_back(GameMode_GetDivisionTeam(d, i));
    return out;
  }
};

TEST_F(TeamQueries, StandingsInADivision) {
  TEAMDATA* alone = RosterData_GetTeam(0);
  RosterRecord_StoreField(alone, TEAMDATA_DIVISION, 11);
  Record(alone, 3, 9);
  int32_t position = 0, tied = 0;
  RosterRecord_GetDivisionStanding(alone, &position, &tied);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(tied, 0);
  EXPECT_EQ(RosterRecord_GetDivisionGamesBehind(alone), 0.0f);

  const std::vector<TEAMDATA*> d = Division(GameMode_GetTeamDivision(RosterData_GetTeam(10)));
  ASSERT_GE(d.size(), 4u);
  for (TEAMDATA* t : d) Record(t, 2, 10);
  Record(d[0], 10, 2);
  Record(d[1], 5, 5);
  Record(d[2], 5, 5);
  RosterRecord_GetDivisionStanding(d[0], &position, &tied);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(tied, 0);
  EXPECT_EQ(RosterRecord_GetDivisionGamesBehind(d[0]), 0.0f);
  RosterRecord_GetDivisionStanding(d[2], &position, &tied);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(tied, 1);
  EXPECT_EQ(RosterRecord_GetDivisionGamesBehind(d[2]), 4.0f);
  EXPECT_EQ(RosterRecord_GetDivisionGamesBehind(d[3]), 8.0f);
  // The rank is the standing's position: ties share it, the next counts
  // every team ahead.
  EXPECT_EQ(RosterRecord_GetDivisionRank(d[0]), 1);
  EXPECT_EQ(RosterRecord_GetDivisionRank(d[1]), 2);
  EXPECT_EQ(RosterRecord_GetDivisionRank(d[2]), 2);
  EXPECT_EQ(RosterRecord_GetDivisionRank(d[3]), 4);
  Record(d[0], 5, 5);
  RosterRecord_GetDivisionStanding(d[1], &position, &tied);
  EXPECT_EQ(position, 1) << "equal records share the first place";
  EXPECT_EQ(tied, 1);
}

TEST_F(TeamQueries, ConferencesGamesLeftAndGroups) {
  const int32_t conference[16] = {1, 1, 1, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  for (int32_t d = 0; d < 16; ++d) EXPECT_EQ(RosterRecord_GetConferenceOfDivision(d), conference[d]) << d;
  EXPECT_EQ(RosterRecord_GetTeamConference(nullptr), 2);
  TEAMDATA* team = RosterData_GetTeam(4);
  Record(team, 30, 12);
  struct CASE {
    int32_t division, left;
  };
  for (const CASE& c : {CASE{0, 40}, CASE{5, 40}, CASE{6, 8}, CASE{7, 8}, CASE{8, 40}, CASE{15, 40}}) {
    RosterRecord_StoreField(team, TEAMDATA_DIVISION, c.division);
    EXPECT_EQ(RosterRecord_GetGamesRemaining(team), c.left) << c.division;
  }
  RosterRecord_StoreField(team, TEAMDATA_GROUP, 4);
  RosterRecord_StoreField(team, TEAMDATA_DIVISION, 6);
  EXPECT_EQ(RosterRecord_GetGamesRemaining(team), 40) << "group 4 plays the league's season";
  EXPECT_EQ(RosterRecord_IsTeamGroupInFirstSet(team), 0);
  EXPECT_EQ(RosterRecord_IsTeamGroupInSecondSet(team), 1);
  for (int32_t g : {3, 24, 28, 57}) {
    RosterRecord_StoreField(team, TEAMDATA_GROUP, g);
    EXPECT_EQ(RosterRecord_IsTeamGroupInFirstSet(team), 1) << g;
  }
  RosterRecord_StoreField(team, TEAMDATA_GROUP, 27);
  EXPECT_EQ(RosterRecord_IsTeamGroupInSecondSet(team), 0);
  EXPECT_EQ(RosterRecord_GetSeasonStatPerGame(team), 48.0f);
  RosterData_SetTeamSeasonStat(team, 0, 10, 1, 0);
  RosterData_SetTeamSeasonStat(team, 1, 10, 1, 0);
  RosterData_SetTeamSeasonStat(team, 19, 970, 1, 0);
  EXPECT_FLOAT_EQ(RosterRecord_GetSeasonStatPerGame(team), 48.5f);
}

TEST_F(TeamQueries, PlayerListSidelinedAndAges) {
  TEAMDATA* team = RosterData_GetTeam(2);
  PLAYERDATA* stranger = RosterData_GetTeam(3)->players[0].get();
  team->player_count = 12;
  EXPECT_EQ(RosterRecord_GetPlayerListIndex(team, stranger), 11);
  EXPECT_EQ(RosterRecord_GetPlayerListIndex(team, team->players[4].get()), 4);
  team->player_count = 0;
  EXPECT_EQ(RosterRecord_GetPlayerListIndex(team, stranger), -1);
  EXPECT_EQ(RosterRecord_GetAverageAge(team), 0);
  team->player_count = 12;

  RosterRecord_StoreField(team->players[3].get(), PLAYERDATA_INJURY_TYPE, 5);
  RosterRecord_StoreField(team->players[7].get(), PLAYERDATA_INJURY_TYPE, 9);
  team->players[7]->injury_days = 4;
  EXPECT_EQ(RosterRecord_CountSidelinedPlayers(team), 2);
  EXPECT_EQ(RosterRecord_GetSidelinedPlayer(team, 1), team->players[7].get());
  EXPECT_EQ(RosterRecord_GetSidelinedPlayer(team, 2), nullptr);
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(RosterRecord_CountSidelinedPlayers(team), 1) << "no days, no injury in a franchise";

  // The league date is 1 July 2011.
  team->player_count = 1;
  PLAYERDATA* p = team->players[0].get();
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_YEAR, 1990);
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_MONTH, 7);
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_DAY, 1);
  EXPECT_EQ(RosterRecord_GetAverageAge(team), 21) << "a birthday today counts the full year";
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_DAY, 2);
  EXPECT_EQ(RosterRecord_GetAverageAge(team), 20);
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_MONTH, 6);
  EXPECT_EQ(RosterRecord_GetAverageAge(team), 21);
  GameMode_SetLeagueMode(0);
  RosterRecord_StoreField(p, PLAYERDATA_BIRTH_MONTH, 12);
  EXPECT_EQ(RosterRecord_GetAverageAge(team), 21) << "outside a franchise: 2011 minus the year";
}

// The team's face on a broadcast is the best of its starting five, not of
// its whole list: the five are set to the list's players 5..9 while the
// list's best stays on the bench.
TEST_F(TeamQueries, ThePresentationPlayerIsTheBestRatedStarter) {
  TEAMDATA* team = RosterData_GetTeam(4);
  ASSERT_GE(team->player_count, 10);
  const PLAYERDATA* listed_best = RosterRecord_GetBestOfFirstPlayers(team, team->player_count);
  int32_t first = 0;
  while (first < 5 && team->players[first].get() != listed_best) ++first;
  // Players 5..9, or 0..4 when the list's best is among 5..9.
  first = first < 5 ? 5 : 0;
  const PLAYERDATA* expected = nullptr;
  for (int32_t i = 0; i < 5; ++i) {
    PLAYERDATA* p = team->players[first + i].get();
    team->starters[i] = p;
    if (!expected || RosterRecord_GetOverallFraction(p) > RosterRecord_GetOverallFraction(expected)) expected = p;
  }
  EXPECT_EQ(Team_GetPresentationPlayer(team), expected);
  EXPECT_NE(Team_GetPresentationPlayer(team), listed_best) << "the list's best is not a starter";
  for (auto& starter : team->starters) starter = nullptr;
  EXPECT_EQ(Team_GetPresentationPlayer(team), nullptr) << "no starters: none";
  EXPECT_EQ(Team_GetPresentationPlayer(nullptr), nullptr);
}

TEST_F(TeamQueries, StaffTendencies) {
  TEAMDATA* team = RosterData_GetTeam(0);
  COACHDATA* head = RosterRecord_GetTeamHeadStaff(team);
  ASSERT_NE(head, nullptr);
  head->tendencies[8] = 61;
  head->tendencies[3] = 40;
  EXPECT_EQ(RosterRecord_GetCoachTendency8(team), 61);
  EXPECT_FLOAT_EQ(RosterRecord_GetCoachTendencyFraction(team, 3), 0.4f);
  EXPECT_EQ(RosterRecord_GetTeamStaffValue(team), static_cast<int32_t>(head->word116 & 0x7F));
  TEAMDATA* custom = RosterData_FindTeamByGroup(4, 0);
  ASSERT_NE(custom, nullptr);
  ASSERT_EQ(RosterRecord_GetTeamHeadStaff(custom), nullptr);
  EXPECT_EQ(RosterRecord_GetCoachTendency0(custom), 50);
  EXPECT_EQ(RosterRecord_GetCoachTendency8(custom), 0);
  EXPECT_EQ(RosterRecord_GetCoachTendency20(custom), 50);
  EXPECT_EQ(RosterRecord_GetCoachTendencyFraction(custom, 0), 0.5f);
  EXPECT_EQ(RosterRecord_GetTeamStaffValue(custom), 30);
}

TEAMDATA* g_home = nullptr;
TEST_F(TeamQueries, TeamAndUniformColours) {
  TEAMDATA* team = RosterData_GetTeam(1);
  const uint32_t own = 0xFF000000u | uint32_t{team->primary_colour[0]} << 16 | uint32_t{team->primary_colour[1]} << 8 |
                       team->primary_colour[2];
  EXPECT_EQ(RosterRecord_GetTeamColor(team), own);
  RosterRecord_StoreField(team, TEAMDATA_GROUP, 4);
  UNIFORMDATA* home = RosterData_GetDefaultTeamUniform(0, team);
  UNIFORMDATA* away = RosterData_GetDefaultTeamUniform(1, team);
  home->colours[0] = 0xFF112233u;
  home->colours[1] = 0xFF445566u;
  away->colours[0] = 0xFF778899u;
  EXPECT_EQ(RosterRecord_GetTeamColor(team), 0xFF112233u) << "no match: the default home uniform";
  EXPECT_EQ(RosterRecord_GetTeamSecondaryColor(team), 0xFF445566u);
  g_home = team;
  const RECORD_MATCH_SERVICES match = {[] { return 1; }, [] { return g_home; }, [] { return static_cast<TEAMDATA*>(nullptr); }};
  RosterRecord_SetMatchServices(&match);
  GameMode_SetHomeTeam(nullptr);
  EXPECT_EQ(RosterRecord_GetTeamColor(team), 0xFF112233u) << "the chosen uniform is missing: the default";
  const uint32_t own_secondary = 0xFF000000u | uint32_t{team->secondary_colour[0]} << 16 |
                                 uint32_t{team->secondary_colour[1]} << 8 | team->secondary_colour[2];
  EXPECT_EQ(RosterRecord_GetTeamSecondaryColor(team), own_secondary) << "in a match the secondary keeps the team's own";
  EXPECT_EQ(RosterRecord_IsSideUniformResourceLoaded(team), 0) << "no uniform item is loaded";
  RosterRecord_StoreField(home, UNIFORMDATA_COLOURS_DEFINED, 0);
  RosterRecord_SetMatchServices(nullptr);
  EXPECT_EQ(RosterRecord_GetTeamColor(team), own);

  UNIFORMDATA u = {};
  for (int32_t i = 0; i < 6; ++i) u.colours[i] = 0xFF000000u + i;
  u.word48 = 2u << 8 | 6u << 11;
  u.word52 = 4u << 3 | 7u << 21;
  EXPECT_EQ(RosterRecord_GetUniformPartColor(&u, 0), 0xFFFF0000u);
  EXPECT_EQ(RosterRecord_GetUniformPartColor(&u, 1), 0xFF00FF00u);
  EXPECT_EQ(RosterRecord_GetUniformPartColor(&u, 14), 0xFF0000FFu);
  EXPECT_EQ(RosterRecord_GetUniformPartColor(&u, 15), 0xFF141414u) << "read without a test";
  u.word4 = 1u << 13;
  EXPECT_EQ(RosterRecord_GetUniformPartColor(&u, 0), 0xFFFF0000u);
  EXPECT_EQ(RosterRecord_GetUniformPartColor(&u, 9), u.colours[3]);
  u.word4 = 1u << 12;
  EXPECT_EQ(RosterRecord_GetUniformPartColor(&u, 0), u.colours[2]);
  EXPECT_EQ(RosterRecord_GetUniformPartColor(&u, 1), u.colours[5]);
  EXPECT_EQ(RosterRecord_GetUniformPartColor(nullptr, 2), 0xFF0000FFu);
  // Colours 1 to 3 are the first three parts' (word48 bits 14-16 pick 0).
  EXPECT_EQ(RosterRecord_GetUniformColour1(&u), u.colours[2]);
  EXPECT_EQ(RosterRecord_GetUniformColour2(&u), u.colours[5]);
  EXPECT_EQ(RosterRecord_GetUniformColour3(&u), u.colours[0]);
  u.word4 = 0;
  EXPECT_EQ(RosterRecord_GetUniformColour3(&u), 0xFF0000FFu) << "colours not defined";
  EXPECT_EQ(RosterRecord_GetUniformColour1(nullptr), 0xFFFF0000u);
  EXPECT_EQ(RosterRecord_GetUniformColour2(nullptr), 0xFF00FF00u);
  EXPECT_EQ(RosterRecord_GetUniformColor(&u, 3), 0xFFEBEBEBu);
}

}  // namespace team_queries_test
