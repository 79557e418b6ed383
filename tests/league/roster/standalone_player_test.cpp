#include "league/roster/standalone_player.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/text/string.h"
#include "league/records/player_data.h"
#include "league/records/record_utils.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/head_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_operation_services.h"
#include "league/roster/roster_text.h"
#include "tests/league/roster_fixture.h"

namespace standalone_player_test {

using roster_fixture::ROSTER_TEST;

// A stored standalone player: the row, its head record, then its texts,
// all references self-relative.
struct STANDALONE {
  std::vector<uint8_t> bytes;
  PLAYERDATA* Row() { return reinterpret_cast<PLAYERDATA*>(bytes.data()); }
  void Refer(uint32_t field, uint32_t target) {
    const uint32_t v = target - field + 1;
    std::memcpy(bytes.data() + field, &v, 4);
  }
  void Put32(uint32_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
  uint32_t AddText(const std::u16string& text) {
    const uint32_t at = static_cast<uint32_t>(bytes.size());
    bytes.resize(at + 2 * (text.size() + 1), 0);
    std::memcpy(bytes.data() + at, text.data(), 2 * text.size());
    return at;
  }
};

STANDALONE MakeStandalone(int32_t college_id, int32_t team_id) {
  STANDALONE s;
  s.bytes.assign(464 + 104, 0);
  RosterRecord_StoreField(s.Row(), PLAYERDATA_SLOT_KIND, 1);
  RosterRecord_StoreField(s.Row(), PLAYERDATA_POSITION, 3);
  s.Row()->height_cm = 207.0f;
  s.Row()->unique_id = 9999;
  s.Row()->ratings[0] = 123;
  s.Put32(36, static_cast<uint32_t>(college_id));
  s.Put32(40, static_cast<uint32_t>(team_id));
  s.Put32(8, 77);  // a text id the slot must not keep
  for (int32_t i = 0; i < 98; ++i) s.bytes[464 + i] = static_cast<uint8_t>(i * 3 + 1);
  s.Refer(44, 464);
  s.Refer(0, s.AddText(u"Zedekiah"));
  s.Refer(4, s.AddText(u"Quintessentially"));  // 16 characters: one too many
  s.Refer(236, s.AddText(u"nick"));
  s.Refer(20, 464);  // a team reference into its own buffer ends null
  return s;
}

class STANDALONE_PLAYER : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    RosterData_SetOperationServices(nullptr);
  }
};

TEST_F(STANDALONE_PLAYER, InstallFillsTheFirstCreatedSlotKeepingItsIdentity) {
  PLAYERDATA* slot = RosterData_FindFreeCreatedPlayerSlot();
  ASSERT_NE(slot, nullptr);
  const uint16_t unique_id = slot->unique_id;
  HEADDATA* head = slot->head.get();
  STANDALONE s = MakeStandalone(5, 3);

  ASSERT_EQ(RosterData_InstallStandalonePlayer(s.bytes.data(), static_cast<uint32_t>(s.bytes.size())), slot);
  EXPECT_EQ(slot->unique_id, unique_id);
  EXPECT_TRUE(Util_WideStringsEqual(slot->first_name.get(), u"Zedekiah"));
  EXPECT_TRUE(Util_WideStringsEqual(slot->last_name.get(), u"Quintessentiall"));
  EXPECT_EQ(slot->text236.get(), RosterData_GetEmptyText());
  EXPECT_EQ(slot->first_name_text_id, 0);
  EXPECT_EQ(slot->head.get(), head);
  EXPECT_EQ(std::memcmp(head, s.bytes.data() + 464, 104), 0);
  EXPECT_EQ(slot->college.get(), RosterData_FindCollegeById(5, nullptr));
  EXPECT_EQ(slot->team2.get(), RosterData_FindTeamById(3, nullptr));
  EXPECT_EQ(slot->team.get(), nullptr);
  EXPECT_EQ(slot->ratings[0], 123);
  EXPECT_FLOAT_EQ(slot->height_cm, 207.0f);
  EXPECT_EQ(RosterRecord_ReadField(slot, PLAYERDATA_SLOT_KIND), 1);
  EXPECT_EQ(RosterRecord_ReadField(slot, PLAYERDATA_ACTIVE), 1);
  EXPECT_NE(RosterData_FindFreeCreatedPlayerSlot(), slot);
}

TEST_F(STANDALONE_PLAYER, SharedSlotTextIsNeverWrittenThrough) {
  PLAYERDATA* slot = RosterData_FindFreeCreatedPlayerSlot();
  char16_t* shared = RosterData_GetPlayer(0)->first_name.get();
  ASSERT_EQ(RosterData_FindNameText(shared), shared);
  const std::u16string before = shared;
  slot->first_name = shared;
  STANDALONE s = MakeStandalone(5, 3);
  s.Refer(0, s.AddText(u"A"));
  ASSERT_EQ(RosterData_InstallStandalonePlayer(s.bytes.data(), static_cast<uint32_t>(s.bytes.size())), slot);
  EXPECT_EQ(std::u16string(shared), before);
  EXPECT_NE(slot->first_name.get(), shared);
  EXPECT_TRUE(Util_WideStringsEqual(slot->first_name.get(), u"A"));
}

TEST_F(STANDALONE_PLAYER, UnknownCollegeAndTeamIdsGiveNullReferences) {
  STANDALONE s = MakeStandalone(2000, 2000);
  PLAYERDATA* slot = RosterData_InstallStandalonePlayer(s.bytes.data(), static_cast<uint32_t>(s.bytes.size()));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->college.get(), nullptr);
  EXPECT_EQ(slot->team2.get(), nullptr);
}

TEST_F(STANDALONE_PLAYER, RefusedRecordsChangeNothing) {
  struct CASE {
    const char* what;
    void (*damage)(STANDALONE*);
    uint32_t cut;  // bytes taken off the end
  };
  const CASE cases[] = {
      {"status code 2", [](STANDALONE* s) { RosterRecord_StoreField(s->Row(), PLAYERDATA_SLOT_KIND, 2); }, 0},
      {"shorter than a row", [](STANDALONE*) {}, 0xFFFFFFFFu},
      {"name past the end", [](STANDALONE* s) { s->Put32(0, 0x7FFF0000u); }, 0},
      {"name before the start", [](STANDALONE* s) { s->Put32(4, 0xFFFFFF00u); }, 0},
      {"odd text place", [](STANDALONE* s) { s->Refer(236, 465); }, 0},
      {"text without terminator", [](STANDALONE*) {}, 2},
      {"head record cut short", [](STANDALONE* s) { s->Refer(44, static_cast<uint32_t>(s->bytes.size()) - 50); }, 0},
  };
  const std::vector<uint8_t> before = Saved();
  for (const CASE& c : cases) {
    STANDALONE s = MakeStandalone(5, 3);
    c.damage(&s);
    const std::vector<uint8_t> record = s.bytes;
    const uint32_t size = c.cut == 0xFFFFFFFFu ? 463 : static_cast<uint32_t>(s.bytes.size()) - c.cut;
    EXPECT_EQ(RosterData_CheckStandalonePlayer(s.bytes.data(), size), 0) << c.what;
    EXPECT_EQ(RosterData_InstallStandalonePlayer(s.bytes.data(), size), nullptr) << c.what;
    EXPECT_EQ(s.bytes, record) << c.what;
  }
  EXPECT_EQ(Saved(), before);
}

TEST_F(STANDALONE_PLAYER, NoFreeCreatedSlotGivesNull) {
  while (PLAYERDATA* p = RosterData_FindFreeCreatedPlayerSlot()) RosterRecord_StoreField(p, PLAYERDATA_ACTIVE, 1);
  const std::vector<uint8_t> before = Saved();
  STANDALONE s = MakeStandalone(5, 3);
  EXPECT_EQ(RosterData_InstallStandalonePlayer(s.bytes.data(), static_cast<uint32_t>(s.bytes.size())), nullptr);
  EXPECT_EQ(Saved(), before);
}

// ---------------------------------------------------------------- records

// A generated record (absolute references) for row 0's place.
std::vector<uint8_t> MakeRecord(const PLAYERDATA* from, const char16_t* first, const char16_t* last) {
  std::vector<uint8_t> r(568, 0);
  PLAYERDATA p;
  std::memcpy(&p, from, sizeof p);
  p.first_name = const_cast<char16_t*>(first);
  p.last_name = const_cast<char16_t*>(last);
  p.unique_id = 4321;
  p.player_slot = 17;
  p.ratings[5] = 200;
  std::memcpy(r.data(), &p, sizeof p);
  for (int32_t i = 0; i < 104; ++i) r[464 + i] = static_cast<uint8_t>(200 - i);
  return r;
}

TEST_F(STANDALONE_PLAYER, ApplyKeepsIdentityAndSharesOrCopiesNames) {
  PLAYERDATA* source = RosterData_GetPlayer(0);
  PLAYERDATA* dest = RosterData_GetPlayer(5);
  const uint16_t unique_id = dest->unique_id;
  const uint16_t slot = dest->player_slot;
  HEADDATA* head = dest->head.get();
  RosterRecord_StoreField(dest, RECORD_FIELD{32, 9, 1, 0}, 1);
  const int32_t taken = RosterRecord_ReadField(dest, PLAYERDATA_ACTIVE);
  // The first name is a name-table text; the last one is not.
  char16_t* shared = source->first_name.get();
  ASSERT_EQ(RosterData_FindNameText(shared), shared);
  char16_t* fresh = RosterData_AddText(u"Xyzzyplugh", 11);
  ASSERT_NE(fresh, nullptr);
  const std::vector<uint8_t> record = MakeRecord(source, shared, fresh);

  EXPECT_EQ(RosterData_ApplyPlayerRecord(record.data(), dest), 1);
  EXPECT_EQ(dest->unique_id, unique_id);
  EXPECT_EQ(dest->player_slot, slot);
  EXPECT_EQ(dest->head.get(), head);
  EXPECT_EQ(RosterRecord_ReadField(dest, RECORD_FIELD{32, 9, 1, 0}), 1);
  EXPECT_EQ(RosterRecord_ReadField(dest, PLAYERDATA_ACTIVE), taken);
  EXPECT_EQ(RosterRecord_ReadField(dest, PLAYERDATA_ID_KEY), unique_id + 32767);
  EXPECT_EQ(dest->ratings[5], 200);
  EXPECT_EQ(std::memcmp(head, record.data() + 464, 104), 0);
  EXPECT_EQ(dest->first_name.get(), shared);
  EXPECT_NE(dest->last_name.get(), fresh);  // its own copy in the pool
  EXPECT_TRUE(Util_WideStringsEqual(dest->last_name.get(), u"Xyzzyplugh"));
  EXPECT_EQ(dest->text236.get(), RosterData_GetEmptyText());
  EXPECT_EQ(RosterData_ApplyPlayerRecord(nullptr, dest), 0);
  EXPECT_EQ(RosterData_ApplyPlayerRecord(record.data(), nullptr), 0);
}

// Names must live in the address window: the random one is a pool text.
const char16_t* random_name = nullptr;
const char16_t* RandomName(int32_t) { return random_name; }

TEST_F(STANDALONE_PLAYER, FullPoolTakesARandomNameOrTheEmptyText) {
  PLAYERDATA* dest = RosterData_GetPlayer(5);
  char16_t* last = RosterData_AddText(u"Notinanytable", 14);
  random_name = RosterData_AddText(u"Randomname", 11);
  ASSERT_TRUE(last && random_name);
  const std::vector<uint8_t> record = MakeRecord(RosterData_GetPlayer(0), last, last);
  ROSTERDATA* roster = RosterData_GetInstalled();
  roster->header.pool_next = roster->header.pool_end.get() - 4;
  EXPECT_EQ(RosterData_ApplyPlayerRecord(record.data(), dest), 1);
  EXPECT_EQ(dest->last_name.get(), RosterData_GetEmptyText());

  ROSTERDATA_OPERATION_SERVICES names = {};
  names.random_last_name = RandomName;
  names.random_first_name = RandomName;
  RosterData_SetOperationServices(&names);
  EXPECT_EQ(RosterData_ApplyPlayerRecord(record.data(), dest), 1);
  EXPECT_EQ(dest->last_name.get(), random_name);
  EXPECT_EQ(dest->first_name.get(), random_name);
  RosterData_SetOperationServices(nullptr);
}

// ---------------------------------------------------------------- lists

// A roster with six dirty-text rows, one free-agent block and four players.
class SMALL_LISTS : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    ROSTER_WRITER w;
    w.AddTable(ROSTER_TABLE_CHECKSUM, 1);
    w.AddTable(ROSTER_TABLE_INFO, 1);
    w.AddTable(ROSTER_TABLE_DIRTY_STRINGS, 6);
    w.AddTable(ROSTER_TABLE_PLAYERS, 4);
    if (with_block) w.AddTable(ROSTER_TABLE_FREE_AGENTS, 1);
    w.AddTable(ROSTER_TABLE_FIRST_NAMES, 1);
    w.SetReference(w.Row(ROSTER_TABLE_FIRST_NAMES, 0), w.AddText(u"Aaron"));
    ASSERT_TRUE(w.Finish());
    ASSERT_EQ(Load(w.Blob()), 1) << RosterData_GetLastError();
  }
  static DIRTYSTRINGDATA* Dirty(int32_t i) {
    return static_cast<DIRTYSTRINGDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_DIRTY_STRINGS, i));
  }
  bool with_block = true;
};

TEST_F(SMALL_LISTS, DirtyTextsAreListedFromTheFrontAndEmptied) {
  char16_t* texts[6];
  for (int32_t i = 0; i < 6; ++i) texts[i] = RosterData_AddText(u"typed", 6);
  for (int32_t i = 0; i < 5; ++i) ASSERT_EQ(RosterData_RecordDirtyText(texts[i]), 1);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Dirty(i)->text.get(), texts[i]);
    EXPECT_EQ(Dirty(i)->modified, 1u);
  }
  EXPECT_EQ(RosterData_FirstFreeDirtyText(), 5);
  RosterData_ClearDirtyTexts();
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(Dirty(i)->text.get(), nullptr);
  EXPECT_EQ(RosterData_FirstFreeDirtyText(), 0);
  // Every row taken: the next text is refused.
  for (int32_t i = 0; i < 6; ++i) ASSERT_EQ(RosterData_RecordDirtyText(texts[i]), 1);
  EXPECT_EQ(RosterData_RecordDirtyText(texts[0]), 0);
}

TEST_F(SMALL_LISTS, FreeAgentOperationsWorkOnBlockZero) {
  PLAYERDATA* p[4];
  for (int32_t i = 0; i < 4; ++i) p[i] = RosterData_GetPlayer(i);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(RosterData_AddFreeAgent(p[i]), 1);
  EXPECT_EQ(RosterData_AddFreeAgent(p[1]), 1);  // present already
  EXPECT_EQ(RosterData_GetPlayerListCount(), 4);
  EXPECT_EQ(RosterData_SwapFreeAgents(0, 2), 0);
  EXPECT_EQ(RosterData_GetPlayerListEntry(0), p[0]);
  EXPECT_EQ(RosterData_SwapFreeAgents(1, 3), 1);
  EXPECT_EQ(RosterData_GetPlayerListEntry(1), p[3]);
  EXPECT_EQ(RosterData_RemoveFreeAgent(p[0]), 1);
  EXPECT_EQ(RosterData_GetPlayerListEntry(0), p[3]);
  EXPECT_EQ(RosterData_RemoveFreeAgentAt(0), 1);
  EXPECT_EQ(RosterData_GetPlayerListCount(), 2);
}

class NO_BLOCK : public SMALL_LISTS {
 protected:
  void SetUp() override {
    with_block = false;
    SMALL_LISTS::SetUp();
  }
};

TEST_F(NO_BLOCK, FreeAgentOperationsWithoutABlockDoNothing) {
  PLAYERDATA* p = RosterData_GetPlayer(0);
  EXPECT_EQ(RosterData_AddFreeAgent(p), 0);
  EXPECT_EQ(RosterData_RemoveFreeAgent(p), 0);
  EXPECT_EQ(RosterData_RemoveFreeAgentAt(0), 0);
  EXPECT_EQ(RosterData_SwapFreeAgents(1, 2), 0);
}

}  // namespace standalone_player_test
