#include "shell/save/save_manager.h"
#include "ui/menu/dialogs/dialog_core.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/file/disk_device.h"
#include "engine/file/file_thread.h"
#include "engine/file/save_device.h"
#include "presentation/replay/export/save_summary.h"
#include "render/display/display.h"
#include "shell/main/run/frame.h"
#include "shell/save/save_load.h"
#include "shell/save/save_write.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/record_guard.h"
#include "league/roster/roster_data.h"
#include "tests/support/file_helpers_test.h"
#include "tools/roster/roster_writer.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"

namespace save_manager_test {

using file_test::GetFile;
using file_test::PutFile;
using file_test::W;

// A disk that records the file commands it runs and can fail a write or
// report a full volume.
class TRACE_DISK : public KZWIN32FILEDEVICE {
 public:
  std::vector<std::string> trace;
  bool fail_write = false;
  bool full = false;
  uint64_t GetFreeSpaceAt(const char16_t* folder) override {
    return full ? 0 : KZWIN32FILEDEVICE::GetFreeSpaceAt(folder);
  }

 protected:
  int DoCreateForWrite(KZFILEHANDLE* handle, const char16_t* path) override {
    trace.push_back("create");
    return KZWIN32FILEDEVICE::DoCreateForWrite(handle, path);
  }
  int DoWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) override {
    trace.push_back("write " + std::to_string(count));
    if (fail_write) {
      SetHandleError(handle, "TRACE_DISK write");
      return 0;
    }
    return KZWIN32FILEDEVICE::DoWrite(handle, buffer, offset, count);
  }
  int DoClose(KZFILEHANDLE* handle) override {
    trace.push_back("close");
    return KZWIN32FILEDEVICE::DoClose(handle);
  }
};

// The user: answers by text id (the first button when none is given),
// the text it types, and every box it saw.
struct USER {
  std::map<uint32_t, std::vector<int32_t>> answers;
  std::vector<uint32_t> seen;
  std::u16string typed;
  int32_t entry_result = 2;
  bool typing = false;
  MENU_DIALOG_ANSWERS table{this, Shown, Choose, Enter};

  static void Shown(void* u, const MENU_BOX* box) {
    USER* user = static_cast<USER*>(u);
    uint32_t text = box->text;
    // The progress frame shows the saving text inside it.
    if (text == SAVE_TEXT_PROGRESS_FRAME && box->argument_count == 1) text = static_cast<uint32_t>(box->arguments[0].word);
    if (user->seen.empty() || user->seen.back() != text || box->buttons) user->seen.push_back(text);
  }
  static int32_t Choose(void* u, const MENU_BOX* box) {
    USER* user = static_cast<USER*>(u);
    auto it = user->answers.find(box->text);
    if (it == user->answers.end() || it->second.empty()) return box->buttons[0].result;
    int32_t r = it->second.front();
    it->second.erase(it->second.begin());
    return r;
  }
  static int32_t Enter(void* u, char16_t* buffer, int32_t capacity) {
    USER* user = static_cast<USER*>(u);
    if (!user->typing) return 2;
    int32_t n = 0;
    for (; n < static_cast<int32_t>(user->typed.size()) && n < capacity - 1; ++n) buffer[n] = user->typed[n];
    buffer[n] = 0;
    return user->entry_result;
  }
  bool Saw(uint32_t text) const { return std::find(seen.begin(), seen.end(), text) != seen.end(); }
};

int frames = 0;
const MENU_FRAME_SERVICES kFrame{[] {
                                   ++frames;
                                   File_DeliverFileCommandCompletion();
                                 },
                                 Main_GetFrameTime};

struct SaveFiles : ::testing::Test {
  file_test::TEMP_FOLDER temp;
  TRACE_DISK disk;
  KZSAVEGAMEDEVICE saves;
  std::u16string root = W(temp.path + "/");
  USER user;
  MENU_DIALOG_SERVICES kept_dialogs{};

  void SetUp() override {
    KZWIN32FILEDEVICE_MOUNT disk_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, 0x1234, nullptr, ""};
    disk.Mount(&disk_record);
    KZSAVEGAMEDEVICE_MOUNT record{{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root.c_str()},
                                  KZSAVEGAMEDEVICE_MOUNT_CHECK, u"SAVES"};
    ASSERT_TRUE(saves.Mount(&record));
    saves.StoreCurrentFolder(u"");
    Main_SetSaveServices(nullptr);
    Main_InitSaveManager();
    VelkoMenu_SetFrameServices(&kFrame);
    Gfx_BeginFixedFrameRate(60.0f);
    VelkoMenu_SetDialogAnswers(&user.table);
    // No main loop answers an entry the script does not: an earlier test's
    // program could otherwise be asked for frames nobody types into.
    kept_dialogs = *VelkoMenu_GetDialogServices();
    VelkoMenu_SetDialogServices(nullptr);
    VelkoMenu_ResetUserSlotTables();
    Main_GetSaveManager().device = &saves;
    Main_RescanSaves();
  }
  void TearDown() override {
    VelkoMenu_SetDialogAnswers(nullptr);
    VelkoMenu_SetDialogServices(&kept_dialogs);
    Gfx_EndFixedFrameRate();
    Main_SetSaveServices(nullptr);
    Main_GetSaveManager().device = nullptr;
  }
  std::string Path(const std::string& name) const { return temp / name; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    DIR* d = opendir(temp.path.c_str());
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::u16string Listed(int32_t i) const { return Main_GetSaveList().entries[i].name; }
  void Put(const std::string& name, const std::string& bytes) {
    PutFile(Path(name), bytes);
    Main_RescanSaves();
  }
  // A file that passes its header check, of R(size) bytes.
  std::string ValidImage(uint32_t size) {
    std::string image(Save_RoundSize(size), '\0');
    Main_StampSaveHeader(image.data(), static_cast<uint32_t>(image.size()));
    return image;
  }
};

TEST_F(SaveFiles, ListingTypesNamesAndLimits) {
  for (const char* n : {"Roster.ROS", "My.Team.ROS", "Roster", "Roster.xyz", "Roster.ROS.bak", "Shot.TGA",
                        "Caf\xc3\xa9.ROS"})
    PutFile(Path(n), "x");
  Main_RescanSaves();
  std::map<std::u16string, int32_t> types;
  const SAVE_LIST& list = Main_GetSaveList();
  for (int32_t i = 0; i < list.count; ++i) types[Listed(i)] = list.entries[i].type;
  EXPECT_EQ(list.count, 7);
  EXPECT_EQ(types[u"Roster.ROS"], 5);
  EXPECT_EQ(types[u"My.Team.ROS"], 5);
  for (const char16_t* n : {u"Roster", u"Roster.xyz", u"Roster.ROS.bak", u"Shot.TGA"}) EXPECT_EQ(types[n], 0);
  EXPECT_EQ(types.count(u"Caf|BOX|.ROS"), 1u);
  EXPECT_EQ(list.entries[0].device_size, 1u);
  EXPECT_EQ(list.text.word, SAVE_LIST_TEXT | 1u);
  EXPECT_EQ(Main_FindSaveByName(u"roster.ros"), -1);
  EXPECT_GE(Main_FindSaveByName(u"Roster.ROS"), 0);
  EXPECT_TRUE(Main_SaveNameExists(u"roster.ros"));
  // A delete goes by the name the device listed, not the display name.
  user.answers[SAVE_TEXT_CONFIRM_DELETE] = {MENU_RESULT_YES};
  EXPECT_EQ(Main_DeleteSaveAt(Main_FindSaveByName(u"Caf|BOX|.ROS")), 1);
  EXPECT_FALSE(file_test::Exists(Path("Caf\xc3\xa9.ROS")));
  EXPECT_EQ(list.count, 6);

  // 257 files with long names: the 257th is not listed and the names stay
  // inside the store.
  for (int i = 0; i < 257; ++i) {
    char name[96];
    std::snprintf(name, sizeof(name), "%03d%s.REC", i, std::string(60, 'n').c_str());
    PutFile(Path(name), "x");
  }
  Main_RescanSaves();
  EXPECT_EQ(list.count, SAVE_LIST_MAX);
  const char16_t* begin = list.name_store;
  const char16_t* end = list.name_store + SAVE_NAME_STORE_CHARS;
  int32_t whole = 0;
  for (int32_t i = 0; i < list.count; ++i) {
    const char16_t* n = list.entries[i].name;
    if (n >= begin && n < end) {
      std::u16string s(n);
      EXPECT_LE(n + s.size(), end - 1);
      whole += s.size() == 3 + 60 + 4 || s.size() == std::u16string(u"Roster.ROS").size();
    }
  }
  EXPECT_LT(whole, list.count);  // a full store cuts names
  EXPECT_GT(whole, 50);
}

TEST_F(SaveFiles, RecordsAndBillboardRoundTripWithTheirCommandOrder) {
  EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_RECORDS), 1);
  const std::string rec = GetFile(Path("Game Records.REC"));
  ASSERT_EQ(rec.size(), 32u);
  EXPECT_EQ(rec, ValidImage(8));  // CRC over version 1 and 24 zeros
  EXPECT_EQ(disk.trace, (std::vector<std::string>{"create", "write 32", "close"}));
  EXPECT_TRUE(user.Saw(SAVE_TEXT_SAVING));
  EXPECT_TRUE(user.Saw(SAVE_TEXT_SAVED));
  EXPECT_GE(frames, 180);  // the progress box stays 3 s at the fixed step
  EXPECT_EQ(Main_GetSaveManager().pending, 0);
  ASSERT_GE(Main_FindSaveByName(u"Game Records.REC"), 0);

  disk.trace.clear();
  user.typing = true;
  user.entry_result = 1;
  user.typed = u"Board";
  EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_BILLBOARD), 1);
  EXPECT_EQ(GetFile(Path("Board.TPT")), "");
  EXPECT_EQ(disk.trace, (std::vector<std::string>{"create", "write 0", "close"}));

  // One changed byte: the header fails and the damaged-file prompt offers
  // Keep/Delete; Delete asks once more before the file goes.
  std::string bad = rec;
  bad[17] = 1;
  EXPECT_FALSE(Main_CheckSaveHeader(bad.data(), 32));
  user.seen.clear();
  user.answers[SAVE_TEXT_DAMAGED] = {MENU_RESULT_DELETE};
  user.answers[SAVE_TEXT_CONFIRM_DELETE] = {MENU_RESULT_YES};
  EXPECT_EQ(Main_HandleDamagedSave(u"Game Records.REC"), 0);
  EXPECT_EQ(user.seen, (std::vector<uint32_t>{SAVE_TEXT_DAMAGED, SAVE_TEXT_CONFIRM_DELETE, SAVE_TEXT_DELETING,
                                              SAVE_TEXT_DELETED}));
  EXPECT_EQ(Files(), std::vector<std::string>{"Board.TPT"});
  // Keep, and no user at all, keep the file.
  EXPECT_EQ(Main_HandleDamagedSave(u"Board.TPT"), 1);
  VelkoMenu_SetDialogAnswers(nullptr);
  EXPECT_EQ(Main_HandleDamagedSave(u"Board.TPT"), 1);
  EXPECT_EQ(Main_DeleteSaveByName(nullptr, -1, u"Board.TPT"), 1);
  EXPECT_EQ(Files(), std::vector<std::string>{"Board.TPT"});  // No is the answer without a user
}

TEST_F(SaveFiles, OverwritingByTypeAndPolicy) {
  Put("Junk.xyz", "damaged");
  Put("Keep.ROS", ValidImage(40));
  const int32_t junk = Main_FindSaveByName(u"Junk.xyz");
  const int32_t keep = Main_FindSaveByName(u"Keep.ROS");
  TEXT_VALUE text;
  char16_t name[64];

  // A valid file of another type is refused, by the new type's flag.
  struct CASE {
    int32_t type;
    uint32_t box;
  } refusals[] = {{SAVE_TYPE_RECORDS, SAVE_TEXT_REFUSE_OTHER}, {SAVE_TYPE_EXHIBITION, SAVE_TEXT_REFUSE_FOREIGN}};
  for (const CASE& c : refusals) {
    user.seen.clear();
    EXPECT_EQ(Main_PrepareSave(32, c.type, keep, &text, name, 64, u"x", 0), 0);
    EXPECT_EQ(user.seen, std::vector<uint32_t>{c.box});
  }
  // A damaged one asks; No keeps it, Yes takes its name with the new
  // extension, and the damaged file goes once the new one is written.
  user.seen.clear();
  EXPECT_EQ(Main_PrepareSave(32, SAVE_TYPE_RECORDS, junk, &text, name, 64, u"x", 0), 0);
  EXPECT_EQ(user.seen, std::vector<uint32_t>{SAVE_TEXT_CONFIRM_OVERWRITE});
  user.answers[SAVE_TEXT_CONFIRM_OVERWRITE] = {MENU_RESULT_YES};
  ASSERT_EQ(Main_PrepareSave(32, SAVE_TYPE_RECORDS, junk, &text, name, 64, u"x", 0), 1);
  EXPECT_EQ(std::u16string(name), u"Junk.REC");
  EXPECT_EQ(GetFile(Path("Junk.xyz")), "damaged");  // nothing deleted first
  const std::string image = ValidImage(8);
  const SAVE_IMAGE piece{image.data(), 32};
  Main_WriteSave(SAVE_TYPE_RECORDS, name, &piece, &text, 1, 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{"Junk.REC", "Keep.ROS"}));

  // The same type over a valid file: confirmed, written in place.
  user.answers[SAVE_TEXT_CONFIRM_OVERWRITE] = {MENU_RESULT_YES};
  EXPECT_EQ(Main_SaveByType(nullptr, -1, u"Junk.REC", SAVE_TYPE_RECORDS), 1);
  EXPECT_EQ(GetFile(Path("Junk.REC")), image);
  // A name whose extension is not the type's saves nothing.
  EXPECT_EQ(Main_SaveByType(nullptr, -1, u"Junk.REC", SAVE_TYPE_ROSTER), 0);
}

// A failed write never loses the save it replaces, and a failed new save
// leaves nothing behind.
TEST_F(SaveFiles, FailedWritesKeepTheOldSave) {
  const std::string old = ValidImage(8);
  Put("Team.ORG", old);
  disk.fail_write = true;
  user.answers[SAVE_TEXT_CONFIRM_OVERWRITE] = {MENU_RESULT_YES};
  EXPECT_EQ(Main_SaveByType(nullptr, -1, u"Team.ORG", SAVE_TYPE_ONLINE_ROSTERS), 1);
  EXPECT_EQ(GetFile(Path("Team.ORG")), old);
  EXPECT_TRUE(user.Saw(SAVE_TEXT_WRITE_FAILED));
  EXPECT_FALSE(user.Saw(SAVE_TEXT_SAVED));
  EXPECT_GE(Main_FindSaveByName(u"Team.ORG"), 0);

  user.typing = true;
  user.entry_result = 1;
  user.typed = u"Fresh";
  EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_ONLINE_ROSTERS), 1);
  EXPECT_EQ(Files(), std::vector<std::string>{"Team.ORG"});

  // The space check wants the new image's blocks in full, even where the
  // old file is as large.
  disk.fail_write = false;
  disk.full = true;
  user.seen.clear();
  user.answers[SAVE_TEXT_CONFIRM_OVERWRITE] = {MENU_RESULT_YES};
  EXPECT_EQ(Main_SaveByType(nullptr, -1, u"Team.ORG", SAVE_TYPE_ONLINE_ROSTERS), 1);
  EXPECT_EQ(user.seen, std::vector<uint32_t>{SAVE_TEXT_SAVE_FAILED});
  EXPECT_EQ(Main_GetSaveManager().error, SAVE_ERROR_NOT_ENOUGH_FREE_SPACE);
  EXPECT_EQ(GetFile(Path("Team.ORG")), old);
}

TEST_F(SaveFiles, NamesFromTheUser) {
  Put("TAKEN.ORG", ValidImage(8));
  struct CASE {
    const char16_t* typed;
    int32_t result;
    std::vector<uint32_t> boxes;
  } cases[] = {
      {u"Taken", 1, {SAVE_TEXT_NAME_TAKEN}},  // exists ignoring case: no overwrite prompt
      {u"Abc", 2, {}},                        // cancelled with text: silent
      {u"", 2, {SAVE_TEXT_EMPTY_NAME}},
      {u"", 1, {SAVE_TEXT_EMPTY_NAME}},
      {u"-/:", 1, {SAVE_TEXT_EMPTY_NAME}},  // only characters of the set are kept
  };
  user.typing = true;
  for (const CASE& c : cases) {
    user.seen.clear();
    user.typed = c.typed;
    user.entry_result = c.result;
    EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_ONLINE_ROSTERS), 1);
    EXPECT_EQ(user.seen, c.boxes);
    EXPECT_EQ(Files(), std::vector<std::string>{"TAKEN.ORG"});
  }
  // The fixed records name meets the same check.
  Put("game records.REC", ValidImage(8));
  user.seen.clear();
  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_RECORDS);
  EXPECT_EQ(user.seen, std::vector<uint32_t>{SAVE_TEXT_NAME_TAKEN});

  // Without a user the entry cancels with the proposed name: nothing.
  VelkoMenu_SetDialogAnswers(nullptr);
  EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_ONLINE_ROSTERS), 1);
  EXPECT_EQ(Files().size(), 2u);
}

TEST_F(SaveFiles, UniqueAndHistoricNames) {
  Put("Team1.ORG", "x");
  Put("team2.org", "x");
  char16_t out[32];
  Main_MakeUniqueSaveName(out, 32, u"Team", SAVE_TYPE_ONLINE_ROSTERS, 0);
  EXPECT_EQ(std::u16string(out), u"Team3");  // "team2.org" is not "Team2.ORG" on this device: taken ignoring case
  Main_MakeUniqueSaveName(out, 32, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", SAVE_TYPE_ONLINE_ROSTERS, 0);
  EXPECT_EQ(std::u16string(out), u"ABCDEFGHIJKLMNOPQRS1");
  Main_MakeUniqueSaveName(out, 32, u"Fixed.Name.USR", SAVE_TYPE_PROFILE, 1);
  EXPECT_EQ(std::u16string(out), u"Fixed.Name");
  SAVE_SERVICES s{};
  s.historic_matchup = [] { return 6; };
  Main_SetSaveServices(&s);
  Main_MakeHistoricSaveName(out, 24);
  EXPECT_EQ(std::u16string(out), u"7.JCF");  // no text tables: the number alone
}

TEST_F(SaveFiles, TeamsNeedTwelvePlayersAndProfilesAUser) {
  static int32_t players;
  SAVE_SERVICES s{};
  static int team;
  s.user_team = []() -> void* { return &team; };
  s.team_player_count = [](const void*) { return players; };
  s.team_file_size = []() -> uint32_t { return 100; };
  s.write_team_file = [](const void*, void* out) { static_cast<uint8_t*>(out)[0] = 0xAB; };
  Main_SetSaveServices(&s);
  user.typing = true;
  user.entry_result = 1;
  user.typed = u"Squad";
  players = 11;
  EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_TEAM), 1);
  EXPECT_EQ(user.seen, std::vector<uint32_t>{SAVE_TEXT_TEAM_TOO_SMALL});
  EXPECT_TRUE(Files().empty());
  players = 12;
  EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_TEAM), 1);
  const std::string file = GetFile(Path("Squad.TMM"));
  ASSERT_EQ(file.size(), 128u);
  EXPECT_EQ(static_cast<uint8_t>(file[8]), 0xAB);
  EXPECT_TRUE(Main_CheckSaveHeader(file.data(), 128));

  // Profiles: no slot in use gives the box; a current user saves under its
  // name, without asking for one.
  user.seen.clear();
  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_PROFILE);
  EXPECT_EQ(user.seen, std::vector<uint32_t>{SAVE_TEXT_NO_USER_SLOT});
  VelkoMenu_CreateNamedUserSlot(1, u"Pat", 1);
  GameMode_SetCurrentUser(VelkoMenu_GetUserSlot(1));
  user.typed = u"ignored";
  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_PROFILE);
  const std::string profile = GetFile(Path("Pat.USR"));
  ASSERT_EQ(profile.size(), 47072u);
  EXPECT_TRUE(VelkoMenu_IsUserSlotImageValid(profile.data() + 8));
  EXPECT_TRUE(Main_CheckSaveHeader(profile.data(), 47072));

  // The file read back into the slot gives its image byte for byte.
  Main_RescanSaves();
  ASSERT_EQ(Main_LoadUserProfile(nullptr, SAVE_TYPE_PROFILE, -1, u"Pat.USR", nullptr, 1), 1);
  std::vector<uint8_t> back(USER_SLOT_IMAGE_BYTES);
  ASSERT_EQ(VelkoMenu_SaveUserSlotImage(back.data(), 1, 0), 1);
  EXPECT_EQ(0, std::memcmp(back.data(), profile.data() + 8, USER_SLOT_IMAGE_BYTES));
  EXPECT_EQ(std::u16string(VelkoMenu_GetUserSlot(1)->name), u"Pat");
}

// An owner that is not built yet has nothing to save.
TEST_F(SaveFiles, MissingOwnersSaveNothing) {
  user.typing = true;
  user.entry_result = 1;
  user.typed = u"Any";
  for (int32_t type : {1, 3, 4, 6, 8, 12, 13, 15, 16, 17, 18, 19, 20, 23, 26, 27, 30, 31, 0}) {
    Main_SaveByType(nullptr, -1, nullptr, type);
    EXPECT_TRUE(Files().empty()) << type;
  }
  EXPECT_TRUE(disk.trace.empty());
}

TEST_F(SaveFiles, LeagueSavesFollowTheLeagueState) {
  static int32_t mode, play, option, online, career;
  static std::vector<int32_t> saved;
  SAVE_SERVICES s{};
  s.league_mode = [] { return mode; };
  s.play_type = [] { return play; };
  s.franchise_option0 = [] { return option; };
  s.online_franchise_active = [] { return online; };
  s.career_flag = [] { return career; };
  s.league_save_size = [](int32_t kind) -> uint32_t { return 40u + static_cast<uint32_t>(kind == 1 ? 0 : kind); };
  s.write_league_save = [](int32_t kind, void* out) { static_cast<uint8_t*>(out)[0] = static_cast<uint8_t>(kind); };
  s.on_league_saved = [](int32_t kind, const void*) {
    saved.push_back(kind);
    return 0;
  };
  Main_SetSaveServices(&s);
  struct CASE {
    int32_t mode, play, option, online, career;
    const char* file;
    int32_t kind;
  } cases[] = {
      {1, 0, 1, 0, 0, "L.RFG", 1}, {1, 0, 0, 1, 0, "L.OFG", 7}, {1, 0, 0, 0, 0, "L.FXG", 0},
      {2, 0, 0, 0, 0, "L.PMG", 2}, {3, 0, 0, 0, 1, "L.SMG", 5}, {3, 0, 0, 0, 0, "L.CMG", 3},
      {0, 1, 0, 0, 0, "L.EXG", 4}, {0, 8, 0, 0, 0, nullptr, -1},  // a historic game outside the modes
  };
  user.typing = true;
  user.entry_result = 1;
  user.typed = u"L";
  for (const CASE& c : cases) {
    mode = c.mode, play = c.play, option = c.option, online = c.online, career = c.career;
    saved.clear();
    EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_FRANCHISE), 1);
    if (!c.file) {
      EXPECT_TRUE(saved.empty());
      EXPECT_EQ(Main_GetLeagueSaveType(), SAVE_TYPE_GREATEST);
      continue;
    }
    const std::string file = GetFile(Path(c.file));
    // The header, the save summary, then the league's image.
    const uint32_t summary = Replay_GetSaveSummarySize();
    ASSERT_EQ(file.size(), Save_RoundSize(48 + summary + (c.kind == 1 ? 0 : c.kind))) << c.file;
    EXPECT_EQ(file[8 + summary], c.kind);
    EXPECT_EQ(saved, std::vector<int32_t>{c.kind});
    std::remove(Path(c.file).c_str());
    Main_RescanSaves();
  }
}

// The roster files hold the roster's stored form, byte for byte: "ROS" the
// saved roster (byte count, then the blob), "LRF" the blob itself; the
// installed roster is unchanged by either save.
TEST_F(SaveFiles, RosterFilesHoldTheStoredRoster) {
  RosterData_SetServices(nullptr);
  RosterData_SetInstallSteps(nullptr);
  RosterData_Init();
  RosterData_ClearWriteLocks();
  user.typing = true;
  user.entry_result = 1;
  user.typed = u"R";
  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_ROSTER);
  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_LIVING_ROSTER);
  EXPECT_TRUE(Files().empty());  // nothing installed: nothing to save

  ROSTER_WRITER w;
  ASSERT_TRUE(RosterWriter_WriteDefaultLeague(&w, ROSTER_WRITER_DEFAULT_SEED));
  const std::vector<uint8_t> blob = w.Blob();
  const std::vector<uint8_t> saved = RosterWriter_SavedForm(blob);
  ASSERT_EQ(RosterData_LoadFrom(saved.data(), 0), 1);
  const std::string installed(reinterpret_cast<const char*>(RosterData_GetInstalled()), ROSTERDATA_SIZE);

  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_ROSTER);
  const std::string ros = GetFile(Path("R.ROS"));
  ASSERT_EQ(ros.size(), Save_RoundSize(static_cast<uint32_t>(saved.size()) + 8));
  EXPECT_EQ(static_cast<uint32_t>(Main_GetSaveFileSize(SAVE_TYPE_ROSTER)), saved.size() + 8);
  EXPECT_TRUE(Main_CheckSaveHeader(ros.data(), static_cast<uint32_t>(ros.size())));
  EXPECT_EQ(ros.substr(8, saved.size()), std::string(saved.begin(), saved.end()));
  EXPECT_EQ(ros.substr(8 + saved.size()), std::string(ros.size() - 8 - saved.size(), '\0'));

  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_LIVING_ROSTER);
  const std::string lrf = GetFile(Path("R.LRF"));
  ASSERT_EQ(lrf.size(), 2227232u);
  EXPECT_TRUE(Main_CheckSaveHeader(lrf.data(), 2227232u));
  EXPECT_EQ(lrf.substr(8, ROSTERDATA_SIZE), std::string(blob.begin(), blob.end()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(RosterData_GetInstalled()), ROSTERDATA_SIZE), installed);
  // And the saved roster loads back.
  EXPECT_EQ(RosterData_LoadFrom(ros.data() + 8, 0), 1);
}

// Start-up sequences: which types each loads, in order, with the automatic
// load type each sets, and their answers.
TEST_F(SaveFiles, StartUpSequences) {
  static std::vector<std::string> trace;
  static SAVE_MANAGER* m;
  m = &Main_GetSaveManager();
  trace.clear();
  SAVE_SERVICES s{};
  s.load_save_of_type = [](MENU_PROCESS*, int32_t type) {
    trace.push_back("type " + std::to_string(type) + " auto " + std::to_string(m->auto_load_type) +
                    (m->silent ? " silent" : ""));
    return 1;
  };
  s.load_user_profile_for = [](MENU_PROCESS* owner, int32_t slot) {
    trace.push_back("user " + std::to_string(slot) + " auto " + std::to_string(m->auto_load_type) +
                    (VelkoMenu_IsMenuFlag3Set(owner) ? " flag3" : ""));
    return 1;
  };
  s.autosave_entry_names_file = [](int32_t entry) { return entry == 24 ? 1 : 0; };
  static int32_t autosave_runs;
  autosave_runs = 0;
  s.run_autosaves = [](MENU_PROCESS*) { ++autosave_runs; };
  Main_SetSaveServices(&s);
  MENU_PROCESS* created = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x5A5A0003, nullptr));  // the flags live in its top instance
  ASSERT_NE(created, nullptr);
  MENU_PROCESS& process = *created;
  m->auto_load_type = 0;
  // Nothing runs before the manager is ready.
  SaveManager_Update(&process);
  EXPECT_EQ(autosave_runs, 0);

  EXPECT_EQ(Main_RunBootLoads(&process), 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"type 5 auto 5", "type 29 auto 29", "type 15 auto 15",
                                             "type 14 auto 14", "type 26 auto 26", "type 30 auto 30",
                                             "user 0 auto 2 flag3", "user 1 auto 2 flag3", "user 2 auto 2 flag3",
                                             "user 3 auto 2 flag3"}));
  EXPECT_FALSE(VelkoMenu_IsMenuFlag3Set(&process));
  EXPECT_EQ(m->auto_load_type, 0);
  EXPECT_EQ(Main_IsSaveManagerReady(), 1);
  SaveManager_Update(&process);
  EXPECT_EQ(autosave_runs, 1);
  trace.clear();
  EXPECT_EQ(Main_RunBootLoads(&process), 0);
  EXPECT_EQ(Main_RunDailyDataLoads(&process), 0);
  EXPECT_TRUE(trace.empty());
  Main_SetSaveManagerReady(0);
  EXPECT_EQ(Main_RunDailyDataLoads(&process), 1);
  EXPECT_EQ(Main_RunSettingsLoad(&process), 0);
  EXPECT_EQ(Main_RunHomeLoad(&process), 1);
  EXPECT_EQ(Main_RunShowcaseLoad(&process), 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"type 26 auto 26", "type 29 auto 29", "type 30 auto 30",
                                             "type 1 auto 0", "type 30 auto 0", "type 31 auto 31 silent"}));
  EXPECT_EQ(m->silent, 0);
  EXPECT_EQ(Main_IsSaveManagerReady(), 1);
  Main_SetSaveManagerReady(0);
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(created));
}

// After a manual save: the change mark, the autosave entry, the dialog
// mode of the progress box; and a delete tells the registry to forget.
TEST_F(SaveFiles, RecordingAndDeleting) {
  static std::vector<std::string> trace;
  trace.clear();
  static int32_t league, records, editing;
  league = 0, records = 1, editing = 0;
  SAVE_SERVICES s{};
  s.league_mode = [] { return league; };
  s.roster_change_state = [] { return 1; };
  s.clear_roster_change_mark = [] { trace.push_back("clear mark"); };
  s.autosave_find_entry = [](int32_t type, int32_t slot) { return type == SAVE_TYPE_PROFILE ? 7 : 20 + slot; };
  s.autosave_records_type = [](int32_t) { return records; };
  s.autosave_set_entry = [](int32_t entry, int32_t slot, int32_t value, const char16_t* name, const char16_t* stem) {
    trace.push_back("entry " + std::to_string(entry) + " " + std::to_string(slot) + " " + std::to_string(value) +
                    " " + std::string(name, name + std::u16string(name).size()) + " " +
                    std::string(stem, stem + std::u16string(stem).size()));
  };
  s.autosave_forget_file = [](const char16_t* name) {
    trace.push_back("forget " + std::string(name, name + std::u16string(name).size()));
  };
  s.editor_editing = [] { return editing; };
  s.dialog_mode_two = [] { return 1; };
  Main_SetSaveServices(&s);
  static std::vector<int32_t> modes;
  modes.clear();
  user.table.shown = [](void* u, const MENU_BOX* box) {
    if (!box->buttons) modes.push_back(box->dialog_mode);
    USER::Shown(u, box);
  };
  user.typing = true;
  user.entry_result = 1;
  user.typed = u"Mine";
  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_ONLINE_ROSTERS);
  EXPECT_EQ(trace, (std::vector<std::string>{"clear mark", "entry 20 0 0 Mine.ORG Mine"}));
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.front(), 2);
  EXPECT_EQ(VelkoMenu_GetDialogMode(), 0);

  // In a league the mark stays; a type whose row does not record, or the
  // editor at work, records nothing.
  trace.clear();
  league = 1;
  records = 0;
  user.typed = u"Other";
  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_ONLINE_ROSTERS);
  editing = 1;
  Main_RecordSavedFile(SAVE_TYPE_ONLINE_ROSTERS, u"Other.ORG", 0, 0);
  EXPECT_TRUE(trace.empty());
  // A profile is recorded only under its user's own name.
  editing = 0;
  VelkoMenu_CreateNamedUserSlot(0, u"Pat", 1);
  Main_RecordSavedFile(SAVE_TYPE_PROFILE, u"Patrick.USR", 0, 0);
  Main_RecordSavedFile(SAVE_TYPE_PROFILE, u"Pat.USR", 0, 0);
  Main_RecordSavedFile(SAVE_TYPE_PROFILE, u"Pat.USR", -1, 0);
  EXPECT_EQ(trace, std::vector<std::string>{"entry 7 0 0 Pat.USR Pat"});

  // Deleting: No keeps the file; Yes deletes it and reports; a file that
  // went meanwhile reports the failure.
  trace.clear();
  user.seen.clear();
  const int32_t mine = Main_FindSaveByName(u"Mine.ORG");
  EXPECT_EQ(Main_DeleteSaveAt(mine), 0);
  EXPECT_EQ(user.seen, std::vector<uint32_t>{SAVE_TEXT_CONFIRM_DELETE});
  user.answers[SAVE_TEXT_CONFIRM_DELETE] = {MENU_RESULT_YES, MENU_RESULT_YES};
  EXPECT_EQ(Main_DeleteSaveAt(mine), 1);
  EXPECT_EQ(trace, std::vector<std::string>{"forget Mine.ORG"});
  EXPECT_EQ(Files(), std::vector<std::string>{"Other.ORG"});
  std::remove(Path("Other.ORG").c_str());
  user.seen.clear();
  EXPECT_EQ(Main_DeleteSaveByName(nullptr, -1, u"Other.ORG"), 1);
  EXPECT_EQ(user.seen, (std::vector<uint32_t>{SAVE_TEXT_CONFIRM_DELETE, SAVE_TEXT_DELETE_FAILED}));
  EXPECT_EQ(Main_DeleteSaveByName(nullptr, -1, u"Other.ORG"), 0);  // the rescan dropped it
  EXPECT_EQ(Main_DeleteSaveAt(5), 0);
}

// The scan shows the device-check task while the reel editor works, unless
// a delete runs.
TEST_F(SaveFiles, DeviceCheckTask) {
  SAVE_SERVICES s{};
  s.reel_editor_active = [] { return 1; };
  s.reel_editor_state = [] { return 1; };
  Main_SetSaveServices(&s);
  Main_GetSaveManager().device_check = 0;
  Main_RescanSaves();
  EXPECT_EQ(Main_GetSaveManager().device_check, 1);
  EXPECT_EQ(VelkoMenu_GetBusyDialog()->open, 0);
  EXPECT_EQ(VelkoMenu_GetBusyDialog()->text, SAVE_TEXT_DEVICE_CHECK);
  s.reel_editor_state = [] { return 3; };
  Main_SetSaveServices(&s);
  Main_GetSaveManager().device_check = 0;
  Main_RescanSaves();
  EXPECT_EQ(Main_GetSaveManager().device_check, 0);
}

// Owners write their payloads after the header; settings files hold the
// snapshot and then the camera settings.
TEST_F(SaveFiles, OwnersWritePayloadsAfterTheHeader) {
  SAVE_SERVICES s{};
  s.settings_snapshot_size = []() -> uint32_t { return 10; };
  s.write_settings_snapshot = [](void* out) { std::memset(out, 'S', 10); };
  s.camera_settings_size = []() -> uint32_t { return 6; };
  s.write_camera_settings = [](void* out) { std::memset(out, 'C', 6); };
  s.payload_size = [](int32_t type) -> uint32_t { return type == SAVE_TYPE_HOME ? 0u : 50u + type; };
  // Each owner writes the payload of its type's size.
  s.write_payload = [](int32_t type, void* out) {
    std::memset(out, 'a' + type % 26, static_cast<size_t>(Main_GetSaveFileSize(type)) - 8);
  };
  Main_SetSaveServices(&s);
  user.typing = true;
  user.entry_result = 1;
  user.typed = u"P";
  struct CASE {
    int32_t type;
    const char* file;
    std::string payload;
  } cases[] = {
      {SAVE_TYPE_SETTINGS, "P.STG", std::string(10, 'S') + std::string(6, 'C')},
      {SAVE_TYPE_SLIDERS, "P.SLD", std::string(65, 'a' + 15)},
      {SAVE_TYPE_LEAGUE_TODAY, "P.LSF", std::string(76, 'a')},
      {SAVE_TYPE_SHOWCASE, "P.LSC", std::string(81, 'a' + 5)},
      {SAVE_TYPE_DRAFT_CLASS, "P.FDC", std::string(73, 'a' + 23)},
      {SAVE_TYPE_SHARE_SETTINGS, "P.SST", std::string(16, 'a' + 21)},  // a share file at the settings size
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Main_SaveByType(nullptr, -1, nullptr, c.type), 1);
    const std::string file = GetFile(Path(c.file));
    ASSERT_EQ(file.size(), Save_RoundSize(static_cast<uint32_t>(c.payload.size()) + 8)) << c.file;
    EXPECT_TRUE(Main_CheckSaveHeader(file.data(), static_cast<uint32_t>(file.size())));
    EXPECT_EQ(file.substr(8, c.payload.size()), c.payload) << c.file;
    EXPECT_EQ(file.substr(8 + c.payload.size()), std::string(file.size() - 8 - c.payload.size(), '\0'));
  }
  // Home data of size 0: no file.
  Main_SaveByType(nullptr, -1, nullptr, SAVE_TYPE_HOME);
  EXPECT_EQ(Files().size(), 6u);
}

}  // namespace save_manager_test
