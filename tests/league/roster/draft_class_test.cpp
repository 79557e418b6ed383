#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/roster/draft_class.h"
#include "league/roster/player_steps.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_operation_services.h"
#include "league/roster/roster_text.h"
#include "tests/league/roster_fixture.h"

namespace draft_class_test {

std::vector<PLAYERDATA*> taken;
std::vector<const void*> applied;
std::vector<PLAYERDATA*> listed;
PLAYERDATA* TakeRow(int32_t remaining) {
  // The first free row of table 2 with a head, as the franchise would mark it.
  for (int32_t i = 0; i < RosterData_GetTableCount(ROSTER_TABLE_PLAYERS) && remaining > 0; ++i) {
    PLAYERDATA* p = RosterData_GetPlayer(i);
    if (!p->head || RosterRecord_ReadField(p, PLAYERDATA_ACTIVE)) continue;
    RosterRecord_StorePlayerField(p, PLAYERDATA_ACTIVE, 1);
    taken.push_back(p);
    return p;
  }
  return nullptr;
}
int32_t Apply(const void* record, PLAYERDATA*) {
  applied.push_back(record);
  return 1;
}
void AddProspect(PLAYERDATA* p) { listed.push_back(p); }

class DraftClass : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    taken.clear();
    applied.clear();
    listed.clear();
    ROSTERDATA_OPERATION_SERVICES s = {};
    s.take_free_roster_row = TakeRow;
    s.apply_player_record = Apply;
    s.add_prospect = AddProspect;
    RosterData_SetOperationServices(&s);
    ASSERT_EQ(RosterData_AllocDraftClass(DRAFT_CLASS_SIZE), 1);
  }
  void TearDown() override {
    RosterData_FreeDraftClass();
    RosterData_SetOperationServices(nullptr);
    GameMode_SetLeagueMode(0);
  }
  static std::vector<uint8_t> Store() {
    std::vector<uint8_t> out(RosterData_GetDraftClassByteSize());
    RosterData_StoreDraftClass(out.data());
    return out;
  }
  static DRAFT_PROSPECT* Stored(std::vector<uint8_t>* b, int32_t i) {
    return reinterpret_cast<DRAFT_PROSPECT*>(b->data()) + i;
  }
};

TEST_F(DraftClass, ProspectsTakeTemporaryIdsByPositionAndAFullClassRefuses) {
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(RosterData_AddToDraftClass(RosterData_GetPlayer(i)), 1);
  EXPECT_EQ(RosterData_GetDraftClassCount(), 3);
  EXPECT_EQ(RosterData_GetDraftProspect(0)->row.unique_id, 49150);
  EXPECT_EQ(RosterData_GetDraftProspect(2)->row.unique_id, 49152);
  EXPECT_EQ(RosterRecord_ReadField(&RosterData_GetDraftProspect(2)->row, PLAYERDATA_ID_KEY), 49152);
  // The prospect carries its own texts and head.
  const DRAFT_PROSPECT* first = RosterData_GetDraftProspect(0);
  EXPECT_EQ(std::u16string(first->row.last_name.get()), std::u16string(RosterData_GetPlayer(0)->last_name.get()));
  EXPECT_EQ(first->row.head.get(), &first->head);
  EXPECT_EQ(std::memcmp(&first->head, RosterData_GetPlayer(0)->head.get(), sizeof(HEADDATA)), 0);
  for (int16_t slot : first->row.stat_slots) EXPECT_EQ(slot, -1);

  ASSERT_EQ(RosterData_AllocDraftClass(1), 1);
  EXPECT_EQ(RosterData_AddToDraftClass(RosterData_GetPlayer(0)), 1);
  EXPECT_EQ(RosterData_AddToDraftClass(RosterData_GetPlayer(1)), 0);
}

// Roster texts have no bound; a prospect's must stay inside its record.
TEST_F(DraftClass, LongTextsAreCutToTheTextArea) {
  const std::u16string long_name(250, u'n');
  PLAYERDATA player = *RosterData_GetPlayer(0);
  player.first_name = RosterData_AddText(long_name.c_str(), 251);
  ASSERT_TRUE(player.first_name);
  ASSERT_EQ(RosterData_AddToDraftClass(&player), 1);
  const DRAFT_PROSPECT* p = RosterData_GetDraftProspect(0);
  EXPECT_EQ(std::u16string(p->row.first_name.get()), std::u16string(DRAFT_PROSPECT_TEXT_CHARACTERS - 1, u'n'));
  EXPECT_FALSE(p->row.last_name);  // no room left
  std::vector<uint8_t> stored = Store();
  EXPECT_EQ(RosterData_IsDraftProspectSound(Stored(&stored, 0)), 1);
}

TEST_F(DraftClass, AProspectWithoutHeadKeepsANullHead) {
  PLAYERDATA player = *RosterData_GetPlayer(0);
  player.head = nullptr;
  ASSERT_EQ(RosterData_AddToDraftClass(&player), 1);
  EXPECT_FALSE(RosterData_GetDraftProspect(0)->row.head);
  std::vector<uint8_t> stored = Store();
  ASSERT_EQ(RosterData_LoadDraftClass(stored.data(), stored.size()), 1);
  EXPECT_FALSE(RosterData_GetDraftProspect(0)->row.head);
}

TEST_F(DraftClass, StoreThenLoadRoundTripsAndTheBirthYearTravelsAsAnAge) {
  GameMode_SetLeagueMode(1);
  PLAYERDATA* source = RosterData_GetPlayer(1);
  RosterRecord_StorePlayerField(source, PLAYERDATA_BIRTH_YEAR, 1990);
  for (int32_t i = 1; i < 4; ++i) ASSERT_EQ(RosterData_AddToDraftClass(RosterData_GetPlayer(i)), 1);
  std::vector<uint8_t> stored = Store();
  // Season index 0 of a franchise: the year 2011, so 21.
  EXPECT_EQ(RosterRecord_ReadField(&Stored(&stored, 0)->row, PLAYERDATA_BIRTH_YEAR), 21);
  EXPECT_EQ(Stored(&stored, 3)->row.unique_id, 0);

  RosterData_FreeDraftClass();
  ASSERT_EQ(RosterData_AllocDraftClass(DRAFT_CLASS_SIZE), 1);
  ASSERT_EQ(RosterData_LoadDraftClass(stored.data(), stored.size()), 3);
  const DRAFT_PROSPECT* p = RosterData_GetDraftProspect(0);
  EXPECT_EQ(RosterRecord_ReadField(&p->row, PLAYERDATA_BIRTH_YEAR), 1990);
  EXPECT_EQ(std::u16string(p->row.first_name.get()), std::u16string(source->first_name.get()));
  EXPECT_EQ(p->row.college.get(), source->college.get());
  EXPECT_EQ(p->row.head.get(), &p->head);
  EXPECT_EQ(Store(), stored);

  // Two seasons on, the same stored age is two years later.
  GameMode_SetSeasonIndex(2);
  RosterData_FreeDraftClass();
  ASSERT_EQ(RosterData_AllocDraftClass(DRAFT_CLASS_SIZE), 1);
  ASSERT_EQ(RosterData_LoadDraftClass(stored.data(), stored.size()), 3);
  EXPECT_EQ(RosterRecord_ReadField(&RosterData_GetDraftProspect(0)->row, PLAYERDATA_BIRTH_YEAR), 1992);
  GameMode_SetSeasonIndex(0);
}

TEST_F(DraftClass, LoadRefusesDamagedClassesAndStopsAtTheFirstBlankRecord) {
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(RosterData_AddToDraftClass(RosterData_GetPlayer(i)), 1);
  const std::vector<uint8_t> good = Store();
  const auto check_refused = [&](std::vector<uint8_t> bytes, uint32_t size) {
    const std::vector<uint8_t> before = Store();
    EXPECT_EQ(RosterData_LoadDraftClass(bytes.data(), size), 0);
    EXPECT_EQ(Store(), before);
  };
  {
    std::vector<uint8_t> b = good;  // a text reference leaving its record
    std::memcpy(&Stored(&b, 1)->row.last_name, "\x00\x10\x00\x00", 4);
    check_refused(b, b.size());
  }
  {
    std::vector<uint8_t> b = good;  // a text that runs to the record's end unterminated
    DRAFT_PROSPECT* r = Stored(&b, 2);
    for (char16_t& c : r->texts) c = u'x';
    check_refused(b, b.size());
  }
  {
    std::vector<uint8_t> b = good;  // a head reference off +464
    const uint32_t v = 464 - 44 + 1 + 4;
    std::memcpy(&Stored(&b, 0)->row.head, &v, 4);
    check_refused(b, b.size());
  }
  check_refused(good, static_cast<uint32_t>(good.size() - 1));
  // A class block smaller than 80 records cannot hold a stored class.
  ASSERT_EQ(RosterData_AllocDraftClass(79), 1);
  EXPECT_EQ(RosterData_LoadDraftClass(good.data(), good.size()), 0);
  ASSERT_EQ(RosterData_AllocDraftClass(DRAFT_CLASS_SIZE), 1);

  // A record whose id is not 49150 + its position ends the used part, and
  // only the used part is applied.
  std::vector<uint8_t> b = good;
  Stored(&b, 1)->row.unique_id = 7;
  ASSERT_EQ(RosterData_LoadDraftClass(b.data(), b.size()), 1);
  RosterData_ApplyDraftClass();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0], RosterData_GetDraftProspect(0));
  EXPECT_TRUE(listed.empty());  // outside franchise and career
}

TEST_F(DraftClass, TextsOfStoredRecordsAreCountedAndUnknownNamesCollected) {
  RosterData_GetPlayer(1)->last_name = RosterData_AddText(u"Qwzxvkj", 8);
  for (int32_t i = 0; i < 2; ++i) ASSERT_EQ(RosterData_AddToDraftClass(RosterData_GetPlayer(i)), 1);
  std::vector<uint8_t> stored = Store();
  const auto* records = reinterpret_cast<const DRAFT_PROSPECT*>(stored.data());
  // Each prospect exports its two names and its +236 text when present.
  int32_t expected = 0;
  for (int32_t i = 0; i < 2; ++i) expected += RosterData_CountPlayerTexts(RosterData_GetPlayer(i));
  EXPECT_EQ(RosterData_CountDraftClassTexts(records), expected);
  const char16_t* names[8] = {};
  const int32_t unknown = RosterData_CollectDraftClassNewNames(names, 8, records);
  ASSERT_GE(unknown, 1);
  bool found = false;
  for (int32_t i = 0; i < unknown; ++i) found = found || std::u16string(names[i]) == u"Qwzxvkj";
  EXPECT_TRUE(found);
  EXPECT_EQ(RosterData_CollectDraftClassNewNames(names, unknown - 1, records), 0);
}

std::vector<PLAYERDATA*> prospects;
int32_t ProspectCount() { return static_cast<int32_t>(prospects.size()); }
PLAYERDATA* Prospect(int32_t i) { return prospects[i]; }

TEST_F(DraftClass, FranchiseProspectsMoveInAndAreAppliedToFreeRows) {
  GameMode_SetLeagueMode(1);
  prospects = {RosterData_GetPlayer(5), RosterData_GetPlayer(6)};
  for (PLAYERDATA* p : prospects) RosterRecord_StorePlayerField(p, PLAYERDATA_ACTIVE, 1);
  ROSTERDATA_OPERATION_SERVICES s = RosterData_GetOperationServices();
  s.get_prospect_count = ProspectCount;
  s.get_prospect = Prospect;
  RosterData_SetOperationServices(&s);
  RosterData_MoveProspectsToDraftClass();
  ASSERT_EQ(RosterData_GetDraftClassCount(), 2);
  for (PLAYERDATA* p : prospects) EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_ACTIVE), 0);
  RosterData_ApplyDraftClass();
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[1], RosterData_GetDraftProspect(1));
  // In a franchise every drafted row joins the prospect list.
  EXPECT_EQ(listed, taken);
  prospects.clear();
}

}  // namespace draft_class_test
