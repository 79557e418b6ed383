/*
 * Runs the save, load and delete screens over files placed by the fixture, with scripted user
 * answers, and checks the rows, prompts and state that follow. Open takes a screen through its
 * entry steps, after which Rows reads the file list through the type mask held in the screen
 * state. That state and the file list are reached through global accessors and outlast a single
 * call, so a test leaves one screen before it opens an unrelated one. Selecting a row then saves,
 * loads or deletes, and the tests compare the files on disk with the rows still listed.
 */
#include "shell/save/save_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/players/replay/save_file_list.h"
#include "shell/save/save_types.h"
#include "tests/shell/save_files_fixture.h"
#include "ui/menu/menu_process.h"

namespace save_screens_test {

using save_files_fixture::SAVE_FILES;

// Adds a menu process and the file-list services to SAVE_FILES, whose user, services, Put and
// Exists the tests use directly.
struct Screens : SAVE_FILES {
  MENU_PROCESS* process = nullptr;
  void SetUp() override {
    SAVE_FILES::SetUp();
    // As the shell's start-up hands the table its kinds and scan.
    static const SAVE_FILE_LIST_SERVICES files = {Main_GetSaveTypeBits, Main_FillListModel, nullptr, nullptr};
    // The table is static, so the address handed over here stays good after SetUp returns.
    Player_SetSaveFileServices(&files);
    Main_SetSaveScreenServices(nullptr);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x5A5A0001, nullptr));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no body runs with a null
    // process.
    ASSERT_NE(process, nullptr);
  }
  // Undoes SetUp in reverse. The screen exit and the id lookup both take the process, so they come
  // before it is destroyed, and the base fixture goes last.
  void TearDown() override {
    Main_SaveScreenExit(process);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    Player_SetSaveFileServices(nullptr);
    SAVE_FILES::TearDown();
  }
  // Enter, activate and refresh run in this order on the same process. The tests read rows and
  // counts only after all three.
  void Open(int32_t screen) {
    Main_GetSaveScreenEnterHandler(screen)(process);
    Main_SaveScreenActivate(process);
    Main_SaveScreenRefresh(process);
  }
  // The file rows shown, in the list's order.
  std::vector<std::u16string> Rows() const {
    const SAVE_SCREEN_STATE& s = Main_GetSaveScreenState();
    // The list functions take the 64-bit type mask as two 32-bit halves, low half first. Bit 32,
    // for example, arrives as bit 0 of hi.
    const uint32_t lo = static_cast<uint32_t>(s.type_mask), hi = static_cast<uint32_t>(s.type_mask >> 32);
    std::vector<std::u16string> out;
    for (int32_t r = 0; r < Player_CountSaveFiles(lo, hi); ++r) out.push_back(Player_GetSaveFileName(r, lo, hi));
    return out;
  }
  // Takes its argument by value, so the caller's vector keeps the list's own order.
  static std::vector<std::u16string> Sorted(std::vector<std::u16string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(Screens, EachScreenListsItsKindsAndNeverRecords) {
  for (const char* name : {"Roster.ROS", "Clip.REP", "Shot.tga", "Book.PRE", "Game Records.REC", "Today.LSF",
                           "Live.LRF", "Home.LND", "Show.LSC", "Slide.SLD", "Board.TPT", "Noext", "Weird.xyz"})
    file_test::PutFile(Path(name), "");
  // Rows are written in sorted order because only membership is checked here; the listing order is
  // checked further down.
  struct CASE {
    int32_t screen;
    std::vector<std::u16string> rows;
  } cases[] = {
      {SAVE_SCREEN_LOAD_GENERAL, {u"Roster.ROS", u"Slide.SLD"}},
      {SAVE_SCREEN_LOAD_MEDIA, {u"Book.PRE", u"Clip.REP", u"Shot.tga"}},
      {SAVE_SCREEN_DELETE_FILES, {u"Board.TPT", u"Book.PRE", u"Clip.REP", u"Roster.ROS", u"Shot.tga", u"Slide.SLD"}},
      {SAVE_SCREEN_DELETE_ALL,
       {u"Board.TPT", u"Book.PRE", u"Clip.REP", u"Home.LND", u"Live.LRF", u"Roster.ROS", u"Shot.tga", u"Show.LSC",
        u"Slide.SLD", u"Today.LSF"}},
  };
  for (const CASE& c : cases) {
    Open(c.screen);
    EXPECT_EQ(Sorted(Rows()), c.rows) << c.screen;
    EXPECT_EQ(Main_SaveScreenRowCount(), static_cast<int32_t>(c.rows.size()));
    // Leaves the screen on each pass, so the next Open does not start on top of the previous
    // screen's state.
    Main_SaveScreenExit(process);
  }
  // The model holds the files in the reverse of the listing order, "REC"
  // and names without an extension left out, each with its display name
  // and a size figure of at least 1; "Weird.xyz" is held but, of type 0,
  // has no bit to show it by.
  Open(SAVE_SCREEN_DELETE_ALL);
  const SAVE_LIST& list = Main_GetSaveList();
  std::vector<std::u16string> expected;
  // Walks the scan from its last entry to its first, which builds the names in the order the model
  // should hold them.
  for (int32_t i = list.count - 1; i >= 0; --i) {
    const std::u16string n = list.entries[i].name;
    if (n != u"Game Records.REC" && n != u"Noext" && n != u"Weird.xyz") expected.push_back(n);
  }
  // The extra one is "Weird.xyz": it counts in the raw list but not in the masked count below,
  // even with all 64 bits set.
  EXPECT_EQ(Player_GetSaveFileList().count, static_cast<int32_t>(expected.size()) + 1);
  ASSERT_EQ(Player_CountSaveFiles(~0u, ~0u), static_cast<int32_t>(expected.size()));
  for (int32_t r = 0; r < Player_CountSaveFiles(~0u, ~0u); ++r) {
    EXPECT_EQ(std::u16string(Player_GetSaveFileName(r, ~0u, ~0u)), expected[r]);
    // The files were created empty, so a size of 1 shows that zero bytes still count as one unit.
    EXPECT_EQ(Player_GetNthSaveFile(r, ~0u, ~0u)->size, 1);
  }
  const std::u16string first = Player_GetSaveFileName(0, ~0u, ~0u);
  // The display name ends before the last full stop, so "Slide.SLD" would show as "Slide".
  EXPECT_EQ(std::u16string(Player_GetSaveFileDisplayName(0, ~0u, ~0u)), first.substr(0, first.rfind(u'.')));
}

TEST_F(Screens, EmptyListsShowTheNewFileRowOrTheNoFilesBox) {
  Open(SAVE_SCREEN_SAVE_SETTINGS);
  EXPECT_EQ(Main_SaveScreenRowCount(), 1);
  // The token call names the new-file row as -1, while selection below returns 0 for the same row.
  EXPECT_EQ(Main_SaveScreenRowToken(-1).word, SAVE_TEXT_NEW_FILE_ROW | 1u);
  EXPECT_EQ(Main_SaveScreenRowTypeText(0), 0u);
  EXPECT_FALSE(user.Saw(SAVE_TEXT_NO_FILES));
  EXPECT_EQ(Main_SaveScreenSelectByName(process), 0);  // the new-file row
  Main_SaveScreenExit(process);

  Open(SAVE_SCREEN_LOAD_GENERAL);
  EXPECT_EQ(Main_SaveScreenRowCount(), 0);
  EXPECT_TRUE(user.Saw(SAVE_TEXT_NO_FILES));
}

TEST_F(Screens, SavingANewFileAddsARowAndEndsTheLeavePrompt) {
  // Both lambdas must agree on 12 bytes, since the writer gets only a pointer and no length.
  services.settings_snapshot_size = [] { return uint32_t{12}; };
  services.write_settings_snapshot = [](void* out) { std::memset(out, 'S', 12); };
  Use();
  Put("Other.ROS", Image(""));
  Open(SAVE_SCREEN_SAVE_SETTINGS);
  ASSERT_EQ(Main_SaveScreenRowCount(), 1);  // the roster is not a settings file
  Main_SaveScreenLeavePrompt(process);
  EXPECT_TRUE(user.Saw(SAVE_TEXT_LEAVE));

  // Texts seen so far are dropped, so that later checks on seen cover only what follows.
  user.seen.clear();
  user.typing = true;
  user.typed = u"Mine";
  // Row 0 is the new-file row. Selecting it takes the typed "Mine", and the file lands on disk
  // with the settings extension added.
  Main_SaveScreenSelect(process, 0);
  EXPECT_TRUE(Exists("Mine.STG"));
  EXPECT_EQ(Main_SaveScreenRowCount(), 2);
  EXPECT_EQ(Rows(), std::vector<std::u16string>{u"Mine.STG"});
  // File rows now start at 1, below the new-file row, so the two rows are that one and "Mine.STG".
  EXPECT_EQ(Main_GetSaveScreenState().save_first_row, 1);
  user.seen.clear();
  Main_SaveScreenLeavePrompt(process);
  // With the save done the leave prompt shows no text, and the dialog version answers 1 at once.
  EXPECT_EQ(Main_SaveScreenLeaveDialogPrompt(process), 1);
  EXPECT_TRUE(user.seen.empty());

  // The selection name picks its row one further down in save mode.
  std::u16string(u"mine.stg").copy(Main_GetSaveScreenState().selection_name, 8);
  // copy writes the eight characters of "mine.stg" without a terminator, so it is added by hand.
  // The lower-case name still finds "Mine.STG", as the match ignores case.
  Main_GetSaveScreenState().selection_name[8] = 0;
  EXPECT_EQ(Main_SaveScreenSelectByName(process), 1);
}

TEST_F(Screens, DeleteAndLoadFromTheList) {
  Put("Old.ROS", Image(""));
  Open(SAVE_SCREEN_DELETE_FILES);
  ASSERT_EQ(Rows(), std::vector<std::u16string>{u"Old.ROS"});
  // Answers are keyed by the text of the question, so the delete goes through only if this
  // confirmation is the one asked.
  user.answers[SAVE_TEXT_CONFIRM_DELETE] = {MENU_RESULT_YES};
  Main_SaveScreenSelect(process, 0);
  EXPECT_FALSE(Exists("Old.ROS"));
  EXPECT_TRUE(Rows().empty());

  // A damaged file deleted at the load prompt leaves the list.
  services.settings_snapshot_size = [] { return uint32_t{12}; };
  Use();
  Put("Bad.STG", "not a save");
  Open(SAVE_SCREEN_LOAD_GENERAL);
  ASSERT_EQ(Rows(), std::vector<std::u16string>{u"Bad.STG"});
  // Two questions follow each other here: the damaged-file prompt is answered with delete, and
  // that choice asks for its own confirmation.
  user.answers[SAVE_TEXT_DAMAGED] = {MENU_RESULT_DELETE};
  user.answers[SAVE_TEXT_CONFIRM_DELETE] = {MENU_RESULT_YES};
  Main_SaveScreenSelect(process, 0);
  EXPECT_FALSE(Exists("Bad.STG"));
  EXPECT_TRUE(Rows().empty());
}

TEST_F(Screens, ExitReturnsToIdleAndTheCreatePlayerStateClearsFlags) {
  Open(SAVE_SCREEN_SAVE_REPLAY);
  EXPECT_EQ(Main_IsMediaSaveActive(), 1);
  EXPECT_EQ(Main_GetSaveScreenState().save_type, SAVE_TYPE_REPLAY);
  Main_SaveScreenExitReplay(process);
  // Held by reference, so the checks after later calls read the live state and not a copy from
  // this point.
  const SAVE_SCREEN_STATE& s = Main_GetSaveScreenState();
  EXPECT_EQ(Main_IsMediaSaveActive(), 0);
  EXPECT_EQ(s.mode, SAVE_SCREEN_IDLE);
  // The idle mask has all 64 bits set, so leaving a screen also drops its restriction to certain
  // kinds.
  EXPECT_EQ(s.type_mask, ~uint64_t{0});
  EXPECT_EQ(s.save_type, SAVE_TYPE_REPLAY);  // kept
  Main_SaveScreenSelect(process, 0);          // idle: nothing happens

  Open(SAVE_SCREEN_LOAD_GREATEST);
  EXPECT_EQ(s.row_filter, SAVE_ROW_FILTER_HISTORIC);
  // Setting the state directly must clear the historic row filter left by the screen opened above,
  // or the new list would be filtered by it.
  Main_SetSaveScreenState(SAVE_SCREEN_SAVE, SAVE_TYPE_SHARE_ROSTER, Main_GetSaveTypeBits(SAVE_TYPE_SHARE_ROSTER));
  EXPECT_EQ(s.mode, SAVE_SCREEN_SAVE);
  EXPECT_EQ(s.row_filter, SAVE_ROW_FILTER_NONE);
  EXPECT_EQ(s.confirm_skip, 0);
  EXPECT_EQ(Main_SaveScreenLegendText(), SAVE_TEXT_LEGEND);
  // Load mode with only bit 4 set gives the roster legend, where the save state above gave the
  // general one.
  Main_SetSaveScreenState(SAVE_SCREEN_LOAD, 0, uint64_t{1} << 4);
  EXPECT_EQ(Main_SaveScreenLegendText(), SAVE_TEXT_LEGEND_ROSTER);
}

}  // namespace save_screens_test
