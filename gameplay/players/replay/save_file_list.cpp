/*
 * Keeps one static table of save files and answers queries on it; only the first count entries are
 * live. A rescan empties the table, lets the scan service append entries, and reverses them when
 * the scan is complete. The filter's verdict is stored when an entry is added, while the kind mask
 * is asked for at each query, so a new filter acts only on entries added later. Query indexes
 * count matching entries, not table slots. A removal raises changed, which the view count hands on
 * and clears.
 */
#include "gameplay/players/replay/save_file_list.h"

#include <cstring>

#include "engine/text/string.h"

namespace save_file_list_local {

SaveFileList table = {};
SAVE_FILE_LIST_SERVICES services = {};
const char16_t kEmpty[1] = {0};

// Without the kind_mask service nothing matches. A kind whose mask is 6 matches a query of 4 (6 &
// 4 = 4) but not one of 1, and a query of 0 matches nothing.
bool Matches(const SaveFileEntry& e, uint64_t mask) {
  if (e.filtered || !services.kind_mask) return false;
  return (services.kind_mask(e.kind) & mask) != 0;
}

}  // namespace save_file_list_local

namespace SFL = save_file_list_local;

void Player_SetSaveFileServices(const SAVE_FILE_LIST_SERVICES* services) {
  SFL::services = services ? *services : SAVE_FILE_LIST_SERVICES{};
}
const SAVE_FILE_LIST_SERVICES& Player_GetSaveFileServices() { return SFL::services; }

const SaveFileList& Player_GetSaveFileList() { return SFL::table; }

int32_t Player_AddSaveFileEntry(int32_t kind, const char16_t* name, const char16_t* display_name,
                                int32_t owner_key, int32_t detail, int32_t extra1, int32_t extra2, int32_t size) {
  SaveFileList& t = SFL::table;
  if (t.count >= SAVE_FILE_LIST_FILLED) return t.count;
  // The filter sees the full name, before it is cut for storage, and an empty string in place of
  // null. Its 0 becomes a 1 in filtered; a refused entry still takes a slot.
  const int32_t keep = t.filter && !t.filter(name ? name : SFL::kEmpty, kind) ? 1 : 0;
  SaveFileEntry& e = t.entries[t.count];
  // Cleared first, so no bytes of an earlier file stay behind the names.
  std::memset(&e, 0, sizeof(e));
  e.kind = kind;
  e.filtered = keep;
  Util_CopyWideString(e.name, name, SAVE_FILE_NAME_CHARS);
  Util_CopyWideString(e.display_name, display_name, SAVE_FILE_NAME_CHARS);
  e.owner_key = owner_key;
  e.detail = detail;
  e.extra1 = extra1;
  e.extra2 = extra2;
  e.size = size;
  return ++t.count;
}

void Player_ClearSaveFileList() {
  SFL::table.count = 0;
  SFL::table.changed = 0;
}

// Player_RescanSaveFiles clears without this reset, so the filter outlives a rescan.
void Player_ResetSaveFileList() {
  Player_ClearSaveFileList();
  SFL::table.filter = nullptr;
}

void Player_SetSaveFileFilter(SAVE_FILE_FILTER filter) { SFL::table.filter = filter; }

int32_t Player_CountSaveFiles(uint32_t mask_low, uint32_t mask_high) {
  const uint64_t mask = (uint64_t{mask_high} << 32) | mask_low;
  int32_t n = 0;
  for (int32_t i = 0; i < SFL::table.count; ++i)
    if (SFL::Matches(SFL::table.entries[i], mask)) ++n;
  return n;
}

// The pointer leads into the table itself, so a removal or rescan can put another file behind it.
const SaveFileEntry* Player_GetNthSaveFile(int32_t index, uint32_t mask_low, uint32_t mask_high) {
  if (index < 0) return nullptr;
  const uint64_t mask = (uint64_t{mask_high} << 32) | mask_low;
  for (int32_t i = 0; i < SFL::table.count; ++i) {
    const SaveFileEntry& e = SFL::table.entries[i];
    // The index drops only on a match, as && skips it otherwise. With slots match, filtered, match
    // and index 1, slot 0 lowers it to 0, slot 1 leaves it, and slot 2 is returned.
    if (SFL::Matches(e, mask) && index-- == 0) return &e;
  }
  return nullptr;
}

const char16_t* Player_GetSaveFileName(int32_t index, uint32_t mask_low, uint32_t mask_high) {
  const SaveFileEntry* e = Player_GetNthSaveFile(index, mask_low, mask_high);
  return e ? e->name : SFL::kEmpty;
}

const char16_t* Player_GetSaveFileDisplayName(int32_t index, uint32_t mask_low, uint32_t mask_high) {
  const SaveFileEntry* e = Player_GetNthSaveFile(index, mask_low, mask_high);
  return e ? e->display_name : SFL::kEmpty;
}

int32_t Player_GetSaveFileKind(int32_t index, uint32_t mask_low, uint32_t mask_high) {
  const SaveFileEntry* e = Player_GetNthSaveFile(index, mask_low, mask_high);
  return e ? e->kind : 0;
}

int32_t Player_GetSaveFileOwnerKey(int32_t index, uint32_t mask_low, uint32_t mask_high) {
  const SaveFileEntry* e = Player_GetNthSaveFile(index, mask_low, mask_high);
  return e ? e->owner_key : SAVE_FILE_NO_OWNER;
}

int32_t Player_GetSaveFileDetail(int32_t index, uint32_t mask_low, uint32_t mask_high) {
  const SaveFileEntry* e = Player_GetNthSaveFile(index, mask_low, mask_high);
  return e ? e->detail : -1;
}

int32_t Player_RescanSaveFiles(void* context, int32_t device_word1, int32_t device_word2) {
  Player_ClearSaveFileList();
  const int32_t result = SFL::services.scan ? SFL::services.scan(context, device_word1, device_word2) : 0;
  if (result == 1) {
    SaveFileList& t = SFL::table;
    // Stopping at half the count keeps pairs from being swapped back: 5 entries swap 0 with 4 and
    // 1 with 3, and entry 2 stays.
    for (int32_t i = 0; i < t.count / 2; ++i) {
      SaveFileEntry swap;
      Player_CopySaveFileEntry(&swap, &t.entries[i]);
      Player_CopySaveFileEntry(&t.entries[i], &t.entries[t.count - 1 - i]);
      Player_CopySaveFileEntry(&t.entries[t.count - 1 - i], &swap);
    }
  }
  return result;
}

// The changed flag catches a removal followed by an add, where the count is the same but the rows
// moved. Without a view or either list service the flag stays raised for a later call.
int32_t Player_CountSaveFilesForView(void* view, int32_t add_one, uint32_t mask_low, uint32_t mask_high) {
  const int32_t count = Player_CountSaveFiles(mask_low, mask_high) + (add_one ? 1 : 0);
  if (view && SFL::services.view_item_count && SFL::services.clamp_list_scroll &&
      (count != SFL::services.view_item_count(view) || SFL::table.changed)) {
    SFL::table.changed = 0;
    SFL::services.clamp_list_scroll(view, count, add_one);
  }
  return count;
}

int32_t Player_RemoveSaveFilesByKey(int32_t owner_key) {
  SaveFileList& t = SFL::table;
  int32_t i = 0;
  while (i < t.count) {
    if (t.entries[i].owner_key != owner_key) {
      ++i;
      continue;
    }
    // The gap closes from the front, so each entry is read before it is overwritten. i stays put,
    // since the next entry now sits there: removing key 7 from keys 7, 7, 3 takes two removals at
    // i = 0 and leaves 3.
    for (int32_t j = i + 1; j < t.count; ++j) Player_CopySaveFileEntry(&t.entries[j - 1], &t.entries[j]);
    SaveFileEntry& last = t.entries[t.count - 1];
    last.kind = 0;
    last.owner_key = 0;
    last.detail = 0;
    last.name[0] = 0;
    last.display_name[0] = 0;
    last.extra1 = 0;
    last.extra2 = 0;
    last.size = 0;
    --t.count;
    t.changed = 1;
  }
  return t.count;
}

void Player_CopySaveFileEntry(SaveFileEntry* target, const SaveFileEntry* source) {
  // A copy onto itself stops here, since memcpy must not get overlapping ranges.
  if (!target || !source || target == source) return;
  target->kind = source->kind;
  target->filtered = source->filtered;
  std::memcpy(target->name, source->name, sizeof(target->name));
  std::memcpy(target->display_name, source->display_name, sizeof(target->display_name));
  target->owner_key = source->owner_key;
  target->detail = source->detail;
  target->extra1 = source->extra1;
  target->extra2 = source->extra2;
  target->size = source->size;
}
