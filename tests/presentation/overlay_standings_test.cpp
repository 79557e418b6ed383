#include <gtest/gtest.h>

#include <vector>

#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "presentation/overlay/overlay_elements.h"
#include "stats/value/stat_league.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/overlay_standings.h"
#include "presentation/overlay/overlay_ui.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/scene/ui_database.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/presentation_subjects.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_by_scope.h"
#include "tests/league/roster_fixture.h"

namespace overlay_standings_test {

// The default league as a league of mode 1 (team n in slot n), every team
// 0-0 until a test gives it a record.
class Standings : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    ASSERT_NE(roster_fixture::InstallFreshSchedule({0, 0, 40, 4, 4}), nullptr);
    GameMode_SetLeagueMode(1);
    for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
    GameMode_SetLeagueTeamCount(30);
    GameMode_SetSeasonPhase(0);
    for (int32_t s = 0; s < 30; ++s) Record(RosterData_GetTeam(s), 0, 0);
  }
  void TearDown() override {
    GameMode_SetLeagueMode(0);
    RosterData_ClearSchedule(nullptr);
  }
  static void Record(TEAMDATA* team, int32_t wins, int32_t losses) {
    RosterData_SetTeamCurrentStat(team, 0, wins);
    RosterData_SetTeamCurrentStat(team, 1, losses);
  }
  // Column 2 keeps no stored team field: its lists (scope choice 0) are
  // written as the table keeps them, team s valued 130 - s (roster order
  // is rank order), in the league and in its conference.
  static void RankColumn2() {
    Stats_ResetLeaderTables();
    Stats_EnsureLeaderTables();
    STAT_RANKING_TABLE* table = Stats_GetRankingTable(2);
    ASSERT_NE(table, nullptr);
    int32_t filled[STATS_RANKING_GROUP_COUNT] = {};
    for (int32_t s = 0; s < 30; ++s) {
      const int32_t entry = ((130 - s) << 12) | (s + 1);
      int32_t conference = 0;
      ASSERT_EQ(Stats_GetTeamGroup(&conference, RosterData_GetTeam(s), 1), 1);
      for (int32_t g : {0, conference}) table->groups[g].teams[0][filled[g]++] = entry;
    }
    for (STAT_RANKING_GROUP& g : table->groups) g.state = 2;
    table->state = 2;
  }
  // The teams of a division in slot order.
  static std::vector<TEAMDATA*> Division(int32_t d) {
    std::vector<TEAMDATA*> out;
    for (int32_t s = 0; s < 30; ++s)
      if (GameMode_GetTeamDivision(RosterData_GetTeam(s)) == d) out.push_back(RosterData_GetTeam(s));
    return out;
  }
};

TEST_F(Standings, CompetitionRanksWithTiedFlags) {
  TEAMDATA* t[5];
  for (int32_t i = 0; i < 5; ++i) t[i] = RosterData_GetTeam(i);
  Record(t[0], 30, 10);
  Record(t[1], 30, 10);
  Record(t[2], 31, 11);
  Record(t[3], 20, 20);
  Record(t[4], 25, 15);  // the same difference as none of the others
  TEAMDATA* teams[4] = {t[0], t[1], t[2], t[3]};
  OVERLAY_STANDINGS_ENTRY e[4] = {};
  Overlay_BuildStandings(teams, 4, e);
  const struct {
    TEAMDATA* team;
    int32_t difference, rank, tied;
  } expected[] = {{t[2], 20, 1, 0}, {t[1], 20, 2, 1}, {t[0], 20, 2, 1}, {t[3], 0, 4, 0}};  // the swap sort moves t0 back
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(e[k].team, expected[k].team) << k;
    EXPECT_EQ(e[k].difference, expected[k].difference) << k;
    EXPECT_EQ(e[k].rank, expected[k].rank) << k;
    EXPECT_EQ(e[k].tied, expected[k].tied) << k;
  }
  // Fewer losses break a tie of difference and wins: 25-15 ahead of 25-16 is not a tie.
  Record(t[1], 25, 16);
  TEAMDATA* two[2] = {t[1], t[4]};
  OVERLAY_STANDINGS_ENTRY f[2] = {};
  Overlay_BuildStandings(two, 2, f);
  EXPECT_EQ(f[0].team, t[4]);
  EXPECT_EQ(f[1].rank, 2);
  EXPECT_EQ(f[1].tied, 0);

  EXPECT_EQ(Overlay_GetGamesBehind(nullptr, t[0]), 0.0f);
  Record(t[0], 40, 20);
  Record(t[1], 35, 25);
  EXPECT_EQ(Overlay_GetGamesBehind(t[0], t[1]), 5.0f);
  Record(t[1], 39, 20);
  EXPECT_EQ(Overlay_GetGamesBehind(t[0], t[1]), 0.5f);
}

TEST_F(Standings, ConferenceAndDivisionTablesAnswerRanksTeamsAndGamesBehind) {
  const std::vector<TEAMDATA*> d0 = Division(0);
  ASSERT_GE(d0.size(), 4u);
  // Division 0: 1, 2, 2, 4 by records; the rest of the league 0-0.
  Record(d0[0], 31, 11);
  Record(d0[1], 30, 10);
  Record(d0[2], 30, 10);
  Record(d0[3], 25, 15);
  Overlay_BuildConferenceTables();
  Overlay_BuildDivisionTables();
  EXPECT_EQ(Overlay_GetDivisionRank(d0[0]), 1);
  EXPECT_EQ(Overlay_GetDivisionRank(d0[1]), 2);
  EXPECT_EQ(Overlay_GetDivisionRank(d0[2]), 2);
  EXPECT_EQ(Overlay_GetDivisionRank(d0[3]), 4);
  // Rank 3 is held by nobody: the team of entry 2, the second rank-2 team.
  EXPECT_EQ(Overlay_GetTeamAtDivisionRank(0, 3), d0[2]);
  EXPECT_EQ(Overlay_GetTeamAtDivisionRank(0, 2), d0[1]);
  EXPECT_EQ(Overlay_GetTeamAtDivisionRank(0, 6), nullptr);
  EXPECT_EQ(Overlay_GetTeamAtConferenceRank(0, 1), d0[0]);
  EXPECT_EQ(Overlay_GetConferenceRank(d0[3]), 4);
  EXPECT_EQ(Overlay_GetStandingsGroup(d0[0]), 0);
  EXPECT_EQ(Overlay_GetGamesBehindDivisionRank(1, d0[3]), 5.0f);
  EXPECT_EQ(Overlay_GetGamesBehindConferenceRank(2, d0[3]), 5.0f);
  EXPECT_EQ(Overlay_GetGamesBehindConferenceRank(16, d0[3]), OVERLAY_NO_GAMES_BEHIND);
  EXPECT_EQ(Overlay_GetConferenceRank(nullptr), -1);
  EXPECT_EQ(Overlay_GetBracketLine(d0[0]), 0) << "no bracket holds a game";

  // The playoff-bracket mode builds nothing and answers none.
  GameMode_SetLeagueMode(2);
  EXPECT_EQ(Overlay_GetConferenceRank(d0[0]), -1);
  EXPECT_EQ(Overlay_GetTeamAtDivisionRank(0, 1), nullptr);
  EXPECT_EQ(Overlay_GetGamesBehindDivisionRank(1, d0[3]), OVERLAY_NO_GAMES_BEHIND);
}

TEST_F(Standings, SeedsAreThreeDivisionLeadersThenTheBestAndTheTopFourByValue) {
  const std::vector<TEAMDATA*> d0 = Division(0), d1 = Division(1), d2 = Division(2);
  ASSERT_TRUE(d0.size() >= 2 && d1.size() >= 2 && d2.size() >= 2);
  for (const auto& d : {d0, d1, d2})
    for (TEAMDATA* t : d) Record(t, 20, 40);
  Record(d0[0], 50, 10);  // value 20
  Record(d0[1], 45, 15);  // 15: better than two division leaders
  Record(d1[1], 40, 20);  // 10: division 1's leader
  Record(d2[1], 30, 30);  // 0: division 2's leader, worse than d0[1]
  Overlay_RankConferenceStandings();
  EXPECT_EQ(Overlay_GetSeed(0, 0), d0[0]);
  EXPECT_EQ(Overlay_GetSeed(0, 1), d0[1]) << "the best remaining team, then the first four by value";
  EXPECT_EQ(Overlay_GetSeed(0, 2), d1[1]);
  EXPECT_EQ(Overlay_GetSeed(0, 3), d2[1]) << "a division leader with a worse record than d0[1]";
  for (int32_t s = 4; s < 8; ++s) EXPECT_NE(Overlay_GetSeed(0, s), nullptr) << s;
  for (int32_t s = 0; s < 8; ++s) EXPECT_EQ(RosterRecord_GetTeamConference(Overlay_GetSeed(1, s)), 0) << s;
  EXPECT_EQ(Overlay_GetSeed(2, 0), nullptr);

  // Franchise play: the first round pairs 1-8, 2-7, 3-6 and 4-5 of the same seeding.
  EXPECT_EQ(Overlay_FacesBetterFirstRoundSeed(d0[0]), 0) << "outside franchise play";
  GameMode_SetPlayType(1);
  EXPECT_EQ(Overlay_FacesBetterFirstRoundSeed(d0[0]), 0) << "seed 1 meets seed 8";
  EXPECT_EQ(Overlay_FacesBetterFirstRoundSeed(Overlay_GetSeed(0, 7)), 1) << "seed 8 meets seed 1";
  EXPECT_EQ(Overlay_FacesBetterFirstRoundSeed(d2[1]), 0) << "seed 4 (0) against seed 5 (-10)";
  GameMode_SetPlayType(0);
}

}  // namespace overlay_standings_test

namespace overlay_standings_test {

// The statistics engine's ranked team lists of column 0 over the season:
// every team a different value, the best of each conference first there.
TEST_F(Standings, FirstInTheConferenceAndTheLeagueByTheRankedLists) {
  const int32_t stat = Stats_GetCategoryStat(0);
  const int32_t field = stat >= 0 && stat < STATS_SEASON_FIELD_ROWS ? STAT_SEASON_FIELD_TABLE[stat].team : -1;
  if (field < 0 || field >= STATS_NO_TEAM_FIELD) GTEST_SKIP() << "column 0 has no stored team field";
  Stats_ResetLeaderTables();
  for (int32_t s = 0; s < 30; ++s) RosterData_SetTeamCurrentStat(RosterData_GetTeam(s), field, 100 + s);
  Stats_FinishRankingTable(0);
  TEAMDATA* best = Stats_GetTeamAtRank(1, 0, 0, 0);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(Overlay_IsFirstInLeague(best), 1);
  EXPECT_EQ(Overlay_IsFirstInConference(best), 1);
  // The best of the other conference leads it, not the league.
  TEAMDATA* other = nullptr;
  for (int32_t place = 2; place <= 30 && !other; ++place) {
    TEAMDATA* t = Stats_GetTeamAtRank(place, 0, 0, 0);
    if (t && RosterRecord_GetTeamConference(t) != RosterRecord_GetTeamConference(best)) other = t;
  }
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(Overlay_IsFirstInLeague(other), 0);
  EXPECT_EQ(Overlay_IsFirstInConference(other), 1);
  EXPECT_EQ(Overlay_IsFirstInConference(Stats_GetTeamAtRank(30, 0, 0, 0)), 0);
  EXPECT_EQ(Overlay_IsFirstInLeague(nullptr), 0);
  EXPECT_EQ(Overlay_BothTeamsRanked(), 0) << "column 2 is not ranked";
  EXPECT_EQ(Overlay_GetRankedLeader(best, 1), nullptr) << "nor is its leader list";
  EXPECT_EQ(Overlay_GetRankedLeader(nullptr, 1), nullptr);
  Stats_ResetLeaderTables();
}

}  // namespace overlay_standings_test

namespace overlay_standings_test {

// The standings board over column 2's ranked lists (every team a different
// season value): the slab names the home side, whose conference the rows
// list; rows 9 and 10 take a match team whose place belongs there.
TEST_F(Standings, TheSlabsSideListsItsConferenceAndRowsNineAndTenTakeAMatchTeamFromThere) {
  ASSERT_NO_FATAL_FAILURE(RankColumn2());
  TEAMDATA* leader = Stats_GetTeamAtRank(1, 0, 2, 0);
  ASSERT_NE(leader, nullptr);
  int32_t group = 0;
  ASSERT_EQ(Stats_GetTeamGroup(&group, leader, 1), 1);
  TEAMDATA* ninth = Stats_GetTeamAtRank(9, group, 2, 0);
  TEAMDATA* twelfth = Stats_GetTeamAtRank(12, group, 2, 0);
  ASSERT_NE(ninth, nullptr);
  ASSERT_NE(twelfth, nullptr);
  int32_t other_group = 0;
  TEAMDATA* other_ninth = nullptr;
  for (int32_t g = 1; g <= 2; ++g)
    if (g != group) other_ninth = Stats_GetTeamAtRank(9, other_group = g, 2, 0);
  ASSERT_NE(other_ninth, nullptr);

  static TEAMDATA* home = nullptr;
  static TEAMDATA* away = nullptr;
  GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_team = [] { return home; };
  teams.away_team = [] { return away; };
  Player_SetMatchTeams(&teams);
  OVERLAY_MANAGER* m = Overlay_GetManager();
  Overlay_Init(m, 0, 0);
  OVERLAY_ELEMENT* slab = Overlay_Show(m, 0x73F8064Au, 0);  // "SlabOverlay"
  ASSERT_NE(slab, nullptr);
  // Shown as a UI scene one of whose nodes wears team look 85.
  UiTest_EnsureUiHeap();
  KZUIDYNAMICDATABASE root_values, row_values;
  UI_SCENE_NODE row_node{0x1u, &row_values, nullptr, nullptr};
  UI_SCENE_NODE root{0x2u, &root_values, &row_node, nullptr};
  Overlay_ApplyTeamLook(&row_node, 85);
  ASSERT_EQ(Overlay_GetTeamLook(&row_node), 85);
  slab->ui_scene = 1;
  slab->state = 4;
  slab->scene = &root;
  struct CASE {
    const char* what;
    TEAMDATA* home;  // the slab names the home side
    TEAMDATA* away;
    TEAMDATA* row9;
    int32_t rank9;
    TEAMDATA* row10;
    int32_t rank10;
  };
  const CASE cases[] = {
      {"one conference: the better of two from 9 on; the one from 10 on", ninth, twelfth, ninth, 9, twelfth, 12},
      {"one conference, the other way round (B on no tie)", twelfth, ninth, ninth, 9, twelfth, 12},
      {"two conferences: A at 9 is row 9; row 10 the place", ninth, other_ninth, ninth, 9,
       Stats_GetTeamAtRank(10, group, 2, 0), 10},
  };
  for (const CASE& c : cases) {
    home = c.home;
    away = c.away;
    GameMode_SetHomeTeam(c.home);
    GameMode_SetAwayTeam(c.away);
    Overlay_SetTeamParameter(&slab->parameters, 0xF2754BABu, c.home, 0);
    EXPECT_EQ(Overlay_GetTeamLeader(1), leader) << c.what;
    int32_t rank = -1;
    EXPECT_EQ(Overlay_PickLeaderRow9(&rank), c.row9) << c.what;
    EXPECT_EQ(rank, c.rank9) << c.what;
    EXPECT_EQ(Overlay_PickLeaderRow10(&rank), c.row10) << c.what;
    EXPECT_EQ(rank, c.rank10) << c.what;
    // The board's rows: places 1..8, then the two picks; a row whose team
    // plays in the match plays the in-match segment.
    EXPECT_EQ(Overlay_GetLeaderRowTeam(0), leader) << c.what;
    EXPECT_EQ(Overlay_GetLeaderRowTeam(7), Overlay_GetTeamLeader(8)) << c.what;
    EXPECT_EQ(Overlay_GetLeaderRowTeam(8), c.row9) << c.what;
    EXPECT_EQ(Overlay_GetLeaderRowTeam(9), c.row10) << c.what;
    EXPECT_EQ(Overlay_GetLeaderRowTeam(10), nullptr) << c.what;
    for (int32_t row = 0; row <= 10; ++row) {
      const TEAMDATA* t = Overlay_GetLeaderRowTeam(row);
      const bool plays = t && (t == c.home || t == c.away);
      EXPECT_EQ(Overlay_GetLeaderRowSegment(row), plays ? 0x874D13CFu : 0xFEBB7184u) << c.what << " row " << row;
      int32_t value = 7;
      Overlay_MarkLeaderRowOnCourt(row + 1, &value);
      EXPECT_EQ(value, plays ? -1 : 0) << c.what << " row " << row;
    }
  }
  // Without a node of look 85 every row reads 0; a slab not in state 4
  // leaves the value.
  Overlay_ApplyTeamLook(&row_node, 3);
  int32_t value = 7;
  Overlay_MarkLeaderRowOnCourt(9, &value);
  EXPECT_EQ(value, 0);
  slab->state = 3;
  value = 7;
  Overlay_MarkLeaderRowOnCourt(9, &value);
  EXPECT_EQ(value, 7);
  slab->scene = nullptr;
  slab->ui_scene = 0;
  // A slab naming neither side lists nothing.
  Overlay_SetTeamParameter(&slab->parameters, 0xF2754BABu, leader == home || leader == away ? nullptr : leader, 0);
  EXPECT_EQ(Overlay_GetTeamLeader(1), nullptr);
  EXPECT_EQ(Overlay_PickLeaderRow9(nullptr), nullptr);

  // The banner's team is the first banner element's, its games those after
  // the current one.
  EXPECT_EQ(Overlay_GetBannerTeam(), nullptr);
  OVERLAY_ELEMENT* banner = Overlay_Show(m, 0x69AADA92u, 0);
  ASSERT_NE(banner, nullptr);
  Overlay_SetTeamParameter(&banner->parameters, 0xF2754BABu, ninth, 0);
  EXPECT_EQ(Overlay_GetBannerTeam(), ninth);
  SCHEDULE_GAME* now = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 1, 19, 0));
  SCHEDULE_GAME* later = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 3, 19, 0));
  RosterData_InsertGame(RosterData_MakeDate(2011, 11, 2, 19, 0));  // not the banner team's
  SCHEDULE_GAME* last = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 5, 19, 0));
  for (SCHEDULE_GAME* g : {now, later, last}) {
    RosterData_SetGameTeam0(g, ninth);
    RosterData_SetGameTeam1(g, twelfth);
  }
  RosterData_SetCurrentGame(RosterData_FindScheduledGame(now->key));
  const uint32_t later_key = later->key, last_key = last->key;
  ASSERT_NE(Overlay_GetBannerGame(1), nullptr);
  EXPECT_EQ(Overlay_GetBannerGame(1)->key, later_key);
  ASSERT_NE(Overlay_GetBannerGame(2), nullptr);
  EXPECT_EQ(Overlay_GetBannerGame(2)->key, last_key);
  EXPECT_EQ(Overlay_GetBannerGame(3), nullptr);
  EXPECT_EQ(Overlay_GetBannerOpponent(1), twelfth);
  EXPECT_EQ(Overlay_GetSubjectValue(1118), twelfth) << "the banner's second opponent as a subject";
  EXPECT_EQ(Overlay_GetSubjectValue(1119), nullptr) << "no third game";
  EXPECT_EQ(Overlay_GetBannerGame(0), nullptr);

  Overlay_Shutdown(m);
  *m = OVERLAY_MANAGER{};
  Player_SetMatchTeams(nullptr);
  GameMode_SetHomeTeam(nullptr);
  GameMode_SetAwayTeam(nullptr);
  Stats_ResetLeaderTables();
}

}  // namespace overlay_standings_test

namespace overlay_standings_test {

// The next match has a league leader when either of its teams holds one of
// the first five places of a list that has a fifth place.
TEST_F(Standings, ALeaderInTheMatchIsATeamOfTheNextMatchAmongTheFirstFive) {
  ASSERT_NO_FATAL_FAILURE(RankColumn2());
  TEAMDATA* place[13] = {};
  for (int32_t n = 1; n <= 12; ++n) ASSERT_NE(place[n] = Stats_GetTeamAtRank(n, 0, 2, 0), nullptr);
  struct CASE {
    TEAMDATA* home;
    TEAMDATA* away;
    int32_t mode, column;
    int32_t expected;
  };
  const CASE cases[] = {
      {place[12], place[5], 1, 2, 1},  // the away team is fifth
      {place[1], place[9], 1, 2, 1},
      {place[6], place[12], 1, 2, 0},  // sixth is no leader
      {nullptr, nullptr, 1, 2, 0},
      {place[1], place[2], 1, 3, 0},  // a column without a fifth place
      {place[1], place[2], 3, 2, 0},  // no such mode
  };
  for (const CASE& c : cases) {
    GameMode_SetHomeTeam(c.home);
    GameMode_SetAwayTeam(c.away);
    EXPECT_EQ(Overlay_IsLeaderInMatch(c.mode, c.column, 0), c.expected)
        << (c.home ? Stats_GetTeamLeagueRank(c.home, 0, 2, 0) : 0) << " v "
        << (c.away ? Stats_GetTeamLeagueRank(c.away, 0, 2, 0) : 0) << " column " << c.column;
  }
  GameMode_SetHomeTeam(nullptr);
  GameMode_SetAwayTeam(nullptr);
  Stats_ResetLeaderTables();
}

}  // namespace overlay_standings_test
