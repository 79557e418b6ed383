#include "league/roster/draft_class.h"

#include <cstddef>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "engine/text/string.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/game_mode_units.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/record_utils.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/league_history.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_operation_services.h"

namespace draft_class_local {

constexpr uint32_t kFileHash = "draft_class.cpp"_kzhash;
constexpr uint32_t kHeadOffset = offsetof(DRAFT_PROSPECT, head);
constexpr uint32_t kTextOffset = offsetof(DRAFT_PROSPECT, texts);
constexpr uint32_t kRecordBytes = sizeof(DRAFT_PROSPECT);
// The text references in the order their texts are laid out.
constexpr uint16_t kTextFields[3] = {0, 4, 236};
// References into the roster that a stored record cannot keep.
constexpr uint16_t kClearedFields[4] = {20, 48, 272, 276};

struct STATE {
  DRAFT_PROSPECT* block = nullptr;
  int32_t capacity = 0;
  int32_t used = 0;
  int32_t loaded = 0;
  int32_t unsaved = 0;
};
STATE state;

uint32_t Word(const void* record, uint32_t offset) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(record) + offset, 4);
  return v;
}
void StoreWord(PLAYERDATA* row, uint16_t offset, uint32_t value) {
  RosterRecord_StorePlayerField(row, RECORD_FIELD{offset, 0, 32, 0}, static_cast<int32_t>(value));
}

int32_t CurrentYear() {
  const int32_t mode = GameMode_GetLeagueMode();
  return mode == 1 || mode == 3 ? 2011 + GameMode_GetSeasonIndex() : 2011;
}

// Stored self-relative value of a target at byte position target in the
// record, for a field at position field: the roster's own rule (absolute =
// stored + field - 1), taken inside the record.
uint32_t SelfRelative(uint32_t field, uint32_t target) { return target - field + 1; }

// The byte position a stored self-relative field names inside the record,
// or -1 when it names something outside it.
int64_t StoredTarget(const DRAFT_PROSPECT* stored, uint32_t field) {
  const uint32_t v = Word(stored, field);
  if (!v) return -1;
  const int64_t target = static_cast<int64_t>(field) + static_cast<int32_t>(v) - 1;
  return target >= 0 && target < kRecordBytes ? target : -1;
}

// A stored text is sound when it starts in the text area on a character
// and its terminator lies inside the record.
int32_t IsStoredTextSound(const DRAFT_PROSPECT* stored, uint32_t field) {
  if (!Word(stored, field)) return 1;
  const int64_t at = StoredTarget(stored, field);
  if (at < kTextOffset || (at - kTextOffset) % 2) return 0;
  for (int64_t i = (at - kTextOffset) / 2; i < DRAFT_PROSPECT_TEXT_CHARACTERS; ++i)
    if (stored->texts[i] == 0) return 1;
  return 0;
}

const char16_t* StoredText(const DRAFT_PROSPECT* stored, uint32_t field) {
  if (!IsStoredTextSound(stored, field) || !Word(stored, field)) return nullptr;
  return reinterpret_cast<const char16_t*>(reinterpret_cast<const uint8_t*>(stored) + StoredTarget(stored, field));
}

// The stored form of a row with absolute references, written wherever out
// lies: texts cut to the text area and self-relative inside the record,
// the head copied to +464, college and team as ids, other references
// cleared, every season-stat slot empty.
void WriteStored(const PLAYERDATA* player, DRAFT_PROSPECT* out) {
  DRAFT_PROSPECT copy;
  std::memcpy(&copy.row, player, sizeof(PLAYERDATA));
  std::memset(copy.texts, 0, sizeof(copy.texts));
  int32_t cursor = 0;
  for (uint16_t field : kTextFields) {
    const char16_t* text =
        reinterpret_cast<const KZPTR32<char16_t>*>(reinterpret_cast<const uint8_t*>(player) + field)->get();
    uint32_t value = 0;
    if (text && cursor < DRAFT_PROSPECT_TEXT_CHARACTERS) {
      const int32_t n = Util_CopyWideString(&copy.texts[cursor], text, DRAFT_PROSPECT_TEXT_CHARACTERS - cursor);
      value = SelfRelative(field, kTextOffset + 2 * static_cast<uint32_t>(cursor));
      cursor += n + 1;
    }
    StoreWord(&copy.row, field, value);
  }
  if (const HEADDATA* head = player->head.get()) {
    std::memcpy(&copy.head, head, sizeof(HEADDATA));
    StoreWord(&copy.row, 44, SelfRelative(44, kHeadOffset));
  } else {
    std::memset(&copy.head, 0, sizeof(HEADDATA));
  }
  const COLLEGEDATA* college = player->college.get();
  StoreWord(&copy.row, 36, college ? RosterRecord_ReadField(college, COLLEGEDATA_ID) : -1);
  const TEAMDATA* team = player->team2.get();
  StoreWord(&copy.row, 40, team ? team->team_id : -1);
  for (uint16_t field : kClearedFields) StoreWord(&copy.row, field, 0);
  for (int32_t i = 0; i < 24; ++i) RosterRecord_SetPlayerStatSlot(&copy.row, i, -1);
  std::memcpy(out, &copy, sizeof(DRAFT_PROSPECT));
}

// The records a stored class can hold of the class's capacity.
int32_t StoredCount() { return state.capacity < DRAFT_CLASS_SIZE ? state.capacity : DRAFT_CLASS_SIZE; }

}  // namespace draft_class_local

int32_t RosterData_AllocDraftClass(int32_t count) {
  namespace L = draft_class_local;
  RosterData_FreeDraftClass();
  if (count <= 0) return 0;
  L::state.block = static_cast<DRAFT_PROSPECT*>(
      Util_AllocMemory(static_cast<uint32_t>(count) * L::kRecordBytes, 4, L::kFileHash, __LINE__));
  if (!L::state.block) return 0;
  std::memset(L::state.block, 0, static_cast<size_t>(count) * L::kRecordBytes);
  L::state.capacity = count;
  return 1;
}

void RosterData_FreeDraftClass() {
  namespace L = draft_class_local;
  L::state.used = 0;
  L::state.capacity = 0;
  if (L::state.block) Main_GetMainHeap()->Free(L::state.block, L::kFileHash, __LINE__);
  L::state.block = nullptr;
}

DRAFT_PROSPECT* RosterData_GetDraftClass() { return draft_class_local::state.block; }
int32_t RosterData_GetDraftClassCount() { return draft_class_local::state.block ? draft_class_local::state.used : 0; }
DRAFT_PROSPECT* RosterData_GetDraftProspect(int32_t index) {
  namespace L = draft_class_local;
  if (!L::state.block || index < 0 || index >= L::state.used) return nullptr;
  return &L::state.block[index];
}
uint32_t RosterData_GetDraftClassByteSize() { return DRAFT_CLASS_SIZE * draft_class_local::kRecordBytes; }
int32_t RosterData_GetDraftProspectSize() { return static_cast<int32_t>(draft_class_local::kRecordBytes); }

void RosterData_ExportDraftProspect(const PLAYERDATA* player, DRAFT_PROSPECT* record) {
  namespace L = draft_class_local;
  if (!player || !record) return;
  std::memcpy(&record->row, player, sizeof(PLAYERDATA));
  std::memset(record->texts, 0, sizeof(record->texts));
  // Roster texts have no bound; each is cut to what the text area still
  // holds, and a text with no room left at all is null.
  int32_t cursor = 0;
  for (uint16_t field : L::kTextFields) {
    const char16_t* text = reinterpret_cast<const KZPTR32<char16_t>*>(reinterpret_cast<const uint8_t*>(player) + field)->get();
    uint32_t value = 0;
    if (text && cursor < DRAFT_PROSPECT_TEXT_CHARACTERS) {
      const int32_t n = Util_CopyWideString(&record->texts[cursor], text, DRAFT_PROSPECT_TEXT_CHARACTERS - cursor);
      value = KZPTR32<char16_t>(&record->texts[cursor]).offset;
      cursor += n + 1;
    }
    L::StoreWord(&record->row, field, value);
  }
  for (int32_t i = 0; i < 24; ++i) RosterRecord_SetPlayerStatSlot(&record->row, i, -1);
  if (const HEADDATA* head = player->head.get()) {
    std::memcpy(&record->head, head, sizeof(HEADDATA));
    L::StoreWord(&record->row, 44, KZPTR32<HEADDATA>(&record->head).offset);
  } else {
    std::memset(&record->head, 0, sizeof(HEADDATA));
  }
}

void RosterData_StoreDraftProspect(DRAFT_PROSPECT* out, const DRAFT_PROSPECT* record) {
  if (out && record) draft_class_local::WriteStored(&record->row, out);
}

int32_t RosterData_IsDraftProspectSound(const DRAFT_PROSPECT* stored) {
  namespace L = draft_class_local;
  if (!stored) return 0;
  for (uint16_t field : L::kTextFields)
    if (!L::IsStoredTextSound(stored, field)) return 0;
  if (L::Word(stored, 44) && L::StoredTarget(stored, 44) != L::kHeadOffset) return 0;
  return 1;
}

void RosterData_LoadDraftProspect(DRAFT_PROSPECT* record) {
  namespace L = draft_class_local;
  if (!record || !RosterData_IsDraftProspectSound(record)) return;
  for (uint16_t field : L::kTextFields) {
    const char16_t* text = L::StoredText(record, field);
    L::StoreWord(&record->row, field, text ? KZPTR32<char16_t>(const_cast<char16_t*>(text)).offset : 0);
  }
  L::StoreWord(&record->row, 44, L::Word(record, 44) ? KZPTR32<HEADDATA>(&record->head).offset : 0);
  const int32_t college_id = static_cast<int32_t>(L::Word(record, 36));
  const int32_t team_id = static_cast<int32_t>(L::Word(record, 40));
  COLLEGEDATA* college = college_id >= 0 ? RosterData_FindCollegeById(college_id, nullptr) : nullptr;
  TEAMDATA* team = team_id >= 0 ? RosterData_FindTeamById(team_id, nullptr) : nullptr;
  L::StoreWord(&record->row, 36, KZPTR32<COLLEGEDATA>(college).offset);
  L::StoreWord(&record->row, 40, KZPTR32<TEAMDATA>(team).offset);
}

int32_t RosterData_AddToDraftClass(PLAYERDATA* player) {
  namespace L = draft_class_local;
  if (L::state.used >= L::state.capacity) return 0;
  if (!L::state.block) return 1;
  if (!player) return 0;
  DRAFT_PROSPECT* record = &L::state.block[L::state.used];
  RosterData_ExportDraftProspect(player, record);
  const int32_t id = DRAFT_PROSPECT_ID_BASE + L::state.used;
  RosterRecord_StorePlayerField(&record->row, PLAYERDATA_ID_KEY, id);
  RosterRecord_StorePlayerField(&record->row, PLAYERDATA_UNIQUE_ID, id);
  L::state.used += 1;
  return 1;
}

void RosterData_MoveProspectsToDraftClass() {
  const ROSTERDATA_OPERATION_SERVICES& s = RosterData_GetOperationServices();
  if (!s.get_prospect_count || !s.get_prospect) return;
  const int32_t n = s.get_prospect_count();
  for (int32_t i = 0; i < n; ++i) {
    PLAYERDATA* player = s.get_prospect(i);
    if (!player) continue;
    RosterData_AddToDraftClass(player);
    RosterRecord_StorePlayerField(player, PLAYERDATA_ACTIVE, 0);
  }
}

int32_t RosterData_StoreDraftClass(void* buffer) {
  namespace L = draft_class_local;
  if (!L::state.block || !buffer) return 0;
  auto* out = static_cast<DRAFT_PROSPECT*>(buffer);
  std::memset(out, 0, RosterData_GetDraftClassByteSize());
  const int32_t year = L::CurrentYear();
  const int32_t n = L::state.used < DRAFT_CLASS_SIZE ? L::state.used : DRAFT_CLASS_SIZE;
  for (int32_t i = 0; i < n; ++i) {
    RosterData_StoreDraftProspect(&out[i], &L::state.block[i]);
    const int32_t born = RosterRecord_ReadField(&out[i].row, PLAYERDATA_BIRTH_YEAR);
    RosterRecord_StorePlayerField(&out[i].row, PLAYERDATA_BIRTH_YEAR, year - born);
  }
  return n;
}

int32_t RosterData_LoadDraftClass(const void* buffer, uint32_t size) {
  namespace L = draft_class_local;
  if (!L::state.block || !buffer) return 0;
  if (L::state.capacity < DRAFT_CLASS_SIZE || size < RosterData_GetDraftClassByteSize()) return 0;
  const auto* stored = static_cast<const DRAFT_PROSPECT*>(buffer);
  int32_t used = 0;
  while (used < DRAFT_CLASS_SIZE && stored[used].row.unique_id == DRAFT_PROSPECT_ID_BASE + used) ++used;
  for (int32_t i = 0; i < used; ++i)
    if (!RosterData_IsDraftProspectSound(&stored[i])) return 0;
  std::memcpy(L::state.block, buffer, RosterData_GetDraftClassByteSize());
  const int32_t year = L::CurrentYear();
  for (int32_t i = 0; i < used; ++i) {
    PLAYERDATA* row = &L::state.block[i].row;
    RosterData_LoadDraftProspect(&L::state.block[i]);
    const int32_t age = RosterRecord_ReadField(row, PLAYERDATA_BIRTH_YEAR);
    if (age < 1900) RosterRecord_StorePlayerField(row, PLAYERDATA_BIRTH_YEAR, year - age);
  }
  L::state.used = used;
  return used;
}

int32_t RosterData_CountDraftClassTexts(const DRAFT_PROSPECT* records) {
  namespace L = draft_class_local;
  if (!records) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < L::StoredCount(); ++i)
    for (uint16_t field : L::kTextFields)
      if (L::Word(&records[i], field)) ++n;
  return n;
}

int32_t RosterData_CollectDraftClassNewNames(const char16_t** out, int32_t capacity, const DRAFT_PROSPECT* records) {
  namespace L = draft_class_local;
  if (!records) return 0;
  int32_t total = 0;
  // The list order of a stored player: +0, +4, +236.
  for (int32_t i = 0; i < L::StoredCount(); ++i) {
    const char16_t* found[3];
    int32_t n = 0;
    for (uint16_t field : L::kTextFields) {
      const char16_t* text = L::StoredText(&records[i], field);
      if (text && !RosterData_FindNameText(text)) found[n++] = text;
    }
    if (total + n > capacity) return 0;
    for (int32_t k = 0; k < n; ++k)
      if (out) out[total + k] = found[k];
    total += n;
  }
  return total;
}

void RosterData_SetDraftClassLoaded(int32_t flag) { draft_class_local::state.loaded = flag; }
int32_t RosterData_IsDraftClassLoaded() { return draft_class_local::state.loaded; }
void RosterData_SetDraftClassUnsaved(int32_t flag) { draft_class_local::state.unsaved = flag; }
int32_t RosterData_ConfirmDraftClassLeave() {
  if (!draft_class_local::state.unsaved) return 1;
  const ROSTERDATA_OPERATION_SERVICES& s = RosterData_GetOperationServices();
  return s.confirm_draft_class_leave ? s.confirm_draft_class_leave() : 1;
}

void RosterData_ApplyDraftClass() {
  namespace L = draft_class_local;
  if (!L::state.block || L::state.used <= 0) return;
  const ROSTERDATA_OPERATION_SERVICES& s = RosterData_GetOperationServices();
  if (s.reset_prospects) s.reset_prospects();
  const int32_t mode = GameMode_GetLeagueMode();
  const PLAYERDATA* career = mode == 3 ? GameMode_GetCareerPlayer() : nullptr;
  int32_t remaining = 0;
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_PLAYERS);
  for (int32_t i = 0; i < rows; ++i) {
    const auto* row = static_cast<const PLAYERDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYERS, i));
    if (row && !RosterRecord_ReadField(row, PLAYERDATA_ACTIVE) && row != career && row->head) ++remaining;
  }
  for (int32_t i = 0; i < L::state.used && remaining > 0; ++i) {
    PLAYERDATA* row = s.take_free_roster_row ? s.take_free_roster_row(remaining) : nullptr;
    if (!row) break;
    --remaining;
    if (!s.apply_player_record || !s.apply_player_record(&L::state.block[i], row)) continue;
    RosterData_ClearLeagueHistoryPlayer(row->unique_id);
    if ((mode == 1 || mode == 3) && s.add_prospect) s.add_prospect(row);
  }
}

int32_t RosterData_GenerateDraftClass() {
  if (!draft_class_local::state.block) return 0;
  return GameMode_GenerateDraftClass();
}
