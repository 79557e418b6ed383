/*
 * Expands team tokens against a prepared league and compares the text written with the expected
 * text or record. One fixture plays a short series between two teams and answers ranking and
 * scoring-run queries from globals that a test can change between expansions; the other writes
 * wins and losses straight into the teams' current stats to test division places. Both bind their
 * texts before expanding and hand the token's remaining names over as a cursor into a string. The
 * league mode, season phase and queries are shared state, so the fixtures set or restore them
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/team_tokens.h"

namespace team_ranking_tokens_test {

using namespace text_token_fixture;

// Each leads a family of forms: the name that follows it picks the form, and kRanking may also
// stand alone.
constexpr uint32_t kRanking = 0x9F2CCD1Fu, kRecords = 0x6BCC5817u;

// The query lambdas are plain function pointers and cannot capture, so they read these globals at
// each call.
GAMETEXT_RANKING_RECORD ranking{};
int32_t run_points = 0;
float run_seconds = 0.0f;
int32_t run_shown = 0;

// The default league as a franchise: team 0 played team 1 on 3..12 October,
// winning on odd days and the last two, losing on even ones up to the 10th;
// the current game is on the 20th.
class TeamRankingTokens : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    ASSERT_NE(StartModeOneLeague({40, 4, 4, 0, 0}), nullptr);
    for (int32_t day = 3; day <= 12; ++day) {
      SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2011, 10, day, 19, 30));
      ASSERT_NE(g, nullptr);
      RosterData_SetGameTeam0(g, RosterData_GetTeam(0));
      RosterData_SetGameTeam1(g, RosterData_GetTeam(1));
      // Days 3, 5, 7, 9, 11 and 12 are won and 4, 6, 8 and 10 lost: 6 to 4 over all ten games, 30
      // to 25 in a win and 20 to 25 in a loss.
      const bool won = day % 2 == 1 || day > 10;
      RosterData_SetGamePeriodScore(g, 0, 0, won ? 30 : 20);
      RosterData_SetGamePeriodScore(g, 1, 0, 25);
      RosterData_MarkGamePlayed(g, 1);
    }
    // Not marked as played, so it adds no result; it only gives the date that the last ten games
    // are counted back from.
    SCHEDULE_GAME* current = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 20, 19, 30));
    ASSERT_NE(current, nullptr);
    RosterData_SetGameTeam0(current, RosterData_GetTeam(1));
    RosterData_SetGameTeam1(current, RosterData_GetTeam(0));
    RosterData_SetCurrentGame(current);
    // Three teams are ranked in the order 2, 0, 1, so team 0 is second. The time of 23:00 takes in
    // the game at 19:30 on the 10th and leaves out the 11th and 12th: 4 wins and 4 losses.
    ranking = {RosterData_MakeDate(2011, 10, 10, 23, 0), 3, {2, 0, 1}};
    // Static, because the front end holds a pointer to it after SetUp returns, until TearDown
    // takes it out.
    static const GAMETEXT_TEAM_QUERIES queries = [] {
      GAMETEXT_TEAM_QUERIES q{};
      q.GameMode_GetRankingRecord = [] { return static_cast<const GAMETEXT_RANKING_RECORD*>(&ranking); };
      q.scoring_run = [](const TEAMDATA*, int32_t* points, float* seconds) {
        *points = run_points;
        *seconds = run_seconds;
        return run_shown;
      };
      return q;
    }();
    GameText_SetTeamQueries(&queries);
    // The first list gives each text's hash and how many values it takes, the second the texts
    // that are written out: a place of 2 becomes "#<2>".
    texts_.Bind({{0x291F131Au, 1}, {0xE68C788Fu, 2}, {0xC2A2F5E1u, 2}, {0x8DB257A3u, 0}, {0x4601668Eu, 1},
                 {0xD23195FBu, 2}},
                {{0x7DF58DF6u, u"#{0:NUMBER}"}});
  }
  void TearDown() override {
    texts_.Unbind();
    GameText_SetTeamQueries(nullptr);
    GameMode_SetSeasonPhase(0);
    GameMode_SetLeagueMode(0);
    RosterData_ClearSchedule(nullptr);
  }
  // The string must outlive the expansion, since the cursor walks through it.
  std::u16string Expand(const TEAMDATA* team, std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandTeamToken(pipe, &team, &cursor);
    });
  }
  RECORDING_TEXTS texts_;
};

// Widening each character is enough, as the text holds only digits and perhaps a minus sign.
std::u16string Number(int32_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

TEST_F(TeamRankingTokens, RankingsRecentGamesRunsAndComposites) {
  const TEAMDATA* team = RosterData_GetTeam(0);
  struct Case {
    const char* what;
    int32_t phase;
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      {"ranking outside phase 13", 5, {kRanking}, Hex(0x8DB257A3u)},
      {"ranking in phase 13", 13, {kRanking}, u"#<2>"},
      {"ranking in any phase", 5, {kRanking, 0xBEEC0551u}, u"#<2>"},
      // From the day a week before: 3..10 October, the 11th and 12th after it.
      {"the week to the ranking", 5, {kRanking, 0x48729C77u}, Rec(0xE68C788Fu, {u"4", u"4"})},
      {"two weeks", 5, {kRanking, 0x9FF09BC2u}, Rec(0xE68C788Fu, {u"4", u"4"})},
      {"thirty days", 5, {kRanking, 0xE0CE3E14u}, Rec(0xE68C788Fu, {u"4", u"4"})},
      {"unlisted ranking form", 5, {kRanking, 0x1u}, u""},
      // The ten games before the 20th: 3..12 October.
      {"last ten games", 5, {kRecords, 0x8A8F9B58u}, Rec(0xC2A2F5E1u, {u"6", u"4"})},
      {"composite A", 5, {0x60732D3Bu},
       Rec(0x291F131Au, {Number(static_cast<int32_t>(RosterRecord_GetTeamOffense(team) * 100.0f))})},
  };
  // The phase is set anew for each case, because the bare ranking token shows a place only in
  // phase 13.
  for (const Case& c : cases) {
    GameMode_SetSeasonPhase(c.phase);
    EXPECT_EQ(Expand(team, c.names), c.out) << c.what;
  }
  // Team 5 is not among the three ranked, so nothing is written, not even a default text.
  EXPECT_EQ(Expand(RosterData_GetTeam(5), {kRanking, 0xBEEC0551u}), u"") << "a team the record does not rank";

  EXPECT_EQ(Expand(team, {0xE9A49BB7u}), u"") << "no run element";
  EXPECT_EQ(Expand(team, {0xF4987429u}), u"");
  run_shown = 1;
  run_points = 9;
  // The fraction is dropped before the split: 125.7 becomes 125, which is 2 minutes and 5 seconds.
  run_seconds = 125.7f;
  EXPECT_EQ(Expand(team, {0xE9A49BB7u}), Rec(0x4601668Eu, {u"9"}));
  EXPECT_EQ(Expand(team, {0xF4987429u}), Rec(0xD23195FBu, {u"2", u"5"})) << "125 whole seconds";
  run_shown = 0;
}

// The default league outside any mode: the teams' records are their
// current-season stats.
class DivisionPlaceTokens : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    GameMode_SetLeagueMode(0);
    LoadDefault();
    texts_.Bind({{0xCB5F7D3Cu, 1}, {0x437737D9u, 1}},
                {{0x7DF58DF6u, u"#{0:NUMBER}"}, {0x463277E3u, u"T#{0:NUMBER}"}});
  }
  void TearDown() override { texts_.Unbind(); }
  std::u16string Expand(const TEAMDATA* team, std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandTeamToken(pipe, &team, &cursor);
    });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(DivisionPlaceTokens, TheDivisionPlaceSaysWhenItIsShared) {
  std::vector<TEAMDATA*> d;
  const int32_t division = GameMode_GetTeamDivision(RosterData_GetTeam(0));
  for (int32_t i = 0; i < GameMode_CountDivisionTeams(division); ++i) d.push_back(GameMode_GetDivisionTeam(division, i));
  // Three teams are needed for one leader and a tie behind it.
  ASSERT_GE(d.size(), 3u);
  auto record = [](TEAMDATA* t, int32_t wins, int32_t losses) {
    RosterData_SetTeamCurrentStat(t, 0, wins);
    RosterData_SetTeamCurrentStat(t, 1, losses);
  };
  // All teams get a poor record first, so that none of the others can come between or tie with the
  // three set next.
  for (TEAMDATA* t : d) record(t, 1, 9);
  record(d[0], 8, 2);
  record(d[1], 6, 4);
  record(d[2], 6, 4);
  constexpr uint32_t kPlace = 0xF2D9437Du, kOrdinal = 0xC90A4919u;
  EXPECT_EQ(Expand(d[0], {kPlace, kOrdinal}), u"#<1>");
  EXPECT_EQ(Expand(d[1], {kPlace, kOrdinal}), u"T#<2>") << "two teams share the second place";
  // 0x1 is no listed form, so the text's own hash comes out. Its first eight characters tell the
  // shared place's text from that of a place held alone.
  EXPECT_EQ(Expand(d[2], {kPlace, 0x1u}).substr(0, 8), Hex(0x437737D9u));
  EXPECT_EQ(Expand(d[0], {kPlace, 0x1u}).substr(0, 8), Hex(0xCB5F7D3Cu));
  // At 5 and 5 this team falls behind the 6 and 4 of d[1], which then holds second place alone and
  // loses the "T".
  record(d[2], 5, 5);
  EXPECT_EQ(Expand(d[1], {kPlace, kOrdinal}), u"#<2>") << "a place of its own once the tie is broken";
}

}  // namespace team_ranking_tokens_test
