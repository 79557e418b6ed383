// The most-recent-save list of each user slot's profile: up to eight save
// kinds (1..6), the latest first, each with the file it was last recorded
// under. Profiles keep the list for the process's life; it is not stored
// in the profile file. Main thread only.
#pragma once
#include <cstdint>

struct SAVE_ENTRY_INFO;

constexpr int32_t RECENT_SAVE_COUNT = 8;
constexpr int32_t RECENT_SAVE_NAME_CHARS = 64;

struct RECENT_SAVE {
  int32_t kind;  // 0: empty
  int32_t owner_id;
  int32_t second_id;
  char16_t file_name[RECENT_SAVE_NAME_CHARS];
  char16_t display_name[RECENT_SAVE_NAME_CHARS];
};

// Moves the kind to the front of the current profile's list and records
// the info (a cleared entry records empty names). Nothing without a
// current user slot or for a kind outside 1..6.
void GameText_NoteRecentSave(int32_t kind, const SAVE_ENTRY_INFO* info);
// The slot's list in order, the latest first; null outside the slots.
const RECENT_SAVE* GameText_GetRecentSaves(int32_t slot);
void GameText_ClearRecentSaves();
