/*
 * Tests the table of save file entries that a scan callback fills, the mask queries that pick from
 * it, and the count that is passed on to a view. The fixture installs callbacks that read and
 * write the variables at namespace scope, so a test steers the scan's result and the view's row
 * count by assigning them. SetUp installs the services and then empties the table; TearDown
 * empties the table first and then takes the services away. The index in a query counts matching
 * entries, not table rows.
 */
#include "gameplay/players/replay/save_file_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace save_file_list_test {

std::u16string S(const char16_t* s) { return std::u16string(s); }

// Kind k has bit k (kind 0 none), as a stand-in for the save manager's table.
uint64_t Bits(int32_t kind) { return kind > 0 && kind < 64 ? uint64_t{1} << kind : 0; }

// What Scan returns after it has delivered its files. 1 makes the rescan reverse the table; 0, 2
// and -1 leave it in the order of delivery.
int32_t scan_result = 1;
int32_t view_count = 0;
int32_t view_updates = 0;
// The tests expect 0 or 1 here after an update, so -1 shows that the view has not been told
// anything yet.
int32_t view_extra_row = -1;

// The scan delivers three files, the newest last.
int32_t Scan(void*, int32_t, int32_t) {
  // After the two names come owner key, detail, extra1, extra2 and size. The details 10, 20 and 30
  // differ, so a test can tell from one number which file it got.
  Player_AddSaveFileEntry(5, u"A.ROS", u"A", 7, 10, 1, 0, 1);
  Player_AddSaveFileEntry(3, u"B.REP", u"B", 7, 20, 2, 0, 512);
  Player_AddSaveFileEntry(5, u"C.ROS", u"C", 7, 30, 3, 1, 2);
  return scan_result;
}

struct Table : ::testing::Test {
  void SetUp() override {
    // Static, so the pointer given to the setter stays valid after SetUp returns.
    static const SAVE_FILE_LIST_SERVICES services = {Bits, Scan, [](void*) { return view_count; },
                                                     [](void*, int32_t count, int32_t extra_row) {
                                                       // Storing the count makes the view answer with it
                                                       // next time, so a repeated query with the same
                                                       // result finds nothing to update.
                                                       view_count = count;
                                                       view_extra_row = extra_row;
                                                       ++view_updates;
                                                     }};
    Player_SetSaveFileServices(&services);
    Player_ResetSaveFileList();
    scan_result = 1;
    view_count = view_updates = 0;
    view_extra_row = -1;
  }
  void TearDown() override {
    Player_ResetSaveFileList();
    Player_SetSaveFileServices(nullptr);
  }
};

TEST_F(Table, ACompleteScanIsReversedAndPicksCountMatchingEntries) {
  EXPECT_EQ(Player_RescanSaveFiles(nullptr, 0, 0), 1);
  ASSERT_EQ(Player_GetSaveFileList().count, 3);
  const uint32_t ros = 1u << 5;
  // The rows are now C, B, A with kinds 5, 3, 5, so the mask for kind 5 finds two of the three.
  EXPECT_EQ(Player_CountSaveFiles(ros, 0), 2);
  EXPECT_EQ(Player_CountSaveFiles(ros | 1u << 3, 0), 3);
  // The bits of kinds 3 and 5 lie in the first mask, so a full second mask alone matches nothing.
  EXPECT_EQ(Player_CountSaveFiles(0, ~0u), 0);
  EXPECT_EQ(S(Player_GetSaveFileName(0, ros, 0)), u"C.ROS");
  // Pick 1 of kind 5 is A in row 2, because B in row 1 does not match and is not counted.
  EXPECT_EQ(S(Player_GetSaveFileDisplayName(1, ros, 0)), u"A");
  EXPECT_EQ(Player_GetSaveFileDetail(0, ros, 0), 30);
  EXPECT_EQ(Player_GetSaveFileOwnerKey(0, 1u << 3, 0), 7);
  const SaveFileEntry* c = Player_GetNthSaveFile(0, ros, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->extra1, 3);
  EXPECT_EQ(c->extra2, 1);
  EXPECT_EQ(Player_GetNthSaveFile(0, 1u << 3, 0)->size, 512);
  // Picks outside the matching entries answer none.
  EXPECT_EQ(Player_GetNthSaveFile(1, 1u << 3, 0), nullptr);
  EXPECT_EQ(S(Player_GetSaveFileName(1, 1u << 3, 0)), u"");
  EXPECT_EQ(S(Player_GetSaveFileDisplayName(2, ros, 0)), u"");
  EXPECT_EQ(Player_GetSaveFileKind(2, ros, 0), 0);
  EXPECT_EQ(Player_GetSaveFileOwnerKey(2, ros, 0), SAVE_FILE_NO_OWNER);
  EXPECT_EQ(Player_GetSaveFileDetail(-1, ros, 0), -1);
}

TEST_F(Table, AScanNotReturning1KeepsItsOrder) {
  for (int32_t result : {0, 2, -1}) {
    scan_result = result;
    EXPECT_EQ(Player_RescanSaveFiles(nullptr, 0, 0), result);
    ASSERT_EQ(Player_GetSaveFileList().count, 3);  // emptied first, not added twice
    EXPECT_EQ(S(Player_GetSaveFileName(0, ~0u, ~0u)), u"A.ROS") << result;
    EXPECT_EQ(S(Player_GetSaveFileName(2, ~0u, ~0u)), u"C.ROS") << result;
  }
  // Without a scan nothing is found.
  Player_SetSaveFileServices(nullptr);
  // The rescan empties the table before it looks for a scan, so the three files of the last round
  // are gone as well.
  EXPECT_EQ(Player_RescanSaveFiles(nullptr, 0, 0), 0);
  EXPECT_EQ(Player_GetSaveFileList().count, 0);
}

TEST_F(Table, AFilteredFileIsStoredButCountsForNoMask) {
  // A result of 0 marks the entry as filtered. A passes by its name and B by its kind, which
  // leaves C hidden.
  Player_SetSaveFileFilter([](const char16_t* name, int32_t kind) { return name[0] == u'A' || kind == 3 ? 1 : 0; });
  Player_RescanSaveFiles(nullptr, 0, 0);
  EXPECT_EQ(Player_GetSaveFileList().count, 3);
  EXPECT_EQ(Player_GetSaveFileList().entries[0].filtered, 1);  // C, reversed to the front
  EXPECT_EQ(Player_CountSaveFiles(~0u, ~0u), 2);
  EXPECT_EQ(Player_CountSaveFiles(1u << 5, 0), 1);
  // C is the first entry of kind 5 but is filtered, so pick 0 falls to A in the last row.
  EXPECT_EQ(S(Player_GetSaveFileName(0, 1u << 5, 0)), u"A.ROS");
  Player_ClearSaveFileList();  // keeps the filter
  Player_RescanSaveFiles(nullptr, 0, 0);
  EXPECT_EQ(Player_CountSaveFiles(~0u, ~0u), 2);
  Player_ResetSaveFileList();  // drops it
  Player_RescanSaveFiles(nullptr, 0, 0);
  EXPECT_EQ(Player_CountSaveFiles(~0u, ~0u), 3);
}

TEST_F(Table, The256thFileIsDroppedAndNamesKeep63Characters) {
  // An add returns the count after it, here i + 1.
  for (int32_t i = 0; i < SAVE_FILE_LIST_FILLED; ++i)
    EXPECT_EQ(Player_AddSaveFileEntry(5, u"X.ROS", u"X", i, i, 0, 0, 1), i + 1);
  // With a full table the count comes back unchanged, which is how a caller can notice that the
  // file was dropped.
  EXPECT_EQ(Player_AddSaveFileEntry(3, u"Late.REP", u"Late", 999, 0, 0, 0, 1), SAVE_FILE_LIST_FILLED);
  EXPECT_EQ(Player_GetSaveFileList().count, SAVE_FILE_LIST_FILLED);
  EXPECT_EQ(Player_GetSaveFileList().entries[SAVE_FILE_LIST_FILLED].kind, 0);  // never written
  EXPECT_EQ(Player_CountSaveFiles(1u << 3, 0), 0);

  // Device names of 63, 64 and more characters: at most 63 and a terminator.
  Player_ClearSaveFileList();
  // 63 characters just fit, 64 are one too many and 200 would run far past the array; all three
  // end up with the same 63.
  for (size_t length : {63u, 64u, 200u}) {
    const std::u16string name(length, u'n');
    const std::u16string display(length, u'd');
    Player_AddSaveFileEntry(5, name.c_str(), display.c_str(), 0, 0, 0, 0, 1);
  }
  const SaveFileList& t = Player_GetSaveFileList();
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(S(t.entries[i].name), std::u16string(63, u'n'));
    EXPECT_EQ(S(t.entries[i].display_name), std::u16string(63, u'd'));
  }
  Player_AddSaveFileEntry(5, nullptr, nullptr, 0, 0, 0, 0, 1);  // no names: empty ones
  EXPECT_EQ(S(t.entries[3].name), u"");
}

TEST_F(Table, RemovingAKeyOfThreeEntriesKeepsTheRestInOrderAndTellsTheView) {
  const int32_t keys[] = {1, 2, 1, 3, 1};
  // The detail holds the position of the add, so removing key 1 takes details 0, 2 and 4 and must
  // leave 1 and 3.
  for (int32_t i = 0; i < 5; ++i) Player_AddSaveFileEntry(5, u"F.ROS", u"F", keys[i], i, 0, 0, 1);
  int view = 0;
  EXPECT_EQ(Player_CountSaveFilesForView(&view, 0, ~0u, 0), 5);
  EXPECT_EQ(view_updates, 1);
  EXPECT_EQ(Player_GetSaveFileList().changed, 0);

  // The result is the number of entries left, not the number removed; a key that no entry has, as
  // 9 below, returns the same 2.
  EXPECT_EQ(Player_RemoveSaveFilesByKey(1), 2);
  const SaveFileList& t = Player_GetSaveFileList();
  EXPECT_EQ(t.changed, 1);
  EXPECT_EQ(t.entries[0].detail, 1);
  EXPECT_EQ(t.entries[1].detail, 3);
  EXPECT_EQ(t.entries[2].owner_key, 0);  // the former last entries are cleared
  EXPECT_EQ(t.entries[4].name[0], 0);
  EXPECT_EQ(Player_RemoveSaveFilesByKey(9), 2);

  // The view hears of the removal even when its count happens to match.
  view_count = 2;
  EXPECT_EQ(Player_CountSaveFilesForView(&view, 0, ~0u, 0), 2);
  EXPECT_EQ(view_updates, 2);
  EXPECT_EQ(t.changed, 0);
  EXPECT_EQ(Player_CountSaveFilesForView(&view, 0, ~0u, 0), 2);
  EXPECT_EQ(view_updates, 2);
}

TEST_F(Table, AddOneGivesOneMoreAndAChangedCountReachesTheView) {
  Player_RescanSaveFiles(nullptr, 0, 0);
  int view = 0;
  EXPECT_EQ(Player_CountSaveFilesForView(nullptr, 1, 1u << 5, 0), 3);  // no view: only the count
  EXPECT_EQ(view_updates, 0);
  EXPECT_EQ(Player_CountSaveFilesForView(&view, 1, 1u << 5, 0), 3);  // two rosters and the extra row
  EXPECT_EQ(view_count, 3);
  EXPECT_EQ(view_extra_row, 1);
  EXPECT_EQ(Player_CountSaveFilesForView(&view, 1, 1u << 5, 0), 3);
  EXPECT_EQ(view_updates, 1);
  // Without the extra row the count falls from 3 to 2, and that difference triggers the second
  // update.
  EXPECT_EQ(Player_CountSaveFilesForView(&view, 0, 1u << 5, 0), 2);
  EXPECT_EQ(view_count, 2);
  EXPECT_EQ(view_extra_row, 0);
}

TEST_F(Table, CopyTakesEveryField) {
  SaveFileEntry a{}, b{};
  a.kind = 4;
  a.filtered = 1;
  a.name[0] = u'Q';
  // The last element of the array, so a copy that stops short of it would show.
  a.display_name[63] = u'z';
  a.owner_key = 5;
  a.detail = 6;
  a.extra1 = 7;
  a.extra2 = 8;
  a.size = 9;
  Player_CopySaveFileEntry(&b, &a);
  // Each field of a was given a value other than zero while b started at zero, so a field left out
  // of the copy makes the bytes differ.
  EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);
}

}  // namespace save_file_list_test
