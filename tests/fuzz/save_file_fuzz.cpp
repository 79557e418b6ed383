// Save files on hostile bytes, read from the save device and handed to
// their owners through the program's own loads: the manager's table with
// the load entries, the settings, slider and league rows, the league-save
// and settings-section owners, a tiny installed league with a small
// schedule and two signed-in users. The user answers every box with its
// first button (Keep for a damaged file) and cancels text entry.
//
// Input: a type byte (an index into kTypes), a flag byte (bit 0 stamps the
// header again after patching, so the payload reaches its owner; bit 1
// halves the file; bits 2-7 modulo 6 the entry: the full load, the
// start-up loader, the load by name, the profile load into slot 1, the
// read with a callback, the same asking for another type), then a whole
// file (when long enough) or (offset, value) word pairs patched into the
// file that the owners' writers give for the type. A file that raises the
// damaged-file prompt must be refused and stay on disk; a refused file
// must leave the league, the career, the settings and the user slots byte
// for byte, and after a taken one the set-up images read back must give
// the set-up world again.
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/file/file_thread.h"
#include "engine/file/save_device.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_save.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule.h"
#include "online/franchise/franchise_save_blocks.h"
#include "shell/main/league/league_save_services.h"
#include "shell/main/league/section_services.h"
#include "shell/save/save_load.h"
#include "shell/save/save_manager.h"
#include "shell/save/save_types.h"
#include "shell/save/save_write.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tests/fuzz/fuzz_small_league.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/user_slots.h"

namespace {

constexpr SCHEDULE_CAPACITIES kCapacities = {4, 2, 2, 1, 1};

constexpr int32_t kTypes[] = {
    SAVE_TYPE_SETTINGS,     SAVE_TYPE_SHARE_SETTINGS, SAVE_TYPE_ROSTER,       SAVE_TYPE_SHARE_ROSTER,
    SAVE_TYPE_SLIDERS,      SAVE_TYPE_SHARE_SLIDERS,  SAVE_TYPE_PROFILE,      SAVE_TYPE_RECORDS,
    SAVE_TYPE_EXHIBITION,   SAVE_TYPE_PLAYOFF,        SAVE_TYPE_FRANCHISE,    SAVE_TYPE_ONLINE_FRANCHISE,
    SAVE_TYPE_SEASON,       SAVE_TYPE_CAREER,         SAVE_TYPE_CAL,          SAVE_TYPE_GREATEST,
    SAVE_TYPE_LIVING_ROSTER, SAVE_TYPE_TEAM,          SAVE_TYPE_ONLINE_ROSTERS, SAVE_TYPE_DRAFT_CLASS,
    SAVE_TYPE_LEAGUE_TODAY, SAVE_TYPE_SNAPSHOT,       SAVE_TYPE_REPLAY,       SAVE_TYPE_REEL,
    SAVE_TYPE_BILLBOARD,    SAVE_TYPE_ONLINE_PROFILE, SAVE_TYPE_ONLINE_ROSTER, SAVE_TYPE_DAMAGED,
};
constexpr int32_t kTypeCount = static_cast<int32_t>(sizeof kTypes / sizeof kTypes[0]);

// The kinds whose images hold the whole league state: the online blocks,
// the matchup index, the career sections and the league image.
constexpr int32_t kRestored[4] = {SAVE_KIND_ONLINE_FRANCHISE, SAVE_KIND_HISTORIC, SAVE_KIND_CAREER,
                                  SAVE_KIND_FRANCHISE};

bool damaged_prompt = false;

const MENU_DIALOG_ANSWERS kUser = {
    nullptr,
    [](void*, const MENU_BOX* box) {
      if (box->text == SAVE_TEXT_DAMAGED) damaged_prompt = true;
    },
    [](void*, const MENU_BOX* box) { return box->buttons[0].result; },
    [](void*, char16_t*, int32_t) { return 2; },
};
// A frame of one second: a progress box's minimum time passes in a few.
const MENU_FRAME_SERVICES kFrame = {[] { File_DeliverFileCommandCompletion(); }, [] { return 1.0f; }};

// The save folder, removed when the run ends.
std::string folder;
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }
void RemoveFolder() { nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

struct SETUP {
  std::u16string root;
  KZWIN32FILEDEVICE disk;
  KZSAVEGAMEDEVICE saves;
  std::map<int32_t, std::vector<uint8_t>> files;  // the owners' file of each type
  // The set-up world as the images of the kinds that hold all of it.
  std::vector<uint8_t> images[4];
  std::vector<uint8_t> snapshot;
  std::vector<uint8_t> world;  // what every run starts from

  SETUP() {
    char name[] = "/tmp/kzsavefuzz-XXXXXX";
    if (!mkdtemp(name)) abort();
    folder = name;
    std::atexit(RemoveFolder);
    for (char c : folder + "/") root.push_back(static_cast<char16_t>(c));
    KZWIN32FILEDEVICE_MOUNT disk_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, 0x1234, nullptr, ""};
    disk.Mount(&disk_record);
    KZSAVEGAMEDEVICE_MOUNT record{{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root.c_str()},
                                  KZSAVEGAMEDEVICE_MOUNT_CHECK, u"SAVES"};
    if (!saves.Mount(&record)) abort();
    saves.StoreCurrentFolder(u"");
    File_GetFileSystem().RegisterDevice(&saves);

    fuzz_small_league::Install();
    RosterData_InitScheduleModule();
    SCHEDULE* schedule = RosterData_AllocSchedule(nullptr, kCapacities);
    if (!schedule) abort();
    RosterData_SetSchedule(schedule);
    RosterData_InsertGame(schedule, RosterData_MakeDate(2011, 10, 2, 19, 30));
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    Main_InstallLeagueSaveServices();
    Main_InstallSectionServices();
    Users();

    Main_InitSaveManager();
    Main_InstallSaveLoads();
    VelkoMenu_SetFrameServices(&kFrame);
    VelkoMenu_SetDialogAnswers(&kUser);
    Main_GetSaveManager().device = &saves;
    Main_RescanSaves();

    for (int32_t type : kTypes) files[type] = Write(type);
    for (int32_t i = 0; i < 4; ++i) images[i] = Image(kRestored[i]);
    snapshot.resize(GameMode_GetSnapshotSize());
    GameMode_WriteSettingsSnapshot(snapshot.data());
    // A read marks what only reads mark (general option byte 96): the world
    // every run starts from is the one the set-up images read back give.
    Restore();
    world = World();
  }
  static std::vector<uint8_t> Image(int32_t kind) {
    std::vector<uint8_t> image(GameMode_GetSaveSize(kind));
    GameMode_WriteSave(kind, image.data());
    return image;
  }

  // The file of a type as the manager's writers make it: the header, the
  // payload from the type's owner, zeros up to a multiple of 32.
  static std::vector<uint8_t> Write(int32_t type) {
    const SAVE_SERVICES& s = Main_GetSaveServices();
    const int32_t expected = Main_GetSaveFileSize(type);
    std::vector<uint8_t> file(Save_RoundSize(static_cast<uint32_t>(expected > 8 ? expected : 8)), 0);
    uint8_t* payload = file.data() + SAVE_HEADER_SIZE;
    const int32_t kind = Main_GetSaveType(type)->league_kind;
    switch (type) {
      case SAVE_TYPE_SETTINGS:
      case SAVE_TYPE_SHARE_SETTINGS:
        s.write_settings_snapshot(payload);
        s.write_camera_settings(payload + s.settings_snapshot_size());
        break;
      case SAVE_TYPE_ROSTER:
      case SAVE_TYPE_SHARE_ROSTER:
        RosterData_SaveTo(payload);
        break;
      case SAVE_TYPE_SLIDERS:
      case SAVE_TYPE_SHARE_SLIDERS:
        s.write_payload(type, payload);
        break;
      case SAVE_TYPE_PROFILE:
        VelkoMenu_SaveUserSlotImage(payload, 0, 0);
        break;
      case SAVE_TYPE_LIVING_ROSTER: {
        // The stored blob, padded to the living roster's fixed size.
        std::vector<uint8_t> saved(RosterData_GetSaveSize());
        RosterData_SaveTo(saved.data());
        std::memcpy(payload, saved.data() + 4, saved.size() - 4);
        break;
      }
      default:
        if (kind >= 0) s.write_league_save(kind, payload);
        break;
    }
    Main_StampSaveHeader(file.data(), static_cast<uint32_t>(file.size()));
    return file;
  }

  // Everything a load may change, in one list.
  static std::vector<uint8_t> World() {
    // The career image holds the league image and every section of the
    // other kinds but the online blocks and the matchup index.
    std::vector<uint8_t> all = Image(SAVE_KIND_CAREER);
    for (int32_t block = 0; block < ONLINE_FRANCHISE_SAVE_BLOCKS; ++block) {
      std::vector<uint8_t> bytes(ONLINE_FRANCHISE_SAVE_BLOCK_SIZES[block]);
      Online_WriteFranchiseSaveBlock(block, bytes.data());
      all.insert(all.end(), bytes.begin(), bytes.end());
    }
    all.push_back(static_cast<uint8_t>(GameMode_GetSavedHistoricMatchup()));
    std::vector<uint8_t> snapshot(GameMode_GetSnapshotSize());
    GameMode_WriteSettingsSnapshot(snapshot.data());
    all.insert(all.end(), snapshot.begin(), snapshot.end());
    // The two spares are a load's scratch records: a load reads a profile
    // into one and lets it go, so what it holds is no part of the world.
    for (int32_t slot = 0; slot < USER_SLOT_PLAYING; ++slot) {
      std::vector<uint8_t> bytes(USER_SLOT_IMAGE_BYTES);
      VelkoMenu_SaveUserSlotImage(bytes.data(), slot, 1);
      // A slot made again draws a new identifier; the rest is what counts.
      std::memset(bytes.data(), 0, sizeof(uint32_t));
      all.push_back(static_cast<uint8_t>(VelkoMenu_IsUserSlotActive(slot)));
      all.insert(all.end(), bytes.begin(), bytes.end());
    }
    return all;
  }

  // Back to the set-up world after a load that was taken.
  void Restore() {
    for (int32_t i = 0; i < 4; ++i)
      if (!GameMode_ReadSave(kRestored[i], images[i].data())) abort();
    GameMode_ReadSettingsSnapshot(snapshot.data());
    Users();
  }

  // Ann on slot 0, the current user, and Bob on slot 1, both named (the
  // profile load creates the slot it loads into, and a damaged profile
  // names an unnamed user after its file).
  static void Users() {
    VelkoMenu_ResetUserSlotTables();
    VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1);
    VelkoMenu_CreateNamedUserSlot(1, u"Bob", 1);
    GameMode_SetCurrentUser(VelkoMenu_GetUserSlot(0));
  }

  std::u16string Name(int32_t type) const { return std::u16string(u"Fuzz.") + Main_GetSaveType(type)->code; }
  std::string Path(int32_t type) const {
    std::string path = folder + "/Fuzz.";
    for (const char16_t* c = Main_GetSaveType(type)->code; *c; ++c) path.push_back(static_cast<char>(*c));
    return path;
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  SETUP& setup = Setup();
  const int32_t type = kTypes[data[0] % kTypeCount];
  const uint8_t flags = data[1];
  const std::vector<uint8_t>& base = setup.files[type];
  std::vector<uint8_t> file = Fuzz_PatchedBlock(base, data + 2, size - 2);
  if (flags & 2) file.resize(file.size() / 2);
  if ((flags & 1) && file.size() >= SAVE_HEADER_SIZE) Main_StampSaveHeader(file.data(), static_cast<uint32_t>(file.size()));
  const std::string path = setup.Path(type);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || (!file.empty() && std::fwrite(file.data(), 1, file.size(), f) != file.size()) || std::fclose(f)) abort();
  Main_RescanSaves();
  const std::u16string name = setup.Name(type);
  const int32_t index = Main_FindSaveByName(name.c_str());
  if (index < 0) abort();

  SAVE_MANAGER& m = Main_GetSaveManager();
  m.pending = SAVE_PENDING_NONE;
  m.success = 0;
  damaged_prompt = false;
  int32_t result = 0;
  static int32_t heard = 0;
  heard = 0;
  const SAVE_READ_CALLBACK read = [](const char16_t*, void*) { heard = 1; };
  const int32_t other = type == SAVE_TYPE_RECORDS ? SAVE_TYPE_ROSTER : SAVE_TYPE_RECORDS;
  switch ((flags >> 2) % 6) {
    case 0: result = Main_LoadSaveAt(index); break;
    case 1: result = Main_LoadListedSave(index); break;
    case 2: result = Main_LoadSaveByName(nullptr, -1, name.c_str()) != SAVE_LOAD_FAILED; break;
    case 3: result = Main_LoadUserProfileByName(nullptr, 1, name.c_str()); break;
    // The callback hears exactly the reads that passed; a file of another
    // kind is refused before it is read.
    case 4:
      result = Main_ReadSaveAtWith(index, type, read, nullptr);
      if (result != heard) abort();
      break;
    default:
      result = Main_ReadSaveAtWith(index, other, read, nullptr);
      if (result || heard) abort();
      break;
  }
  m.pending = SAVE_PENDING_NONE;
  m.success = 0;
  if (damaged_prompt) {
    if (result || access(path.c_str(), F_OK) != 0) abort();  // refused and kept
  }
  // A refused file changed nothing; after a taken one the set-up images
  // read back give the set-up world again.
  if (result) setup.Restore();
  if (SETUP::World() != setup.world) abort();
  std::remove(path.c_str());
  return 0;
}
