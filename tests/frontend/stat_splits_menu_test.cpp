#include <gtest/gtest.h>

#include <vector>

#include "frontend/pages/stat_splits_menu.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/season/split_stats.h"
#include "tests/league/roster_fixture.h"
#include "tests/stats/stat_text_fixture.h"
#include "ui/text/game_text_parameters.h"

namespace stat_splits_menu_test {

using stat_text_fixture::Out;

// The default league with a schedule whose split store tracks team 0 and
// its first player; the opponents' split lines follow the league's group-0
// teams.
class StatSplits : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule_ = roster_fixture::InstallFreshSchedule({0, 0, 0, 4, 4});
    ASSERT_NE(schedule_, nullptr);
    team_ = RosterData_GetTeam(0);
    player_ = RosterRecord_GetFirstPlayer(team_);
    ASSERT_NE(player_, nullptr);
    player_splits_ = RosterData_FindPlayerSplits(&schedule_->splits, player_, 1);
    team_splits_ = RosterData_FindTeamSplits(&schedule_->splits, team_, 1);
    ASSERT_NE(player_splits_, nullptr);
    ASSERT_NE(team_splits_, nullptr);
    Stats_InitMenus();
  }
  void TearDown() override {
    Stats_SplitsDeactivate(nullptr);
    Stats_SplitsSetServices(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
  // The row kinds in order, -1 for a separator.
  static std::vector<int32_t> Kinds() {
    std::vector<int32_t> kinds;
    const STAT_SPLITS_STATE& s = Stats_SplitsGetState();
    for (int32_t i = 0; i < s.row_count; ++i)
      kinds.push_back(s.rows[i].player || s.rows[i].team ? s.rows[i].kind : -1);
    return kinds;
  }
  SCHEDULE* schedule_ = nullptr;
  TEAMDATA* team_ = nullptr;
  PLAYERDATA* player_ = nullptr;
  PLAYER_SPLITS* player_splits_ = nullptr;
  TEAM_SPLITS* team_splits_ = nullptr;
};

TEST_F(StatSplits, RowsFollowTheLayoutWithSeparatorsBeforeTheMonthsOpponentsAndHome) {
  Stats_SplitsBuildPlayerRows(player_);
  const std::vector<int32_t> kinds = Kinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_LE(kinds.size(), static_cast<size_t>(STATSPLITS_MAX_ROWS));
  // Kind 2 then 3 open the table without a separator.
  EXPECT_EQ(kinds[0], 2);
  EXPECT_EQ(kinds[1], 3);
  // One separator before the months (nine kept months), the opponents and kind 4.
  EXPECT_EQ(kinds[2], -1);
  int32_t months = 0;
  size_t i = 3;
  for (; i < kinds.size() && kinds[i] == 1; ++i) ++months;
  EXPECT_EQ(months, 9);
  EXPECT_EQ(kinds[i], -1);
  size_t opponents = 0;
  for (++i; i < kinds.size() && kinds[i] == 0; ++i) ++opponents;
  EXPECT_GT(opponents, 0u);
  EXPECT_EQ(kinds[i], -1);
  const std::vector<int32_t> tail(kinds.begin() + static_cast<std::ptrdiff_t>(i) + 1, kinds.end());
  EXPECT_EQ(tail, (std::vector<int32_t>{4, 5, 10, 9, 8, 6, 7}));
  // Without a record (a player the store does not track) the table is empty.
  Stats_SplitsBuildPlayerRows(RosterRecord_GetNextPlayer(team_, player_));
  EXPECT_EQ(Stats_SplitsGetRowCount(), 0);
}

TEST_F(StatSplits, CellsNameTheirTextsAndASeparatorShowsTheNextHeader) {
  RosterData_SetStoredStatC(RosterData_GetPlayerSplitLineAt(player_splits_, 2, 0), 55, 31.0f);
  Stats_SplitsBuildPlayerRows(player_);
  EXPECT_EQ(Stats_SplitsGetCell(0, 0), STATSPLITS_LABEL_TEXT);
  EXPECT_EQ(Stats_SplitsGetCell(55, 0), STATSPLITS_VALUE_TEXT);
  EXPECT_EQ(Stats_SplitsGetParameterHandler()->column_stat, 55);
  EXPECT_EQ(Stats_SplitsGetParameterHandler()->split_kind, 2);
  EXPECT_EQ(Stats_SplitsGetCell(0, 2), STAT_SPLIT_TEXT[1].header);  // before the months
  EXPECT_EQ(Stats_SplitsGetCell(55, 2), 0u);                        // a separator's stat cells are empty
  EXPECT_EQ(Stats_SplitsGetCell(0, STATSPLITS_MAX_ROWS), 0u);
}

TEST_F(StatSplits, TokensWriteTheCellsLabelAndValue) {
  std::vector<uint8_t> table;
  ASSERT_TRUE(LocalizeWriter_Build({{0xf8ad1bd0u, u"V{0}"}, {0xed41bc39u, u"Home"}, {0x87e7856bu, u"M:{0}"},
                                    {0x58bca629u, u"Teams"}, {0x82bb9a52u, u"Players"}},
                                   &table));
  uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, table.data(), table.size());
  ASSERT_EQ(Util_GetLocalize().BindTable(block, table.size()), 1);
  RosterData_SetStoredStatC(RosterData_GetPlayerSplitLineAt(player_splits_, 2, 0), 55, 31.0f);
  Stats_SplitsBuildPlayerRows(player_);
  const STATSPLITSMENU_PARAMETER_HANDLER* h = Stats_SplitsGetParameterHandler();
  auto token = [h](uint32_t t) { return Out([&](KZSTRINGBUFFER* pipe) { h->WriteToken(pipe, t); }); };
  Stats_SplitsGetCell(55, 0);
  EXPECT_EQ(token(0x766f2c31u), u"V31");
  EXPECT_EQ(token(0x5d627f44u), u"Home");
  EXPECT_EQ(token(0x54bc9cf7u), u"Players");
  Stats_SplitsGetCell(0, 3);  // the first month
  EXPECT_EQ(token(0x5d627f44u).substr(0, 2), u"M:");
  EXPECT_EQ(token(0x12345678u), u"");
  // A separator leaves the last cell's records; an empty table has no value.
  Stats_SplitsBuildPlayerRows(nullptr);
  EXPECT_EQ(Stats_SplitsGetCell(55, 0), 0u);
  Util_GetLocalize().UnbindTable(block);
  Window_FreePages(block, KZWINDOW_GRANULE);
}

TEST_F(StatSplits, NavigationWrapsAndSkipsSpecialTeams) {
  Stats_SplitsActivate(nullptr);
  EXPECT_TRUE(Stats_SplitsGetParameterHandler()->IsLinked());
  const STAT_SPLITS_STATE& s = Stats_SplitsGetState();
  EXPECT_EQ(s.mode, 1);
  EXPECT_EQ(s.team, team_);
  EXPECT_GT(s.row_count, 0);  // team 0's splits
  // Back from the first team wraps to the last team that is not special.
  Stats_SplitsPreviousEntry(nullptr);
  const int32_t n = RosterData_GetTeamCount();
  ASSERT_GT(n, 1);
  int32_t last = n - 1;
  while (last > 0 && (RosterData_GetTeam(last)->word496 >> 26) != 0) --last;
  EXPECT_EQ(s.team_index, last);
  Stats_SplitsNextEntry(nullptr);
  EXPECT_EQ(s.team_index, 0);
  // Player mode: the team's first player, stepping wraps at both ends.
  Stats_SplitsToggleMode(nullptr);
  EXPECT_EQ(s.mode, 0);
  EXPECT_EQ(s.player, player_);
  EXPECT_GT(s.row_count, 0);
  Stats_SplitsPreviousEntry(nullptr);
  const PLAYERDATA* wrapped = s.player;
  EXPECT_NE(wrapped, player_);
  Stats_SplitsNextEntry(nullptr);
  EXPECT_EQ(s.player, player_);
  // In a match the team step flips between home and away.
  static TEAMDATA home = {}, away = {};
  static const STATSPLITS_SERVICES match = {[] { return 1; }, [] { return &home; }, [] { return &away; }, nullptr};
  Stats_SplitsSetServices(&match);
  Stats_SplitsNextTeam(nullptr);
  EXPECT_EQ(s.team, &away);
  Stats_SplitsNextTeam(nullptr);
  EXPECT_EQ(s.team, &home);
  Stats_SplitsDeactivate(nullptr);
  EXPECT_FALSE(Stats_SplitsGetParameterHandler()->IsLinked());
  EXPECT_EQ(Stats_SplitsGetState().row_count, 0);
}

TEST_F(StatSplits, TheSeasonScheduleIsSetAndClearedOnlyWhenThePageSetIt) {
  Stats_SplitsAcquireSchedule(nullptr);  // a schedule is set: left alone
  EXPECT_EQ(Stats_SplitsGetState().owns_schedule, 0);
  Stats_SplitsReleaseSchedule(nullptr);
  EXPECT_EQ(RosterData_GetSchedule(), schedule_);
  static SCHEDULE* own = nullptr;
  own = schedule_;
  RosterData_ClearSchedule(nullptr);
  static const STATSPLITS_SERVICES league = {nullptr, nullptr, nullptr, [] { return own; }};
  Stats_SplitsSetServices(&league);
  Stats_SplitsAcquireSchedule(nullptr);
  EXPECT_EQ(RosterData_GetSchedule(), schedule_);
  Stats_SplitsReleaseSchedule(nullptr);
  EXPECT_FALSE(RosterData_HasSchedule());
}

}  // namespace stat_splits_menu_test
