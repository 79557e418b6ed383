// The one table of save files behind every save-file screen (load and save
// pages, the save-file manager's screens, the create-player editors). The
// device scan fills it entry by entry; an optional filter callback marks
// entries it refuses, and those count for no query. Screens count and pick
// entries through a 64-bit mask of save-file kinds: an entry matches when
// its kind's mask shares a bit with the query's. At most 255 entries are
// ever filled; further files are dropped.
//
// The table lies below the save-file manager and the menu framework: the
// kind masks, the device scan and the list view come through
// SAVE_FILE_LIST_SERVICES. A null entry answers as a world without that
// service: no kind has a mask (so nothing matches), the scan finds
// nothing (result 0), and no list view is told of a count. Main thread
// only.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t SAVE_FILE_LIST_ENTRIES = 256;
constexpr int32_t SAVE_FILE_LIST_FILLED = 255;      // the last entry is never filled
constexpr int32_t SAVE_FILE_NAME_CHARS = 64;        // a name and its terminator
constexpr int32_t SAVE_FILE_NO_OWNER = 0x7FFFFFFF;  // owner key of no entry

struct SaveFileEntry {
  int32_t kind;
  int32_t filtered;
  char16_t name[SAVE_FILE_NAME_CHARS];
  char16_t display_name[SAVE_FILE_NAME_CHARS];  // the name cut at its extension
  int32_t owner_key;
  int32_t detail;
  int32_t extra1;
  int32_t extra2;
  int32_t size;  // device blocks / 8, rounded up; at least 1
};
static_assert(sizeof(SaveFileEntry) == 284);
static_assert(offsetof(SaveFileEntry, name) == 8);
static_assert(offsetof(SaveFileEntry, display_name) == 136);
static_assert(offsetof(SaveFileEntry, owner_key) == 264);
static_assert(offsetof(SaveFileEntry, size) == 280);

// 0 marks the entry as filtered out.
using SAVE_FILE_FILTER = int32_t (*)(const char16_t* name, int32_t kind);

struct SaveFileList {
  int32_t changed;  // an entry went away since the view last heard
  int32_t count;
  SaveFileEntry entries[SAVE_FILE_LIST_ENTRIES];
  SAVE_FILE_FILTER filter;
};

struct SAVE_FILE_LIST_SERVICES {
  uint64_t (*kind_mask)(int32_t kind);
  // Lists the save device, adding each file (Player_AddSaveFileEntry);
  // 1 when the scan was complete.
  int32_t (*scan)(void* context, int32_t device_word1, int32_t device_word2);
  // The list view's item count, and the update that gives it a new count
  // and keeps its selection and scroll window inside it.
  int32_t (*view_item_count)(void* view);
  void (*clamp_list_scroll)(void* view, int32_t count, int32_t extra_row);
};
// Null restores the empty world.
void Player_SetSaveFileServices(const SAVE_FILE_LIST_SERVICES* services);
const SAVE_FILE_LIST_SERVICES& Player_GetSaveFileServices();

// The table itself, for reading.
const SaveFileList& Player_GetSaveFileList();

// Adds an entry (names cut to 63 characters), filtered when the filter
// refuses it; a table of 255 entries adds nothing. Returns the count.
int32_t Player_AddSaveFileEntry(int32_t kind, const char16_t* name, const char16_t* display_name,
                                int32_t owner_key, int32_t detail, int32_t extra1, int32_t extra2, int32_t size);
// Empties the table; the reset also drops the filter.
void Player_ClearSaveFileList();
void Player_ResetSaveFileList();
void Player_SetSaveFileFilter(SAVE_FILE_FILTER filter);

// Unfiltered entries matching the mask.
int32_t Player_CountSaveFiles(uint32_t mask_low, uint32_t mask_high);
// The index-th unfiltered entry matching the mask, or null; the accessors
// answer "", "", 0, SAVE_FILE_NO_OWNER and -1 without one.
const SaveFileEntry* Player_GetNthSaveFile(int32_t index, uint32_t mask_low, uint32_t mask_high);
const char16_t* Player_GetSaveFileName(int32_t index, uint32_t mask_low, uint32_t mask_high);
const char16_t* Player_GetSaveFileDisplayName(int32_t index, uint32_t mask_low, uint32_t mask_high);
int32_t Player_GetSaveFileKind(int32_t index, uint32_t mask_low, uint32_t mask_high);
int32_t Player_GetSaveFileOwnerKey(int32_t index, uint32_t mask_low, uint32_t mask_high);
int32_t Player_GetSaveFileDetail(int32_t index, uint32_t mask_low, uint32_t mask_high);

// Empties the table and scans the device; a complete scan (1) delivers the
// newest files last, so the table is then reversed. Returns the scan's
// result.
int32_t Player_RescanSaveFiles(void* context, int32_t device_word1, int32_t device_word2);
// The matching count, plus 1 with the add-one flag (a screen's extra row);
// a given view whose item count differs, or that has not heard of a
// removal, is handed the count. Returns the count.
int32_t Player_CountSaveFilesForView(void* view, int32_t add_one, uint32_t mask_low, uint32_t mask_high);
// Removes every entry of the owner key, keeping the others' order; returns
// the count.
int32_t Player_RemoveSaveFilesByKey(int32_t owner_key);
void Player_CopySaveFileEntry(SaveFileEntry* target, const SaveFileEntry* source);
