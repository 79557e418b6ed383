// The save-file manager: the save device, the list of files found on it
// and the state that every save, load and delete shares.
//
// The list holds at most 256 files in the device's listing order; a
// file's type comes from its extension (save_types.h) and its display name
// is its name with each character of code 128 or above shown as "|BOX|",
// kept in one 12,750-byte name store (a listing that needs more is cut:
// the names that do not fit are shortened, then left empty). File images
// and read buffers come from the save heap, one 15 MB block of the main
// heap. Every operation runs on the main thread as a modal sequence; the
// file command thread runs the commands, and its completion callback
// writes only the pending code, the success flag and the device's error.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "shell/save/save_services.h"
#include "shell/save/save_types.h"
#include "ui/menu/text_value.h"

class KZFILEDEVICE;
class KZSAVEGAMEDEVICE;
class KZHEAP2;
struct KZFILEINFO;
struct MENU_PROCESS;

constexpr int32_t SAVE_LIST_MAX = 256;
constexpr uint32_t SAVE_NAME_STORE_BYTES = 12750;
constexpr int32_t SAVE_NAME_STORE_CHARS = SAVE_NAME_STORE_BYTES / 2;  // 6,375
constexpr uint32_t SAVE_LISTING_BYTES = 153600;
constexpr uint32_t SAVE_HEAP_BYTES = 0xF00000;
constexpr uint32_t SAVE_LIST_TEXT = 0x73C97173;

// Error codes of the manager (name hashes).
constexpr uint32_t SAVE_ERROR_SUCCESS = 0x504521A8;
constexpr uint32_t SAVE_ERROR_NOT_ENOUGH_FREE_SPACE = 0x20B42BFE;
constexpr uint32_t SAVE_ERROR_ALREADY_EXISTS = 0xC332799D;
constexpr uint32_t SAVE_ERROR_CREATE_FAILED = 0x4DFB26B8;
constexpr uint32_t SAVE_ERROR_WRITE_FAILED = Util_HashNameConst("WRITE_FAILED");
constexpr uint32_t SAVE_ERROR_CLOSE_FAILED = Util_HashNameConst("CLOSE_FAILED");
constexpr uint32_t SAVE_ERROR_DAMAGED = 0x351D1016;

// Pending-operation codes.
enum SAVE_PENDING : int32_t {
  SAVE_PENDING_NONE = 0,
  SAVE_PENDING_CREATE = 2,
  SAVE_PENDING_WRITE = 3,
  SAVE_PENDING_CLOSE = 4,
  SAVE_PENDING_READ = 5,
  SAVE_PENDING_DELETE = 6,
  SAVE_PENDING_DELETE_OLD = 7,
  SAVE_PENDING_REEL_DEFERRED = 8,
  SAVE_PENDING_FRANCHISE_LOADED = 9,
  SAVE_PENDING_PLAYOFF_LOADED = 10,
  SAVE_PENDING_CAREER_LOADED = 11,
};

struct SAVE_LIST_ENTRY {
  uint32_t device_size;    // low 32 bits of the listed size, block-rounded
  int32_t expected_size;   // Main_GetSaveFileSize of the type
  const char16_t* name;    // display name, in the name store
  int32_t type;
  int64_t last_write_time;
};

struct SAVE_LIST {
  int32_t count;
  SAVE_LIST_ENTRY entries[SAVE_LIST_MAX];
  char16_t* name_store;  // SAVE_NAME_STORE_CHARS characters
  KZFILEINFO* listing;   // SAVE_LIST_MAX records, SAVE_LISTING_BYTES
  TEXT_VALUE text;       // P of the messages
};

struct SAVE_MANAGER {
  KZSAVEGAMEDEVICE* device;
  int32_t pending;
  int32_t success;
  uint32_t error;
  MENU_PROCESS* owner;
  int32_t list_check;
  float min_display_seconds;
  int32_t ready;
  int32_t silent;
  int32_t media_save;
  int32_t auto_load_type;
  int32_t autosave_enabled;
  int32_t settings_changed;
  int32_t device_check;   // set by the device-check dialog task; never acted on
  int32_t front_end;      // 1 while the front end is entered; never acted on
  int32_t deleting;       // a delete is running: the scan shows no busy dialog
  KZHEAP2* heap;
  void* heap_block;
  TEXT_VALUE saving_text;  // armed while one save runs
  TEXT_VALUE saving_arguments[3];  // its T, N and P
  int32_t saving_armed;
  char16_t scratch[2][SAVE_NAME_CHARS];
};

SAVE_MANAGER& Main_GetSaveManager();
SAVE_LIST& Main_GetSaveList();
KZHEAP2* Main_GetSaveHeap();

// Start-up (module initialisation): clears the state, takes the name store
// and the listing buffer from the main heap and creates the save heap once.
void Main_InitSaveManager();
// The frame a progress box runs (the engine's update pass and the frame
// time); the manager's start and the program's installers give it.
void Main_InstallProgressBoxFrame();
// Chooses the first save-game device of the file system and builds the list.
void Main_SelectSaveDevice();
// Rebuilds the list from the current device; sets the list-check flag.
void Main_RescanSaves();
// Builds the list from listing records (the device's answer; at most 256
// are taken, names cut at 255 characters).
void Main_BuildSaveList(const KZFILEINFO* records, int32_t count);
// Rescans when the list-check flag is set and a device is chosen.
void Main_CheckSaveList();
// The idle callback of message boxes: rescans while the flag is set and
// keeps the box open.
int Main_CheckSaveListIdle(void* user, float seconds);

int32_t Main_FindSaveByName(const char16_t* name);  // exact; -1 when absent
bool Main_SaveNameExists(const char16_t* name);     // ignoring case
// The name cut at its last full stop, in a scratch buffer (alternating
// between the two), as a text value.
TEXT_VALUE Main_StripSaveExtension(const char16_t* name);
const char16_t* Main_StripSaveExtensionText(const char16_t* name);
// Deletes the file of listing record index under its listed name; the
// device's answer (1 or 0).
int Main_DeleteListedFile(int32_t index);
// The device's blocks for size bytes (at least one block of 1 byte).
uint64_t Main_GetSaveBlocks(uint64_t size);

int32_t Main_GetAutoLoadType();
void Main_SetAutosaveEnabled(int32_t flag);
int32_t Main_IsAutosaveEnabled();
void Main_MarkSettingsChanged();
int32_t Main_IsSettingsChanged();
void Main_SetSaveManagerReady(int32_t flag);
int32_t Main_IsSaveManagerReady();
void Main_ForgetListedDevice();
void Main_SetMediaSaveActive(int32_t flag);
int32_t Main_IsMediaSaveActive();
// The front end's entry and exit set and clear the manager's front-end word.
void Main_SetSaveManagerFrontEnd(int32_t value);
int32_t Main_GetSaveManagerFrontEnd();

// Once per frame: the automatic saves when the manager is ready.
void SaveManager_Update(MENU_PROCESS* menu);

// Start-up load sequences; their answers as described at each.
int32_t Main_RunBootLoads(MENU_PROCESS* owner);      // 1 when it ran (not ready before)
int32_t Main_RunDailyDataLoads(MENU_PROCESS* owner); // 1 when it ran
int32_t Main_RunSettingsLoad(MENU_PROCESS* owner);   // autosave entry 0 names a file
int32_t Main_RunHomeLoad(MENU_PROCESS* owner);       // autosave entry 24 names a file
int32_t Main_RunShowcaseLoad(MENU_PROCESS* owner);   // autosave entry 25 names a file
