// Playoff brackets over the default league in a franchise league of 30
// slots (slot s is roster team s) with an empty schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace brackets_test {

std::vector<std::string> calls;
int32_t notice_setting = 0;

std::string Name(const TEAMDATA* t) { return t ? std::to_string(GameMode_GetTeamSlot(t)) : "-"; }

const GAMEMODE_BRACKET_SERVICES kServices = [] {
  GAMEMODE_BRACKET_SERVICES s{};
  s.franchise_choose_tournament_teams = [](TEAMDATA** teams) {
    for (int32_t i = 0; i < 8; ++i) teams[i] = GameMode_GetTeamBySlot(20 + i);
    return 1;
  };
  s.franchise_round_step = [](TEAMDATA* t, int32_t round, int32_t won) {
    calls.push_back("round " + Name(t) + " " + std::to_string(round) + " " + std::to_string(won));
  };
  s.franchise_post_elimination_news = [](TEAMDATA* t, int32_t) { calls.push_back("eliminated " + Name(t)); };
  s.franchise_record_championship = [](TEAMDATA* t, int32_t year) {
    calls.push_back("championship " + Name(t) + " " + std::to_string(year));
  };
  s.set_team_playoff_result = [](TEAMDATA* t, int32_t result, TEAMDATA* by) {
    calls.push_back("result " + Name(t) + " " + std::to_string(result) + " " + Name(by));
  };
  s.record_finals_result = [](TEAMDATA* c, TEAMDATA* r, int32_t needed, int32_t loser_wins) {
    calls.push_back("finals " + Name(c) + " " + Name(r) + " " + std::to_string(needed) + " " + std::to_string(loser_wins));
  };
  s.show_champion_message = [](uint32_t, TEAMDATA* c, int32_t user) {
    calls.push_back("champion " + Name(c) + " " + std::to_string(user));
  };
  s.get_playoff_notice_setting = [] { return notice_setting; };
  s.get_selected_series = [] { return 7; };
  s.show_game_list = [](void*, SCHEDULE_GAME* const* games, int32_t count, int32_t, int32_t) {
    calls.push_back("games " + std::to_string(count) + " " + Name(RosterData_GetGameTeam0(games[0])));
  };
  s.set_bracket_screen_teams = [](TEAMDATA* const* half0, TEAMDATA* const* half1) {
    calls.push_back("screen " + Name(half0[0]) + " " + Name(half1[7]));
  };
  s.franchise_set_playoff_team = [](TEAMDATA* t, int32_t) { calls.push_back("playoff team " + Name(t)); };
  return s;
}();

LEAGUE_DATE Day(int32_t day, int32_t hour = 0) {
  LEAGUE_DATE date = RosterData_AddDays(RosterData_MakeDate(2012, 3, 1, 0, 0), day);
  RosterData_SetDateTime(&date, hour, 0);
  return date;
}

class Brackets : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = StartModeOneLeague(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    for (int32_t s = 0; s < 30; ++s) {
      RosterData_GetTeam(s)->word752 &= 0x7FFFFFFFu;
    }
    GameMode_SetLeagueDate(Day(0, 10));
    GameMode_SetCalendarStopRequest(0);
    calls.clear();
    notice_setting = 0;
    GameMode_SetBracketServices(&kServices);
    GameMode_SetBracketKeyTable(nullptr, 0);
    GameMode_ResetBrackets();
  }
  void TearDown() override {
    for (int32_t round = 0; round < 4; ++round) GameMode_SetFranchiseFourWay(round, 0);
    GameMode_SetBracketServices(nullptr);
    GameMode_SetBracketKeyTable(nullptr, 0);
    GameMode_ClearLeagueHeader();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  static TEAMDATA* T(int32_t slot) { return GameMode_GetTeamBySlot(slot); }
  // Seeds 0..7 of half 0 are slots 0..7, of half 1 slots 8..15.
  static int32_t FillLeagueBracket(LEAGUE_DATE start) {
    GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(0);
    for (int32_t h = 0; h < 2; ++h)
      for (int32_t p = 0; p < 8; ++p) r.seeds[h][p] = static_cast<uint8_t>(8 * h + p);
    r.team_count = 16;
    r.half_count = 2;
    r.start = start;
    return GameMode_FillBracket(&r);
  }
  static int32_t FillFinal(int32_t bracket, uint8_t a, uint8_t b, LEAGUE_DATE start) {
    GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(bracket);
    r.seeds[0][0] = a;
    r.seeds[0][1] = b;
    r.team_count = 2;
    r.start = start;
    return GameMode_FillBracket(&r);
  }
  // Plays a game with the given team scoring more, then reports it.
  static void Finish(SCHEDULE_GAME* game, const TEAMDATA* winner, int32_t margin = 5) {
    ASSERT_NE(game, nullptr);
    const int32_t side = RosterData_GetGameTeam0(game) == winner ? 0 : 1;
    RosterData_SetGamePeriodScore(game, side, 0, 20 + margin);
    RosterData_SetGamePeriodScore(game, 1 - side, 0, 20);
    RosterData_MarkGamePlayed(game, 1);
  }
  // The series' next game, won by the team of that slot.
  static void Win(GAMEMODE_BRACKET_SERIES* s, int32_t slot) {
    SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesNextGameDate(s));
    Finish(game, T(slot));
    ASSERT_EQ(GameMode_OnBracketGameFinished(game), 1);
  }
  static void Sweep(GAMEMODE_BRACKET_SERIES* s, int32_t slot) {
    for (int32_t i = 0; i < 4; ++i) Win(s, slot);
  }
  static std::vector<uint8_t> SavedBrackets() {
    std::vector<uint8_t> out(GameMode_GetBracketsSize());
    GameMode_SaveBrackets(out.data());
    return out;
  }
  // "H" where the series' team A hosts game k, "A" where team B does.
  static std::string Hosts(const GAMEMODE_BRACKET_SERIES* s) {
    std::string out;
    for (int32_t k = 0; k < GameMode_GetSeriesLength(s); ++k) {
      const SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(s, k));
      out += !game ? "?" : RosterData_GetGameTeam0(game) == GameMode_GetSeriesTeamA(s) ? "H" : "A";
    }
    return out;
  }
  SCHEDULE* schedule = nullptr;
};

TEST_F(Brackets, ResetGivesTheDefaults) {
  EXPECT_EQ(GameMode_GetBracketName(0), GAMEMODE_BRACKET0_NAME);
  EXPECT_EQ(GameMode_GetBracketName(1), GAMEMODE_BRACKET1_NAME);
  EXPECT_EQ(GameMode_GetBracketEntrantCount(0), 16);
  EXPECT_EQ(GameMode_GetBracketEntrantCount(1), 8);
  EXPECT_EQ(GameMode_GetBracket(1)->values4[0], 3);
  EXPECT_EQ(GameMode_GetBracket(1)->values4[2], 1);
  for (int32_t s = 0; s < GAMEMODE_BRACKET_SERIES_COUNT; ++s) {
    const GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(0, s);
    EXPECT_EQ(GameMode_GetSeriesLength(series), 7);
    EXPECT_EQ(GameMode_GetSeriesTeamA(series), nullptr);
    EXPECT_EQ(GameMode_GetSeriesWinner(series), nullptr);
    EXPECT_EQ(GameMode_SeriesHasGames(series), 0);
  }
  EXPECT_EQ(GameMode_GetSeedTeam(0, 1, 7), nullptr);
  EXPECT_EQ(GameMode_HasBracketStarted(0), 0);
  EXPECT_EQ(GameMode_GetSeries(2, 0), nullptr);
  EXPECT_EQ(GameMode_GetSeries(0, 15), nullptr);
}

TEST_F(Brackets, FirstRoundSeedOneHostsGamesOneTwoFiveAndSeven) {
  ASSERT_EQ(FillLeagueBracket(Day(3, 12)), 1);
  EXPECT_EQ(RosterData_GetGameCount(), 8 * 7);
  GAMEMODE_BRACKET_SERIES* s = GameMode_GetSeries(0, 7);
  EXPECT_EQ(GameMode_GetSeriesTeamA(s), T(0));
  EXPECT_EQ(GameMode_GetSeriesTeamB(s), T(7));
  EXPECT_EQ(GameMode_GetSeriesTeamB(GameMode_GetSeries(0, 8)), T(4));
  EXPECT_EQ(GameMode_GetSeriesTeamA(GameMode_GetSeries(0, 11)), T(8));
  for (int32_t k = 0; k < 7; ++k) {
    const SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(s, k));
    ASSERT_NE(game, nullptr) << k;
    EXPECT_EQ(RosterData_GetGameDate(game) & ~31u, Day(3 + 2 * k, 19)) << k;
    EXPECT_EQ(RosterData_GetGameKind(game), 3);
    EXPECT_EQ(GameMode_GetGameIndexInSeries(game), k);
    EXPECT_EQ(GameMode_GetRoundOfGame(game), 3);
  }
  EXPECT_EQ(Hosts(s), "HHAAHAH");
  EXPECT_EQ(GameMode_GetSeriesNextGameDate(s), GameMode_GetSeriesGameDate(s, 0));
  EXPECT_EQ(GameMode_GetEarliestSeriesGameDate(0) & ~31u, Day(3, 19));
  EXPECT_EQ(GameMode_HasBracketStarted(0), 1);
  EXPECT_TRUE(GameMode_IsTeamSeeded(T(15)));
  EXPECT_FALSE(GameMode_IsTeamSeeded(T(16)));
  EXPECT_EQ(GameMode_GetSeedPosition(0, T(13)), 5);
}

TEST_F(Brackets, HomeCourtPatternByLength) {
  struct CASE {
    int32_t length;
    const char* hosts;
  };
  // Series 0 is the final, with its own best-of-seven pattern.
  for (const CASE& c : {CASE{1, "H"}, CASE{3, "HAH"}, CASE{5, "HHAAH"}, CASE{7, "HHAAAHH"}}) {
    GameMode_ResetBrackets();
    GameMode_SetRoundSeriesLength(0, 0, c.length);
    ASSERT_EQ(FillFinal(0, 3, 9, Day(1)), 1);
    EXPECT_EQ(Hosts(GameMode_GetSeries(0, 0)), c.hosts) << c.length;
    for (int32_t k = 0; k < 7; ++k) {
      uint32_t key = GameMode_GetSeriesGameDate(GameMode_GetSeries(0, 0), k);
      if (key) RosterData_RemoveGameByDate(key);
    }
  }
  // Home-court rule 1: the better record hosts, here the second seed.
  GameMode_ResetBrackets();
  SCHEDULE_GAME* earlier = RosterData_InsertGame(Day(0, 19));
  RosterData_SetGameTeam0(earlier, T(3));
  RosterData_SetGameTeam1(earlier, T(9));
  Finish(earlier, T(9));
  GAMEMODE_BRACKET_HOME_RULE::Set(&GameMode_GetBracket(0)->word0, 1);
  ASSERT_EQ(FillFinal(0, 3, 9, Day(1)), 1);
  EXPECT_EQ(Hosts(GameMode_GetSeries(0, 0)), "AAHHHAA");
}

TEST_F(Brackets, SweepRemovesTheGamesItNoLongerNeeds) {
  ASSERT_EQ(FillLeagueBracket(Day(1)), 1);
  GAMEMODE_BRACKET_SERIES* s = GameMode_GetSeries(0, 7);
  uint32_t keys[7];
  for (int32_t k = 0; k < 7; ++k) keys[k] = GameMode_GetSeriesGameDate(s, k);
  Sweep(s, 0);
  EXPECT_EQ(GameMode_GetSeriesWinner(s), T(0));
  EXPECT_EQ(GameMode_GetSeriesTeamAWins(s), 4);
  EXPECT_EQ(GameMode_GetSeriesTeamBWins(s), 0);
  EXPECT_EQ(GameMode_GetSeriesNextGameDate(s), 0u);
  for (int32_t k = 0; k < 4; ++k) EXPECT_NE(RosterData_FindScheduledGame(keys[k]), nullptr) << k;
  // The news sees the series from either side.
  int32_t round = -1, won = -1, lost = -1, decided = -1;
  const SCHEDULE_GAME* fourth = RosterData_FindScheduledGame(keys[3]);
  EXPECT_EQ(GameMode_GetSeriesStateOfGame(fourth, T(0), &round, &won, &lost, &decided), 1);
  EXPECT_EQ(std::vector<int32_t>({round, won, lost, decided}), std::vector<int32_t>({3, 4, 0, 1}));
  EXPECT_EQ(GameMode_GetSeriesStateOfGame(fourth, T(7), &round, &won, &lost, &decided), 1);
  EXPECT_EQ(std::vector<int32_t>({won, lost}), std::vector<int32_t>({0, 4}));
  EXPECT_EQ(GameMode_GetSeriesStateOfGame(nullptr, T(0), &round, &won, &lost, &decided), 0);
  for (int32_t k = 4; k < 7; ++k) {
    EXPECT_EQ(RosterData_FindScheduledGame(keys[k]), nullptr) << k;
    EXPECT_EQ(GameMode_GetSeriesGameDate(s, k), 0u) << k;
  }
  EXPECT_EQ(RosterData_GetGameCount(), 8 * 7 - 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"result 7 1 0", "round 0 3 1", "round 7 3 0"}));
  EXPECT_FALSE(GameMode_IsTeamAliveInPlayoffs(T(7)));
  EXPECT_TRUE(GameMode_IsTeamAliveInPlayoffs(T(0)));
  EXPECT_TRUE(GameMode_IsTeamAliveInPlayoffs(T(4)));
  EXPECT_FALSE(GameMode_IsTeamAliveInPlayoffs(T(20)));
  // The winner waits in the second round, unscheduled.
  EXPECT_EQ(GameMode_GetSeriesTeamA(GameMode_GetSeries(0, 3)), T(0));
  EXPECT_EQ(GameMode_SeriesHasGames(GameMode_GetSeries(0, 3)), 0);
  calls.clear();
  EXPECT_EQ(GameMode_ShowSeriesGames(nullptr, 0), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"games 4 0"}));
  EXPECT_EQ(GameMode_ShowSeriesGames(nullptr, 1), 0);
  // A game reported again after the decision changes nothing.
  const std::vector<uint8_t> before = SavedBrackets();
  EXPECT_EQ(GameMode_OnBracketGameFinished(RosterData_FindScheduledGame(keys[3])), 1);
  EXPECT_EQ(SavedBrackets(), before);
}

TEST_F(Brackets, SecondRoundWaitsForTheWholeFirstRound) {
  notice_setting = 1;
  ASSERT_EQ(FillLeagueBracket(Day(1)), 1);
  // Series 8 (seeds 4 and 5) is decided first: seed 5 arrives as team A.
  Sweep(GameMode_GetSeries(0, 8), 4);
  EXPECT_EQ(GameMode_GetSeriesTeamA(GameMode_GetSeries(0, 3)), T(4));
  // A longer series: 4-3 for the lower seed.
  GAMEMODE_BRACKET_SERIES* s7 = GameMode_GetSeries(0, 7);
  for (int32_t slot : {7, 0, 7, 0, 0, 7, 0}) Win(s7, slot);
  EXPECT_EQ(GameMode_GetSeriesWinner(s7), T(0));
  EXPECT_EQ(GameMode_GetSeriesTeamBWins(s7), 3);
  // Seed 1 now beats seed 5 to team A.
  EXPECT_EQ(GameMode_GetSeriesTeamA(GameMode_GetSeries(0, 3)), T(0));
  EXPECT_EQ(GameMode_GetSeriesTeamB(GameMode_GetSeries(0, 3)), T(4));
  GameMode_SetLeagueDate(Day(20, 23));
  for (int32_t s = 9; s < 15; ++s) {
    EXPECT_EQ(GameMode_SeriesHasGames(GameMode_GetSeries(0, 3)), 0) << s;
    EXPECT_EQ(GameMode_IsCalendarStopRequested(), 0) << s;
    GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(0, s);
    // The lower seeds win the rest.
    Sweep(series, GameMode_GetTeamSlot(GameMode_GetSeriesTeamB(series)));
  }
  EXPECT_EQ(GameMode_IsCalendarStopRequested(), 1);
  for (int32_t s = 3; s < 7; ++s) {
    const GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(0, s);
    EXPECT_EQ(GameMode_GetSeriesGameDate(series, 0) & ~31u, Day(22, 19)) << s;
    EXPECT_LT(GameMode_GetSeedPosition(0, GameMode_GetSeriesTeamA(series)),
              GameMode_GetSeedPosition(0, GameMode_GetSeriesTeamB(series)))
        << s;
  }
  EXPECT_EQ(GameMode_GetSeriesTeamA(GameMode_GetSeries(0, 4)), T(5));  // seed 6 v seed 7
  EXPECT_EQ(GameMode_SeriesHasGames(GameMode_GetSeries(0, 1)), 0);
  const SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(GameMode_GetSeries(0, 3), 0));
  EXPECT_EQ(GameMode_GetRoundOfGame(game), 2);
  EXPECT_EQ(GameMode_GetBracketOfGame(game), 0);
  EXPECT_EQ(RosterData_GetGameTeam0(game), T(0));
}

TEST_F(Brackets, FinalCrownsTheChampion) {
  RosterData_GetTeam(9)->word752 |= 0x80000000u;  // a user team
  ASSERT_EQ(FillFinal(0, 3, 9, Day(1)), 1);
  GAMEMODE_BRACKET_SERIES* s = GameMode_GetSeries(0, 0);
  for (int32_t slot : {3, 9, 9, 9, 3, 9}) Win(s, slot);
  EXPECT_EQ(GameMode_GetResultTeam(0, 0), T(9));
  EXPECT_EQ(GameMode_GetResultTeam(0, 1), T(3));
  EXPECT_EQ(GameMode_GetSeriesGameDate(s, 6), 0u);
  EXPECT_EQ(calls, (std::vector<std::string>{"finals 9 3 4 2", "champion 9 1", "result 9 5 3", "result 3 4 9",
                                             "round 9 0 1", "round 3 0 0", "championship 9 2012"}));
}

TEST_F(Brackets, LeaguePlayoffsSeedEachConference) {
  int32_t next[2] = {0, 0};
  std::vector<int32_t> seeded[2];
  for (int32_t slot = 0; slot < 30; ++slot) {
    TEAMDATA* t = T(slot);
    const int32_t c = RosterRecord_GetTeamConference(t);
    ASSERT_LT(c, 2);
    GameMode_SetPlayoffSeed(t, next[c] < 8 ? next[c] : 16);
    if (next[c]++ < 8) seeded[c].push_back(slot);
  }
  ASSERT_EQ(seeded[0].size(), 8u);
  ASSERT_EQ(seeded[1].size(), 8u);
  SCHEDULE_GAME* last = RosterData_InsertGame(Day(10, 20));
  RosterData_SetGameTeam0(last, T(0));
  RosterData_SetGameTeam1(last, T(1));
  GameMode_SetFranchiseFourWay(3, 2);  // first round best of 3
  GameMode_SetFranchiseFourWay(0, 1);  // a one-game final
  GameMode_StartLeaguePlayoffs();
  EXPECT_EQ(calls[0], "screen " + std::to_string(seeded[0][0]) + " " + std::to_string(seeded[1][7]));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "result " + std::to_string(seeded[1][3]) + " 0 -"), 1);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("playoff team", 0) == 0; }),
            16);
  const GAMEMODE_BRACKET_SERIES* s = GameMode_GetSeries(0, 11);
  EXPECT_EQ(GameMode_GetSeriesTeamA(s), T(seeded[1][0]));
  EXPECT_EQ(GameMode_GetSeriesTeamB(s), T(seeded[1][7]));
  EXPECT_EQ(GameMode_GetSeriesLength(s), 3);
  EXPECT_EQ(GameMode_GetSeriesLength(GameMode_GetSeries(0, 3)), 7);
  EXPECT_EQ(GameMode_GetSeriesLength(GameMode_GetSeries(0, 0)), 1);
  EXPECT_EQ(GameMode_GetSeriesGameDate(s, 0) & ~31u, Day(12, 19));
  EXPECT_EQ(RosterData_GetGameCount(), 1 + 8 * 3);
}

TEST_F(Brackets, TournamentGamesAreADayApart) {
  GameMode_SetLeagueDate(Day(5, 9));
  GameMode_StartTournamentBracket();
  GAMEMODE_BRACKET_SERIES* s = GameMode_GetSeries(1, 3);
  EXPECT_EQ(GameMode_GetSeriesTeamA(s), T(20));
  EXPECT_EQ(GameMode_GetSeriesTeamB(s), T(27));
  ASSERT_EQ(GameMode_GetSeriesLength(s), 3);
  for (int32_t k = 0; k < 3; ++k) {
    const SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(s, k));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(RosterData_GetGameDate(game) & ~31u, Day(5 + k, 19)) << k;
    EXPECT_EQ(RosterData_GetGameEvent(game), 3);
  }
  EXPECT_EQ(Hosts(s), "HAH");
  EXPECT_EQ(GameMode_GetPlayoffSeed(T(27)), 7);
  EXPECT_EQ(RosterData_GetGameCount(), 4 * 3);
  EXPECT_EQ(GameMode_GetBracketOfGame(RosterData_GetGameAt(0)), 1);
}

TEST_F(Brackets, GroupStandingsGiveADrawOnePointEach) {
  GAMEMODE_BRACKET* group = GameMode_GetBracket(1);
  GAMEMODE_BRACKET_FORMAT::Set(&group->word0, 1);
  GameMode_SetStateValue(&group->value4064, 3);
  for (int32_t p = 0; p < 3; ++p) GameMode_SetStateValue(&group->rows[0][p], 20 + p);
  SCHEDULE_GAME* draw = RosterData_InsertGame(Day(1, 19));
  RosterData_SetGameTeam0(draw, T(20));
  RosterData_SetGameTeam1(draw, T(21));
  const uint32_t draw_key = RosterData_GetGameDate(draw);
  SCHEDULE_GAME* win = RosterData_InsertGame(Day(2, 19));
  RosterData_SetGameTeam0(win, T(22));
  RosterData_SetGameTeam1(win, T(20));
  const uint32_t win_key = RosterData_GetGameDate(win);
  GameMode_SetStateValue(&group->values40[0], draw_key);
  GameMode_SetStateValue(&group->values40[1], win_key);
  // The top two meet in a final of bracket 0.
  static const GAMEMODE_BRACKET_KEY_ROW kRows[2] = {{1, 0, 1, 0, 0}, {1, 0, 1, 1, 1}};
  GameMode_SetBracketKeyTable(kRows, 2);
  EXPECT_EQ(GameMode_HasBracketStarted(1), 1);

  draw = RosterData_FindScheduledGame(draw_key);
  RosterData_SetGamePeriodScore(draw, 0, 0, 80);
  RosterData_SetGamePeriodScore(draw, 1, 0, 80);
  RosterData_MarkGamePlayed(draw, 1);
  EXPECT_EQ(GameMode_OnBracketGameFinished(draw), 1);
  EXPECT_EQ(GameMode_GetResultTeam(1, 0), nullptr);  // the second game is still to play
  Finish(RosterData_FindScheduledGame(win_key), T(22));
  EXPECT_EQ(GameMode_OnBracketGameFinished(RosterData_FindScheduledGame(win_key)), 1);
  // 22: 3 points; 21: 1 point, even; 20: 1 point, 5 down.
  EXPECT_EQ(GameMode_GetResultTeam(1, 0), T(22));
  EXPECT_EQ(GameMode_GetResultTeam(1, 1), T(21));
  EXPECT_EQ(GameMode_GetResultTeam(1, 2), T(20));
  EXPECT_EQ(GameMode_GetResultTeam(1, 3), nullptr);
  const GAMEMODE_BRACKET_SERIES* final = GameMode_GetSeries(0, 0);
  EXPECT_EQ(GameMode_GetSeriesTeamA(final), T(22));
  EXPECT_EQ(GameMode_GetSeriesTeamB(final), T(21));
  EXPECT_EQ(GameMode_GetSeriesGameDate(final, 0) & ~31u, Day(2, 19));
}

TEST_F(Brackets, ImportAssignsPlayedAndComingGames) {
  // Four played games of seeds 1 and 8, then one coming game of seeds 4 and 5.
  for (int32_t i = 0; i < 5; ++i) {
    SCHEDULE_GAME* game = RosterData_InsertGame(Day(1 + i, 19));
    const int32_t home = i < 4 ? 0 : 3, away = i < 4 ? 7 : 4;
    RosterData_SetGameTeam0(game, T(home));
    RosterData_SetGameTeam1(game, T(away));
    RosterData_SetGameKind(game, 3);
    if (i < 4) Finish(game, T(0));
  }
  TEAMDATA* half0[8];
  TEAMDATA* half1[8];
  for (int32_t p = 0; p < 8; ++p) {
    half0[p] = T(p);
    half1[p] = T(8 + p);
  }
  GameMode_ImportBracket(RosterData_GetGameAt(0), RosterData_GetGameCount(), half0, half1);
  const GAMEMODE_BRACKET_SERIES* s7 = GameMode_GetSeries(0, 7);
  EXPECT_EQ(GameMode_GetSeriesWinner(s7), T(0));
  EXPECT_EQ(GameMode_GetSeriesGameDate(s7, 3), RosterData_GetGameDate(RosterData_GetGameAt(3)));
  EXPECT_EQ(GameMode_GetSeriesTeamA(GameMode_GetSeries(0, 3)), T(0));
  const GAMEMODE_BRACKET_SERIES* s8 = GameMode_GetSeries(0, 8);
  EXPECT_EQ(GameMode_GetSeriesGameDate(s8, 0), RosterData_GetGameDate(RosterData_GetGameAt(4)));
  EXPECT_EQ(GameMode_GetSeriesGamesPlayed(s8), 0);
  EXPECT_EQ(RosterData_GetGameCount(), 5);  // nothing scheduled
}

TEST_F(Brackets, BadRequestsAndForeignGamesChangeNothing) {
  const std::vector<uint8_t> before = SavedBrackets();
  GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(0);
  struct CASE {
    int32_t bracket, teams, halves;
  };
  for (const CASE& c : {CASE{2, 16, 2}, CASE{-1, 8, 1}, CASE{0, 12, 2}, CASE{0, 16, 1}, CASE{0, 8, 3}, CASE{0, 0, 1},
                        CASE{0, 3, 1}}) {
    r.bracket = c.bracket;
    r.team_count = c.teams;
    r.half_count = c.halves;
    EXPECT_EQ(GameMode_FillBracket(&r), 0) << c.bracket << " " << c.teams << " " << c.halves;
  }
  EXPECT_EQ(GameMode_FillBracket(nullptr), 0);
  GameMode_SetRoundSeriesLength(0, 3, 4);
  GameMode_SetRoundSeriesLength(0, 4, 7);
  EXPECT_EQ(GameMode_SetupBracketFromKey(77), 0);
  SCHEDULE_GAME* game = RosterData_InsertGame(Day(1, 19));
  RosterData_SetGameTeam0(game, T(0));
  RosterData_SetGameTeam1(game, T(1));
  Finish(game, T(0));
  EXPECT_EQ(GameMode_OnBracketGameFinished(game), 0);
  EXPECT_EQ(GameMode_OnBracketGameFinished(nullptr), 0);
  EXPECT_EQ(GameMode_FindSeriesOfGame(game), nullptr);
  EXPECT_EQ(GameMode_GetRoundOfGame(game), GAMEMODE_BRACKET_NO_ROUND);
  EXPECT_EQ(GameMode_GetBracketOfGame(game), -1);
  EXPECT_EQ(SavedBrackets(), before);
  // While the roster is write-locked a fill stores nothing.
  RosterData_PushWriteLock(1);
  FillLeagueBracket(0);
  RosterData_PopWriteLock();
  EXPECT_EQ(SavedBrackets(), before);
}

TEST_F(Brackets, AFullGroupTableIsWalkedToItsEndOnly) {
  GAMEMODE_BRACKET* group = GameMode_GetBracket(1);
  GAMEMODE_BRACKET_FORMAT::Set(&group->word0, 1);
  for (int32_t& key : group->values40) key = 0x12345678;
  SCHEDULE_GAME* game = RosterData_InsertGame(Day(1, 19));
  EXPECT_EQ(GameMode_OnBracketGameFinished(game), 0);
  GameMode_UpdateGroupStandings(1);  // no scheduled game: nothing placed
  EXPECT_EQ(GameMode_GetResultTeam(1, 0), nullptr);
}

}  // namespace brackets_test
