// The schedule's rows over a small season of the default league: team 0
// meets team 1 in regular games on days 1 (home), 2 (away) and 3 (home),
// then team 2 on day 5, then team 1 in a three-game playoff series on days
// 10-12; team 0 scores 100 and its opponents 90 + day (tied on day 10).
#include <gtest/gtest.h>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "script/bind/schedule_games.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/bind/stat_line_fields.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"

namespace schedule_games_test {

struct READ {
  int32_t ok;
  SCRIPT_VALUE value;
};
READ Field(const SCRIPT_VALUE& object, uint32_t field) {
  READ r{0, {}};
  r.ok = Script_CallMemberField(nullptr, field, &object, 0, &r.value);
  return r;
}
float Number(const READ& r) { return Script_GetValueNumber(&r.value); }
const void* Word(const READ& r, int32_t k) { return Script_GetValueObject(&r.value, k); }

LEAGUE_DATE g_today = 0;

class ScheduleGames : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    ASSERT_NE(roster_fixture::InstallFreshSchedule({0, 0, 40, 4, 4}), nullptr);
    GameMode_ClearLeagueHeader();
    a_ = RosterData_GetTeam(0);
    b_ = RosterData_GetTeam(1);
    c_ = RosterData_GetTeam(2);
    Add(1, a_, b_, 2);
    Add(2, b_, a_, 2);
    Add(3, a_, b_, 2);
    Add(5, a_, c_, 2);
    for (int32_t day = 10; day <= 12; ++day) Add(day, a_, b_, 3);
    SCRIPT_SUBJECT_SERVICES subjects{};
    subjects.Overlay_GetPresentationDate = [] { return g_today; };
    Script_SetSubjectServices(&subjects);
  }
  void TearDown() override {
    Script_SetSubjectServices(nullptr);
    Script_SetGameServices(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  static LEAGUE_DATE Day(int32_t day) { return RosterData_MakeDate(2011, 10, day, 19, 0); }
  void Add(int32_t day, TEAMDATA* side0, TEAMDATA* side1, int32_t kind) {
    SCHEDULE_GAME* g = RosterData_InsertGame(Day(day));
    RosterData_SetGameTeam0(g, side0);
    RosterData_SetGameTeam1(g, side1);
    RosterData_SetGameKind(g, kind);
    RosterData_SetGameStatus(g, 2);
    RosterData_SetGamePeriodScore(g, side0 == a_ ? 0 : 1, 0, 100);
    RosterData_SetGamePeriodScore(g, side0 == a_ ? 1 : 0, 0, 90 + day);
    games_[day] = g;
  }
  static SCRIPT_VALUE Game(const SCHEDULE_GAME* g, uint32_t type = SCRIPT_TYPE_SCHEDULED_GAME) {
    SCRIPT_VALUE v{};
    v.type = type;
    Script_PutValueObject(&v, 0, g);
    return v;
  }
  static SCRIPT_VALUE Seen(const SCHEDULE_GAME* g, const TEAMDATA* team) {
    SCRIPT_VALUE v{};
    Script_SetPairValue(&v, g, team, nullptr, SCRIPT_TYPE_TEAM_GAME);
    return v;
  }
  TEAMDATA *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
  SCHEDULE_GAME* games_[13] = {};
};

TEST_F(ScheduleGames, DatesSplitIntoTheirFieldsAndCountDaysToToday) {
  SCRIPT_VALUE date{};
  date.type = SCRIPT_TYPE_DATE;
  Script_PutValueWord(&date, 0, RosterData_MakeDate(2012, 2, 3, 10, 35));
  g_today = RosterData_MakeDate(2012, 2, 8, 12, 0);
  const float want[8] = {35, 10, 3, 2012, static_cast<float>(RosterData_GetDayOfWeek(Script_GetValueWord(&date))), 2, 5, -5};
  for (uint32_t row = 0; row < 8; ++row) {
    READ r = Field(date, row);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.value.type, 1u);
    EXPECT_EQ(Number(r), want[row]) << row;
  }
  EXPECT_EQ(Field(Game(nullptr, SCRIPT_TYPE_DATE), 0).ok, 0) << "a null date";
}

TEST_F(ScheduleGames, AGamesScoresSidesAndTheSameGameFromTheOtherSide) {
  // Day 10: equal scores; day 2: side 1 (team 0) won.
  EXPECT_EQ(Number(Field(Game(games_[10]), 7)), 0.0f);
  EXPECT_EQ(Number(Field(Game(games_[10]), 10)), 0.0f);
  EXPECT_EQ(Number(Field(Game(games_[2]), 7)), 0.0f) << "side 1 scored more";
  EXPECT_EQ(Number(Field(Game(games_[2]), 10)), 8.0f);
  EXPECT_EQ(Number(Field(Game(games_[5]), 7)), 1.0f);
  EXPECT_EQ(Number(Field(Game(games_[5]), 8)), 100.0f);
  EXPECT_EQ(Number(Field(Game(games_[5]), 9)), 95.0f);
  READ date = Field(Game(games_[5]), 4);
  EXPECT_EQ(date.value.type, SCRIPT_TYPE_DATE);
  EXPECT_EQ(Script_GetValueWord(&date.value), RosterData_GetGameDate(games_[5]));
  EXPECT_EQ(Word(Field(Game(games_[2]), 5), 0), b_);
  EXPECT_EQ(Field(Game(games_[5]), 12).ok, 0) << "not a playoff game";
  EXPECT_EQ(Field(Game(games_[11]), 12).value.type, SCRIPT_TYPE_PLAYOFF_GAME);

  // A roster club's current game is seen from the club itself.
  RosterData_SetCurrentGame(games_[5]);
  GameMode_SetAwayTeam(b_);
  SCRIPT_VALUE club{};
  club.type = SCRIPT_TYPE_TEAM;
  Script_PutValueObject(&club, 0, a_);
  READ current = Field(club, 27);
  ASSERT_EQ(current.ok, 1);
  EXPECT_EQ(current.value.type, SCRIPT_TYPE_TEAM_GAME);
  EXPECT_EQ(Word(current, 0), games_[5]);
  EXPECT_EQ(Word(current, 1), a_);
  EXPECT_EQ(Word(current, 2), c_);
  GameMode_SetAwayTeam(nullptr);

  // Day 2 seen from team 0, side 1: not side 0, won; the mirror is side 0's.
  const SCRIPT_VALUE seen = Seen(games_[2], a_);
  EXPECT_EQ(Number(Field(seen, 12)), 0.0f);
  EXPECT_EQ(Number(Field(seen, 13)), 1.0f);
  READ mirror = Field(seen, 11);
  ASSERT_EQ(mirror.ok, 1);
  EXPECT_EQ(mirror.value.type, SCRIPT_TYPE_TEAM_GAME);
  EXPECT_EQ(Word(mirror, 0), games_[2]);
  EXPECT_EQ(Word(mirror, 1), b_);
  EXPECT_EQ(Word(mirror, 2), a_);
  EXPECT_EQ(Number(Field(mirror.value, 12)), 1.0f);
  EXPECT_EQ(Number(Field(mirror.value, 13)), 0.0f);
  // Its neighbours and meetings: the next game is day 3's, the next meeting
  // with team 1 day 10's, six meetings in all.
  EXPECT_EQ(Word(Field(seen, 1), 0), games_[3]);
  EXPECT_EQ(Word(Field(seen, 2), 0), games_[1]);
  EXPECT_EQ(Word(Field(Seen(games_[3], a_), 3), 0), games_[10]);
  EXPECT_EQ(Number(Field(seen, 4)), 6.0f);
  EXPECT_EQ(Field(seen, 9).value.type, SCRIPT_TYPE_SCHEDULED_GAME);
  EXPECT_EQ(Word(Field(seen, 10), 0), b_);
  // Days 3 then 5 then the series: from day 1 the regular run is 3 games.
  EXPECT_EQ(Number(Field(Seen(games_[1], a_), 5)), 3.0f);
  EXPECT_EQ(Number(Field(Seen(games_[10], a_), 5)), 2.0f);
}

TEST_F(ScheduleGames, RunsStreaksAndSeries) {
  // Team 0's sides: 1 home, 2 away, 3 and 5 home, 10-12 home.
  struct CASE {
    int32_t day;
    float back, both, won, not_won;
  };
  const CASE cases[] = {{1, 1, 1, 1, 0}, {2, 1, 1, 1, 0}, {5, 2, 5, 2, 0}, {10, 3, 5, 2, 1}, {12, 5, 5, 2, 3}};
  for (const CASE& c : cases) {
    const SCRIPT_VALUE seen = Seen(games_[c.day], a_);
    EXPECT_EQ(Number(Field(seen, 14)), c.back) << c.day;
    EXPECT_EQ(Number(Field(seen, 15)), c.both) << c.day;
    EXPECT_EQ(Number(Field(seen, 16)), c.won) << c.day;
    EXPECT_EQ(Number(Field(seen, 17)), c.not_won) << c.day;
  }
  EXPECT_EQ(Number(Field(Seen(games_[5], b_), 14)), 0.0f) << "a team on neither side";

  // The series on days 10-12: game index, length and run.
  for (int32_t day = 10; day <= 12; ++day) {
    const SCRIPT_VALUE g = Game(games_[day], SCRIPT_TYPE_PLAYOFF_GAME);
    EXPECT_EQ(Number(Field(g, 1)), static_cast<float>(day - 9));
    EXPECT_EQ(Number(Field(g, 2)), 3.0f);
    EXPECT_EQ(Number(Field(g, 3)), static_cast<float>(13 - day));
  }
  EXPECT_EQ(Number(Field(Game(games_[3], SCRIPT_TYPE_PLAYOFF_GAME), 1)), 3.0f) << "days 1-3 against team 1";
  EXPECT_EQ(Number(Field(Game(games_[3], SCRIPT_TYPE_PLAYOFF_GAME), 3)), 0.0f);
  EXPECT_EQ(Number(Field(Game(games_[10], SCRIPT_TYPE_PLAYOFF_GAME), 4)), 2.0f) << "days to the last game";

  // The club's streaks before the current game, within the playoffs: from
  // day 12, day 11 lost and day 10 tied (neither won): none to a loss, two
  // to a win; from day 11, the tie counts once either way.
  RosterData_SetCurrentGame(games_[12]);
  SCRIPT_VALUE club{};
  club.type = SCRIPT_TEAM_STATS;
  Script_PutValueObject(&club, 0, a_);
  EXPECT_EQ(Number(Field(club, 22)), 0.0f);
  EXPECT_EQ(Number(Field(club, 23)), 2.0f);
  RosterData_SetCurrentGame(games_[11]);
  EXPECT_EQ(Number(Field(club, 22)), 1.0f);
  EXPECT_EQ(Number(Field(club, 23)), 1.0f);
  // The current game (day 11) is the day after day 10.
  EXPECT_EQ(Number(Field(Seen(games_[10], a_), 20)), 1.0f);
  EXPECT_EQ(Number(Field(Seen(games_[11], a_), 20)), 0.0f);
}

TEST_F(ScheduleGames, TheNextMatchsTeamsWithoutHeadToHeadRowsReadZero) {
  GameMode_SetHomeTeam(a_);
  GameMode_SetAwayTeam(c_);
  SCRIPT_VALUE team{};
  team.type = SCRIPT_TYPE_NEXT_MATCH_TEAM;
  Script_PutValueObject(&team, 0, a_);
  for (uint32_t row = 0; row < 7; ++row) {
    READ r = Field(team, row);
    ASSERT_EQ(r.ok, 1) << row;
    EXPECT_EQ(Number(r), 0.0f) << row;
  }
  GameMode_SetAwayTeam(nullptr);
  EXPECT_EQ(Field(team, 0).ok, 0) << "no other team";
  // The schedule namespace: its first and last dates and the current game.
  RosterData_SetCurrentGame(games_[3]);
  SCRIPT_VALUE schedule{};
  schedule.type = SCRIPT_TYPE_SCHEDULE;
  const READ first = Field(schedule, 0), last = Field(schedule, 1);
  EXPECT_EQ(Script_GetValueWord(&first.value), RosterData_GetGameDate(games_[1]));
  EXPECT_EQ(Script_GetValueWord(&last.value), RosterData_GetGameDate(games_[12]));
  EXPECT_EQ(Word(Field(schedule, 2), 0), games_[3]);
}

}  // namespace schedule_games_test
