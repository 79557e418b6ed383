#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "league/records/player_data.h"
#include "league/roster/history/hall_of_fame.h"
#include "league/roster/head_data.h"
#include "league/roster/history/league_history.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"
#include "tests/league/roster_fixture.h"

namespace hall_of_fame_test {

using roster_fixture::ROSTER_TEST;

class HallOfFame : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
  }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    RosterData_SetCopyServices(nullptr);
  }
  static HALLOFFAMEDATA* Row(int32_t i) {
    return static_cast<HALLOFFAMEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HALL_OF_FAME, i));
  }
  // The league's heads are all in use: blanks one of the reserve.
  static HEADDATA* BlankReserveHead(int32_t from_end) {
    const int32_t heads = RosterData_GetTableCount(ROSTER_TABLE_HEADS);
    HEADDATA* h = static_cast<HEADDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HEADS, heads - from_end));
    for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i) RosterData_SetHeadValue(h, i, 0);
    return h;
  }
  // Two seasons of stats in slots 0 and 1 of the player.
  static void GiveCareer(PLAYERDATA* p) {
    for (int32_t slot = 0; slot < 2; ++slot) {
      const int32_t index = RosterData_AllocPlayerStatRecord();
      ASSERT_GE(index, 0);
      p->stat_slots[slot] = static_cast<int16_t>(index);
      PLAYERSTATDATA* r = RosterData_GetSeasonStatRecord(index);
      RosterData_WritePlayerStatKind(r, 17, slot ? 300 : 1200);
      RosterData_WritePlayerStatKind(r, 11, slot ? 100 : 300);
      RosterData_WritePlayerStatKind(r, 10, slot ? 0 : 50);
      RosterData_WritePlayerStatKind(r, 0, 82);
      RosterData_WritePlayerStatKind(r, 20, 1);  // a 1-bit field: two seasons total 2
      RosterData_WritePlayerStatKind(r, 32, 1);
      RosterData_WritePlayerStatKind(r, 25, 1);
    }
  }
};

TEST_F(HallOfFame, InductionSummarisesThePlayer) {
  PLAYERDATA* p = RosterData_GetPlayer(4);
  GiveCareer(p);
  RosterRecord_StoreField(p, PLAYERDATA_POSITION, 3);
  RosterRecord_StoreField(p, PLAYERDATA_HAIR_STYLE, 37);
  RosterRecord_StoreField(p, RECORD_FIELD{160, 21, 5, 0}, 19);
  RosterRecord_StoreField(p, RECORD_FIELD{156, 8, 1, 0}, 1);
  RosterData_AddLeagueHistoryEntry(0, 2010, nullptr, nullptr, 4, 2, p);
  RosterData_AddLeagueHistoryEntry(0, 2011, nullptr, nullptr, 4, 1, p);
  RosterData_AddLeagueHistoryEntry(7, 2011, nullptr, nullptr, 0, 0, p);
  RosterData_SetHallOfFameField(Row(0), HALLOFFAME_YEAR, 40);  // taken
  HEADDATA* blank = BlankReserveHead(3);
  ASSERT_NE(p->head.get(), nullptr);

  HALLOFFAMEDATA* r = RosterData_InductHallOfFame(2012, p);
  ASSERT_EQ(r, Row(1));
  auto field = [&](int32_t f) { return RosterData_GetHallOfFameField(r, f); };
  EXPECT_EQ(field(HALLOFFAME_YEAR), 62);
  EXPECT_EQ(RosterData_YearFromHallOfFameYear(field(HALLOFFAME_YEAR)), 2012);
  EXPECT_EQ(RosterData_HallOfFameYearFromYear(2012), 62);
  EXPECT_EQ(r->first_text.offset, p->last_name.offset);
  EXPECT_EQ(r->second_text.offset, p->first_name.offset);
  EXPECT_EQ(r->points, 1500);
  EXPECT_EQ(r->rebounds, 450);
  EXPECT_EQ(field(HALLOFFAME_GAMES), 164);
  EXPECT_EQ(field(HALLOFFAME_KIND20), 0) << "a total of 2 keeps its low bit";
  EXPECT_EQ(field(HALLOFFAME_KIND32), 2);
  EXPECT_EQ(field(HALLOFFAME_KIND25), 2);
  EXPECT_EQ(field(HALLOFFAME_FINALS_AWARDS), 2);
  EXPECT_EQ(field(HALLOFFAME_POSITION), 3);
  EXPECT_EQ(field(HALLOFFAME_HAIR_STYLE), 37);
  EXPECT_EQ(field(HALLOFFAME_APPEARANCE_32_22), 19);
  EXPECT_EQ(field(HALLOFFAME_APPEARANCE_32_27), 1);
  EXPECT_EQ(field(HALLOFFAME_PLAYER_ID_WORD), RosterRecord_ReadField(p, PLAYERDATA_ID_KEY));
  EXPECT_EQ(field(HALLOFFAME_MARK), 1);
  // The head is the player's, copied into a blank reserve head.
  HEADDATA* head = r->head.get();
  ASSERT_EQ(head, blank);
  for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i)
    EXPECT_EQ(RosterData_GetHeadValue(head, i), RosterData_GetHeadValue(p->head.get(), i)) << i;
}

TEST_F(HallOfFame, AFullTableTakesNoOne) {
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_HALL_OF_FAME);
  for (int32_t i = 0; i < rows; ++i) RosterData_SetHallOfFameField(Row(i), HALLOFFAME_YEAR, 1 + i % 100);
  const HALLOFFAMEDATA before = *Row(0);
  const std::vector<uint8_t> heads_before = Saved();
  EXPECT_EQ(RosterData_InductHallOfFame(2012, RosterData_GetPlayer(0)), nullptr);
  EXPECT_EQ(std::memcmp(&before, Row(0), sizeof before), 0);
  EXPECT_EQ(Saved(), heads_before) << "no head was taken either";
}

TEST_F(HallOfFame, WithoutABlankHeadTheOldReferenceStays) {
  const int32_t heads = RosterData_GetTableCount(ROSTER_TABLE_HEADS);
  for (int32_t i = heads - HEADDATA_RESERVE; i < heads; ++i)
    RosterData_SetHeadValue(static_cast<HEADDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HEADS, i)), 2, 10);
  HEADDATA* old = static_cast<HEADDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HEADS, 7));
  RosterData_SetHallOfFameField(Row(0), HALLOFFAME_HEAD, static_cast<int32_t>(KZPTR32<HEADDATA>(old).offset));
  ASSERT_EQ(RosterData_InductHallOfFame(2015, RosterData_GetPlayer(1)), Row(0));
  EXPECT_EQ(Row(0)->head.get(), old);
  EXPECT_EQ(RosterData_GetHallOfFameField(Row(0), HALLOFFAME_YEAR), 65);
}

TEST_F(HallOfFame, StoresMaskAndTheWriteLockRefuses) {
  HALLOFFAMEDATA* r = Row(2);
  RosterData_SetHallOfFameField(r, HALLOFFAME_KIND19, 35);  // 5 bits
  EXPECT_EQ(RosterData_GetHallOfFameField(r, HALLOFFAME_KIND19), 3);
  EXPECT_EQ(RosterData_GetHallOfFameField(r, HALLOFFAME_KIND12), 0) << "the neighbour is untouched";
  RosterData_PushWriteLock(1);
  EXPECT_EQ(RosterData_InductHallOfFame(2012, RosterData_GetPlayer(0)), Row(0));
  RosterData_PopWriteLock();
  EXPECT_EQ(RosterData_GetHallOfFameField(Row(0), HALLOFFAME_YEAR), 0);
}

HEADDATA* translated_head = nullptr;
void* Translate(const void*, const ROSTER_INDEX_MAP*, ROSTERDATA*) { return translated_head; }

TEST_F(HallOfFame, CopyAppendsTextsAndTranslatesTheHead) {
  PLAYERDATA* p = RosterData_GetPlayer(3);
  GiveCareer(p);
  BlankReserveHead(1);
  HALLOFFAMEDATA* source = RosterData_InductHallOfFame(2014, p);
  ASSERT_NE(source, nullptr);
  uint8_t* work = RosterData_GetWorkBuffer();
  ROSTERDATA* blob = reinterpret_cast<ROSTERDATA*>(work);
  char16_t* pool = reinterpret_cast<char16_t*>(work + 4096);
  blob->header.pool_start = pool;
  blob->header.pool_next = pool;
  blob->header.pool_end = pool + 2048;
  translated_head = reinterpret_cast<HEADDATA*>(work + 1024);
  const ROSTERDATA_COPY_SERVICES services = {Translate, nullptr};
  RosterData_SetCopyServices(&services);
  int map_token = 0;
  const auto* map = reinterpret_cast<const ROSTER_INDEX_MAP*>(&map_token);
  HALLOFFAMEDATA copy = {};
  EXPECT_EQ(RosterData_CopyHallOfFameEntry(&copy, nullptr, map, blob), 0);
  ASSERT_EQ(RosterData_CopyHallOfFameEntry(&copy, source, map, blob), 1);
  EXPECT_EQ(copy.first_text.get(), pool);
  EXPECT_EQ(std::u16string(copy.first_text.get()), std::u16string(p->last_name.get()));
  EXPECT_EQ(std::u16string(copy.second_text.get()), std::u16string(p->first_name.get()));
  EXPECT_EQ(copy.head.get(), translated_head);
  for (int32_t f = HALLOFFAME_POINTS; f < HALLOFFAME_HEAD; ++f)
    EXPECT_EQ(RosterData_GetHallOfFameField(&copy, f), RosterData_GetHallOfFameField(source, f)) << f;
}

}  // namespace hall_of_fame_test
