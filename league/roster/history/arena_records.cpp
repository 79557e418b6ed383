/*
 * Holds the setters and cross-roster copies for schedule, arena, playbook, rating, dirty-string
 * and head records, and edits the player lists kept in free-agent blocks. Most fields are written
 * through RosterData_TrackedStore with a field description; direct writes are paired with a guard,
 * a mark or both. The copies share one signature, return 0 on a null destination, source or map,
 * and put texts into the target blob's pool before storing the reference. The list functions keep
 * entries packed from slot 0, with the count telling how many slots are in use.
 */
#include "league/roster/history/arena_records.h"

#include <cstring>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/record_guard.h"
#include "league/records/record_utils.h"
#include "league/roster/head_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_text.h"
#include "league/roster/tracked_store.h"

namespace arena_records_local {

constexpr RECORD_FIELD kArenaKind = {48, 22, 3, 0};
constexpr RECORD_FIELD kPlaybookName = {0, 0, 32, 0};
constexpr RECORD_FIELD kPlaybookValue4 = {4, 0, 32, 0};
constexpr RECORD_FIELD kPlaybookValue12 = {12, 0, 16, 0};
constexpr RECORD_FIELD kPlaybookModified = {216, 0, 32, 0};
constexpr RECORD_FIELD kRatingModified = {24, 0, 1, 0};
constexpr int32_t kNameIndex[3] = {0, 1, 5};  // +8, +12, +28

// The schedule and arena setters in field order, as the copies replay them.
using SCHEDULE_SETTER = void (*)(SCHEDULEDATA*, int32_t);
using STADIUM_SETTER = void (*)(STADIUMDATA*, int32_t);
#define KZ_SETTER_ROW(Name, offset, bit, width) {RosterData_SetSchedule##Name, {offset, bit, width, 0}},
struct SCHEDULE_ROW {
  SCHEDULE_SETTER set;
  RECORD_FIELD field;
};
// The same field list produces these rows and the setter definitions below, so a setter and the
// field read for it cannot drift apart. The copy loops read each field from the source and pass it
// to the setter in the same row.
constexpr SCHEDULE_ROW kScheduleRows[] = {KZ_SCHEDULE_FIELDS(KZ_SETTER_ROW)};
#undef KZ_SETTER_ROW
#define KZ_SETTER_ROW(Name, offset, bit, width) {RosterData_SetStadium##Name, {offset, bit, width, 0}},
struct STADIUM_ROW {
  STADIUM_SETTER set;
  RECORD_FIELD field;
};
constexpr STADIUM_ROW kStadiumRows[] = {KZ_STADIUM_FIELDS(KZ_SETTER_ROW)};
#undef KZ_SETTER_ROW
static_assert(sizeof(kScheduleRows) / sizeof(kScheduleRows[0]) == 13, "thirteen schedule setters");
static_assert(sizeof(kStadiumRows) / sizeof(kStadiumRows[0]) == 12, "twelve arena setters");

// Stores a reference under the family's guard without marking.
void StoreReferenceUnmarked(void* record, KZPTR32<char16_t>* field, char16_t* text) {
  if (!RosterData_CanWrite(record)) return;
  *field = text;
}

}  // namespace arena_records_local

namespace ARL = arena_records_local;

#define KZ_DEFINE_SCHEDULE_SETTER(Name, offset, bit, width)                    \
  void RosterData_SetSchedule##Name(SCHEDULEDATA* record, int32_t value) {    \
    RosterData_TrackedStore(TRACKED_SCHEDULE, record, {offset, bit, width, 0}, value); \
  }
KZ_SCHEDULE_FIELDS(KZ_DEFINE_SCHEDULE_SETTER)
#undef KZ_DEFINE_SCHEDULE_SETTER
#define KZ_DEFINE_STADIUM_SETTER(Name, offset, bit, width)                     \
  void RosterData_SetStadium##Name(STADIUMDATA* record, int32_t value) {      \
    RosterData_TrackedStore(TRACKED_STADIUMS, record, {offset, bit, width, 0}, value); \
  }
KZ_STADIUM_FIELDS(KZ_DEFINE_STADIUM_SETTER)
#undef KZ_DEFINE_STADIUM_SETTER

int32_t RosterData_GetStadiumVenueId(const STADIUMDATA* record) {
  // The venue id takes the low 11 bits of the word at +48, which also holds the arena kind from
  // bit 22. A null record gives 0 too.
  return record ? RosterRecord_ReadField(record, RECORD_FIELD{48, 0, 11, 1}) : 0;
}

const char16_t* RosterData_GetStadiumPackageName(const STADIUMDATA* record, int32_t text) {
  if (!record || text < 0 || text >= STADIUMDATA_TEXTS) return nullptr;
  const char16_t* name = record->texts[text].get();
  // An empty text is reported like a missing one, so callers need only one null test.
  return name && name[0] ? name : nullptr;
}

TEAMDATA* RosterData_GetScheduleRecordTeam0(const SCHEDULEDATA* record) {
  return record ? GameMode_GetTeamBySlot(record->slot0) : nullptr;
}
TEAMDATA* RosterData_GetScheduleRecordTeam1(const SCHEDULEDATA* record) {
  return record ? GameMode_GetTeamBySlot(record->slot1) : nullptr;
}

void RosterRecord_SetStadiumValue0(STADIUMDATA* record, int32_t value) {
  RosterData_TrackedStore(TRACKED_STADIUMS, record, {0, 0, 32, 0}, value);
}
void RosterRecord_SetStadiumValue4(STADIUMDATA* record, int32_t value) {
  RosterData_TrackedStore(TRACKED_STADIUMS, record, {4, 0, 32, 0}, value);
}

// The name is stored as a 32-bit window offset and its characters are not copied, so the text must
// stay in place while the record refers to it.
void RosterData_SetPlaybookName(PLAYBOOKDATA* record, char16_t* text) {
  RosterData_TrackedStore(TRACKED_PLAYBOOKS, record, ARL::kPlaybookName, static_cast<int32_t>(Window_ToOffset(text)));
}
void RosterData_SetPlaybookValue4(PLAYBOOKDATA* record, int32_t value) {
  RosterData_TrackedStore(TRACKED_PLAYBOOKS, record, ARL::kPlaybookValue4, value);
}
void RosterData_SetPlaybookValue12(PLAYBOOKDATA* record, int32_t value) {
  RosterData_TrackedStore(TRACKED_PLAYBOOKS, record, ARL::kPlaybookValue12, value);
}
void RosterData_SetPlaybookEntry(PLAYBOOKDATA* record, int32_t index, int32_t value) {
  // The offset is computed from the index, so a bad index would land on another field: -1 gives 16
  // - 4 = 12, the value at +12, and 50 gives 216, the modified word.
  if (index < 0 || index >= PLAYBOOKDATA_VALUES) return;
  RosterData_TrackedStore(TRACKED_PLAYBOOKS, record, {static_cast<uint16_t>(16 + 4 * index), 0, 32, 0}, value);
}
void RosterData_SetPlaybookModified(PLAYBOOKDATA* record, int32_t value) {
  RosterData_TrackedStore(TRACKED_PLAYBOOKS, record, ARL::kPlaybookModified, value);
}
void RosterData_SetPlaybookValue(int32_t id, int32_t index, int32_t value) {
  if (index < 0 || index >= PLAYBOOKDATA_VALUES) return;
  auto* playbook = static_cast<PLAYBOOKDATA*>(RosterData_FindPlaybookById(id, nullptr));
  if (playbook) RosterData_SetPlaybookEntry(playbook, index, value);
}

void RosterData_SetRatingModified(PLAYERRATINGDATA* record, int32_t value) {
  RosterData_TrackedStore(TRACKED_RATINGS, record, ARL::kRatingModified, value);
}

void RosterData_MarkArenaModified(STADIUMDATA* record) {
  if (record) RosterData_TrackRecordChange(TRACKED_STADIUMS, record);
}
void RosterData_MarkDirtyStringModified(DIRTYSTRINGDATA* record) {
  if (record) RosterData_TrackRecordChange(TRACKED_DIRTY_STRINGS, record);
}
void RosterData_MarkPlayerListModified(FREEAGENTDATA* block) {
  if (block) RosterData_TrackRecordChange(TRACKED_FREE_AGENTS, block);
}

int32_t RosterData_IsArenaKind345(const STADIUMDATA* arena) {
  if (!arena) return 0;
  const int32_t kind = RosterRecord_ReadField(arena, ARL::kArenaKind);
  return kind >= 3 && kind <= 5 ? 1 : 0;
}

void RosterData_SetArenaNames(STADIUMDATA* arena, const char16_t* first, const char16_t* second,
                              const char16_t* third) {
  // The guard is tested before anything changes, so a refused arena keeps its two leading words as
  // well as its names. Once past it, both words are cleared even if all three names are null; a
  // null name leaves that text as it was.
  if (!arena || !RosterData_CanWrite(arena)) return;
  RosterRecord_SetStadiumValue0(arena, 0);
  RosterRecord_SetStadiumValue4(arena, 0);
  const char16_t* names[3] = {first, second, third};
  for (int32_t i = 0; i < 3; ++i) {
    if (!names[i]) continue;
    RosterRecord_StoreRecordText(&arena->texts[ARL::kNameIndex[i]], arena, names[i], STADIUMDATA_NAME_CHARACTERS - 1);
  }
}

int32_t RosterData_CopyScheduleRecord(SCHEDULEDATA* destination, const SCHEDULEDATA* source,
                                      const ROSTER_INDEX_MAP* map, ROSTERDATA* target) {
  (void)target;
  // The map is required but not consulted: the thirteen fields are carried over as plain values. A
  // result of 1 means that the arguments were present, not that each store was accepted.
  if (!destination || !source || !map) return 0;
  for (const ARL::SCHEDULE_ROW& row : ARL::kScheduleRows) row.set(destination, RosterRecord_ReadField(source, row.field));
  return 1;
}

int32_t RosterData_CopyArenaRecord(STADIUMDATA* destination, const STADIUMDATA* source, const ROSTER_INDEX_MAP* map,
                                   ROSTERDATA* target) {
  if (!destination || !source || !map) return 0;
  // A source reference points at the source's text, so each text is added to the target's pool and
  // the new reference is stored. The target must therefore be the blob the destination belongs to.
  // These stores set no mark; the twelve setters that follow go through the tracked store.
  for (int32_t i = 0; i < STADIUMDATA_TEXTS; ++i)
    ARL::StoreReferenceUnmarked(destination, &destination->texts[i],
                                RosterData_AddPoolText(target, source->texts[i].get()));
  for (const ARL::STADIUM_ROW& row : ARL::kStadiumRows) row.set(destination, RosterRecord_ReadField(source, row.field));
  return 1;
}

int32_t RosterData_CopyPlaybookRecord(PLAYBOOKDATA* destination, const PLAYBOOKDATA* source,
                                      const ROSTER_INDEX_MAP* map, ROSTERDATA* target) {
  if (!destination || !source || !map) return 0;
  RosterData_SetPlaybookName(destination, RosterData_AddPoolText(target, source->name.get()));
  RosterData_SetPlaybookValue4(destination, source->value4);
  // The id is assigned directly, so it needs its own guard test.
  if (RosterData_CanWrite(destination)) destination->id = source->id;
  RosterData_SetPlaybookValue12(destination, source->value12);
  for (int32_t i = 0; i < PLAYBOOKDATA_VALUES; ++i) RosterData_SetPlaybookEntry(destination, i, source->values[i]);
  // The modified word comes after the other fields, so their stores cannot disturb the copied
  // value.
  RosterData_SetPlaybookModified(destination, static_cast<int32_t>(source->modified));
  return 1;
}

int32_t RosterData_CopyRatingRecord(PLAYERRATINGDATA* destination, const PLAYERRATINGDATA* source,
                                    const ROSTER_INDEX_MAP* map, ROSTERDATA* target) {
  (void)target;
  if (!destination || !source || !map) return 0;
  // The values are written directly, so each one is followed by its own mark.
  for (int32_t i = 0; i < 24; ++i) {
    destination->values[i] = source->values[i];
    RosterData_TrackRecordChange(TRACKED_RATINGS, destination);
  }
  RosterData_SetRatingModified(destination, RosterRecord_ReadField(source, ARL::kRatingModified));
  return 1;
}

int32_t RosterData_CopyDirtyString(DIRTYSTRINGDATA* destination, const DIRTYSTRINGDATA* source,
                                   const ROSTER_INDEX_MAP* map, ROSTERDATA* target) {
  if (!destination || !source || !map) return 0;
  destination->text = RosterData_AddPoolText(target, source->text.get());
  RosterData_MarkDirtyStringModified(destination);
  destination->modified = source->modified;
  // The second mark comes after the modified field is copied, so the marking step has the last
  // word over the source's value.
  RosterData_MarkDirtyStringModified(destination);
  return 1;
}

int32_t RosterData_CopyHeadRecord(HEADDATA* destination, const HEADDATA* source, const ROSTER_INDEX_MAP* map,
                                  ROSTERDATA* target) {
  (void)target;
  if (!destination || !source || !map) return 0;
  auto* to = reinterpret_cast<uint8_t*>(destination);
  const auto* from = reinterpret_cast<const uint8_t*>(source);
  // Covers only the morph bytes, +0 to +97; the source's modified word is not taken over. Unlike
  // RosterData_CopyHeadValues this copies raw bytes, so a pair with both bytes set arrives
  // unchanged.
  for (int32_t i = 0; i < 98; ++i) {
    to[i] = from[i];
    RosterData_MarkHeadModified(destination);
  }
  return 1;
}

// ------------------------------------------------- free-agent lists

namespace arena_records_local {

// A list store: refused inside the write-locked roster, else marked.
bool StoreCount(FREEAGENTDATA* block, int32_t count) {
  if (!RosterData_CanWrite(block)) return false;
  block->count = static_cast<uint16_t>(count);
  RosterData_MarkPlayerListModified(block);
  return true;
}

// Caps the stored count at the number of slots, so the loops built on it stay inside the array
// even if the count is larger.
int32_t Count(const FREEAGENTDATA* block) { return block->count < FREEAGENTDATA_SLOTS ? block->count : FREEAGENTDATA_SLOTS; }

int32_t Find(const FREEAGENTDATA* block, const PLAYERDATA* player) {
  for (int32_t i = 0, n = Count(block); i < n; ++i)
    if (block->players[i].get() == player) return i;
  return -1;
}

}  // namespace arena_records_local

int32_t RosterData_AddToPlayerList(FREEAGENTDATA* block, PLAYERDATA* player) {
  if (!block || !player) return 0;
  // A player already listed counts as success and nothing is stored, which keeps the list free of
  // duplicates.
  if (ARL::Find(block, player) >= 0) return 1;
  const int32_t count = block->count;
  // The new player goes into the slot numbered by the count. With 1000 slots, a count of 999 fills
  // the last one and becomes 1000; from then on additions return 0.
  if (count > FREEAGENTDATA_SLOTS - 1) return 0;
  if (!RosterData_CanWrite(block)) return 0;
  // The entry is written before the count grows, so the count does not cover a slot that is still
  // unset.
  RosterData_SetPlayerListEntry(block, count, player);
  ARL::StoreCount(block, count + 1);
  return 1;
}

int32_t RosterData_RemovePlayerListAt(FREEAGENTDATA* block, int32_t index) {
  if (!block || index < 0 || index >= ARL::Count(block)) return 0;
  if (!RosterData_CanWrite(block)) return 0;
  const int32_t count = ARL::Count(block);
  // Later entries move down one slot, which keeps their order. Removing index 1 from A, B, C, D
  // leaves A, C, D, a null and a count of 3. For the last index the loop does nothing and only the
  // clearing below applies.
  for (int32_t i = index; i + 1 < count; ++i) RosterData_SetPlayerListEntry(block, i, block->players[i + 1].get());
  RosterData_SetPlayerListEntry(block, count - 1, nullptr);
  ARL::StoreCount(block, count - 1);
  return 1;
}

int32_t RosterData_RemoveFromPlayerList(FREEAGENTDATA* block, PLAYERDATA* player) {
  if (!block || !player) return 0;
  const int32_t at = ARL::Find(block, player);
  return at < 0 ? 0 : RosterData_RemovePlayerListAt(block, at);
}

int32_t RosterData_SwapPlayerListEntries(FREEAGENTDATA* block, int32_t i, int32_t j) {
  // The block's own count bounds the swap, whichever block it is.
  if (!block || i <= 0 || j <= 0) return 0;
  const int32_t count = ARL::Count(block);
  if (i >= count || j >= count) return 0;
  // Both players are read before either slot is written, or the first store would lose the entry
  // the second one needs. Equal indices store the same player back and return 1.
  PLAYERDATA* a = block->players[i].get();
  PLAYERDATA* b = block->players[j].get();
  RosterData_SetPlayerListEntry(block, i, b);
  RosterData_SetPlayerListEntry(block, j, a);
  return 1;
}
