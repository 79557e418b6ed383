#include "league/roster/standalone_player.h"

#include <cstring>
#include <initializer_list>

#include "engine/text/string.h"
#include "league/records/player_data.h"
#include "league/records/player_scores.h"
#include "league/records/record_guard.h"
#include "league/records/record_utils.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/head_data.h"
#include "league/roster/player_reset.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_operation_services.h"
#include "league/roster/roster_text.h"

namespace standalone_player_local {

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Target of the self-relative field at rel: -1 for null, -2 outside [0, size).
inline int64_t Target(const uint8_t* base, uint32_t rel, uint32_t size) {
  const uint32_t v = Load32(base + rel);
  if (v == 0) return -1;
  const int64_t t = int64_t{rel} + static_cast<int32_t>(v - 1u);
  return t < 0 || t >= int64_t{size} ? -2 : t;
}

// A text at t must be aligned to its characters and end inside the blob.
int32_t IsTerminatedText(const uint8_t* base, int64_t t, uint32_t size) {
  if (t < 0 || (t & 1)) return 0;
  for (int64_t at = t; at + 2 <= int64_t{size}; at += 2)
    if (base[at] == 0 && base[at + 1] == 0) return 1;
  return 0;
}

// Reads a checked text, cut to capacity - 1 characters; the bytes may lie
// unaligned in the caller's buffer.
void ReadText(const uint8_t* base, int64_t t, char16_t* out, int32_t capacity) {
  int32_t n = 0;
  if (t >= 0) {
    for (; n < capacity - 1; ++n) {
      char16_t c;
      std::memcpy(&c, base + t + 2 * n, 2);
      if (!c) break;
      out[n] = c;
    }
  }
  out[n] = 0;
}

inline void StoreReference(PLAYERDATA* p, uint16_t offset, const void* target) {
  RosterRecord_StorePlayerField(p, RECORD_FIELD{offset, 0, 32, 0}, static_cast<int32_t>(Window_ToOffset(target)));
}

}  // namespace standalone_player_local

namespace SPL = standalone_player_local;

int32_t RosterData_IsSharedText(const char16_t* text) {
  if (!text) return 0;
  return text == RosterData_GetEmptyText() || RosterData_FindNameText(text) == text;
}

void RosterData_StoreSlotText(KZPTR32<char16_t>* field, const void* record, const char16_t* text,
                              int32_t capacity) {
  if (!field || capacity <= 0) return;
  char16_t* old = field->get();
  if (RosterData_IsSharedText(old)) {
    // A null field makes the rule take fresh pool storage; a full pool
    // keeps the shared reference untouched.
    *field = nullptr;
    RosterRecord_StoreRecordText(field, record, text, capacity - 1);
    if (!field->get()) *field = old;
    return;
  }
  RosterRecord_StoreRecordText(field, record, text, capacity - 1);
}

// ---------------------------------------------------------------- standalone

int32_t RosterData_CheckStandalonePlayer(const void* record, uint32_t size) {
  if (!record || size < STANDALONE_PLAYER_MIN_SIZE) return 0;
  const auto* base = static_cast<const uint8_t*>(record);
  if (RosterRecord_ReadField(base, PLAYERDATA_SLOT_KIND) != 1) return 0;
  for (uint32_t rel : {0u, 4u, 236u}) {
    const int64_t t = SPL::Target(base, rel, size);
    if (t == -2 || (t >= 0 && !SPL::IsTerminatedText(base, t, size))) return 0;
  }
  const int64_t head = SPL::Target(base, 44, size);
  if (head == -2 || (head >= 0 && head + int64_t{sizeof(HEADDATA)} > int64_t{size})) return 0;
  return 1;
}

PLAYERDATA* RosterData_InstallStandalonePlayer(const void* record, uint32_t size) {
  if (!record || size < STANDALONE_PLAYER_MIN_SIZE) return nullptr;
  const auto* base = static_cast<const uint8_t*>(record);
  if (RosterRecord_ReadField(base, PLAYERDATA_SLOT_KIND) != 1) return nullptr;
  if (!RosterData_CheckStandalonePlayer(record, size)) return nullptr;
  PLAYERDATA* slot = RosterData_FindFreeCreatedPlayerSlot();
  if (!slot || !RosterRecord_IsWritable(slot)) return nullptr;

  const int32_t college_id = static_cast<int32_t>(SPL::Load32(base + 36));
  const int32_t team_id = static_cast<int32_t>(SPL::Load32(base + 40));
  char16_t first[PLAYER_TEXT_CAPACITY], last[PLAYER_TEXT_CAPACITY];
  SPL::ReadText(base, SPL::Target(base, 0, size), first, PLAYER_TEXT_CAPACITY);
  SPL::ReadText(base, SPL::Target(base, 4, size), last, PLAYER_TEXT_CAPACITY);
  const int64_t head_at = SPL::Target(base, 44, size);

  RosterData_ResetPlayer(slot);
  const uint16_t unique_id = slot->unique_id;
  const KZPTR32<char16_t> first_ref = slot->first_name, last_ref = slot->last_name;
  const int32_t key = RosterRecord_ReadField(slot, PLAYERDATA_ID_KEY);
  const KZPTR32<HEADDATA> head = slot->head;

  std::memcpy(slot, base, sizeof(PLAYERDATA));
  RosterRecord_MarkPlayerModified(slot);
  auto store = [slot](uint16_t offset, uint32_t value) {
    RosterRecord_StorePlayerField(slot, RECORD_FIELD{offset, 0, 32, 0}, static_cast<int32_t>(value));
  };
  store(4, last_ref.offset);
  store(0, first_ref.offset);
  store(8, 0);
  store(236, 0);
  RosterRecord_StorePlayerField(slot, PLAYERDATA_UNIQUE_ID, unique_id);
  RosterRecord_StorePlayerField(slot, PLAYERDATA_ID_KEY, key);
  store(44, head.offset);
  // The record's own references name its buffer, never the roster.
  for (uint16_t offset : {20, 36, 40, 48, 272, 276}) store(offset, 0);

  RosterData_StoreSlotText(&slot->last_name, slot, last, PLAYER_TEXT_CAPACITY);
  RosterData_StoreSlotText(&slot->first_name, slot, first, PLAYER_TEXT_CAPACITY);
  RosterRecord_MarkPlayerModified(slot);
  SPL::StoreReference(slot, 236, RosterData_GetEmptyText());

  int32_t index = 0;
  SPL::StoreReference(slot, 36, RosterData_FindCollegeById(college_id, &index));
  SPL::StoreReference(slot, 40, RosterData_FindTeamById(team_id, &index));

  if (head.get() && head_at >= 0) std::memcpy(head.get(), base + head_at, sizeof(HEADDATA));
  RosterRecord_StorePlayerField(slot, PLAYERDATA_ACTIVE, 1);
  return slot;
}

// ---------------------------------------------------------------- records

int32_t RosterData_ApplyPlayerRecord(const void* record, PLAYERDATA* destination) {
  if (!record || !destination) return 0;
  PLAYERDATA source;
  std::memcpy(&source, record, sizeof(PLAYERDATA));
  const uint16_t unique_id = destination->unique_id;
  const uint16_t slot = destination->player_slot;
  const KZPTR32<HEADDATA> head = destination->head;
  const int32_t taken = RosterRecord_ReadField(destination, PLAYERDATA_ACTIVE);
  const int32_t bit9 = RosterRecord_ReadField(destination, RECORD_FIELD{32, 9, 1, 0});

  if (!RosterRecord_IsWritable(destination)) return 1;
  std::memcpy(destination, &source, sizeof(PLAYERDATA));
  RosterRecord_MarkPlayerModified(destination);
  RosterRecord_StorePlayerField(destination, RECORD_FIELD{312, 0, 16, 0}, slot);
  RosterRecord_StorePlayerField(destination, PLAYERDATA_UNIQUE_ID, unique_id);
  RosterRecord_StorePlayerField(destination, PLAYERDATA_ACTIVE, taken);
  RosterRecord_StorePlayerField(destination, RECORD_FIELD{32, 9, 1, 0}, bit9);
  RosterRecord_UpdatePlayerKey(destination);

  if (head.get()) std::memcpy(head.get(), static_cast<const uint8_t*>(record) + sizeof(PLAYERDATA), sizeof(HEADDATA));
  RosterRecord_StorePlayerField(destination, RECORD_FIELD{44, 0, 32, 0}, static_cast<int32_t>(head.offset));

  const COLLEGEDATA* college = source.college.get();
  const int32_t group = college ? RosterRecord_ReadField(college, RECORD_FIELD{12, 0, 7, 0}) : 0;
  struct NAME {
    uint16_t offset;
    const char16_t* text;
    const char16_t* (*random)(int32_t group);
  };
  const NAME list[2] = {{4, source.last_name.get(), RosterData_GetOperationServices().random_last_name},
                        {0, source.first_name.get(), RosterData_GetOperationServices().random_first_name}};
  for (const NAME& n : list) {
    const char16_t* text = n.text ? n.text : u"";
    const char16_t* stored = RosterData_FindNameText(text);
    if (!stored) {
      char16_t* copy = RosterData_AddText(text, Util_WideStringLength(text) + 1);
      int32_t row = 0;
      if (copy && n.text && RosterData_IsDirtyText(n.text, &row)) RosterData_RecordDirtyText(copy);
      stored = copy;
      if (!stored && n.random) stored = n.random(group);
      if (!stored) stored = RosterData_GetEmptyText();
    }
    SPL::StoreReference(destination, n.offset, stored);
  }
  SPL::StoreReference(destination, 236, RosterData_GetEmptyText());
  return 1;
}

// ---------------------------------------------------------------- dirty texts

int32_t RosterData_RecordDirtyText(char16_t* text) {
  if (!text) return 0;
  const int32_t r = RosterData_FirstFreeDirtyText();
  auto* row = static_cast<DIRTYSTRINGDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_DIRTY_STRINGS, r));
  if (!row) return 0;
  row->text = text;
  RosterData_MarkDirtyStringModified(row);
  return 1;
}

void RosterData_ClearDirtyTexts() {
  const int32_t n = RosterData_FirstFreeDirtyText();
  for (int32_t i = 0; i < n; ++i) {
    auto* row = static_cast<DIRTYSTRINGDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_DIRTY_STRINGS, i));
    if (!row) continue;
    row->text = nullptr;
    RosterData_MarkDirtyStringModified(row);
  }
}

// ---------------------------------------------------------------- free agents

int32_t RosterData_AddFreeAgent(PLAYERDATA* player) {
  FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  return block ? RosterData_AddToPlayerList(block, player) : 0;
}
int32_t RosterData_RemoveFreeAgent(PLAYERDATA* player) {
  FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  return block ? RosterData_RemoveFromPlayerList(block, player) : 0;
}
int32_t RosterData_RemoveFreeAgentAt(int32_t position) {
  FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  return block ? RosterData_RemovePlayerListAt(block, position) : 0;
}
int32_t RosterData_SwapFreeAgents(int32_t a, int32_t b) {
  FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  return block ? RosterData_SwapPlayerListEntries(block, a, b) : 0;
}
