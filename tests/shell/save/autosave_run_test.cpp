#include "shell/save/autosave_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/replay/export/save_summary.h"
#include "tests/shell/save_files_fixture.h"

namespace autosave_run_test {

using save_files_fixture::SAVE_FILES;

int completions = 0;

struct Autosaves : SAVE_FILES {
  void SetUp() override {
    SAVE_FILES::SetUp();
    completions = 0;
    Main_SetAutosaveEnabled(1);
    services.settings_snapshot_size = [] { return uint32_t{12}; };
    services.write_settings_snapshot = [](void* out) { std::memset(out, 'S', 12); };
    AllowAutosaves();
    disk.trace_notice = true;
  }
};

// One run: the queued entries in order, then the settings that changed,
// each created while its notice shows and the in-game state names its
// type; then the queue is empty and the completion callback ran once.
TEST_F(Autosaves, OneRunWritesTheQueueInOrder) {
  Main_SetSaveEntry(AUTOSAVE_ENTRY_RECORDS, 0, 0, u"Game Records.REC", u"Game Records", 0);
  Main_SetSaveEntry(AUTOSAVE_ENTRY_BILLBOARD, 0, 0, u"Board.TPT", u"Board", 0);
  Main_SetSaveEntry(AUTOSAVE_ENTRY_SETTINGS, 0, 0, u"Settings.STG", u"Settings", 0);
  ASSERT_EQ(Main_QueueAutosave(AUTOSAVE_ENTRY_RECORDS), 1);
  ASSERT_EQ(Main_QueueAutosave(AUTOSAVE_ENTRY_BILLBOARD), 1);
  Main_MarkSettingsChanged();
  Autosave_SetCompletionCallback([](void*) { ++completions; });

  Main_RunAutosaves(nullptr);
  EXPECT_EQ(disk.trace, (std::vector<std::string>{
                            "notice 9AF14851 type 14", "create", "write 32", "close",  //
                            "notice 808B02D9 type 25", "create", "write 0", "close",   //
                            "notice 5BB5FBEC type 1", "create", "write 32", "close",   //
                        }));
  EXPECT_EQ(file_test::GetFile(Path("Game Records.REC")), Image(""));
  EXPECT_EQ(file_test::GetFile(Path("Board.TPT")), "");
  EXPECT_EQ(file_test::GetFile(Path("Settings.STG")), Image(std::string(12, 'S')));
  EXPECT_FALSE(user.Saw(SAVE_TEXT_SAVED));  // silent
  EXPECT_EQ(Main_GetAutosaveQueueCount(), 0);
  EXPECT_EQ(Main_IsSettingsChanged(), 0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Autosave_GetCompletionCallback(), nullptr);
  EXPECT_EQ(VelkoMenu_GetNoticeText(), 0u);
  EXPECT_EQ(Autosave_IsInGameSaveRunning(), 0);
}

// A run started from inside a run (here its completion callback) does
// nothing; the entry it queued waits for the next frame.
TEST_F(Autosaves, ARunDoesNotReEnter) {
  Main_SetSaveEntry(AUTOSAVE_ENTRY_RECORDS, 0, 0, u"Game Records.REC", u"Game Records", 0);
  Main_QueueAutosave(AUTOSAVE_ENTRY_RECORDS);
  Autosave_SetCompletionCallback([](void*) {
    ++completions;
    Main_QueueAutosave(AUTOSAVE_ENTRY_RECORDS);
    Main_RunAutosaves(nullptr);
  });
  Main_RunAutosaves(nullptr);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(disk.trace.size(), 4u);
  EXPECT_EQ(Main_GetAutosaveQueueCount(), 1);
  Main_RunAutosaves(nullptr);
  EXPECT_EQ(disk.trace.size(), 8u);
}

TEST_F(Autosaves, EntriesThatCannotBeWrittenAreSkippedSilently) {
  static int32_t mode = 2;
  services.league_mode = [] { return mode; };
  services.league_save_size = [](int32_t) { return uint32_t{40}; };
  services.write_league_save = [](int32_t, void* out) { std::memset(out, 'L', 40); };
  Use();
  Main_SetSaveEntry(AUTOSAVE_ENTRY_FRANCHISE, 0, 0, u"League.FXG", u"League", 0);  // not in franchise mode
  Main_SetSaveEntry(AUTOSAVE_ENTRY_HOME, 0, 0, u"Home.LND", u"Home", 0);          // no owner: no size
  Main_SetSaveEntry(AUTOSAVE_ENTRY_REPLAY, 0, 0, u"Clip.REP", u"Clip", 0);        // no automatic save
  Main_SetSaveEntry(AUTOSAVE_ENTRY_PLAYOFF, 0, 0, u"Cup.PMG", u"Cup", 0);
  for (int32_t e : {AUTOSAVE_ENTRY_FRANCHISE, AUTOSAVE_ENTRY_HOME, AUTOSAVE_ENTRY_REPLAY, AUTOSAVE_ENTRY_PLAYOFF})
    Main_QueueAutosave(e);
  disk.full = true;  // a new file needs free blocks
  Main_RunAutosaves(nullptr);
  EXPECT_TRUE(disk.trace.empty());
  EXPECT_TRUE(user.seen.empty());
  EXPECT_EQ(Main_GetAutosaveQueueCount(), 0);

  disk.full = false;
  Main_QueueAutosave(AUTOSAVE_ENTRY_PLAYOFF);
  Main_SetAutosaveEnabled(0);  // switched off: nothing runs, the queue waits
  Main_RunAutosaves(nullptr);
  EXPECT_TRUE(disk.trace.empty());
  EXPECT_EQ(Main_GetAutosaveQueueCount(), 1);
  Main_SetAutosaveEnabled(1);
  Main_RunAutosaves(nullptr);
  // The summary between the header and the league.
  const std::string cup = file_test::GetFile(Path("Cup.PMG"));
  const uint32_t summary = Replay_GetSaveSummarySize();
  ASSERT_EQ(cup.size(), Save_RoundSize(8 + summary + 40));
  EXPECT_TRUE(Main_CheckSaveHeader(cup.data(), static_cast<uint32_t>(cup.size())));
  EXPECT_EQ(cup.substr(8 + summary, 40), std::string(40, 'L'));
}

// The registry's pending game-state image is written like a queued entry,
// header stamped, and counts as work on its own.
TEST_F(Autosaves, ThePendingImageIsWrittenToItsEntry) {
  Main_InstallSaveLoads();  // the registry takes the settings snapshot from the manager's table
  Autosave_InitPendingImage();
  Autosave_RefreshPendingImage();
  Main_SetSaveEntry(AUTOSAVE_ENTRY_SETTINGS, 0, 0, u"Game.STG", u"Game", 0);
  ASSERT_EQ(Autosave_ArmPendingImage(AUTOSAVE_ENTRY_SETTINGS), 1);
  ASSERT_EQ(Main_GetAutosaveQueueCount(), 0);
  Main_RunAutosaves(nullptr);
  EXPECT_EQ(file_test::GetFile(Path("Game.STG")), Image(std::string(12, 'S')));
  EXPECT_EQ(disk.trace.front(), "notice 5BB5FBEC type 1");
  EXPECT_EQ(Autosave_GetPendingImage(), nullptr);
  disk.trace.clear();
  Main_RunAutosaves(nullptr);
  EXPECT_TRUE(disk.trace.empty());
}

TEST_F(Autosaves, NewDefaultFilesGoToTheirEntries) {
  struct CASE {
    int32_t type, entry;
    const char16_t* extension;
  } cases[] = {{SAVE_TYPE_SETTINGS, 0, u".STG"},      {SAVE_TYPE_ROSTER, 1, u".ROS"},
               {SAVE_TYPE_RECORDS, 15, u".REC"},      {SAVE_TYPE_SLIDERS, 16, u".SLD"},
               {SAVE_TYPE_BILLBOARD, 20, u".TPT"},    {SAVE_TYPE_LEAGUE_TODAY, 21, u".LSF"},
               {SAVE_TYPE_LIVING_ROSTER, 22, u".LRF"}, {SAVE_TYPE_HOME, 24, u".LND"},
               {SAVE_TYPE_SHOWCASE, 25, u".LSC"}};
  for (const CASE& c : cases) {
    EXPECT_EQ(Main_StartAutosaveOf(c.type, 0, 7), 1);
    ASSERT_TRUE(Main_IsSaveEntryValid(c.entry)) << c.type;
    const std::u16string name = EntryFile(c.entry);
    EXPECT_EQ(name.substr(name.size() - 4), c.extension);
    EXPECT_EQ(Main_GetSaveEntryInfo(c.entry)->second_id, 7);
  }
  EXPECT_EQ(Main_GetAutosaveQueueCount(), 9);
  for (int32_t type : {SAVE_TYPE_REPLAY, SAVE_TYPE_EXHIBITION, SAVE_TYPE_DAMAGED}) EXPECT_EQ(Main_StartAutosaveOf(type, 0, 0), 0);

  VelkoMenu_CreateNamedUserSlot(2, u"Kim", 1);
  EXPECT_EQ(Main_StartAutosaveOf(SAVE_TYPE_PROFILE, 2, 0), 1);
  EXPECT_EQ(EntryFile(9), u"Kim.USR");

  Main_StartAutosaveOfNumbered(12, 0, 0);
  const std::u16string ofg = EntryFile(AUTOSAVE_ENTRY_ONLINE_FRANCHISE);
  EXPECT_EQ(ofg.substr(ofg.size() - 6), u"12.OFG");

  // Written at once, with the entry's notice.
  EXPECT_EQ(Main_AutosaveNow(nullptr, SAVE_TYPE_RECORDS), 0);
  Autosave_ForgetFile(EntryFile(AUTOSAVE_ENTRY_HOME).c_str());
  EXPECT_EQ(Main_AutosaveNow(nullptr, SAVE_TYPE_HOME), 0);
}

}  // namespace autosave_run_test
