/*
 * Keeps a most-recent-first list of saves for each user slot, with a save kind appearing at most
 * once in a list.
 */
#include "ui/text/recent_saves.h"

#include "audio/autosave/save_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "ui/menu/user_slots.h"

namespace recent_saves_local {

RECENT_SAVE lists[USER_SLOT_COUNT][RECENT_SAVE_COUNT] = {};

// Copies at most 63 characters and zeroes the rest, so no tail of an older name remains; null
// gives an empty name.
void CopyName(char16_t* out, const char16_t* in) {
  int32_t i = 0;
  if (in)
    for (; i < RECENT_SAVE_NAME_CHARS - 1 && in[i]; ++i) out[i] = in[i];
  for (; i < RECENT_SAVE_NAME_CHARS; ++i) out[i] = 0;
}

}  // namespace recent_saves_local

namespace RSL = recent_saves_local;

void GameText_NoteRecentSave(int32_t kind, const SAVE_ENTRY_INFO* info) {
  const int32_t slot = GameMode_GetCurrentUser() ? VelkoMenu_GetCurrentUserSlotIndex() : USER_SLOT_NO_INDEX;
  if (slot < 0 || slot >= USER_SLOT_COUNT || kind < 1 || kind > 6 || !info) return;
  RECENT_SAVE* list = RSL::lists[slot];
  // The kind's old place, else the last place, makes room at the front.
  int32_t at = RECENT_SAVE_COUNT - 1;
  // Noting kind 5 in 3, 1, 5 finds place 2 and yields 5, 3, 1. With six kinds and eight places, a
  // new kind pushes out only an empty place.
  for (int32_t i = 0; i < RECENT_SAVE_COUNT; ++i)
    if (list[i].kind == kind) {
      at = i;
      break;
    }
  // Runs from the back so that no entry is overwritten before it is copied.
  for (int32_t i = at; i > 0; --i) list[i] = list[i - 1];
  RECENT_SAVE& front = list[0];
  front.kind = kind;
  front.owner_id = info->owner_id;
  front.second_id = info->second_id;
  RSL::CopyName(front.file_name, info->file_name);
  RSL::CopyName(front.display_name, info->display_name);
}

// The pointer is to the live list, which later notes reorder.
const RECENT_SAVE* GameText_GetRecentSaves(int32_t slot) {
  return slot >= 0 && slot < USER_SLOT_COUNT ? RSL::lists[slot] : nullptr;
}

void GameText_ClearRecentSaves() {
  for (auto& list : RSL::lists)
    for (RECENT_SAVE& r : list) r = RECENT_SAVE{};
}
