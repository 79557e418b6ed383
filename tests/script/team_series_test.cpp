// A club's playoff series as the rules read it, over a two-team final of
// the default league's playoffs: the wins (the game in progress counted for
// its leader), the games won, lost or unplayed, and nothing outside the
// playoffs; a coach's record by season or career.
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "league/roster/history/coach_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/coach_record.h"
#include "script/bind/team_series.h"
#include "script/runtime/script_dispatch.h"
#include "stats/value/stat_value.h"
#include "tests/league/roster_fixture.h"

namespace team_series_test {

class TeamSeries : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = StartModeOneLeague(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    GameMode_SetBracketServices(nullptr);
    GameMode_ResetBrackets();
    GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(0);
    r.seeds[0][0] = 0, r.seeds[0][1] = 1;
    r.team_count = 2;
    r.start = RosterData_AddDays(RosterData_MakeDate(2012, 3, 1, 10, 0), 1);
    ASSERT_EQ(GameMode_FillBracket(&r), 1);
  }
  void TearDown() override {
    GameMode_ResetBrackets();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  // Game k of the final played: the given side-0 and side-1 points.
  static void Play(int32_t k, int32_t side0, int32_t side1) {
    SCHEDULE_GAME* game = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(GameMode_GetSeries(0, 0), k - 1));
    ASSERT_NE(game, nullptr);
    RosterData_SetGamePeriodScore(game, 0, 0, side0);
    RosterData_SetGamePeriodScore(game, 1, 0, side1);
    GameMode_RecordSeriesResult(0, 0, game);
  }
  static int32_t Read(uint32_t type, uint32_t field, const void* club, SCRIPT_VALUE* out) {
    SCRIPT_VALUE object{};
    object.type = type;
    Script_PutValueObject(&object, 0, club);
    *out = SCRIPT_VALUE{};
    return Script_CallMemberField(nullptr, field, &object, 0, out);
  }
  SCHEDULE* schedule = nullptr;
};

TEST_F(TeamSeries, WinsAndGamesFollowTheSeriesFromTheClubsSide) {
  TEAMDATA* club = GameMode_GetTeamBySlot(0);
  TEAMDATA* other = GameMode_GetTeamBySlot(1);
  ASSERT_TRUE(club && other);
  // The first game won by the club, the second lost; the third unplayed.
  const SCHEDULE_GAME* first =
      RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(GameMode_GetSeries(0, 0), 0));
  const bool club_side0 = RosterData_GetGameTeam0(first) == club;
  Play(1, club_side0 ? 101 : 90, club_side0 ? 90 : 101);
  const SCHEDULE_GAME* second =
      RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(GameMode_GetSeries(0, 0), 1));
  const bool club_side0_2 = RosterData_GetGameTeam0(second) == club;
  Play(2, club_side0_2 ? 80 : 95, club_side0_2 ? 95 : 80);

  SCRIPT_VALUE out;
  GameMode_SetLeagueMode(1);
  if (!GameMode_IsPlayoffs()) {
    EXPECT_EQ(Read(134, 1, club, &out), 0) << "no playoff facet outside the playoffs";
    EXPECT_EQ(out.type, 700u);
  }
  GameMode_SetLeagueMode(2);  // a playoffs-only league
  ASSERT_EQ(GameMode_IsPlayoffs(), 1);
  ASSERT_EQ(Read(134, 1, club, &out), 1);
  ASSERT_EQ(out.type, 700u);
  SCRIPT_VALUE series;
  ASSERT_EQ(Read(700, 0, club, &series), 1);
  EXPECT_EQ(series.type, 696u);
  EXPECT_EQ(Script_GetValueObject(&series), RosterData_FindTeamById(club->team_id, nullptr));
  ASSERT_EQ(Read(696, 0, club, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1.0f) << "the club's wins";
  ASSERT_EQ(Read(696, 1, club, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1.0f) << "the opponent's";
  const float results[4] = {1, 0, -1, -1};
  for (uint32_t k = 0; k < 4; ++k) {
    ASSERT_EQ(Read(695, k, club, &out), 1);
    EXPECT_EQ(Script_GetValueNumber(&out), results[k]) << "game " << k + 1;
  }
  ASSERT_EQ(Read(695, 0, other, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 0.0f) << "the other side lost game 1";
  // A final is stage 0: the club has no series in stages 3, 2 or 1.
  for (uint32_t stage : {697u, 698u, 699u}) {
    ASSERT_EQ(Read(stage, 0, club, &out), 1);
    EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
  }
  // A club in no series reads no wins; game numbers outside 1..7 none.
  ASSERT_EQ(Read(696, 0, GameMode_GetTeamBySlot(5), &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
  EXPECT_EQ(ScriptBind_SeriesGameResult(0, 8), -1);
  EXPECT_EQ(ScriptBind_SeriesGameResult(5, 1), -1);
  EXPECT_EQ(ScriptBind_LiveSeriesWin(club, 0), 0) << "no match runs";
}

}  // namespace team_series_test

namespace coach_record_test {

class CoachRecord : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
  }
  void TearDown() override { RosterData_ClearWriteLocks(); }
};

// The coach (105) row 1 leads to his stat namespace (coach in word 2), its
// row 0 to the record, whose rows read the staff stats last season
// (argument 12) or over the career (13); any other argument fails.
TEST_F(CoachRecord, RowsReadLastSeasonOrTheCareerByTheArgument) {
  COACHDATA* staff = RosterData_GetStaff(0);
  ASSERT_NE(staff, nullptr);
  COACHSTATDATA* now = RosterData_GetCoachStatRecord(10);
  COACHSTATDATA* last = RosterData_GetCoachStatRecord(11);
  RosterData_SetCoachStat00(now, 30);
  RosterData_SetCoachStat02(now, 20);
  RosterData_SetCoachStat04(now, 1);
  RosterData_SetCoachStat06(now, 2);
  RosterData_SetCoachStat00(last, 41);
  RosterData_SetCoachStat02(last, 12);
  RosterData_SetCoachStat04(last, 3);
  RosterData_SetCoachStat06(last, 7);
  RosterData_SetCoachStatSlot(staff, 0, 10);
  RosterData_SetCoachStatSlot(staff, 1, 11);

  SCRIPT_VALUE coach{};
  coach.type = 105;
  Script_PutValueObject(&coach, 0, staff);
  SCRIPT_VALUE stats{};
  ASSERT_EQ(Script_CallMemberField(nullptr, 1, &coach, 0, &stats), 1);
  EXPECT_EQ(stats.type, SCRIPT_TYPE_COACH_STATS);
  EXPECT_EQ(Script_GetValueObject(&stats, 2), staff);
  EXPECT_EQ(Script_GetValueObject(&stats, 0), nullptr);
  SCRIPT_VALUE record{};
  ASSERT_EQ(Script_CallMemberField(nullptr, 0, &stats, 0, &record), 1);
  EXPECT_EQ(record.type, SCRIPT_TYPE_COACH_RECORD);

  // Stats 205-207 read the record's first count, 208-210 the next three.
  const struct {
    uint8_t argument;
    float rows[6];
  } cases[] = {{12, {41, 41, 41, 12, 3, 7}}, {13, {71, 71, 71, 32, 4, 9}}};
  for (const auto& c : cases)
    for (uint32_t row = 0; row < 6; ++row) {
      SCRIPT_VALUE out{};
      ASSERT_EQ(Script_CallMemberField(nullptr, row, &record, c.argument, &out), 1) << row;
      EXPECT_EQ(Script_GetValueNumber(&out), c.rows[row]) << "argument " << int(c.argument) << " row " << row;
    }
  for (uint8_t argument : {0, 1, 11, 14}) {
    SCRIPT_VALUE out{};
    EXPECT_EQ(Script_CallMemberField(nullptr, 0, &record, argument, &out), 0) << int(argument);
  }
  // No coach: neither the namespace nor its record has a value.
  SCRIPT_VALUE none{}, out{};
  none.type = 105;
  EXPECT_EQ(Script_CallMemberField(nullptr, 1, &none, 0, &out), 0);
  none.type = SCRIPT_TYPE_COACH_STATS;
  EXPECT_EQ(Script_CallMemberField(nullptr, 0, &none, 0, &out), 0);
  none.type = SCRIPT_TYPE_COACH_RECORD;
  EXPECT_EQ(Script_CallMemberField(nullptr, 0, &none, 12, &out), 0);
}

}  // namespace coach_record_test

namespace team_series_test {

TEAMDATA* g_home_copy = nullptr;
TEAMDATA* g_away_copy = nullptr;

// Game 5 of the final at 3-1 with the club leading the running match: the
// game in progress counts for it, so its wins row reads 4 and the other
// side's 1; trailing, 3 and 2.
TEST_F(TeamSeries, TheGameInProgressCountsForItsLeader) {
  TEAMDATA* club = GameMode_GetTeamBySlot(0);
  TEAMDATA* other = GameMode_GetTeamBySlot(1);
  ASSERT_TRUE(club && other);
  for (int32_t k = 1; k <= 4; ++k) {
    const SCHEDULE_GAME* game =
        RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(GameMode_GetSeries(0, 0), k - 1));
    ASSERT_NE(game, nullptr);
    const bool club_side0 = RosterData_GetGameTeam0(game) == club;
    const bool club_wins = k != 2;
    Play(k, club_wins == club_side0 ? 100 : 90, club_wins == club_side0 ? 90 : 100);
  }
  GameMode_SetLeagueMode(2);
  ASSERT_EQ(GameMode_IsPlayoffs(), 1);

  // The running match: the club at home, points in the live box score.
  g_home_copy = club, g_away_copy = other;
  GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_team = [] { return g_home_copy; };
  teams.away_team = [] { return g_away_copy; };
  Player_SetMatchTeams(&teams);
  SCHEDULE_SERVICES schedule_services = RosterData_GetScheduleServices();
  const SCHEDULE_SERVICES kept_schedule = schedule_services;
  schedule_services.get_active_match = [] { return 1; };
  schedule_services.get_home_game_team = [] { return g_home_copy; };
  schedule_services.get_away_game_team = [] { return g_away_copy; };
  RosterData_SetScheduleServices(&schedule_services);
  SCRIPT_GAME_SERVICES s{};
  s.active_match = [] { return 1; };
  Script_SetGameServices(&s);
  // The rules' own blocks, linked as at a game's start.
  Rules_StartBoxScores();
  auto points = [](int32_t side, int32_t value) {
    std::memcpy(&Player_GetTeamGameRecord(side)->box_score->period_rows[0][0], &value, 4);
  };

  SCRIPT_VALUE out;
  points(0, 50), points(1, 44);
  ASSERT_EQ(Stats_GetTeamValue(club, 55, 0, 0), 50.0f) << "the live points";

  ASSERT_EQ(Read(696, 0, club, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 4.0f) << "3-1 and leading game 5";
  ASSERT_EQ(Read(696, 1, club, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1.0f);
  points(0, 40);
  ASSERT_EQ(Read(696, 0, club, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 3.0f) << "trailing";
  ASSERT_EQ(Read(696, 1, club, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 2.0f);

  Rules_StartBoxScores();
  Script_SetGameServices(nullptr);
  RosterData_SetScheduleServices(&kept_schedule);
  Player_SetMatchTeams(nullptr);
}

}  // namespace team_series_test
