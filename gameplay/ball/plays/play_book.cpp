/*
 * Reads a player's play preferences, turns them into masks of play categories and walks a team's
 * play book for plays that fit. The list builder ties these together: it keeps one mask and one
 * cursor per preference and takes plays from them in turn. Nothing is cached here, so each call
 * reads the player and the book afresh.
 */
#include "gameplay/ball/plays/play_book.h"

#include <cstring>

#include "gameplay/ball/plays/play_table.h"
#include "league/records/play_attributes.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/roster/history/arena_records.h"

namespace play_book_local {

constexpr size_t kFirstStyleWord = 172;
constexpr size_t kSecondStyleWord = 176;
constexpr uint32_t kAnySlotBit = 1u << 14;
constexpr int32_t kAttributeFloor = 40;
// Indexed by the preferred category; each set bit admits one play category. Entry 0 is empty, so a
// preference of 0 matches no play.
constexpr uint32_t kCategoryMasks[9] = {0, 0x2, 0x3c, 0x24, 0x40, 0x80, 0x100, 0x200, 0x400};

uint32_t StyleWord(const PLAYERDATA* p, size_t offset) {
  uint32_t w = 0;
  std::memcpy(&w, reinterpret_cast<const uint8_t*>(p) + offset, sizeof w);
  return w;
}

}  // namespace play_book_local

namespace PBL = play_book_local;

void Ball_GetPreferredPlayCategories(const PLAYERDATA* player, int32_t out[4]) {
  if (!player) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  const uint32_t second = PBL::StyleWord(player, PBL::kSecondStyleWord);
  out[0] = static_cast<int32_t>((PBL::StyleWord(player, PBL::kFirstStyleWord) >> 25) & 0xFu);
  // The low four-bit groups come first: a word ending in 0x321 gives 1, 2, 3.
  for (int32_t n = 0; n < 3; ++n) out[1 + n] = static_cast<int32_t>((second >> (4 * n)) & 0xFu);
}

int32_t Ball_AcceptsAnyPlaySlot(const PLAYERDATA* player) {
  if (!player) return 1;
  if (PBL::StyleWord(player, PBL::kSecondStyleWord) & PBL::kAnySlotBit) return 1;
  return RosterRecord_ReadField(player, PLAYERDATA_POSITION) == 0 ? 1 : 0;
}

uint32_t Ball_GetCategoryMask(int32_t category, const PLAYERDATA* player) {
  // Player data holds categories 0..8; the others name no plays.
  if (category < 0 || category > 8) return 0;
  uint32_t mask = PBL::kCategoryMasks[category];
  if (category == 3) {
    // The two attributes act independently. With both at 40 or more, 0x24 becomes 0x3c, the same
    // mask as category 2.
    if (RosterRecord_GetPlayAttribute3(player) >= PBL::kAttributeFloor) mask |= 0x10u;
    if (RosterRecord_GetPlayAttribute4(player) >= PBL::kAttributeFloor) mask |= 0x8u;
  }
  return mask;
}

uint32_t Ball_NextPlayBookPlay(int32_t* cursor, int32_t team_key, uint32_t mask, int32_t category, int32_t accept_any) {
  if (!cursor) return 0;
  while (*cursor <= PLAY_BOOK_SLOTS - 1) {
    // The cursor advances before the play is tested, so rejected slots are not looked at again and
    // the next call resumes behind a returned play.
    const uint32_t h = Ball_FindPlayBookPlay(team_key, *cursor);
    *cursor += 1;
    const PLAY_RECORD* r = Ball_ResolvePlayHandle(h);
    // A key that resolves to no play is skipped like a play of the wrong category. The & 31 keeps
    // the shift within the mask's width.
    if (!r || !((mask >> (static_cast<uint32_t>(Ball_PlayCategory(r)) & 31u)) & 1u)) continue;
    bool accepted = accept_any != 0 || category < 0;
    if (!accepted && category == 0) accepted = Ball_PlayFirstSlot(r) != Ball_PlayHandlerSlot(r);
    if (!accepted && category > 0) accepted = Ball_PlaySecondSlot(r) != Ball_PlayHandlerSlot(r);
    if (accepted) return h;
  }
  return 0;
}

int32_t Ball_BuildPlayerPlayList(uint32_t* out, int32_t capacity, int32_t team_key, const PLAYERDATA* player,
                                int32_t court_slot) {
  if (!out || capacity <= 0) return 0;
  int32_t categories[4];
  Ball_GetPreferredPlayCategories(player, categories);
  const int32_t any = Ball_AcceptsAnyPlaySlot(player);
  uint32_t masks[4];
  // Each preference has its own cursor, so a play that fits two of them can be listed twice.
  int32_t cursors[4] = {};
  for (int32_t i = 0; i < 4; ++i) masks[i] = Ball_GetCategoryMask(categories[i], player);
  int32_t count = 0;
  int32_t c = 0;
  int32_t round_start = 0;
  while (count < capacity) {
    const uint32_t h = Ball_NextPlayBookPlay(&cursors[c], team_key, masks[c], categories[c], any);
    if (h) {
      const int32_t shift = categories[c] == 3 ? 23 : 20;
      out[count++] = Ball_SetPlayHandleSlot(h, shift, court_slot);
      c = (c + 1) % 4;
      // A find restarts the round at the next preference. The loop therefore ends after four
      // misses in a row, or when the list is full. For a null player all masks are 0, so the first
      // round misses four times and the count is 0.
      round_start = c;
      continue;
    }
    c = (c + 1) % 4;
    if (c == round_start) break;
  }
  return count;
}

void Ball_SetPlayBookPlay(int32_t team_key, int32_t slot, uint32_t handle) {
  const PLAY_RECORD* r = Ball_ResolvePlayHandle(handle);
  // The book stores the play's key, not the handle, so court slots set in the handle are not kept.
  RosterData_SetPlaybookValue(team_key, slot, r ? static_cast<int32_t>(r->key) : 0);
}
