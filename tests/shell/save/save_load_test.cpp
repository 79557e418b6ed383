#include "shell/save/save_load.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/roster/roster_data.h"
#include "presentation/replay/export/save_summary.h"
#include "shell/save/save_write.h"
#include "tests/shell/save_files_fixture.h"
#include "tools/roster/roster_writer.h"

namespace save_load_test {

using save_files_fixture::SAVE_FILES;

struct Loads : SAVE_FILES {};

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

const std::vector<uint8_t>& DefaultBlob() {
  static const std::vector<uint8_t> blob = [] {
    ROSTER_WRITER w;
    EXPECT_TRUE(RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED));
    return w.Blob();
  }();
  return blob;
}

void InstallDefaultRoster() {
  RosterData_SetServices(nullptr);
  RosterData_SetInstallSteps(nullptr);
  RosterData_Init();
  ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(DefaultBlob()).data(), 0), 1) << RosterData_GetLastError();
}

std::vector<uint8_t> SavedRoster() {
  std::vector<uint8_t> out(RosterData_GetSaveSize());
  if (!out.empty()) RosterData_SaveTo(out.data());
  return out;
}

TEST_F(Loads, KindsTheLoadPathRefusesOrDefers) {
  Put("Net.ORS", Image(""));
  Put("Me.USR", Image(std::string(47036, '\0')));
  Put("Web.OUS", Image(""));
  Put("Board.TPT", "");
  Put("Reel.HCR", "x");
  struct CASE {
    const char16_t* name;
    int32_t result;
    std::vector<uint32_t> boxes;
  } cases[] = {
      {u"Net.ORS", SAVE_LOAD_FAILED, {SAVE_TEXT_REFUSE_ONLINE_ROSTER}},
      {u"Me.USR", SAVE_LOAD_FAILED, {SAVE_TEXT_REFUSE_PROFILE}},
      {u"Web.OUS", SAVE_LOAD_FAILED, {SAVE_TEXT_REFUSE_PROFILE}},
      {u"Board.TPT", SAVE_LOAD_FAILED, {}},  // nothing is read, no message
      {u"Reel.HCR", SAVE_LOAD_REEL_DEFERRED, {}},
      {u"Missing.ROS", SAVE_LOAD_FAILED, {}},
  };
  for (const CASE& c : cases) {
    user.seen.clear();
    disk.trace.clear();
    EXPECT_EQ(Main_LoadSaveByName(nullptr, -1, c.name), c.result) << std::string(c.name, c.name + 3);
    EXPECT_EQ(user.seen, c.boxes);
    EXPECT_FALSE(Read());
  }
}

// A type whose owner gives no size cannot be read: the load fails with the
// load error and reads nothing, so a good file is never offered for
// deletion.
TEST_F(Loads, UnknownSizeFailsWithTheLoadErrorAndReadsNothing) {
  RosterData_Init();  // no roster installed: its save size is 0
  Put("Roster.ROS", Image(std::string(5000, 'r')));
  Put("Sliders.SLD", Image("s"));
  user.answers[SAVE_TEXT_DAMAGED] = {MENU_RESULT_DELETE, MENU_RESULT_DELETE};
  user.answers[SAVE_TEXT_CONFIRM_DELETE] = {MENU_RESULT_YES, MENU_RESULT_YES};
  for (const char16_t* name : {u"Roster.ROS", u"Sliders.SLD"}) {
    user.seen.clear();
    EXPECT_EQ(Main_LoadSaveByName(nullptr, -1, name), SAVE_LOAD_FAILED);
    EXPECT_EQ(user.seen, std::vector<uint32_t>{SAVE_TEXT_LOAD_FAILED});
  }
  EXPECT_EQ(Main_LoadListedSave(Index(u"Roster.ROS")), 0);
  EXPECT_FALSE(Read());
  EXPECT_TRUE(Exists("Roster.ROS"));
  EXPECT_TRUE(Exists("Sliders.SLD"));
}

// A read whose command fails still has its header checked first: the
// buffer does not hold the file, so the damaged-file prompt comes, not the
// load error.
TEST_F(Loads, AFailedReadStillChecksTheHeader) {
  Put("Game Records.REC", Image(""));
  disk.fail_read = true;
  EXPECT_EQ(Main_LoadListedSave(Index(u"Game Records.REC")), 0);
  EXPECT_TRUE(Read());
  EXPECT_TRUE(user.Saw(SAVE_TEXT_DAMAGED));
  EXPECT_FALSE(user.Saw(SAVE_TEXT_LOAD_FAILED));
  EXPECT_TRUE(Exists("Game Records.REC"));  // Keep is the first answer
}

// The start-up loader reads and checks these but applies and records
// nothing; a changed byte goes to the prompt.
TEST_F(Loads, StartUpLoaderChecksSharedSettingsAndRecordsWithoutApplying) {
  static int applied = 0;
  static const SAVE_LOAD_SERVICES load = [] {
    SAVE_LOAD_SERVICES s{};
    s.restore_settings = [](const void*, uint32_t) { return ++applied; };
    return s;
  }();
  Main_SetLoadServices(&load);
  services.settings_snapshot_size = [] { return uint32_t{20}; };
  Use();
  Put("Share.SST", Image(std::string(20, 's')));
  Put("Game Records.REC", Image(""));
  user.seen.clear();
  EXPECT_EQ(Main_LoadListedSave(Index(u"Share.SST")), 1);
  EXPECT_EQ(Main_LoadListedSave(Index(u"Game Records.REC")), 1);
  EXPECT_EQ(applied, 0);
  EXPECT_FALSE(Main_IsSaveEntryValid(AUTOSAVE_ENTRY_RECORDS));
  EXPECT_FALSE(user.Saw(SAVE_TEXT_DAMAGED));
  EXPECT_EQ(disk.trace, (std::vector<std::string>{"read 32", "read 32"}));

  std::string bad = Image("");
  bad[20] = 1;
  Put("Game Records.REC", bad);
  EXPECT_EQ(Main_LoadListedSave(Index(u"Game Records.REC")), 0);
  EXPECT_TRUE(user.Saw(SAVE_TEXT_DAMAGED));
}

TEST_F(Loads, StartUpLoadsTheLastListedRoster) {
  InstallDefaultRoster();
  const std::vector<uint8_t> saved = SavedRoster();
  // A second league from another seed, of the same size.
  ROSTER_WRITER w;
  ASSERT_TRUE(RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED + 1, ROSTER_WRITER_LEAGUE{}));
  const std::vector<uint8_t> second = RosterWriter_SavedForm(w.Blob());
  ASSERT_EQ(second.size(), saved.size());
  Put("First.ROS", Image(Bytes(saved)));
  Put("Second.ROS", Image(Bytes(second)));
  const SAVE_LIST& list = Main_GetSaveList();
  ASSERT_EQ(list.count, 2);
  const std::u16string last = list.entries[1].name;

  EXPECT_EQ(Main_LoadSaveOfType(nullptr, SAVE_TYPE_ROSTER), 1);
  const SAVE_ENTRY_INFO* e = Main_GetSaveEntryInfo(AUTOSAVE_ENTRY_ROSTER);
  EXPECT_EQ(std::u16string(e->file_name), last);
  EXPECT_NE(e->second_id, -1);
  const std::vector<uint8_t> now = SavedRoster();
  EXPECT_EQ(now, last == u"Second.ROS" ? second : saved);
}

// The live roster is checked whole before a byte of it changes.
TEST_F(Loads, LivingRosterIsCheckedBeforeItIsCopied) {
  InstallDefaultRoster();
  const std::vector<uint8_t> before = SavedRoster();
  std::string blob = Bytes(DefaultBlob());
  blob.resize(SAVE_LIVING_ROSTER_BLOB, '\0');
  std::string broken = blob;
  std::memset(broken.data() + 4, 0xFF, 64);  // table pointers leave the blob
  Put("Live.LRF", Image(broken));
  EXPECT_EQ(Main_LoadSaveAt(Index(u"Live.LRF")), 0);
  EXPECT_EQ(SavedRoster(), before);

  Put("Live.LRF", Image(blob));
  EXPECT_EQ(Main_LoadSaveAt(Index(u"Live.LRF")), 1) << RosterData_GetLastError();
  EXPECT_EQ(SavedRoster(), before);  // the same league, fixed up again
}

TEST_F(Loads, AllEightSlotsInUseAsksWhichToReplace) {
  for (int32_t s = 0; s < 8; ++s) VelkoMenu_CreateNamedUserSlot(s, std::u16string(1, static_cast<char16_t>(u'A' + s)).c_str(), 1);
  Put("Web.OUS", Image(""));
  struct CASE {
    std::vector<int32_t> choose, confirm;
    int32_t result;
  } cases[] = {
      {{-1}, {}, 0},                       // the list cancelled
      {{3}, {MENU_RESULT_CANCEL}, 0},      // the confirmation cancelled
      {{3}, {MENU_RESULT_OK}, 1},
  };
  for (const CASE& c : cases) {
    user.answers[SAVE_TEXT_CHOOSE_SLOT] = c.choose;
    user.answers[SAVE_TEXT_CONFIRM_REPLACE] = c.confirm;
    user.seen.clear();
    disk.trace.clear();
    EXPECT_EQ(Main_LoadListedSave(Index(u"Web.OUS")), c.result);
    EXPECT_EQ(Read(), c.result == 1);
    EXPECT_TRUE(user.Saw(SAVE_TEXT_CHOOSE_SLOT));
  }
  // Without a user the list cancels.
  VelkoMenu_SetDialogAnswers(nullptr);
  EXPECT_EQ(Main_LoadListedSave(Index(u"Web.OUS")), 0);
}

TEST_F(Loads, DamagedProfileLeavesTheManagerReady) {
  std::string image = Image(std::string(47036, '\0'));
  image[100] ^= 1;
  Put("Ann.USR", image);
  Main_GetSaveManager().ready = 0;
  EXPECT_EQ(Main_LoadUserProfile(nullptr, SAVE_TYPE_PROFILE, -1, u"Ann.USR", nullptr, 0), 0);
  EXPECT_TRUE(user.Saw(SAVE_TEXT_DAMAGED));
  EXPECT_EQ(Main_GetSaveManager().ready, 1);
  EXPECT_EQ(Main_LoadUserProfile(nullptr, SAVE_TYPE_ROSTER, -1, u"Ann.USR", nullptr, 0), 0);

  // A name that lists a file of another type, shorter than a profile, is
  // refused as a profile: nothing is read past its buffer.
  Put("Ann.REC", Image(""));
  Put("Ann.OUS", Image(""));
  user.seen.clear();
  EXPECT_EQ(Main_LoadUserProfile(nullptr, SAVE_TYPE_PROFILE, -1, u"Ann.REC", nullptr, 3), 0);
  EXPECT_EQ(Main_LoadUserProfile(nullptr, SAVE_TYPE_ONLINE_PROFILE, -1, u"Ann.OUS", nullptr, 3), 0);
  EXPECT_EQ(user.seen, (std::vector<uint32_t>{SAVE_TEXT_READING, SAVE_TEXT_PROFILE_REFUSED, SAVE_TEXT_READING,
                                              SAVE_TEXT_PROFILE_REFUSED}));
  EXPECT_FALSE(VelkoMenu_IsUserSlotActive(3));

  // A good profile goes into the slot under the file's name.
  std::string block(47036, '\0');
  const char16_t ann[] = u"Ann";
  std::memcpy(block.data() + offsetof(USER_SLOT, name), ann, sizeof(ann));
  Put("Ann.USR", Image(block));
  EXPECT_EQ(Main_LoadUserProfile(nullptr, SAVE_TYPE_PROFILE, -1, u"Ann.USR", nullptr, 2), 1);
  ASSERT_TRUE(VelkoMenu_GetUserSlot(2));
  EXPECT_EQ(std::u16string(VelkoMenu_GetUserSlot(2)->name), u"Ann");
}

TEST_F(Loads, LeagueSavesGiveTheirResultCodeAndEntry) {
  static int32_t mode = 0;
  static int32_t kinds_read = 0;
  static int32_t started = 0;
  services.league_save_size = [](int32_t) { return uint32_t{24}; };
  services.league_mode = [] { return mode; };
  Use();
  static const SAVE_LOAD_SERVICES load = [] {
    SAVE_LOAD_SERVICES s{};
    s.read_league_save = [](int32_t kind, const void*, uint32_t) {
      kinds_read = kinds_read * 10 + kind;
      return 1;
    };
    s.local_option_b = [] { return 1; };
    s.start_loaded_game = [](MENU_PROCESS*) { ++started; };
    return s;
  }();
  Main_SetLoadServices(&load);
  struct CASE {
    const char* file;
    int32_t mode, result, entry;
  } cases[] = {
      {"League.FXG", 1, SAVE_LOAD_FRANCHISE, AUTOSAVE_ENTRY_FRANCHISE},
      {"League.PMG", 2, SAVE_LOAD_PLAYOFF, AUTOSAVE_ENTRY_PLAYOFF},
      {"League.CMG", 3, SAVE_LOAD_CAREER, AUTOSAVE_ENTRY_CAREER},
      {"League.EXG", 0, SAVE_LOAD_DONE, -1},
  };
  for (const CASE& c : cases) {
    Main_ResetSaveRegistry();
    mode = c.mode;
    Put(c.file, Image(std::string(24, 'L')));
    const std::u16string name = file_test::W(c.file);
    EXPECT_EQ(Main_LoadSaveByName(nullptr, -1, name.c_str()), c.result) << c.file;
    if (c.entry >= 0) {
      EXPECT_EQ(EntryFile(c.entry), name);
    }
  }
  EXPECT_EQ(kinds_read, 234);  // FXG 0, PMG 2, CMG 3, EXG 4
  EXPECT_EQ(started, 1);       // only the exhibition starts at once
}

// A league save carries the save summary between its header and the
// league's payload; one written before saves carried it loads as it was
// and leaves the summary to be filled again; the newest summarised save
// of the device fills the summary.
TEST_F(Loads, ALeagueSaveCarriesTheSummaryAndOneWrittenBeforeItStillLoads) {
  static std::string league_read;
  services.league_save_size = [](int32_t) { return uint32_t{24}; };
  services.league_mode = [] { return 2; };
  services.write_league_save = [](int32_t, void* out) { std::memset(out, 'P', 24); };
  Use();
  static const SAVE_LOAD_SERVICES load = [] {
    SAVE_LOAD_SERVICES s{};
    s.read_league_save = [](int32_t, const void* payload, uint32_t size) {
      league_read.assign(static_cast<const char*>(payload), size < 24 ? size : 24);
      return 1;
    };
    return s;
  }();
  Main_SetLoadServices(&load);
  SaveSummaryRecord* r = Replay_GetSaveSummary();
  ASSERT_NE(r, nullptr);
  const uint32_t summary = Replay_GetSaveSummarySize();
  std::memset(r->block.section1, 0x5A, sizeof r->block.section1);
  r->picture_memory[7] = 0xC3;
  std::string expected(summary, '\0');
  ASSERT_EQ(Replay_WriteSaveSummary(expected.data(), summary), 1);

  user.typing = true;
  user.typed = u"Cup";
  ASSERT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_PLAYOFF), 1);
  const std::string file = file_test::GetFile(Path("Cup.PMG"));
  ASSERT_EQ(file.size(), Save_RoundSize(8 + summary + 24));
  EXPECT_TRUE(Main_CheckSaveHeader(file.data(), static_cast<uint32_t>(file.size())));
  EXPECT_EQ(file.substr(8, summary), expected) << "the summary at the front";
  EXPECT_EQ(file.substr(8 + summary, 24), std::string(24, 'P')) << "the league after it";

  // Read back into a cleared record with the league.
  Replay_ResetSaveSummarySections(r);
  r->picture_memory[7] = 0;
  Replay_InvalidateSaveSummary();
  EXPECT_EQ(Main_LoadSaveByName(nullptr, -1, u"Cup.PMG"), SAVE_LOAD_PLAYOFF);
  EXPECT_EQ(league_read, std::string(24, 'P'));
  EXPECT_EQ(Replay_IsSaveSummaryFilled(), 1);
  EXPECT_EQ(r->block.section1[100], 0x5A);
  EXPECT_EQ(r->picture_memory[7], 0xC3);

  // A save from before the summary: the league loads, nothing is damaged.
  Put("Old.PMG", Image(std::string(24, 'O')));
  user.seen.clear();
  EXPECT_EQ(Main_LoadSaveByName(nullptr, -1, u"Old.PMG"), SAVE_LOAD_PLAYOFF);
  EXPECT_EQ(league_read, std::string(24, 'O'));
  EXPECT_FALSE(user.Saw(SAVE_TEXT_DAMAGED));
  EXPECT_EQ(Replay_IsSaveSummaryFilled(), 0) << "filled again from a save that has one";
  EXPECT_EQ(r->block.section1[100], 0x5A) << "and kept as it was meanwhile";

  Replay_ResetSaveSummarySections(r);
  EXPECT_EQ(Main_LoadCurrentSlotSave(r, nullptr, 0), 1) << "the one summarised save of the device";
  EXPECT_EQ(r->block.section1[100], 0x5A);
  Main_SetLoadServices(nullptr);
}

// The boot's profile step: a slot in use gives way to the highest free
// one, and the file taken is the last one not named after an active user.
TEST_F(Loads, ProfileForASlotSkipsActiveUsersNames) {
  auto profile = [](const char16_t* name) {
    std::string block(47036, '\0');
    std::memcpy(block.data() + offsetof(USER_SLOT, name), name, 2 * std::u16string(name).size());
    return Image(block);
  };
  Put("Ann.USR", profile(u"Ann"));
  Put("Bob.USR", profile(u"Bob"));
  const SAVE_LIST& list = Main_GetSaveList();
  const std::u16string last = list.entries[1].name;
  const std::u16string other = list.entries[0].name;
  VelkoMenu_CreateNamedUserSlot(0, last.substr(0, 3).c_str(), 1);  // the last file is slot 0's user
  GameMode_SetCurrentUser(nullptr);
  EXPECT_EQ(Main_LoadUserProfileFor(nullptr, 0), 1);
  ASSERT_TRUE(VelkoMenu_GetUserSlot(7));
  EXPECT_EQ(std::u16string(VelkoMenu_GetUserSlot(7)->name), other.substr(0, 3));
  EXPECT_EQ(EntryFile(Main_GetProfileSaveEntry(7)), other);
  EXPECT_EQ(GameMode_GetCurrentUser(), nullptr);
}

TEST_F(Loads, KindCheckAndSilentWrapperLoads) {
  Put("Game Records.REC", Image(""));
  Put("Junk", "x");
  user.seen.clear();
  EXPECT_EQ(Main_CheckSaveKind(Index(u"Game Records.REC"), SAVE_TYPE_ROSTER), 0);
  EXPECT_EQ(user.seen, std::vector<uint32_t>{SAVE_TEXT_WRONG_KIND});
  EXPECT_EQ(Main_CheckSaveKind(Index(u"Game Records.REC"), SAVE_TYPE_RECORDS), 1);
  EXPECT_EQ(Main_CheckSaveKind(Index(u"Junk"), SAVE_TYPE_DAMAGED), 0);
  EXPECT_EQ(Main_GetSaveManager().error, SAVE_ERROR_DAMAGED);
  EXPECT_EQ(Main_CheckSaveKind(5, SAVE_TYPE_RECORDS), 0);

  // The registry wrappers load silently and leave the flag clear, loaded or
  // not.
  EXPECT_EQ(Main_LoadAutosaveRoster(nullptr), 0);  // the entry names no file
  Main_SetSaveEntry(AUTOSAVE_ENTRY_ROSTER, 0, -1, u"Gone.ROS", u"Gone", 0);
  EXPECT_EQ(Main_LoadAutosaveRoster(nullptr), 0);
  EXPECT_EQ(Main_GetSaveManager().silent, 0);
  Main_SetSaveEntry(AUTOSAVE_ENTRY_RECORDS, 0, -1, u"Game Records.REC", u"Game Records", 0);
  user.seen.clear();
  EXPECT_EQ(Main_LoadAutosaveEntry(nullptr, AUTOSAVE_ENTRY_RECORDS), 1);
  EXPECT_FALSE(user.Saw(SAVE_TEXT_READ_DONE));
  EXPECT_EQ(Main_GetSaveManager().silent, 0);
}

}  // namespace save_load_test
