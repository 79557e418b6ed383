// The match situation and clinching over the default league: a franchise
// league of 30 slots in its playoffs, with brackets seeded from slots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace match_situation_test {

// The running match: its two teams and their points.
int32_t match_active = 0;
float points[2] = {0.0f, 0.0f};
const TEAMDATA* match_teams[2] = {nullptr, nullptr};

const GAMEMODE_MATCH_LINK kLink = [] {
  GAMEMODE_MATCH_LINK s{};
  s.get_active_match = [] { return match_active; };
  s.get_match_value_or_default = [] { return 1; };
  s.get_home_game_team = [] { return const_cast<TEAMDATA*>(match_teams[0]); };
  s.get_away_game_team = [] { return const_cast<TEAMDATA*>(match_teams[1]); };
  s.get_team_box_points = [](int32_t side, int32_t block) {
    return block == GAMEMODE_BOX_TOTAL ? static_cast<int32_t>(points[side]) : 0;
  };
  return s;
}();

LEAGUE_DATE Day(int32_t day) { return RosterData_AddDays(RosterData_MakeDate(2012, 3, 1, 10, 0), day); }

class MatchSituation : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = StartModeOneLeague(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    GameMode_SetSeasonPhase(14);
    GameMode_SetLeagueDate(Day(0));
    GameMode_SetPlayType(1);
    GameMode_SetMatchSituation(0);
    GameMode_SetBracketServices(nullptr);
    GameMode_ResetBrackets();
    match_active = 0;
    points[0] = points[1] = 0.0f;
    GameMode_SetMatchLink(&kLink);
  }
  void TearDown() override {
    GameMode_SetMatchLink(nullptr);
    GameMode_SetMatchSituation(0);
    GameMode_ResetBrackets();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  static TEAMDATA* T(int32_t slot) { return GameMode_GetTeamBySlot(slot); }
  // A bracket of one half with 2 or 4 teams from slot first on.
  static void Fill(int32_t bracket, int32_t teams, uint8_t first) {
    GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(bracket);
    for (int32_t i = 0; i < teams; ++i) r.seeds[0][i] = static_cast<uint8_t>(first + i);
    r.team_count = teams;
    r.start = Day(1);
    ASSERT_EQ(GameMode_FillBracket(&r), 1);
  }
  // The first game of a series becomes the current game.
  static SCHEDULE_GAME* Current(int32_t bracket, int32_t series) {
    const GAMEMODE_BRACKET_SERIES* s = GameMode_GetSeries(bracket, series);
    SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(s, 0));
    RosterData_SetCurrentGame(game);
    return game;
  }
  static int32_t Chosen() {
    GameMode_ChooseMatchSituation();
    return GameMode_GetMatchSituation();
  }
  SCHEDULE* schedule = nullptr;
};

TEST_F(MatchSituation, ChosenFromTheCurrentPlayoffGame) {
  Fill(0, 4, 0);   // series 1 and 2: the conference finals
  Current(0, 1);
  EXPECT_EQ(Chosen(), GAMEMODE_SITUATION_CONFERENCE_FINAL);
  GameMode_SetMatchSituation(0);
  Fill(0, 2, 0);   // series 0: the league final
  Current(0, 0);
  EXPECT_EQ(Chosen(), GAMEMODE_SITUATION_LEAGUE_FINAL);
  GameMode_SetMatchSituation(0);
  GameMode_SetPlayType(3);  // a franchise simulation decides nothing
  EXPECT_EQ(Chosen(), GAMEMODE_SITUATION_NONE);
}

// Bracket 1 is a tournament only while the league state's tournament flag
// is set: its start sets it and its final's winner clears it.
TEST_F(MatchSituation, TournamentGamesNeedTheRunningTournament) {
  GameMode_SetSeasonPhase(13);
  Fill(1, 2, 20);
  Current(1, 0);
  EXPECT_EQ(Chosen(), GAMEMODE_SITUATION_NONE);
  GameMode_SetMatchSituation(0);
  GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_TOURNAMENT, 1);
  EXPECT_EQ(Chosen(), GAMEMODE_SITUATION_TOURNAMENT_FINAL);
  GameMode_SetMatchSituation(0);
  Fill(1, 4, 20);
  Current(1, 1);
  EXPECT_EQ(Chosen(), GAMEMODE_SITUATION_TOURNAMENT);
  GameMode_SetMatchSituation(0);

  GameMode_ResetBrackets();
  GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_TOURNAMENT, 0);
  GAMEMODE_BRACKET_SERVICES s{};
  s.franchise_choose_tournament_teams = [](TEAMDATA** teams) {
    for (int32_t i = 0; i < 8; ++i) teams[i] = GameMode_GetTeamBySlot(20 + i);
    return 1;
  };
  GameMode_SetBracketServices(&s);
  GameMode_StartTournamentBracket();
  EXPECT_EQ(GameMode_GetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_TOURNAMENT), 1);
  // The final decided: the flag is cleared.
  GAMEMODE_BRACKET* b = GameMode_GetBracket(1);
  GAMEMODE_SERIES_TEAM_A::Set(&b->series[0].word0, 20);
  GAMEMODE_SERIES_TEAM_B::Set(&b->series[0].word0, 21);
  GAMEMODE_SERIES_WINNER::Set(&b->series[0].word0, 20);
  GameMode_FinishBracket(1);
  EXPECT_EQ(GameMode_GetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_TOURNAMENT), 0);
}

// A preset word answers without looking at the league (no bracket here).
TEST_F(MatchSituation, PresetWordsAnswerFromTheWord) {
  struct ROW {
    int32_t word;
    int32_t s1, s2, s3, s4, s5;
  } rows[] = {
      {1, 1, 0, 0, 0, 0}, {2, 1, 1, 0, 0, 0}, {3, 0, 0, 1, 0, 0}, {4, 0, 0, 1, 1, 0}, {5, 0, 0, 1, 0, 1},
  };
  for (const ROW& r : rows) {
    GameMode_SetMatchSituation(r.word);
    EXPECT_EQ(GameMode_IsSituation1(), r.s1) << r.word;
    EXPECT_EQ(GameMode_IsSituation2(), r.s2) << r.word;
    EXPECT_EQ(GameMode_IsSituation3(), r.s3) << r.word;
    EXPECT_EQ(GameMode_IsSituation4(), r.s4) << r.word;
    EXPECT_EQ(GameMode_CheckLeagueState(), r.s5) << r.word;
  }
  GameMode_SetMatchSituation(0);
  EXPECT_EQ(GameMode_IsSituation3(), 0) << "no bracket has started";
}

TEST_F(MatchSituation, ClinchingTheSeriesOfTheCurrentGame) {
  Fill(0, 2, 4);  // slots 4 and 5, best of seven
  SCHEDULE_GAME* game = Current(0, 0);
  GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(0, 0);
  match_teams[0] = RosterData_GetGameTeam0(game);
  match_teams[1] = RosterData_GetGameTeam1(game);
  TEAMDATA* leader = RosterData_GetGameTeam0(game);
  GAMEMODE_SERIES_WINS_A::Set(&series->word0, leader == T(4) ? 3 : 0);
  GAMEMODE_SERIES_WINS_B::Set(&series->word0, leader == T(4) ? 0 : 3);
  points[0] = 80.0f;
  points[1] = 70.0f;
  EXPECT_EQ(GameMode_CanTeamClinchSeries(leader), 0) << "no match runs";
  match_active = 1;
  EXPECT_EQ(GameMode_CanTeamClinchSeries(leader), 1) << "three wins and leading the fourth game";
  EXPECT_EQ(GameMode_CanTeamClinchSeries(RosterData_GetGameTeam1(game)), 0);
  points[1] = 80.0f;  // a tie goes to the away team
  EXPECT_EQ(GameMode_CanTeamClinchSeries(leader), 0);
  points[1] = 70.0f;
  RosterData_MarkGamePlayed(game, 1);
  EXPECT_EQ(GameMode_CanTeamClinchSeries(leader), 0) << "a played game adds no further win";
  GameMode_SetMatchSituation(GAMEMODE_SITUATION_TOURNAMENT);
  RosterData_MarkGamePlayed(game, 0);
  EXPECT_EQ(GameMode_CanTeamClinchSeries(leader), 0) << "a tournament game never clinches";
  GameMode_SetMatchSituation(0);
  GAMEMODE_SERIES_WINNER::Set(&series->word0, 5);
  EXPECT_EQ(GameMode_CanTeamClinchSeries(T(5)), 1) << "the series' winner";
  EXPECT_EQ(GameMode_CanTeamClinchSeries(T(4)), 0);
  GameMode_SetSeasonPhase(13);
  EXPECT_EQ(GameMode_CanTeamClinchSeries(T(5)), 0) << "outside the playoffs";
  GameMode_SetMatchSituation(GAMEMODE_SITUATION_PLAYOFFS);
  EXPECT_EQ(GameMode_CanTeamClinchSeries(T(5)), 1) << "a playoff word skips the league's tests";
}

TEST(MatchSituationScales, HeightAndThreeHundredScale) {
  struct CASE {
    float in;
    int32_t height, scale;
  } cases[] = {{0.0f, 0, 0},    {106.68f, 0, 35}, {228.6f, 99, 75}, {300.0f, 99, 99}, {170.0f, 51, 56},
               {-5.0f, 0, 0},   {1.0f, 0, 0},    {153.0f, 38, 50}, {400.0f, 99, 99}};
  for (const CASE& c : cases) {
    EXPECT_EQ(GameMode_HeightToRating(c.in), c.height) << c.in;
    EXPECT_EQ(GameMode_ScaleTo99(c.in), c.scale) << c.in;
  }
}

TEST(MatchSituationGoals, PeriodScopesAndGoalValues) {
  static int32_t last_scope = -2;
  static int32_t simulating = 0;
  GAMEMODE_MATCH_LINK link{};
  link.is_simulating_game = [] { return simulating; };
  GameMode_SetMatchLink(&link);
  GAMEMODE_SITUATION_SERVICES s{};
  s.get_simulated_player_stat = [](const PLAYERDATA*, int32_t, int32_t scope) {
    last_scope = scope;
    return 100.0f;
  };
  s.get_career_stat = [](int32_t, int32_t scope, const PLAYERDATA*) {
    last_scope = scope;
    return 7.0f;
  };
  // The tracker lists the player with value 6 and count 4 of every kind.
  s.get_tracked_player_stat = [](int32_t row, const PLAYERDATA*, int32_t kind, float* value, float* count) {
    *value = kind == 21 ? 2.0f : row == GAMEMODE_GOAL_ROW_FINAL ? 1000.0f : 6.0f;
    *count = 4.0f;
    return 1;
  };
  GameMode_SetSituationServices(&s);
  const int32_t scopes[][2] = {{-1, 0}, {0, 0}, {1, 1}, {4, 4}, {5, 11}};
  for (const auto& p : scopes) {
    EXPECT_EQ(GameMode_GetPeriodPlayerStat(3, p[0], nullptr), 7.0f);
    EXPECT_EQ(last_scope, p[1]) << p[0];
  }
  simulating = 1;
  EXPECT_EQ(GameMode_GetPeriodPlayerStat(3, 2, nullptr), 100.0f);
  static const PLAYERDATA row = {};
  const PLAYERDATA* player = &row;
  EXPECT_EQ(GameMode_GetGoalValue(0, player, 0), 6.0f);
  EXPECT_EQ(GameMode_GetGoalValue(4, player, 0), 1.5f);    // a pair: 6 over 4
  EXPECT_EQ(GameMode_GetGoalValue(20, player, 0), 1.0f);   // 6/4 - 2/4
  EXPECT_EQ(GameMode_GetGoalValue(12, player, 1), 799.0f); // limited
  EXPECT_EQ(GameMode_GetGoalValue(15, player, 0), 0.0f);   // no statistics engine
  EXPECT_EQ(GameMode_GetGoalValue(21, player, 0), 0.0f);
  EXPECT_EQ(GameMode_GetGoalValue(0, nullptr, 0), 0.0f);
  GameMode_SetSituationServices(nullptr);
  GameMode_SetMatchLink(nullptr);
}

TEST(MatchSituationGoals, TargetsInterpolateAndBlendTheTables) {
  // Kind 3 (time-dependent) and kind 11 (a fraction, not) at roles 1 and 2;
  // kind 11's limits lack a bracket.
  auto file = std::make_unique<COACH_GOAL_TABLE_FILE>();
  GameMode_FillDefaultCoachGoalTables(file.get());
  const int8_t rising[5] = {10, 20, 30, 40, 50};
  std::memcpy(file->values[COACH_GOAL_REACH][11][1], rising, 5);
  std::memcpy(file->values[COACH_GOAL_REACH][3][1], rising, 5);
  std::memset(file->values[COACH_GOAL_REACH][11][2], 100, 5);
  std::memcpy(file->values[COACH_GOAL_LIMIT][11][1], rising, 5);
  file->values[COACH_GOAL_LIMIT][11][1][1] = -1;
  GameMode_ResetCoachGoalTables();
  EXPECT_EQ(GameMode_GetGoalTarget(11, 1, 1, 1.0f, 0.5f, 0.5f, 0), 0) << "no tables";
  ASSERT_EQ(GameMode_InstallCoachGoalTables(file.get(), sizeof *file), 1);
  EXPECT_EQ(GameMode_HasGoalTableValues(11, 1, 0), 1);
  EXPECT_EQ(GameMode_HasGoalTableValues(11, 1, 1), 0) << "a missing value";
  EXPECT_EQ(GameMode_HasGoalTableValues(11, 2, 1), 0);
  EXPECT_EQ(GameMode_GetGoalTarget(11, 1, 0, 0.0f, 0.1f, 0.0f, 0), 10) << "clamped to 0.3";
  EXPECT_EQ(GameMode_GetGoalTarget(11, 1, 0, 0.0f, 0.625f, 0.0f, 0), 35);
  EXPECT_EQ(GameMode_GetGoalTarget(11, 1, 0, 0.0f, 0.99f, 0.0f, 0), 50) << "clamped to 0.85";
  EXPECT_EQ(GameMode_GetGoalTarget(11, 1, 0, 0.0f, 0.4f, 0.0f, 1), 20) << "between the present brackets";
  EXPECT_EQ(GameMode_GetGoalTarget(11, 1, 2, 0.0f, 0.5f, 0.3f, 0), 53) << "30 x 0.666 + 100 x 0.334";
  // Time-dependent: 5-minute quarters and a time share of 0.5 scale by 0.6.
  const int32_t minutes = GameMode_GetQuarterMinutes();
  GameMode_SetQuarterMinutes(5);
  EXPECT_EQ(GameMode_GetGoalTarget(3, 1, 0, 0.5f, 0.85f, 0.0f, 0), 30);
  GameMode_SetQuarterMinutes(12);  // at most 8 minutes count
  EXPECT_EQ(GameMode_GetGoalTarget(3, 1, 0, 1.0f, 0.85f, 0.0f, 0), 80);
  GameMode_SetQuarterMinutes(minutes);
  GameMode_ResetCoachGoalTables();
  EXPECT_EQ(GameMode_HasGoalTableValues(11, 1, 0), 0);
}

TEST(MatchSituationNews, SweepRestartsFromMinusOne) {
  static int32_t swept_from = 99;
  GAMEMODE_SITUATION_SERVICES s{};
  s.run_news_sweep = [](int32_t cursor) { swept_from = cursor; };
  GameMode_SetSituationServices(&s);
  GameMode_RestartNewsSweep();
  EXPECT_EQ(swept_from, -1);
  EXPECT_EQ(GameMode_GetNewsSweepCursor(), -1);
  GameMode_SetSituationServices(nullptr);
  EXPECT_EQ(GameMode_IsNewsLayout8Or10(nullptr), 0);
}

}  // namespace match_situation_test
