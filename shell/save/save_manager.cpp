/*
 * Keeps the shared state of the save system: the chosen save device, the list of files on it, the
 * table of calls into other systems and the save heap. Main_InitSaveManager comes first, since it
 * takes the buffers without which a scan yields an empty list. Main_SelectSaveDevice then picks a
 * device, and Main_RescanSaves asks it for records and passes them to Main_BuildSaveList, which
 * fills the list that lookups and deletes index. The start-up sequences select the device, rescan
 * and then load through the service table. Once the ready flag is set, SaveManager_Update runs the
 * automatic saves.
 */
#include "shell/save/save_manager.h"

#include <cstring>
#include <new>

#include "engine/file/file_system.h"
#include "engine/file/save_device.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/startup/engine_start.h"
#include "frontend/franchise/save_hold.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/game_mode_player.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/team_file.h"
#include "modes/franchise/franchise_ratings.h"
#include "shell/main/run/frame.h"
#include "shell/match/match_screen.h"
#include "ui/scene/quick_resume.h"
#include "ui/text/recent_saves.h"
#include "shell/save/save_write.h"
#include "shell/save/league_rows.h"
#include "shell/save/settings_rows.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"

static_assert(Util_HashNameConst("SUCCESS") == SAVE_ERROR_SUCCESS, "error hashes");
static_assert(Util_HashNameConst("NOT_ENOUGH_FREE_SPACE") == SAVE_ERROR_NOT_ENOUGH_FREE_SPACE, "error hashes");
static_assert(Util_HashNameConst("ALREADY_EXISTS") == SAVE_ERROR_ALREADY_EXISTS, "error hashes");
static_assert(Util_HashNameConst("CREATE_FAILED") == SAVE_ERROR_CREATE_FAILED, "error hashes");
// 153,600 bytes over 256 records leaves at most 600 bytes for one KZFILEINFO; a larger record
// would let a full listing run past the buffer.
static_assert(SAVE_LIST_MAX * sizeof(KZFILEINFO) <= SAVE_LISTING_BYTES, "the listing buffer holds 256 records");

namespace save_manager_local {

constexpr uint32_t kTag = 0x5A7E0001;

SAVE_MANAGER manager;
SAVE_LIST list;
SAVE_SERVICES services;
// Set once a table is in place, from a caller or from the defaults, so that Main_InitSaveManager
// does not overwrite a table installed before it.
bool services_set = false;

// The owners in the program: the league state's queries, team files and
// the settings, slider and league save rows. Every other entry is null:
// its owner belongs to a later area or has no routine yet.
SAVE_SERVICES DefaultServices() {
  // Value initialisation makes the entries null, and callers here test an entry before calling it,
  // so an owner not filled in below is simply skipped.
  SAVE_SERVICES s{};
  s.league_mode = GameMode_GetLeagueMode;
  s.play_type = GameMode_GetPlayType;
  s.franchise_option0 = GameMode_GetFranchiseOption0;
  s.online_franchise_active = [] { return GameMode_GetOnlineFranchise() ? 1 : 0; };
  // A career league saves as "CAL" with the career flag; a historic game's
  // default name numbers the chosen matchup.
  s.career_flag = GameMode_IsCareerFlagSet;
  s.historic_matchup = GameMode_GetHistoricGameIndex;
  s.local_option_a = GameMode_GetLocalOptionA;
  s.save_mark_blocked = FranchiseMenu_IsSaveMarkBlocked;
  // A mode's save noted: the profile's recent saves and the quick-resume
  // state file it under the same kind (its mode key).
  s.note_recent_save = [](int32_t kind, const SAVE_ENTRY_INFO* info) {
    GameText_NoteRecentSave(kind, info);
    QuickResume_RecordSave(kind, info);
  };
  s.set_match_state = Main_SetMatchState;
  // Team files: the franchise's user team, exported into the fixed buffer
  // (a team that does not fit leaves it zero, which no import accepts).
  s.user_team = [] { return static_cast<void*>(Franchise_GetUserTeam()); };
  s.team_player_count = [](const void* team) {
    return team ? static_cast<int32_t>(static_cast<const TEAMDATA*>(team)->player_count) : 0;
  };
  s.team_file_size = [] { return static_cast<uint32_t>(RosterData_GetTeamFileBufferSize()); };
  // The out buffer must hold the full RosterData_GetTeamFileBufferSize() bytes, because all of
  // them are cleared before the export.
  s.write_team_file = [](const void* team, void* out) {
    const uint32_t size = static_cast<uint32_t>(RosterData_GetTeamFileBufferSize());
    std::memset(out, 0, size);
    RosterData_ExportTeamFile(out, size, static_cast<const TEAMDATA*>(team));
  };
  // These two run after the assignments above, so whatever they write to an entry is what stays in
  // the table.
  Main_FillSettingsSaveRows(&s);
  Main_FillLeagueSaveRows(&s);
  return s;
}
// Static storage for the heap object, built by placement new: no destructor runs on it at exit,
// and resetting the manager does not touch it.
alignas(KZHEAP2) unsigned char heap_storage[sizeof(KZHEAP2)];
int32_t scratch_turn = 0;

// Folds only A to Z; accented and other non-ASCII letters compare as they are.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// A null name equals nothing, not even another null.
bool Equal(const char16_t* a, const char16_t* b, bool fold) {
  if (!a || !b) return false;
  int32_t i = 0;
  for (; a[i] && b[i]; ++i)
    if (fold ? Lower(a[i]) != Lower(b[i]) : a[i] != b[i]) return false;
  // The loop stops when either name ends, so this is true only if both ended together: "AB"
  // against "ABC" compares 0 with 'C' and fails.
  return a[i] == b[i];
}

// Copies a listed name into the store from *used on, "|BOX|" for every
// character of code 128 or above, cut where the store ends.
const char16_t* StoreName(const char16_t* name, int32_t* used) {
  char16_t* store = list.name_store;
  int32_t at = *used;
  // The store is full, so the entry gets an empty literal; its name pointer is still never null.
  if (at >= SAVE_NAME_STORE_CHARS) return u"";
  char16_t* start = store + at;
  const int32_t last = SAVE_NAME_STORE_CHARS - 1;  // room for the terminator
  for (int32_t i = 0; i < 256 && name[i] && at < last; ++i) {
    if (name[i] < 128) {
      store[at++] = name[i];
      continue;
    }
    static const char16_t kBox[] = u"|BOX|";
    // The last index is 6,374, kept for the terminator. At position 6,369 a marker fills 6,369 to
    // 6,373 and the terminator still fits; at 6,370 it would not, so the name ends there.
    if (at + 5 > last) break;  // never half a marker
    for (int32_t k = 0; k < 5; ++k) store[at++] = kBox[k];
  }
  store[at++] = 0;
  *used = at;
  return start;
}

// The scan shows its dialog only while the reel editor is active and its state is not 3. With no
// state query the state counts as not 3, and a running delete always suppresses the dialog.
bool ShowScanDialog() {
  const SAVE_SERVICES& s = services;
  if (manager.deleting || !s.reel_editor_active || !s.reel_editor_active()) return false;
  return !s.reel_editor_state || s.reel_editor_state() != 3;
}

}  // namespace save_manager_local

SAVE_MANAGER& Main_GetSaveManager() { return save_manager_local::manager; }
SAVE_LIST& Main_GetSaveList() { return save_manager_local::list; }
KZHEAP2* Main_GetSaveHeap() { return save_manager_local::manager.heap; }

// Copies the table, so the caller's need not outlive the call. Null installs a table of null
// entries, which also counts as set and keeps the defaults out.
void Main_SetSaveServices(const SAVE_SERVICES* services) {
  save_manager_local::services = services ? *services : SAVE_SERVICES{};
  save_manager_local::services_set = true;
}
const SAVE_SERVICES& Main_GetSaveServices() { return save_manager_local::services; }
SAVE_SERVICES Main_GetDefaultSaveServices() { return save_manager_local::DefaultServices(); }

void Main_InstallProgressBoxFrame() {
  // A progress box runs the engine's update pass (which delivers the file
  // commands' completions) and the frame time; no menu update, so nothing
  // re-enters the manager.
  static const MENU_FRAME_SERVICES kFrame{[] { Util_UpdateEngine(); }, Main_GetFrameTime};
  VelkoMenu_SetFrameServices(&kFrame);
}

void Main_InitSaveManager() {
  namespace L = save_manager_local;
  // The heap and its block are carried across the reset below; losing them would take another 15
  // MB from the main heap at each call.
  KZHEAP2* heap = L::manager.heap;
  void* block = L::manager.heap_block;
  // Both texts are released before the reset overwrites the manager and a later scan sets the list
  // text anew.
  TEXT_VALUE::Release(&L::manager.saving_text);
  TEXT_VALUE::Release(&L::list.text);
  L::manager = SAVE_MANAGER{};
  L::manager.auto_load_type = 0;
  L::manager.min_display_seconds = 3.0f;
  L::manager.heap = heap;
  L::manager.heap_block = block;
  // The two buffers belong to the list, which is not reset, so a repeated call reuses them.
  if (!L::list.name_store)
    L::list.name_store = static_cast<char16_t*>(Util_AllocMemory(SAVE_NAME_STORE_BYTES, 4, L::kTag, __LINE__));
  if (!L::list.listing)
    L::list.listing = static_cast<KZFILEINFO*>(Util_AllocMemory(SAVE_LISTING_BYTES, 16, L::kTag, __LINE__));
  L::list.count = 0;
  if (!L::services_set) {
    L::services = L::DefaultServices();
    L::services_set = true;
  }
  Main_InstallProgressBoxFrame();
  if (!L::manager.heap) {
    // Once: the heap and its block live until the process ends.
    KZHEAPINTERFACE* main = Main_GetMainHeap();
    void* region = main ? main->Alloc(SAVE_HEAP_BYTES, 32, 0, L::kTag, __LINE__) : nullptr;
    // If the main heap is absent or cannot give the block, the save heap stays null and a later
    // call tries again.
    if (region) {
      KZHEAP2* h = new (L::heap_storage) KZHEAP2();
      h->Init(0, nullptr, 0, u"save heap");
      h->AddRegion(region, SAVE_HEAP_BYTES, L::kTag, __LINE__);
      L::manager.heap = h;
      L::manager.heap_block = region;
    }
  }
}

void Main_SelectSaveDevice() {
  namespace L = save_manager_local;
  SAVE_MANAGER& m = L::manager;
  m.pending = SAVE_PENDING_NONE;
  KZFILE& fs = File_GetFileSystem();
  m.device = nullptr;
  // The device chain ends at null or at the file system's sentinel, which is not itself a
  // candidate. The cast is valid only because IsSaveGameDevice was asked first.
  for (KZFILEDEVICE* d = fs.Head(); d && d != fs.Sentinel(); d = d->next) {
    if (d->IsSaveGameDevice()) {
      m.device = static_cast<KZSAVEGAMEDEVICE*>(d);
      break;
    }
  }
  L::list.count = 0;
  m.list_check = 1;
  MENU_BUSY_DIALOG* busy = nullptr;
  // Before the manager is ready, as in the boot sequence, the selection opens no busy dialog of
  // its own.
  if (m.ready) {
    busy = VelkoMenu_GetBusyDialog();
    VelkoMenu_OpenBusyDialog(busy, 3, SAVE_TEXT_SCANNING);
    busy->display_timer = 1.0f;
  }
  Main_CheckSaveList();
  Main_RescanSaves();
  if (busy) {
    busy->display_timer = 0.0f;
    VelkoMenu_CloseBusyDialog(busy);
  }
  // Each rescan leaves the flag set, so it is cleared here last; a caller that wants further
  // checks has to set it again, as Begin does.
  m.list_check = 0;
}

void Main_RescanSaves() {
  namespace L = save_manager_local;
  SAVE_MANAGER& m = L::manager;
  SAVE_LIST& list = L::list;
  m.list_check = 0;
  TEXT_VALUE::Release(&list.text);
  TEXT_VALUE::SetLocalized(&list.text, SAVE_LIST_TEXT);
  list.count = 0;
  // Without a device or buffers the list stays empty and the flag is set again, so a later check
  // can retry.
  if (!m.device || !list.listing || !list.name_store) {
    m.list_check = 1;
    return;
  }
  // Decided once and kept, so that the dialog is closed exactly when it was opened, even if the
  // editor's state changes during the listing.
  const bool busy = L::ShowScanDialog();
  MENU_BUSY_DIALOG* dialog = VelkoMenu_GetBusyDialog();
  if (busy) {
    VelkoMenu_OpenBusyDialog(dialog, 3, 0);
    VelkoMenu_AddBusyDialogTask(dialog, Main_GetDeviceCheckTask());
  }
  int n = m.device->ListContainers(0, SAVE_LIST_MAX, list.listing, 0);
  if (busy) VelkoMenu_CloseBusyDialog(dialog);
  // A negative answer from the device counts as an empty listing.
  if (n < 0) n = 0;
  if (n > SAVE_LIST_MAX) n = SAVE_LIST_MAX;
  Main_BuildSaveList(list.listing, n);
  m.list_check = 1;
}

void Main_BuildSaveList(const KZFILEINFO* records, int32_t count) {
  namespace L = save_manager_local;
  SAVE_LIST& list = L::list;
  list.count = 0;
  if (!records || !list.name_store) return;
  if (count < 0) count = 0;
  if (count > SAVE_LIST_MAX) count = SAVE_LIST_MAX;
  KZSAVEGAMEDEVICE* device = L::manager.device;
  int32_t used = 0;
  for (int32_t i = 0; i < count; ++i) {
    const KZFILEINFO& info = records[i];
    // Entry i describes record i. Main_DeleteListedFile relies on this when it takes an entry's
    // index into the listing buffer, so entries must not be sorted or filtered on their own.
    SAVE_LIST_ENTRY& e = list.entries[i];
    // A listed name is at most 255 characters and always terminated here.
    char16_t name[256];
    int32_t k = 0;
    for (; k < 255 && info.name[k]; ++k) name[k] = info.name[k];
    name[k] = 0;
    // The type is taken from the name as listed, before StoreName replaces characters or cuts it;
    // a cut display name could have lost its extension.
    e.type = Main_GetSaveTypeFromName(name);
    e.device_size = static_cast<uint32_t>(device ? device->RoundUpToBlockSize(info.size) : info.size);
    e.expected_size = Main_GetListedSaveFileSize(e.type, info.size);
    e.last_write_time = info.last_write_time;
    e.name = L::StoreName(name, &used);
  }
  list.count = count;
}

void Main_CheckSaveList() {
  SAVE_MANAGER& m = save_manager_local::manager;
  if (m.list_check && m.device) Main_RescanSaves();
}

// Unlike Main_CheckSaveList it does not test for a device; without one the rescan just empties the
// list. As a rescan sets the flag again, each idle call scans until something else clears it.
int Main_CheckSaveListIdle(void*, float) {
  if (save_manager_local::manager.list_check) Main_RescanSaves();
  return 1;
}

// Compares display names, so a file with characters of code 128 or above is found only by its
// "|BOX|" form. With equal names the first in listing order wins.
int32_t Main_FindSaveByName(const char16_t* name) {
  const SAVE_LIST& list = save_manager_local::list;
  for (int32_t i = 0; i < list.count; ++i)
    if (save_manager_local::Equal(list.entries[i].name, name, false)) return i;
  return -1;
}

bool Main_SaveNameExists(const char16_t* name) {
  const SAVE_LIST& list = save_manager_local::list;
  for (int32_t i = 0; i < list.count; ++i)
    if (save_manager_local::Equal(list.entries[i].name, name, true)) return true;
  return false;
}

const char16_t* Main_StripSaveExtensionText(const char16_t* name) {
  namespace L = save_manager_local;
  char16_t* out = L::manager.scratch[L::scratch_turn];
  // Two results can be in use at once, for instance in one message; a third call overwrites the
  // first.
  L::scratch_turn ^= 1;
  Main_CopySaveStem(out, SAVE_NAME_CHARS, name);
  return out;
}

TEXT_VALUE Main_StripSaveExtension(const char16_t* name) {
  TEXT_VALUE v;
  TEXT_VALUE::SetText(&v, Main_StripSaveExtensionText(name), -1);
  return v;
}

int Main_DeleteListedFile(int32_t index) {
  SAVE_MANAGER& m = save_manager_local::manager;
  const SAVE_LIST& list = save_manager_local::list;
  if (!m.device || index < 0 || index >= list.count) return 0;
  // Deletes by the listed name, since the display name may be altered or cut. The list is not
  // rebuilt here, and an index holds only until the next rescan.
  return m.device->DeleteFile(list.listing[index].name);
}

uint64_t Main_GetSaveBlocks(uint64_t size) {
  SAVE_MANAGER& m = save_manager_local::manager;
  // With no device the size comes back in bytes, not blocks. With 4,096-byte blocks, 5,000 bytes
  // round up to 8,192 and give 2.
  if (!m.device) return size;
  uint64_t block = m.device->GetBlockSize();
  // Guards the division below against a device that reports a block size of 0.
  if (block == 0) block = 1;
  return m.device->RoundUpToBlockSize(size) / block;
}

int32_t Main_GetAutoLoadType() { return save_manager_local::manager.auto_load_type; }
void Main_SetAutosaveEnabled(int32_t flag) { save_manager_local::manager.autosave_enabled = flag; }
int32_t Main_IsAutosaveEnabled() { return save_manager_local::manager.autosave_enabled; }
void Main_MarkSettingsChanged() { save_manager_local::manager.settings_changed = 1; }
int32_t Main_IsSettingsChanged() { return save_manager_local::manager.settings_changed; }
void Main_SetSaveManagerReady(int32_t flag) { save_manager_local::manager.ready = flag; }
int32_t Main_IsSaveManagerReady() { return save_manager_local::manager.ready; }
void Main_ForgetListedDevice() {}
void Main_SetMediaSaveActive(int32_t flag) { save_manager_local::manager.media_save = flag; }
int32_t Main_IsMediaSaveActive() { return save_manager_local::manager.media_save; }
void Main_SetSaveManagerFrontEnd(int32_t value) { save_manager_local::manager.front_end = value; }
int32_t Main_GetSaveManagerFrontEnd() { return save_manager_local::manager.front_end; }

void SaveManager_Update(MENU_PROCESS* menu) {
  const SAVE_SERVICES& s = save_manager_local::services;
  if (save_manager_local::manager.ready && s.run_autosaves) s.run_autosaves(menu);
}

namespace save_manager_local {

// The selection ends with the flag cleared, so it is set again before the final scan; the list is
// therefore fresh when the loads start.
void Begin(MENU_PROCESS* owner) {
  manager.owner = owner;
  Main_SelectSaveDevice();
  manager.list_check = 1;
  Main_RescanSaves();
}

void LoadType(MENU_PROCESS* owner, int32_t type) {
  if (services.load_save_of_type) services.load_save_of_type(owner, type);
}

void LoadTypes(MENU_PROCESS* owner, const int32_t* types, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // The type is published only while its own load runs, so code called by the load can tell
    // through Main_GetAutoLoadType that it is automatic; the earlier value then returns.
    const int32_t before = manager.auto_load_type;
    manager.auto_load_type = types[i];
    LoadType(owner, types[i]);
    manager.auto_load_type = before;
  }
}

int32_t NamesFile(int32_t entry) {
  return services.autosave_entry_names_file ? services.autosave_entry_names_file(entry) : 0;
}

}  // namespace save_manager_local

// Shares the ready flag with Main_RunDailyDataLoads: whichever runs first makes the other return 0
// without loading.
int32_t Main_RunBootLoads(MENU_PROCESS* owner) {
  namespace L = save_manager_local;
  if (L::manager.ready) return 0;
  L::Begin(owner);
  static const int32_t kTypes[] = {SAVE_TYPE_ROSTER, SAVE_TYPE_LIVING_ROSTER, SAVE_TYPE_SLIDERS,
                                   SAVE_TYPE_RECORDS, SAVE_TYPE_LEAGUE_TODAY, SAVE_TYPE_HOME};
  L::LoadTypes(owner, kTypes, 6);
  const int32_t before = L::manager.auto_load_type;
  // The menu's own flag 3 is kept and put back, so the profile loads leave the menu as they found
  // it.
  const bool flag3 = VelkoMenu_IsMenuFlag3Set(owner);
  L::manager.auto_load_type = SAVE_TYPE_PROFILE;
  VelkoMenu_SetMenuFlag3(owner, 1);
  for (int32_t slot = 0; slot < 4; ++slot)
    if (L::services.load_user_profile_for) L::services.load_user_profile_for(owner, slot);
  VelkoMenu_SetMenuFlag3(owner, flag3);
  L::manager.auto_load_type = before;
  // Set last: until then SaveManager_Update runs no automatic saves, so none can start among these
  // loads.
  L::manager.ready = 1;
  return 1;
}

int32_t Main_RunDailyDataLoads(MENU_PROCESS* owner) {
  namespace L = save_manager_local;
  if (L::manager.ready) return 0;
  L::Begin(owner);
  static const int32_t kTypes[] = {SAVE_TYPE_LEAGUE_TODAY, SAVE_TYPE_LIVING_ROSTER, SAVE_TYPE_HOME};
  L::LoadTypes(owner, kTypes, 3);
  L::manager.ready = 1;
  return 1;
}

// Neither tests nor sets the ready flag, so it can run at any time. The answer says whether the
// registry entry names a file, not whether the load succeeded, as LoadType drops the load's
// result.
int32_t Main_RunSettingsLoad(MENU_PROCESS* owner) {
  namespace L = save_manager_local;
  L::Begin(owner);
  L::LoadType(owner, SAVE_TYPE_SETTINGS);
  return L::NamesFile(0);
}

int32_t Main_RunHomeLoad(MENU_PROCESS* owner) {
  namespace L = save_manager_local;
  L::Begin(owner);
  L::LoadType(owner, SAVE_TYPE_HOME);
  return L::NamesFile(24);
}

int32_t Main_RunShowcaseLoad(MENU_PROCESS* owner) {
  namespace L = save_manager_local;
  L::Begin(owner);
  const int32_t type = SAVE_TYPE_SHOWCASE;
  const int32_t before = L::manager.auto_load_type;
  L::manager.auto_load_type = type;
  // Silent covers only this load and is then set to 0 rather than to its earlier value, so a
  // caller's own silent setting does not survive this call.
  L::manager.silent = 1;
  L::LoadType(owner, type);
  L::manager.silent = 0;
  L::manager.auto_load_type = before;
  return L::NamesFile(25);
}
