#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "league/game_mode/season/news_items.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/history/record_book.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace record_book_test {

using roster_fixture::ROSTER_TEST;

// The statistics engine as the tests see it: a value per (stat, scope).
std::map<std::pair<int32_t, int32_t>, float> stat_values;
float PlayerValue(const PLAYERDATA*, int32_t stat, int32_t scope, int32_t) {
  const auto it = stat_values.find({stat, scope});
  return it == stat_values.end() ? 0.0f : it->second;
}

class RecordBook : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    stat_values.clear();
    const RECORDBOOK_SERVICES services = {PlayerValue, nullptr};
    RosterData_SetRecordBookServices(&services);
    player = RosterData_GetPlayer(0);
    team = RosterData_GetTeam(0);
  }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    RosterData_SetRecordBookServices(nullptr);
    GameMode_ClearNewsFeeds();  // announced records are news
  }
  static RECORDDATA* League(int32_t scope, int32_t entry) { return RosterData_GetRecordEntry(nullptr, scope, entry); }
  static int32_t Field(const RECORDDATA* r, int32_t f) { return RosterData_GetRecordField(r, f); }
  static const LEAGUE_DATE kDate;
  PLAYERDATA* player = nullptr;
  TEAMDATA* team = nullptr;
};
const LEAGUE_DATE RecordBook::kDate = RosterData_MakeDate(2013, 2, 5, 20, 30);  // 5 March 2013

TEST_F(RecordBook, EntriesByScope) {
  const RECORDDATA* rows = static_cast<RECORDDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_RECORDS, 0));
  EXPECT_EQ(League(2, 0), rows);
  EXPECT_EQ(League(3, 9), rows + 19);
  EXPECT_EQ(League(4, 20), rows + 40);
  EXPECT_EQ(League(5, 0), rows + 41);
  EXPECT_EQ(League(5, 21), nullptr);
  EXPECT_EQ(League(2, 10), nullptr);
  EXPECT_EQ(League(6, 0), nullptr);
  EXPECT_EQ(League(0, 0), nullptr) << "a team scope needs a team";
  EXPECT_EQ(RosterData_GetRecordEntry(team, 0, 4), team->season_records[4].get());
  EXPECT_EQ(RosterData_GetRecordEntry(team, 1, 9), team->playoff_records[9].get());
  EXPECT_EQ(RosterData_GetRecordEntry(team, 1, -1), nullptr);
  EXPECT_EQ(RosterData_GetRecordStatId(0), 55);
  EXPECT_EQ(RosterData_GetRecordStatId(20), 17);
  EXPECT_EQ(RosterData_GetRecordStatId(21), 0);
  EXPECT_NE(RosterData_GetRecordKindNameText(3), RosterData_GetRecordKindNameText(4));
  EXPECT_NE(RosterData_GetRecordKindValueText(17), RosterData_GetRecordKindValueText(16));
}

TEST_F(RecordBook, TakingARecordStoresValueHolderAndDate) {
  RECORDDATA* r = League(2, 3);
  RosterData_SetRecordField(r, RECORDBOOK_DEFAULT, 0);
  EXPECT_EQ(RosterData_TryRecordEntry(2, player, 3, team, kDate, 0.0f), 0) << "0 does not beat 0";
  ASSERT_EQ(RosterData_TryRecordEntry(2, player, 3, team, kDate, 12.0f), 1);
  EXPECT_EQ(r->value, 12.0f);
  EXPECT_EQ(Field(r, RECORDBOOK_DAY), 5);
  EXPECT_EQ(Field(r, RECORDBOOK_MONTH), 3);
  EXPECT_EQ(Field(r, RECORDBOOK_YEAR), 2013);
  EXPECT_EQ(r->first_text.offset, player->last_name.offset);
  EXPECT_EQ(r->second_text.offset, player->first_name.offset);
  EXPECT_EQ(Field(r, RECORDBOOK_MARK), 1);
  EXPECT_EQ(RosterData_TryRecordEntry(2, player, 3, team, kDate, 12.0f), 0) << "a tie keeps the holder";
  EXPECT_EQ(RosterData_TryRecordEntry(2, nullptr, 3, team, kDate, 30.0f), 0);

  // A holder without a second name text is stored the other way round.
  PLAYERDATA* other = RosterData_GetPlayer(1);
  char16_t* empty_last = other->last_name.get() + std::u16string(other->last_name.get()).size();
  other->last_name = empty_last;
  ASSERT_EQ(RosterData_TryRecordEntry(2, other, 3, team, kDate, 13.0f), 1);
  EXPECT_EQ(r->first_text.offset, other->first_name.offset);
  EXPECT_EQ(r->second_text.get(), empty_last);
}

TEST_F(RecordBook, LowerIsBetterTakesOnlyAnEmptyRecordAtZero) {
  RECORDDATA* r = League(3, 1);
  RosterData_SetRecordField(r, RECORDBOOK_LOWER_IS_BETTER, 1);
  ASSERT_EQ(r->value, 0.0f);
  EXPECT_EQ(RosterData_TryRecordEntry(3, player, 1, team, kDate, 40.0f), 1) << "an empty record takes any value";
  EXPECT_EQ(RosterData_TryRecordEntry(3, player, 1, team, kDate, 41.0f), 0);
  EXPECT_EQ(RosterData_TryRecordEntry(3, player, 1, team, kDate, 38.0f), 1);
  EXPECT_EQ(r->value, 38.0f);
  RosterData_SetRecordValue(r, 0.0f);  // a holder with a value of 0
  EXPECT_EQ(RosterData_TryRecordEntry(3, player, 1, team, kDate, 5.0f), 0);
}

TEST_F(RecordBook, SeasonAndCareerRowsNeedTheQualifyingMinimum) {
  // Row 11 of the season records qualifies on stat 4 at 99 in scope 19.
  RECORDDATA* r = League(4, 11);
  ASSERT_EQ(Field(r, RECORDBOOK_SCOPE), 4);
  ASSERT_EQ(Field(r, RECORDBOOK_STAT_ROW), 11);
  stat_values[{4, 19}] = 98.0f;
  EXPECT_EQ(RosterData_MeetsRecordMinimum(r, player), 0);
  EXPECT_EQ(RosterData_TryRecordEntry(4, player, 11, team, kDate, 0.6f), 0);
  stat_values[{4, 19}] = 99.0f;
  EXPECT_EQ(RosterData_TryRecordEntry(4, player, 11, team, kDate, 0.6f), 1);
  // The career rows test the career minimum in scope 24.
  RECORDDATA* c = League(5, 11);
  stat_values[{4, 24}] = 494.0f;
  EXPECT_EQ(RosterData_MeetsRecordMinimum(c, player), 0);
  stat_values[{4, 24}] = 495.0f;
  EXPECT_EQ(RosterData_MeetsRecordMinimum(c, player), 1);
  EXPECT_EQ(RosterData_MeetsRecordMinimum(League(2, 7), player), 1) << "single-game rows always qualify";
}

TEST_F(RecordBook, StatRowsPastTheTablesNeverQualifyOrAnnounce) {
  for (int32_t row : {21, 25, 31}) {
    RECORDDATA* r = League(2, 2);
    RosterData_SetRecordField(r, RECORDBOOK_STAT_ROW, row);
    RosterData_SetRecordField(r, RECORDBOOK_DEFAULT, 0);
    EXPECT_EQ(RosterData_MeetsRecordMinimum(r, player), 0) << row;
    EXPECT_EQ(RosterData_PassesAnnounceThreshold(r, player), 0) << row;
    EXPECT_EQ(RosterData_TryRecordEntry(2, player, 2, team, kDate, 99.0f), 0) << row;
  }
}

TEST_F(RecordBook, AfterALeagueResetOnlyTheThresholdIsAnnounced) {
  RECORDDATA* r = League(2, 0);
  RECORDDATA* season = League(4, 0);
  RosterData_SetRecordField(r, RECORDBOOK_DEFAULT, 0);
  RosterData_SetRecordField(season, RECORDBOOK_DEFAULT, 0);
  ASSERT_EQ(RosterData_TryRecordEntry(2, player, 0, team, kDate, 33.0f), 1);
  EXPECT_EQ(RosterData_PassesAnnounceThreshold(r, player), 1) << "a record with a holder is always news";
  EXPECT_EQ(RosterData_PassesAnnounceThreshold(season, player), 1);

  RosterData_ResetLeagueRecords();
  EXPECT_EQ(r->value, 0.0f);
  EXPECT_EQ(Field(r, RECORDBOOK_DAY) | Field(r, RECORDBOOK_MONTH) | Field(r, RECORDBOOK_YEAR), 0);
  ASSERT_NE(r->first_text.get(), nullptr);
  EXPECT_EQ(r->first_text.get()[0], 0) << "names become the pool's empty text";
  EXPECT_EQ(r->second_text.offset, r->first_text.offset);
  EXPECT_EQ(Field(r, RECORDBOOK_DEFAULT), 1);
  EXPECT_EQ(Field(r, RECORDBOOK_STAT_ROW), 0) << "what the row measures stays";

  stat_values[{0, 0}] = 49.0f;
  EXPECT_EQ(RosterData_PassesAnnounceThreshold(r, player), 0);
  stat_values[{0, 0}] = 50.0f;
  EXPECT_EQ(RosterData_PassesAnnounceThreshold(r, player), 1);
  EXPECT_EQ(RosterData_PassesAnnounceThreshold(season, player), 0) << "a reset season record is never news";
  RosterData_SetRecordField(r, RECORDBOOK_LOWER_IS_BETTER, 1);
  stat_values[{0, 0}] = 51.0f;
  EXPECT_EQ(RosterData_PassesAnnounceThreshold(r, player), 0) << "lower is better: at most the threshold";
  stat_values[{0, 0}] = 8.0f;
  EXPECT_EQ(RosterData_PassesAnnounceThreshold(r, player), 1);
}

// An announced record is news of the record-book kind (its scope) under the
// row's label, in the league feed and the feed of each team it names.
TEST_F(RecordBook, ABrokenRecordIsNews) {
  TEAMDATA* own = player->team.get();
  ASSERT_NE(own, nullptr);
  struct CASE {
    int32_t scope, entry;
    TEAMDATA* team;
    float value;
    uint8_t first_slot, second_slot;
  };
  const uint8_t slot = static_cast<uint8_t>(GameMode_GetTeamSlot(own));
  for (const CASE& c : {CASE{0, 4, own, 17.0f, slot, NEWS_NO_TEAM_SLOT}, CASE{2, 0, own, 61.0f, slot, NEWS_NO_TEAM_SLOT},
                        CASE{3, 9, nullptr, 7.0f, NEWS_NO_TEAM_SLOT, slot},
                        CASE{4, 1, own, 320.4f, slot, NEWS_NO_TEAM_SLOT}}) {
    GameMode_ClearNewsFeeds();
    RECORDDATA* r = RosterData_GetRecordEntry(c.team, c.scope, c.entry);
    ASSERT_NE(r, nullptr);
    RosterData_SetRecordField(r, RECORDBOOK_DEFAULT, 0);
    ASSERT_EQ(RosterData_TryRecordEntry(c.scope, player, c.entry, c.team, kDate, c.value), 1);
    ASSERT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 1) << c.scope;
    EXPECT_EQ(GameMode_GetNewsFeedCount(slot), 1) << c.scope;
    const LEAGUE_NEWS_ITEM* item = GameMode_GetNewsFeedItem(NEWS_LEAGUE_FEED, 0);
    EXPECT_EQ(item->category, c.scope);
    EXPECT_EQ(item->kind, RosterData_GetRecordKindNameText(c.entry));
    ASSERT_EQ(item->part_count, 6);
    EXPECT_EQ(item->parts[0].team_slot, c.first_slot);
    EXPECT_EQ(item->parts[1].team_slot, c.second_slot);
    EXPECT_EQ(item->parts[2].value, c.entry);
    EXPECT_EQ(item->parts[3].value, c.scope);
    EXPECT_EQ(GameMode_FindNewsPlayer(item, 0), player);
    EXPECT_EQ(item->parts[5].value, static_cast<int32_t>(c.value + 0.5f));
  }
  // A reset record below its row's threshold falls silently.
  GameMode_ClearNewsFeeds();
  RosterData_ResetLeagueRecords();
  ASSERT_EQ(RosterData_TryRecordEntry(2, player, 0, own, kDate, 40.0f), 1);
  EXPECT_EQ(GameMode_GetNewsFeedCount(NEWS_LEAGUE_FEED), 0);
}

TEST_F(RecordBook, ClearingUnderTheWriteLockWritesNothing) {
  RECORDDATA* r = League(2, 5);
  RosterData_SetRecordField(r, RECORDBOOK_DEFAULT, 0);
  ASSERT_EQ(RosterData_TryRecordEntry(2, player, 5, team, kDate, 9.0f), 1);
  const RECORDDATA before = *r;
  RosterData_PushWriteLock(1);
  RosterData_ClearRecordEntry(r);
  EXPECT_EQ(RosterData_TryRecordEntry(2, player, 5, team, kDate, 19.0f), 1) << "taken, but nothing is stored";
  RosterData_PopWriteLock();
  EXPECT_EQ(std::memcmp(&before, r, sizeof before), 0);
}

TEST_F(RecordBook, GameOffersGoToTheTeamAndTheLeague) {
  const float values[RECORDBOOK_GAME_ENTRIES] = {31, 0, 0, 12, 0, 0, 0, 0, 0, 4};
  RosterData_OfferGameRecords(player, team, 0, values, kDate);
  EXPECT_EQ(team->season_records[0]->value, 31.0f);
  EXPECT_EQ(team->season_records[9]->value, 4.0f);
  EXPECT_EQ(League(2, 3)->value, 12.0f);
  EXPECT_EQ(League(3, 3)->value, 0.0f);
  EXPECT_EQ(team->playoff_records[3]->value, 0.0f);
  RosterData_OfferGameRecords(player, team, 1, values, kDate);
  EXPECT_EQ(team->playoff_records[3]->value, 12.0f);
  EXPECT_EQ(League(3, 0)->value, 31.0f);
  EXPECT_EQ(RosterData_GetRecordEntry(RosterData_GetTeam(1), 0, 0)->value, 0.0f);
}

TEST_F(RecordBook, SeasonAndCareerOffersComputeTheirValues) {
  stat_values[{55, 19}] = 2100.0f;  // row 0, always offered
  stat_values[{114, 19}] = 30.0f;   // row 10, only with all rows
  stat_values[{70, 19}] = 60.0f;    // row 10 qualifies
  stat_values[{17, 24}] = 700.0f;   // career row 20
  RosterData_OfferSeasonRecords(player, team, 0, kDate);
  EXPECT_EQ(League(4, 0)->value, 2100.0f);
  EXPECT_EQ(League(4, 10)->value, 0.0f);
  RosterData_OfferSeasonRecords(player, team, 1, kDate);
  EXPECT_EQ(League(4, 10)->value, 30.0f);
  RosterData_OfferCareerRecords(player, team, 0, kDate);
  EXPECT_EQ(League(5, 20)->value, 700.0f);
  EXPECT_EQ(League(5, 0)->value, 0.0f) << "career points were 0";
}

TEST_F(RecordBook, TeamResetsBySlot) {
  const float values[RECORDBOOK_GAME_ENTRIES] = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
  for (int32_t slot = 0; slot < 3; ++slot) {
    RosterData_OfferGameRecords(player, GameMode_GetTeamBySlot(slot), 0, values, kDate);
    RosterData_OfferGameRecords(player, GameMode_GetTeamBySlot(slot), 1, values, kDate);
  }
  RosterData_ResetRecordEntry(0, 2, 1);
  EXPECT_EQ(GameMode_GetTeamBySlot(1)->season_records[2]->value, 0.0f);
  EXPECT_EQ(GameMode_GetTeamBySlot(1)->season_records[3]->value, 20.0f);
  EXPECT_EQ(GameMode_GetTeamBySlot(0)->season_records[2]->value, 20.0f);
  RosterData_ResetTeamRecords(2);
  EXPECT_EQ(GameMode_GetTeamBySlot(2)->playoff_records[9]->value, 0.0f);
  EXPECT_EQ(GameMode_GetTeamBySlot(0)->playoff_records[9]->value, 20.0f);
  RosterData_ResetRecordScope(1, -1);
  EXPECT_EQ(GameMode_GetTeamBySlot(0)->playoff_records[9]->value, 0.0f);
  EXPECT_EQ(GameMode_GetTeamBySlot(0)->season_records[9]->value, 20.0f);
  EXPECT_EQ(League(2, 9)->value, 20.0f) << "league rows stay";
}

TEST_F(RecordBook, CopyAppendsTextsAndEveryField) {
  RECORDDATA* source = League(3, 4);
  ASSERT_EQ(RosterData_TryRecordEntry(3, player, 4, team, kDate, 17.0f), 1);
  uint8_t* work = RosterData_GetWorkBuffer();
  ROSTERDATA* blob = reinterpret_cast<ROSTERDATA*>(work);
  char16_t* pool = reinterpret_cast<char16_t*>(work + 4096);
  blob->header.pool_start = pool;
  blob->header.pool_next = pool;
  blob->header.pool_end = pool + 2048;
  int map_token = 0;
  const auto* map = reinterpret_cast<const ROSTER_INDEX_MAP*>(&map_token);
  RECORDDATA copy = {};
  EXPECT_EQ(RosterData_CopyRecordEntry(&copy, source, nullptr, blob), 0);
  ASSERT_EQ(RosterData_CopyRecordEntry(&copy, source, map, blob), 1);
  EXPECT_EQ(copy.first_text.get(), pool);
  EXPECT_EQ(std::u16string(copy.first_text.get()), std::u16string(player->last_name.get()));
  EXPECT_EQ(std::u16string(copy.second_text.get()), std::u16string(player->first_name.get()));
  EXPECT_EQ(copy.value, 17.0f);
  EXPECT_EQ(copy.word12, source->word12);
}

}  // namespace record_book_test
