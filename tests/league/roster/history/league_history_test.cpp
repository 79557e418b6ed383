#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/league_history.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace league_history_test {

using roster_fixture::DefaultBlob;
using roster_fixture::ROSTER_TEST;

class LeagueHistory : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
  }
  void TearDown() override { RosterData_ClearWriteLocks(); }
  static LEAGUEHISTORYDATA* Row(int32_t i) {
    return static_cast<LEAGUEHISTORYDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HISTORY, i));
  }
  static int32_t Field(int32_t i, int32_t field) { return RosterData_GetLeagueHistoryField(Row(i), field); }
  static PLAYERDATA* Player(int32_t i) { return RosterData_GetPlayer(i); }
};

TEST_F(LeagueHistory, AnEntryTakesTheFirstFreeRowWithTeamsPlayerAndValues) {
  TEAMDATA* champion = RosterData_GetTeam(3);
  TEAMDATA* opponent = RosterData_GetTeam(7);
  PLAYERDATA* winner = champion->players[0].get();
  RosterData_SetLeagueHistoryField(Row(0), LEAGUEHISTORY_SEASON, 2010);  // taken
  LEAGUEHISTORYDATA* r = RosterData_AddLeagueHistoryEntry(0, 2011, champion, opponent, 4.0f, -2.7f, winner);
  ASSERT_EQ(r, Row(1));
  EXPECT_EQ(r->first_team_name.offset, champion->name.offset);
  EXPECT_EQ(r->first_team_text.offset, champion->text88.offset);
  EXPECT_EQ(r->second_team_name.offset, opponent->name.offset);
  EXPECT_EQ(r->second_team_text.offset, opponent->text88.offset);
  EXPECT_EQ(r->person_text1.offset, winner->last_name.offset);
  EXPECT_EQ(r->person_text2.offset, winner->first_name.offset);
  EXPECT_EQ(r->first_team_id, champion->team_id & 0xFF);
  EXPECT_EQ(r->second_team_id, opponent->team_id & 0xFF);
  EXPECT_EQ(static_cast<uint16_t>(r->player_id), winner->unique_id);
  EXPECT_EQ(r->first_value, 4.0f);
  EXPECT_EQ(Field(1, LEAGUEHISTORY_SECOND_VALUE), -2) << "truncated towards zero, read signed";
  EXPECT_EQ(Field(1, LEAGUEHISTORY_CATEGORY), 0);
  EXPECT_EQ(Field(1, LEAGUEHISTORY_SEASON), 2011);
  EXPECT_EQ(Field(1, LEAGUEHISTORY_MARK), 1);

  LEAGUEHISTORYDATA* bare = RosterData_AddLeagueHistoryEntry(9, 2011, nullptr, nullptr, 1.5f, 0.0f, nullptr);
  ASSERT_EQ(bare, Row(2));
  for (int32_t t = 0; t < LEAGUEHISTORY_TEXT_COUNT; ++t) EXPECT_EQ(Field(2, LEAGUEHISTORY_FIRST_TEAM_NAME + t), 0);
  EXPECT_EQ(bare->first_team_id | bare->second_team_id | bare->player_id, 0);

  const KZPTR32<char16_t> names[2] = {winner->first_name, winner->last_name};
  LEAGUEHISTORYDATA* person = RosterData_AddLeagueHistoryPersonEntry(19, 2011, champion, nullptr, 14.0f, 3.0f, names);
  EXPECT_EQ(person->person_text1.offset, winner->first_name.offset);
  EXPECT_EQ(person->person_text2.offset, winner->last_name.offset);
  EXPECT_EQ(person->player_id, 0);
  EXPECT_EQ(person->first_value, 14.0f) << "no position rule for a person";
}

TEST_F(LeagueHistory, SelectionCategoriesStoreThePositionGroup) {
  struct CASE {
    int32_t category;
    int32_t position;
    float expected;
  };
  const CASE cases[] = {{14, 4, 3.0f}, {12, 0, 1.0f}, {18, 1, 1.0f}, {13, 2, 2.0f}, {15, 3, 2.0f},
                        {11, 4, 9.5f}, {19, 4, 9.5f}, {14, 6, 9.5f}};  // other categories, bad position
  for (const CASE& c : cases) {
    PLAYERDATA* p = Player(c.position);
    RosterRecord_StoreField(p, PLAYERDATA_POSITION, c.position);
    LEAGUEHISTORYDATA* r = RosterData_AddLeagueHistoryEntry(c.category, 2012, nullptr, nullptr, 9.5f, 0.0f, p);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->first_value, c.expected) << "category " << c.category << " position " << c.position;
  }
}

TEST_F(LeagueHistory, AFullTableTakesNothing) {
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_HISTORY);
  for (int32_t i = 0; i < rows; ++i) RosterRecord_StoreField(Row(i), RosterData_GetLeagueHistoryFieldInfo(LEAGUEHISTORY_SEASON), 1999);
  const LEAGUEHISTORYDATA before = *Row(0);
  EXPECT_EQ(RosterData_AddLeagueHistoryEntry(0, 2012, RosterData_GetTeam(0), nullptr, 1.0f, 1.0f, Player(0)), nullptr);
  EXPECT_EQ(std::memcmp(&before, Row(0), sizeof before), 0);
}

TEST_F(LeagueHistory, WriteLockRefusesEveryStoreOfAnEntry) {
  RosterData_PushWriteLock(1);
  LEAGUEHISTORYDATA* r = RosterData_AddLeagueHistoryEntry(3, 2012, RosterData_GetTeam(0), nullptr, 1.0f, 1.0f, Player(0));
  RosterData_PopWriteLock();
  ASSERT_EQ(r, Row(0));
  const LEAGUEHISTORYDATA zero = {};
  EXPECT_EQ(std::memcmp(&zero, r, sizeof zero), 0) << "the row stays free";
}

TEST_F(LeagueHistory, PlayerQueriesAndClearing) {
  PLAYERDATA* p = Player(5);
  const int32_t id = p->unique_id;
  RosterData_AddLeagueHistoryEntry(0, 2011, nullptr, nullptr, 4, 1, p);
  RosterData_AddLeagueHistoryEntry(7, 2011, nullptr, nullptr, 0, 0, Player(6));
  RosterData_AddLeagueHistoryEntry(0, 2012, nullptr, nullptr, 4, 3, p);
  RosterData_AddLeagueHistoryEntry(8, 2012, nullptr, nullptr, 0, 0, p);
  EXPECT_EQ(RosterData_CountLeagueHistoryOfPlayer(id, 0), 2);
  EXPECT_EQ(RosterData_CountLeagueHistoryOfPlayer(id, 8), 1);
  LEAGUEHISTORYDATA* list[4] = {};
  EXPECT_EQ(RosterData_ListLeagueHistoryOfPlayer(id, list, 4), 3);
  EXPECT_EQ(list[0], Row(0));
  EXPECT_EQ(list[1], Row(2));
  EXPECT_EQ(list[2], Row(3));
  EXPECT_EQ(RosterData_ListLeagueHistoryOfPlayer(id, list, 2), 2) << "stops when the output is full";

  RosterData_ClearLeagueHistoryPlayer(id);
  EXPECT_EQ(RosterData_CountLeagueHistoryOfPlayer(id, 0), 0);
  EXPECT_EQ(RosterData_CountLeagueHistoryOfPlayer(-1, 0), 2);
  EXPECT_EQ(Row(0)->person_text1.offset, p->last_name.offset) << "the entry keeps its texts";
  EXPECT_EQ(RosterData_CountLeagueHistoryOfPlayer(Player(6)->unique_id, 7), 1);
}

TEST_F(LeagueHistory, SummaryRangesCountsAndFirstRows) {
  for (int32_t season : {2013, 2012, 2015}) RosterData_AddLeagueHistoryEntry(3, season, nullptr, nullptr, 0, 0, nullptr);
  RosterData_AddLeagueHistoryEntry(4, 2013, nullptr, nullptr, 0, 0, nullptr);
  RosterData_AddLeagueHistoryEntry(4, 2016, nullptr, nullptr, 0, 0, nullptr);
  RosterData_AddLeagueHistoryEntry(25, 2020, nullptr, nullptr, 0, 0, nullptr);  // not a category
  RosterData_RebuildHistorySummary();
  EXPECT_EQ(RosterData_GetHistoryLastSeason(3), 2015);
  EXPECT_EQ(RosterData_GetHistoryFirstSeason(3), 2012);
  EXPECT_EQ(RosterData_GetHistoryEntryCount(3), 3);
  EXPECT_EQ(RosterData_GetHistoryFirstIndex(3), 0);
  EXPECT_EQ(RosterData_GetHistoryFirstSeason(4), 2013) << "a rising second season keeps the first as lowest";
  EXPECT_EQ(RosterData_GetHistoryLastSeason(4), 2016);
  EXPECT_EQ(RosterData_GetHistoryFirstIndex(4), 3);
  EXPECT_EQ(RosterData_GetHistoryEntryCount(5), 0);
  EXPECT_EQ(RosterData_GetHistoryFirstIndex(5), -1);
  EXPECT_EQ(RosterData_GetHistoryEntryCount(25), 0);

  // The summary belongs to the roster it was built from: another roster
  // without these seasons leaves none of them behind.
  ASSERT_EQ(Load(DefaultBlob(), 0), 1);
  EXPECT_EQ(RosterData_GetHistoryEntryCount(3), 0);
  EXPECT_EQ(RosterData_GetHistoryLastSeason(3), 0);
  EXPECT_EQ(RosterData_GetHistoryFirstSeason(4), 0);
  EXPECT_EQ(RosterData_GetHistoryFirstIndex(3), -1);
}

TEST_F(LeagueHistory, TheInstallBuildsTheSummary) {
  RosterData_AddLeagueHistoryEntry(2, 2014, nullptr, nullptr, 0, 0, nullptr);
  const std::vector<uint8_t> saved = Saved();
  EXPECT_EQ(RosterData_GetHistoryEntryCount(2), 0);
  ASSERT_EQ(RosterData_LoadFrom(saved.data(), 0), 1) << RosterData_GetLastError();
  EXPECT_EQ(RosterData_GetHistoryEntryCount(2), 1);
  EXPECT_EQ(RosterData_GetHistoryLastSeason(2), 2014);
}

TEST_F(LeagueHistory, WalksACategoryWithTheContinueFlag) {
  EXPECT_EQ(RosterData_NextLeagueHistoryEntry(0, 0), nullptr) << "free rows are not entries";
  RosterData_AddLeagueHistoryEntry(3, 2011, nullptr, nullptr, 0, 0, nullptr);
  RosterData_AddLeagueHistoryEntry(5, 2011, nullptr, nullptr, 0, 0, nullptr);
  RosterData_AddLeagueHistoryEntry(3, 2012, nullptr, nullptr, 0, 0, nullptr);
  RosterData_RebuildHistorySummary();
  EXPECT_EQ(RosterData_NextLeagueHistoryEntry(3, 0), Row(0));
  EXPECT_EQ(RosterData_NextLeagueHistoryEntry(3, 1), Row(2));
  EXPECT_EQ(RosterData_NextLeagueHistoryEntry(3, 1), nullptr);
  EXPECT_EQ(RosterData_NextLeagueHistoryEntry(3, 1), nullptr);
  EXPECT_EQ(RosterData_NextLeagueHistoryEntry(3, 0), Row(0)) << "without the flag the walk starts over";
  EXPECT_EQ(RosterData_NextLeagueHistoryEntry(6, 0), nullptr);
  EXPECT_EQ(RosterData_NextLeagueHistoryEntry(20, 0), nullptr);
  EXPECT_EQ(RosterData_GetHistoryCategoryOfPage(2), 3);
  EXPECT_EQ(RosterData_GetHistorySelectionCategoryOfPage(2), 9);
}

TEST_F(LeagueHistory, CopyAppendsTextsToTheDestinationPool) {
  PLAYERDATA* p = Player(2);
  LEAGUEHISTORYDATA* source = RosterData_AddLeagueHistoryEntry(16, 2013, RosterData_GetTeam(1), nullptr, 0, -5, p);
  ASSERT_NE(source, nullptr);
  uint8_t* work = RosterData_GetWorkBuffer();
  ROSTERDATA* blob = reinterpret_cast<ROSTERDATA*>(work);
  char16_t* pool = reinterpret_cast<char16_t*>(work + 4096);
  blob->header.pool_start = pool;
  blob->header.pool_next = pool;
  blob->header.pool_end = pool + 2048;
  LEAGUEHISTORYDATA copy = {};
  int map_token = 0;
  const auto* map = reinterpret_cast<const ROSTER_INDEX_MAP*>(&map_token);
  EXPECT_EQ(RosterData_CopyLeagueHistoryEntry(&copy, source, nullptr, blob), 0);
  EXPECT_EQ(RosterData_CopyLeagueHistoryEntry(nullptr, source, map, blob), 0);
  ASSERT_EQ(RosterData_CopyLeagueHistoryEntry(&copy, source, map, blob), 1);
  EXPECT_EQ(copy.first_team_name.get(), pool);
  EXPECT_EQ(std::u16string(copy.first_team_name.get()), std::u16string(RosterData_GetTeam(1)->name.get()));
  EXPECT_EQ(std::u16string(copy.person_text1.get()), std::u16string(p->last_name.get()));
  EXPECT_EQ(copy.second_team_name.offset, 0u) << "a null text stays null";
  EXPECT_EQ(copy.player_id, source->player_id);
  EXPECT_EQ(copy.first_value, source->first_value);
  EXPECT_EQ(RosterData_GetLeagueHistoryField(&copy, LEAGUEHISTORY_SECOND_VALUE), -5);
  EXPECT_EQ(RosterData_GetLeagueHistoryField(&copy, LEAGUEHISTORY_CATEGORY), 16);
  EXPECT_EQ(RosterData_GetLeagueHistoryField(&copy, LEAGUEHISTORY_SEASON), 2013);
  EXPECT_EQ(RosterData_GetLeagueHistoryField(&copy, LEAGUEHISTORY_MARK), 1);
}

}  // namespace league_history_test
