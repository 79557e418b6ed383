#include "league/roster/history/team_stats.h"

#include <cstring>

#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace team_stats_local {

// Kind k's field; the row's order of offsets differs from the kinds'.
constexpr RECORD_FIELD kFields[TEAMSTAT_STORED_KINDS] = {
    {0, 0, 8, 0},    {0, 8, 8, 0},    {4, 0, 16, 0},   {4, 16, 16, 0},  {8, 0, 16, 0},
    {8, 16, 16, 0},  {12, 0, 16, 0},  {12, 16, 16, 0}, {16, 0, 16, 0},  {16, 16, 16, 0},
    {20, 0, 16, 0},  {20, 16, 16, 0}, {24, 0, 16, 0},  {24, 16, 16, 0}, {28, 0, 16, 0},
    {36, 0, 16, 0},  {28, 16, 16, 0}, {32, 0, 16, 0},  {32, 16, 16, 0}, {0, 16, 16, 0},
};
constexpr RECORD_FIELD kMark = {36, 16, 1, 0};
// Kinds in the row's order of offsets (+0, +1, +2, +4 .. +36).
constexpr int32_t kRowOrder[TEAMSTAT_STORED_KINDS] = {0, 1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 15};

int32_t suspended = 0;

int32_t RowCount() { return RosterData_GetTableCount(ROSTER_TABLE_TEAM_STATS); }

RECORD_FIELD SlotField(int32_t slot) {
  return {static_cast<uint16_t>(348 + 4 * (slot / 2)), static_cast<uint8_t>(16 * (slot & 1)), 16, 1};
}

int32_t SlotRow(const TEAMDATA* team, int32_t slot) {
  if (!team || slot < 0 || slot >= TEAMSTAT_SLOT_COUNT) return -1;
  const int32_t row = team->stat_slots[slot];
  return row >= 0 && row < RowCount() ? row : -1;
}

void Store(TEAMSTATDATA* row, RECORD_FIELD field, int32_t value) {
  if (!row) return;
  if (RosterData_ContainsAddress(row) && RosterData_IsWriteLocked()) return;
  RosterRecord_StoreField(row, field, value);
  if (suspended) return;
  if (RosterData_ContainsAddress(row)) RosterData_MarkRosterChanged();
  RosterRecord_StoreField(row, kMark, 1);
}

int32_t CurrentPart(const TEAMDATA* team, int32_t reading) {
  if (!GameMode_IsPlayoffs()) return 0;
  if (reading) {
    const int32_t division = RosterRecord_ReadField(team, TEAMDATA_DIVISION);
    if (division == 6 || division == 7) return 0;
  }
  return 1;
}

}  // namespace team_stats_local

namespace TSL = team_stats_local;

const RECORD_FIELD* RosterData_GetTeamStatField(int32_t kind) {
  return kind >= 0 && kind < TEAMSTAT_STORED_KINDS ? &TSL::kFields[kind] : nullptr;
}

void RosterData_SetTeamStatTrackingSuspended(int32_t flag) { TSL::suspended = flag; }
int32_t RosterData_IsTeamStatTrackingSuspended() { return TSL::suspended; }

TEAMSTATDATA* RosterData_GetTeamStatRecord(int32_t row) {
  if (row < 0 || row >= TSL::RowCount()) return nullptr;
  return static_cast<TEAMSTATDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_TEAM_STATS, row));
}

int32_t RosterData_GetTeamStatSlot(int32_t season, int32_t part) { return season < 0 ? -1 : part + 2 * season; }

int32_t RosterData_ReadTeamStatRow(const TEAMSTATDATA* row, int32_t kind) {
  if (!row) return 0;
  if (kind >= 0 && kind < TEAMSTAT_STORED_KINDS) return RosterRecord_ReadField(row, TSL::kFields[kind]);
  switch (kind) {
    case 20: return RosterRecord_ReadField(row, TSL::kFields[5]) - RosterRecord_ReadField(row, TSL::kFields[7]);
    case 21: return RosterRecord_ReadField(row, TSL::kFields[6]) - RosterRecord_ReadField(row, TSL::kFields[8]);
    case 22: return row->wins + row->losses;
    default: return 0;
  }
}

int32_t RosterData_GetTeamSeasonStat(const TEAMDATA* team, int32_t slot, int32_t kind) {
  return RosterData_ReadTeamStatRow(RosterData_GetTeamStatRecord(TSL::SlotRow(team, slot)), kind);
}

int32_t RosterData_GetTeamSeasonStatAt(const TEAMDATA* team, int32_t kind, int32_t season, int32_t part) {
  const int32_t slot = RosterData_GetTeamStatSlot(season, part);
  if (slot == -1) return -1;
  return RosterData_GetTeamSeasonStat(team, slot, kind);
}

int32_t RosterData_GetTeamCurrentStat(const TEAMDATA* team, int32_t kind) {
  if (!team) return 0;
  return RosterData_GetTeamSeasonStat(team, TSL::CurrentPart(team, 1), kind);
}

int32_t RosterData_SetTeamSeasonStat(TEAMDATA* team, int32_t kind, int32_t value, int32_t season, int32_t part) {
  if (!team || kind < 0 || kind >= TEAMSTAT_STORED_KINDS) return 0;
  const int32_t slot = RosterData_GetTeamStatSlot(season, part);
  if (slot < 0 || slot >= TEAMSTAT_SLOT_COUNT) return 0;
  int32_t row = TSL::SlotRow(team, slot);
  if (row < 0) {
    row = RosterData_AllocTeamStatRow();
    // No free row: nothing can be stored (the row number would be -1).
    if (row < 0) return 0;
    RosterRecord_StoreTeamField(team, TSL::SlotField(slot), row);
  }
  RosterData_SetTeamStatKind(RosterData_GetTeamStatRecord(row), kind, value);
  return 1;
}

int32_t RosterData_SetTeamCurrentStat(TEAMDATA* team, int32_t kind, int32_t value) {
  return RosterData_SetTeamSeasonStat(team, kind, value, 0, TSL::CurrentPart(team, 0));
}

void RosterData_AddTeamCurrentStat(TEAMDATA* team, int32_t kind, int32_t delta) {
  const int32_t part = TSL::CurrentPart(team, 0);
  const int32_t value = RosterData_GetTeamSeasonStat(team, part, kind);
  RosterData_SetTeamSeasonStat(team, kind, static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta)),
                               0, part);
}

int32_t RosterData_AllocTeamStatRow() {
  const int32_t count = GameMode_GetFreeTeamStatCount();
  if (count <= 0 || RosterData_IsWriteLocked()) return -1;
  const int32_t n = count - 1;
  const int32_t row = GameMode_GetFreeTeamStatEntry(n);
  GameMode_SetFreeTeamStatCount(n);
  GameMode_SetFreeTeamStatEntry(n, -1);
  if (n < GameMode_GetFreeTeamStatLowWater()) GameMode_SetFreeTeamStatLowWater(n);
  TEAMSTATDATA* record = RosterData_GetTeamStatRecord(row);
  // An entry outside the table (a damaged saved list) is dropped.
  if (!record) return -1;
  std::memset(record, 0, sizeof(TEAMSTATDATA));
  return row;
}

void RosterData_ReleaseTeamStatSlot(TEAMDATA* team, int32_t slot) {
  const int32_t row = TSL::SlotRow(team, slot);
  if (row < 0) return;
  const int32_t count = GameMode_GetFreeTeamStatCount();
  // Rows of 250 or more never enter the list, and a full list takes no more.
  if (row < TEAMSTAT_LIST_ROWS && count >= 0 && count < TEAMSTAT_LIST_ROWS) {
    GameMode_SetFreeTeamStatEntry(count, static_cast<int16_t>(row));
    GameMode_SetFreeTeamStatCount(count + 1);
  }
  RosterRecord_StoreTeamField(team, TSL::SlotField(slot), -1);
}

void RosterData_ReleaseTeamStatAt(TEAMDATA* team, int32_t season, int32_t part) {
  const int32_t slot = RosterData_GetTeamStatSlot(season, part);
  if (slot >= 0) RosterData_ReleaseTeamStatSlot(team, slot);
}

void RosterData_RebuildTeamStatFreeList() {
  const int32_t rows = TSL::RowCount();
  int32_t count = 0;
  GameMode_SetFreeTeamStatCount(0);
  for (int32_t i = 0; i < TEAMSTAT_LIST_ROWS; ++i) {
    if (i < rows) {
      GameMode_SetFreeTeamStatEntry(i, static_cast<int16_t>(i));
      count = i + 1;
    } else {
      GameMode_SetFreeTeamStatEntry(i, -1);
    }
  }
  GameMode_SetFreeTeamStatLowWater(count);
  const int32_t teams = RosterData_GetTeamCount();
  for (int32_t t = 0; t < teams; ++t) {
    const TEAMDATA* team = RosterData_GetTeam(t);
    for (int32_t slot = 0; slot < TEAMSTAT_SLOT_COUNT; ++slot) {
      const int32_t row = TSL::SlotRow(team, slot);
      if (row >= 0 && row < TEAMSTAT_LIST_ROWS) GameMode_SetFreeTeamStatEntry(row, -1);
    }
  }
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    const int16_t entry = GameMode_GetFreeTeamStatEntry(i);
    if (entry == -1) continue;
    GameMode_SetFreeTeamStatEntry(i, -1);
    GameMode_SetFreeTeamStatEntry(kept++, entry);
  }
  GameMode_SetFreeTeamStatCount(kept);
}

void RosterData_RollTeamStatSeasons() {
  const int32_t teams = RosterData_GetTeamCount();
  for (int32_t t = 0; t < teams; ++t) {
    TEAMDATA* team = RosterData_GetTeam(t);
    RosterData_ReleaseTeamStatSlot(team, 2);
    RosterData_ReleaseTeamStatSlot(team, 3);
    RosterRecord_StoreTeamField(team, TSL::SlotField(2), team->stat_slots[0]);
    RosterRecord_StoreTeamField(team, TSL::SlotField(3), team->stat_slots[1]);
    RosterRecord_StoreTeamField(team, TSL::SlotField(0), -1);
    RosterRecord_StoreTeamField(team, TSL::SlotField(1), -1);
  }
}

#define KZ_TEAM_STAT_SETTER(name, kind) \
  void RosterData_SetTeamStatRow##name(TEAMSTATDATA* row, int32_t value) { TSL::Store(row, TSL::kFields[kind], value); }
KZ_TEAM_STAT_SETTER(00, 0)
KZ_TEAM_STAT_SETTER(01, 1)
KZ_TEAM_STAT_SETTER(02, 19)
KZ_TEAM_STAT_SETTER(04, 2)
KZ_TEAM_STAT_SETTER(06, 3)
KZ_TEAM_STAT_SETTER(08, 4)
KZ_TEAM_STAT_SETTER(10, 5)
KZ_TEAM_STAT_SETTER(12, 6)
KZ_TEAM_STAT_SETTER(14, 7)
KZ_TEAM_STAT_SETTER(16, 8)
KZ_TEAM_STAT_SETTER(18, 9)
KZ_TEAM_STAT_SETTER(20, 10)
KZ_TEAM_STAT_SETTER(22, 11)
KZ_TEAM_STAT_SETTER(24, 12)
KZ_TEAM_STAT_SETTER(26, 13)
KZ_TEAM_STAT_SETTER(28, 14)
KZ_TEAM_STAT_SETTER(30, 16)
KZ_TEAM_STAT_SETTER(32, 17)
KZ_TEAM_STAT_SETTER(34, 18)
KZ_TEAM_STAT_SETTER(36, 15)
#undef KZ_TEAM_STAT_SETTER

int32_t RosterData_SetTeamStatRowMark(TEAMSTATDATA* row, int32_t flag) {
  if (!row) return 0;
  TSL::Store(row, TSL::kMark, flag ? 1 : 0);
  return 1;
}

void RosterData_SetTeamStatKind(TEAMSTATDATA* row, int32_t kind, int32_t value) {
  if (kind >= 0 && kind < TEAMSTAT_STORED_KINDS) TSL::Store(row, TSL::kFields[kind], value);
}

int32_t RosterData_CopyTeamStatRow(TEAMSTATDATA* destination, const TEAMSTATDATA* source, const ROSTER_INDEX_MAP* map,
                                   ROSTERDATA*) {
  if (!destination || !source || !map) return 0;
  for (int32_t kind : TSL::kRowOrder) RosterData_SetTeamStatKind(destination, kind, RosterData_ReadTeamStatRow(source, kind));
  return RosterData_SetTeamStatRowMark(destination, source->mark & 1);
}
