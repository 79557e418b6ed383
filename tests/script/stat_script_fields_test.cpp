#include <gtest/gtest.h>

#include <algorithm>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/stat_script_fields.h"
#include "league/roster/history/team_stats.h"
#include "stats/value/stat_by_scope.h"
#include "stats/value/stat_value.h"
#include "tests/league/roster_fixture.h"

namespace stat_script_fields_test {

TEST(StatScriptFields, SelectorsWriteTheirWordsAndKeepTheIndex) {
  static const PLAYERDATA player = {};
  static const TEAMDATA team = {};
  SCRIPT_VALUE result = {};
  result.value.selector = {&player, &team, 7, 13, 3};
  SCRIPT_VALUE source = {};
  Script_PutValueObject(&source, 0, &team);
  ASSERT_EQ(Stats_ScriptSelectTeam(&source, &result), 1);
  EXPECT_EQ(result.value.selector.player, nullptr);
  EXPECT_EQ(result.value.selector.team, &team);
  EXPECT_EQ(result.value.selector.index, 7);
  EXPECT_EQ(result.value.selector.scope, 0);
  EXPECT_EQ(result.value.selector.extra, 0);
  Script_PutValueObject(&source, 0, &player);
  ASSERT_EQ(Stats_ScriptSelectPlayer(&source, &result), 1);
  EXPECT_EQ(result.value.selector.player, &player);
  EXPECT_EQ(result.value.selector.team, nullptr);
  EXPECT_EQ(result.value.selector.index, 7);
  // The index clears both subjects.
  result.value.selector.team = &team;
  SCRIPT_VALUE number = {};
  Script_PutValueNumber(&number, 0, 5.0f);
  ASSERT_EQ(Stats_ScriptSelectIndex(&number, &result), 1);
  EXPECT_EQ(result.value.selector.index, 5);
  EXPECT_EQ(result.value.selector.player, nullptr);
  EXPECT_EQ(result.value.selector.team, nullptr);
  // A null result or source word writes nothing.
  const SCRIPT_VALUE before = result;
  SCRIPT_VALUE null_source = {};
  EXPECT_EQ(Stats_ScriptSelectPlayer(&null_source, &result), 0);
  EXPECT_EQ(Stats_ScriptSelectIndex(&null_source, &result), 0);
  EXPECT_EQ(Stats_ScriptSelectTeam(&source, nullptr), 0);
  EXPECT_EQ(result.value.selector.index, before.value.selector.index);
}

TEST(StatScriptFields, ScopeSettersInTypeOrderAndOnlyScope13HasAnExtra) {
  const int32_t scopes[STATS_SCRIPT_SCOPE_SETTERS] = {0, 19, 21, 24, 12, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  SCRIPT_VALUE source = {};
  for (int32_t i = 0; i < STATS_SCRIPT_SCOPE_SETTERS; ++i) {
    SCRIPT_VALUE result = {};
    result.value.selector.extra = 99;
    ASSERT_EQ(Stats_ScriptScopeSetters[i](&source, &result), 1);
    EXPECT_EQ(result.value.selector.scope, scopes[i]);
    EXPECT_EQ(result.value.selector.extra, scopes[i] == 13 ? 3 : 0) << scopes[i];
    EXPECT_EQ(Stats_ScriptScopeSetters[i](nullptr, &result), 0);
  }
}

TEST(StatScriptFields, ContextBuildersAndWindowUnits) {
  static const TEAMDATA team = {};
  static const PLAYERDATA player = {};
  SCRIPT_VALUE source = {};
  source.value.line = {&team, &player, 0, 0};
  SCRIPT_VALUE result = {};
  ASSERT_EQ(Stats_ScriptContextOfPlayer(&source, &result), 1);
  EXPECT_EQ(result.value.context.kind, 1);
  EXPECT_EQ(result.value.context.object, &player);
  ASSERT_EQ(Stats_ScriptContextOfTeam(&source, &result), 1);
  EXPECT_EQ(result.value.context.kind, 2);
  EXPECT_EQ(result.value.context.object, &team);
  // A team's game without a game: selection 1 with no fixed game (the start date's game).
  SCRIPT_VALUE team_game = {};
  Script_PutValueObject(&team_game, 1, &team);
  result.value.context.window_count = 9;
  ASSERT_EQ(Stats_ScriptContextOfTeamGame(&team_game, &result), 1);
  EXPECT_EQ(result.value.context.kind, 2);
  EXPECT_EQ(result.value.context.object, &team);
  EXPECT_EQ(result.value.context.fixed_game, nullptr);
  EXPECT_EQ(result.value.context.combine, 1);
  EXPECT_EQ(result.value.context.selection, 1);
  EXPECT_EQ(result.value.context.window_count, 0);  // zeroed first
  // A null subject fails but the context is written.
  SCRIPT_VALUE empty = {};
  EXPECT_EQ(Stats_ScriptContextOfPlayer(&empty, &result), 0);
  EXPECT_EQ(result.value.context.kind, 1);
  EXPECT_EQ(result.value.context.object, nullptr);
  // Window units keep the rest of the context.
  SCRIPT_VALUE context = {};
  context.value.context.kind = 2;
  context.value.context.window_count = 10;
  const SCRIPT_ACCESSOR units[] = {Stats_ScriptContextInGames, Stats_ScriptContextInDays, Stats_ScriptContextInWeeks};
  for (int32_t u = 0; u < 3; ++u) {
    ASSERT_EQ(units[u](&context, &result), 1);
    EXPECT_EQ(result.value.context.window_unit, u + 1);
    EXPECT_EQ(result.value.context.window_count, 10);
    EXPECT_EQ(result.value.context.kind, 2);
  }
  EXPECT_EQ(Stats_ScriptContextInDays(&context, nullptr), 0);
}

TEST(StatScriptFields, LeagueAveragesCoverTheLineStatsOnce) {
  std::vector<int16_t> order(Stats_ScriptLeagueAverageOrder.begin(), Stats_ScriptLeagueAverageOrder.end());
  std::sort(order.begin(), order.end());
  EXPECT_TRUE(std::equal(order.begin(), order.end(), Stats_LineStatSet.begin(), Stats_LineStatSet.end()));
  EXPECT_EQ(Stats_ScriptLeagueAverageOrder[1], 185);
}

// The default league as a playoff bracket of 30 slots whose last slot is empty: the first 29
// teams' points over all 30 slots.
class LeagueAverages : public roster_fixture::ROSTER_TEST {
 protected:
  void TearDown() override {
    GameMode_SetLeagueMode(0);
    GameMode_ClearLeagueHeader();
  }
};

TEST_F(LeagueAverages, AnEmptySlotEndsTheSumButEverySlotDivides) {
  LoadDefault();
  GameMode_SetLeagueMode(2);
  for (int32_t s = 0; s < 29; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
  GameMode_SetTeamSlot(29, nullptr);
  GameMode_SetLeagueTeamCount(30);
  ASSERT_EQ(GameMode_GetLeagueTeamCount(), 30);
  // Team n has scored 10 n + 1 points this season.
  for (int32_t slot = 0; slot < 30; ++slot)
    RosterData_SetTeamCurrentStat(RosterData_GetTeam(slot), STAT_SEASON_FIELD_TABLE[55].team, 10 * slot + 1);
  float sum = 0.0f;
  for (int32_t slot = 0; slot < 29; ++slot) sum += Stats_GetTeamValue(GameMode_GetTeamBySlot(slot), 55, 20, 0);
  EXPECT_EQ(sum, 29.0f + 10.0f * (28 * 29 / 2));
  // Points are the 59th getter of the type table.
  ASSERT_EQ(Stats_ScriptLeagueAverageOrder[58], 55);
  SCRIPT_VALUE result = {};
  result.type = 7;
  ASSERT_EQ(Stats_ScriptLeagueAverages[58](&result, 58), 1);
  EXPECT_EQ(Script_GetValueNumber(&result), sum / 30.0f);
  EXPECT_EQ(result.type, 0u);
  EXPECT_EQ(Stats_ScriptLeagueAverages[58](nullptr, 58), 0);
}

}  // namespace stat_script_fields_test
