// The save registry: which file is current for each kind of save, the
// dirty marks of the nine save categories, the autosave queue, the settings
// snapshot, and the save manager's run state (in-game save, completion
// callback, pending settings image).
//
// 27 entries (0 "STG", 1 "ROS", 2 "FXG", 3 "RFG", 4 "PMG", 5 "CMG", 6 "SMG",
// 7-14 "USR" of user slots 0-7, 15 "REC", 16 "SLD", 17 "ORG", 18 "REP",
// 19 "HCR", 20 "TPT", 21 "LSF", 22 "LRF", 23 "OFG", 24 "LND", 25 "LSC");
// entry 26 means "none": it never names a file and refuses every change.
// Types are the save manager's type numbers; the registry keeps them as
// plain numbers so that the save manager above it need not be known here.
//
// An entry may be queued only with its autosave permission: the local
// option A when it is non-zero, else 1 for entries 21, 22 and 24 and 0 for
// the others. What the registry needs of the league state, the front end
// and the online services comes through AUTOSAVE_SERVICES; a null entry
// answers as a world without that service (league mode 0, options 0, no
// online game, no snapshot). Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t SAVE_CATEGORY_COUNT = 9;
constexpr int32_t AUTOSAVE_ENTRY_COUNT = 27;
constexpr int32_t AUTOSAVE_NO_ENTRY = 26;
constexpr int32_t AUTOSAVE_NAME_CHARS = 64;  // a name and its terminator
constexpr int32_t AUTOSAVE_FIRST_USER_ENTRY = 7;
constexpr int32_t AUTOSAVE_USER_SLOTS = 8;
constexpr int32_t SAVE_EXTRA_WORDS = 6;

// Fixed entries that callers name.
enum AUTOSAVE_ENTRY_ID : int32_t {
  AUTOSAVE_ENTRY_SETTINGS = 0,
  AUTOSAVE_ENTRY_ROSTER = 1,
  AUTOSAVE_ENTRY_FRANCHISE = 2,
  AUTOSAVE_ENTRY_SEASON = 3,
  AUTOSAVE_ENTRY_PLAYOFF = 4,
  AUTOSAVE_ENTRY_CAREER = 5,
  AUTOSAVE_ENTRY_CAREER_CAL = 6,
  AUTOSAVE_ENTRY_RECORDS = 15,
  AUTOSAVE_ENTRY_SLIDERS = 16,
  AUTOSAVE_ENTRY_ONLINE_ROSTERS = 17,
  AUTOSAVE_ENTRY_REPLAY = 18,
  AUTOSAVE_ENTRY_USER_REEL = 19,
  AUTOSAVE_ENTRY_BILLBOARD = 20,
  AUTOSAVE_ENTRY_LEAGUE_TODAY = 21,
  AUTOSAVE_ENTRY_LIVING_ROSTER = 22,
  AUTOSAVE_ENTRY_ONLINE_FRANCHISE = 23,
  AUTOSAVE_ENTRY_HOME = 24,
  AUTOSAVE_ENTRY_SHOWCASE = 25,
};

struct SAVE_REGISTRY_ENTRY {
  int32_t autosave_flag;  // 1: queued by Main_QueueFlaggedSaves
  int32_t owner_id;       // -1 none; the user slot for profile entries
  int32_t second_id;      // -1 none
  char16_t file_name[AUTOSAVE_NAME_CHARS];     // empty: the entry names no file
  char16_t display_name[AUTOSAVE_NAME_CHARS];  // the name without its extension
};

// What Main_GetSaveEntryInfo answers and Main_SetSaveEntryFrom takes. Names
// are null when empty.
struct SAVE_ENTRY_INFO {
  int32_t autosave_flag;
  int32_t owner_id;
  int32_t second_id;
  const char16_t* file_name;
  const char16_t* display_name;
};

// The extra save record: six words of the caller's record and its name.
struct SAVE_EXTRA_RECORD {
  int32_t words[SAVE_EXTRA_WORDS];
  char16_t name[AUTOSAVE_NAME_CHARS];
};

// The in-game autosave state: set while an automatic save runs (its type,
// value and flag), read by the save manager's progress boxes.
struct AUTOSAVE_INGAME_STATE {
  int32_t type;
  int32_t value;
  int32_t flag;
};

// The pending game-state image: a save image (8 bytes left for the header,
// then the settings snapshot) that the next automatic-save run writes to
// the file of its entry.
struct AUTOSAVE_PENDING_IMAGE {
  uint8_t* image;
  uint32_t size;  // bytes of the image, a multiple of 32
  int32_t entry;
};

struct AUTOSAVE_SERVICES {
  int32_t (*is_online_game_in_progress)();
  int32_t (*get_franchise_option0)();
  int32_t (*get_online_franchise)();  // non-zero while an online franchise is active
  uint32_t (*get_settings_snapshot_size)();
  void (*write_settings_snapshot)(void* dest);
  int32_t (*get_league_mode)();
  int32_t (*get_local_option_a)();
  int32_t (*is_career_flag_set)();
  int32_t (*is_save_mark_blocked)();  // the franchise screens' save hold
  void (*note_recent_save)(int32_t kind, const SAVE_ENTRY_INFO* info);
  void (*set_match_state)(int32_t state);
};
// Null restores the empty world.
void Autosave_SetServices(const AUTOSAVE_SERVICES* services);
const AUTOSAVE_SERVICES& Autosave_GetServices();

// ------------------------------------------------------------------ entries

// Stores the entry's current file (names cut to 63 characters, a null name
// leaves it empty); entries 2-6 and 23 are then noted in the current
// profile's recent saves. Entry 26 and numbers outside the registry are
// ignored.
void Main_SetSaveEntry(int32_t entry, int32_t owner_id, int32_t second_id, const char16_t* file_name,
                       const char16_t* display_name, int32_t flag);
void Main_SetSaveEntryFrom(int32_t entry, const SAVE_ENTRY_INFO* record);
// Clears the first entry whose ids match and whose file name equals the one
// given; entries whose ids match under another name are passed over.
void Main_RemoveSaveEntry(int32_t owner_id, int32_t second_id, const char16_t* file_name);
void Main_ClearSaveEntry(int32_t entry);
// The one static info record, refilled by each call; null outside the
// registry.
const SAVE_ENTRY_INFO* Main_GetSaveEntryInfo(int32_t entry);
// Valid: not 26, both ids set and a file name.
int32_t Main_IsSaveEntryValid(int32_t entry);
int32_t Main_IsSaveEntryUnflagged(int32_t entry);
// The flag of a valid entry, 1 otherwise.
int32_t Main_GetSaveEntryFlag(int32_t entry);
// Slots 0-7 give entries 7-14, any other slot 26.
int32_t Main_GetProfileSaveEntry(int32_t slot);
// The entry of a save type; for "USR" (type 2) the entry of the user slot.
// 26 when the type has none.
int32_t Main_FindSaveEntryByType(int32_t type, int32_t slot);
// The save type of an entry; 0 for entry 26.
int32_t Main_GetSaveEntryType(int32_t entry);
// The franchise entry: in league mode 1 entry 3 with franchise option 0,
// else 23 with an online franchise, else 2; in league mode 3 entry 5;
// otherwise 2.
int32_t Main_GetModeSaveEntry();
// The career entry: in league mode 3 entry 6 with the career flag, else 5.
int32_t Main_GetCareerSaveEntry();
// The entry of a save category 0-8 in the current league mode.
int32_t Main_GetCategorySaveEntry(int32_t category);
// Clears every entry that names the file (the file was deleted) and drops
// them from the queue.
void Autosave_ForgetFile(const char16_t* name);

// -------------------------------------------------------------- dirty marks

// Marks a category changed (value non-zero) or clean, after the league
// mode's remapping and the entry's permission; the result is advisory.
int32_t Main_MarkSaveDirty(int32_t category, int32_t value);
int32_t Main_GetSaveDirtyFlag(int32_t category);
int32_t Main_IsSavePending();
// Queues the entry of every category whose remapped mark is set and clears
// that category's mark.
void Main_FlushSaveDirtyFlags();

// -------------------------------------------------------------------- queue

// 1 when queued: refused without permission, for entry 26 or an invalid
// entry, during an online game, or when the entry is already queued.
int32_t Main_QueueAutosave(int32_t entry);
void Main_QueueFlaggedSaves();
int32_t Main_IsAutosaveQueued(int32_t entry);
int32_t Main_GetAutosaveQueueCount();
// 26 beyond the count.
int32_t Main_GetAutosaveQueueEntry(int32_t index);
// Null beyond the count.
const SAVE_ENTRY_INFO* Main_GetAutosaveQueueInfo(int32_t index);
void Main_ClearAutosaveQueue();
// Queue upkeep before a run: drops queued entries that are no longer valid,
// keeping the order of the others.
void Autosave_Settle();
// Whether saving is impossible right now: nothing blocks it yet (the match
// states that do come with the presentation's flow states), so 0.
int32_t Autosave_IsSaveBlocked();

// ------------------------------------------------ snapshot, extra, targets

// 1: queueing entry 0 refreshes the settings snapshot first.
void Main_SetSnapshotOnQueue(int32_t on);
// Once: the snapshot block from the main heap, filled.
void Main_CreateSettingsSnapshot();
void Main_RefreshSettingsSnapshot();
const void* Main_GetSettingsSnapshot();
// Null clears it.
void Main_SetExtraSave(const SAVE_EXTRA_RECORD* record);
const SAVE_EXTRA_RECORD* Main_GetExtraSave();
// A null object also sets the match state to 5.
void Main_SetSaveTarget(void* object, int32_t value);
void* Main_GetSaveTarget();
int32_t Main_GetSaveTargetValue();
void Main_SetSaveFlowObject(void* object);
void* Main_GetSaveFlowObject();

// Entries cleared and the queue emptied.
void Main_ClearSaveRegistry();
// The same and every mark cleared.
void Main_ResetSaveRegistry();
// Marks cleared and the queue emptied.
void Main_ClearSaveDirtyFlags();

// ------------------------------------------------ the save manager's runs

// The in-game save state, completion callback and pending image back to
// nothing (the pending image's block is kept).
void Autosave_ResetRunState();

void Autosave_SetInGameSaveRunning(int32_t type, int32_t value, int32_t flag);
int32_t Autosave_IsInGameSaveRunning();
AUTOSAVE_INGAME_STATE Autosave_GetInGameSaveState();
void Autosave_SetInGameSaveState(const AUTOSAVE_INGAME_STATE& state);

using AUTOSAVE_COMPLETION_CALLBACK = void (*)(void* menu);
void Autosave_SetCompletionCallback(AUTOSAVE_COMPLETION_CALLBACK callback);
AUTOSAVE_COMPLETION_CALLBACK Autosave_GetCompletionCallback();
void Autosave_ClearCompletionCallback();

// Once: takes the image from the main heap, sized by the settings snapshot
// (R(snapshot + 8)); without a snapshot size no image is taken.
void Autosave_InitPendingImage();
// Writes the current settings snapshot into the image, when it exists.
void Autosave_RefreshPendingImage();
// Arms the image for the entry's file: 1 when an image exists and the entry
// is valid.
int32_t Autosave_ArmPendingImage(int32_t entry);
// The armed image, or null.
const AUTOSAVE_PENDING_IMAGE* Autosave_GetPendingImage();
void Autosave_DisarmPendingImage();
