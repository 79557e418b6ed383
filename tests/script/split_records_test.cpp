// A player's split records as the rules read them, over one recorded
// January game between two league teams of the default league.
#include <gtest/gtest.h>

#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/season/split_stats.h"
#include "script/bind/script_value.h"
#include "script/bind/split_records.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"

namespace split_records_test {

// One finished game is entered into a fresh schedule and recorded into the players' split records,
// which the tests then read as a script would. Pick goes from the statistics' view to the player's
// splits and on to one category, and Stat reads a single stat from the result. The player stays in
// slot 1 of the value all the way, while slot 0 is null when there is no record. With one game
// recorded, each count is either 0 or 1.
class SplitRecords : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    RosterData_SetScheduleServices(nullptr);
    LoadDefault();
    schedule = roster_fixture::InstallFreshSchedule({8, 4, 8, 8, 4});
    ASSERT_NE(schedule, nullptr);
    // The two teams must differ, since the home, away, win and loss categories are told apart by
    // side and score.
    home = LeagueTeam(0), away = LeagueTeam(1);
    ASSERT_TRUE(home && away);
    // Home wins 100-90 on 10 January 2012; line 0 of each side started.
    SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2012, 0, 10, 19, 30));
    ASSERT_NE(g, nullptr);
    RosterData_SetGameTeam0(g, home);
    RosterData_SetGameTeam1(g, away);
    RosterData_SetGameKind(g, 2);
    RosterData_SetGamePeriodScore(g, 0, 0, 100);
    RosterData_SetGamePeriodScore(g, 1, 0, 90);
    RosterData_MarkGamePlayed(g, 1);
    ASSERT_EQ(RosterData_AllocGameLines(&g->lines, 2, 2), 1);
    TEAMDATA* teams[2] = {home, away};
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t i = 0; i < 2; ++i) {
        BOX_LINE* line = RosterData_GetGameLine(&g->lines, side, i);
        RosterData_SetBoxLinePlayer(line, teams[side]->players[i].get());
        RosterData_SetBoxLineStat(line, 71, i == 0 ? 1.0f : 0.0f);
        RosterData_SetBoxLineStat(line, 174, 20.0f);
        RosterData_SetBoxLineStat(line, 3, 5.0f + static_cast<float>(i));
      }
    // Recording comes last because the game is its only argument: teams, score, played mark and
    // box lines must already be in place.
    RosterData_RecordGameSplits(g);
    starter = home->players[0].get();
    bench = home->players[1].get();
  }
  void TearDown() override {
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  static TEAMDATA* LeagueTeam(int32_t n) {
    for (int32_t i = 0; i < RosterData_GetTeamCount(); ++i) {
      TEAMDATA* t = RosterData_GetTeam(i);
      // n goes down only for teams of group 0, because the second test is skipped for the others.
      // With n = 1 the first such team lowers it to 0 and the second is returned; with too few
      // teams the result is null.
      if (RosterRecord_ReadField(t, TEAMDATA_GROUP) == 0 && n-- == 0) return t;
    }
    return nullptr;
  }
  // The player's splits through the statistics' view (132 -> 131), then
  // category k; ok 0 when no record.
  struct SPLIT {
    int32_t ok = 0;
    SCRIPT_VALUE value{};
  };
  static SPLIT Pick(const PLAYERDATA* player, uint32_t category) {
    SCRIPT_VALUE view{};
    view.type = SCRIPT_TYPE_PLAYER_SPLITS_VIEW;
    Script_PutValueObject(&view, 1, player);
    SCRIPT_VALUE splits = view;
    EXPECT_EQ(Script_CallMemberField(nullptr, 0, &view, 0, &splits), 1);
    EXPECT_EQ(splits.type, SCRIPT_TYPE_PLAYER_SPLITS);
    SPLIT r;
    // The output starts as a copy of the input, so the player is already in slot 1 before the call
    // writes its result.
    r.value = splits;
    r.ok = Script_CallMemberField(nullptr, category, &splits, 0, &r.value);
    return r;
  }
  // The two failures can be told apart: -1 means the field exists but its read failed, -2 that no
  // field carries this stat. Neither can equal an expected count.
  static float Stat(const SPLIT& split, int32_t stat) {
    for (uint32_t j = 0; j < SPLIT_RECORD_FIELD_COUNT; ++j)
      if (SPLIT_RECORD_STATS[j] == stat) {
        SCRIPT_VALUE out{};
        if (!Script_CallMemberField(nullptr, j, &split.value, 0, &out)) return -1.0f;
        return Script_GetValueNumber(&out);
      }
    return -2.0f;
  }
  SCHEDULE* schedule = nullptr;
  TEAMDATA* home = nullptr;
  TEAMDATA* away = nullptr;
  const PLAYERDATA* starter = nullptr;
  const PLAYERDATA* bench = nullptr;
};

TEST_F(SplitRecords, EachCategoryCountsItsOwnGames) {
  // The starter's away and loss rows expect a successful read with 0 games: for a player with
  // recorded splits, an empty category is still a record.
  const struct {
    const char* what;
    uint32_t category;
    bool bench_player;
    float games, field_goals;
  } cases[] = {
      {"home", 2, false, 1, 5},     {"away", 3, false, 0, 0},        {"wins", 4, false, 1, 5},
      {"losses", 5, false, 0, 0},   {"as starter", 8, false, 1, 5},  {"bench: not as starter", 8, true, 0, 0},
      {"bench at home", 2, true, 1, 6}, {"January is month 0", 1, false, 1, 5},
  };
  for (const auto& c : cases) {
    const SPLIT s = Pick(c.bench_player ? bench : starter, c.category);
    ASSERT_EQ(s.ok, 1) << c.what;
    // The record types follow the categories in order, so category 2, home, comes out as type 122.
    EXPECT_EQ(s.value.type, SCRIPT_TYPE_SPLIT_VS_OPPONENT + c.category) << c.what;
    EXPECT_EQ(Script_GetValueObject(&s.value, 1), c.bench_player ? bench : starter) << "the player stays";
    EXPECT_EQ(Stat(s, 70), c.games) << c.what;
    EXPECT_EQ(Stat(s, 3), c.field_goals) << c.what;
    // Any value from 0 up passes, as -0.0f compares equal to 0; what this catches is the -1 or -2
    // of a failed read.
    EXPECT_GE(Stat(s, 117), -0.0f) << "a derived field succeeds";
  }
}

TEST_F(SplitRecords, FieldZeroIsTeamIdZeroAndAMissingRecordIsMissingThroughout) {
  const SPLIT opponent0 = Pick(starter, 0);
  // Whether team id 0 has a split record depends on the league data, so the expectation is
  // computed. If there is one, it counts the game only when the away team itself has id 0.
  EXPECT_EQ(opponent0.ok, RosterData_GetSplitIndex(0, 0) >= 0 ? 1 : 0) << "team id 0, not the opponent";
  if (opponent0.ok) EXPECT_EQ(Stat(opponent0, 70), away->team_id == 0 ? 1.0f : 0.0f);
  // A player without a split block: no record, word 0 cleared, every field missing.
  const PLAYERDATA* idle = home->players[5].get();
  const SPLIT none = Pick(idle, 2);
  EXPECT_EQ(none.ok, 0);
  EXPECT_EQ(Script_GetValueObject(&none.value, 0), nullptr);
  SCRIPT_VALUE record{};
  // This is the home record type with nothing in its slots. Its fields must fail instead of
  // reading 0, which would look like a player without home games.
  record.type = 122;
  SCRIPT_VALUE out{};
  for (uint32_t j = 0; j < SPLIT_RECORD_FIELD_COUNT; ++j) EXPECT_EQ(Script_CallMemberField(nullptr, j, &record, 0, &out), 0);
  // The second registry numbers the types alike.
  SCRIPT_VALUE splits{};
  splits.type = SCRIPT_TYPE_PLAYER_SPLITS;
  Script_PutValueObject(&splits, 1, starter);
  // As in Pick, the output begins as a copy of the splits value, so the player is kept for the
  // read that follows.
  SCRIPT_VALUE home_split = splits;
  ASSERT_EQ(Script_CallMemberFieldB(nullptr, 2, &splits, 0, &home_split), 1);
  EXPECT_EQ(home_split.type, 122u);
  ASSERT_EQ(Script_CallMemberFieldB(nullptr, 0, &home_split, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1.0f);
}

}  // namespace split_records_test
