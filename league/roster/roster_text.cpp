/*
 * Hands out space in a roster's UTF-16 text pool, tracks the texts registered as dirty, and writes
 * team and venue copies for files. Pool writes start with the bounds test in Pool and take space
 * by moving pool_next forward. A copy needs two passes: the size functions first, for the caller's
 * buffers, then the copy functions, which check no limit and advance the caller's cursors. Both
 * passes must agree on null texts, which a team leaves out and a venue writes as a lone
 * terminator.
 */
#include "league/roster/roster_text.h"

#include <cstring>
#include <initializer_list>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace roster_text_local {

int32_t Length(const char16_t* text) {
  int32_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

// Includes the terminator: "abc" takes 8 bytes, and a null text 2, the size of the empty text that
// the venue copy writes for it.
uint32_t TextBytes(const char16_t* text) { return 2u * static_cast<uint32_t>(Length(text) + 1); }

// The pool's positions when they make sense: start <= next <= end and all
// inside the blob; else false (a damaged header writes nothing).
bool Pool(ROSTERDATA* blob, char16_t** next, char16_t** end) {
  if (!blob) return false;
  char16_t* n = blob->header.pool_next.get();
  char16_t* s = blob->header.pool_start.get();
  char16_t* e = blob->header.pool_end.get();
  const auto* lo = reinterpret_cast<const uint8_t*>(blob);
  const auto* hi = lo + ROSTERDATA_SIZE;
  // The address hi itself passes, since an end position may point just past the blob; a null
  // position fails.
  auto inside = [&](const char16_t* p) {
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    return p && b >= lo && b <= hi;
  };
  if (!inside(n) || !inside(s) || !inside(e) || s > n || n > e) return false;
  *next = n;
  *end = e;
  return true;
}

DIRTYSTRINGDATA* DirtyRow(int32_t i) {
  return static_cast<DIRTYSTRINGDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_DIRTY_STRINGS, i));
}

// Byte offsets of a team's text references. None may fall inside a span below, or the copy would
// lose the reference it has just stored.
constexpr uint16_t kTeamTexts[6] = {80, 84, 88, 92, 372, 380};

struct SPAN {
  uint16_t from, to;  // inclusive, every 4 bytes
};
// Bytes a team copy sets to zero: {0, 76} covers 0 to 79, twenty 4-byte references.
constexpr SPAN kTeamOtherReferences[] = {{0, 76},    {112, 112}, {144, 152}, {164, 196},
                                         {208, 344}, {384, 476}, {484, 484}};

void Add(uint32_t* total, uint32_t bytes) { *total += bytes; }

}  // namespace roster_text_local

namespace RTL = roster_text_local;

char16_t* RosterData_AddPoolText(ROSTERDATA* blob, const char16_t* text) {
  char16_t *next, *end;
  if (!text || !RTL::Pool(blob, &next, &end)) return nullptr;
  const int64_t need = RTL::Length(text) + 1;
  // An exact fit is accepted here: 10 free characters take a text of 9 and its terminator.
  // RosterData_AddText refuses that case.
  if (end - next < need) return nullptr;
  std::memcpy(next, text, static_cast<size_t>(need) * 2);
  blob->header.pool_next = next + need;
  return next;
}

char16_t* RosterData_AddText(const char16_t* text, int32_t n) {
  ROSTERDATA* roster = RosterData_GetInstalled();
  char16_t *next, *end;
  if (!text || n <= 0 || !RTL::Pool(roster, &next, &end)) return nullptr;
  // The whole text is copied: n must hold it.
  if (RTL::Length(text) + 1 > n) return nullptr;
  // Keeps at least one character free, so n = 10 needs 11.
  if (end - next <= n) return nullptr;
  std::memcpy(next, text, static_cast<size_t>(RTL::Length(text) + 1) * 2);
  // Advances by n, not by the text's length, so a larger n reserves room behind the text: "abc"
  // with n = 16 writes 4 characters and leaves 12 as they were.
  roster->header.pool_next = next + n;
  return next;
}

char16_t* RosterData_GetTextPoolStart() {
  ROSTERDATA* roster = RosterData_GetInstalled();
  return roster ? roster->header.pool_start.get() : nullptr;
}

// Counts characters, not bytes, and gives 0 for a damaged pool as for a full one.
int32_t RosterData_GetTextPoolFree() {
  char16_t *next, *end;
  if (!RTL::Pool(RosterData_GetInstalled(), &next, &end)) return 0;
  return static_cast<int32_t>(end - next);
}

const char16_t* RosterData_GetEmptyText() {
  const auto* name = static_cast<const NAMEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_FIRST_NAMES, 0));
  const char16_t* text = name ? name->name.get() : nullptr;
  return text ? text + RTL::Length(text) : nullptr;
}

// Gives the table's count when no row is free, so compare it with the count before using it as an
// index.
int32_t RosterData_FirstFreeDirtyText() {
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_DIRTY_STRINGS);
  int32_t i = 0;
  while (i < count && RTL::DirtyRow(i)->text.get()) ++i;
  return i;
}

int32_t RosterData_IsDirtyText(const char16_t* text, int32_t* out_index) {
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_DIRTY_STRINGS);
  int32_t i = 0;
  for (; i < count; ++i) {
    const char16_t* t = RTL::DirtyRow(i)->text.get();
    if (!t) break;
    // Compares addresses: an equal text stored elsewhere is no match. A null text never matches,
    // and the index given out is then the first free row, or the count.
    if (text && t == text) {
      if (out_index) *out_index = i;
      return 1;
    }
  }
  if (out_index) *out_index = i;
  return 0;
}

void RosterData_ReleaseDirtyText(const char16_t* text) {
  int32_t index = 0;
  if (!RosterData_IsDirtyText(text, &index)) return;
  // Filling the gap with the last row keeps the used rows in front, as the scans stop at the first
  // empty one. With rows 0 to 4 used, releasing row 1 moves row 4 there and clears row 4, so an
  // index kept from before may be stale.
  const int32_t last = RosterData_FirstFreeDirtyText() - 1;
  DIRTYSTRINGDATA* at = RTL::DirtyRow(index);
  DIRTYSTRINGDATA* end = RTL::DirtyRow(last);
  *at = *end;
  end->text = nullptr;
  end->modified = 0;
}

void RosterData_CopyTeamToBlob(const TEAMDATA* team, uint8_t** record_cursor, char16_t** text_cursor) {
  if (!team || !record_cursor || !*record_cursor || !text_cursor || !*text_cursor) return;
  auto* copy = reinterpret_cast<TEAMDATA*>(*record_cursor);
  std::memmove(copy, team, sizeof(TEAMDATA));
  for (uint16_t offset : RTL::kTeamTexts) {
    const auto* field = reinterpret_cast<const KZPTR32<char16_t>*>(reinterpret_cast<const uint8_t*>(team) + offset);
    const char16_t* text = field->get();
    // A missing text keeps its null reference and takes no text bytes, just as
    // RosterData_GetTeamExportSize counts it.
    if (!text) continue;
    const int32_t n = RTL::Length(text) + 1;
    std::memmove(*text_cursor, text, static_cast<size_t>(n) * 2);
    RosterRecord_StoreTeamField(copy, RECORD_FIELD{offset, 0, 32, 0}, static_cast<int32_t>(Window_ToOffset(*text_cursor)));
    *text_cursor += n;
  }
  auto* bytes = reinterpret_cast<uint8_t*>(copy);
  for (const RTL::SPAN& s : RTL::kTeamOtherReferences)
    std::memset(bytes + s.from, 0, static_cast<size_t>(s.to - s.from + 4));
  RosterRecord_StoreTeamField(copy, RECORD_FIELD{124, 8, 8, 0}, 0);
  *record_cursor += sizeof(TEAMDATA);
}

void RosterData_CopyVenueToBlob(const STADIUMDATA* arena, uint8_t** record_cursor, char16_t** text_cursor) {
  if (!arena || !record_cursor || !*record_cursor || !text_cursor || !*text_cursor) return;
  auto* copy = reinterpret_cast<STADIUMDATA*>(*record_cursor);
  std::memmove(copy, arena, sizeof(STADIUMDATA));
  // Only the storing of references depends on this answer; the texts are written and the cursors
  // advance either way.
  const int32_t writable = RosterData_CanWrite(copy);
  for (int32_t i = 0; i < STADIUMDATA_TEXTS; ++i) {
    const char16_t* text = arena->texts[i].get();
    const int32_t n = RTL::Length(text) + 1;  // a missing text goes out empty
    if (text) std::memmove(*text_cursor, text, static_cast<size_t>(n) * 2);
    else (*text_cursor)[0] = 0;
    if (writable) copy->texts[i] = *text_cursor;
    *text_cursor += n;
  }
  *record_cursor += sizeof(STADIUMDATA);
}

void RosterData_GetVenueExportSize(const STADIUMDATA* arena, uint32_t* out_record_bytes, uint32_t* out_text_bytes) {
  uint32_t record = 0, text = 0;
  if (arena) {
    record = sizeof(STADIUMDATA);
    for (int32_t i = 0; i < STADIUMDATA_TEXTS; ++i) text += RTL::TextBytes(arena->texts[i].get());
  }
  if (out_record_bytes) *out_record_bytes = record;
  if (out_text_bytes) *out_text_bytes = text;
}

void RosterData_GetTeamExportSize(const TEAMDATA* team, uint32_t* out_record_bytes, uint32_t* out_text_bytes) {
  uint32_t record = 0, text = 0;
  if (team) {
    record = sizeof(TEAMDATA);
    for (uint16_t offset : RTL::kTeamTexts) {
      const auto* field = reinterpret_cast<const KZPTR32<char16_t>*>(reinterpret_cast<const uint8_t*>(team) + offset);
      if (field->get()) text += RTL::TextBytes(field->get());
    }
  }
  if (out_record_bytes) *out_record_bytes = record;
  if (out_text_bytes) *out_text_bytes = text;
}

// Counts by use, so a team or uniform passed twice is counted twice. The header size is included
// even when all records are null.
void RosterData_GetTeamBlobSize(const STADIUMDATA* arena, const TEAMDATA* team, const TEAMDATA* second_team,
                                const UNIFORMDATA* first_uniform, const UNIFORMDATA* second_uniform,
                                uint32_t* out_record_bytes, uint32_t* out_text_bytes) {
  uint32_t record = ROSTERDATA_HEADER_SIZE, text = 0, r = 0, t = 0;
  if (arena) {
    RosterData_GetVenueExportSize(arena, &r, &t);
    record += r;
    text += t;
  }
  for (const TEAMDATA* each : {team, second_team}) {
    if (!each) continue;
    RosterData_GetTeamExportSize(each, &r, &t);
    record += r;
    text += t;
    // A team has 20 slots, so a larger stored count is cut, and a negative one skips the loop.
    // Empty slots are passed over, not taken as the end.
    const int32_t players = each->player_count < 20 ? each->player_count : 20;
    for (int32_t i = 0; i < players; ++i) {
      const PLAYERDATA* p = each->players[i].get();
      if (!p) continue;
      RosterRecord_GetPlayerExportSize(p, &r, &t);
      record += r + 104;  // and its head record
      text += t;
    }
    for (int32_t i = 0; i < 9; ++i) {
      const COACHDATA* s = each->staff[i].get();
      if (!s) continue;
      RosterRecord_GetStaffExportSize(s, &r, &t);
      record += r;
      text += t;
    }
  }
  for (const UNIFORMDATA* u : {first_uniform, second_uniform}) {
    if (!u) continue;
    RosterRecord_GetUniformExportSize(u, &r, &t);
    record += r;
    text += t;
  }
  if (out_record_bytes) *out_record_bytes = record;
  if (out_text_bytes) *out_text_bytes = text;
}

uint32_t RosterData_GetTeamBlobByteSize(const TEAMDATA* team, const TEAMDATA* second_team,
                                        const UNIFORMDATA* first_uniform, const UNIFORMDATA* second_uniform,
                                        const STADIUMDATA* arena) {
  if (!team) return 0;
  uint32_t record = 0, text = 0;
  RosterData_GetTeamBlobSize(arena, team, second_team, first_uniform, second_uniform, &record, &text);
  // Rounds up to a word: 1001 to 1003 become 1004, and 1004 stays.
  return (record + text + 3u) & ~3u;
}

const char16_t* RosterData_GetLocalizedName(const void* record) {
  if (!record) return nullptr;
  const auto* bytes = static_cast<const uint8_t*>(record);
  uint32_t id;
  std::memcpy(&id, bytes + 8, 4);
  // Returned as it comes, even null: the stored text is not tried here, and
  // RosterData_GetPlayerNameText falls back to it itself.
  if (id != 0) return Util_GetLocalize().FindString(id);
  return reinterpret_cast<const KZPTR32<char16_t>*>(bytes)->get();
}

const char16_t* RosterData_GetPlayerNameText(const PLAYERDATA* player, char16_t* out, int32_t capacity) {
  if (!player || !out || capacity <= 0) return nullptr;
  int32_t n = 0;
  const auto put = [&](const char16_t* text) {
    // Stops one short of capacity to keep room for the terminator: with 8, "abcd" and "efghi" give
    // "abcd ef". A capacity of 1 gives an empty text.
    for (; text && *text && n + 1 < capacity; ++text) out[n++] = *text;
  };
  // A text id without a text shows the stored one.
  const char16_t* first = RosterData_GetLocalizedName(player);
  put(first ? first : player->first_name.get());
  const char16_t* last = player->last_name.get();
  // No space goes in front of a lone second text or behind a lone first one.
  if (n > 0 && last && *last) put(u" ");
  put(last);
  out[n] = 0;
  return out;
}
