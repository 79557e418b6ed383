/*
 * Copies roster records into another roster and checks every 32-bit word of the result, then
 * covers exports, clearing a team's list and writing team texts. The fixture supplies an index
 * map, the copy services that use it and an empty destination with a text pool. Source rows and
 * destinations are filled with different byte patterns, so each bit shows where it came from:
 * claimed bits from the source, the others from the old destination, and the change mark set by
 * the copy. References pass through the map and texts into the pool, so rows must be in the map
 * before a copy that should keep references to them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/league/copy_roster_fixture.h"
#include "engine/memory/main_heap.h"
#include "league/records/record_copies.h"
#include "league/roster/extracts.h"
#include "league/roster/index_map.h"
#include "league/roster/roster_text.h"

namespace record_copies_test {

using copy_roster_fixture::COPY_ROSTER;

// Bits a copy leaves alone: {offset, mask} of a 32-bit word.
struct BITS {
  // Has to be a multiple of 4, since ExpectWords steps by whole words and would pass over any
  // other offset.
  uint32_t offset;
  uint32_t mask;
};

// Adds the map, the destination and a list of memory blocks to the base roster. Tests may add
// their own blocks to blocks_, and TearDown frees them.
class RecordCopies : public COPY_ROSTER {
 protected:
  void SetUp() override {
    COPY_ROSTER::SetUp();
    RosterData_InitIndexMap(&map_);
    // Static, so the table is still there after SetUp returns.
    static const ROSTERDATA_COPY_SERVICES services = {RosterData_MapTranslate, RosterData_MapIndexOf};
    RosterData_SetCopyServices(&services);
    // An empty destination blob with a pool behind its header.
    blob_ = Extract();
    // Clearing the header leaves no tables and no old pool pointers. The pool then takes the rest
    // of the work buffer, from right behind the header to its end, with nothing used yet.
    std::memset(blob_, 0, ROSTERDATA_HEADER_SIZE);
    blob_->header.pool_start = reinterpret_cast<char16_t*>(RosterData_GetWorkBuffer() + ROSTERDATA_HEADER_SIZE);
    blob_->header.pool_next = blob_->header.pool_start.get();
    blob_->header.pool_end = reinterpret_cast<char16_t*>(RosterData_GetWorkBuffer() + ROSTERDATA_WORK_SIZE);
  }
  void TearDown() override {
    // Blocks and map go first, while the base fixture is still up, in the reverse order of SetUp.
    for (void* block : blocks_) Main_GetMainHeap()->Free(block, 0, __LINE__);
    RosterData_FreeIndexMap(&map_);
    COPY_ROSTER::TearDown();
  }
  // Window memory outside the roster, filled with a byte pattern.
  template <typename T>
  T* Outside(uint32_t seed) {
    auto* p = static_cast<T*>(Util_AllocMemory(sizeof(T), 4, 0, __LINE__));
    blocks_.push_back(p);
    Scramble(p, 0, sizeof(T), seed);
    return p;
  }
  // Fills the bytes from from up to but not including to. The same seed gives the same pattern, so
  // failures repeat. The middle bits of the generator are used because its lowest bits cycle very
  // quickly.
  static void Scramble(void* record, uint32_t from, uint32_t to, uint32_t seed) {
    auto* bytes = static_cast<uint8_t*>(record);
    for (uint32_t i = from; i < to; ++i) {
      seed = seed * 1103515245u + 12345u;
      bytes[i] = static_cast<uint8_t>(seed >> 16);
    }
  }
  static uint32_t Word(const void* record, uint32_t offset) {
    uint32_t w;
    std::memcpy(&w, static_cast<const uint8_t*>(record) + offset, 4);
    return w;
  }
  // Every word outside skip: the source's bits, except the unclaimed ones
  // (the destination's old bits) and the marks (1).
  static void ExpectWords(const void* after, const void* source, const void* before, uint32_t size,
                          const std::vector<std::pair<uint32_t, uint32_t>>& skip, const std::vector<BITS>& unclaimed,
                          BITS mark) {
    // Skip ranges include their start and exclude their end. For a player word 152 with bit 31
    // unclaimed, bits 0 to 30 must match the source and bit 31 the old destination. The mark is
    // added last, so it is expected even where the source has it clear.
    for (uint32_t offset = 0; offset < size; offset += 4) {
      bool skipped = false;
      for (const auto& s : skip) skipped |= offset >= s.first && offset < s.second;
      if (skipped) continue;
      uint32_t keep = 0;
      for (const BITS& b : unclaimed)
        if (b.offset == offset) keep |= b.mask;
      uint32_t expected = (Word(source, offset) & ~keep) | (Word(before, offset) & keep);
      if (offset == mark.offset) expected |= mark.mask;
      EXPECT_EQ(Word(after, offset), expected) << "word +" << offset;
    }
  }

  ROSTER_INDEX_MAP map_;
  ROSTERDATA* blob_ = nullptr;
  std::vector<void*> blocks_;
};

TEST_F(RecordCopies, PlayerCopyCarriesEveryClaimedFieldAndMarks) {
  PLAYERDATA* source = Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 3);  // team 1, not in the map
  // The gaps between these ranges hold references and slots, which random bytes would turn into
  // garbage. They are the ranges skipped in the comparison below and are checked one by one after
  // it.
  Scramble(source, 8, 20, 1);
  Scramble(source, 24, 36, 2);
  Scramble(source, 52, 68, 3);
  Scramble(source, 116, 236, 4);
  Scramble(source, 240, 272, 5);
  Scramble(source, 280, 464, 6);
  // The pattern may have set the mark. With it clear in the source, a set mark in the result can
  // only come from the copy.
  source->word208 &= ~(1u << 31);
  PLAYERDATA* destination = Outside<PLAYERDATA>(7);
  // Kept because the copy overwrites the destination, and the unclaimed bits are judged against
  // their old values.
  const PLAYERDATA before = *destination;

  EXPECT_EQ(RosterRecord_CopyPlayerFromRoster(destination, source, &map_, blob_), 1);
  const std::vector<BITS> unclaimed = {{152, 1u << 31},   {156, 7u << 29},  {164, 3u << 30},     {172, 7u << 29},
                                       {176, 15u << 28},  {180, 63u << 26}, {184, 3u << 30},     {188, 31u << 27},
                                       {300, 3u << 30},   {312, 0xFFFF0000u}, {324, 0xFFFE0000u}, {360, 0xFF000000u},
                                       {368, 0xFFFFF000u}};
  ExpectWords(destination, source, &before, sizeof(PLAYERDATA),
              {{0, 8}, {20, 24}, {36, 52}, {68, 116}, {236, 240}, {272, 280}}, unclaimed, {208, 1u << 31});
  EXPECT_EQ(destination->team.get(), nullptr) << "a team without counterpart";
  // No stat rows were put in the map, so no slot has a counterpart and each becomes -1.
  for (int16_t slot : destination->stat_slots) EXPECT_EQ(slot, -1);
  EXPECT_EQ(destination->college.get(), nullptr);
  EXPECT_EQ(destination->text236.get(), nullptr);
  // The name must be a new text in the destination's pool, not a reference back into the source
  // roster.
  EXPECT_TRUE(InPool(blob_, destination->first_name.get()));
  EXPECT_EQ(std::u16string(destination->first_name.get()), u"GivenD");
  EXPECT_EQ(std::u16string(destination->last_name.get()), u"FamilyD");
}

TEST_F(RecordCopies, EmptyNamesStayEmptyAndNamesPastThePoolEndBecomeNull) {
  PLAYERDATA* source = Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 4);
  source->first_name = const_cast<char16_t*>(RosterData_GetEmptyText());
  PLAYERDATA* destination = Outside<PLAYERDATA>(8);
  char16_t* end = blob_->header.pool_end.get();
  // Three characters are left. The empty name uses one for its terminator, and the two that remain
  // cannot take the eight of "FamilyE".
  blob_->header.pool_next = end - 3;  // room for the empty name, not for "FamilyE"
  ASSERT_EQ(RosterRecord_CopyPlayerFromRoster(destination, source, &map_, blob_), 1);
  ASSERT_NE(destination->first_name.get(), nullptr);
  EXPECT_EQ(destination->first_name.get(), end - 3);
  EXPECT_EQ(destination->first_name.get()[0], 0);
  EXPECT_EQ(destination->last_name.get(), nullptr);
  // The name that did not fit must leave the pool position alone, so only the single terminator is
  // counted.
  EXPECT_EQ(blob_->header.pool_next.get(), end - 2);
}

TEST_F(RecordCopies, StaffCopyTranslatesSlotsAndCarriesTheOtherFields) {
  COACHDATA* source = Row<COACHDATA>(ROSTER_TABLE_STAFF, 0);
  Scramble(source, 8, 12, 9);
  Scramble(source, 92, 136, 10);
  source->word116 &= ~(1u << 7);
  COACHDATA* destination = Outside<COACHDATA>(11);
  const COACHDATA before = *destination;
  // With these two stat rows in the map, slots that name them can be translated. Slot 5 names row
  // 0 and stays 0, while slot 1 has no counterpart and becomes -1.
  RosterData_MapCollect(&map_, ROSTER_TABLE_STAFF_STATS, Row<uint8_t>(ROSTER_TABLE_STAFF_STATS, 0));
  RosterData_MapCollect(&map_, ROSTER_TABLE_STAFF_STATS, Row<uint8_t>(ROSTER_TABLE_STAFF_STATS, 1));
  source->stat_slots[5] = 0;
  EXPECT_EQ(RosterRecord_CopyStaffFromRoster(destination, source, &map_, blob_), 1);
  ExpectWords(destination, source, &before, sizeof(COACHDATA), {{0, 8}, {12, 92}},
              {{112, 0xFF000000u}, {124, 0xFFE00000u}, {128, 0xC0000000u}, {132, 0xFFF80000u}}, {116, 1u << 7});
  EXPECT_EQ(destination->stat_slots[0], 1);
  EXPECT_EQ(destination->stat_slots[5], 0);
  EXPECT_EQ(destination->stat_slots[1], -1);
  EXPECT_EQ(std::u16string(destination->last_name.get()), u"First");
}

TEST_F(RecordCopies, SmallRecordCopiesKeepUnclaimedBitsAndMark) {
  COLLEGEDATA* college = Outside<COLLEGEDATA>(12);
  COLLEGEDATA* college_copy = Outside<COLLEGEDATA>(13);
  const COLLEGEDATA college_before = *college_copy;
  // The byte pattern also covered the name reference, so it must be made valid before the copy
  // reads the text.
  college->name = Row<COLLEGEDATA>(ROSTER_TABLE_COLLEGES, 0)->name.get();
  college->word12 &= ~(1u << 19);
  EXPECT_EQ(RosterRecord_CopyCollegeFromRoster(college_copy, college, &map_, blob_), 1);
  ExpectWords(college_copy, college, &college_before, sizeof(COLLEGEDATA), {{0, 4}}, {{12, 0xF0000000u}},
              {12, 1u << 19});
  EXPECT_EQ(std::u16string(college_copy->name.get()), u"South");

  NAMEDATA* name = Outside<NAMEDATA>(14);
  NAMEDATA* name_copy = Outside<NAMEDATA>(15);
  const NAMEDATA name_before = *name_copy;
  // A null name has to stay null and must not become an empty text.
  name->name = nullptr;
  name->word12 &= ~1u;
  EXPECT_EQ(RosterRecord_CopyNameFromRoster(name_copy, name, &map_, blob_), 1);
  ExpectWords(name_copy, name, &name_before, sizeof(NAMEDATA), {{0, 4}}, {{8, 0xFFFF8000u}, {12, 0xFFFFFFFEu}},
              {12, 1u});
  EXPECT_EQ(name_copy->name.get(), nullptr);

  // Draft rows: both references through the map.
  RosterData_MapAddPlayer(&map_, Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 5));
  // The extract is built into the work buffer with player 5 as its only collected player, which
  // makes him row 0 there.
  ASSERT_EQ(RosterData_BuildExtract(RosterData_GetWorkBuffer(), &map_, nullptr), 1);
  DRAFTDATA* draft = Outside<DRAFTDATA>(16);
  DRAFTDATA* draft_copy = Outside<DRAFTDATA>(17);
  const uint32_t old8 = draft_copy->word8;
  draft->first = reinterpret_cast<uint8_t*>(Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 5));
  // Player 4 is not in the map, so this reference must come out null while the first one leads to
  // the extract's own row.
  draft->second = reinterpret_cast<uint8_t*>(Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 4));
  draft->word8 = 0;
  EXPECT_EQ(RosterRecord_CopyDraftFromRoster(draft_copy, draft, &map_, Extract()), 1);
  EXPECT_EQ(draft_copy->first.get(), reinterpret_cast<uint8_t*>(Row<PLAYERDATA>(Extract(), ROSTER_TABLE_PLAYERS, 0)));
  EXPECT_EQ(draft_copy->second.get(), nullptr);
  // Only bit 0 is claimed, and it is the mark: the source has 0 there, so the 1 comes from the
  // copy and the upper 31 bits stay as they were.
  EXPECT_EQ(draft_copy->word8, (old8 & ~1u) | 1u);

  // The plus turns each lambda into a plain function pointer. Lambdas have types of their own and
  // could not share one list otherwise.
  for (auto copy : {+[](const ROSTER_INDEX_MAP* m) { return RosterRecord_CopyPlayerFromRoster(nullptr, nullptr, m, nullptr); },
                    +[](const ROSTER_INDEX_MAP* m) { return RosterRecord_CopyStaffFromRoster(nullptr, nullptr, m, nullptr); },
                    +[](const ROSTER_INDEX_MAP* m) { return RosterRecord_CopyNameFromRoster(nullptr, nullptr, m, nullptr); }})
    EXPECT_EQ(copy(&map_), 0);
  EXPECT_EQ(RosterRecord_CopyCollegeFromRoster(college_copy, college, nullptr, blob_), 0);
}

TEST_F(RecordCopies, ALockedDestinationKeepsEveryFieldButOnlineUpdatesStillWrite) {
  ROSTERDATA* roster = RosterData_GetInstalled();
  PLAYERDATA* destination = Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 2);
  const PLAYERDATA before = *destination;
  const char16_t* pool_next = roster->header.pool_next.get();
  RosterData_PushWriteLock(1);
  // The copy still answers 1 under the lock; the refusal shows only in the unchanged bytes and the
  // unmoved pool.
  EXPECT_EQ(RosterRecord_CopyPlayerFromRoster(destination, Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 3), &map_, roster), 1);
  EXPECT_EQ(std::memcmp(destination, &before, sizeof before), 0);
  EXPECT_EQ(roster->header.pool_next.get(), pool_next) << "no text appended for a refused store";

  auto* update = Row<ONLINETEAMUPDATA>(ROSTER_TABLE_ONLINE_TEAM_UPDATES, 0);
  ONLINETEAMUPDATA* source = Outside<ONLINETEAMUPDATA>(18);
  source->first = nullptr;
  source->second = nullptr;
  source->word8 = 1;
  // This copy takes effect although the lock is still held, seen by the mark in bit 0.
  EXPECT_EQ(RosterRecord_CopyOnlineTeamUpdateFromRoster(update, source, &map_, roster), 1);
  EXPECT_EQ(update->word8 & 1u, 1u);
}

TEST_F(RecordCopies, ExportsFitTheSizeTheyReport) {
  PLAYERDATA* player = Row<PLAYERDATA>(ROSTER_TABLE_PLAYERS, 0);
  COACHDATA* staff = Row<COACHDATA>(ROSTER_TABLE_STAFF, 1);
  UNIFORMDATA* uniform = Row<UNIFORMDATA>(ROSTER_TABLE_UNIFORMS, 0);
  uint32_t player_record, player_text, staff_record, staff_text, uniform_record, uniform_text;
  RosterRecord_GetPlayerExportSize(player, &player_record, &player_text);
  RosterRecord_GetStaffExportSize(staff, &staff_record, &staff_text);
  RosterRecord_GetUniformExportSize(uniform, &uniform_record, &uniform_text);
  // Sizes are in bytes: (7 + 8) characters of two bytes each make 30.
  EXPECT_EQ(player_text, 2u * (7 + 8)) << "GivenA and FamilyA with terminators; no +236";
  EXPECT_EQ(uniform_text, 2u * 5) << "Kit0 and its terminator; no +12";

  const uint32_t records = player_record + staff_record + uniform_record;
  const uint32_t texts = player_text + staff_text + uniform_text;
  // One block of exactly the reported size, with all records first and all texts behind them. Any
  // size reported wrongly moves a cursor off its expected end below.
  auto* out = static_cast<uint8_t*>(Util_AllocMemory(records + texts, 4, 0, __LINE__));
  blocks_.push_back(out);
  uint8_t* record_cursor = out;
  auto* text_cursor = reinterpret_cast<char16_t*>(out + records);
  RosterRecord_ExportPlayer(player, &record_cursor, &text_cursor);
  RosterRecord_ExportStaff(staff, &record_cursor, &text_cursor);
  RosterRecord_CopyUniformWithTexts(uniform, &record_cursor, &text_cursor);
  // The record cursor must stop exactly where the texts begin, and the text cursor at the end of
  // the block.
  EXPECT_EQ(record_cursor, out + records);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(text_cursor), out + records + texts);

  const auto* p = reinterpret_cast<const PLAYERDATA*>(out);
  EXPECT_EQ(std::u16string(p->first_name.get()), u"GivenA");
  EXPECT_EQ(p->first_name.get(), reinterpret_cast<char16_t*>(out + records));
  EXPECT_EQ(p->text236.get(), nullptr);
  // An export gets no map, so stat slots cannot be translated and are emptied, unlike the college
  // reference below.
  for (int16_t slot : p->stat_slots) EXPECT_EQ(slot, -1);
  EXPECT_EQ(p->college.get(), player->college.get()) << "other references as they stand";
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_MODIFIED), 1);
  // Records lie in the order they were exported, so the staff record starts one player record in.
  const auto* s = reinterpret_cast<const COACHDATA*>(out + player_record);
  EXPECT_EQ(std::u16string(s->last_name.get()), u"Second");
  EXPECT_EQ(RosterRecord_ReadField(s, COACHDATA_MODIFIED), 1);
  const auto* u = reinterpret_cast<const UNIFORMDATA*>(out + player_record + staff_record);
  EXPECT_EQ(std::u16string(u->text8.get()), u"Kit0");
  EXPECT_EQ(u->text12.get(), nullptr);
  EXPECT_EQ(u->colours[0], uniform->colours[0]);
}

TEST_F(RecordCopies, ClearingATeamEmptiesItsListUnlessLocked) {
  TEAMDATA* team = Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 0);
  const TEAMDATA before = *team;
  RosterData_PushWriteLock(1);
  RosterRecord_ClearTeamPlayers(team);
  EXPECT_EQ(std::memcmp(team, &before, sizeof before), 0);
  RosterData_PopWriteLock();
  RosterRecord_ClearTeamPlayers(team);
  // Every entry is checked, not just the first player_count, so no old pointer may remain behind
  // the new end.
  for (const auto& p : team->players) EXPECT_EQ(p.get(), nullptr);
  for (const auto& p : team->starters) EXPECT_EQ(p.get(), nullptr);
  EXPECT_EQ(team->player_count, 0);
  EXPECT_EQ(team->depth_chart[0].get(), before.depth_chart[0].get()) << "the depth chart is not the list";
  EXPECT_EQ(RosterRecord_ReadField(team, TEAMDATA_MODIFIED), 1);
}

TEST_F(RecordCopies, TeamNameTextsAreWrittenByTheInPlaceRule) {
  TEAMDATA* team = Row<TEAMDATA>(ROSTER_TABLE_TEAMS, 0);
  char16_t* name = team->name.get();
  char16_t* abbreviation = team->abbreviation.get();
  RosterData_PushWriteLock(1);
  RosterRecord_SetTeamNameTexts(team, u"Short", u"ABCD", u"C", u"D", u"E");
  EXPECT_EQ(std::u16string(team->name.get()), u"First Team");
  RosterData_PopWriteLock();
  // The texts have different limits: the abbreviation is cut to three characters and the last text
  // to fifteen.
  RosterRecord_SetTeamNameTexts(team, u"Short", u"ABCD", u"C", u"D", u"A name longer than fifteen");
  EXPECT_EQ(team->name.get(), name) << "fits over the old text";
  EXPECT_EQ(std::u16string(name), u"Short");
  // "First Team" takes places 0 to 9 and its terminator 10, so 11 is the first character of the
  // next text.
  EXPECT_EQ(name[11], u'T') << "the old text's neighbour is untouched";
  EXPECT_NE(team->abbreviation.get(), abbreviation) << "three characters do not fit over two";
  // The old abbreviation is left as it was, since the longer one went to a new place instead of
  // over it.
  EXPECT_EQ(std::u16string(abbreviation), u"TM");
  EXPECT_EQ(std::u16string(team->abbreviation.get()), u"ABC");
  EXPECT_EQ(std::u16string(team->text88.get()), u"C");
  EXPECT_EQ(std::u16string(team->text92.get()), u"D");
  EXPECT_EQ(std::u16string(team->text380.get()), u"A name longer t");
  EXPECT_EQ(RosterRecord_ReadField(team, TEAMDATA_MODIFIED), 1);
}

}  // namespace record_copies_test
