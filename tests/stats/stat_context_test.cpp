#include <gtest/gtest.h>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/stat_subjects.h"
#include "script/bind/stat_line_fields.h"
#include "stats/context/stat_context.h"
#include "stats/value/stat_by_scope.h"
#include "stats/value/stat_value.h"
#include "tests/league/roster_fixture.h"

namespace stat_context_test {

// A season of team 0 (home) against teams 1 and 2: regular games on days
// 1..12 of one month, one box-score line for team 0's first player in each,
// and the current scheduled game against team 1 on day 20. The
// presentation answers the context's subject questions.
class ContextSeason : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule_ = roster_fixture::InstallFreshSchedule({0, 0, 40, 4, 4});
    ASSERT_NE(schedule_, nullptr);
    GameMode_ClearLeagueHeader();
    home_ = RosterData_GetTeam(0);
    away_ = RosterData_GetTeam(1);
    other_ = RosterData_GetTeam(2);
    player_ = home_->players[0].get();
    ASSERT_NE(player_, nullptr);
    GameMode_SetHomeTeam(home_);
    GameMode_SetAwayTeam(away_);
    static const STATS_CONTEXT_SERVICES services = {Overlay_GetRosterTeam,  Overlay_GetRosterPlayer,
                                                    Overlay_GetTeamOfObject, Overlay_GetPresentationDate,
                                                    Overlay_GetPlayoffRound, nullptr, nullptr, nullptr, nullptr};
    Stats_SetContextServices(&services);
  }
  void TearDown() override {
    Stats_SetContextServices(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  static LEAGUE_DATE Day(int32_t day) { return RosterData_MakeDate(2011, 10, day, 19, 0); }
  // A final game of team 0 against the opponent on the day: team 0 scores
  // 100 + day, the opponent 95 (team 0 wins) or 110; team 0's player line
  // holds the rebounds, the day as points, and the minutes.
  SCHEDULE_GAME* Played(int32_t day, TEAMDATA* opponent, int32_t kind, bool won, float rebounds, bool played = true) {
    SCHEDULE_GAME* game = RosterData_InsertGame(Day(day));
    EXPECT_NE(game, nullptr);
    RosterData_SetGameTeam0(game, home_);
    RosterData_SetGameTeam1(game, opponent);
    RosterData_SetGameKind(game, kind);
    RosterData_SetGameStatus(game, 2);
    RosterData_SetGamePeriodScore(game, 0, 0, 100 + day);
    RosterData_SetGamePeriodScore(game, 1, 0, won ? 95 : 110);
    EXPECT_EQ(RosterData_AllocGameLines(&game->lines, &schedule_->lines, 1, 1), 1);
    BOX_LINE* line = RosterData_GetGameLine(&game->lines, &schedule_->lines, 0, 0);
    RosterData_SetBoxLinePlayer(line, player_);
    RosterData_SetBoxLineStat(line, 13, rebounds / 2.0f);
    RosterData_SetBoxLineStat(line, 14, rebounds / 2.0f);
    RosterData_SetBoxLineStat(line, 174, played ? 20.0f : 0.0f);  // a line with minutes is a game played
    RosterData_SetBoxLineStat(line, 1, static_cast<float>(day));  // points by free throws
    RosterData_SetBoxLineStat(RosterData_GetGameLine(&game->lines, &schedule_->lines, 1, 0), 1, 7.0f);
    return game;
  }
  // Games on days 1..12 (odd days against team 1, won on even days) and the
  // current game on day 20.
  SCHEDULE_GAME* Season(int32_t kind = 2) {
    for (int32_t day = 1; day <= 12; ++day) Played(day, day % 2 ? away_ : other_, 2, day % 2 == 0, 2.0f * day);
    SCHEDULE_GAME* current = RosterData_InsertGame(Day(20));
    RosterData_SetGameTeam0(current, home_);
    RosterData_SetGameTeam1(current, away_);
    RosterData_SetGameKind(current, kind);
    RosterData_SetCurrentGame(current);
    return current;
  }
  StatContext Team(int32_t stat, int32_t selection) const {
    StatContext c;
    Stats_InitTeamContext(&c, home_, stat);
    c.selection = selection;
    return c;
  }
  static float Value(StatContext c) {
    float out = -1.0f;
    return Stats_GetContextValue(&c, &out) ? out : -100.0f - out;
  }

  SCHEDULE* schedule_ = nullptr;
  TEAMDATA *home_ = nullptr, *away_ = nullptr, *other_ = nullptr;
  PLAYERDATA* player_ = nullptr;
};

TEST_F(ContextSeason, RefusalsWindowsAndTheFixedGame) {
  StatContext c = Team(55, 3);
  float out = 5.0f;
  RosterData_ClearSchedule(nullptr);
  RosterData_SetCurrentGame(nullptr);
  EXPECT_EQ(Stats_GetContextValue(&c, &out), 0);  // no current scheduled game
  EXPECT_EQ(out, 5.0f);
  schedule_ = roster_fixture::InstallFreshSchedule({0, 0, 40, 4, 4});
  Season();
  c.stat_id = 0;
  EXPECT_EQ(Stats_GetContextValue(&c, &out), 0);
  EXPECT_EQ(out, 0.0f);
  c = Team(55, 3);
  c.kind = 3;
  out = 5.0f;
  EXPECT_EQ(Stats_GetContextValue(&c, &out), 0);
  EXPECT_EQ(out, 0.0f);

  // Twelve games played: a window of 12 reaches day 1, one of 13 has no start.
  c = Team(70, 3);
  c.window_unit = 1;
  c.window_count = 12;
  EXPECT_EQ(Value(c), 12.0f);
  c.window_count = 13;
  EXPECT_EQ(Value(c), -100.0f);
  c.window_count = 0x7fffffff;  // a huge count ends at the team's first game
  EXPECT_EQ(Value(c), -100.0f);

  // A window unit outside 0..3 (from a rule database) gives no value.
  for (int32_t unit : {4, -1, 0x7fffffff}) {
    c = Team(70, 3);
    c.window_unit = unit;
    c.window_count = 2;
    EXPECT_EQ(Value(c), -100.0f) << unit;
  }

  // Two weeks back from day 20 is day 6, kept for the next call, which
  // skips the window.
  c = Team(70, 3);
  c.window_unit = 3;
  c.window_count = 2;
  EXPECT_EQ(Stats_GetContextValue(&c, &out), 1);
  EXPECT_EQ(c.start_date, RosterData_MakeDate(2011, 10, 6, 0, 0));
  EXPECT_EQ(out, 7.0f);  // days 6..12
  c.window_count = 1;
  EXPECT_EQ(Value(c), 7.0f);

  // Selection 1 with a fixed game never asks the window.
  c = Team(55, 1);
  c.fixed_game = RosterData_FindTeamGameOfDay(Day(4), home_);
  c.window_unit = 1;
  c.window_count = 99;
  EXPECT_EQ(Value(c), 104.0f);
  // Average over a range with no counted game: 0 divided by 1.
  c = Team(55, 3);
  c.combine = 3;
  c.start_date = Day(15);
  EXPECT_EQ(Value(c), 0.0f);
  // Selections 2..4 need a start; 0 and 9 give nothing.
  for (int32_t selection : {0, 2, 9}) EXPECT_EQ(Value(Team(55, selection)), -100.0f) << selection;
}

TEST_F(ContextSeason, ADerivedStatIsItsFormulaOverTheSummedInputs) {
  Season();
  // Day 12: a game the player sat out (a line with no games played).
  RosterData_SetBoxLineStat(RosterData_GetGameLine(&RosterData_FindTeamGameOfDay(Day(12), home_)->lines,
                                                   &schedule_->lines, 0, 0),
                            174, 0.0f);
  // The last 10 games are days 3..12: rebounds 2 x (3 + ... + 12) over 9 games.
  EXPECT_FLOAT_EQ(Stats_GetPlayerValue(player_, 121, 33, 0), 150.0f / 9.0f);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 108, 33, 0), 150.0f);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 32, 0), 8.0f + 9 + 10 + 11 + 12);
  EXPECT_EQ(Stats_GetCurrentContext(), nullptr);

  // Scope 18 reads the current context with the asked id and puts the
  // context's own id back.
  StatContext c;
  Stats_InitPlayerContext(&c, player_, 121);
  c.selection = 3;
  c.start_date = Day(10);
  float out = 0.0f;
  EXPECT_EQ(Stats_GetContextValue(&c, &out), 1);
  EXPECT_FLOAT_EQ(out, (20.0f + 22 + 24) / 2.0f);
  EXPECT_EQ(c.stat_id, 121);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 18, 0), 0.0f);  // outside an evaluation
}

TEST_F(ContextSeason, GameSelectionFiltersAndTheOtherSide) {
  Season();
  auto count = [&](StatContext c) { return Value(c); };
  auto date = [&](int32_t day) { return RosterData_GetGameDate(RosterData_FindTeamGameOfDay(Day(day), home_)); };
  StatContext c = Team(70, 4);
  c.start_date = Day(5);
  c.end_date = date(8);
  EXPECT_EQ(count(c), 4.0f);  // 5..8, the game on the end date included
  c.start_date = Day(8);
  c.end_date = date(5);
  EXPECT_EQ(count(c), 4.0f);  // walking backward
  c.end_date = 0x7fffffff;    // no valid end: no first game
  EXPECT_EQ(Stats_FirstContextGame(home_, c.start_date, c.end_date, 4), nullptr);

  // Points scored and allowed, wins and the opponents' wins over days 1..4.
  c = Team(55, 4);
  c.start_date = Day(1);
  c.end_date = date(4);
  EXPECT_EQ(count(c), 101.0f + 102 + 103 + 104);
  c.combine = 2;
  EXPECT_EQ(count(c), 110.0f + 95 + 110 + 95);
  c.stat_id = 74;
  EXPECT_EQ(count(c), 2.0f);
  c.combine = 1;
  EXPECT_EQ(count(c), 2.0f);
  StatContext p = c;
  p.kind = 1;
  p.object = player_;
  p.combine = 4;
  EXPECT_EQ(count(p), -100.0f);  // a player context never takes the other side

  struct FILTER {
    int32_t flag;
    float games;
  };
  // Days 1..4: team 1 on 1 and 3, team 2 on 2 and 4; won 2 and 4.
  for (const FILTER& f : {FILTER{0, 2}, FILTER{2, 2}, FILTER{5, 4}, FILTER{6, 0}, FILTER{7, 2}, FILTER{8, 2}}) {
    StatContext g = Team(70, 4);
    g.start_date = Day(1);
    g.end_date = date(4);
    g.opponent = away_;
    g.filters[f.flag] = 1;
    EXPECT_EQ(count(g), f.games) << "flag " << f.flag;
    g.filters[5] = g.filters[6] = 1;
    EXPECT_EQ(count(g), 0.0f) << "flags 5 and 6 with " << f.flag;
  }
  // A team outside the set-up meets the set-up home team as its upcoming
  // opponent.
  StatContext flag0 = Team(70, 4);
  flag0.filters[0] = 1;
  EXPECT_EQ(Stats_ContextGameMatches(&flag0, other_, nullptr, RosterData_FindTeamGameOfDay(Day(2), home_)), 1);
  EXPECT_EQ(Stats_ContextGameMatches(&flag0, home_, nullptr, RosterData_FindTeamGameOfDay(Day(2), home_)), 0);

  // A game of status 3 adds 0, is not counted, and the sum goes on.
  RosterData_SetGameStatus(RosterData_FindTeamGameOfDay(Day(2), home_), 3);
  c = Team(55, 4);
  c.start_date = Day(1);
  c.end_date = date(4);
  c.combine = 3;
  EXPECT_EQ(count(c), (101.0f + 103 + 104) / 3.0f);
}

TEST_F(ContextSeason, PlayoffGamesCountOnlyWhileAPlayoffGameIsWatched) {
  for (int32_t day = 1; day <= 3; ++day) Played(day, away_, 2, true, 0.0f);
  Played(5, away_, 3, true, 0.0f);
  Played(6, other_, 3, true, 0.0f);
  Played(7, away_, 2, true, 0.0f);  // a regular game after the playoff game
  SCHEDULE_GAME* current = RosterData_InsertGame(Day(20));
  RosterData_SetGameTeam0(current, home_);
  RosterData_SetGameTeam1(current, away_);
  RosterData_SetGameKind(current, 3);
  RosterData_SetCurrentGame(current);
  StatContext c = Team(70, 2);
  c.start_date = Day(19);
  EXPECT_EQ(Value(c), 2.0f);
  c.selection = 6;
  EXPECT_EQ(Value(c), 3.0f);  // the walk from the first game stops at the first playoff game
  c.selection = 7;
  EXPECT_EQ(Value(c), 2.0f);
  EXPECT_EQ(Overlay_GetPlayoffRound(RosterData_FindTeamGameOfDay(Day(6), home_)), 2);
  EXPECT_EQ(Overlay_GetPlayoffRound(current), 3);
  EXPECT_EQ(Overlay_GetPlayoffRound(RosterData_FindTeamGameOfDay(Day(7), home_)), 0);
  // The playoffs' first date, and scope 38 over the games from it on.
  EXPECT_EQ(Stats_GetRangeDate(home_, 1), RosterData_MakeDate(2011, 10, 5, 0, 0));
  EXPECT_EQ(Stats_GetPlayerValue(player_, 70, 38, 0), 2.0f);
}

// Selection 8 and filter flags 3 and 4 are answered by the "other" routines:
// the playoff games from the team's first of round 4, and the opponent's
// conference.
TEST_F(ContextSeason, SelectionEightAndTheConferenceFlags) {
  Played(1, away_, 2, true, 0.0f);
  Played(5, away_, 3, true, 0.0f);
  static SCHEDULE_GAME* round4 = nullptr;
  round4 = Played(6, other_, 3, true, 0.0f);
  SCHEDULE_GAME* after = Played(7, away_, 3, true, 0.0f);
  Played(8, away_, 2, true, 0.0f);
  STATS_CONTEXT_SERVICES services = Stats_GetContextServices();
  services.get_playoff_round = [](const SCHEDULE_GAME* g) -> int32_t {
    return RosterData_IsGameKind3(g) ? (RosterData_GetGameDate(g) >= RosterData_GetGameDate(round4) ? 4 : 1) : 0;
  };
  Stats_SetContextServices(&services);
  EXPECT_EQ(Stats_FirstContextGame(home_, 0, 0, 8), round4);
  EXPECT_EQ(Stats_NextContextGame(home_, round4, 0, 0, 8), after);
  EXPECT_EQ(Stats_NextContextGame(home_, after, 0, 0, 8), nullptr) << "the next game is a regular one";
  EXPECT_EQ(Stats_FirstContextGame(home_, 0, 0, 9), nullptr);
  services.get_playoff_round = nullptr;
  Stats_SetContextServices(&services);
  EXPECT_EQ(Stats_FirstContextGame(home_, 0, 0, 8), nullptr) << "no round without the presentation's answer";

  const int32_t conference = RosterRecord_GetTeamConference(away_);
  ASSERT_TRUE(conference == 0 || conference == 1);
  EXPECT_EQ(Stats_ContextFilterOther(3, home_, away_, round4, home_, other_), conference == 1 ? 1 : 0);
  EXPECT_EQ(Stats_ContextFilterOther(4, home_, away_, round4, home_, other_), conference == 0 ? 1 : 0);
  EXPECT_EQ(Stats_ContextFilterOther(3, home_, nullptr, round4, home_, other_), 0);
  EXPECT_EQ(Stats_ContextFilterOther(0, home_, nullptr, round4, home_, other_), 1) << "flags of their own pass here";
}

TEST_F(ContextSeason, RangeDates) {
  EXPECT_EQ(Stats_GetRangeDate(home_, 0), 0u);
  Season();
  // Kind 0 is the two teams' previous meeting (day 11), only while they
  // are the next match's teams.
  EXPECT_EQ(Stats_GetRangeDate(home_, 0), RosterData_GetGameDate(RosterData_FindTeamGameOfDay(Day(11), home_)));
  GameMode_SetAwayTeam(other_);
  EXPECT_EQ(Stats_GetRangeDate(home_, 0), 0u);
  GameMode_SetAwayTeam(away_);
  EXPECT_EQ(Stats_GetRangeDate(home_, 1), 0u);  // no playoff game
  RosterData_SetGameEvent(RosterData_FindTeamGameOfDay(Day(9), home_), 1);
  EXPECT_EQ(Stats_GetRangeDate(home_, 2), RosterData_GetGameDate(RosterData_FindTeamGameOfDay(Day(9), home_)));
  // The calendar, the story picks and the per-side records are not filled.
  for (int32_t kind : {3, 4, 5, 6, 7, 8, 9, -1}) EXPECT_EQ(Stats_GetRangeDate(home_, kind), 0u) << kind;
}

TEST_F(ContextSeason, RecentGamesAndTheCurrentGame) {
  Season();
  // 13 with extra 3 covers days 10..12; extra 0 starts at the current game.
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 13, 3), 10.0f + 11 + 12);
  EXPECT_EQ(Stats_GetTeamValue(home_, 70, 13, 3), 3.0f);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 13, 0), 0.0f);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 12, 0), 12.0f);
  EXPECT_EQ(Stats_GetTeamValue(home_, 55, 12, 0), 112.0f);
  EXPECT_EQ(Stats_GetTeamValue(home_, 70, 13, 1000000), 12.0f);
  // A rule's scope-13 line (player statistics, field 11) passes its extra 3 on.
  SCRIPT_VALUE line = {};
  Script_PutValueObject(&line, 0, player_);
  ASSERT_EQ(Stats_MakePlayerStatsValue(&line, &line), 1);
  int32_t fields = 0;
  ASSERT_EQ(Stats_FindTypeFields(0, SCRIPT_PLAYER_STATS, &fields)[11].accessor.object(&line, &line), 1);
  ASSERT_EQ(Stats_GetLineFieldOf(55)(&line, &line), 1);
  EXPECT_EQ(Script_GetValueNumber(&line), 10.0f + 11 + 12);
  // The rest of the month, and this month from its first day.
  GameMode_SetLeagueDate(Day(20));
  EXPECT_EQ(Stats_GetTeamValue(home_, 70, 36, 0), 12.0f);
  EXPECT_EQ(Stats_GetTeamValue(home_, 70, 35, 0), 12.0f);
  // A player of neither side has no team to walk.
  EXPECT_EQ(Stats_GetPlayerValue(RosterData_GetTeam(5)->players[0].get(), 55, 13, 3), 0.0f);
}

TEST_F(ContextSeason, TheMostTellingRecentSeason) {
  // Last season: 60 games for the first player, none for the second.
  PLAYERDATA* rookie = home_->players[1].get();
  RosterData_SetPlayerSeasonStat(player_, home_, 0, 60);
  RosterData_AdvancePlayerStatSeasons();
  ASSERT_EQ(Stats_GetPlayerValue(player_, 70, 21, 0), 60.0f);
  ASSERT_EQ(Stats_GetPlayerValue(rookie, 70, 21, 0), 0.0f);
  SCHEDULE_GAME* current = Season();
  struct CASE {
    PLAYERDATA* player;
    int32_t now, kind, scope;
  };
  for (const CASE& c : {CASE{player_, 3, 2, 21}, CASE{rookie, 3, 2, 20}, CASE{player_, 5, 2, 20},
                        CASE{player_, 3, 1, 21}, CASE{rookie, 0, 3, 20}}) {
    RosterData_SetPlayerSeasonStat(c.player, home_, 0, c.now);  // stat 70, this season
    RosterData_SetGameKind(current, c.kind);
    EXPECT_EQ(Stats_ResolveRecentSeasonScope(c.player, nullptr), c.scope) << c.now << " games, kind " << c.kind;
  }
  // Scope 22 reads the resolved scope.
  RosterData_SetGameKind(current, 2);
  RosterData_SetPlayerSeasonStat(player_, home_, 0, 3);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 70, 22, 0), 60.0f);
  // During a playoff game with one playoff game played (day 12's): 20, or
  // 21 in the playoff-bracket league mode.
  RosterData_SetGameKind(RosterData_FindTeamGameOfDay(Day(12), home_), 3);
  RosterData_SetGameKind(current, 3);
  EXPECT_EQ(Stats_GetPlayerValue(player_, 70, 38, 0), 1.0f);
  EXPECT_EQ(Stats_ResolveRecentSeasonScope(player_, nullptr), 20);
  const int32_t mode = GameMode_GetLeagueMode();
  GameMode_SetLeagueMode(2);
  EXPECT_EQ(Stats_ResolveRecentSeasonScope(player_, nullptr), 21);
  GameMode_SetLeagueMode(mode);  // later tests count the league's teams in their own mode
  RosterData_SetCurrentGame(nullptr);
  EXPECT_EQ(Stats_ResolveRecentSeasonScope(nullptr, home_), 21);
}

TEST_F(ContextSeason, StoredSeasonScopesAndTheirSwitches) {
  Season();
  RosterData_SetPlayerSeasonStat(player_, home_, 17, 40);  // stat 55
  const int32_t part = RosterData_GetSeasonStatPart(), alternate = RosterData_IsAlternateSeasonSlot();
  for (int32_t stage : {0, 1, 4}) {
    GameMode_SetCareerStage(stage);
    const float v27 = Stats_GetPlayerValue(player_, 55, 27, 0);
    EXPECT_EQ(v27, stage == 4 ? 40.0f : Stats_GetPlayerValue(player_, 55, 26, 0)) << stage;
    if (stage == 0) EXPECT_EQ(v27, 0.0f);
    EXPECT_EQ(RosterData_GetSeasonStatPart(), part);
    EXPECT_EQ(RosterData_IsAlternateSeasonSlot(), alternate);
  }
  EXPECT_EQ(Stats_GetPlayerValue(player_, 5, 25, 0), 0.0f);  // no player field
  EXPECT_EQ(Stats_GetPlayerValue(player_, 55, 25, 0), 40.0f);
  EXPECT_EQ(Stats_GetTeamValue(home_, 55, 25, 0), 0.0f);
  RosterData_SetTeamSeasonStat(home_, 2, 900, 0, 0);
  EXPECT_EQ(Stats_GetTeamValue(home_, 55, 23, 0), 900.0f);
  EXPECT_EQ(Stats_GetTeamValue(home_, 55, 23, 2), 0.0f);
  // Scope 14: the current game as stored (not yet played: nothing tallied).
  EXPECT_EQ(Stats_GetTeamValue(home_, 70, 14, 0), 1.0f);
  GameMode_SetAwayTeam(other_);
  EXPECT_EQ(Stats_GetTeamValue(home_, 70, 14, 0), 0.0f);
}

}  // namespace stat_context_test
