// The automatic-save registry: which file each save kind is kept in, which
// kinds are queued for an automatic save, the pending game-state image and
// the changed flags of the nine save kinds (0 the settings).
//
// The registry has 26 entries (0 "STG", 1 "ROS", 2 "FXG", 3 "RFG", 4 "PMG",
// 5 "CMG", 6 "SMG", 7-14 "USR" of user slots 0-7, 15 "REC", 16 "SLD",
// 17 "ORG", 18 "REP", 19 "HCR", 20 "TPT", 21 "LSF", 22 "LRF", 23 "OFG",
// 24 "LND", 25 "LSC") and entry 26, which stands for "none": it never names
// a file and refuses every change. Types are the save manager's type
// numbers; the registry keeps them as plain numbers so that the save
// manager above it need not be known here.
//
// Queueing and the changed flags work only while automatic saving is on (the
// front end's game options switch it; until they exist nothing turns it on
// but the save manager's own switch and tests). What the registry needs of
// the league state and the online services comes through AUTOSAVE_SERVICES; a
// null entry answers as a world without that service (no online game, no
// franchise options, no settings snapshot). Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUTOSAVE_KIND_COUNT = 9;
constexpr int32_t AUTOSAVE_ENTRY_COUNT = 27;
constexpr int32_t AUTOSAVE_NO_ENTRY = 26;
constexpr int32_t AUTOSAVE_NAME_CHARS = 64;  // a name and its terminator
constexpr int32_t AUTOSAVE_FIRST_USER_ENTRY = 7;
constexpr int32_t AUTOSAVE_USER_SLOTS = 8;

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

struct AUTOSAVE_ENTRY {
  int32_t type;   // save type number of the entry's kind
  int32_t slot;   // user slot the file belongs to
  int32_t value;  // -1: loads and saves through the entry do not rescan first
  int32_t extra;
  char16_t file_name[AUTOSAVE_NAME_CHARS];     // empty: the entry names no file
  char16_t display_name[AUTOSAVE_NAME_CHARS];  // the name without its extension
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
  int32_t (*get_online_franchise)();
  uint32_t (*get_settings_snapshot_size)();
  void (*write_settings_snapshot)(void* dest);
};
// Null restores the empty world.
void Autosave_SetServices(const AUTOSAVE_SERVICES* services);
const AUTOSAVE_SERVICES& Autosave_GetServices();

// ------------------------------------------------------------ switch, flags

void Autosave_SetEnabled(int32_t flag);
int32_t Autosave_IsEnabled();
void Autosave_MarkChanged(int32_t kind, int32_t flag);
int32_t Autosave_IsChanged(int32_t kind);
// Empties the registry (entries, queue, pending image, completion callback,
// in-game state) and clears the changed flags of the nine save kinds.
void Autosave_Reset();

// ------------------------------------------------------------------ entries

// The entry of a save type; for "USR" (type 2) the entry of the user slot.
// AUTOSAVE_NO_ENTRY when the type has none.
int32_t Autosave_FindEntry(int32_t type, int32_t slot);
// Slots 0-7 give entries 7-14, any other slot AUTOSAVE_NO_ENTRY.
int32_t Autosave_GetUserEntry(int32_t slot);
// The entry a loaded franchise save is recorded in: 3 with franchise
// option 0, 23 for an online franchise, else 2.
int32_t Autosave_GetFranchiseEntry();
// Stores the entry's current file; names are cut to 63 characters, a null
// name clears it. Entry 26 and numbers outside the registry are ignored.
void Autosave_SetEntry(int32_t entry, int32_t slot, int32_t value, const char16_t* file_name,
                       const char16_t* display_name, int32_t extra);
// Moves an entry's file to another entry (a user profile moving slots);
// the source then names no file.
void Autosave_MoveEntry(int32_t from, int32_t to);
// Null for entry 26 and numbers outside the registry.
const AUTOSAVE_ENTRY* Autosave_GetEntry(int32_t entry);
int32_t Autosave_GetEntryType(int32_t entry);
// 1 when the entry names a file.
int32_t Autosave_IsEntryValid(int32_t entry);
// Clears every entry that names the file (exact name) and drops it from the
// queue.
void Autosave_ForgetFile(const char16_t* name);

// -------------------------------------------------------------------- queue

// Queues an automatic save of the entry when automatic saving is on, the
// entry names a file and no online game runs; an entry already queued stays
// queued once. 1 when the entry is in the queue afterwards.
int32_t Autosave_QueueEntry(int32_t entry);
int32_t Autosave_GetQueueCount();
// AUTOSAVE_NO_ENTRY outside the queue.
int32_t Autosave_GetQueuedEntry(int32_t index);
void Autosave_ClearQueue();
// Queue upkeep before a run: drops queued entries that no longer name a
// file, keeping the order of the others.
void Autosave_Settle();
// Whether saving is impossible right now: nothing blocks it yet (the match
// states that do come with the presentation's flow states), so 0.
int32_t Autosave_IsSaveBlocked();

// ------------------------------------------------------- in-game autosave

void Autosave_SetInGameSaveRunning(int32_t type, int32_t value, int32_t flag);
int32_t Autosave_IsInGameSaveRunning();
AUTOSAVE_INGAME_STATE Autosave_GetInGameSaveState();
void Autosave_SetInGameSaveState(const AUTOSAVE_INGAME_STATE& state);

// ------------------------------------------------------ completion callback

using AUTOSAVE_COMPLETION_CALLBACK = void (*)(void* menu);
void Autosave_SetCompletionCallback(AUTOSAVE_COMPLETION_CALLBACK callback);
AUTOSAVE_COMPLETION_CALLBACK Autosave_GetCompletionCallback();
void Autosave_ClearCompletionCallback();

// ------------------------------------------------------------ pending image

// Once: takes the image from the main heap, sized by the settings snapshot
// (R(snapshot + 8)); without a snapshot size no image is taken.
void Autosave_InitPendingImage();
// Writes the current settings snapshot into the image, when it exists.
void Autosave_RefreshPendingImage();
// Arms the image for the entry's file: 1 when an image exists and the entry
// names a file.
int32_t Autosave_ArmPendingImage(int32_t entry);
// The armed image, or null.
const AUTOSAVE_PENDING_IMAGE* Autosave_GetPendingImage();
void Autosave_DisarmPendingImage();
