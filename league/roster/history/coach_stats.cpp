#include "league/roster/history/coach_stats.h"

#include "league/game_mode/state/league_state.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"

namespace coach_stats_local {

// Kinds 0..5 in record order, then the modified word.
constexpr RECORD_FIELD kFields[7] = {
    {0, 0, 16, 0}, {0, 16, 16, 0}, {4, 0, 16, 0}, {4, 16, 16, 0}, {8, 0, 32, 0}, {12, 0, 32, 0}, {16, 0, 32, 0},
};

int32_t RecordCount() { return RosterData_GetTableCount(ROSTER_TABLE_STAFF_STATS); }

RECORD_FIELD SlotField(int32_t slot) {
  return {static_cast<uint16_t>(12 + 4 * (slot / 2)), static_cast<uint8_t>(16 * (slot & 1)), 16, 1};
}

const COACHSTATDATA* SlotRecord(const COACHDATA* staff, int32_t slot) {
  if (!staff || slot < 0 || slot >= COACHSTAT_SLOT_COUNT) return nullptr;
  return RosterData_GetCoachStatRecord(staff->stat_slots[slot]);
}

int32_t Read(const COACHSTATDATA* record, int32_t kind) {
  const int32_t v = RosterRecord_ReadField(record, kFields[kind]);
  return kind >= 4 ? (v != 0 ? 1 : 0) : v;
}

void Store(COACHSTATDATA* record, int32_t field, int32_t value) {
  RosterData_TrackedStore(TRACKED_COACH_STATS, record, kFields[field], value);
}

}  // namespace coach_stats_local

namespace CSL = coach_stats_local;

COACHSTATDATA* RosterData_GetCoachStatRecord(int32_t index) {
  if (index < 0 || index >= CSL::RecordCount()) return nullptr;
  return static_cast<COACHSTATDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_STAFF_STATS, index));
}

int32_t RosterData_GetCoachSeasonStat(const COACHDATA* staff, int32_t slot, int32_t kind) {
  const COACHSTATDATA* record = CSL::SlotRecord(staff, slot);
  if (!record || kind < 0 || kind >= COACHSTAT_KIND_COUNT) return 0;
  return CSL::Read(record, kind);
}

int32_t RosterData_GetCoachCareerStat(const COACHDATA* staff, int32_t kind) {
  if (kind < 1 || kind >= COACHSTAT_KIND_COUNT) kind = 0;
  int32_t total = 0;
  for (int32_t slot = 0; slot < COACHSTAT_SLOT_COUNT; ++slot) {
    const COACHSTATDATA* record = CSL::SlotRecord(staff, slot);
    if (record) total += CSL::Read(record, kind);
  }
  return total;
}

void RosterData_SetCoachStatSlot(COACHDATA* staff, int32_t slot, int32_t index) {
  if (!staff || slot < 0 || slot >= 40) return;
  RosterRecord_StoreStaffField(staff, CSL::SlotField(slot), index);
}

void RosterData_RebuildCoachStatFreeList() {
  const int32_t rows = CSL::RecordCount();
  int32_t count = 0;
  GameMode_SetFreeCoachStatCount(0);
  for (int32_t i = 0; i < GAMEMODE_COACH_STAT_FREE_ENTRIES; ++i) {
    if (i < rows) {
      GameMode_SetFreeCoachStatEntry(i, static_cast<uint16_t>(i));
      count = i + 1;
    } else {
      GameMode_SetFreeCoachStatEntry(i, 0xFFFF);
    }
  }
  GameMode_SetFreeCoachStatInitial(count);
  const int32_t staff_count = RosterData_GetTableCount(ROSTER_TABLE_STAFF);
  for (int32_t s = 0; s < staff_count; ++s) {
    COACHDATA* staff = static_cast<COACHDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_STAFF, s));
    const int32_t keeps_none = RosterRecord_ReadField(staff, COACHDATA_STATUS) != 0;
    for (int32_t slot = 0; slot < COACHSTAT_SLOT_COUNT; ++slot) {
      if (keeps_none) {
        RosterData_SetCoachStatSlot(staff, slot, -1);
        continue;
      }
      const int32_t index = staff->stat_slots[slot];
      if (index >= 0 && index < rows && index < GAMEMODE_COACH_STAT_FREE_ENTRIES)
        GameMode_SetFreeCoachStatEntry(index, 0xFFFF);
    }
  }
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t entry = GameMode_GetFreeCoachStatEntry(i);
    if (entry == 0xFFFF) continue;
    GameMode_SetFreeCoachStatEntry(i, 0xFFFF);
    GameMode_SetFreeCoachStatEntry(kept++, entry);
  }
  GameMode_SetFreeCoachStatCount(kept);
}

void RosterData_SetCoachStat00(COACHSTATDATA* record, int32_t value) { CSL::Store(record, 0, value); }
void RosterData_SetCoachStat02(COACHSTATDATA* record, int32_t value) { CSL::Store(record, 1, value); }
void RosterData_SetCoachStat04(COACHSTATDATA* record, int32_t value) { CSL::Store(record, 2, value); }
void RosterData_SetCoachStat06(COACHSTATDATA* record, int32_t value) { CSL::Store(record, 3, value); }
void RosterData_SetCoachStat08(COACHSTATDATA* record, int32_t value) { CSL::Store(record, 4, value); }
void RosterData_SetCoachStat12(COACHSTATDATA* record, int32_t value) { CSL::Store(record, 5, value); }
void RosterData_SetCoachStatModified(COACHSTATDATA* record, int32_t value) { CSL::Store(record, 6, value); }

int32_t RosterData_CopyCoachStatRecord(COACHSTATDATA* destination, const COACHSTATDATA* source,
                                       const ROSTER_INDEX_MAP* map, ROSTERDATA*) {
  if (!destination || !source || !map) return 0;
  for (int32_t field = 0; field < 7; ++field)
    CSL::Store(destination, field, RosterRecord_ReadField(source, CSL::kFields[field]));
  return 1;
}
