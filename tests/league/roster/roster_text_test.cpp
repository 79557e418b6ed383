#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/memory/window.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_text.h"
#include "tests/league/small_roster_fixture.h"

namespace roster_text_test {

using small_roster_fixture::SMALL_ROSTER;

class RosterText : public SMALL_ROSTER {
 protected:
  ROSTERDATA* Roster() { return RosterData_GetInstalled(); }
  DIRTYSTRINGDATA* Dirty(int32_t i) { return Row<DIRTYSTRINGDATA>(ROSTER_TABLE_DIRTY_STRINGS, i); }
};

TEST_F(RosterText, PoolTextFitsExactlyAtTheEndAndNotOneCharacterMore) {
  ROSTERDATA* r = Roster();
  char16_t* end = r->header.pool_end.get();
  r->header.pool_next = end - 6;
  char16_t* copy = RosterData_AddPoolText(r, u"Hello");
  ASSERT_EQ(copy, end - 6);
  EXPECT_EQ(std::u16string(copy), u"Hello");
  EXPECT_EQ(r->header.pool_next.get(), end);
  EXPECT_EQ(RosterData_GetTextPoolFree(), 0);

  r->header.pool_next = end - 5;
  const char16_t before = end[-5];
  EXPECT_EQ(RosterData_AddPoolText(r, u"Hello"), nullptr);
  EXPECT_EQ(r->header.pool_next.get(), end - 5) << "a refused text leaves the pool as it was";
  EXPECT_EQ(end[-5], before);
  EXPECT_EQ(RosterData_AddPoolText(r, nullptr), nullptr);
}

TEST_F(RosterText, AddTextNeedsTheEndStrictlyBeyond) {
  ROSTERDATA* r = Roster();
  char16_t* end = r->header.pool_end.get();
  r->header.pool_next = end - 6;
  EXPECT_EQ(RosterData_AddText(u"Hello", 6), nullptr);
  r->header.pool_next = end - 7;
  char16_t* copy = RosterData_AddText(u"Hello", 6);
  ASSERT_EQ(copy, end - 7);
  EXPECT_EQ(r->header.pool_next.get(), end - 1);
  // A count too small for the text would copy past what it takes.
  r->header.pool_next = end - 100;
  EXPECT_EQ(RosterData_AddText(u"Hello", 3), nullptr);
  EXPECT_EQ(r->header.pool_next.get(), end - 100);
}

TEST_F(RosterText, ADamagedPoolHeaderWritesNothing) {
  ROSTERDATA* r = Roster();
  char16_t* end = r->header.pool_end.get();
  char16_t* start = r->header.pool_start.get();
  r->header.pool_next = end + 2;  // past the end
  EXPECT_EQ(RosterData_AddPoolText(r, u"A"), nullptr);
  EXPECT_EQ(RosterData_AddText(u"A", 2), nullptr);
  EXPECT_EQ(RosterData_GetTextPoolFree(), 0);
  r->header.pool_next = start - 2;  // before the start
  EXPECT_EQ(RosterData_AddPoolText(r, u"A"), nullptr);
  r->header.pool_next = nullptr;
  EXPECT_EQ(RosterData_AddPoolText(r, u"A"), nullptr);
  EXPECT_EQ(RosterData_AddPoolText(nullptr, u"A"), nullptr);
}

TEST_F(RosterText, TheSharedEmptyTextIsTheFirstNamesTerminator) {
  const char16_t* empty = RosterData_GetEmptyText();
  const auto* name = Row<NAMEDATA>(ROSTER_TABLE_FIRST_NAMES, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty, name->name.get() + 5);
  EXPECT_EQ(*empty, 0);
  EXPECT_EQ(RosterData_GetTextPoolStart(), Roster()->header.pool_start.get());
}

TEST_F(RosterText, ReleasingADirtyTextMovesTheLastUsedIntoItsPlace) {
  char16_t* texts[3];
  for (int32_t i = 0; i < 3; ++i) texts[i] = RosterData_AddPoolText(Roster(), u"T");
  EXPECT_EQ(RosterData_FirstFreeDirtyText(), 0);
  Dirty(0)->text = texts[0];
  Dirty(0)->modified = 1;
  int32_t index = -1;
  EXPECT_EQ(RosterData_IsDirtyText(texts[0], &index), 1);
  EXPECT_EQ(index, 0);
  RosterData_ReleaseDirtyText(texts[0]);
  EXPECT_EQ(Dirty(0)->text.get(), nullptr);
  EXPECT_EQ(Dirty(0)->modified, 0u);

  for (int32_t i = 0; i < 3; ++i) {
    Dirty(i)->text = texts[i];
    Dirty(i)->modified = 10 + i;
  }
  EXPECT_EQ(RosterData_FirstFreeDirtyText(), 3);
  EXPECT_EQ(RosterData_IsDirtyText(u"T", &index), 0) << "the same characters elsewhere are not it";
  EXPECT_EQ(index, 3) << "records scanned";
  RosterData_ReleaseDirtyText(texts[0]);
  EXPECT_EQ(Dirty(0)->text.get(), texts[2]);
  EXPECT_EQ(Dirty(0)->modified, 12u);
  EXPECT_EQ(Dirty(1)->text.get(), texts[1]);
  EXPECT_EQ(Dirty(2)->text.get(), nullptr);
  EXPECT_EQ(Dirty(2)->modified, 0u);
  RosterData_ReleaseDirtyText(texts[0]);  // no longer listed: nothing
  EXPECT_EQ(RosterData_FirstFreeDirtyText(), 2);

  // All four used: the scan stops at the table's end.
  for (int32_t i = 0; i < 4; ++i) Dirty(i)->text = texts[i % 3];
  EXPECT_EQ(RosterData_FirstFreeDirtyText(), 4);
  EXPECT_EQ(RosterData_IsDirtyText(nullptr, &index), 0);
  EXPECT_EQ(index, 4);
}

class TeamFile : public RosterText {
 protected:
  void SetUp() override {
    RosterText::SetUp();
    out = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(out, nullptr);
    std::memset(out, 0xEE, KZWINDOW_GRANULE);
  }
  void TearDown() override {
    Window_FreePages(out, KZWINDOW_GRANULE);
    RosterText::TearDown();
  }
  uint8_t* out = nullptr;
};

// A missing arena text used to be read through a null reference.
TEST_F(TeamFile, AVenueCopyWritesAMissingTextEmpty) {
  STADIUMDATA* arena = Row<STADIUMDATA>(ROSTER_TABLE_STADIUMS, 0);
  arena->texts[4] = nullptr;
  uint32_t record_bytes = 0, text_bytes = 0;
  RosterData_GetVenueExportSize(arena, &record_bytes, &text_bytes);
  EXPECT_EQ(record_bytes, 52u);
  EXPECT_EQ(text_bytes, 8u * 14u + 2u);
  uint8_t* records = out;
  auto* texts = reinterpret_cast<char16_t*>(out + 1024);
  RosterData_CopyVenueToBlob(arena, &records, &texts);
  EXPECT_EQ(records, out + 52);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(texts), out + 1024 + text_bytes);
  const auto* copy = reinterpret_cast<const STADIUMDATA*>(out);
  EXPECT_EQ(std::u16string(copy->texts[0].get()), u"Arena0");
  ASSERT_NE(copy->texts[4].get(), nullptr);
  EXPECT_EQ(std::u16string(copy->texts[4].get()), u"");
  EXPECT_EQ(std::u16string(copy->texts[5].get()), u"Arena5");
  EXPECT_EQ(copy->word48, arena->word48);
}

TEST_F(TeamFile, ATeamCopyKeepsItsSixTextsAndDropsEveryOtherReference) {
  TEAMDATA* team = Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 1);
  team->players[0] = Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 0);
  team->player_count = 1;
  uint32_t record_bytes = 0, text_bytes = 0;
  RosterData_GetTeamExportSize(team, &record_bytes, &text_bytes);
  EXPECT_EQ(record_bytes, 764u);
  EXPECT_EQ(text_bytes, 2u * 12u + 2u * 3u);
  uint8_t* records = out;
  auto* texts = reinterpret_cast<char16_t*>(out + 2048);
  RosterData_CopyTeamToBlob(team, &records, &texts);
  EXPECT_EQ(records, out + 764);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(texts), out + 2048 + text_bytes);
  const auto* copy = reinterpret_cast<const TEAMDATA*>(out);
  EXPECT_EQ(std::u16string(copy->name.get()), u"Second Team");
  EXPECT_EQ(std::u16string(copy->abbreviation.get()), u"FT");
  EXPECT_EQ(copy->text88.get(), nullptr);
  EXPECT_EQ(copy->players[0].get(), nullptr);
  EXPECT_EQ(copy->arena.get(), nullptr);
  EXPECT_EQ(copy->player_count, 0);
  EXPECT_EQ(copy->team_id, 8);

  // Header, the arena, the team with its texts, one player and its head.
  uint32_t player_record = 0, player_text = 0;
  RosterRecord_GetPlayerExportSize(team->players[0].get(), &player_record, &player_text);
  RosterData_GetTeamBlobSize(team->arena.get(), team, nullptr, nullptr, nullptr, &record_bytes, &text_bytes);
  EXPECT_EQ(record_bytes, 496u + 52u + 764u + player_record + 104u);
  EXPECT_EQ(text_bytes, 9u * 14u + 30u + player_text);
  EXPECT_EQ(RosterData_GetTeamBlobByteSize(team, nullptr, nullptr, nullptr, team->arena.get()),
            (record_bytes + text_bytes + 3u) & ~3u);
  EXPECT_EQ(RosterData_GetTeamBlobByteSize(nullptr, team, nullptr, nullptr, nullptr), 0u);
}

TEST_F(RosterText, LocalizedNamesFallBackToTheStoredText) {
  PLAYERDATA* player = Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 2);
  EXPECT_EQ(std::u16string(RosterData_GetLocalizedName(player)), u"GivenC");
  EXPECT_EQ(RosterData_GetLocalizedName(nullptr), nullptr);
}

}  // namespace roster_text_test
