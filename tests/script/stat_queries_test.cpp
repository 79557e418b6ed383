// Stat queries built link by link through the registries' rows, over a
// small season of the default league: team 0 plays team 1 on odd days and
// team 2 on even days 1..12, scoring 100 + day; its first player's line
// holds the day as free throws; the current game is against team 1 on day
// 20.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "script/bind/schedule_games.h"
#include "script/bind/script_value.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/stat_queries.h"
#include "script/runtime/script_dispatch.h"
#include "stats/context/stat_context.h"
#include "tests/league/roster_fixture.h"

namespace stat_queries_test {

// The rules' view of a subject's team without the presentation: a player's
// roster team, a team itself.
TEAMDATA* TeamOfObject(const void* object) {
  if (!object) return nullptr;
  const auto* team = static_cast<const TEAMDATA*>(object);
  if (RosterData_GetTeamIndex(team) >= 0) return const_cast<TEAMDATA*>(team);
  return RosterData_GetPlayerTeam(static_cast<const PLAYERDATA*>(object));
}
TEAMDATA* LeagueTeam(const TEAMDATA* team) { return const_cast<TEAMDATA*>(team); }
const TEAMDATA* QueryTeam(const StatContext* q) {
  return q && (q->kind == 1 || q->kind == 2) ? TeamOfObject(q->object) : nullptr;
}

class StatQueries : public roster_fixture::ROSTER_TEST {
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
    STATS_CONTEXT_SERVICES stats = {};
    stats.get_league_team = &LeagueTeam;
    stats.get_team_of_object = &TeamOfObject;
    Stats_SetContextServices(&stats);
    SCRIPT_GAME_SERVICES game = {};
    game.Overlay_GetQueryTeam = &QueryTeam;
    Script_SetGameServices(&game);
    for (int32_t day = 1; day <= 12; ++day) Played(day, day % 2 ? away_ : other_);
    current_ = RosterData_InsertGame(Day(20));
    RosterData_SetGameTeam0(current_, home_);
    RosterData_SetGameTeam1(current_, away_);
    RosterData_SetGameKind(current_, 2);
    RosterData_SetCurrentGame(current_);
  }
  void TearDown() override {
    Script_SetGameServices(nullptr);
    Stats_SetContextServices(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  static LEAGUE_DATE Day(int32_t day) { return RosterData_MakeDate(2011, 10, day, 19, 0); }
  SCHEDULE_GAME* Played(int32_t day, TEAMDATA* opponent) {
    SCHEDULE_GAME* game = RosterData_InsertGame(Day(day));
    RosterData_SetGameTeam0(game, home_);
    RosterData_SetGameTeam1(game, opponent);
    RosterData_SetGameKind(game, 2);
    RosterData_SetGameStatus(game, 2);
    RosterData_SetGamePeriodScore(game, 0, 0, 100 + day);
    RosterData_SetGamePeriodScore(game, 1, 0, 95);
    EXPECT_EQ(RosterData_AllocGameLines(&game->lines, &schedule_->lines, 1, 1), 1);
    BOX_LINE* line = RosterData_GetGameLine(&game->lines, &schedule_->lines, 0, 0);
    RosterData_SetBoxLinePlayer(line, player_);
    RosterData_SetBoxLineStat(line, 174, 20.0f);
    RosterData_SetBoxLineStat(line, 1, static_cast<float>(day));
    games_[day] = game;
    return game;
  }

  // One link read: the row's result type stamped, the success flag kept.
  struct READ {
    int32_t ok;
    SCRIPT_VALUE value;
  };
  static READ Field(const SCRIPT_VALUE& object, uint32_t field, bool v2 = false) {
    READ r{0, {}};
    r.ok = v2 ? Script_CallMemberFieldB(nullptr, field, &object, 0, &r.value)
              : Script_CallMemberField(nullptr, field, &object, 0, &r.value);
    return r;
  }
  // Field after field; the last read's flag and value.
  static READ Chain(SCRIPT_VALUE start, std::initializer_list<uint32_t> fields, bool v2 = false) {
    READ r{1, start};
    for (uint32_t f : fields) r = Field(r.value, f, v2);
    return r;
  }
  SCRIPT_VALUE PlayerStats(const PLAYERDATA* player) const {
    SCRIPT_VALUE v{};
    v.type = SCRIPT_PLAYER_STATS;
    Script_PutValueObject(&v, 1, player);
    return v;
  }
  SCRIPT_VALUE TeamStats(const TEAMDATA* team) const {
    SCRIPT_VALUE v{};
    v.type = SCRIPT_TEAM_STATS;
    Script_PutValueObject(&v, 0, team);
    return v;
  }
  static uint32_t Word(const READ& r, int32_t k) { return Script_GetValueWord(&r.value, k); }

  SCHEDULE* schedule_ = nullptr;
  TEAMDATA *home_ = nullptr, *away_ = nullptr, *other_ = nullptr;
  PLAYERDATA* player_ = nullptr;
  SCHEDULE_GAME* current_ = nullptr;
  SCHEDULE_GAME* games_[13] = {};
};

TEST_F(StatQueries, StartsFiltersAndRangesWriteTheirWordsAndLeadToTheirTypes) {
  // The player's start: a cleared record of kind 1 whatever the value held.
  SCRIPT_VALUE stats = PlayerStats(player_);
  Script_PutValueWord(&stats, 12, 77);
  READ q = Field(stats, 24);
  ASSERT_EQ(q.ok, 1);
  EXPECT_EQ(q.value.type, STAT_QUERY_RANGE);
  EXPECT_EQ(Word(q, 0), 1u);
  EXPECT_EQ(Script_GetValueObject(&q.value, 1), player_);
  for (int32_t k = 2; k < SCRIPT_VALUE_WORDS; ++k) EXPECT_EQ(q.value.value.words[k], 0u) << k;

  // Filter 3 twice, then 5: each returns to the range type, both flags set.
  READ f = Chain(q.value, {0, 2, 0, 2, 0, 4});
  ASSERT_EQ(f.ok, 1);
  EXPECT_EQ(f.value.type, STAT_QUERY_RANGE);
  for (int32_t k = 7; k <= 15; ++k) EXPECT_EQ(Word(f, k), k == 9 || k == 11 ? 1u : 0u) << k;
  EXPECT_EQ(Word(q, 9), 0u) << "the prefix is untouched";

  // The range fields: mode and the type of the next choice.
  const uint32_t next[9] = {STAT_QUERY_FILTER,       STAT_QUERY_GAME_START, STAT_QUERY_WINDOW_START,
                            STAT_QUERY_WINDOW_START, STAT_QUERY_WINDOW_END, STAT_QUERY_STAT,
                            STAT_QUERY_STAT,         STAT_QUERY_STAT,       STAT_QUERY_STAT};
  for (uint32_t field = 0; field < 9; ++field) {
    READ r = Field(f.value, field);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.value.type, next[field]) << field;
    EXPECT_EQ(Word(r, 17), field) << "range mode; the view keeps 0";
    EXPECT_EQ(Word(r, 11), 1u);
  }

  // A team's start and a game's: the game start has its game, mode and range.
  READ t = Field(TeamStats(away_), 21);
  ASSERT_EQ(t.ok, 1);
  EXPECT_EQ(t.value.type, STAT_QUERY_RANGE);
  EXPECT_EQ(Word(t, 0), 2u);
  EXPECT_EQ(Script_GetValueObject(&t.value, 1), away_);
  SCRIPT_VALUE pair{};
  Script_SetPairValue(&pair, games_[3], away_, nullptr, SCRIPT_TYPE_SCHEDULED_GAME);
  for (uint32_t type : {SCRIPT_TYPE_SCHEDULED_GAME, SCRIPT_TYPE_TEAM_GAME}) {
    pair.type = type;
    READ g = Field(pair, type == SCRIPT_TYPE_SCHEDULED_GAME ? 15 : 18);
    ASSERT_EQ(g.ok, 1) << type;
    EXPECT_EQ(g.value.type, STAT_QUERY_GAME_STAT);
    EXPECT_EQ(Word(g, 0), 2u);
    EXPECT_EQ(Script_GetValueObject(&g.value, 1), away_);
    EXPECT_EQ(Script_GetValueObject(&g.value, 6), games_[3]);
    EXPECT_EQ(Word(g, 16), 1u);
    EXPECT_EQ(Word(g, 17), 1u);
  }

  // Null subjects fail with a cleared record.
  for (READ r : {Field(PlayerStats(nullptr), 24), Field(TeamStats(nullptr), 21)}) {
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.value.type, STAT_QUERY_RANGE);
    EXPECT_EQ(Script_GetValueObject(&r.value, 1), nullptr);
  }
  Script_PutValueObject(&pair, 1, nullptr);
  EXPECT_EQ(Field(pair, 18).ok, 0);

  // V2 numbers the chain 9 higher, through the same rows.
  READ b = Chain(PlayerStats(player_), {24, 3}, true);
  ASSERT_EQ(b.ok, 1);
  EXPECT_EQ(b.value.type, STAT_QUERY_WINDOW_START + 9);
  EXPECT_EQ(Word(b, 17), 3u);
}

TEST_F(StatQueries, LookBacksAndReferenceDates) {
  const READ range1 = Chain(TeamStats(home_), {21, 1});
  // Look back in games: the window start stays 0, unit 1, then the count.
  READ unit = Field(range1.value, 0);
  ASSERT_EQ(unit.ok, 1);
  EXPECT_EQ(unit.value.type, STAT_QUERY_LOOKBACK);
  EXPECT_EQ(Word(unit, 18), 1u);
  EXPECT_EQ(Word(unit, 4), 0u);
  READ twenty = Field(unit.value, 19);
  EXPECT_EQ(twenty.value.type, STAT_QUERY_STAT);
  EXPECT_EQ(Word(twenty, 19), 20u);
  // The window start type: units 1..3.
  const READ range2 = Chain(TeamStats(home_), {21, 2});
  for (uint32_t u = 0; u < 3; ++u) EXPECT_EQ(Word(Field(range2.value, u), 18), u + 1);

  // Reference date 0: the previous meeting of the current game's teams
  // (day 11) when they are the next match's; date 1, the first playoff game,
  // is none: the read fails yet its copy carries the zero start.
  const LEAGUE_DATE meeting = RosterData_GetGameDate(games_[11]);
  READ start = Field(range1.value, 1);
  EXPECT_EQ(start.ok, 1);
  EXPECT_EQ(start.value.type, STAT_QUERY_STAT);
  EXPECT_EQ(Word(start, 4), meeting);
  READ no_date = Field(range1.value, 2);
  EXPECT_EQ(no_date.ok, 0);
  EXPECT_EQ(no_date.value.type, STAT_QUERY_STAT);
  EXPECT_EQ(Word(no_date, 4), 0u);
  EXPECT_EQ(Word(no_date, 17), 1u) << "the rest of the query copied";
  // Range mode 4: the end date, then the start date.
  READ end = Chain(TeamStats(home_), {21, 4, 0});
  EXPECT_EQ(end.ok, 1);
  EXPECT_EQ(end.value.type, STAT_QUERY_START_DATE);
  EXPECT_EQ(Word(end, 5), meeting);
  READ both = Field(end.value, 0);
  EXPECT_EQ(Word(both, 4), meeting);
  EXPECT_EQ(both.value.type, STAT_QUERY_STAT);
  // A player's reference dates are his team's; one without a team has none.
  EXPECT_EQ(Word(Chain(PlayerStats(player_), {24, 2, 3}), 4), meeting);
  static const PLAYERDATA stranger = {};
  READ lost = Chain(PlayerStats(&stranger), {24, 2, 3});
  EXPECT_EQ(lost.ok, 0);
  EXPECT_EQ(Word(lost, 4), 0u);
}

TEST_F(StatQueries, ModesSumAndAverageTheSameGamesAndEvaluatingFieldsTypeTheirNumbers) {
  // The team's points over its last three games (days 10-12) and the
  // player's free throws over the same.
  struct CASE {
    SCRIPT_VALUE start;
    uint32_t start_field, stat_field;
    float sum;
  };
  const CASE cases[] = {{TeamStats(home_), 21, 20, 110.0f + 111.0f + 112.0f},
                        {PlayerStats(player_), 24, 12, 10.0f + 11.0f + 12.0f}};
  for (const CASE& c : cases) {
    const READ stat = Chain(c.start, {c.start_field, 3, 0, 2, c.stat_field});
    ASSERT_EQ(stat.ok, 1);
    ASSERT_EQ(stat.value.type, STAT_QUERY_MODE);
    READ sum = Field(stat.value, 0);
    READ mean = Field(stat.value, 2);
    ASSERT_EQ(sum.ok, 1);
    ASSERT_EQ(mean.ok, 1);
    EXPECT_EQ(sum.value.type, 0u);
    EXPECT_FLOAT_EQ(Script_GetValueNumber(&sum.value), c.sum);
    EXPECT_FLOAT_EQ(Script_GetValueNumber(&mean.value), c.sum / 3.0f);
    EXPECT_EQ(Word(stat, 16), 0u) << "the mode is the evaluation's copy's";
  }
  // One game: the team's points in the day-3 game, mode 1 of the game type.
  SCRIPT_VALUE pair{};
  Script_SetPairValue(&pair, games_[3], home_, nullptr, SCRIPT_TYPE_TEAM_GAME);
  READ one = Chain(pair, {18, 18, 0});
  ASSERT_EQ(one.ok, 1);
  EXPECT_EQ(one.value.type, 0u);
  EXPECT_FLOAT_EQ(Script_GetValueNumber(&one.value), 103.0f);
  // An evaluating field (games played, stat 70, over the twelve games of
  // neither kind 1 nor 3) is typed 1 and holds a float.
  READ played = Chain(PlayerStats(player_), {24, 6, 0});
  ASSERT_EQ(played.ok, 1);
  EXPECT_EQ(played.value.type, 1u);
  EXPECT_FLOAT_EQ(Script_GetValueNumber(&played.value), 12.0f);

  // What cannot be evaluated fails: a one-game query without a game on its
  // start date, a query without a subject kind.
  Script_SetPairValue(&pair, nullptr, home_, nullptr, SCRIPT_TYPE_TEAM_GAME);
  EXPECT_EQ(Chain(pair, {18, 18, 0}).ok, 0);
  SCRIPT_VALUE no_subject{};
  no_subject.type = STAT_QUERY_STAT;
  Script_PutValueWord(&no_subject, 17, 6);
  EXPECT_EQ(Field(no_subject, 0).ok, 0);
}

TEST_F(StatQueries, TheOneGameTypeLacksFourStatsTheRangeTypeOffersAll) {
  // Each stat field stores its id before it evaluates, so even a failing
  // read (no subject) shows which stat it asked.
  for (uint32_t type : {STAT_QUERY_GAME_STAT, STAT_QUERY_STAT}) {
    const SCRIPT_TYPE_TABLE* table = Script_GetTypeTable(Script_GetRegistry(SCRIPT_REGISTRY_V1), type);
    ASSERT_NE(table, nullptr);
    std::set<uint32_t> ids;
    SCRIPT_VALUE query{};
    query.type = type;
    for (uint32_t field = 0; field < table->count; ++field) {
      READ r = Field(query, field);
      ids.insert(Word(r, 2));
      const bool evaluates = r.value.type == 1;
      EXPECT_TRUE(evaluates || r.value.type == (type == STAT_QUERY_STAT ? STAT_QUERY_MODE : STAT_QUERY_GAME_MODE));
    }
    const size_t expected = type == STAT_QUERY_STAT ? STAT_QUERY_STAT_COUNT : STAT_QUERY_GAME_STAT_COUNT;
    EXPECT_EQ(table->count, expected);
    EXPECT_EQ(ids.size(), expected);
    for (uint32_t absent : {70u, 148u, 114u, 116u}) EXPECT_EQ(ids.count(absent), type == STAT_QUERY_STAT ? 1u : 0u);
  }
  EXPECT_EQ(Script_GetTypeTable(Script_GetRegistry(SCRIPT_REGISTRY_V1), STAT_QUERY_GAME_MODE)->count, 2u);
  EXPECT_EQ(Script_GetTypeTable(Script_GetRegistry(SCRIPT_REGISTRY_V2), STAT_QUERY_MODE + 9)->count, 4u);
}

}  // namespace stat_queries_test

namespace stat_queries_test {

// The player's stat-70 rows: his games played over the schedule's games of
// neither kind 1 nor 3, as a truth value (row 27) and as the number (28).
TEST_F(StatQueries, ThePlayersGamesPlayedRowsAskTheStatContext) {
  auto row = [](const PLAYERDATA* p, uint32_t field) {
    SCRIPT_VALUE self{};
    self.type = 138;
    Script_PutValueObject(&self, 0, p);
    return Field(self, field);
  };
  const READ played = row(player_, 27), games = row(player_, 28);
  ASSERT_EQ(played.ok, 1);
  ASSERT_EQ(games.ok, 1);
  EXPECT_EQ(Script_GetValueNumber(&played.value), 1.0f);
  EXPECT_EQ(Script_GetValueNumber(&games.value), 12.0f);
  // A player without a line in the games: the statistics refuse the
  // query, and both rows fail.
  const PLAYERDATA* benched = home_->players[1].get();
  ASSERT_NE(benched, nullptr);
  EXPECT_EQ(row(benched, 27).ok, 0);
  EXPECT_EQ(row(benched, 28).ok, 0);
  EXPECT_EQ(row(nullptr, 27).ok, 0);
}

}  // namespace stat_queries_test
